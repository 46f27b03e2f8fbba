// The flow solver: the least sets of classes for every node of the class-flow graph under its
// subset edges, virtual dispatch (each receiver class connects its call site to the
// implementation it selects), cast filtering and the platform boundary (what platform code
// fills gets every subclass of its declared type; an application method that overrides a
// supertype's method gets its own class as receiver; the platform calls the application's
// implementations of its methods on the objects that reached it, with arguments that reached
// it). With the method lookups that the later stages share.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <ostream>
#include <unordered_map>
#include <vector>

#include "merger/flow/graph.hpp"
#include "toolkit/failures.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"

#pragma push_macro("VOID")
#undef VOID

namespace Solver {

using Dataflow::class_id;
using Dataflow::flow_node;
using Java::Type;
using Unicode::ustring;

// A method lookup that reached java.lang.Object without finding the method.
struct MethodNotFound : Failure {
    std::string name() const override { return "Solver.MethodNotFound"; }
};

// The elements of a that are not in b, in a's order (repetitions within a remain).
template <class T>
std::vector<T> list_diff(const std::vector<T>& a, const std::vector<T>& b) {
    std::vector<T> out;
    for (const T& x : a)
        if (std::find(b.begin(), b.end(), x) == b.end()) out.push_back(x);
    return out;
}

// Whether the class itself declares the method (static: among its class methods, else among
// its instance methods); name, parameters and return type must match exactly.
bool declares_method(Hierarchy::environment& env, bool is_static, const name_path& c, const ustring& name,
                     const std::vector<Type>& parameters, const Type& return_type);
// Whether a supertype other than the class (class or interface, application or platform)
// declares the instance method.
bool overrides_method(Hierarchy::environment& env, const name_path& c, const ustring& name,
                      const std::vector<Type>& parameters, const Type& return_type);
// The same counting only platform supertypes.
bool overrides_library_method(Hierarchy::environment& env, const name_path& c, const ustring& name,
                              const std::vector<Type>& parameters, const Type& return_type);
// The highest class above c on its superclass chain (java.lang.Object included) that
// declares the instance method; c itself when none does.
name_path topmost_declaring_class(Hierarchy::environment& env, const name_path& c, const ustring& name,
                                  const std::vector<Type>& parameters, const Type& return_type);

// The solved class sets of one run and the class ids they are made of.
class flow_solver {
public:
    // The "method ..." lines of failed lookups go to `out`.
    flow_solver(Dataflow::flow_graph& graph, std::ostream& out);

    class_id intern_class(const name_path& c);
    // NotFound for an id never given.
    const name_path& class_of_id(class_id id) const;

    // Empties the values, then gives every seeded node the ids of its seeds.
    void reset_values();
    // Sweeps until a sweep changes nothing.
    void solve();
    int sweeps() const noexcept { return sweeps_; }

    // The ids of the node, the latest arrived first; empty for a node without values.
    std::vector<class_id> values(flow_node n) const;
    // Their classes, in the same order.
    std::vector<name_path> classes(flow_node n) const;
    bool has_values(flow_node n) const;

    // The class whose declared instance methods hold the method, searched from c upward
    // (interfaces of an interface before its superclass). Each path that reaches
    // java.lang.Object without it writes "method " + name on `out`; MethodNotFound when no
    // path finds it.
    name_path resolve_method_class(const name_path& c, const ustring& name, const std::vector<Type>& parameters,
                                   const Type& return_type);

    Dataflow::flow_graph& graph;
    // The environment of the graph.
    Hierarchy::environment& env() const noexcept { return env_; }

private:
    // The ids of a node, oldest first (the list order read backwards), with a bit set for
    // membership.
    struct node_values {
        std::vector<class_id> ids;
        std::vector<std::uint64_t> bits;
        bool contains(class_id id) const {
            std::size_t w = static_cast<std::size_t>(id) / 64;
            return w < bits.size() && (bits[w] >> (id % 64) & 1u);
        }
        void add(class_id id) {
            std::size_t w = static_cast<std::size_t>(id) / 64;
            if (w >= bits.size()) bits.resize(w + 1, 0);
            bits[w] |= std::uint64_t{1} << (id % 64);
            ids.push_back(id);
        }
    };
    const node_values* find(flow_node n) const;
    node_values& at(flow_node n);
    // Adds the ids (in list order) that the node lacks in front of its list.
    void add_ids(flow_node n, const std::vector<class_id>& list);
    // Adds what `from` holds to `to`.
    void add_node_values(flow_node from, flow_node to);
    void seed(flow_node n, const std::vector<name_path>& classes);
    bool is_empty_node(flow_node n) const;

    void propagate_flows();
    void bind_virtual_call(Dataflow::virtual_call_site& site);
    void check_dynamic_binding(Dataflow::virtual_call_site& site, class_id c);
    void add_flow_list(const std::vector<flow_node>& from, const std::vector<flow_node>& to);
    void filter_cast(const Dataflow::cast_site& cast);
    void seed_library_boundary();
    void seed_inherited_implementations();
    void seed_platform_callers();
    // Adds the application classes of the node to the classes that reached the platform.
    void reach_platform(flow_node n);
    // Connects the platform's calls of the methods its types declare to the implementations
    // that the class's objects run, when those are the application's.
    void set_up_platform_calls(class_id c);
    // The receiver node of the platform's call site of the method of platform type s, made
    // with the site on first use.
    flow_node platform_call_receiver(const name_path& s, const Hierarchy::method_signature& m);
    bool lookup_method(const name_path& c, const ustring& name, const std::vector<Type>& parameters,
                       const Type& return_type, name_path& found);
    bool passes_cast(class_id c, class_id target);
    const std::vector<name_path>& subclasses_of(const name_path& c);

    Hierarchy::environment& env_;
    std::ostream& out_;
    std::vector<node_values> ordinary_;
    std::unordered_map<int, node_values> fixed_;
    std::unordered_map<name_path, class_id, Hierarchy::name_hash> ids_;
    std::vector<name_path> names_;
    bool changed_ = false;
    int sweeps_ = 0;

    // Answers of the hierarchy, which does not change while the graph is solved.
    std::unordered_map<std::uint64_t, bool> cast_answers_;
    std::unordered_map<name_path, std::vector<name_path>, Hierarchy::name_hash> subclasses_;
    // Per call node, in map order: 0 not worked out, 1 skipped, 2 application method that
    // overrides, 3 platform method.
    std::vector<signed char> call_kinds_;
    // Per field node, in map order: 0 not worked out, 1 skipped, 2 platform field of a class.
    std::vector<signed char> field_kinds_;
    // (receiver node of an application method, an application class that inherits it where a
    // supertype of the class declares it), worked out once.
    std::vector<std::pair<flow_node, class_id>> inherited_;
    bool inherited_known_ = false;

    // The platform as a caller. The application classes whose objects reached the platform (as
    // arguments or receivers of its methods, in its fields, returned or thrown to it by the
    // platform's own calls), oldest first; the first `reached_set_up_` of them have their
    // platform calls connected.
    node_values reached_;
    std::size_t reached_set_up_ = 0;
    // One call site per platform method that the platform calls on application objects, and
    // the sites' receiver nodes by method.
    std::deque<Dataflow::virtual_call_site> platform_calls_;
    std::unordered_map<Dataflow::method_key, flow_node> platform_receivers_;
    // The argument nodes of those sites with the element class of their parameter type: each
    // gets the reached classes of that class.
    std::vector<std::pair<flow_node, class_id>> platform_arguments_;
    // What the application hands back to those calls: their results and exceptions.
    std::vector<flow_node> platform_results_;
    // The sizes of `reached_` and `platform_arguments_` when the arguments were last filled.
    std::size_t arguments_filled_ = 0, arguments_known_ = 0;
    // Per class id: 0 not worked out, 1 application class, 2 platform class.
    std::vector<signed char> application_ids_;
};

}  // namespace Solver

#pragma pop_macro("VOID")
