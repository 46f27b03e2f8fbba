// The system calls of a tool's run as strace logs them, for the tests that stop a run at a
// chosen step of its commit (strace's fault injection: `-e inject=CALL:signal=KILL:when=N`).
#pragma once

#include <string>
#include <vector>

namespace test_support {

struct traced_call {
    std::string call;  // linkat, renameat2, unlinkat, openat
    std::string line;
    int number = 0;    // the how-many-th call of its kind in the run
};

// True where strace can trace (ptrace is allowed).
bool strace_works();

// The calls of a log that strace wrote with -o, in the order made, each numbered among those
// of its kind.
std::vector<traced_call> read_traced_calls(const std::string& log);

}  // namespace test_support
