/*
 * Finds the members of application classes that the solved flow graph shows are never reached, and
 * records them in the usage store. It makes three passes over the application classes. The first
 * marks unread object fields, uncalled static methods and instance methods whose receiver gets no
 * values. The second keeps the signatures that overriding or interface implementation still needs.
 * The third keeps the declarations that calls in kept code resolve to. Each later pass reads the
 * statuses that the earlier passes set, so their order matters.
 */
#include "merger/flow/unused.hpp"

#include <algorithm>

#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/java/code.hpp"

#pragma push_macro("VOID")
#undef VOID

namespace Unused {

using Hierarchy::ClassType;
using Java::Type;
using Transformer::usage_status;

namespace {

const name_path iapplication{"com", "nttdocomo", "ui", "IApplication"};
const name_path java_lang_string{"java", "lang", "String"};

// True when iapplication is among every supertype that all_supertypes lists for c.
bool has_iapplication(Hierarchy::environment& env, const name_path& c) {
    auto s = env.all_supertypes(c);
    return std::find(s.begin(), s.end(), iapplication) != s.end();
}

void check_field_reached(Solver::flow_solver& solver, Transformer::usage_store& usage, bool is_static,
                         const name_path& c, const Hierarchy::variable_signature& f) {
    // Only fields holding objects, or arrays of objects, are judged; primitive fields and
    // primitive arrays are never marked.
    if (!Java::element_type(f.type).is_class()) return;
    Dataflow::flow_graph& g = solver.graph;
    Dataflow::field_key key = Dataflow::resolved(g.env(), Dataflow::field_key{is_static, c, f.name, f.type});
    // The node is looked up under the class that the resolved key names, not under c itself.
    Dataflow::flow_node n = g.get_field_node(is_static, key.class_name, f.name, f.type);
    // A dummy node means the graph has no node for the field, and then nothing is marked.
    if (n == Dataflow::dummy_node) return;
    // Outgoing edges mean the field's values flow somewhere, so some code reads it and it stays.
    if (g.flow.forward.contains(n)) return;
    usage.mark_unused_field(is_static, c, f.name, f.type);
}

void check_static_method(Solver::flow_solver& solver, Transformer::usage_store& usage, const name_path& c,
                         const Hierarchy::method_signature& m) {
    // Class initializers and a static main(String[]) run without any call in the graph, so they
    // are never marked.
    if (m.name == u"<clinit>") return;
    if (m.name == u"main" && m.return_type == Type::VOID && m.parameters.size() == 1 &&
        m.parameters[0] == Type::ARRAY(Type::CLASS(java_lang_string)))
        return;
    if (solver.graph.has_static_call(c, m.name, m.parameters, m.return_type)) return;
    usage.mark_unused_method(solver.env(), true, c, m.name, m.parameters, m.return_type);
}

void check_instance_method(Solver::flow_solver& solver, Transformer::usage_store& usage, const name_path& c,
                           const Hierarchy::method_signature& m) {
    // A no-argument constructor always stays, and so does start() on classes that have
    // iapplication among their supertypes.
    if (m.name == u"<init>" && m.return_type == Type::VOID && m.parameters.empty()) return;
    if (m.name == u"start" && m.return_type == Type::VOID && m.parameters.empty() && has_iapplication(solver.env(), c))
        return;
    const Dataflow::call_node& cn = solver.graph.get_call_node(false, c, m.name, m.parameters, m.return_type);
    // The first parameter slot holds the receiver; if it has any values, some object reaches the
    // method. A call node with no parameter slots counts as unreached.
    if (!cn.params.empty() && solver.has_values(cn.params.front())) return;
    usage.mark_unused_method(solver.env(), false, c, m.name, m.parameters, m.return_type);
}

void mark_class_members(Solver::flow_solver& solver, Transformer::usage_store& usage, const name_path& c,
                        const ClassType& t) {
    for (const auto& f : t.class_variable) check_field_reached(solver, usage, true, c, f);
    for (const auto& f : t.instance_variable) check_field_reached(solver, usage, false, c, f);
    for (const auto& m : t.class_method) check_static_method(solver, usage, c, m);
    for (const auto& m : t.instance_method) check_instance_method(solver, usage, c, m);
}

void mark_overridden_methods(Hierarchy::environment& env, Transformer::usage_store& usage, const name_path& c,
                             const std::vector<name_path>& supertypes, const Hierarchy::method_signature& m) {
    std::vector<name_path> candidates;
    for (const name_path& s : supertypes) {
        // Only classes other than c count as candidates, so a declaration in an interface is not
        // counted here.
        if (s == c || env.get_class_type(s).object_type != ClassType::CLASS) continue;
        if (Solver::declares_method(env, false, s, m.name, m.parameters, m.return_type)) candidates.push_back(s);
    }
    if (candidates.empty()) return;
    name_path d;
    // When the candidates have no least class, nothing is kept.
    try {
        d = env.least_class(true, candidates);
    } catch (const Hierarchy::NoLeastClass&) {
        return;
    }
    // Only an unused method of an application class is changed; a kept one stays whole and
    // platform classes are left alone.
    if (env.is_application_class(d) &&
        usage.method_status(false, d, m.name, m.parameters, m.return_type) == usage_status::unused)
        usage.mark_signature_only(d, m.name, m.parameters, m.return_type);
}

bool is_required_declaration(Hierarchy::environment& env, const name_path& c, const std::vector<name_path>& supertypes,
                             const Hierarchy::method_signature& m) {
    bool in_class = false, in_interface = false;
    for (const name_path& s : supertypes) {
        // This flags methods declared by some interface among the supertypes but by no superclass,
        // so an unused implementation of an interface method keeps its signature.
        if (s == c || !Solver::declares_method(env, false, s, m.name, m.parameters, m.return_type)) continue;
        (env.is_class(s) ? in_class : in_interface) = true;
    }
    return in_interface && !in_class;
}

void keep_overridden_signatures(Hierarchy::environment& env, Transformer::usage_store& usage, const name_path& c,
                                const ClassType& t) {
    // The class's supertypes, worked out once for all its methods.
    const std::vector<name_path> supertypes = env.all_supertypes(c);
    for (const auto& m : t.instance_method) {
        usage_status s = usage.method_status(false, c, m.name, m.parameters, m.return_type);
        // Constructors are not overrides, so they never keep a superclass's declaration.
        if (s == usage_status::kept && m.name != u"<init>")
            mark_overridden_methods(env, usage, c, supertypes, m);
        else if (s == usage_status::unused && is_required_declaration(env, c, supertypes, m))
            usage.mark_signature_only(c, m.name, m.parameters, m.return_type);
    }
}

// A call in code that stays names a method that no object reaches when it sits behind a test
// that never passes (a cast of a value that is always null). The method it resolves to must
// stay declared, or the class fails to link there: it keeps its signature with a placeholder
// body, which the call never runs.
void keep_called_declarations(Hierarchy::environment& env, Transformer::usage_store& usage, const name_path& c) {
    using I = Java::java_instruction;
    const Java::java_class& k = env.application_classes().at(c);
    auto scan = [&](const Java::method_code& code) {
        for (const auto& [l, i] : code.instructions) {
            const auto* call = i.get_if<I::Invoke>();
            // Static and constructor calls are skipped; only calls through a receiver need
            // resolution to a declaring class.
            if (call == nullptr || call->kind == Java::invoke_kind::Static || call->method.name == u"<init>") continue;
            const Java::method_ref& r = call->method;
            Dataflow::method_key d =
                Dataflow::resolved(env, Dataflow::method_key{false, r.class_name, r.name, r.parameters, r.return_type});
            // Targets that resolve to platform classes or to interfaces need no placeholder.
            if (!env.is_application_class(d.class_name) || !env.is_class(d.class_name)) continue;
            if (usage.method_status(false, d.class_name, r.name, r.parameters, r.return_type) == usage_status::unused)
                usage.mark_signature_only(d.class_name, r.name, r.parameters, r.return_type);
        }
    };
    // The class initializer is scanned unconditionally because the first pass never marks it
    // unused.
    if (k.class_initializer) scan(k.class_initializer->code);
    // Code of unused members is skipped, since it is replaced by placeholder bodies.
    for (const auto& d : k.constructors)
        if (usage.method_status(false, c, u"<init>", d.parameters, d.return_type) == usage_status::kept) scan(d.code);
    for (const auto& [d, code] : k.class_methods)
        if (usage.method_status(true, c, d.name, d.parameters, d.return_type) == usage_status::kept) scan(code);
    for (const auto& [d, code] : k.instance_methods)
        if (usage.method_status(false, c, d.name, d.parameters, d.return_type) == usage_status::kept) scan(code);
}

}  // namespace

void find_unused_members(Solver::flow_solver& solver, Transformer::usage_store& usage) {
    Hierarchy::environment& env = solver.env();
    // The names are taken once, so all three passes visit the classes in the same order.
    const std::vector<name_path> names = env.application_classes().names();
    for (const name_path& c : names) {
        const ClassType t = env.get_class_type(c);
        // Interfaces skip the first two passes but are still scanned in the third.
        if (t.object_type == ClassType::INTERFACE) continue;
        mark_class_members(solver, usage, c, t);
    }
    for (const name_path& c : names) {
        const ClassType t = env.get_class_type(c);
        if (t.object_type == ClassType::INTERFACE) continue;
        keep_overridden_signatures(env, usage, c, t);
    }
    // Placeholder bodies call nothing: the code scanned here is the code that stays.
    for (const name_path& c : names) keep_called_declarations(env, usage, c);
}

}  // namespace Unused

#pragma pop_macro("VOID")
