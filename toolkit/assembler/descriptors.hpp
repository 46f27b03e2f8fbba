// Conversion between the text of class files (field and method descriptors, internal class
// names) and the symbolic Type and name_path. The parsers read a view of characters and
// return what they parsed with the characters after it (a view into the same text).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/java/values.hpp"

namespace Assembler {

using Java::Type;

// The characters of a text as a list, and back.
std::vector<char> chars_of_string(std::string_view text);
std::string string_of_chars(const std::vector<char>& chars);

// "java/lang/Object" or "java.lang.Object" -> [java; lang; Object]. "." and "/" end a
// component (which may be empty), spaces are dropped; "" gives one empty component.
name_path split_class_name(std::string_view name);
// Components joined with "/" ("" for the empty name).
std::string join_class_name(const name_path& name);

// Field descriptor text: "I", "[[D", "Ljava/lang/String;".
std::string type_descriptor(const Type& t);
// The name of the type as a CONSTANT_Class entry holds it: "java/lang/String" for a class,
// the descriptor for primitive and array types ("[I", "[Ljava/lang/String;").
std::string class_type_name(const Type& t);

// Reads one field descriptor; never fails (malformed text parses by fixed rules, a text that
// starts with no descriptor letter is a bare class name taking all the characters).
std::pair<Type, std::string_view> parse_field_type(std::string_view chars);
// Reads a CONSTANT_Class operand: an array descriptor, "L...;" or a bare internal class name.
std::pair<Type, std::string_view> parse_class_or_array(std::string_view chars);
// Reads the characters after "(" of a method descriptor; Assembler::Error "parse_type_list"
// when no ")" follows the parameters.
std::pair<std::vector<Type>, Type> parse_type_list(std::string_view chars);
// Reads a whole method descriptor; Assembler::Error "parse_type_list" when it does not begin
// with "(" or has no ")".
std::pair<std::vector<Type>, Type> parse_method_descriptor(std::string_view descriptor);
// "(", the parameters' descriptors, ")", the return type's descriptor.
std::string method_descriptor(const std::vector<Type>& parameters, const Type& return_type);

}  // namespace Assembler
