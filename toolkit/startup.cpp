#include "toolkit/startup.hpp"

#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/unicode.hpp"

namespace Toolkit {

void start() {
    // Xint, Fileio: no state.
    Unicode::start();
    // Constant, Classfile, Java, Assembler: no state.
    Hierarchy::start();
    // Verifier, Io: start-up added with their modules.
}

}  // namespace Toolkit
