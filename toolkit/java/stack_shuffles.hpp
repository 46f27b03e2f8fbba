// The stack shuffles of the virtual machine: dup, dup_x1, dup_x2, dup2, dup2_x1, dup2_x2 and
// swap each take some entries off the top of the operand stack and push back entries chosen
// among them. Written once here for every analysis that follows values through the stack
// (the verifier's types, the class merger's flow nodes).
#pragma once

#include <array>
#include <cstddef>

#include "toolkit/java/code.hpp"

namespace Java {

struct stack_shuffle {
    const char* name;  // the instruction's mnemonic
    int taken;         // entries taken off the top (one-word entries)
    // Positions among the taken entries (0 the top) of the entries pushed back, the new top
    // first; `count` of them.
    std::array<int, 6> picks;
    std::size_t count;
};

// The shuffle that the instruction performs, or nullptr for one that is not a shuffle.
const stack_shuffle* shuffle_of(java_instruction::Simple s);

}  // namespace Java
