/*
 * Maps the model's types, ldc constants and number kinds to the verifier's slot entries, and
 * prints those entries. A long or double always becomes two entries. Types and constants list the
 * first word first, while number kinds list the top of the stack first, which is the order frames
 * use. initialize_uninitialized works on one entry, so replacing an object in a whole frame means
 * mapping it over every local and stack entry.
 */
#include "toolkit/java/analysis_types.hpp"

#include <array>

#include "toolkit/java/model.hpp"
#include "toolkit/java/printers.hpp"

namespace Java {

// Every integral kind narrower than int becomes the single entry Int, so boolean, byte, char and
// short cannot be told apart here.
std::vector<inferred_type> inferred_slots(const Type& t) {
    using K = Type::Kind;
    switch (t.kind()) {
        case K::VOID: return {};
        case K::BOOLEAN:
        case K::BYTE:
        case K::CHAR:
        case K::SHORT:
        case K::INT: return {inferred_type::Int};
        case K::LONG: return {inferred_type::Long1, inferred_type::Long2};
        case K::FLOAT: return {inferred_type::Float};
        case K::DOUBLE: return {inferred_type::Double1, inferred_type::Double2};
        case K::CLASS: return {inferred_type::Class_type{t.class_name()}};
        // The entry keeps the element type one level down, so int[][] becomes Array_type of int[].
        case K::ARRAY: return {inferred_type::Array_type{t.element()}};
    }
    // This is reached only for a kind value outside the listed enumerators, which then occupies no
    // entries, like VOID.
    return {};
}

// Concatenates the entries of each parameter in order. For example, (int, long, String) gives
// [Int, Long1, Long2, Class_type String], which is four slots for three parameters.
std::vector<inferred_type> parameter_slots(const std::vector<Type>& parameters) {
    std::vector<inferred_type> out;
    for (const Type& p : parameters) {
        auto slots = inferred_slots(p);
        out.insert(out.end(), std::make_move_iterator(slots.begin()), std::make_move_iterator(slots.end()));
    }
    return out;
}

std::vector<inferred_type> constant_slots(const constant_value& c) {
    return std::visit(overloaded{
                          [](const constant_value::Int&) { return std::vector{inferred_type::Int}; },
                          [](const constant_value::Long&) {
                              return std::vector{inferred_type::Long1, inferred_type::Long2};
                          },
                          [](const constant_value::Float&) { return std::vector{inferred_type::Float}; },
                          [](const constant_value::Double&) {
                              return std::vector{inferred_type::Double1, inferred_type::Double2};
                          },
                          [](const constant_value::String&) {
                              // A string constant occupies one slot that holds an initialised
                              // java.lang.String.
                              return std::vector{inferred_type{inferred_type::Class_type{java_lang_string()}}};
                          },
                      },
                      c.value);
}

std::vector<inferred_type> number_kind_slots(number_kind k) {
    switch (k) {
        case number_kind::I: return {inferred_type::Int};
        // The halves are reversed against inferred_slots because this list starts at the top of
        // the stack.
        case number_kind::L: return {inferred_type::Long2, inferred_type::Long1};
        case number_kind::F: return {inferred_type::Float};
        case number_kind::D: return {inferred_type::Double2, inferred_type::Double1};
    }
    return {};
}

inferred_type initialize_uninitialized(label pc, const inferred_type& t) {
    // An Uninitialized entry matches only the new at the same pc, so other uninitialised objects
    // of the same class stay unchanged.
    if (const auto* u = t.get_if<inferred_type::Uninitialized>(); u && u->pc == pc)
        return inferred_type::Class_type{u->class_name};
    // For a negative pc, every Uninitialized_this becomes initialised, whatever its class name.
    if (const auto* u = t.get_if<inferred_type::Uninitialized_this>(); u && pc < 0)
        return inferred_type::Class_type{u->class_name};
    return t;
}

std::string string_of_inferred_type(const inferred_type& t) {
    using T = inferred_type;
    return std::visit(
        overloaded{
            [](T::Simple s) {
                static constexpr std::array<std::string_view, 9> names{
                    "bottom", "int", "long#1", "long#2", "float", "double#1", "double#2", "reference", "top"};
                // The array follows the enumerator order, Bottom at 0 through Top at 8; a value
                // outside it prints as an empty string.
                auto i = static_cast<std::size_t>(s);
                return std::string(i < names.size() ? names[i] : std::string_view{});
            },
            [](const T::Class_type& c) { return string_of_class_name(c.class_name); },
            [](const T::Uninitialized& c) { return string_of_class_name(c.class_name) + "#" + std::to_string(c.pc); },
            [](const T::Uninitialized_this& c) { return string_of_class_name(c.class_name) + "#this"; },
            [](const T::Array_type& c) { return string_of_type(c.element) + "[]"; },
            [](const T::Last& c) { return "last(" + std::to_string(c.number) + ")"; },
            [](const T::Return_address& c) { return "return(" + std::to_string(c.number) + ")"; },
        },
        t.value);
}

std::string string_of_inferred_types(const std::vector<inferred_type>& types) {
    return string_of_list(string_of_inferred_type, ",", types);
}

}  // namespace Java
