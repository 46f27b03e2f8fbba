#include "merger/flow/type_checks.hpp"

#include <algorithm>
#include <set>
#include <unordered_map>

#pragma push_macro("VOID")
#undef VOID

namespace Solver {

namespace {

const name_path java_lang_class{"java", "lang", "Class"};

// The values of a parameter slot of a platform method's call node, when the analysed code
// calls the method at all (a call node that nothing made has no values).
std::vector<name_path> parameter_classes(flow_solver& solver, const Dataflow::method_key& k, std::size_t slot) {
    const Dataflow::call_node* cn = solver.graph.call_nodes.find(k);
    if (cn == nullptr || slot >= cn->params.size()) return {};
    return solver.classes(cn->params[slot]);
}

bool contains(const std::vector<name_path>& list, const name_path& c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

}  // namespace

std::vector<name_path> identity_tested_classes(flow_solver& solver) {
    // Every receiver of a getClass() call, virtual or not, reaches the receiver node of
    // java.lang.Object's method (it is final); every argument of isInstance the parameter
    // node of java.lang.Class's.
    const Dataflow::method_key get_class{false, Java::java_lang_object(), u"getClass", {}, Type::CLASS(java_lang_class)};
    const Dataflow::method_key is_instance{false, java_lang_class, u"isInstance", {Type::CLASS(Java::java_lang_object())},
                                           Type::BOOLEAN};
    std::vector<name_path> out;
    for (const auto& [key, slot] : {std::pair{get_class, std::size_t{0}}, std::pair{is_instance, std::size_t{1}}})
        for (const name_path& c : parameter_classes(solver, key, slot))
            if (solver.env().is_application_class(c) && !contains(out, c)) out.push_back(c);
    return out;
}

std::vector<std::pair<std::vector<name_path>, name_path>> array_store_constraints(flow_solver& solver) {
    Dataflow::flow_graph& g = solver.graph;
    std::vector<std::pair<std::vector<name_path>, name_path>> out;
    if (g.array_stores.empty()) return out;

    // The element classes of the arrays that reach each node, numbered in order of discovery,
    // carried along the solved graph's edges (the edges of bound call sites included) and
    // through the casts that such arrays pass.
    std::vector<name_path> elements;
    std::unordered_map<name_path, int, Hierarchy::name_hash> element_ids;
    std::unordered_map<int, std::vector<int>> reaching;
    std::vector<std::pair<Dataflow::flow_node, int>> work;
    auto reach = [&](Dataflow::flow_node n, int e) {
        if (n == Dataflow::dummy_node) return;
        std::vector<int>& l = reaching[n.id];
        if (std::find(l.begin(), l.end(), e) != l.end()) return;
        l.push_back(e);
        work.emplace_back(n, e);
    };
    auto element_id = [&](const name_path& c) {
        auto [it, fresh] = element_ids.try_emplace(c, static_cast<int>(elements.size()));
        if (fresh) elements.push_back(c);
        return it->second;
    };
    for (const auto& c : g.array_creations) reach(c.node, element_id(c.element));
    // Arrays that platform code hands out.
    for (const auto& [key, node] : g.field_nodes)
        if (!solver.env().is_application_class(key.class_name) && Dataflow::is_class_array(key.type))
            reach(node, element_id(Java::element_type(key.type).class_name()));
    for (const auto& [key, cn] : g.call_nodes)
        if (!solver.env().is_application_class(key.class_name) && Dataflow::is_class_array(key.return_type))
            reach(cn.ret, element_id(Java::element_type(key.return_type).class_name()));

    std::unordered_map<int, std::vector<const Dataflow::cast_site*>> casts_of;
    for (const auto& c : g.casts) casts_of[c.operand.id].push_back(&c);
    while (!work.empty()) {
        auto [n, e] = work.back();
        work.pop_back();
        if (const auto* next = g.flow.forward.find(n))
            for (Dataflow::flow_node m : *next) reach(m, e);
        if (auto it = casts_of.find(n.id); it != casts_of.end())
            for (const Dataflow::cast_site* c : it->second)
                if (elements[static_cast<std::size_t>(e)] == c->class_name ||
                    solver.env().is_subclass(elements[static_cast<std::size_t>(e)], c->class_name))
                    reach(c->result, e);
    }

    std::set<std::pair<int, int>> seen_stores;
    std::set<std::pair<std::vector<name_path>, name_path>> seen;
    for (const auto& s : g.array_stores) {
        if (!seen_stores.insert({s.value.id, s.array.id}).second) continue;
        auto arrays = reaching.find(s.array.id);
        if (arrays == reaching.end()) continue;
        std::vector<name_path> values = solver.classes(s.value);
        for (int e : arrays->second) {
            const name_path& element = elements[static_cast<std::size_t>(e)];
            std::vector<name_path> rejected;
            for (const name_path& v : values)
                if (solver.env().is_application_class(v) && v != element && !solver.env().is_subclass(v, element))
                    rejected.push_back(v);
            if (rejected.empty()) continue;
            std::pair<std::vector<name_path>, name_path> c{std::move(rejected), element};
            if (seen.insert(c).second) out.push_back(std::move(c));
        }
    }
    return out;
}

}  // namespace Solver

#pragma pop_macro("VOID")
