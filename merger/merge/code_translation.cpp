/*
 * Rewrites the code that output classes copy from input classes so that it names the output
 * classes and members. register_member_translations fills member_translations for one output class
 * from its class info: every input field and method it came from points at its output form.
 * translate_code then walks the instructions. Invokes and field accesses on application classes go
 * through those tables, instructions that name a class go through the merge map, and everything
 * else is copied with its label. A lookup that finds no binding throws NotFound, so every member
 * the code references must be registered before its code is translated.
 */
#include "merger/merge/code_translation.hpp"

#include "merger/flow/keys.hpp"
#include "merger/merge/transformation.hpp"
#include "toolkit/failures.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"

namespace Zelmic {

namespace {

using I = Java::java_instruction;
using Transformer::method_entry;

// Constructor calls are recognised by this name and looked up in the constructors table instead of
// the method tables.
const ustring init_name = u"<init>";

Java::method_ref ref_of(const Transformer::single_body& b) {
    return {b.class_name, b.name, b.parameters, b.return_type};
}

Java::method_ref output_ref(const name_path& c, const method_entry& e) {
    return {c, e.name, e.parameters, e.return_type};
}

// A single body binds with no extra arguments. An extended body binds with one extra int argument
// per element of `extra`; for example, two extras make translate_code push two int zeros before
// the call. Any other body kind is an error here.
void translate_constructor(member_translations& t, const name_path& c, const method_entry& e) {
    std::visit(Java::overloaded{
                   [&](const Transformer::single_body& b) { t.constructors[ref_of(b)] = {output_ref(c, e), 0}; },
                   [&](const Transformer::extended_body& b) {
                       t.constructors[ref_of(b.body)] = {output_ref(c, e), static_cast<int>(b.extra.size())};
                   },
                   [](const auto&) { throw Io::Error("translate_constructor"); },
               },
               e.body);
}

// Class methods are only expected to carry a single body; any other kind throws.
void translate_class_method(member_translations& t, const name_path& c, const method_entry& e) {
    const auto* b = std::get_if<Transformer::single_body>(&e.body);
    if (b == nullptr) throw Io::Error("translate_class_method");
    t.class_methods[ref_of(*b)] = output_ref(c, e);
}

// A null body registers nothing. Merged bodies bind each input method to the same output method
// and set `merged`, which marks the class as needing a class id. An extended body is an error for
// instance methods.
void translate_instance_method(member_translations& t, const name_path& c, bool& merged, const method_entry& e) {
    std::visit(Java::overloaded{
                   [](const Transformer::null_body&) {},
                   [&](const Transformer::single_body& b) { t.instance_methods[ref_of(b)] = output_ref(c, e); },
                   [&](const Transformer::merged_bodies& l) {
                       merged = true;
                       for (const auto& b : l.bodies) t.instance_methods[ref_of(b)] = output_ref(c, e);
                   },
                   [](const Transformer::extended_body&) { throw Io::Error("translate_instance_method"); },
               },
               e.body);
}

Java::Type renamed(const merge_map& m, const Java::Type& t) { return Java::rename_classes_in_type(m, t); }

// The method name is kept unchanged; only the owner class, the parameter types and the return type
// pass through the merge map.
Java::method_ref renamed_method(const merge_map& m, const Java::method_ref& r) {
    Java::method_ref out{Java::substitute(m, r.class_name), r.name, {}, renamed(m, r.return_type)};
    for (const auto& p : r.parameters) out.parameters.push_back(renamed(m, p));
    return out;
}

// The output of a method reference that names an application class: its own binding, else
// the binding of the class that declares the method, else (an inherited platform method) the
// reference with its classes renamed.
Java::method_ref translate_method(Hierarchy::environment& env,
                                  const std::unordered_map<Java::method_ref, Java::method_ref>& map, bool is_static,
                                  const merge_map& m, const Java::method_ref& r) {
    // The exact reference is tried first, so members bound under the named class win over
    // inherited ones.
    if (auto it = map.find(r); it != map.end()) return it->second;
    name_path owner =
        Dataflow::declaring_class_of_method(env, r.class_name, is_static, r.name, r.parameters, r.return_type);
    // Retrying only when the declaring class differs avoids repeating a lookup that already
    // missed.
    if (owner != r.class_name) {
        if (auto it = map.find({owner, r.name, r.parameters, r.return_type}); it != map.end()) return it->second;
    }
    return renamed_method(m, r);
}

// The output of a field reference that names an application class, resolved to the class that
// declares the field. A field that a platform class declares keeps its name.
Java::field_ref translate_field(Hierarchy::environment& env, const std::unordered_map<field_target, field_target>& map,
                                bool is_static, const merge_map& m, const Java::field_ref& f) {
    if (auto it = map.find({f.class_name, f.name, f.type}); it != map.end())
        return {it->second.class_name, it->second.name, it->second.type};
    name_path owner = Dataflow::declaring_class_of_field(env, f.class_name, is_static, f.name, f.type);
    if (owner != f.class_name) {
        if (auto it = map.find({owner, f.name, f.type}); it != map.end())
            return {it->second.class_name, it->second.name, it->second.type};
        // A field declared by a platform class but reached through an application class keeps its
        // name and type, with only the class and type renamed.
        if (!env.is_application_class(owner)) return {Java::substitute(m, f.class_name), f.name, renamed(m, f.type)};
    }
    // Reached when the field is unbound in its own class or in an application class that declares
    // it.
    throw NotFound();
}

}  // namespace

void register_member_translations(member_translations& t, Transformer::class_info_store& store,
                                  const merge_map& m, const name_path& c) {
    // The info is read through the merge map, so it reflects the merges made so far.
    const Transformer::class_info& i = store.get_class_info(m, c);
    // Each provenance entry is an input field that now lives in this output field, so several
    // input fields can map onto one output field.
    for (const auto& f : i.class_variables)
        for (const auto& p : f.provenance) t.class_variables[{p.class_name, p.name, p.type}] = {c, f.name, f.type};
    for (const auto& f : i.instance_variables)
        for (const auto& p : f.provenance) t.instance_variables[{p.class_name, p.name, p.type}] = {c, f.name, f.type};
    for (const auto& e : i.constructors) translate_constructor(t, c, e);
    for (const auto& e : i.class_methods) translate_class_method(t, c, e);
    // The flag starts false for each class and is set only by an instance method with merged
    // bodies.
    bool merged = false;
    for (const auto& e : i.instance_methods) translate_instance_method(t, c, merged, e);
    t.needs_class_id[c] = merged;
}

std::vector<Java::labelled_instruction> translate_code(Hierarchy::environment& env, const member_translations& t,
                                                       const merge_map& m,
                                                       const std::vector<Java::labelled_instruction>& instructions) {
    // Usually the output has one instruction per input; only constructor calls with extra
    // arguments make it longer.
    std::vector<Java::labelled_instruction> out;
    out.reserve(instructions.size());
    // Named members, not a structured binding: the lambdas below capture them, which not
    // every compiler the project builds with (clang 14, for the fuzz targets) accepts.
    for (const Java::labelled_instruction& entry : instructions) {
        const auto& l = entry.first;
        const auto& instruction = entry.second;
        std::visit(
            Java::overloaded{
                [&](const I::Invoke& i) {
                    // Calls into platform classes are copied unchanged, label and all.
                    if (!env.is_application_class(i.method.class_name)) {
                        out.emplace_back(l, instruction);
                    } else if (i.method.name == init_name) {
                        auto it = t.constructors.find(i.method);
                        if (it == t.constructors.end()) throw NotFound();
                        // The extra zeros take labels l through l+extra-1 and the call takes
                        // l+extra. For example, a call at label 20 with two extras gives Const at
                        // 20 and 21 and the invoke at 22.
                        for (int e = 0; e < it->second.extra; ++e)
                            out.emplace_back(l + e, I::Const{Java::number_kind::I, 0});
                        out.emplace_back(l + it->second.extra, I::Invoke{i.kind, it->second.method});
                    } else {
                        // Only static invokes use the class-method table; every other invoke kind
                        // resolves through the instance-method table.
                        bool is_static = i.kind == Java::invoke_kind::Static;
                        out.emplace_back(
                            l, I::Invoke{i.kind, translate_method(env, is_static ? t.class_methods : t.instance_methods,
                                                                  is_static, m, i.method)});
                    }
                },
                [&](const I::New& i) { out.emplace_back(l, I::New{Java::substitute(m, i.class_name)}); },
                [&](const I::Newarray& i) { out.emplace_back(l, I::Newarray{renamed(m, i.element)}); },
                [&](const I::Anewarray& i) { out.emplace_back(l, I::Anewarray{renamed(m, i.element)}); },
                [&](const I::Instanceof& i) { out.emplace_back(l, I::Instanceof{renamed(m, i.type)}); },
                [&](const I::Checkcast& i) { out.emplace_back(l, I::Checkcast{renamed(m, i.type)}); },
                [&](const I::Multianewarray& i) {
                    out.emplace_back(l, I::Multianewarray{renamed(m, i.type), i.dimensions});
                },
                [&](const I::Get& i) {
                    // Wrapping the call in `void(...)` copies a platform field access and leaves
                    // the lambda in one statement.
                    if (!env.is_application_class(i.field.class_name)) return void(out.emplace_back(l, instruction));
                    bool is_static = i.access == Java::field_access::Static;
                    out.emplace_back(
                        l, I::Get{i.access, translate_field(env, is_static ? t.class_variables : t.instance_variables,
                                                            is_static, m, i.field)});
                },
                [&](const I::Put& i) {
                    if (!env.is_application_class(i.field.class_name)) return void(out.emplace_back(l, instruction));
                    bool is_static = i.access == Java::field_access::Static;
                    out.emplace_back(
                        l, I::Put{i.access, translate_field(env, is_static ? t.class_variables : t.instance_variables,
                                                            is_static, m, i.field)});
                },
                [&](const auto&) { out.emplace_back(l, instruction); },
            },
            instruction.value);
    }
    return out;
}

std::vector<Java::exception_handler> translate_handlers(const merge_map& m,
                                                        const std::vector<Java::exception_handler>& handlers) {
    // Only the catch class changes; each handler's label range is copied as it was.
    std::vector<Java::exception_handler> out = handlers;
    for (auto& h : out) h.catch_class = Java::substitute(m, h.catch_class);
    return out;
}

}  // namespace Zelmic
