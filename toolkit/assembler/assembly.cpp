/*
 * Builds the byte-level image of a class file from a symbolic class. assemble_class seeds the
 * constant pool with the class's ldc constants, then requests entries in a fixed order: this and
 * super class, interfaces, fields, methods, class attributes. It ends with the access flags and
 * the generated pool. Field and method assembly make their attributes before their descriptor and
 * name, so that order decides the pool indexes. A method body goes through assemble_code, and the
 * returned label map turns every label-based table (handlers, line numbers, local variables, stack
 * map frames) into byte offsets. Each attribute's length is computed as it is built, so the Code
 * attribute can add up its nested sizes.
 */
#include "toolkit/assembler/assembly.hpp"

#include <algorithm>
#include <string>

#include "toolkit/assembler/descriptors.hpp"
#include "toolkit/failures.hpp"

namespace Assembler {

using Java::Modifier;
using Java::Type;
namespace CF = Classfile;

// ---------------------------------------------------------------------------------------------
// Access flags

int encode_class_access_flag(const std::vector<Modifier>& modifiers) {
    // The flags are ORed together, so an empty list gives 0 and a repeated modifier changes
    // nothing. Any modifier outside the five listed, such as PRIVATE or STATIC, reaches the
    // default and throws.
    int flags = 0;
    for (Modifier m : modifiers) {
        switch (m) {
            case Modifier::PUBLIC: flags |= CF::acc_public; break;
            case Modifier::FINAL: flags |= CF::acc_final; break;
            case Modifier::SUPER: flags |= CF::acc_super; break;
            case Modifier::INTERFACE: flags |= CF::acc_interface; break;
            case Modifier::ABSTRACT: flags |= CF::acc_abstract; break;
            default: throw Assembler::Error("encode_class_access_flag");
        }
    }
    return flags;
}

// Same OR accumulation as for classes; only THREADSAFE and SUPER are rejected explicitly, and the
// switch has no default branch.
int encode_element_access_flag(const std::vector<Modifier>& modifiers) {
    int flags = 0;
    for (Modifier m : modifiers) {
        switch (m) {
            case Modifier::PUBLIC: flags |= CF::acc_public; break;
            case Modifier::PRIVATE: flags |= CF::acc_private; break;
            case Modifier::PROTECTED: flags |= CF::acc_protected; break;
            case Modifier::STATIC: flags |= CF::acc_static; break;
            case Modifier::FINAL: flags |= CF::acc_final; break;
            case Modifier::SYNCHRONIZED: flags |= CF::acc_synchronized; break;
            case Modifier::VOLATILE: flags |= CF::acc_volatile; break;
            case Modifier::TRANSIENT: flags |= CF::acc_transient; break;
            case Modifier::NATIVE: flags |= CF::acc_native; break;
            case Modifier::INTERFACE: flags |= CF::acc_interface; break;
            case Modifier::ABSTRACT: flags |= CF::acc_abstract; break;
            case Modifier::STRICTFP: flags |= CF::acc_strict; break;
            case Modifier::THREADSAFE:
            case Modifier::SUPER: throw Assembler::Error("encode_element_access_flag");
        }
    }
    return flags;
}

// ---------------------------------------------------------------------------------------------
// Attributes

namespace {

// The 6 is the attribute header: a 2-byte name index and a 4-byte length. The rest is the body
// length stored in whichever alternative is held; for example, a LineNumberTable of 3 entries has
// length 14 and total 20.
std::uint32_t attribute_total(const CF::attribute_info& a) {
    return 6 + std::visit([](const auto& v) { return v.length; }, a.base());
}

// Object carries a 2-byte pool index and Uninitialized a 2-byte code offset after the 1-byte tag,
// giving 3; every other verification type is the tag alone.
std::uint32_t verification_type_size(const CF::stack_map_type& t) {
    return (std::holds_alternative<CF::StackMapType::Object>(t) ||
            std::holds_alternative<CF::StackMapType::Uninitialized>(t))
               ? 3
               : 1;
}

}  // namespace

// Both pool entries are requested before either attribute is built, Deprecated first, which fixes
// their indexes. The attributes are then appended Synthetic first; both have an empty body, so
// their length is 0.
std::vector<CF::attribute_info> assemble_flag_attributes(constant_pool& pool, const Java::attribute_flags& flags) {
    std::vector<CF::attribute_info> out;
    int deprecated = flags.deprecated ? pool.get_symbol_index("Deprecated") : 0;
    int synthetic = flags.synthetic ? pool.get_symbol_index("Synthetic") : 0;
    if (flags.synthetic) out.emplace_back(CF::Synthetic{synthetic, 0});
    if (flags.deprecated) out.emplace_back(CF::Deprecated{deprecated, 0});
    return out;
}

std::vector<CF::attribute_info> assemble_field_attributes(constant_pool& pool,
                                                          const std::optional<Java::constant_value>& constant,
                                                          const Java::attribute_flags& flags) {
    std::vector<CF::attribute_info> out;
    if (constant) {
        int name = pool.get_symbol_index("ConstantValue");
        int value = constant_index(pool, *constant);
        // A ConstantValue body is a single 2-byte pool index, hence length 2; its name is
        // requested before the value's entry.
        out.emplace_back(CF::ConstantValue{name, 2, value});
    }
    // Flag attributes always follow ConstantValue in the field's attribute list.
    for (auto& a : assemble_flag_attributes(pool, flags)) out.push_back(std::move(a));
    return out;
}

CF::member_info assemble_field(constant_pool& pool, const Java::variable_decl& field) {
    CF::member_info m;
    // Attributes are assembled before the descriptor and name are requested, and changing this
    // order would change the pool indexes.
    m.attributes = assemble_field_attributes(pool, field.constant, field.flags);
    m.descriptor_index = pool.get_symbol_index(type_descriptor(field.type));
    m.name_index = pool.get_utf8_index(field.name);
    m.access_flags = encode_element_access_flag(field.modifiers);
    return m;
}

CF::exception_entry assemble_handler(constant_pool& pool, const label_map& labels,
                                     const Java::exception_handler& handler) {
    CF::exception_entry e;
    // In the class file format, catch type 0 catches every exception, which is why Throwable needs
    // no pool entry.
    e.catch_type = handler.catch_class == Java::java_lang_throwable()
                       ? 0
                       : pool.get_class_name_index(handler.catch_class);
    e.handler_pc = labels.offset_of(handler.handler);
    // end_offset_of, unlike offset_of, maps an end past the last instruction to the end of the
    // code.
    e.end_pc = labels.end_offset_of(handler.end);
    e.start_pc = labels.offset_of(handler.start);
    return e;
}

CF::line_number_entry assemble_line_number(const label_map& labels, const Java::line_number_entry& entry) {
    return CF::line_number_entry{labels.offset_of(entry.label), entry.line};
}

CF::local_variable_entry assemble_local_variable(constant_pool& pool, const label_map& labels,
                                                 const Java::local_variable_entry& entry) {
    CF::local_variable_entry e;
    e.start_pc = labels.offset_of(entry.start);
    // The end is measured in the new code from the old start and length. The max keeps the length
    // at 0 rather than negative: a start at 40 with an end at 30 gives length 0.
    int end = labels.range_end_offset(entry.start, entry.length);
    e.length = std::max(0, end - e.start_pc);
    e.name_index = pool.get_utf8_index(entry.name);
    e.descriptor_index = pool.get_symbol_index(type_descriptor(entry.type));
    e.index = entry.slot.index;
    return e;
}

std::vector<CF::stack_map_type> assemble_verification_types(constant_pool& pool, const label_map& labels,
                                                            const std::vector<Java::inferred_type>& types) {
    using S = Java::inferred_type::Simple;
    namespace SM = CF::StackMapType;
    std::vector<CF::stack_map_type> out;
    out.reserve(types.size());
    auto invalid = [] { return Assembler::Error("invalid stack map"); };
    // Each two-slot value is held as a pair of entries and is written as one entry. For example,
    // [Int, Long1, Long2, Float] becomes [Int, Long, Float] because k skips the second half.
    for (std::size_t k = 0; k < types.size(); ++k) {
        const Java::inferred_type& t = types[k];
        // Checks that a next slot exists before reading it, so a Long1 or Double1 in the last slot
        // throws rather than reading past the end.
        auto second_is = [&](S s) { return k + 1 < types.size() && types[k + 1].is(s); };
        if (auto* simple = t.get_if<S>()) {
            switch (*simple) {
                case S::Top: out.emplace_back(SM::Top{}); break;
                case S::Int: out.emplace_back(SM::Int{}); break;
                case S::Float: out.emplace_back(SM::Float{}); break;
                // A reference with no known class is written as the Null verification type.
                case S::Reference: out.emplace_back(SM::Null{}); break;
                case S::Long1:
                    if (!second_is(S::Long2)) throw invalid();
                    out.emplace_back(SM::Long{});
                    ++k;
                    break;
                case S::Double1:
                    if (!second_is(S::Double2)) throw invalid();
                    out.emplace_back(SM::Double{});
                    ++k;
                    break;
                default: throw invalid();
            }
        } else if (t.is<Java::inferred_type::Uninitialized_this>()) {
            out.emplace_back(SM::UninitializedThis{});
        } else if (auto* c = t.get_if<Java::inferred_type::Class_type>()) {
            out.emplace_back(SM::Object{pool.get_class_name_index(c->class_name)});
        } else if (auto* a = t.get_if<Java::inferred_type::Array_type>()) {
            // An array type gets a Class entry built from the symbol of its array class name,
            // requested symbol first and then the Class constant.
            int symbol = pool.get_symbol_index(class_type_name(Type::ARRAY(a->element)));
            out.emplace_back(SM::Object{pool.get_index(Constant::Class{symbol})});
        } else if (auto* u = t.get_if<Java::inferred_type::Uninitialized>()) {
            // The Uninitialized type records the offset in the new code of the instruction that
            // its label names.
            out.emplace_back(SM::Uninitialized{labels.offset_of(u->pc)});
        } else {
            throw invalid();
        }
    }
    return out;
}

CF::stack_map_frame assemble_stack_map_frame(constant_pool& pool, const label_map& labels,
                                             const Java::inferred_frame& frame) {
    CF::stack_map_frame f;
    f.offset = labels.offset_of(frame.label);
    f.locals = assemble_verification_types(pool, labels, frame.locals);
    // frame.stack is copied in reverse so the written stack runs bottom first; the locals are
    // converted, and their pool entries requested, before the stack.
    std::vector<Java::inferred_type> bottom_first(frame.stack.rbegin(), frame.stack.rend());
    f.stack = assemble_verification_types(pool, labels, bottom_first);
    return f;
}

std::pair<std::vector<CF::attribute_info>, std::uint32_t> assemble_code_attributes(constant_pool& pool,
                                                                                   const label_map& labels,
                                                                                   const Java::method_code& code) {
    std::vector<CF::attribute_info> out;
    if (!code.line_numbers.empty()) {
        CF::LineNumberTable a;
        a.name_index = pool.get_symbol_index("LineNumberTable");
        for (const auto& e : code.line_numbers) a.line_number_table.push_back(assemble_line_number(labels, e));
        // The length counts a 2-byte entry count plus 4 bytes per entry (start pc and line).
        a.length = static_cast<std::uint32_t>(2 + 4 * a.line_number_table.size());
        out.emplace_back(std::move(a));
    }
    if (!code.local_variables.empty()) {
        CF::LocalVariableTable a;
        a.name_index = pool.get_symbol_index("LocalVariableTable");
        for (const auto& e : code.local_variables)
            a.local_variable_table.push_back(assemble_local_variable(pool, labels, e));
        // The length counts a 2-byte count plus 10 bytes per entry: start, length, name,
        // descriptor and index, each 2 bytes.
        a.length = static_cast<std::uint32_t>(2 + 10 * a.local_variable_table.size());
        out.emplace_back(std::move(a));
    }
    if (!code.stack_map.empty()) {
        CF::StackMap a;
        a.name_index = pool.get_symbol_index("StackMap");
        // The 2 is the frame count, and each frame adds 6 bytes for its offset, locals count and
        // stack count. For example, one frame with locals [Int, Object] and an empty stack gives 2
        // + 6 + 1 + 3 = 12.
        std::uint32_t length = 2;
        for (const auto& frame : code.stack_map) {
            a.frames.push_back(assemble_stack_map_frame(pool, labels, frame));
            length += 6;
            for (const auto& t : a.frames.back().locals) length += verification_type_size(t);
            for (const auto& t : a.frames.back().stack) length += verification_type_size(t);
        }
        a.length = length;
        out.emplace_back(std::move(a));
    }
    std::uint32_t total = 0;
    // The total includes every 6-byte header, so the caller can add it directly to the Code
    // attribute's length.
    for (const auto& a : out) total += attribute_total(a);
    return {std::move(out), total};
}

CF::member_info assemble_method(constant_pool& pool, const method_record& method) {
    CF::member_info m;
    // Pool requests run in this order: flag attributes, Exceptions, Code, then descriptor and
    // name; the attributes keep the same order in the list.
    m.attributes = assemble_flag_attributes(pool, method.flags);
    if (!method.exceptions.empty()) {
        CF::Exceptions a;
        a.name_index = pool.get_symbol_index("Exceptions");
        for (const auto& e : method.exceptions) a.exception_index_table.push_back(pool.get_class_name_index(e));
        // The length counts a 2-byte count plus one 2-byte class index per declared exception.
        a.length = static_cast<std::uint32_t>(2 + 2 * a.exception_index_table.size());
        m.attributes.emplace_back(std::move(a));
    }
    if (method.code) {
        const Java::method_code& body = *method.code;
        CF::Code a;
        a.name_index = pool.get_symbol_index("Code");
        // The error reports the offset 8 bytes before the continuation, which is the start of the
        // 3-byte inverted branch followed by the 5-byte goto_w.
        assembled_code encoded = assemble_code(pool, body.instructions);
        // A conditional branch written as the opposite condition over a goto_w makes the
        // instruction after it a branch target; a stack map without a frame there would
        // give a class that no verifier accepts.
        if (!body.stack_map.empty())
            for (Java::label l : encoded.long_branch_continuations)
                if (std::none_of(body.stack_map.begin(), body.stack_map.end(),
                                 [l](const Java::inferred_frame& f) { return f.label == l; }))
                    throw Assembler::Error("no stack map frame after the conditional branch beyond 32 KB at " +
                                           std::to_string(encoded.labels.offset_of(l) - 8));
        // Nested attributes request their pool entries before the exception table does.
        auto [nested, nested_size] = assemble_code_attributes(pool, encoded.labels, body);
        for (const auto& h : body.handlers) a.exception_table.push_back(assemble_handler(pool, encoded.labels, h));
        a.max_stack = body.max_stack;
        a.max_locals = body.max_local;
        a.code_length = static_cast<std::uint32_t>(encoded.code.size());
        a.code = std::move(encoded.code);
        a.attributes = std::move(nested);
        // The 12 covers max_stack, max_locals, exception table count and attribute count (2 bytes
        // each) plus code_length (4); each handler adds 8. For example, 10 bytes of code, one
        // handler and no nested attributes give 30.
        a.length = 12 + a.code_length + 8 * static_cast<std::uint32_t>(a.exception_table.size()) + nested_size;
        m.attributes.emplace_back(std::move(a));
    }
    m.descriptor_index = pool.get_symbol_index(method_descriptor(method.parameters, method.return_type));
    m.name_index = pool.get_utf8_index(method.name);
    m.access_flags = encode_element_access_flag(method.modifiers);
    return m;
}

CF::inner_class_entry assemble_inner_class(constant_pool& pool, const Java::inner_class_entry& entry) {
    CF::inner_class_entry e;
    e.inner_class_index = pool.get_class_name_index(entry.inner);
    // An empty outer name gives index 0, and so does an inner name of exactly "(anonymous)";
    // otherwise both are requested, outer first.
    e.outer_class_index = entry.outer.empty() ? 0 : pool.get_class_name_index(entry.outer);
    e.inner_name_index = entry.inner_name == "(anonymous)" ? 0 : pool.get_symbol_index(entry.inner_name);
    e.inner_access_flags = encode_element_access_flag(entry.modifiers);
    return e;
}

// ---------------------------------------------------------------------------------------------
// Classes

namespace {

// Held in function-local statics, so each name is built once and every method_record can refer to
// the same string.
const ustring& clinit_name() {
    static const ustring name = u"<clinit>";
    return name;
}
const ustring& init_name() {
    static const ustring name = u"<init>";
    return name;
}

// Native methods never carry code, whatever body the class holds for them.
const Java::method_code* code_unless_native(const std::vector<Modifier>& modifiers, const Java::method_code& code) {
    // A null code pointer makes assemble_method leave out the Code attribute entirely.
    if (Java::has_modifier(modifiers, Modifier::NATIVE)) return nullptr;
    return &code;
}

}  // namespace

CF::raw_classfile assemble_class(const Java::java_class& c, std::string* notes) {
    // The ldc constants are placed in the pool before anything else is requested; the collector
    // lives only until the pool is initialized.
    constant_pool pool(notes);
    {
        ldc_collector collector = collect_class_ldc(c);
        pool.initialize(collector.get());
    }

    CF::raw_classfile out;
    out.major_version = Constant::major_version;
    out.minor_version = Constant::minor_version;
    // this_class is the first entry requested after the ldc area.
    out.this_class = pool.get_class_name_index(c.name);
    // java.lang.Object itself has no superclass.
    out.super_class = c.name == Java::java_lang_object() ? 0 : pool.get_class_name_index(c.super_class);
    for (const auto& i : c.interfaces) out.interfaces.push_back(pool.get_class_name_index(i));

    // Class variables are assembled before instance variables, each list in its own order.
    for (const auto& f : c.class_variables) out.fields.push_back(assemble_field(pool, f));
    for (const auto& f : c.instance_variables) out.fields.push_back(assemble_field(pool, f));

    if (c.class_initializer) {
        const auto& ci = *c.class_initializer;
        // The class initializer is given empty attribute flags, so it never carries Synthetic or
        // Deprecated.
        out.methods.push_back(assemble_method(
            pool, method_record{ci.modifiers, ci.return_type, clinit_name(), ci.parameters, ci.exceptions, {},
                                code_unless_native(ci.modifiers, ci.code)}));
    }
    for (const auto& k : c.constructors)
        out.methods.push_back(assemble_method(
            pool, method_record{k.modifiers, k.return_type, init_name(), k.parameters, k.exceptions, k.flags,
                                code_unless_native(k.modifiers, k.code)}));
    // Abstract methods are always given a null code pointer, whatever their modifiers.
    for (const auto& m : c.abstract_methods)
        out.methods.push_back(assemble_method(
            pool, method_record{m.modifiers, m.return_type, m.name, m.parameters, m.exceptions, m.flags, nullptr}));
    for (const auto& [m, code] : c.class_methods)
        out.methods.push_back(assemble_method(pool, method_record{m.modifiers, m.return_type, m.name, m.parameters,
                                                                  m.exceptions, m.flags,
                                                                  code_unless_native(m.modifiers, code)}));
    for (const auto& [m, code] : c.instance_methods)
        out.methods.push_back(assemble_method(pool, method_record{m.modifiers, m.return_type, m.name, m.parameters,
                                                                  m.exceptions, m.flags,
                                                                  code_unless_native(m.modifiers, code)}));

    // Class attributes come in this order: flag attributes, SourceFile (a single 2-byte index),
    // then InnerClasses (a 2-byte count plus 8 bytes per entry).
    out.attributes = assemble_flag_attributes(pool, c.flags);
    if (c.source_file) {
        int name = pool.get_symbol_index("SourceFile");
        int file = pool.get_utf8_index(*c.source_file);
        out.attributes.emplace_back(CF::SourceFile{name, 2, file});
    }
    if (!c.inner_classes.empty()) {
        CF::InnerClasses a;
        a.name_index = pool.get_symbol_index("InnerClasses");
        for (const auto& e : c.inner_classes) a.classes.push_back(assemble_inner_class(pool, e));
        a.length = static_cast<std::uint32_t>(2 + 8 * a.classes.size());
        out.attributes.emplace_back(std::move(a));
    }

    // The pool is generated only after every request above has been made, so it holds all the
    // entries that the fields, methods and attributes refer to.
    out.access_flags = encode_class_access_flag(c.modifiers);
    out.constant_pool = pool.generate();
    return out;
}

}  // namespace Assembler
