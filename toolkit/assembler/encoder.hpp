// The instruction encoder: turns the symbolic instructions of a method body back into the
// bytes of a Code attribute, against the constant pool that class assembly is building, and
// gives the map from labels to their new byte offsets.
//
// It chooses the shortest form the symbolic instruction allows, with fixed rules: loads and
// stores use the one-byte _0.._3 forms for slots 0 to 3, ldc is used whenever the constant's
// pool index is below 256, and every branch uses the 16-bit form where its offset fits.
// A branch that reaches farther (code longer than 32 KB) takes its long form: goto_w or
// jsr_w, and for a conditional branch the opposite condition jumping over a goto_w. An
// operand that does not fit its encoding (a local slot beyond 65,535, an iinc increment or
// push value beyond 16 bits, code longer than 65,535 bytes, ...) fails with Assembler::Error
// naming the operand, instead of being written cut to its low bits.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "toolkit/assembler/constant_pool.hpp"
#include "toolkit/java/code.hpp"
#include "toolkit/java/values.hpp"

namespace Assembler {

// The largest code length of a Code attribute.
inline constexpr int max_code_length = 65535;

// The new byte offset of every label of a body, and the code length. Labels normally grow
// along the code and are then found by binary search; any other order falls back to a hash
// table in which a later binding of a label hides an earlier one.
class label_map {
public:
    // A later binding of the same label hides an earlier one.
    void bind(Java::label l, int offset);
    void set_code_length(int length) { code_length_ = length; }
    int code_length() const { return code_length_; }

    // The offset of the instruction with the label; NotFound when no instruction has it.
    int offset_of(Java::label l) const;
    // The offset of the end of a range (a handler's end): the offset of the instruction with
    // the label, or the end of the code when the label lies beyond every instruction's label;
    // NotFound otherwise.
    int end_offset_of(Java::label l) const;
    // The end offset of a range of the old code that began at the label and was `length`
    // bytes long: the offset of the first instruction whose label is at least start +
    // length, or the end of the code when there is none. Never beyond the code.
    int range_end_offset(Java::label start, int length) const;

private:
    std::vector<std::pair<Java::label, int>> bindings_;  // in binding order
    bool increasing_ = true;                              // labels strictly increasing
    Java::label max_label_ = 0;
    int code_length_ = 0;
    // For labels out of order: every label's latest offset, and the labels sorted.
    mutable std::unordered_map<Java::label, int> hashed_;
    mutable std::vector<std::pair<Java::label, int>> sorted_;
    mutable bool lookup_ready_ = false;

    const int* find(Java::label l) const;
    const std::vector<std::pair<Java::label, int>>& sorted() const;
};

struct assembled_code {
    std::vector<std::uint8_t> code;
    label_map labels;
    // The labels of the instructions that follow a conditional branch written as the
    // opposite condition over a goto_w: the opposite condition jumps to them, so they are
    // branch targets of the new code, which the stack map must cover.
    std::vector<Java::label> long_branch_continuations;
};

// Lays out and emits the instructions: size passes bind every label to its offset (again
// while branches change to their long forms), then every instruction is emitted at its offset. Fails with Assembler::Error "illegal
// instruction" (a Const without a one-byte form, a Convert between equal kinds), "newarray"
// (a Newarray of void or of a reference type), "pop" (a Pop of neither 1 nor 2 words), or
// a text naming an operand that does not fit its encoding; with NotFound for a branch or
// switch target that names no instruction.
assembled_code assemble_code(constant_pool& pool, const std::vector<Java::labelled_instruction>& instructions);

// The labels of the instructions after the conditional branches that may take their long
// form (the opposite condition over a goto_w), whatever constant pool the class is assembled
// against: the instructions that must have a stack map frame besides the branch targets.
// Found with every ldc as ldc_w and every switch padded by 3 bytes, so it holds at least
// the long_branch_continuations of every assembly of the instructions.
std::vector<Java::label> possible_long_branch_continuations(
    const std::vector<Java::labelled_instruction>& instructions);

// The size pass from the start offset: binds each label to its offset and returns the
// offset after the last instruction.
int assign_label_offsets(constant_pool& pool, label_map& labels, int start,
                         const std::vector<Java::labelled_instruction>& instructions);

// The number of bytes of the instruction at the offset, branches in their short form. Asks the pool for the index of an
// ldc constant (allocating it when new) to choose between ldc and ldc_w.
int instruction_size(constant_pool& pool, int offset, const Java::java_instruction& instruction);

// Writes one instruction into the code at the offset `at`, which the size pass gave its
// label; branch offsets are measured from there. A branch in its long form (`long_form`)
// writes goto_w, jsr_w, or the opposite condition over a goto_w; in its short form, an
// offset beyond 16 bits fails with Assembler::Error.
void assemble_instruction(constant_pool& pool, const label_map& labels, std::vector<std::uint8_t>& code, int at,
                          const Java::labelled_instruction& instruction, bool long_form = false);

// The stack words the arguments take: 2 for long and double, 1 for every other type.
int argument_slots(const std::vector<Java::Type>& parameters);

}  // namespace Assembler
