/*
 * Owns the nodes and registries of the class-flow graph. Fresh ids come from one counter kept
 * below the fixed ids, and array nodes carry a mark. Field and call nodes are made once per key
 * and returned again on later lookups. The construction walk records call sites, casts, instanceof
 * tests and seed classes here, and collect_merge_constraints reads the sites, casts and tests
 * through the solver.
 */
#include "merger/flow/graph.hpp"

#include <algorithm>

#include "toolkit/failures.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/java/analysis_types.hpp"

namespace Dataflow {

std::string string_of_node(flow_node n) {
    // dummy_node prints as <#>, any other node as its id in angle brackets, for example <12>.
    return n == dummy_node ? std::string("<#>") : "<" + std::to_string(n.id) + ">";
}

std::string string_of_nodes(const std::vector<flow_node>& ns) {
    std::string out;
    for (std::size_t k = 0; k < ns.size(); ++k) {
        if (k) out += ",";
        out += string_of_node(ns[k]);
    }
    return out;
}

// Finds a fixed node's exception class by linear search; any other node throws.
const name_path& fixed_node_class(flow_node n) {
    static const std::vector<std::pair<flow_node, name_path>> table{
        {fixed_nodes::runtime_exception, {"java", "lang", "RuntimeException"}},
        {fixed_nodes::null_pointer_exception, {"java", "lang", "NullPointerException"}},
        {fixed_nodes::array_index_out_of_bounds_exception, {"java", "lang", "ArrayIndexOutOfBoundsException"}},
        {fixed_nodes::arithmetic_exception, {"java", "lang", "ArithmeticException"}},
        {fixed_nodes::error, {"java", "lang", "Error"}},
        {fixed_nodes::illegal_monitor_state_exception, {"java", "lang", "IllegalMonitorStateException"}},
        {fixed_nodes::out_of_memory_error, {"java", "lang", "OutOfMemoryError"}},
        {fixed_nodes::negative_array_size_exception, {"java", "lang", "NegativeArraySizeException"}},
        {fixed_nodes::class_cast_exception, {"java", "lang", "ClassCastException"}},
    };
    for (const auto& [node, c] : table)
        if (node == n) return c;
    throw Io::Error("fixed_node_class");
}

bool is_class_array(const Type& t) { return t.is_array() && Java::element_type(t).is_class(); }

flow_graph::flow_graph(Hierarchy::environment& env) : env_(env) {
    field_nodes.reserve(2048);
    call_nodes.reserve(2048);
    seed_table.reserve(4096);
    static_calls_.reserve(128);
}

flow_node flow_graph::new_node() {
    // Ordinary ids must stay below first_fixed_id so they never collide with the fixed nodes.
    if (node_counter_ >= first_fixed_id) throw Io::Error("new_node: too many flow nodes");
    return flow_node{node_counter_++};
}

// The copy is a fresh node that takes only the array mark, not the classes or edges.
flow_node flow_graph::copy_node(flow_node n) {
    if (n == dummy_node) return dummy_node;
    flow_node copy = new_node();
    if (is_array_node(n)) mark_array(copy);
    return copy;
}

void flow_graph::mark_array(flow_node n) {
    // Dummy and fixed nodes are never marked.
    if (n.id < 0 || n.id >= first_fixed_id) return;
    std::size_t k = static_cast<std::size_t>(n.id);
    if (k >= array_nodes_.size()) array_nodes_.resize(std::max<std::size_t>(k + 1, array_nodes_.size() * 2));
    array_nodes_[k] = true;
}

bool flow_graph::is_array_node(flow_node n) const {
    return n.id >= 0 && static_cast<std::size_t>(n.id) < array_nodes_.size() && array_nodes_[static_cast<std::size_t>(n.id)];
}

void flow_graph::flow_value(flow_node a, flow_node b) {
    if (a == dummy_node || b == dummy_node) return;
    flow.add(a, b);
    // For array nodes the edge goes both ways, so the two nodes end up with the same classes.
    if (is_array_node(a) || is_array_node(b)) flow.add(b, a);
}

flow_node flow_graph::node_of_type(const Java::inferred_type& t) {
    using T = Java::inferred_type;
    // An array whose element type is a class gets an array-marked node; any other array gets a
    // plain node.
    if (const auto* a = t.get_if<T::Array_type>()) {
        flow_node n = new_node();
        if (Java::element_type(a->element).is_class()) mark_array(n);
        return n;
    }
    // Every other reference kind gets a fresh node; primitives and everything else get dummy_node.
    if (t.is(T::Simple::Reference) || t.is<T::Class_type>() || t.is<T::Uninitialized>() || t.is<T::Last>())
        return new_node();
    return dummy_node;
}

flow_node flow_graph::get_field_node(bool is_static, const name_path& c, const ustring& name, const Type& type) {
    field_key k{is_static, c, name, type};
    if (const flow_node* n = field_nodes.find(k)) return *n;
    // Class fields and class-element arrays get a node. Primitive fields and primitive arrays get
    // dummy_node, which is cached under the key like any other.
    flow_node n = Java::element_type(type).is_class() ? new_node() : dummy_node;
    if (is_class_array(type)) mark_array(n);
    field_nodes.try_emplace(k, n);
    return n;
}

const call_node& flow_graph::get_call_node(bool is_static, const name_path& c, const ustring& name,
                                           const std::vector<Type>& parameters, const Type& return_type) {
    method_key k{is_static, c, name, parameters, return_type};
    // The exception lookup runs before anything is made, so a failing lookup leaves no partial
    // entry.
    if (const call_node* cn = call_nodes.find(k)) return *cn;
    // The exception lookup first: when it fails, nothing is made or bound.
    std::vector<name_path> declared = is_static ? env_.class_method_exceptions(c, name, parameters, return_type)
                                                : env_.instance_method_exceptions(c, name, parameters, return_type);
    call_node cn;
    // One node per parameter slot, with the receiver node put in front for instance methods, so
    // params line up with the body's local slots.
    for (const Java::inferred_type& slot : Java::parameter_slots(parameters)) cn.params.push_back(node_of_type(slot));
    if (!is_static) cn.params.insert(cn.params.begin(), new_node());
    // Unlike fields, every array return gets a node, primitive arrays included; only class-element
    // arrays get the mark.
    cn.ret = return_type.is_class() || return_type.is_array() ? new_node() : dummy_node;
    if (is_class_array(return_type)) mark_array(cn.ret);
    // One fresh node per declared exception class, in the order of the lookup.
    for (name_path& e : declared) cn.exns.emplace_back(std::move(e), new_node());
    return *call_nodes.try_emplace(k, std::move(cn)).first;
}

void flow_graph::add_element(flow_node n, const name_path& c) {
    // Each node's seed list holds a class at most once, with the newest in front.
    auto [list, inserted] = seed_table.try_emplace(n, {});
    if (std::find(list->begin(), list->end(), c) != list->end()) return;
    list->insert(list->begin(), c);
}

void flow_graph::add_virtual_call(const ustring& name, const std::vector<Type>& parameters, const Type& return_type,
                                  flow_node receiver, std::vector<flow_node> arguments, flow_node result,
                                  std::vector<std::pair<name_path, flow_node>> exns) {
    // Sites, casts and tests are pushed at the front, so readers see them newest first.
    virtual_calls.push_front(
        virtual_call_site{name, parameters, return_type, receiver, std::move(arguments), result, std::move(exns), {}});
}

void flow_graph::add_instanceof(flow_node operand, const name_path& c) { instanceof_tests.push_front({operand, c}); }

void flow_graph::add_cast(flow_node operand, const name_path& c, flow_node result) {
    casts.push_front({operand, c, result});
}

void flow_graph::add_static_call(const name_path& c, const ustring& name, const std::vector<Type>& parameters,
                                 const Type& return_type) {
    // Static calls are kept only as keys for has_static_call.
    static_calls_.insert(method_key{true, c, name, parameters, return_type});
}

bool flow_graph::has_static_call(const name_path& c, const ustring& name, const std::vector<Type>& parameters,
                                 const Type& return_type) const {
    return static_calls_.contains(method_key{true, c, name, parameters, return_type});
}

void flow_graph::add_caught_exceptions(const std::vector<Java::exception_handler>& handlers) {
    std::vector<name_path> cs;
    for (const auto& h : handlers) cs.push_back(h.catch_class);
    // A body's catch list is recorded unless an earlier list holds every one of its classes. For
    // example, after {A,B}, a later {B} is dropped but {B,C} is kept. A body without handlers adds
    // an empty list only when no list is recorded yet.
    for (const auto& earlier : caught_exceptions) {
        bool holds_all = std::all_of(cs.begin(), cs.end(), [&](const name_path& c) {
            return std::find(earlier.begin(), earlier.end(), c) != earlier.end();
        });
        if (holds_all) return;
    }
    caught_exceptions.push_back(std::move(cs));
}

}  // namespace Dataflow
