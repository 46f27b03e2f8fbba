/*
 * Turns a parsed class file into the symbolic java_class. Access bits become modifier lists, pool
 * class names pass the Shift_JIS check and are split into name paths, descriptors are parsed into
 * Types, and each Code body goes through disassemble_code. disassemble_class drives the work in a
 * fixed order: header, fields, methods, then class attributes, with one reference_cache over the
 * class's pool shared by every method body. Methods are first gathered as method_descriptions,
 * then sorted by classify_methods into initializer, constructors, static, abstract and instance
 * lists. An attribute kind that a level does not handle raises Assembler::Error there and fails
 * the whole class.
 */
#include "toolkit/assembler/disassembly.hpp"

#include <algorithm>
#include <utility>

#include "toolkit/assembler/decoder.hpp"
#include "toolkit/assembler/descriptors.hpp"
#include "toolkit/console.hpp"
#include "toolkit/failures.hpp"
#include "toolkit/java/analysis_types.hpp"

namespace Assembler {

using namespace Java;
namespace CF = Classfile;

// ---- Access flags ----

namespace {

// Each bit is tested on its own, and the output follows the table's order, not the bits' order.
// Bits missing from the table are ignored, so flags 0 gives an empty list.
std::vector<Modifier> decode_flags(int flags, std::initializer_list<std::pair<int, Modifier>> table) {
    std::vector<Modifier> out;
    for (const auto& [bit, modifier] : table)
        if (flags & bit) out.push_back(modifier);
    return out;
}

// The Shift_JIS check of get_checked_class_name runs before the split; the split breaks the name
// at "/" or "." into components.
name_path class_name_at(const Constant::pool& pool, int index) {
    return split_class_name(get_checked_class_name(pool, index));
}

}  // namespace

// Only these five bits are read for a class; any other bit set in the class flags is dropped.
std::vector<Modifier> decode_class_access_flag(int flags) {
    return decode_flags(flags, {{CF::acc_public, Modifier::PUBLIC},
                                {CF::acc_final, Modifier::FINAL},
                                {CF::acc_super, Modifier::SUPER},
                                {CF::acc_interface, Modifier::INTERFACE},
                                {CF::acc_abstract, Modifier::ABSTRACT}});
}

// One table serves fields, methods and inner-class entries. Any of these bits yields its modifier,
// whatever kind of member carries it.
std::vector<Modifier> decode_element_access_flag(int flags) {
    return decode_flags(flags, {{CF::acc_public, Modifier::PUBLIC},
                                {CF::acc_private, Modifier::PRIVATE},
                                {CF::acc_protected, Modifier::PROTECTED},
                                {CF::acc_static, Modifier::STATIC},
                                {CF::acc_final, Modifier::FINAL},
                                {CF::acc_synchronized, Modifier::SYNCHRONIZED},
                                {CF::acc_volatile, Modifier::VOLATILE},
                                {CF::acc_transient, Modifier::TRANSIENT},
                                {CF::acc_native, Modifier::NATIVE},
                                {CF::acc_interface, Modifier::INTERFACE},
                                {CF::acc_abstract, Modifier::ABSTRACT},
                                {CF::acc_strict, Modifier::STRICTFP}});
}

// ---- Entries ----

exception_handler disassemble_handler(const Constant::pool& pool, const CF::exception_entry& e) {
    // A catch type of 0 is recorded as java_lang_throwable() rather than left without a class; the
    // three pcs are copied unchanged.
    name_path catch_class = e.catch_type == 0 ? java_lang_throwable() : class_name_at(pool, e.catch_type);
    return {std::move(catch_class), e.start_pc, e.end_pc, e.handler_pc};
}

inner_class_entry disassemble_inner_class(const Constant::pool& pool, const CF::inner_class_entry& e) {
    name_path inner = class_name_at(pool, e.inner_class_index);
    // An outer class index of 0 gives the empty name path.
    name_path outer = e.outer_class_index == 0 ? name_path{} : class_name_at(pool, e.outer_class_index);
    // Stays the name when the inner name index is 0; otherwise it is replaced by the checked,
    // converted simple name.
    std::string name = "(anonymous)";
    if (e.inner_name_index != 0) {
        // The simple name of a class: checked like every class name.
        ustring text = Constant::get_utf8(pool, e.inner_name_index);
        check_class_name(text);
        name = Unicode::to_sjis(text);
    }
    // Inner-class flags go through the member table, so for example a static inner class gets
    // STATIC.
    return {std::move(inner), std::move(outer), std::move(name), decode_element_access_flag(e.inner_access_flags)};
}

local_variable_entry disassemble_local_variable(const Constant::pool& pool, const CF::local_variable_entry& e) {
    ustring name = Constant::get_utf8(pool, e.name_index);
    // Only the parsed type is kept, and any text after the descriptor is dropped. The variable
    // name stays the pool's Unicode text, unconverted and unchecked.
    Type type = parse_field_type(get_checked_descriptor(pool, e.descriptor_index)).first;
    return {e.start_pc, e.length, std::move(name), std::move(type), {e.index}};
}

std::vector<inferred_type> disassemble_verification_type(const Constant::pool& pool, const name_path& this_class,
                                                         const CF::stack_map_type& t) {
    namespace S = CF::StackMapType;
    // Each verification type becomes the slots it fills: one for most kinds, two for Long and
    // Double. A frame's lists therefore count slots, not entries.
    return std::visit(
        overloaded{
            [](const S::Top&) -> std::vector<inferred_type> { return {inferred_type::Top}; },
            [](const S::Null&) -> std::vector<inferred_type> { return {inferred_type::Reference}; },
            [](const S::Int&) -> std::vector<inferred_type> { return {inferred_type::Int}; },
            [](const S::Float&) -> std::vector<inferred_type> { return {inferred_type::Float}; },
            [](const S::Double&) -> std::vector<inferred_type> {
                return {inferred_type::Double1, inferred_type::Double2};
            },
            [](const S::Long&) -> std::vector<inferred_type> { return {inferred_type::Long1, inferred_type::Long2}; },
            [&](const S::UninitializedThis&) -> std::vector<inferred_type> {
                // The verification type names no class of its own, so the name of the class being
                // disassembled is passed in for this case.
                return {inferred_type::Uninitialized_this{this_class}};
            },
            [&](const S::Object& o) -> std::vector<inferred_type> {
                // A Class entry may hold an array descriptor as well as a class name, so it is
                // parsed with parse_class_or_array before inferred_slots turns the Type into
                // slots.
                return inferred_slots(parse_class_or_array(get_checked_class_name(pool, o.class_index)).first);
            },
            [](const S::Uninitialized& u) -> std::vector<inferred_type> {
                // The class of an Uninitialized entry is left empty; only the offset of its new
                // instruction is kept.
                return {inferred_type::Uninitialized{{}, u.offset}};
            },
        },
        t);
}

inferred_frame disassemble_stack_map_frame(const Constant::pool& pool, const name_path& this_class,
                                          const CF::stack_map_frame& f) {
    inferred_frame out;
    out.label = f.offset;
    // Locals are flattened in order: a Long local followed by an Int gives [Long1; Long2; Int].
    for (const auto& t : f.locals) {
        auto slots = disassemble_verification_type(pool, this_class, t);
        out.locals.insert(out.locals.end(), slots.begin(), slots.end());
    }
    for (const auto& t : f.stack) {
        auto slots = disassemble_verification_type(pool, this_class, t);
        out.stack.insert(out.stack.end(), slots.begin(), slots.end());
    }
    // The class file lists the stack bottom first. After flattening, the list is reversed so the
    // top comes first: stack [Int; Long] gives [Long2; Long1; Int].
    std::reverse(out.stack.begin(), out.stack.end());
    return out;
}

// ---- Attributes ----

void disassemble_code_attribute(const Constant::pool& pool, const name_path& this_class, const CF::attribute_info& a,
                                code_attributes& into) {
    if (const auto* t = std::get_if<CF::LineNumberTable>(&a)) {
        // Line number entries are appended, so several tables concatenate in file order.
        for (const auto& e : t->line_number_table) into.line_numbers.push_back({e.start_pc, e.line_number});
    } else if (const auto* t = std::get_if<CF::LocalVariableTable>(&a)) {
        // Each entry is prepended: the list ends up in the reverse of the table order.
        std::vector<local_variable_entry> entries;
        for (const auto& e : t->local_variable_table) entries.push_back(disassemble_local_variable(pool, e));
        // With two tables [a; b] and [c; d], the first gives [b; a], and the second is then put in
        // front: [d; c; b; a].
        into.local_variables.insert(into.local_variables.begin(), entries.rbegin(), entries.rend());
    } else if (const auto* t = std::get_if<CF::StackMap>(&a)) {
        for (const auto& f : t->frames) into.stack_map.push_back(disassemble_stack_map_frame(pool, this_class, f));
    } else {
        // Any other attribute inside a Code attribute fails the whole class.
        throw Error("disassemble_code_attribute");
    }
}

code_attributes disassemble_code_attributes(const Constant::pool& pool, const name_path& this_class,
                                            const std::vector<CF::attribute_info>& attributes) {
    code_attributes out;
    for (const auto& a : attributes) disassemble_code_attribute(pool, this_class, a, out);
    return out;
}

void disassemble_method_attribute(const Constant::pool& pool, const name_path& this_class, reference_cache& references,
                                  const CF::attribute_info& a, method_attributes& into) {
    if (const auto* c = std::get_if<CF::Code>(&a)) {
        method_code code;
        // Through the shared cache, a field or method reference already read for an earlier body
        // of this class is not read from the pool again.
        code.instructions = disassemble_code(pool, c->code, &references);
        code.max_stack = c->max_stack;
        code.max_local = c->max_locals;
        // Handlers keep the exception table order, which decides which handler a pc matches first.
        for (const auto& e : c->exception_table) code.handlers.push_back(disassemble_handler(pool, e));
        // The nested attributes are read into a separate code_attributes, then moved field by
        // field into the method's code.
        code_attributes nested = disassemble_code_attributes(pool, this_class, c->attributes);
        code.line_numbers = std::move(nested.line_numbers);
        code.local_variables = std::move(nested.local_variables);
        code.stack_map = std::move(nested.stack_map);
        // A second Code attribute on the same method replaces the first, and a second Exceptions
        // attribute replaces its list in the same way.
        into.code = std::move(code);
    } else if (const auto* e = std::get_if<CF::Exceptions>(&a)) {
        std::vector<name_path> names;
        for (int index : e->exception_index_table) names.push_back(class_name_at(pool, index));
        into.exceptions = std::move(names);
    } else if (std::holds_alternative<CF::Synthetic>(a)) {
        into.flags.synthetic = true;
    } else if (std::holds_alternative<CF::Deprecated>(a)) {
        into.flags.deprecated = true;
    } else {
        // Any other method attribute fails the whole class.
        throw Error("disassemble_method_attribute");
    }
}

method_attributes disassemble_method_attributes(const Constant::pool& pool, const name_path& this_class,
                                                reference_cache& references,
                                                const std::vector<CF::attribute_info>& attributes) {
    method_attributes out;
    for (const auto& a : attributes) disassemble_method_attribute(pool, this_class, references, a, out);
    return out;
}

void disassemble_field_attribute(const Constant::pool& pool, const CF::attribute_info& a, field_attributes& into) {
    if (const auto* c = std::get_if<CF::ConstantValue>(&a)) {
        // Fails with "get_constant" for an entry that is not an Integer, Float, Long, Double or
        // String naming a Utf8. A later ConstantValue replaces an earlier one.
        into.constant = get_constant(pool, c->constantvalue_index);
    } else if (std::holds_alternative<CF::Synthetic>(a)) {
        into.flags.synthetic = true;
    } else if (std::holds_alternative<CF::Deprecated>(a)) {
        into.flags.deprecated = true;
    } else {
        throw Error("disassemble_field_attribute");
    }
}

field_attributes disassemble_field_attributes(const Constant::pool& pool,
                                              const std::vector<CF::attribute_info>& attributes) {
    field_attributes out;
    for (const auto& a : attributes) disassemble_field_attribute(pool, a, out);
    return out;
}

void disassemble_class_attribute(const Constant::pool& pool, const CF::attribute_info& a, class_attributes& into,
                                 std::string* notes) {
    if (const auto* s = std::get_if<CF::SourceFile>(&a)) {
        // The source file name is kept as the pool's Unicode text, neither converted nor checked.
        into.source_file = Constant::get_utf8(pool, s->sourcefile_index);
    } else if (const auto* ic = std::get_if<CF::InnerClasses>(&a)) {
        std::vector<inner_class_entry> entries;
        for (const auto& e : ic->classes) entries.push_back(disassemble_inner_class(pool, e));
        // A later InnerClasses attribute replaces the earlier list.
        into.inner_classes = std::move(entries);
    } else if (std::holds_alternative<CF::Synthetic>(a)) {
        // A fixed note is written into notes each time a Synthetic or Deprecated class attribute
        // is met, before the flag is set.
        Console::out_to(notes, "check ca 3\n");
        into.flags.synthetic = true;
    } else if (std::holds_alternative<CF::Deprecated>(a)) {
        Console::out_to(notes, "check ca 4\n");
        into.flags.deprecated = true;
    } else {
        throw Error("disassemble_class_attribute");
    }
}

class_attributes disassemble_class_attributes(const Constant::pool& pool,
                                              const std::vector<CF::attribute_info>& attributes, std::string* notes) {
    class_attributes out;
    for (const auto& a : attributes) disassemble_class_attribute(pool, a, out, notes);
    return out;
}

// ---- Members ----

variable_decl disassemble_field(const Constant::pool& pool, const CF::member_info& m) {
    std::vector<Modifier> modifiers = decode_element_access_flag(m.access_flags);
    // The field name stays the pool's Unicode text; only the descriptor goes through the Shift_JIS
    // check.
    ustring name = Constant::get_utf8(pool, m.name_index);
    Type type = parse_field_type(get_checked_descriptor(pool, m.descriptor_index)).first;
    field_attributes attributes = disassemble_field_attributes(pool, m.attributes);
    return {std::move(modifiers), std::move(type), std::move(name), std::move(attributes.constant),
            attributes.flags};
}

method_description disassemble_method(const Constant::pool& pool, const name_path& this_class,
                                      reference_cache& references, const CF::member_info& m) {
    method_description out;
    out.modifiers = decode_element_access_flag(m.access_flags);
    out.name = Constant::get_utf8(pool, m.name_index);
    // Kept beside the Unicode name, so that classify_methods can compare it against "<init>" and
    // "<clinit>" as plain text.
    out.sjis_name = Unicode::to_sjis(out.name);
    // A descriptor that does not begin with "(" or lacks ")" fails here with "parse_type_list".
    auto [parameters, result] = parse_method_descriptor(get_checked_descriptor(pool, m.descriptor_index));
    out.parameters = std::move(parameters);
    out.return_type = std::move(result);
    // The reference cache is passed through so that the Code attribute's instructions share it
    // with every other method of the class.
    method_attributes attributes = disassemble_method_attributes(pool, this_class, references, m.attributes);
    out.code = std::move(attributes.code);
    out.exceptions = std::move(attributes.exceptions);
    out.flags = attributes.flags;
    return out;
}

classified_methods classify_methods(std::vector<method_description>&& methods) {
    classified_methods out;
    // Built in file order and reversed at the end: the same lists as prepending each method.
    for (method_description& m : methods) {
        bool is_static = has_modifier(m.modifiers, Modifier::STATIC);
        bool is_abstract = has_modifier(m.modifiers, Modifier::ABSTRACT);
        bool is_native = has_modifier(m.modifiers, Modifier::NATIVE);
        // The class initializer is matched by name alone and checked only for having a body; a
        // second one replaces the first.
        if (m.sjis_name == "<clinit>") {
            if (!m.code) throw Error("class initializer without code");
            out.class_initializer =
                class_initializer_decl{std::move(m.modifiers), std::move(m.return_type), std::move(m.parameters),
                                       std::move(m.exceptions), std::move(*m.code)};
        } else if (m.sjis_name == "<init>") {
            if (!m.code) throw Error("constructor without code");
            // Refused as for methods (a JVM takes neither flag on a constructor): a native
            // one would be written without its body.
            if (is_abstract) throw Error("abstract constructor with code");
            if (is_native) throw Error("native constructor with code");
            // Unlike the class initializer, each constructor keeps its Synthetic and Deprecated
            // flags.
            out.constructors.push_back({std::move(m.modifiers), std::move(m.return_type), std::move(m.parameters),
                                       std::move(m.exceptions), std::move(*m.code), m.flags});
        } else if (m.code) {
            if (is_abstract) throw Error("abstract method with code");
            // A native method has no body in the model; a Code attribute beside the flag
            // would give one.
            if (is_native) throw Error("native method with code");
            method_decl d{std::move(m.modifiers), std::move(m.return_type), std::move(m.name), std::move(m.parameters),
                          std::move(m.exceptions), m.flags};
            (is_static ? out.class_methods : out.instance_methods).emplace_back(std::move(d), std::move(*m.code));
        } else {
            // Without code, a method must be native or abstract, or the class fails.
            if (!is_native && !is_abstract) throw Error("non-abstract method without code");
            method_decl d{std::move(m.modifiers), std::move(m.return_type), std::move(m.name), std::move(m.parameters),
                          std::move(m.exceptions), m.flags};
            // A static method without code goes to class_methods with an empty method_code. An
            // instance method without code goes to abstract_methods even when it is native rather
            // than abstract.
            if (is_static)
                out.class_methods.emplace_back(std::move(d), method_code{});
            else
                out.abstract_methods.push_back(std::move(d));
        }
    }
    // Reversing the four lists puts the last such method of the file first in each: methods f, g,
    // h in file order come out h, g, f.
    std::reverse(out.constructors.begin(), out.constructors.end());
    std::reverse(out.class_methods.begin(), out.class_methods.end());
    std::reverse(out.abstract_methods.begin(), out.abstract_methods.end());
    std::reverse(out.instance_methods.begin(), out.instance_methods.end());
    return out;
}

classified_methods classify_methods(const std::vector<method_description>& methods) {
    // Copies the whole list and sorts the copy, leaving the argument unchanged.
    return classify_methods(std::vector<method_description>(methods));
}

// ---- Classes ----

java_class disassemble_class(const CF::raw_classfile& c, std::string* notes) {
    const Constant::pool& pool = c.constant_pool;
    // One cache serves the whole class. The pool must stay unchanged until the last method body
    // has been read.
    reference_cache references(pool);
    java_class out;
    out.modifiers = decode_class_access_flag(c.access_flags);
    out.name = class_name_at(pool, c.this_class);
    // A super_class index of 0 gives java_lang_object().
    out.super_class = c.super_class == 0 ? java_lang_object() : class_name_at(pool, c.super_class);
    for (int index : c.interfaces) out.interfaces.push_back(class_name_at(pool, index));
    // Read from the decoded modifiers, so it holds only when the interface bit is set in the class
    // flags.
    out.is_interface = has_modifier(out.modifiers, Modifier::INTERFACE);

    // Fields are split by the STATIC bit and keep their file order within each list.
    for (const auto& f : c.fields) {
        variable_decl field = disassemble_field(pool, f);
        (has_modifier(field.modifiers, Modifier::STATIC) ? out.class_variables : out.instance_variables)
            .push_back(std::move(field));
    }

    std::vector<method_description> methods;
    methods.reserve(c.methods.size());
    // The class's own name is passed down for UninitializedThis entries in stack maps. Methods are
    // decoded in file order, and the first failure stops the class.
    for (const auto& m : c.methods) methods.push_back(disassemble_method(pool, out.name, references, m));
    classified_methods sorted = classify_methods(std::move(methods));
    out.class_initializer = std::move(sorted.class_initializer);
    out.constructors = std::move(sorted.constructors);
    out.class_methods = std::move(sorted.class_methods);
    out.abstract_methods = std::move(sorted.abstract_methods);
    out.instance_methods = std::move(sorted.instance_methods);

    // Class attributes are read last. A failure in any field or method stops the class before they
    // are read or any note is written.
    class_attributes attributes = disassemble_class_attributes(pool, c.attributes, notes);
    out.source_file = std::move(attributes.source_file);
    out.inner_classes = std::move(attributes.inner_classes);
    out.flags = attributes.flags;
    return out;
}

}  // namespace Assembler
