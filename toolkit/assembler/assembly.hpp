// Class assembly: turns a symbolic class into the byte-level image of a class file with a
// newly built constant pool, encoded method bodies, attribute records with their lengths
// computed, and access flags. Every class the tools write goes through it; the version
// written is always 45.3.
//
// Fields are written class variables first, then instance variables; methods in the order
// class initializer, constructors, abstract methods, class methods, instance methods, each
// group in the order the class holds it. The order in which pool entries are first
// requested fixes their indexes after the ldc area, so every step below requests its
// entries in a fixed order (never two requests inside one argument list).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/assembler/constant_pool.hpp"
#include "toolkit/assembler/encoder.hpp"
#include "toolkit/classfile.hpp"
#include "toolkit/java/code.hpp"
#include "toolkit/java/model.hpp"

namespace Assembler {

// The image of the class. Fails with Assembler::Error ("encode_class_access_flag",
// "encode_element_access_flag", "invalid stack map", the encoder's failures, a pool that
// outgrows the format) or NotFound (a label that names no instruction); nothing partial is
// returned. The line that a failure of the pool layout writes goes to `notes` when given, else
// to standard output.
Classfile::raw_classfile assemble_class(const Java::java_class& c, std::string* notes = nullptr);

// Every method in one form before it is written. The class initializer is named "<clinit>"
// and has no attribute flags; constructors are named "<init>"; abstract and native methods
// have no code (a native method never gets a Code attribute, even when the class holds the
// empty body for it).
struct method_record {
    std::vector<Java::Modifier> modifiers;
    Java::Type return_type;
    ustring name;
    std::vector<Java::Type> parameters;
    std::vector<name_path> exceptions;
    Java::attribute_flags flags;
    const Java::method_code* code = nullptr;  // none: no Code attribute
};

Classfile::member_info assemble_field(constant_pool& pool, const Java::variable_decl& field);
std::vector<Classfile::attribute_info> assemble_field_attributes(constant_pool& pool,
                                                                 const std::optional<Java::constant_value>& constant,
                                                                 const Java::attribute_flags& flags);
Classfile::member_info assemble_method(constant_pool& pool, const method_record& method);
// Requests "Deprecated" before "Synthetic" and returns Synthetic before Deprecated.
std::vector<Classfile::attribute_info> assemble_flag_attributes(constant_pool& pool,
                                                                const Java::attribute_flags& flags);
// LineNumberTable, LocalVariableTable, StackMap (each only when not empty) and the total
// size of these attributes with their 6-byte headers.
std::pair<std::vector<Classfile::attribute_info>, std::uint32_t> assemble_code_attributes(
    constant_pool& pool, const label_map& labels, const Java::method_code& code);

// java.lang.Throwable as the catch class gives catch type 0. A handler whose end lies beyond
// the last instruction ends at the end of the code.
Classfile::exception_entry assemble_handler(constant_pool& pool, const label_map& labels,
                                            const Java::exception_handler& handler);
Classfile::line_number_entry assemble_line_number(const label_map& labels, const Java::line_number_entry& entry);
// The range is measured anew in the new code: it ends before the first instruction whose old
// label is at least start + length, or at the end of the code, never beyond.
Classfile::local_variable_entry assemble_local_variable(constant_pool& pool, const label_map& labels,
                                                        const Java::local_variable_entry& entry);
Classfile::stack_map_frame assemble_stack_map_frame(constant_pool& pool, const label_map& labels,
                                                    const Java::inferred_frame& frame);
std::vector<Classfile::stack_map_type> assemble_verification_types(constant_pool& pool, const label_map& labels,
                                                                   const std::vector<Java::inferred_type>& types);
Classfile::inner_class_entry assemble_inner_class(constant_pool& pool, const Java::inner_class_entry& entry);

// Class flags: PUBLIC, FINAL, SUPER, INTERFACE, ABSTRACT; any other modifier fails with
// Assembler::Error "encode_class_access_flag".
int encode_class_access_flag(const std::vector<Java::Modifier>& modifiers);
// Field, method and inner-class flags; THREADSAFE and SUPER fail with Assembler::Error
// "encode_element_access_flag".
int encode_element_access_flag(const std::vector<Java::Modifier>& modifiers);

}  // namespace Assembler
