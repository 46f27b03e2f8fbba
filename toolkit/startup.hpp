// Start-up of the class file toolkit's modules, in link order:
// Xint, Fileio, Unicode, Constant, Classfile, Java, Assembler, Hierarchy, Verifier, Io.
#pragma once

namespace Toolkit {
void start();
}
