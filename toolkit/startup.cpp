#include "toolkit/startup.hpp"

#include "toolkit/unicode.hpp"

namespace Toolkit {

void start() {
    // Xint, Fileio: no state.
    Unicode::start();
    // Constant, Classfile, Java, Assembler, Hierarchy, Verifier, Io: no state (a run's classes
    // live in the environment its driver builds).
}

}  // namespace Toolkit
