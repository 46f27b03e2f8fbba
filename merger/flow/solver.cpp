#include "merger/flow/solver.hpp"

#include <algorithm>

#include "toolkit/java/analysis_types.hpp"
#include "toolkit/java/printers.hpp"

namespace Solver {

using Dataflow::dummy_node;

namespace {

bool matches(const Hierarchy::method_signature& m, const ustring& name, const std::vector<Type>& parameters,
             const Type& return_type) {
    return m.name == name && m.parameters == parameters && m.return_type == return_type;
}

// The first class on c's superclass chain, c included, that declares the instance method;
// empty when none does up to java.lang.Object.
name_path implementing_class(Hierarchy::environment& env, const name_path& c, const Hierarchy::method_signature& m) {
    for (name_path d = c;; d = env.get_class_type(d).super_class_name) {
        const auto& methods = env.get_class_type(d).instance_method;
        if (std::any_of(methods.begin(), methods.end(),
                        [&](const Hierarchy::method_signature& e) { return matches(e, m.name, m.parameters, m.return_type); }))
            return d;
        if (d == Hierarchy::object_class_name) return {};
    }
}

}  // namespace

bool declares_method(Hierarchy::environment& env, bool is_static, const name_path& c, const ustring& name,
                     const std::vector<Type>& parameters, const Type& return_type) {
    const Hierarchy::ClassType& t = env.get_class_type(c);
    const auto& methods = is_static ? t.class_method : t.instance_method;
    return std::any_of(methods.begin(), methods.end(),
                       [&](const Hierarchy::method_signature& m) { return matches(m, name, parameters, return_type); });
}

namespace {
bool overrides(Hierarchy::environment& env, const name_path& c, const ustring& name,
               const std::vector<Type>& parameters, const Type& return_type, bool library_only) {
    for (const name_path& s : env.all_supertypes(c)) {
        if (s == c) continue;
        if (library_only && env.is_application_class(s)) continue;
        if (declares_method(env, false, s, name, parameters, return_type)) return true;
    }
    return false;
}
}  // namespace

bool overrides_method(Hierarchy::environment& env, const name_path& c, const ustring& name,
                      const std::vector<Type>& parameters, const Type& return_type) {
    return overrides(env, c, name, parameters, return_type, false);
}

bool overrides_library_method(Hierarchy::environment& env, const name_path& c, const ustring& name,
                              const std::vector<Type>& parameters, const Type& return_type) {
    return overrides(env, c, name, parameters, return_type, true);
}

name_path topmost_declaring_class(Hierarchy::environment& env, const name_path& c, const ustring& name,
                                  const std::vector<Type>& parameters, const Type& return_type) {
    name_path result = c;
    if (c == Hierarchy::object_class_name) return result;
    name_path s = env.get_class_type(c).super_class_name;
    while (s != Hierarchy::object_class_name) {
        if (declares_method(env, false, s, name, parameters, return_type)) result = s;
        s = env.get_class_type(s).super_class_name;
    }
    if (declares_method(env, false, s, name, parameters, return_type)) return s;
    return result;
}

// ---------------------------------------------------------------------------------------------

flow_solver::flow_solver(Dataflow::flow_graph& g, std::ostream& out) : graph(g), env_(g.env()), out_(out) {
    ids_.reserve(1024);
}

class_id flow_solver::intern_class(const name_path& c) {
    auto [it, inserted] = ids_.try_emplace(c, static_cast<class_id>(names_.size()));
    if (inserted) names_.push_back(c);
    return it->second;
}

const name_path& flow_solver::class_of_id(class_id id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= names_.size()) throw NotFound();
    return names_[static_cast<std::size_t>(id)];
}

const flow_solver::node_values* flow_solver::find(flow_node n) const {
    if (n.id >= Dataflow::first_fixed_id) {
        auto it = fixed_.find(n.id);
        return it == fixed_.end() ? nullptr : &it->second;
    }
    if (n.id < 0 || static_cast<std::size_t>(n.id) >= ordinary_.size()) return nullptr;
    return &ordinary_[static_cast<std::size_t>(n.id)];
}

flow_solver::node_values& flow_solver::at(flow_node n) {
    if (n == dummy_node) throw Io::Error("class_flow_values");
    if (n.id >= Dataflow::first_fixed_id) return fixed_[n.id];
    std::size_t k = static_cast<std::size_t>(n.id);
    if (k >= ordinary_.size()) ordinary_.resize(std::max<std::size_t>(k + 1, graph.node_count()));
    return ordinary_[k];
}

std::vector<class_id> flow_solver::values(flow_node n) const {
    const node_values* v = find(n);
    if (!v) return {};
    return std::vector<class_id>(v->ids.rbegin(), v->ids.rend());
}

std::vector<name_path> flow_solver::classes(flow_node n) const {
    std::vector<name_path> out;
    for (class_id id : values(n)) out.push_back(class_of_id(id));
    return out;
}

bool flow_solver::has_values(flow_node n) const {
    const node_values* v = find(n);
    return v && !v->ids.empty();
}

bool flow_solver::is_empty_node(flow_node n) const { return n != dummy_node && !has_values(n); }

void flow_solver::add_ids(flow_node n, const std::vector<class_id>& list) {
    node_values& v = at(n);
    // The new ids go in front in list order: stored backwards, the last of them first.
    std::vector<class_id> fresh;
    for (class_id id : list)
        if (!v.contains(id) && std::find(fresh.begin(), fresh.end(), id) == fresh.end()) fresh.push_back(id);
    if (fresh.empty()) return;
    for (auto it = fresh.rbegin(); it != fresh.rend(); ++it) v.add(*it);
    changed_ = true;
}

void flow_solver::add_node_values(flow_node from, flow_node to) {
    const node_values* source = find(from);
    if (!source || source->ids.empty()) return;
    node_values& target = at(to);
    source = find(from);  // `at` may have grown the table
    // The source's list is newest first: its oldest id goes in last, so read the stored ids
    // oldest first and store the missing ones in that order.
    bool added = false;
    for (class_id id : source->ids) {
        if (target.contains(id)) continue;
        target.add(id);
        added = true;
    }
    if (added) changed_ = true;
}

void flow_solver::seed(flow_node n, const std::vector<name_path>& classes) {
    std::vector<class_id> list;
    for (const name_path& c : classes) list.push_back(intern_class(c));
    add_ids(n, list);
}

void flow_solver::reset_values() {
    ordinary_.assign(static_cast<std::size_t>(graph.node_count()), node_values{});
    fixed_.clear();
    for (const auto& [node, classes] : graph.seed_table) {
        node_values& v = at(node);
        for (auto it = classes.rbegin(); it != classes.rend(); ++it) v.add(intern_class(*it));
    }
}

void flow_solver::solve() {
    do {
        changed_ = false;
        ++sweeps_;
        propagate_flows();
        for (auto& site : graph.virtual_calls) bind_virtual_call(site);
        for (const auto& cast : graph.casts) filter_cast(cast);
        seed_library_boundary();
        seed_inherited_implementations();
        seed_platform_callers();
    } while (changed_);
}

void flow_solver::propagate_flows() {
    for (const auto& [a, destinations] : graph.flow.forward)
        for (auto it = destinations.rbegin(); it != destinations.rend(); ++it) add_node_values(a, *it);
}

void flow_solver::bind_virtual_call(Dataflow::virtual_call_site& site) {
    std::vector<class_id> fresh = list_diff(values(site.receiver), site.bound);
    if (fresh.empty()) return;
    changed_ = true;
    site.bound.insert(site.bound.begin(), fresh.begin(), fresh.end());
    for (class_id id : fresh) {
        try {
            check_dynamic_binding(site, id);
        } catch (const MethodNotFound&) {
            out_ << "method " << Unicode::to_sjis(site.name) << " not found for "
                 << Java::string_of_class_name(class_of_id(id)) << " in " << Dataflow::string_of_node(site.receiver)
                 << "\n";
        }
    }
}

void flow_solver::check_dynamic_binding(Dataflow::virtual_call_site& site, class_id c) {
    const name_path receiver_class = class_of_id(c);
    name_path declaring = resolve_method_class(receiver_class, site.name, site.parameters, site.return_type);
    const Dataflow::call_node cn = graph.get_call_node(false, declaring, site.name, site.parameters, site.return_type);
    if (cn.params.empty()) throw Io::Error("check_dynamic_binding");
    node_values& receiver = at(cn.params.front());
    if (!receiver.contains(c)) {
        receiver.add(c);
        changed_ = true;
    }
    add_flow_list(site.arguments, std::vector<flow_node>(cn.params.begin() + 1, cn.params.end()));
    add_flow_list({cn.ret}, {site.result});
    for (const auto& [k1, x1] : cn.exns)
        for (const auto& [k2, x2] : site.exns)
            if (k2 == k1 || env_.is_subclass(k1, k2) || env_.is_subclass(k2, k1)) graph.flow.add(x1, x2);
}

void flow_solver::add_flow_list(const std::vector<flow_node>& from, const std::vector<flow_node>& to) {
    if (from.size() != to.size()) throw Io::Error("add_flow_list");
    for (std::size_t k = 0; k < from.size(); ++k) {
        if (from[k] == dummy_node && to[k] == dummy_node) continue;
        if (from[k] == dummy_node || to[k] == dummy_node) throw Io::Error("Flow.add");
        graph.flow_value(from[k], to[k]);
    }
}

bool flow_solver::passes_cast(class_id c, class_id target) {
    std::uint64_t key = static_cast<std::uint64_t>(static_cast<std::uint32_t>(c)) << 32 |
                        static_cast<std::uint32_t>(target);
    auto it = cast_answers_.find(key);
    if (it != cast_answers_.end()) return it->second;
    bool passes = c == target || env_.is_subclass(class_of_id(c), class_of_id(target));
    cast_answers_.emplace(key, passes);
    return passes;
}

void flow_solver::filter_cast(const Dataflow::cast_site& cast) {
    at(cast.operand);
    at(cast.result);
    class_id target = intern_class(cast.class_name);
    std::vector<class_id> passing;
    for (class_id id : values(cast.operand))
        if (passes_cast(id, target)) passing.push_back(id);
    add_ids(cast.result, passing);
}

const std::vector<name_path>& flow_solver::subclasses_of(const name_path& c) {
    auto it = subclasses_.find(c);
    if (it == subclasses_.end()) it = subclasses_.emplace(c, env_.all_subclasses(c)).first;
    return it->second;
}

void flow_solver::seed_library_boundary() {
    std::size_t k = 0;
    for (const auto& [key, node] : graph.field_nodes) {
        if (k >= field_kinds_.size()) field_kinds_.push_back(0);
        signed char& kind = field_kinds_[k++];
        if (kind == 0) {
            Type e = Java::element_type(key.type);
            kind = !env_.is_application_class(key.class_name) && e.is_class() && !subclasses_of(e.class_name()).empty()
                       ? 2
                       : 1;
        }
        if (kind == 2 && is_empty_node(node)) seed(node, subclasses_of(Java::element_type(key.type).class_name()));
    }

    k = 0;
    for (const auto& [key, cn] : graph.call_nodes) {
        if (k >= call_kinds_.size()) call_kinds_.push_back(0);
        signed char& kind = call_kinds_[k++];
        if (kind == 0) {
            if (env_.is_application_class(key.class_name))
                kind = !key.is_static && !cn.params.empty() &&
                               overrides_method(env_, key.class_name, key.name, key.parameters, key.return_type)
                           ? 2
                           : 1;
            else
                kind = 3;
        }
        if (kind == 2) {
            if (is_empty_node(cn.params.front())) {
                at(cn.params.front()).add(intern_class(key.class_name));
                changed_ = true;
            }
        } else if (kind == 3) {
            Type e = Java::element_type(key.return_type);
            if (is_empty_node(cn.ret) && e.is_class() && !subclasses_of(e.class_name()).empty())
                seed(cn.ret, subclasses_of(e.class_name()));
            bool some_empty = std::any_of(cn.exns.begin(), cn.exns.end(),
                                          [&](const auto& x) { return is_empty_node(x.second); });
            if (some_empty)
                for (const auto& [exception, x] : cn.exns)
                    if (!subclasses_of(exception).empty()) seed(x, subclasses_of(exception));
        }
    }
}

// An application class may take the implementation of a method that one of its supertypes
// declares (an interface it implements, a platform class) from an application superclass
// that does not itself override anything with it: the platform may call the method on the
// class's objects all the same. The inherited method then counts as called with that class
// as receiver, as the methods that override do.
void flow_solver::seed_inherited_implementations() {
    if (!inherited_known_) {
        inherited_known_ = true;
        for (const name_path& c : env_.application_classes().names()) {
            const Hierarchy::ClassType& t = env_.get_class_type(c);
            if (t.object_type == Hierarchy::ClassType::INTERFACE) continue;
            for (const name_path& s : env_.all_supertypes(c)) {
                if (s == c) continue;
                const Hierarchy::ClassType& st = env_.get_class_type(s);
                // A superclass s lies on c's chain: the declaration found from c up lies at or
                // below s, so s is d or above it and nothing is seeded. Only interfaces can
                // bring in a method that a class above c implements for c; skipping the
                // classes keeps a deep chain from costing the cube of its depth.
                if (st.object_type == Hierarchy::ClassType::CLASS) continue;
                for (const auto& m : st.instance_method) {
                    if (m.name == u"<init>") continue;
                    // The class on c's superclass chain that declares it, when an application
                    // class other than c.
                    const name_path d = implementing_class(env_, c, m);
                    if (d.empty() || d == c || !env_.is_application_class(d)) continue;
                    // When s is d or above it, d's method overrides s's and counts as called
                    // already.
                    const auto above_d = env_.all_supertypes(d);
                    if (std::find(above_d.begin(), above_d.end(), s) != above_d.end()) continue;
                    const Dataflow::call_node& cn = graph.get_call_node(false, d, m.name, m.parameters, m.return_type);
                    if (!cn.params.empty()) inherited_.emplace_back(cn.params.front(), intern_class(c));
                }
            }
        }
    }
    for (const auto& [receiver, c] : inherited_) {
        node_values& v = at(receiver);
        if (v.contains(c)) continue;
        v.add(c);
        changed_ = true;
    }
}

// The platform is a caller like the application: a Hashtable calls equals and hashCode on its
// keys, a Vector equals on what it is asked for, a StringBuffer toString on what it appends,
// a Thread run on its Runnable, a phone its listeners and the callbacks of its screens. Platform
// code is not analysed, so it is taken to call every method that its types declare on every
// object that reached it and whose class runs an application implementation of the method.
// The methods of its interfaces and of java.lang.Object get every reached object of the
// parameter's type as argument; a method that only platform classes declare is a callback
// that the platform calls with objects of its own or numbers (paint, keyPressed, startApp),
// or one that the application overrides to see its own calls (a screen keeping the listener
// it is given), so only its receivers count. Each such method has one call site of its own,
// bound like the application's sites, so that its implementations get their receivers and
// arguments from it. The sites are the solver's own, not the graph's: they stand for calls
// that the platform may make, not for instructions, and a merged class's methods choose their
// bodies by the object's class number wherever they are called from.
void flow_solver::seed_platform_callers() {
    for (auto& site : platform_calls_) bind_virtual_call(site);

    // What reached the platform: the receivers and arguments of its methods (but for the
    // receiver of java.lang.Object's constructor, which every constructor chain calls and which
    // keeps nothing), its fields, and what its own calls got back.
    std::size_t k = 0;
    for (const auto& [key, cn] : graph.call_nodes) {
        const bool platform = k < call_kinds_.size() ? call_kinds_[k] == 3 : !env_.is_application_class(key.class_name);
        ++k;
        if (!platform) continue;
        const bool object_init = key.name == u"<init>" && key.class_name == Hierarchy::object_class_name;
        for (std::size_t slot = object_init ? 1 : 0; slot < cn.params.size(); ++slot) reach_platform(cn.params[slot]);
    }
    for (const auto& [key, node] : graph.field_nodes)
        if (!env_.is_application_class(key.class_name)) reach_platform(node);
    for (flow_node n : platform_results_) reach_platform(n);

    while (reached_set_up_ < reached_.ids.size()) set_up_platform_calls(reached_.ids[reached_set_up_++]);

    if (arguments_filled_ == reached_.ids.size() && arguments_known_ == platform_arguments_.size()) return;
    arguments_filled_ = reached_.ids.size();
    arguments_known_ = platform_arguments_.size();
    for (const auto& [node, element] : platform_arguments_) {
        std::vector<class_id> passing;
        for (class_id id : reached_.ids)
            if (passes_cast(id, element)) passing.push_back(id);
        add_ids(node, passing);
    }
}

void flow_solver::reach_platform(flow_node n) {
    const node_values* v = find(n);
    if (v == nullptr) return;
    for (class_id id : v->ids) {
        if (reached_.contains(id)) continue;
        const std::size_t i = static_cast<std::size_t>(id);
        if (i >= application_ids_.size()) application_ids_.resize(names_.size(), 0);
        if (application_ids_[i] == 0) application_ids_[i] = env_.is_application_class(names_[i]) ? 1 : 2;
        if (application_ids_[i] == 1) reached_.add(id);
    }
}

void flow_solver::set_up_platform_calls(class_id c) {
    const name_path k = class_of_id(c);
    if (env_.get_class_type(k).object_type == Hierarchy::ClassType::INTERFACE) return;
    for (const name_path& s : env_.all_supertypes(k)) {
        if (env_.is_application_class(s)) continue;
        const std::vector<Hierarchy::method_signature> methods = env_.get_class_type(s).instance_method;
        for (const Hierarchy::method_signature& m : methods) {
            if (m.name == u"<init>" || m.name == u"<clinit>") continue;
            // The implementation that c's objects run (an abstract class may leave an
            // interface's method to its subclasses).
            const name_path d = implementing_class(env_, k, m);
            if (d.empty() || !env_.is_application_class(d)) continue;
            node_values& receiver = at(platform_call_receiver(s, m));
            if (receiver.contains(c)) continue;
            receiver.add(c);
            changed_ = true;
        }
    }
}

flow_node flow_solver::platform_call_receiver(const name_path& s, const Hierarchy::method_signature& m) {
    const Dataflow::method_key key{false, s, m.name, m.parameters, m.return_type};
    if (auto it = platform_receivers_.find(key); it != platform_receivers_.end()) return it->second;
    const flow_node receiver = graph.new_node();
    std::vector<flow_node> arguments;
    for (const Java::inferred_type& slot : Java::parameter_slots(m.parameters))
        arguments.push_back(graph.node_of_type(slot));
    const bool passes_objects = s == Hierarchy::object_class_name ||
                                env_.get_class_type(s).object_type == Hierarchy::ClassType::INTERFACE;
    std::size_t slot = 0;
    for (const Type& t : m.parameters) {
        const Type e = Java::element_type(t);
        if (passes_objects && e.is_class() && slot < arguments.size())
            platform_arguments_.emplace_back(arguments[slot], intern_class(e.class_name()));
        slot += t == Type::LONG || t == Type::DOUBLE ? 2 : 1;
    }
    const flow_node result = m.return_type.is_class() || m.return_type.is_array() ? graph.new_node() : dummy_node;
    if (result != dummy_node) platform_results_.push_back(result);
    std::vector<std::pair<name_path, flow_node>> exns;
    for (name_path& e : env_.instance_method_exceptions(s, m.name, m.parameters, m.return_type)) {
        exns.emplace_back(std::move(e), graph.new_node());
        platform_results_.push_back(exns.back().second);
    }
    platform_calls_.push_back(Dataflow::virtual_call_site{m.name, m.parameters, m.return_type, receiver,
                                                          std::move(arguments), result, std::move(exns), {}});
    platform_receivers_.emplace(key, receiver);
    changed_ = true;
    return receiver;
}

bool flow_solver::lookup_method(const name_path& start, const ustring& name, const std::vector<Type>& parameters,
                                const Type& return_type, name_path& found) {
    name_path c = start;
    while (true) {
        const Hierarchy::ClassType& t = env_.get_class_type(c);
        if (std::any_of(t.instance_method.begin(), t.instance_method.end(),
                        [&](const auto& m) { return matches(m, name, parameters, return_type); })) {
            found = c;
            return true;
        }
        if (c == Hierarchy::object_class_name) {
            out_ << "method " << Unicode::to_sjis(name) << "\n";
            return false;
        }
        if (t.object_type == Hierarchy::ClassType::INTERFACE) {
            for (const name_path& i : t.interface_list)
                if (lookup_method(i, name, parameters, return_type, found)) return true;
        }
        c = t.super_class_name;
    }
}

name_path flow_solver::resolve_method_class(const name_path& c, const ustring& name,
                                            const std::vector<Type>& parameters, const Type& return_type) {
    name_path found;
    if (!lookup_method(c, name, parameters, return_type, found)) throw MethodNotFound();
    return found;
}

}  // namespace Solver
