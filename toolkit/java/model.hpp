// The symbolic form of one class: its names, modifiers, fields, methods (with their bodies)
// and attributes, every constant-pool index already resolved. Immutable; compares by value.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/java/code.hpp"
#include "toolkit/java/values.hpp"

namespace Java {

// A field.
struct variable_decl {
    std::vector<Modifier> modifiers;
    Java::Type type;
    ustring name;
    std::optional<constant_value> constant;  // the ConstantValue attribute
    attribute_flags flags;
    bool operator==(const variable_decl&) const = default;
};

// A method other than a constructor or class initializer (its name is never "<init>" or
// "<clinit>").
struct method_decl {
    std::vector<Modifier> modifiers;
    Type return_type;  // Type::VOID for no result
    ustring name;
    std::vector<Type> parameters;
    std::vector<name_path> exceptions;  // the Exceptions attribute, in file order
    attribute_flags flags;
    bool operator==(const method_decl&) const = default;
};

// A constructor ("<init>").
struct constructor_decl {
    std::vector<Modifier> modifiers;
    Type return_type;  // as the descriptor gives it: Type::VOID
    std::vector<Type> parameters;
    std::vector<name_path> exceptions;
    method_code code;
    attribute_flags flags;
    bool operator==(const constructor_decl&) const = default;
};

// The class initializer ("<clinit>"); its attribute flags are not kept.
struct class_initializer_decl {
    std::vector<Modifier> modifiers;
    Type return_type;
    std::vector<Type> parameters;
    std::vector<name_path> exceptions;
    method_code code;
    bool operator==(const class_initializer_decl&) const = default;
};

// One entry of the InnerClasses attribute.
struct inner_class_entry {
    name_path inner;
    name_path outer;         // [] when the entry names no outer class
    std::string inner_name;  // the simple name, or "(anonymous)"
    std::vector<Modifier> modifiers;
    bool operator==(const inner_class_entry&) const = default;
};

// A method with its body, as class_methods and instance_methods hold them.
using method_with_code = std::pair<method_decl, method_code>;

// One class. Invariants: a method with a body sits in class_methods when static, else in
// instance_methods; a method without a body (abstract or native, non-static) in
// abstract_methods; a static native method in class_methods with the empty body.
struct java_class {
    std::vector<Modifier> modifiers;                          // 0
    name_path name;                                           // 1
    name_path super_class;                                    // 2 java.lang.Object when none is named
    std::vector<name_path> interfaces;                        // 3
    bool is_interface = false;                                // 4 modifiers hold INTERFACE
    std::optional<class_initializer_decl> class_initializer;  // 5
    std::vector<variable_decl> class_variables;               // 6
    std::vector<variable_decl> instance_variables;            // 7
    std::vector<constructor_decl> constructors;               // 8
    std::vector<method_with_code> class_methods;              // 9
    std::vector<method_decl> abstract_methods;                // 10
    std::vector<method_with_code> instance_methods;           // 11
    std::optional<ustring> source_file;                       // 12
    std::vector<inner_class_entry> inner_classes;             // 13
    attribute_flags flags;                                    // 14
    bool operator==(const java_class&) const = default;
};

// java.lang.Object, java.lang.String, java.lang.Throwable.
const name_path& java_lang_object();
const name_path& java_lang_string();
const name_path& java_lang_throwable();

}  // namespace Java

template <>
struct std::hash<Java::variable_decl> {
    std::size_t operator()(const Java::variable_decl& d) const noexcept;
};
template <>
struct std::hash<Java::method_decl> {
    std::size_t operator()(const Java::method_decl& d) const noexcept;
};
template <>
struct std::hash<Java::constructor_decl> {
    std::size_t operator()(const Java::constructor_decl& d) const noexcept;
};
template <>
struct std::hash<Java::class_initializer_decl> {
    std::size_t operator()(const Java::class_initializer_decl& d) const noexcept;
};
template <>
struct std::hash<Java::inner_class_entry> {
    std::size_t operator()(const Java::inner_class_entry& e) const noexcept;
};
template <>
struct std::hash<Java::java_class> {
    std::size_t operator()(const Java::java_class& c) const noexcept;
};
