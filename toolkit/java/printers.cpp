/*
 * Renders the Java model's names, types, constants and instructions as one-line text. Small enums
 * print through fixed string tables indexed by the enumerator's integer value, via text_of, so
 * each table's order must match its enum's declaration order. Composite printers build on the
 * smaller ones: string_of_instruction picks a mnemonic for each instruction alternative and
 * appends the operands after a tab, using the type, slot, label and member-reference printers.
 * String constants pass through escaped only when the caller asks for string_form::Escaped.
 */
#include "toolkit/java/printers.hpp"

#include <array>

namespace Java {

namespace {

// An index past the table yields an empty view rather than an out-of-range read, so an enumerator
// without text prints as nothing.
template <std::size_t N, class E>
std::string_view text_of(const std::array<std::string_view, N>& texts, E e) noexcept {
    auto i = static_cast<std::size_t>(e);
    return i < N ? texts[i] : std::string_view{};
}

// Quote and backslash get a backslash in front; tab and newline become \t and \n; any other byte
// below 32 or above 126 becomes a backslash and three decimal digits, so byte 7 gives \007 and
// byte 233 gives \233. The reserve is only a lower bound, since escapes grow the text.
std::string escaped(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        // The cast to unsigned char keeps bytes above 127 from comparing as negative.
        auto b = static_cast<unsigned char>(ch);
        if (b == '"' || b == '\\') {
            out += '\\';
            out += ch;
        } else if (b == '\t') {
            out += "\\t";
        } else if (b == '\n') {
            out += "\\n";
        } else if (b < 32 || b > 126) {
            out += '\\';
            out += static_cast<char>('0' + b / 100);
            out += static_cast<char>('0' + b / 10 % 10);
            out += static_cast<char>('0' + b % 10);
        } else {
            out += ch;
        }
    }
    return out;
}

template <std::size_t N>
std::string stored_bytes(const std::array<std::uint8_t, N>& bytes, char suffix) {
    std::string out = string_of_list([](std::uint8_t b) { return std::to_string(b); }, ".", bytes);
    out += suffix;
    return out;
}

// A label prints as its plain decimal number.
std::string label_text(label l) { return std::to_string(l); }

}  // namespace

std::string string_of_class_name(const name_path& name) {
    // Segments are joined with dots, so {"java","lang","Object"} gives "java.lang.Object".
    return string_of_list([](const std::string& s) -> const std::string& { return s; }, ".", name);
}

std::string string_of_class_names(const std::vector<name_path>& names) {
    // Names are separated by a bare comma with no space.
    return string_of_list(string_of_class_name, ",", names);
}

std::string string_of_name(const ustring& name) {
    std::string sjis = Unicode::to_sjis(name);
    // When the converted text holds a NUL byte, the whole name is printed with Unicode::to_hex
    // instead, so no NUL reaches the output.
    if (sjis.find('\0') != std::string::npos) return Unicode::to_hex(name);
    return sjis;
}

std::string string_of_type(const Type& t) {
    // Indexed by Type::Kind, so these nine texts must follow the first nine kinds in the enum's
    // order; CLASS is handled apart below.
    static constexpr std::array<std::string_view, 9> primitive{"void",  "boolean", "byte",  "char",  "short",
                                                               "int",   "long",    "float", "double"};
    std::string out = t.element_kind() == Type::Kind::CLASS ? string_of_class_name(t.element_class_name())
                                                            : std::string(text_of(primitive, t.element_kind()));
    out.reserve(out.size() + 2 * t.dimensions());
    // Each dimension adds "[]": an int element with 2 dimensions gives "int[][]", and a
    // java.lang.String element with 1 gives "java.lang.String[]".
    for (std::size_t i = 0; i < t.dimensions(); ++i) out += "[]";
    return out;
}

std::string string_of_types(const std::vector<Type>& types) { return string_of_list(string_of_type, ",", types); }

std::string string_of_constant(const constant_value& c, string_form form) {
    return std::visit(
        overloaded{
            [](const constant_value::Int& v) { return Xint::string_of_xint32(v.value) + "I"; },
            [](const constant_value::Long& v) { return Xint::string_of_xint64(v.value) + "L"; },
            [](const constant_value::Float& v) { return stored_bytes(v.bytes, 'F'); },
            [](const constant_value::Double& v) { return stored_bytes(v.bytes, 'D'); },
            [form](const constant_value::String& v) {
                // Unlike string_of_name, this has no hex fallback; in the escaped form a NUL byte
                // prints as \000.
                std::string text = Unicode::to_sjis(v.text);
                // The text He said "hi" prints as "He said \"hi\"" in the Escaped form; any other
                // form puts the text between the quotes as it is.
                return "\"" + (form == string_form::Escaped ? escaped(text) : text) + "\"";
            },
        },
        c.value);
}

// Slot 3 prints as "%3".
std::string string_of_local_slot(const local_slot& slot) { return "%" + std::to_string(slot.index); }

std::string string_of_method_ref(const method_ref& m) {
    // Yields class#name:(parameters)return, for example
    // "java.lang.String#valueOf:(int)java.lang.String".
    return string_of_class_name(m.class_name) + "#" + string_of_name(m.name) + ":(" + string_of_types(m.parameters) +
           ")" + string_of_type(m.return_type);
}

std::string string_of_field_ref(const field_ref& f) {
    // Yields class#name:type, for example "p.C#count:int".
    return string_of_class_name(f.class_name) + "#" + string_of_name(f.name) + ":" + string_of_type(f.type);
}

std::string_view string_of_number_kind(number_kind k) noexcept {
    // Prefix letters joined with a mnemonic stem: int with "const" gives "iconst", and converting
    // from int to long gives "i2l".
    static constexpr std::array<std::string_view, 4> t{"i", "l", "f", "d"};
    return text_of(t, k);
}
std::string_view string_of_integer_kind(integer_kind k) noexcept {
    static constexpr std::array<std::string_view, 2> t{"i", "l"};
    return text_of(t, k);
}
std::string_view string_of_array_kind(array_kind k) noexcept {
    // Combined with "load" or "store", so the fifth kind gives "aaload".
    static constexpr std::array<std::string_view, 8> t{"ia", "la", "fa", "da", "aa", "ba", "ca", "sa"};
    return text_of(t, k);
}
std::string_view string_of_arith_op(arith_op op) noexcept {
    static constexpr std::array<std::string_view, 5> t{"add", "sub", "mul", "div", "rem"};
    return text_of(t, op);
}
std::string_view string_of_logic_op(logic_op op) noexcept {
    static constexpr std::array<std::string_view, 3> t{"and", "or", "xor"};
    return text_of(t, op);
}
std::string_view string_of_shift_op(shift_op op) noexcept {
    static constexpr std::array<std::string_view, 3> t{"shl", "shr", "ushr"};
    return text_of(t, op);
}
std::string_view string_of_condition(condition c) noexcept {
    static constexpr std::array<std::string_view, 6> t{"eq", "ne", "ge", "gt", "le", "lt"};
    return text_of(t, c);
}
std::string_view string_of_compare_op(compare_op op) noexcept {
    static constexpr std::array<std::string_view, 5> t{"lcmp", "fcmpl", "fcmpg", "dcmpl", "dcmpg"};
    return text_of(t, op);
}
std::string_view string_of_invoke_kind(invoke_kind k) noexcept {
    static constexpr std::array<std::string_view, 4> t{"virtual", "special", "static", "interface"};
    return text_of(t, k);
}
std::string_view string_of_field_access(field_access a) noexcept {
    static constexpr std::array<std::string_view, 2> t{"static", "virtual"};
    return text_of(t, a);
}

// Each result is the mnemonic, then a tab and comma-separated operands when the instruction has
// any; the form argument reaches only ldc string constants.
std::string string_of_instruction(const java_instruction& instruction, string_form form) {
    using I = java_instruction;
    using std::string;
    using std::to_string;
    // Turns a string_view into a std::string so + can join it with literals and other strings.
    auto s = [](std::string_view v) { return string(v); };
    return std::visit(
        overloaded{
            [&](I::Simple c) {
                // Order must match the enumerators of I::Simple, since text_of indexes by their
                // integer value.
                static constexpr std::array<std::string_view, 18> names{
                    "nop",         "aconst_null", "i2b",    "i2c",          "i2s",         "areturn",
                    "return",      "arraylength", "athrow", "monitorenter", "monitorexit", "dup",
                    "dup_x1",      "dup_x2",      "dup2",   "dup2_x1",      "dup2_x2",     "swap"};
                return s(text_of(names, c));
            },
            [&](const I::Const& c) { return s(string_of_number_kind(c.kind)) + "const\t" + to_string(c.value); },
            [&](const I::Load& c) {
                return s(string_of_number_kind(c.kind)) + "load\t" + string_of_local_slot(c.slot);
            },
            [&](const I::Aload& c) { return "aload\t" + string_of_local_slot(c.slot); },
            [&](const I::Store& c) {
                return s(string_of_number_kind(c.kind)) + "store\t" + string_of_local_slot(c.slot);
            },
            [&](const I::Astore& c) { return "astore\t" + string_of_local_slot(c.slot); },
            [&](const I::ArrayLoad& c) { return s(string_of_array_kind(c.kind)) + "load"; },
            [&](const I::ArrayStore& c) { return s(string_of_array_kind(c.kind)) + "store"; },
            [&](const I::Arith& c) { return s(string_of_number_kind(c.kind)) + s(string_of_arith_op(c.op)); },
            [&](const I::Logic& c) { return s(string_of_integer_kind(c.kind)) + s(string_of_logic_op(c.op)); },
            [&](const I::Shift& c) { return s(string_of_integer_kind(c.kind)) + s(string_of_shift_op(c.op)); },
            [&](const I::Neg& c) { return s(string_of_number_kind(c.kind)) + "neg"; },
            [&](const I::Iinc& c) { return "iinc\t" + string_of_local_slot(c.slot) + "," + to_string(c.increment); },
            [&](const I::Convert& c) {
                return s(string_of_number_kind(c.from)) + "2" + s(string_of_number_kind(c.to));
            },
            [&](const I::If& c) { return "if" + s(string_of_condition(c.cond)) + "\t" + label_text(c.target); },
            [&](const I::IfIcmp& c) {
                return "if_icmp" + s(string_of_condition(c.cond)) + "\t" + label_text(c.target);
            },
            [&](const I::Ifnull& c) { return "ifnull\t" + label_text(c.target); },
            [&](const I::Ifnonnull& c) { return "ifnonnull\t" + label_text(c.target); },
            [&](const I::IfAcmpeq& c) { return "if_acmpeq\t" + label_text(c.target); },
            [&](const I::IfAcmpne& c) { return "if_acmpne\t" + label_text(c.target); },
            [&](const I::Return& c) { return s(string_of_number_kind(c.kind)) + "return"; },
            [&](const I::Invoke& c) {
                return "invoke" + s(string_of_invoke_kind(c.kind)) + "\t" + string_of_method_ref(c.method);
            },
            [&](const I::New& c) { return "new\t" + string_of_class_name(c.class_name); },
            [&](const I::Newarray& c) { return "newarray\t" + string_of_type(c.element); },
            [&](const I::Anewarray& c) { return "anewarray\t" + string_of_type(c.element); },
            [&](const I::Multianewarray& c) {
                return "multianewarray\t" + string_of_type(c.type) + "," + to_string(c.dimensions);
            },
            [&](const I::Instanceof& c) { return "instanceof\t" + string_of_type(c.type); },
            [&](const I::Checkcast& c) { return "checkcast\t" + string_of_type(c.type); },
            [&](const I::Push& c) { return "push\t" + to_string(c.value); },
            [&](const I::Pop& c) {
                // One word prints as "pop", two as "pop2", and any other count in parentheses, so
                // 3 gives "pop(3)".
                if (c.words == 1) return string("pop");
                if (c.words == 2) return string("pop2");
                return "pop(" + to_string(c.words) + ")";
            },
            [&](const I::Ldc& c) { return "ldc\t" + string_of_constant(c.constant, form); },
            [&](const I::Get& c) {
                return "get" + s(string_of_field_access(c.access)) + "\t" + string_of_field_ref(c.field);
            },
            [&](const I::Put& c) {
                return "put" + s(string_of_field_access(c.access)) + "\t" + string_of_field_ref(c.field);
            },
            [&](const I::Compare& c) { return s(string_of_compare_op(c.op)); },
            [&](const I::Goto& c) { return "goto\t" + label_text(c.target); },
            [&](const I::Jsr& c) { return "jsr\t" + label_text(c.target); },
            [&](const I::Ret& c) { return "ret\t" + string_of_local_slot(c.slot); },
            [&](const I::Tableswitch& c) {
                // Default target, low, high, then the targets in braces: default 9, low 0, high 2
                // and targets 4, 5, 6 give "tableswitch\t9,0,2,{4,5,6}".
                return "tableswitch\t" + label_text(c.default_target) + "," + to_string(c.low) + "," +
                       to_string(c.high) + ",{" + string_of_list(label_text, ",", c.targets) + "}";
            },
            [&](const I::Lookupswitch& c) {
                // The default target is followed directly by the braced (key,target) pairs, so
                // default 9 with pairs 1→4 and 10→5 gives "lookupswitch\t9{(1,4),(10,5)}".
                return "lookupswitch\t" + label_text(c.default_target) + "{" +
                       string_of_list(
                           [](const std::pair<int, label>& p) {
                               return "(" + to_string(p.first) + "," + label_text(p.second) + ")";
                           },
                           ",", c.pairs) +
                       "}";
            },
        },
        instruction.value);
}

}  // namespace Java
