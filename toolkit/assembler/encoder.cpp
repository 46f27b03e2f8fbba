/*
 * Lays out and encodes JVM bytecode from labelled symbolic instructions. A size pass binds each
 * label to its instruction's start offset in a label_map. lay_out repeats that pass, switching
 * each branch whose 16-bit offset overflows to its long form, until no branch changes.
 * assemble_instruction then writes each instruction into a zero-filled buffer at its offset,
 * taking pool indices from the constant pool and offsets from the labels. size_of and
 * assemble_instruction must agree byte for byte on every instruction, since each one is written
 * exactly where the size pass placed it. possible_long_branch_continuations runs the same layout
 * without a pool, at the largest sizes, to predict which instructions may follow a long
 * conditional.
 */
#include "toolkit/assembler/encoder.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "toolkit/assembler/descriptors.hpp"
#include "toolkit/failures.hpp"

namespace Assembler {

using Java::java_instruction;
using Java::label;
using Java::Type;
using JI = Java::java_instruction;

// ---------------------------------------------------------------------------------------------
// label_map

void label_map::bind(label l, int offset) {
    // Binding labels in strictly increasing order keeps bindings_ sorted and free of duplicates,
    // so sorted() can return it directly; one label at or below its predecessor drops that
    // shortcut for good.
    if (!bindings_.empty() && l <= bindings_.back().first) increasing_ = false;
    // max_label_ lets end_offset_of tell a label beyond every bound one from an unbound label in
    // between.
    if (bindings_.empty() || l > max_label_) max_label_ = l;
    bindings_.emplace_back(l, offset);
    // Any new binding makes the sorted copy stale, so it is rebuilt on the next lookup.
    lookup_ready_ = false;
}

// Out-of-order bindings are deduplicated and sorted by label before lookup; the copy is rebuilt
// only after a bind, not on every call.
const std::vector<std::pair<label, int>>& label_map::sorted() const {
    if (increasing_) return bindings_;
    if (!lookup_ready_) {
        hashed_.clear();
        // insert_or_assign lets the last binding of a repeated label win.
        for (const auto& [l, offset] : bindings_) hashed_.insert_or_assign(l, offset);
        sorted_.assign(hashed_.begin(), hashed_.end());
        std::sort(sorted_.begin(), sorted_.end());
        lookup_ready_ = true;
    }
    return sorted_;
}

// Binary search on the label over the sorted bindings; null when the label is unbound.
const int* label_map::find(label l) const {
    const auto& s = sorted();
    auto it = std::lower_bound(s.begin(), s.end(), l, [](const auto& b, label x) { return b.first < x; });
    return (it != s.end() && it->first == l) ? &it->second : nullptr;
}

int label_map::offset_of(label l) const {
    if (const int* offset = find(l)) return *offset;
    throw NotFound();
}

// A label that is unbound but beyond every bound label, or any label when nothing is bound, marks
// the end of the code and gives the code length; an unbound label between bound ones is a
// NotFound.
int label_map::end_offset_of(label l) const {
    if (const int* offset = find(l)) return *offset;
    if (bindings_.empty() || l > max_label_) return code_length_;
    throw NotFound();
}

// The offset of the first bound label at or after start + length, clamped to the code length; with
// labels 0, 1, 2 at offsets 0, 3, 5 and code length 8, start 1 length 1 gives 5, and start 2
// length 5 finds nothing at or after 7 and gives 8.
int label_map::range_end_offset(label start, int length) const {
    // The sum is taken in long long so a large start plus length cannot overflow int.
    long long end = static_cast<long long>(start) + length;
    const auto& s = sorted();
    auto it = std::lower_bound(s.begin(), s.end(), end,
                               [](const auto& b, long long e) { return static_cast<long long>(b.first) < e; });
    if (it == s.end()) return code_length_;
    return std::min(it->second, code_length_);
}

// ---------------------------------------------------------------------------------------------
// Sizes

namespace {

// The enumerator value is used as a step in the opcode arithmetic below, so the order of
// Java::number_kind fixes the opcodes emitted.
int kind_number(Java::number_kind k) { return static_cast<int>(k); }

bool is_two_word(const Java::constant_value& c) {
    return c.is<Java::constant_value::Long>() || c.is<Java::constant_value::Double>();
}

// Bytes of padding after the opcode at `offset` so the operands start on a multiple of 4: offset 0
// gives 3, offset 3 gives 0, offset 5 gives 2, putting the operands at 8.
int switch_pad(int offset) { return (4 - ((offset + 1) % 4)) % 4; }

void check_slot(int slot) {
    if (slot < 0 || slot > 65535)
        throw Assembler::Error("local slot " + std::to_string(slot) + " does not fit in 16 bits");
}

// 1 byte for slots 0 to 3, where the opcode carries the slot; 2 for the u1 form up to 255; 4 for
// the wide prefix, opcode and u2 slot. These sizes must match emit_local.
int slot_size(int slot) {
    check_slot(slot);
    return slot <= 3 ? 1 : slot <= 255 ? 2 : 4;
}

// Lengths are measured up to here, far beyond any code that could be written.
constexpr long long max_measured_length = 1 << 28;

bool fits_s1(int v) { return v >= -128 && v <= 127; }
// Takes long long so branch deltas computed in 64 bits are range-checked before they are narrowed.
bool fits_s2(long long v) { return v >= -32768 && v <= 32767; }

}  // namespace

// Local slots taken by the parameters: long and double take two each, every other type one; (long,
// int, double) gives 2 + 1 + 2 = 5.
int argument_slots(const std::vector<Type>& parameters) {
    int n = 0;
    for (const Type& t : parameters) n += (t == Type::LONG || t == Type::DOUBLE) ? 2 : 1;
    return n;
}

namespace {

// The size of an instruction, branches in their short form. Without a pool, the largest size
// the instruction can take in any pool and at any offset: ldc_w, and switches with 3 bytes
// of padding.
int size_of(constant_pool* pool, int offset, const java_instruction& instruction) {
    // With a pool the padding follows the real offset; without one the 3-byte worst case makes the
    // result an upper bound for any offset.
    auto pad = [&] { return pool ? switch_pad(offset) : 3; };
    return std::visit(
        Java::overloaded{
            [](const JI::Load& i) { return slot_size(i.slot.index); },
            [](const JI::Aload& i) { return slot_size(i.slot.index); },
            [](const JI::Store& i) { return slot_size(i.slot.index); },
            [](const JI::Astore& i) { return slot_size(i.slot.index); },
            [](const JI::Iinc& i) {
                check_slot(i.slot.index);
                // Narrow iinc is 3 bytes; a slot above 255 or an increment outside -128..127 needs
                // wide iinc, 6 bytes.
                return (i.slot.index <= 255 && fits_s1(i.increment)) ? 3 : 6;
            },
            [](const JI::Push& i) { return fits_s1(i.value) ? 2 : 3; },
            [&](const JI::Ldc& i) {
                // ldc2_w and ldc_w take 3 bytes; ldc with a u1 index takes 2, which only the
                // actual pool index can decide.
                if (is_two_word(i.constant) || !pool) return 3;
                return constant_index(*pool, i.constant) < 256 ? 2 : 3;
            },
            [](const JI::Newarray&) { return 2; },
            [](const JI::Ret& i) {
                check_slot(i.slot.index);
                // Slots above 255 need the wide prefix and a u2 slot.
                return i.slot.index < 256 ? 2 : 4;
            },
            [](const JI::If&) { return 3; },
            [](const JI::IfIcmp&) { return 3; },
            [](const JI::Ifnull&) { return 3; },
            [](const JI::Ifnonnull&) { return 3; },
            [](const JI::IfAcmpeq&) { return 3; },
            [](const JI::IfAcmpne&) { return 3; },
            [](const JI::Goto&) { return 3; },
            [](const JI::Jsr&) { return 3; },
            [](const JI::New&) { return 3; },
            [](const JI::Anewarray&) { return 3; },
            [](const JI::Instanceof&) { return 3; },
            [](const JI::Checkcast&) { return 3; },
            [](const JI::Get&) { return 3; },
            [](const JI::Put&) { return 3; },
            [](const JI::Invoke& i) { return i.kind == Java::invoke_kind::Interface ? 5 : 3; },
            [](const JI::Multianewarray&) { return 4; },
            [&](const JI::Tableswitch& i) { return 1 + pad() + 12 + 4 * static_cast<int>(i.targets.size()); },
            [&](const JI::Lookupswitch& i) { return 1 + pad() + 8 + 8 * static_cast<int>(i.pairs.size()); },
            [](const auto&) { return 1; },
        },
        instruction.value);
}

}  // namespace

// The exact short-form size at `offset` with this pool; for every instruction kind it matches the
// bytes assemble_instruction writes when long_form is false.
int instruction_size(constant_pool& pool, int offset, const java_instruction& instruction) {
    return size_of(&pool, offset, instruction);
}

namespace {

// The branch target of a branch or jsr instruction; none for every other instruction.
std::optional<label> branch_target(const java_instruction& instruction) {
    return std::visit(Java::overloaded{
                          [](const JI::If& i) -> std::optional<label> { return i.target; },
                          [](const JI::IfIcmp& i) -> std::optional<label> { return i.target; },
                          [](const JI::Ifnull& i) -> std::optional<label> { return i.target; },
                          [](const JI::Ifnonnull& i) -> std::optional<label> { return i.target; },
                          [](const JI::IfAcmpeq& i) -> std::optional<label> { return i.target; },
                          [](const JI::IfAcmpne& i) -> std::optional<label> { return i.target; },
                          [](const JI::Goto& i) -> std::optional<label> { return i.target; },
                          [](const JI::Jsr& i) -> std::optional<label> { return i.target; },
                          [](const auto&) -> std::optional<label> { return std::nullopt; },
                      },
                      instruction.value);
}

// goto and jsr have direct 32-bit forms; the other branches need the opposite-condition detour.
bool is_unconditional(const java_instruction& instruction) {
    return instruction.is<JI::Goto>() || instruction.is<JI::Jsr>();
}

// The size of a branch in its long form: goto_w and jsr_w take 5 bytes; a conditional branch
// becomes the opposite condition over a goto_w, 3 + 5 bytes.
int long_branch_size(const java_instruction& instruction) { return is_unconditional(instruction) ? 5 : 8; }

// The size pass; also records each instruction's offset when `offsets` is given. Branches
// flagged in `long_forms` (when given) take their long form. Without a pool every
// instruction takes its largest size (size_of).
int size_pass(constant_pool* pool, label_map& labels, int start,
              const std::vector<Java::labelled_instruction>& instructions, std::vector<int>* offsets,
              const std::vector<bool>* long_forms = nullptr) {
    // Kept in long long and capped below, so the static_cast<int> of each offset stays valid even
    // for absurdly long code.
    long long offset = start;
    for (std::size_t k = 0; k < instructions.size(); ++k) {
        const auto& [l, instruction] = instructions[k];
        // Each label is bound to the offset where its instruction starts.
        labels.bind(l, static_cast<int>(offset));
        if (offsets) offsets->push_back(static_cast<int>(offset));
        offset += long_forms && (*long_forms)[k] ? long_branch_size(instruction)
                                                 : size_of(pool, static_cast<int>(offset), instruction);
        // Keep the offsets themselves in range; the code length is refused by the caller.
        if (offset > max_measured_length) offset = max_measured_length;
    }
    return static_cast<int>(offset);
}

}  // namespace

// One sizing pass with every branch in short form, binding labels from `start`; returns the end
// offset.
int assign_label_offsets(constant_pool& pool, label_map& labels, int start,
                         const std::vector<Java::labelled_instruction>& instructions) {
    return size_pass(&pool, labels, start, instructions, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Emission

namespace {

// Writes big-endian operands into a buffer that is already sized; at() throws std::out_of_range
// instead of writing past its end.
class emitter {
public:
    emitter(std::vector<std::uint8_t>& code, int at) : code_(code), at_(at) {}
    // Only the low 8 bits are kept, so a negative operand byte is written as its two's-complement
    // low byte.
    void u1(int v) { code_.at(at_++) = static_cast<std::uint8_t>(v & 0xFF); }
    void u2(int v) {
        u1(v >> 8);
        u1(v);
    }
    void s4(std::int32_t v) {
        // Going through uint32 gives the two's-complement bytes of a negative offset: -3 becomes
        // FF FF FF FD.
        auto u = static_cast<std::uint32_t>(v);
        u1(static_cast<int>(u >> 24));
        u1(static_cast<int>(u >> 16));
        u1(static_cast<int>(u >> 8));
        u1(static_cast<int>(u));
    }
    // Skipped bytes keep their contents; assemble_code zero-fills the buffer, so switch padding is
    // zero.
    void skip(int n) { at_ += n; }

private:
    std::vector<std::uint8_t>& code_;
    int at_;
};

// Offsets within a run of six conditional opcodes, added to ifeq (153) or if_icmpeq (159).
int condition_opcode_offset(Java::condition c) {
    switch (c) {
        case Java::condition::Eq: return 0;
        case Java::condition::Ne: return 1;
        case Java::condition::Lt: return 2;
        case Java::condition::Ge: return 3;
        case Java::condition::Gt: return 4;
        case Java::condition::Le: return 5;
    }
    // Reached only for a value outside the six enumerators.
    throw Assembler::Error("illegal instruction");
}

int simple_opcode(JI::Simple s) {
    // Indexed by the enumerator value, so the table's order must follow JI::Simple's enumerator
    // order.
    static constexpr int opcodes[] = {0, 1, 145, 146, 147, 176, 177, 190, 191, 194, 195, 89, 90, 91, 92, 93, 94, 95};
    return opcodes[static_cast<int>(s)];
}

// Only small constants have a one-byte form: iconst_m1..iconst_5 are 2..8, so I 5 gives 8 and I -1
// gives 2; lconst is 9..10, fconst 11..13, dconst 14..15. Any other value throws.
int const_opcode(const JI::Const& c) {
    switch (c.kind) {
        case Java::number_kind::I:
            if (c.value >= -1 && c.value <= 5) return 3 + c.value;
            break;
        case Java::number_kind::L:
            if (c.value == 0 || c.value == 1) return 9 + c.value;
            break;
        case Java::number_kind::F:
            if (c.value >= 0 && c.value <= 2) return 11 + c.value;
            break;
        case Java::number_kind::D:
            if (c.value == 0 || c.value == 1) return 14 + c.value;
            break;
    }
    throw Assembler::Error("illegal instruction");
}

int convert_opcode(Java::number_kind from, Java::number_kind to) {
    int f = kind_number(from), t = kind_number(to);
    if (f == t) throw Assembler::Error("illegal instruction");
    // Each source kind owns three consecutive opcodes, one per other kind, skipping itself: kind 1
    // to kind 0 gives 133 + 3 + 0 = 136, and 1 to 2 gives 133 + 3 + 1 = 137.
    return 133 + 3 * f + (t < f ? t : t - 1);
}

// The newarray atype codes 4 to 11; any other type throws.
int newarray_code(const Type& t) {
    if (t == Type::BOOLEAN) return 4;
    if (t == Type::CHAR) return 5;
    if (t == Type::FLOAT) return 6;
    if (t == Type::DOUBLE) return 7;
    if (t == Type::BYTE) return 8;
    if (t == Type::SHORT) return 9;
    if (t == Type::INT) return 10;
    if (t == Type::LONG) return 11;
    throw Assembler::Error("newarray");
}

// A class type uses the pool's class-name entry; any other type gets a Class entry whose name is
// class_type_name of the type.
int class_entry_index(constant_pool& pool, const Type& t) {
    if (t.is_class()) return pool.get_class_name_index(t.class_name());
    int symbol = pool.get_symbol_index(class_type_name(t));
    return pool.get_index(Constant::Class{symbol});
}

// A load or store: the one-byte form, the u1 form, or wide with a u2 slot.
void emit_local(emitter& out, int short_base, int long_opcode, int slot) {
    // The three branches write 1, 2 or 4 bytes, matching slot_size.
    check_slot(slot);
    if (slot <= 3) {
        out.u1(short_base + slot);
    } else if (slot <= 255) {
        out.u1(long_opcode);
        out.u1(slot);
    } else {
        // 196 is the wide prefix, followed by the regular opcode and a u2 slot.
        out.u1(196);
        out.u1(long_opcode);
        out.u2(slot);
    }
}

}  // namespace

void assemble_instruction(constant_pool& pool, const label_map& labels, std::vector<std::uint8_t>& code, int at,
                          const Java::labelled_instruction& labelled, bool long_form) {
    emitter out(code, at);
    auto branch = [&](int opcode, label target) {
        // Branch offsets are relative to the start of the branch instruction itself.
        long long delta = static_cast<long long>(labels.offset_of(target)) - at;
        if (long_form) {
            if (opcode == 167 || opcode == 168) {
                // goto 167 and jsr 168 become goto_w 200 and jsr_w 201 with a 32-bit offset, 5
                // bytes in all.
                out.u1(opcode + 33);  // goto_w, jsr_w
                out.s4(static_cast<std::int32_t>(delta));
            } else {
                // The opposite condition jumps over a goto_w to the target. The conditional
                // opcodes come in pairs of opposites: ifeq/ifne ... if_acmpeq/if_acmpne,
                // ifnull/ifnonnull.
                const int first = opcode >= 198 ? 198 : 153;
                // Example: ifge 156 is 3 past 153, and 3 ^ 1 = 2 gives iflt 155; ifnull 198
                // becomes ifnonnull 199. Its offset of 8 skips the 3-byte condition and the 5-byte
                // goto_w, landing on the next instruction.
                out.u1(first + ((opcode - first) ^ 1));
                out.u2(8);
                out.u1(200);
                // The goto_w starts 3 bytes after the branch, so its offset to the target is delta
                // - 3.
                out.s4(static_cast<std::int32_t>(delta - 3));
            }
            return;
        }
        // A short-form branch whose offset overflows 16 bits fails instead of being truncated.
        if (!fits_s2(delta))
            throw Assembler::Error("branch offset " + std::to_string(delta) + " does not fit in 16 bits");
        out.u1(opcode);
        // u2 writes the low 16 bits, so a delta of -4 becomes FF FC.
        out.u2(static_cast<int>(delta));
    };
    auto switch_offset = [&](label target) {
        // Switch targets are 32-bit offsets from the switch opcode, so switches never need a long
        // form.
        return static_cast<std::int32_t>(labels.offset_of(target) - at);
    };
    std::visit(
        Java::overloaded{
            [&](const JI::Simple& s) { out.u1(simple_opcode(s)); },
            [&](const JI::Const& c) { out.u1(const_opcode(c)); },
            [&](const JI::Load& i) {
                // Short form 26 plus 4 per kind plus slot, u1 form 21 plus kind: kind 1 slot 2
                // gives 26 + 4 + 2 = 32.
                emit_local(out, 26 + 4 * kind_number(i.kind), 21 + kind_number(i.kind), i.slot.index);
            },
            [&](const JI::Aload& i) { emit_local(out, 42, 25, i.slot.index); },
            [&](const JI::Store& i) {
                emit_local(out, 59 + 4 * kind_number(i.kind), 54 + kind_number(i.kind), i.slot.index);
            },
            [&](const JI::Astore& i) { emit_local(out, 75, 58, i.slot.index); },
            [&](const JI::ArrayLoad& i) { out.u1(46 + static_cast<int>(i.kind)); },
            [&](const JI::ArrayStore& i) { out.u1(79 + static_cast<int>(i.kind)); },
            [&](const JI::Arith& i) { out.u1(96 + 4 * static_cast<int>(i.op) + kind_number(i.kind)); },
            [&](const JI::Logic& i) { out.u1(126 + 2 * static_cast<int>(i.op) + static_cast<int>(i.kind)); },
            [&](const JI::Shift& i) { out.u1(120 + 2 * static_cast<int>(i.op) + static_cast<int>(i.kind)); },
            [&](const JI::Neg& i) { out.u1(116 + kind_number(i.kind)); },
            [&](const JI::Iinc& i) {
                check_slot(i.slot.index);
                // Narrow iinc needs both a slot up to 255 and a signed-byte increment; otherwise
                // wide iinc carries a u2 slot and an s2 increment.
                if (i.slot.index <= 255 && fits_s1(i.increment)) {
                    out.u1(132);
                    out.u1(i.slot.index);
                    out.u1(i.increment);
                } else {
                    if (!fits_s2(i.increment))
                        throw Assembler::Error("iinc increment " + std::to_string(i.increment) +
                                               " does not fit in 16 bits");
                    out.u1(196);
                    out.u1(132);
                    out.u2(i.slot.index);
                    out.u2(i.increment);
                }
            },
            [&](const JI::Convert& i) { out.u1(convert_opcode(i.from, i.to)); },
            [&](const JI::If& i) { branch(153 + condition_opcode_offset(i.cond), i.target); },
            [&](const JI::IfIcmp& i) { branch(159 + condition_opcode_offset(i.cond), i.target); },
            [&](const JI::Ifnull& i) { branch(198, i.target); },
            [&](const JI::Ifnonnull& i) { branch(199, i.target); },
            [&](const JI::IfAcmpeq& i) { branch(165, i.target); },
            [&](const JI::IfAcmpne& i) { branch(166, i.target); },
            [&](const JI::Goto& i) { branch(167, i.target); },
            [&](const JI::Jsr& i) { branch(168, i.target); },
            [&](const JI::Return& i) { out.u1(172 + kind_number(i.kind)); },
            [&](const JI::Invoke& i) {
                switch (i.kind) {
                    case Java::invoke_kind::Virtual:
                        out.u1(182);
                        out.u2(pool.get_methodref(i.method));
                        break;
                    case Java::invoke_kind::Special:
                        out.u1(183);
                        out.u2(pool.get_methodref(i.method));
                        break;
                    case Java::invoke_kind::Static:
                        out.u1(184);
                        out.u2(pool.get_methodref(i.method));
                        break;
                    case Java::invoke_kind::Interface: {
                        // The count byte is the argument slots plus one for the receiver: (long,
                        // int) gives 2 + 1 + 1 = 4.
                        int count = argument_slots(i.method.parameters) + 1;
                        if (count > 255)
                            throw Assembler::Error("invokeinterface argument count " + std::to_string(count) +
                                                   " does not fit in 8 bits");
                        out.u1(185);
                        out.u2(pool.get_interfacemethodref(i.method));
                        out.u1(count);
                        // The last byte of invokeinterface is written as 0.
                        out.u1(0);
                        break;
                    }
                }
            },
            [&](const JI::New& i) {
                out.u1(187);
                out.u2(pool.get_class_name_index(i.class_name));
            },
            [&](const JI::Newarray& i) {
                int type_code = newarray_code(i.element);
                out.u1(188);
                out.u1(type_code);
            },
            [&](const JI::Anewarray& i) {
                out.u1(189);
                out.u2(class_entry_index(pool, i.element));
            },
            [&](const JI::Checkcast& i) {
                out.u1(192);
                out.u2(class_entry_index(pool, i.type));
            },
            [&](const JI::Instanceof& i) {
                out.u1(193);
                out.u2(class_entry_index(pool, i.type));
            },
            [&](const JI::Multianewarray& i) {
                // The dimension count is a single unsigned byte.
                if (i.dimensions < 0 || i.dimensions > 255)
                    throw Assembler::Error("multianewarray dimensions " + std::to_string(i.dimensions) +
                                           " do not fit in 8 bits");
                out.u1(197);
                out.u2(class_entry_index(pool, i.type));
                out.u1(i.dimensions);
            },
            [&](const JI::Push& i) {
                // bipush for -128..127, sipush for the rest of the 16-bit range, anything wider
                // throws.
                if (fits_s1(i.value)) {
                    out.u1(16);
                    out.u1(i.value);
                } else {
                    if (!fits_s2(i.value))
                        throw Assembler::Error("push value " + std::to_string(i.value) + " does not fit in 16 bits");
                    out.u1(17);
                    out.u2(i.value);
                }
            },
            [&](const JI::Pop& i) {
                // Only one or two words map to pop or pop2.
                if (i.words != 1 && i.words != 2) throw Assembler::Error("pop");
                out.u1(i.words == 1 ? 87 : 88);
            },
            [&](const JI::Ldc& i) {
                int index = constant_index(pool, i.constant);
                // Long and double constants always take ldc2_w with a u2 index; others take ldc
                // with a u1 index below 256, else ldc_w.
                if (is_two_word(i.constant)) {
                    out.u1(20);
                    out.u2(index);
                } else if (index < 256) {
                    out.u1(18);
                    out.u1(index);
                } else {
                    out.u1(19);
                    out.u2(index);
                }
            },
            [&](const JI::Get& i) {
                // Static access gets getstatic; any other access gets getfield.
                out.u1(i.access == Java::field_access::Static ? 178 : 180);
                out.u2(pool.get_fieldref(i.field));
            },
            [&](const JI::Put& i) {
                out.u1(i.access == Java::field_access::Static ? 179 : 181);
                out.u2(pool.get_fieldref(i.field));
            },
            [&](const JI::Compare& i) { out.u1(148 + static_cast<int>(i.op)); },
            [&](const JI::Ret& i) {
                check_slot(i.slot.index);
                if (i.slot.index < 256) {
                    out.u1(169);
                    out.u1(i.slot.index);
                } else {
                    out.u1(196);
                    out.u1(169);
                    out.u2(i.slot.index);
                }
            },
            [&](const JI::Tableswitch& i) {
                out.u1(170);
                // Padding follows the switch's own offset, as size_of computed it, so the emitted
                // length matches the size pass.
                out.skip(switch_pad(at));
                out.s4(switch_offset(i.default_target));
                out.s4(i.low);
                out.s4(i.high);
                for (label t : i.targets) out.s4(switch_offset(t));
            },
            [&](const JI::Lookupswitch& i) {
                out.u1(171);
                out.skip(switch_pad(at));
                out.s4(switch_offset(i.default_target));
                out.s4(static_cast<std::int32_t>(i.pairs.size()));
                for (const auto& [key, target] : i.pairs) {
                    out.s4(key);
                    out.s4(switch_offset(target));
                }
            },
        },
        labelled.second.value);
}

namespace {

// Lays the instructions out: every branch starts in its short form; each pass binds the
// labels, and each branch whose offset does not fit in 16 bits takes its long form, until
// no further branch changes. A branch only ever grows, so the passes end, mostly after one
// or two. Fails when the code grows beyond 65,535 bytes.
struct layout {
    // Rebuilt on each pass: offsets[k] is where instruction k starts, long_forms[k] whether it
    // takes its long form, and length the total.
    label_map labels;
    std::vector<int> offsets;
    std::vector<bool> long_forms;
    int length = 0;
};

// With a pool this gives the real layout; with null it gives the worst-case layout built from
// size_of's largest sizes.
layout lay_out(constant_pool* pool, const std::vector<Java::labelled_instruction>& instructions) {
    layout out;
    out.long_forms.assign(instructions.size(), false);
    out.offsets.reserve(instructions.size());
    for (;;) {
        // Labels and offsets start afresh each pass because bind only appends, and the growth of
        // one branch shifts every later offset.
        out.labels = label_map();
        out.offsets.clear();
        out.length = size_pass(pool, out.labels, 0, instructions, &out.offsets, &out.long_forms);
        // Checked before the branch scan, so code already too long at the current forms fails at
        // once.
        if (out.length > max_code_length)
            throw Assembler::Error("code length " + std::to_string(out.length) + " exceeds " +
                                   std::to_string(max_code_length) + " bytes");
        bool grown = false;
        for (std::size_t k = 0; k < instructions.size(); ++k) {
            // Branches already in long form stay long; only short ones are checked again against
            // the new offsets.
            if (out.long_forms[k]) continue;
            std::optional<label> target = branch_target(instructions[k].second);
            if (!target) continue;
            // Growth elsewhere can push a branch out of range: a branch at 0 to a target at 32,765
            // fits, but if a conditional between them grows by 5 bytes the target moves to 32,770
            // and the next pass flags it.
            long long delta = static_cast<long long>(out.labels.offset_of(*target)) - out.offsets[k];
            if (!fits_s2(delta)) out.long_forms[k] = grown = true;
        }
        if (!grown) break;
    }
    // The code length is set only after the final pass, for end_offset_of and range_end_offset.
    out.labels.set_code_length(out.length);
    return out;
}

// The labels of the instructions after the conditional branches in their long form.
std::vector<label> continuations(const std::vector<Java::labelled_instruction>& instructions,
                                 const std::vector<bool>& long_forms) {
    std::vector<label> out;
    // The opposite condition of a long conditional jumps to the following instruction, giving that
    // instruction a new incoming branch; the last instruction has no successor and is skipped.
    for (std::size_t k = 0; k + 1 < instructions.size(); ++k)
        if (long_forms[k] && !is_unconditional(instructions[k].second)) out.push_back(instructions[k + 1].first);
    return out;
}

}  // namespace

// Lays out with the pool, writes each instruction at its offset into a zero-filled buffer of the
// final length, and returns the bytes, the labels with the code length set, and the labels
// following long conditionals.
assembled_code assemble_code(constant_pool& pool, const std::vector<Java::labelled_instruction>& instructions) {
    layout laid = lay_out(&pool, instructions);
    assembled_code result;
    result.code.assign(static_cast<std::size_t>(laid.length), 0);
    for (std::size_t k = 0; k < instructions.size(); ++k)
        assemble_instruction(pool, laid.labels, result.code, laid.offsets[k], instructions[k], laid.long_forms[k]);
    result.long_branch_continuations = continuations(instructions, laid.long_forms);
    result.labels = std::move(laid.labels);
    return result;
}

std::vector<label> possible_long_branch_continuations(const std::vector<Java::labelled_instruction>& instructions) {
    // Every instruction at its largest size spreads the code at least as far as any pool
    // does, so every conditional that takes its long form there is among these. Code that
    // stays within 32 KB at those sizes has no long branch at all.
    long long largest = 0;
    for (const auto& [l, instruction] : instructions) largest += size_of(nullptr, 0, instruction);
    // When the sum at the largest sizes stays within 32,767, every offset, and so every branch
    // distance, fits the short form's range.
    if (largest <= 32767) return {};
    try {
        // Otherwise the worst-case layout decides; at those sizes every distance is at least as
        // large as with any pool, so its long forms include every long form a real pool can
        // produce.
        return continuations(instructions, lay_out(nullptr, instructions).long_forms);
    } catch (const Assembler::Error&) {
        // Longer than 65,535 bytes at the largest sizes: every conditional may be far.
        std::vector<bool> all(instructions.size());
        // Every branch is flagged, and continuations keeps only the conditional ones.
        for (std::size_t k = 0; k < instructions.size(); ++k)
            all[k] = branch_target(instructions[k].second).has_value();
        return continuations(instructions, all);
    }
}

}  // namespace Assembler
