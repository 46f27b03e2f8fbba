// The class-flow graph of one merger run: nodes standing for the sets of classes whose
// objects a place of the application can hold, the subset edges between them (`Flow`), the
// classes put into nodes directly (seeds) and the registries that the graph construction
// fills for the solver, the merge constraints, the unused-member pass and the merge choice:
// virtual call sites, casts, instanceof tests, static call targets and the classes that
// exception handlers catch. One `flow_graph` lives for one run; nothing is removed from it.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "merger/flow/flow_edges.hpp"
#include "merger/flow/keys.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/ordered_map.hpp"
#include "toolkit/java/code.hpp"
#include "toolkit/name_path.hpp"

#pragma push_macro("VOID")
#undef VOID

namespace Dataflow {

// A small integer standing for one class name (the solver's interning).
using class_id = int;

// The nodes of a method key: the receiver (instance methods) and one node per parameter slot,
// the result, and one node per declared exception class.
struct call_node {
    std::vector<flow_node> params;
    flow_node ret;
    std::vector<std::pair<name_path, flow_node>> exns;
    bool operator==(const call_node&) const = default;
};

// One invokevirtual or invokeinterface instruction. The class the instruction names is not
// part of the site: the solver picks the implementation from each receiver class.
struct virtual_call_site {
    ustring name;
    std::vector<Type> parameters;
    Type return_type;
    flow_node receiver;
    std::vector<flow_node> arguments;  // one per parameter slot
    flow_node result;
    std::vector<std::pair<name_path, flow_node>> exns;
    // The receiver classes already connected to an implementation, newest first.
    std::vector<class_id> bound;
};

struct instanceof_test {
    flow_node operand;
    name_path class_name;
};

struct cast_site {
    flow_node operand;
    name_path class_name;
    flow_node result;
};

// A store of the values of `value` into the arrays of `array` (an aastore, or an array that
// platform code fills): the virtual machine checks each value against the array's class.
struct array_store_site {
    flow_node value;
    flow_node array;
};

// An array created by the application: its node and its innermost element class.
struct array_creation {
    flow_node node;
    name_path element;
};

// The exception objects that the virtual machine itself throws.
namespace fixed_nodes {
inline constexpr flow_node runtime_exception{90000000};
inline constexpr flow_node null_pointer_exception{90000001};
inline constexpr flow_node array_index_out_of_bounds_exception{90000002};
inline constexpr flow_node arithmetic_exception{90000003};
inline constexpr flow_node error{90000011};
inline constexpr flow_node illegal_monitor_state_exception{90000013};
inline constexpr flow_node out_of_memory_error{90000014};
inline constexpr flow_node negative_array_size_exception{90000015};
inline constexpr flow_node class_cast_exception{90000016};
}  // namespace fixed_nodes

// The first id that ordinary nodes must not reach.
inline constexpr int first_fixed_id = 90000000;

// Whether the type is an array (of any depth) of a class type.
bool is_class_array(const Type& t);

// "<#>" for dummy_node, "<12>" for node 12; a list joined with ",".
std::string string_of_node(flow_node n);
std::string string_of_nodes(const std::vector<flow_node>& ns);

// The class of a fixed node's exception (the dotted name as a name_path).
const name_path& fixed_node_class(flow_node n);

class flow_graph {
public:
    // The graph of the application classes of the environment, whose hierarchy it asks about.
    explicit flow_graph(Hierarchy::environment& env);

    Hierarchy::environment& env() const noexcept { return env_; }

    // A node with the next id; Io::Error "new_node" when ordinary ids would reach the fixed
    // nodes' range.
    flow_node new_node();
    // dummy_node for dummy_node, else a new node.
    flow_node copy_node(flow_node n);
    // A new node for the reference types (Reference, Class_type, Uninitialized, Array_type,
    // Last); dummy_node for the rest.
    flow_node node_of_type(const Java::inferred_type& t);

    // Finds or creates the node of the key: a new node when the type's innermost element type
    // is a class, dummy_node otherwise (bound too, so the key is found again).
    flow_node get_field_node(bool is_static, const name_path& c, const ustring& name, const Type& type);
    // Finds or creates the call node of the key (the hierarchy's exception lookup fails
    // through, and then nothing is bound).
    const call_node& get_call_node(bool is_static, const name_path& c, const ustring& name,
                                   const std::vector<Type>& parameters, const Type& return_type);
    const call_node& get_call_node(const method_key& k) {
        return get_call_node(k.is_static, k.class_name, k.name, k.parameters, k.return_type);
    }

    // Records that the class is initially in the node (newest first, no duplicates).
    void add_element(flow_node n, const name_path& c);
    void add_virtual_call(const ustring& name, const std::vector<Type>& parameters, const Type& return_type,
                          flow_node receiver, std::vector<flow_node> arguments, flow_node result,
                          std::vector<std::pair<name_path, flow_node>> exns);
    void add_instanceof(flow_node operand, const name_path& c);
    void add_cast(flow_node operand, const name_path& c, flow_node result);
    void add_static_call(const name_path& c, const ustring& name, const std::vector<Type>& parameters,
                         const Type& return_type);
    // Whether an invokestatic of the analysed code names the target.
    bool has_static_call(const name_path& c, const ustring& name, const std::vector<Type>& parameters,
                         const Type& return_type) const;
    // Merges the catch classes of the handlers (in table order) into caught_exceptions,
    // unless an earlier set already holds them all.
    void add_caught_exceptions(const std::vector<Java::exception_handler>& handlers);

    int node_count() const noexcept { return node_counter_; }

    // Nodes that hold arrays of a class type. An array is one object that every reference to
    // it shares: what is stored through one reference is read through the others. So a value
    // flow that has an array node at either end goes both ways (flow_value), and the
    // contents stored anywhere reach every place that holds the array.
    void mark_array(flow_node n);
    bool is_array_node(flow_node n) const;
    // The edge a -> b of a value moving from a to b, and b -> a too when either holds arrays;
    // nothing when either is dummy_node.
    void flow_value(flow_node a, flow_node b);

    // The subset edges.
    flow_edges flow;

    // The registries, read in their order by the solver, the constraints and the merge choice.
    Toolkit::ordered_map<field_key, flow_node> field_nodes;
    Toolkit::ordered_map<method_key, call_node> call_nodes;
    // node -> the classes put in it directly, newest first.
    Toolkit::ordered_map<flow_node, std::vector<name_path>> seed_table;
    std::deque<virtual_call_site> virtual_calls;  // newest first
    std::deque<instanceof_test> instanceof_tests;  // newest first
    std::deque<cast_site> casts;                    // newest first
    std::vector<std::vector<name_path>> caught_exceptions;  // oldest first
    // The stores into arrays of a class type and the arrays created, in code order: which
    // array classes a store meets follows from the creations that reach its array node.
    std::vector<array_store_site> array_stores;
    std::vector<array_creation> array_creations;

    // Tests may move the counter near its limit.
    void set_node_counter(int next) { node_counter_ = next; }

private:
    Hierarchy::environment& env_;
    int node_counter_ = 0;
    std::unordered_set<method_key> static_calls_;
    std::vector<bool> array_nodes_;
};

}  // namespace Dataflow

#pragma pop_macro("VOID")
