/*
 * Maps each stack-shuffle instruction to one fixed description of it. Each description is a
 * function-local constexpr object, so the returned pointer stays valid for the whole run.
 */
#include "toolkit/java/stack_shuffles.hpp"

namespace Java {

const stack_shuffle* shuffle_of(java_instruction::Simple s) {
    using S = java_instruction::Simple;
    // With picks listed new top first, dup_x1 takes a (top) and b, then pushes a, b, a: the stack
    // …b a becomes …a b a.
    static constexpr stack_shuffle dup{"dup", 1, {0, 0}, 2};
    static constexpr stack_shuffle dup_x1{"dup_x1", 2, {0, 1, 0}, 3};
    static constexpr stack_shuffle dup_x2{"dup_x2", 3, {0, 1, 2, 0}, 4};
    static constexpr stack_shuffle dup2{"dup2", 2, {0, 1, 0, 1}, 4};
    static constexpr stack_shuffle dup2_x1{"dup2_x1", 3, {0, 1, 2, 0, 1}, 5};
    static constexpr stack_shuffle dup2_x2{"dup2_x2", 4, {0, 1, 2, 3, 0, 1}, 6};
    static constexpr stack_shuffle swap{"swap", 2, {1, 0}, 2};
    switch (s) {
        case S::Dup: return &dup;
        case S::Dup_x1: return &dup_x1;
        case S::Dup_x2: return &dup_x2;
        case S::Dup2: return &dup2;
        case S::Dup2_x1: return &dup2_x1;
        case S::Dup2_x2: return &dup2_x2;
        case S::Swap: return &swap;
        default: return nullptr;
    }
}

}  // namespace Java
