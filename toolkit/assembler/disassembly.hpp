// Class disassembly: turns the byte-level image of a class file into the symbolic class.
// Every pool reference is resolved into names, types and constants, access flags become
// modifier lists, methods are sorted into class initializer, constructors, class methods,
// abstract methods and instance methods, and each Code attribute is decoded with its line
// numbers, local variables and stack map. The result holds no pool index.
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "toolkit/assembler/decoder.hpp"
#include "toolkit/classfile.hpp"
#include "toolkit/constant.hpp"
#include "toolkit/java/code.hpp"
#include "toolkit/java/model.hpp"
#include "toolkit/java/values.hpp"

namespace Assembler {

// The symbolic class. Fails with Assembler::Error ("class initializer without code",
// "constructor without code", "abstract constructor with code", "native constructor with
// code", "abstract method with code", "native method with code",
// "non-abstract method without code", "disassemble_class_attribute",
// "disassemble_field_attribute", "disassemble_method_attribute",
// "disassemble_code_attribute", and the decoder's failures), and lets the failures of the
// pool accessors, descriptor parsers and instruction decoder pass. A class-level Synthetic
// or Deprecated attribute writes "check ca 3" or "check ca 4" and a line end to `notes` when
// given, else to standard output.
Java::java_class disassemble_class(const Classfile::raw_classfile& c, std::string* notes = nullptr);

// Class flags: PUBLIC, FINAL, SUPER, INTERFACE, ABSTRACT, in this order; other bits ignored.
std::vector<Java::Modifier> decode_class_access_flag(int flags);
// Field, method and inner-class flags: PUBLIC, PRIVATE, PROTECTED, STATIC, FINAL,
// SYNCHRONIZED, VOLATILE, TRANSIENT, NATIVE, INTERFACE, ABSTRACT, STRICTFP, in this order.
std::vector<Java::Modifier> decode_element_access_flag(int flags);

// A method as read, before it is sorted into its list.
struct method_description {
    std::vector<Java::Modifier> modifiers;
    std::string sjis_name;  // to recognise "<clinit>" and "<init>"
    ustring name;
    Java::Type return_type;
    std::vector<Java::Type> parameters;
    std::optional<Java::method_code> code;
    std::vector<name_path> exceptions;
    Java::attribute_flags flags;
    bool operator==(const method_description&) const = default;
};

struct classified_methods {
    std::optional<Java::class_initializer_decl> class_initializer;
    std::vector<Java::constructor_decl> constructors;
    std::vector<Java::method_decl> abstract_methods;
    std::vector<Java::method_with_code> class_methods;
    std::vector<Java::method_with_code> instance_methods;
};

Java::variable_decl disassemble_field(const Constant::pool& pool, const Classfile::member_info& m);
// `this_class` is the class that declares the method: a StackMap UninitializedThis entry in its
// code stands for it, and the entry itself does not name it. The code's field and method
// references are read through `references`, made once for the class's pool.
method_description disassemble_method(const Constant::pool& pool, const name_path& this_class,
                                      reference_cache& references, const Classfile::member_info& m);
// Walks the methods in file order, prepending each to its list: constructors, class,
// abstract and instance methods come out in the reverse of their file order. A later
// "<clinit>" replaces an earlier one.
classified_methods classify_methods(const std::vector<method_description>& methods);
// The same, taking the descriptions apart instead of copying them.
classified_methods classify_methods(std::vector<method_description>&& methods);

// ---- Attributes ----

struct class_attributes {
    std::optional<ustring> source_file;
    std::vector<Java::inner_class_entry> inner_classes;
    Java::attribute_flags flags;
};
struct field_attributes {
    std::optional<Java::constant_value> constant;
    Java::attribute_flags flags;
};
struct method_attributes {
    std::optional<Java::method_code> code;
    std::vector<name_path> exceptions;
    Java::attribute_flags flags;
};
// What the attributes nested in Code give.
struct code_attributes {
    std::vector<Java::line_number_entry> line_numbers;
    std::vector<Java::local_variable_entry> local_variables;  // prepended: reverse table order
    std::vector<Java::inferred_frame> stack_map;
};

class_attributes disassemble_class_attributes(const Constant::pool& pool,
                                              const std::vector<Classfile::attribute_info>& attributes,
                                              std::string* notes = nullptr);
field_attributes disassemble_field_attributes(const Constant::pool& pool,
                                              const std::vector<Classfile::attribute_info>& attributes);
method_attributes disassemble_method_attributes(const Constant::pool& pool, const name_path& this_class,
                                                reference_cache& references,
                                                const std::vector<Classfile::attribute_info>& attributes);
code_attributes disassemble_code_attributes(const Constant::pool& pool, const name_path& this_class,
                                            const std::vector<Classfile::attribute_info>& attributes);

void disassemble_class_attribute(const Constant::pool& pool, const Classfile::attribute_info& a,
                                 class_attributes& into, std::string* notes = nullptr);
void disassemble_field_attribute(const Constant::pool& pool, const Classfile::attribute_info& a,
                                 field_attributes& into);
void disassemble_method_attribute(const Constant::pool& pool, const name_path& this_class, reference_cache& references,
                                  const Classfile::attribute_info& a, method_attributes& into);
void disassemble_code_attribute(const Constant::pool& pool, const name_path& this_class,
                                const Classfile::attribute_info& a, code_attributes& into);

// ---- Entries ----

// Catch type 0 gives java.lang.Throwable.
Java::exception_handler disassemble_handler(const Constant::pool& pool, const Classfile::exception_entry& e);
// Outer index 0 gives the empty name, inner name index 0 the name "(anonymous)".
Java::inner_class_entry disassemble_inner_class(const Constant::pool& pool, const Classfile::inner_class_entry& e);
Java::local_variable_entry disassemble_local_variable(const Constant::pool& pool,
                                                      const Classfile::local_variable_entry& e);
// The locals in order; the stack reversed so that its top comes first.
Java::inferred_frame disassemble_stack_map_frame(const Constant::pool& pool, const name_path& this_class,
                                                 const Classfile::stack_map_frame& f);
// UninitializedThis stands for `this_class`.
std::vector<Java::inferred_type> disassemble_verification_type(const Constant::pool& pool, const name_path& this_class,
                                                               const Classfile::stack_map_type& t);

}  // namespace Assembler
