// The printers through which every tool prints class names, types, member names, constants
// and instructions. Results are Shift_JIS byte strings (they may hold any byte, zero too).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/java/code.hpp"
#include "toolkit/java/values.hpp"

namespace Java {

// printer(element) for each element with the separator between neighbours; "" for none.
template <class Printer, class Range>
std::string string_of_list(Printer&& printer, std::string_view separator, const Range& list) {
    std::string out;
    bool first = true;
    for (const auto& e : list) {
        if (!first) out.append(separator);
        first = false;
        out += printer(e);
    }
    return out;
}

// Components joined with "." ("" for the empty name).
std::string string_of_class_name(const name_path& name);
// Those texts joined with ",".
std::string string_of_class_names(const std::vector<name_path>& names);
// The Shift_JIS text; the bracketed hexadecimal form of the whole text when a character has no
// Shift_JIS form (its text would hold a zero byte).
std::string string_of_name(const ustring& name);
// "int", "java.lang.String", "int[][]", ...
std::string string_of_type(const Type& t);
// Those texts joined with ",".
std::string string_of_types(const std::vector<Type>& types);

// How string constants are written by string_of_constant. The class mergers write the
// Shift_JIS text unchanged (Plain); every other tool escapes it (Escaped): '"' and '\\'
// preceded by a backslash, tab "\t", line feed "\n", every other byte outside 32..126 a
// backslash and three decimal digits. The form is the caller's choice, passed with each
// call: a program that prints for a merger hands Plain down to the code that prints.
enum class string_form { Plain, Escaped };

// "5I", "-70000L", "0.0.128.63F", "...D", "\"text\"" with the text in the given form.
std::string string_of_constant(const constant_value& c, string_form form = string_form::Escaped);

// "%" and the index.
std::string string_of_local_slot(const local_slot& slot);
// Dotted class, "#", name, ":(", parameter types, ")", return type.
std::string string_of_method_ref(const method_ref& m);
// Dotted class, "#", name, ":", type.
std::string string_of_field_ref(const field_ref& f);
// The enumeration texts: "i", "ia", "add", "and", "shl", "eq", "lcmp", "virtual", "static"...
std::string_view string_of_number_kind(number_kind k) noexcept;
std::string_view string_of_integer_kind(integer_kind k) noexcept;
std::string_view string_of_array_kind(array_kind k) noexcept;
std::string_view string_of_arith_op(arith_op op) noexcept;
std::string_view string_of_logic_op(logic_op op) noexcept;
std::string_view string_of_shift_op(shift_op op) noexcept;
std::string_view string_of_condition(condition c) noexcept;
std::string_view string_of_compare_op(compare_op op) noexcept;
std::string_view string_of_invoke_kind(invoke_kind k) noexcept;
std::string_view string_of_field_access(field_access a) noexcept;

// One instruction as the verifier's trace and the stack map tool print it ("iload\t%1",
// "getvirtual\tA#f:int", "lookupswitch\t10{(1,20),(2,30)}", ...); string constants of ldc in
// the given form.
std::string string_of_instruction(const java_instruction& instruction, string_form form = string_form::Escaped);

}  // namespace Java
