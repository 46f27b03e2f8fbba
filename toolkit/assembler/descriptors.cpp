/*
 * Converts between the text of descriptors and class names and the symbolic Type and name_path.
 * The parsers count the leading "[" characters, then read one primitive letter, an "L...;" class
 * or, failing both, a bare class name that takes the rest. They return the unread text, so
 * parse_type_list can walk a parameter list one type at a time. Writing goes the other way,
 * through element_descriptor and join_class_name.
 */
#include "toolkit/assembler/descriptors.hpp"

#include <array>

#include "toolkit/failures.hpp"

namespace Assembler {

namespace {

// The primitive type of a descriptor letter, or nothing.
std::optional<Type> primitive_of_letter(char c) {
    switch (c) {
        case 'B': return Type::BYTE;
        case 'C': return Type::CHAR;
        case 'D': return Type::DOUBLE;
        case 'F': return Type::FLOAT;
        case 'I': return Type::INT;
        case 'J': return Type::LONG;
        case 'S': return Type::SHORT;
        case 'V': return Type::VOID;
        case 'Z': return Type::BOOLEAN;
        default: return std::nullopt;
    }
}

char letter_of_primitive(Type::Kind k) {
    // Indexed by the Kind's numeric value, so this order must match the first nine kinds of the
    // enumeration; a kind at index 9 or above gives '?'.
    static constexpr char letters[] = {'V', 'Z', 'B', 'C', 'S', 'I', 'J', 'F', 'D'};
    auto i = static_cast<std::size_t>(k);
    return i < sizeof letters ? letters[i] : '?';
}

// The descriptor of the innermost element type (no "[").
std::string element_descriptor(const Type& t) {
    if (t.element_kind() == Type::Kind::CLASS) return "L" + join_class_name(t.element_class_name()) + ";";
    return std::string(1, letter_of_primitive(t.element_kind()));
}

}  // namespace

std::vector<char> chars_of_string(std::string_view text) { return {text.begin(), text.end()}; }

std::string string_of_chars(const std::vector<char>& chars) { return {chars.begin(), chars.end()}; }

name_path split_class_name(std::string_view name) {
    // Spaces are dropped from the components; names without them are split in place.
    if (name.find(' ') == std::string_view::npos) {
        // Text without spaces: components are views into name, held in a 16-slot array. On the
        // 17th component the 16 already held are copied into the vector first, so many then has
        // every component in order.
        std::array<std::string_view, 16> few;
        std::vector<std::string_view> many;
        std::size_t count = 0;
        auto add = [&](std::string_view part) {
            if (count < few.size()) {
                few[count++] = part;
                return;
            }
            if (many.empty()) many.assign(few.begin(), few.end());
            many.push_back(part);
        };
        std::size_t start = 0;
        for (std::size_t i = 0; i < name.size(); ++i) {
            if (name[i] == '.' || name[i] == '/') {
                add(name.substr(start, i - start));
                start = i + 1;
            }
        }
        // The text after the last separator is always added: "a/b/" gives [a; b; ""], and "" gives
        // one empty component.
        add(name.substr(start));
        if (!many.empty()) return name_path::of_parts(many);
        return name_path::of_parts(std::span<const std::string_view>(few.data(), count));
    }
    // With any space present, components are built as owned strings with the spaces skipped: "java
    // lang/X" gives [javalang; X].
    std::vector<std::string> out;
    std::string current;
    for (char c : name) {
        if (c == '.' || c == '/') {
            out.push_back(std::move(current));
            current.clear();
        } else if (c != ' ') {
            current += c;
        }
    }
    out.push_back(std::move(current));
    return out;
}

std::string join_class_name(const name_path& name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (i > 0) out += '/';
        out += name[i];
    }
    return out;
}

std::string type_descriptor(const Type& t) { return std::string(t.dimensions(), '[') + element_descriptor(t); }

std::string class_type_name(const Type& t) {
    if (t.is_class()) return join_class_name(t.class_name());
    return type_descriptor(t);
}

std::pair<Type, std::string_view> parse_field_type(std::string_view chars) {
    // Each "[" wraps what follows in one more array; counted so that no depth of nesting
    // costs stack.
    std::size_t dimensions = 0;
    while (dimensions < chars.size() && chars[dimensions] == '[') ++dimensions;
    // After the brackets are dropped, dimensions is the array depth: "[[D" leaves "D" with
    // dimensions 2.
    chars.remove_prefix(dimensions);
    if (!chars.empty()) {
        if (auto p = primitive_of_letter(chars.front())) return {Type::array_of(*p, dimensions), chars.substr(1)};
        if (chars.front() == 'L') {
            std::string_view body = chars.substr(1);
            std::size_t semicolon = body.find(';');
            // With no ";" the class name takes all of body, and the rest is an empty view.
            if (semicolon == std::string_view::npos)
                return {Type::array_of(Type::CLASS(split_class_name(body)), dimensions), {}};
            return {Type::array_of(Type::CLASS(split_class_name(body.substr(0, semicolon))), dimensions),
                    body.substr(semicolon + 1)};
        }
    }
    // Nothing after the brackets, or no descriptor letter: the whole remainder is a bare class
    // name. So "[" alone gives an array of a class with one empty component.
    return {Type::array_of(Type::CLASS(split_class_name(chars)), dimensions), chars.substr(chars.size())};
}

std::pair<Type, std::string_view> parse_class_or_array(std::string_view chars) {
    if (!chars.empty() && chars.front() == '[') {
        // Only the outer "[" is taken here: "[[I" becomes an ARRAY wrapping the one-dimension int
        // array that parse_field_type reads from "[I".
        auto [element, rest] = parse_field_type(chars.substr(1));
        return {Type::ARRAY(std::move(element)), rest};
    }
    if (!chars.empty() && chars.front() == 'L') {
        std::size_t semicolon = chars.find(';');
        if (semicolon != std::string_view::npos)
            return {Type::CLASS(split_class_name(chars.substr(1, semicolon - 1))), chars.substr(semicolon + 1)};
    }
    // A bare name, or an "L" with no ";" (the "L" then stays in the name), takes all the
    // characters.
    return {Type::CLASS(split_class_name(chars)), chars.substr(chars.size())};
}

std::pair<std::vector<Type>, Type> parse_type_list(std::string_view chars) {
    std::vector<Type> parameters;
    for (;;) {
        // Running out before ")" is the only failure. parse_field_type consumes at least one
        // character of non-empty text, so the loop always ends. "(Lfoo)V" fails here: lacking ";",
        // the class read swallows "foo)V".
        if (chars.empty()) throw Error("parse_type_list");
        // Text after the return type is ignored: "(I[J)V" gives parameters [int; long array] and
        // return type void.
        if (chars.front() == ')') return {std::move(parameters), parse_field_type(chars.substr(1)).first};
        auto [t, rest] = parse_field_type(chars);
        parameters.push_back(std::move(t));
        chars = rest;
    }
}

std::pair<std::vector<Type>, Type> parse_method_descriptor(std::string_view descriptor) {
    if (descriptor.empty() || descriptor.front() != '(') throw Error("parse_type_list");
    return parse_type_list(descriptor.substr(1));
}

// Parameters [int; String] with return type void give "(ILjava/lang/String;)V".
std::string method_descriptor(const std::vector<Type>& parameters, const Type& return_type) {
    std::string out = "(";
    for (const Type& p : parameters) out += type_descriptor(p);
    out += ")";
    out += type_descriptor(return_type);
    return out;
}

}  // namespace Assembler
