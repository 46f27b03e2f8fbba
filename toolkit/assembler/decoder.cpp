/*
 * Turns a method's bytecode back into labelled instructions and resolves the pool entries that its
 * operands name, rejecting class names and descriptors that have no Shift_JIS form.
 * disassemble_code runs a decoder that reads one instruction per step from pos_ and labels it with
 * its start offset. Operands are read big-endian through readers that call need first. Pool
 * operands go through get_constant, the get_checked_* functions and member references, cached when
 * a reference_cache is given; each of these resolves the entry with the Constant helpers before
 * checking its texts. Branch and switch targets are absolute offsets computed from the opcode's
 * own position.
 */
#include "toolkit/assembler/decoder.hpp"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <utility>

#include "toolkit/assembler/descriptors.hpp"

namespace Assembler {

using namespace Java;
using Simple = java_instruction::Simple;

// ---- Class names and descriptors ----

bool has_sjis_form(const ustring& text) {
    // Characters U+0001-U+007E are single bytes that read back as themselves.
    bool plain = true;
    // The loop only decides whether the cheap path applies. Text holding NUL or anything above
    // U+007E falls back to a round trip through Shift_JIS, which must give back the same text.
    for (char16_t c : text)
        if (c == 0 || c > 0x7E) {
            plain = false;
            break;
        }
    return plain || Unicode::of_string(Unicode::to_sjis(text)) == text;
}

namespace {

// The name for a message: dotted, each character without a Shift_JIS form as [xxxx].
std::string readable_class_name(const ustring& text) {
    std::string out;
    // Each character is tested alone, so a character without a form is written by to_hex while the
    // rest stay readable. '/' becomes '.' before any test.
    for (char16_t c : text) {
        ustring one(1, c);
        if (c == u'/')
            out += '.';
        else if (has_sjis_form(one))
            out += Unicode::to_sjis(one);
        else
            out += Unicode::to_hex(one);
    }
    return out;
}

[[noreturn]] void no_sjis_form(const ustring& class_name) {
    throw Classfile::ClassFormatError("class name without Shift_JIS form: " + readable_class_name(class_name));
}

// A descriptor names classes between "L" and ";"; the first such name without a form is
// reported, or the whole text when the offending character stands elsewhere.
void check_descriptor(const ustring& text) {
    if (has_sjis_form(text)) return;
    // Each 'L' starts a name that runs to the next ';', or to the end when none follows. i then
    // jumps to that ';', so letters inside the name are not read as new starts. When only the
    // second name of a descriptor lacks a form, that name is reported, not the whole text.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'L') continue;
        std::size_t end = text.find(u';', i + 1);
        if (end == ustring::npos) end = text.size();
        ustring name = text.substr(i + 1, end - i - 1);
        if (!has_sjis_form(name)) no_sjis_form(name);
        i = end;
    }
    // Reached when every class name has a form, so the bad character lies outside them.
    no_sjis_form(text);
}

// The Utf8 text that a Class entry names (the entry already checked by get_class_name).
const ustring& class_utf8(const Constant::pool& pool, int index) {
    // std::get throws unless the entries are a Class and a Utf8; callers resolve the entry first.
    const auto& c = std::get<Constant::Class>(Constant::entry_at(pool, index));
    return std::get<Constant::Utf8>(Constant::entry_at(pool, c.name_index)).text;
}

}  // namespace

void check_class_name(const ustring& text) {
    if (!has_sjis_form(text)) no_sjis_form(text);
}

std::string get_checked_class_name(const Constant::pool& pool, int index) {
    // get_class_name resolves the entry before class_utf8 reads it without checks. The returned
    // name is the one get_class_name gives; the check only decides whether to throw.
    std::string name = Constant::get_class_name(pool, index);
    check_class_name(class_utf8(pool, index));
    return name;
}

std::string get_checked_descriptor(const Constant::pool& pool, int index) {
    ustring text = Constant::get_utf8(pool, index);
    check_descriptor(text);
    // The check runs before the conversion, so to_sjis only sees text that survives the round
    // trip.
    return Unicode::to_sjis(text);
}

namespace {

// The class and descriptor texts of a member reference whose entries get_fieldref or
// get_methodref has already resolved.
void check_member_reference(const Constant::pool& pool, int class_index, int name_and_type_index) {
    // The descriptor is checked before the class name, so when both lack a form, the descriptor is
    // reported.
    const auto& nt = std::get<Constant::NameAndType>(Constant::entry_at(pool, name_and_type_index));
    check_descriptor(std::get<Constant::Utf8>(Constant::entry_at(pool, nt.descriptor_index)).text);
    check_class_name(class_utf8(pool, class_index));
}

}  // namespace

// ---- Constants and references ----

constant_value get_constant(const Constant::pool& pool, int index) {
    const Constant::pool_entry& e = Constant::entry_at(pool, index);
    // Slot 0 and the slot after a Long or Double hold the reader's filler, not a constant.
    if (index == 0 || Constant::is_wide(Constant::entry_at(pool, index - 1))) throw Error("get_constant");
    return std::visit(
        overloaded{
            [](const Constant::Integer& i) -> constant_value { return constant_value::Int{i.value}; },
            [](const Constant::Float& f) -> constant_value { return constant_value::Float{f.bytes}; },
            [](const Constant::Long& l) -> constant_value { return constant_value::Long{l.value}; },
            [](const Constant::Double& d) -> constant_value { return constant_value::Double{d.bytes}; },
            [&](const Constant::String& s) -> constant_value {
                // A String whose string_index does not name a Utf8 fails, just like a non-constant
                // kind such as a Class or Methodref.
                if (const auto* u = std::get_if<Constant::Utf8>(&Constant::entry_at(pool, s.string_index)))
                    return constant_value::String{u->text};
                throw Error("get_constant");
            },
            [](const auto&) -> constant_value { throw Error("get_constant"); },
        },
        e);
}

field_ref get_field_reference(const Constant::pool& pool, int index) {
    // get_fieldref resolves the names and descriptor. The raw Fieldref is read afterwards only for
    // the indexes the checks need. Only the type, the first part of parse_field_type's result, is
    // kept.
    Constant::member_ref r = Constant::get_fieldref(pool, index);
    const auto& f = std::get<Constant::Fieldref>(Constant::entry_at(pool, index));
    check_member_reference(pool, f.class_index, f.name_and_type_index);
    return {split_class_name(r.class_name), std::move(r.name), parse_field_type(r.descriptor).first};
}

method_ref get_method_reference(const Constant::pool& pool, int index) {
    Constant::member_ref r = Constant::get_methodref(pool, index);
    // The entry may be a Methodref or an InterfaceMethodref, so both are checked; any other kind
    // skips the checks.
    std::visit(overloaded{
                   [&](const Constant::Methodref& m) { check_member_reference(pool, m.class_index, m.name_and_type_index); },
                   [&](const Constant::InterfaceMethodref& m) {
                       check_member_reference(pool, m.class_index, m.name_and_type_index);
                   },
                   [](const auto&) {},
               },
               Constant::entry_at(pool, index));
    auto [parameters, result] = parse_method_descriptor(r.descriptor);
    return {split_class_name(r.class_name), std::move(r.name), std::move(parameters), std::move(result)};
}

// Keeps only the pool's address, which is compared to tell whether a later call passes the same
// pool.
reference_cache::reference_cache(const Constant::pool& pool) : pool_(&pool) {}

method_ref reference_cache::method_at(const Constant::pool& pool, int index) {
    // The kept references are those of the cache's own pool; an index into another pool
    // means something else there.
    if (pool_ != &pool) return get_method_reference(pool, index);
    // A hit returns a copy of the kept reference. A miss resolves the entry and stores it under
    // the index. An entry that throws is never stored, so it throws again on each request.
    if (auto it = methods_.find(index); it != methods_.end()) return it->second;
    return methods_.emplace(index, get_method_reference(pool, index)).first->second;
}

field_ref reference_cache::field_at(const Constant::pool& pool, int index) {
    if (pool_ != &pool) return get_field_reference(pool, index);
    if (auto it = fields_.find(index); it != fields_.end()) return it->second;
    return fields_.emplace(index, get_field_reference(pool, index)).first->second;
}

Type newarray_element_type(int type_code) {
    // Codes 4 to 11 follow the newarray operand numbering of the class file format. Any other
    // code, 0 to 3 included, fails with Error "newarray".
    switch (type_code) {
        case 4: return Type::BOOLEAN;
        case 5: return Type::CHAR;
        case 6: return Type::FLOAT;
        case 7: return Type::DOUBLE;
        case 8: return Type::BYTE;
        case 9: return Type::SHORT;
        case 10: return Type::INT;
        case 11: return Type::LONG;
        default: throw Error("newarray");
    }
}

// ---- Decoding ----

namespace {

// kinds follows the I, L, F, D order in which the opcode groups repeat, so an offset from a
// group's first opcode picks the kind. array_kinds gives the element kinds of 46..53 and 79..86 in
// that order.
constexpr number_kind kinds[] = {number_kind::I, number_kind::L, number_kind::F, number_kind::D};
constexpr array_kind array_kinds[] = {array_kind::IA, array_kind::LA, array_kind::FA, array_kind::DA,
                                      array_kind::AA, array_kind::BA, array_kind::CA, array_kind::SA};
// Opcode order of the conditions: eq, ne, lt, ge, gt, le.
constexpr condition conditions[] = {condition::Eq, condition::Ne, condition::Lt,
                                    condition::Ge, condition::Gt, condition::Le};

class decoder {
public:
    decoder(const Constant::pool& pool, const std::vector<std::uint8_t>& code, reference_cache* references)
        : pool_(pool), code_(code), references_(references) {}

    std::vector<labelled_instruction> run() {
        // Decoded bodies are held for a whole run: the list gets exactly its size, with no
        // growth slack (most instructions take one to three bytes).
        std::vector<labelled_instruction> out;
        out.reserve(code_.size() / 2 + 1);
        while (pos_ < code_.size()) {
            // The label is the opcode's offset, the same value that instruction() stores in pc_
            // and uses for targets.
            label pc = static_cast<label>(pos_);
            out.emplace_back(pc, instruction());
        }
        if (out.capacity() != out.size()) out.shrink_to_fit();
        return out;
    }

private:
    const Constant::pool& pool_;
    const std::vector<std::uint8_t>& code_;
    reference_cache* references_;  // none: every reference is read from the pool
    std::size_t pos_ = 0;
    // pos_ is the read position and never passes code_.size(). pc_ is the opcode offset of the
    // instruction being read, used for branch targets and error messages.
    std::size_t pc_ = 0;

    void need(std::size_t n) const {
        // Written as a subtraction from the size so a large n cannot overflow. It relies on pos_
        // staying at most the size, which the readers and the switch padding keep.
        if (code_.size() - pos_ < n)
            throw CodeIndexError("operand past the end of the code of " + std::to_string(code_.size()) +
                                 " bytes (instruction at pc " + std::to_string(pc_) + ")");
    }
    int u1() {
        need(1);
        return code_[pos_++];
    }
    int s1() {
        int v = u1();
        // Example: byte 200 reads as -56, while 127 stays 127.
        return v >= 128 ? v - 256 : v;
    }
    int u2() {
        need(2);
        // Big-endian: bytes 0x01 0x02 give 258.
        int v = (code_[pos_] << 8) | code_[pos_ + 1];
        pos_ += 2;
        return v;
    }
    int s2() {
        int v = u2();
        // Example: 65535 gives -1, while 32767 stays positive.
        return v >= 32768 ? v - 65536 : v;
    }
    std::int32_t s4() {
        need(4);
        std::uint32_t v = (std::uint32_t{code_[pos_]} << 24) | (std::uint32_t{code_[pos_ + 1]} << 16) |
                          (std::uint32_t{code_[pos_ + 2]} << 8) | std::uint32_t{code_[pos_ + 3]};
        pos_ += 4;
        return static_cast<std::int32_t>(v);
    }
    // pc + a signed offset; wraps like 32-bit arithmetic instead of overflowing.
    label target(std::int32_t offset) const {
        // Example: pc 10 with offset -3 gives 7. pc 2 with offset -5 gives 2^32 - 3 before the
        // cast.
        return static_cast<label>(static_cast<std::uint32_t>(pc_) + static_cast<std::uint32_t>(offset));
    }

    field_ref field_reference_at(int index) {
        // Without a cache, each operand is resolved and checked again; with one, a repeated index
        // returns the kept reference.
        return references_ ? references_->field_at(pool_, index) : get_field_reference(pool_, index);
    }
    method_ref method_reference_at(int index) {
        return references_ ? references_->method_at(pool_, index) : get_method_reference(pool_, index);
    }
    // The Class entry may name a class or an array descriptor. parse_class_or_array reads either,
    // and its first part is the type.
    Type class_operand() { return parse_class_or_array(get_checked_class_name(pool_, u2())).first; }

    java_instruction load_store(int opcode, int slot) {
        local_slot s{slot};
        // Called only with 21..25 or 54..58, from the plain and the wide forms. Example: 23 gives
        // Load F and 55 gives Store L.
        if (opcode <= 24) return java_instruction::Load{kinds[opcode - 21], s};
        if (opcode == 25) return java_instruction::Aload{s};
        if (opcode <= 57) return java_instruction::Store{kinds[opcode - 54], s};
        return java_instruction::Astore{s};
    }

    java_instruction wide() {
        int opcode = u1();
        // After the prefix, only loads, stores, 132 and 169 are accepted, each with a two-byte
        // slot.
        if ((opcode >= 21 && opcode <= 25) || (opcode >= 54 && opcode <= 58)) return load_store(opcode, u2());
        if (opcode == 132) {
            // The slot is read before the signed two-byte increment, matching their order in the
            // code.
            int slot = u2();
            return java_instruction::Iinc{{slot}, s2()};
        }
        if (opcode == 169) return java_instruction::Ret{{u2()}};
        throw Error("illegal instruction");
    }

    java_instruction tableswitch() {
        label deflt = target(s4());
        std::int32_t low = s4();
        std::int32_t high = s4();
        // Computed in 64 bits so that high - low + 1 cannot overflow. low 0 with high -1 gives 0
        // targets and is accepted, while high -2 gives -1 and fails. need runs before reserve, so
        // a huge count throws instead of reserving memory.
        std::int64_t count = std::int64_t{high} - low + 1;
        if (count < 0) throw InvalidSwitch("tableswitch with high below low - 1 at pc " + std::to_string(pc_));
        need(static_cast<std::size_t>(count) * 4);
        std::vector<label> targets;
        targets.reserve(static_cast<std::size_t>(count));
        // Each target is relative to the opcode's pc_, not to the position after the padding.
        for (std::int64_t i = 0; i < count; ++i) targets.push_back(target(s4()));
        return java_instruction::Tableswitch{deflt, low, high, std::move(targets)};
    }

    java_instruction lookupswitch() {
        label deflt = target(s4());
        std::int32_t count = s4();
        if (count < 0) throw InvalidSwitch("lookupswitch with a negative count at pc " + std::to_string(pc_));
        // Each pair takes 8 bytes, key then offset, and the whole table is checked before any pair
        // is read.
        need(static_cast<std::size_t>(count) * 8);
        std::vector<std::pair<int, label>> pairs;
        pairs.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            int key = s4();
            pairs.emplace_back(key, target(s4()));
        }
        return java_instruction::Lookupswitch{deflt, std::move(pairs)};
    }

    java_instruction instruction() {
        pc_ = pos_;
        int op = u1();
        // Switch operands start at the next multiple of 4, counted from the start of the code. An
        // opcode at 5 leaves pos_ at 6, which rounds up to 8. min keeps pos_ inside the code, so
        // the next need reports code that is too short.
        if (op == 170 || op == 171) pos_ = std::min(code_.size(), (pos_ + 3) / 4 * 4);
        if (op > 201 || op == 186) throw Error("illegal instruction");
        using J = java_instruction;
        switch (op) {
            case 0: return Simple::Nop;
            case 1: return Simple::Aconst_null;
            // Opcodes 2..8 give the int values -1..5 (op - 3), 9..10 give long 0..1, 11..13 give
            // float 0..2 and 14..15 give double 0..1.
            case 2: case 3: case 4: case 5: case 6: case 7: case 8: return J::Const{number_kind::I, op - 3};
            case 9: case 10: return J::Const{number_kind::L, op - 9};
            case 11: case 12: case 13: return J::Const{number_kind::F, op - 11};
            case 14: case 15: return J::Const{number_kind::D, op - 14};
            case 16: return J::Push{s1()};
            case 17: return J::Push{s2()};
            case 18: return J::Ldc{get_constant(pool_, u1())};
            // 18 takes a one-byte index and 19..20 a two-byte one. All three give the same Ldc, so
            // the decoded form does not keep the width.
            case 19: case 20: return J::Ldc{get_constant(pool_, u2())};
            case 21: case 22: case 23: case 24: case 25: return load_store(op, u1());
            case 46: case 47: case 48: case 49: case 50: case 51: case 52: case 53:
                return J::ArrayLoad{array_kinds[op - 46]};
            case 54: case 55: case 56: case 57: case 58: return load_store(op, u1());
            case 79: case 80: case 81: case 82: case 83: case 84: case 85: case 86:
                return J::ArrayStore{array_kinds[op - 79]};
            case 87: return J::Pop{1};
            case 88: return J::Pop{2};
            case 89: return Simple::Dup;
            case 90: return Simple::Dup_x1;
            case 91: return Simple::Dup_x2;
            case 92: return Simple::Dup2;
            case 93: return Simple::Dup2_x1;
            case 94: return Simple::Dup2_x2;
            case 95: return Simple::Swap;
            case 132: {
                // The slot is read before the signed increment, matching their order in the code.
                int slot = u1();
                return J::Iinc{{slot}, s1()};
            }
            case 145: return Simple::I2b;
            case 146: return Simple::I2c;
            case 147: return Simple::I2s;
            case 148: return J::Compare{compare_op::Lcmp};
            case 149: return J::Compare{compare_op::Fcmpl};
            case 150: return J::Compare{compare_op::Fcmpg};
            case 151: return J::Compare{compare_op::Dcmpl};
            case 152: return J::Compare{compare_op::Dcmpg};
            case 165: return J::IfAcmpeq{target(s2())};
            case 166: return J::IfAcmpne{target(s2())};
            case 167: return J::Goto{target(s2())};
            case 168: return J::Jsr{target(s2())};
            case 169: return J::Ret{{u1()}};
            case 170: return tableswitch();
            case 171: return lookupswitch();
            case 176: return Simple::Areturn;
            case 177: return Simple::Return;
            case 178: return J::Get{field_access::Static, field_reference_at(u2())};
            case 179: return J::Put{field_access::Static, field_reference_at(u2())};
            case 180: return J::Get{field_access::Virtual, field_reference_at(u2())};
            case 181: return J::Put{field_access::Virtual, field_reference_at(u2())};
            case 182: return J::Invoke{invoke_kind::Virtual, method_reference_at(u2())};
            case 183: return J::Invoke{invoke_kind::Special, method_reference_at(u2())};
            case 184: return J::Invoke{invoke_kind::Static, method_reference_at(u2())};
            case 185: {
                int index = u2();
                u1();  // count, ignored
                u1();  // zero byte, ignored
                return J::Invoke{invoke_kind::Interface, method_reference_at(index)};
            }
            // New keeps the class name split into its parts. The operands of 189, 192 and 193 go
            // through class_operand instead and may be arrays.
            case 187: return J::New{split_class_name(get_checked_class_name(pool_, u2()))};
            case 188: return J::Newarray{newarray_element_type(u1())};
            case 189: return J::Anewarray{class_operand()};
            case 190: return Simple::Arraylength;
            case 191: return Simple::Athrow;
            case 192: return J::Checkcast{class_operand()};
            case 193: return J::Instanceof{class_operand()};
            case 194: return Simple::Monitorenter;
            case 195: return Simple::Monitorexit;
            case 196: return wide();
            case 197: {
                // The index is read and parsed before u1 reads the dimension count, because the
                // index comes first in the code.
                Type t = parse_field_type(get_checked_class_name(pool_, u2())).first;
                return J::Multianewarray{std::move(t), u1()};
            }
            case 198: return J::Ifnull{target(s2())};
            case 199: return J::Ifnonnull{target(s2())};
            // 200 and 201 take four-byte offsets, where 167 and 168 take two.
            case 200: return J::Goto{target(s4())};
            case 201: return J::Jsr{target(s4())};
            default: break;
        }
        // Example: 33 is 7 past 26, so it gives kinds[1] = L and slot 3.
        if (op >= 26 && op <= 41) return J::Load{kinds[(op - 26) / 4], {(op - 26) % 4}};
        if (op >= 42 && op <= 45) return J::Aload{{op - 42}};
        if (op >= 59 && op <= 74) return J::Store{kinds[(op - 59) / 4], {(op - 59) % 4}};
        if (op >= 75 && op <= 78) return J::Astore{{op - 75}};
        if (op >= 96 && op <= 115) return J::Arith{kinds[(op - 96) % 4], static_cast<arith_op>((op - 96) / 4)};
        if (op >= 116 && op <= 119) return J::Neg{kinds[op - 116]};
        // Example: 123 is 3 past 120, giving integer_kind 1 and shift_op 1. The logic ops follow
        // the same pattern.
        if (op >= 120 && op <= 125)
            return J::Shift{static_cast<integer_kind>((op - 120) % 2), static_cast<shift_op>((op - 120) / 2)};
        if (op >= 126 && op <= 131)
            return J::Logic{static_cast<integer_kind>((op - 126) % 2), static_cast<logic_op>((op - 126) / 2)};
        if (op >= 133 && op <= 144) return convert(op);
        // The order of the conditions table maps 155 to Lt and 161 to Lt as well.
        if (op >= 153 && op <= 158) return J::If{conditions[op - 153], target(s2())};
        if (op >= 159 && op <= 164) return J::IfIcmp{conditions[op - 159], target(s2())};
        if (op >= 172 && op <= 175) return J::Return{kinds[op - 172]};
        throw Error("illegal instruction");  // unreachable: every opcode 0..201 but 186 is above
    }

    static java_instruction convert(int op) {
        // i2l i2f i2d l2i l2f l2d f2i f2l f2d d2i d2l d2f: each source kind to the three others.
        int from = (op - 133) / 3;
        // Example: 141 gives from 2 (F) and n 2, so to is 3 (D). 142 gives from 3 and n 0, so to
        // is 0 (I). Skipping from leaves three targets for each source.
        int n = (op - 133) % 3;
        int to = n < from ? n : n + 1;
        return java_instruction::Convert{kinds[from], kinds[to]};
    }
};

}  // namespace

// references may be null. The decoder keeps references to pool and code only for this call.
std::vector<labelled_instruction> disassemble_code(const Constant::pool& pool, const std::vector<std::uint8_t>& code,
                                                   reference_cache* references) {
    return decoder(pool, code, references).run();
}

}  // namespace Assembler
