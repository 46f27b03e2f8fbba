// Classes held between reading and processing as the bytes of their files and their
// declarations. A tool that reads a whole application before it changes any class keeps
// only what the class hierarchy and the renaming need (the declarations, without method
// bodies) and decodes the bodies again from the file's bytes when it processes the class:
// the application's code is held in memory only as its class files, not as decoded
// instructions (several times larger).
#pragma once

#include <string>

#include "toolkit/java/model.hpp"

namespace Assembler {

// The class as the class hierarchy needs it: its declarations, every method body empty.
Java::java_class declarations_of(const Java::java_class& k);

// The class of these declarations with the method bodies decoded again from the bytes of its
// file (the bytes from which the declarations were read). Only the methods are decoded: the
// class attributes are taken from the declarations and write nothing.
Java::java_class with_bodies(const std::string& bytes, Java::java_class declarations);

}  // namespace Assembler
