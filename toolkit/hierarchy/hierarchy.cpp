#include "toolkit/hierarchy/hierarchy.hpp"

#include <algorithm>
#include <deque>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "toolkit/console.hpp"
#include "toolkit/hierarchy/ancestry.hpp"
#include "toolkit/java/printers.hpp"

#pragma push_macro("VOID")
#undef VOID

namespace Hierarchy {

using Java::java_class;
using name_set = std::unordered_set<name_path, name_hash>;

// ---------------------------------------------------------------------------------------------
// The environment and its overlays

environment::environment() = default;

environment::environment(const library_data& library) {
    restore(library.type_environment, library.hierarchy, library.inheritance);
    options_.coarse_handler_mode = library.coarse_handler_mode;
}

environment::environment(environment& shared) : shared_(&shared) {}

environment::~environment() = default;

void environment::out(std::string_view text) const { Console::out_to(capture(), text); }

std::string* environment::capture() const {
    for (const environment* e = this; e; e = e->shared_)
        if (e->capture_) return e->capture_;
    return nullptr;
}

// A class is entered in the record and supertype tables only where it is not found, so no two
// of the tables that an overlay sees hold the same class there.
const ClassType* environment::find_type(const name_path& name) const {
    for (const environment* e = this; e; e = e->shared_)
        if (const auto* t = e->types_.find(name)) return t;
    return nullptr;
}

const std::pair<const name_path, std::vector<name_path>>* environment::supertypes_entry(const name_path& name) const {
    for (const environment* e = this; e; e = e->shared_)
        if (const auto* s = e->supertypes_.find_entry(name)) return s;
    return nullptr;
}

// An overlay's subtype list replaces the one of the same class in the environments below.
const std::vector<name_path>* environment::find_subtypes(const name_path& name) const {
    for (const environment* e = this; e; e = e->shared_)
        if (const auto* s = e->subtypes_.find(name)) return s;
    return nullptr;
}

void environment::enter(const name_path& name, ClassType record, std::vector<name_path> supers) {
    types_.replace(name, std::move(record));
    supertypes_.replace(name, std::move(supers));
    ancestry_.reset();
}

void environment::publish() {
    if (!shared_) return;
    class_table<ClassType> types = std::move(types_);
    class_table<std::vector<name_path>> supers = std::move(supertypes_);
    class_table<std::vector<name_path>> subs = std::move(subtypes_);
    types_ = {};
    supertypes_ = {};
    subtypes_ = {};
    ancestry_.reset();
    types.for_each([&](const name_path& k, const ClassType& v) { shared_->types_.replace(k, v); });
    supers.for_each([&](const name_path& k, const std::vector<name_path>& v) { shared_->supertypes_.replace(k, v); });
    subs.for_each([&](const name_path& k, const std::vector<name_path>& v) { shared_->subtypes_.replace(k, v); });
}

// ---------------------------------------------------------------------------------------------
// application_table

const java_class* application_table::find(const name_path& key) const {
    auto it = map_.find(key);
    return it == map_.end() ? nullptr : &it->second.back();
}

const java_class& application_table::at(const name_path& key) const {
    auto it = map_.find(key);
    if (it == map_.end()) throw NotFound();
    return it->second.back();
}

void application_table::add(const name_path& key, java_class c) {
    auto [it, inserted] = map_.try_emplace(key);
    if (inserted) order_.push_back(key);
    it->second.push_back(std::move(c));
}

void application_table::replace(const name_path& key, java_class c) {
    auto [it, inserted] = map_.try_emplace(key);
    if (inserted) {
        order_.push_back(key);
        it->second.push_back(std::move(c));
    } else {
        it->second.back() = std::move(c);
    }
}

void application_table::remove(const name_path& key) {
    auto it = map_.find(key);
    if (it == map_.end()) return;
    it->second.pop_back();
    if (it->second.empty()) {
        map_.erase(it);
        order_.erase(std::find(order_.begin(), order_.end(), key));
    }
}

void application_table::clear() {
    map_.clear();
    order_.clear();
}

std::vector<name_path> application_table::names() const { return order_; }

// ---------------------------------------------------------------------------------------------
// Registration

ClassType default_class_loader(const name_path& name) { throw ClassNotFound(name); }

void environment::add_application_class(const java_class& c) { application_classes().add(c.name, c); }

bool environment::is_application_class(const name_path& name) const { return application_classes().contains(name); }

ClassType class_type_of(const java_class& c) {
    ClassType t;
    t.modifier = c.modifiers;
    t.object_type = c.is_interface ? ClassType::INTERFACE : ClassType::CLASS;
    t.super_class_name = c.super_class;
    t.interface_list = c.interfaces;
    auto variable = [](const Java::variable_decl& v) { return variable_signature{v.modifiers, v.type, v.name}; };
    auto method = [](const Java::method_decl& m) {
        return method_signature{m.modifiers, m.return_type, m.name, m.parameters, m.exceptions};
    };
    for (const auto& v : c.class_variables) t.class_variable.push_back(variable(v));
    for (const auto& v : c.instance_variables) t.instance_variable.push_back(variable(v));
    if (c.class_initializer) {
        const auto& i = *c.class_initializer;
        t.class_method.push_back({i.modifiers, i.return_type, u"<clinit>", i.parameters, i.exceptions});
    }
    for (const auto& [m, code] : c.class_methods) t.class_method.push_back(method(m));
    for (const auto& k : c.constructors)
        t.instance_method.push_back({k.modifiers, k.return_type, u"<init>", k.parameters, k.exceptions});
    for (const auto& m : c.abstract_methods) t.instance_method.push_back(method(m));
    for (const auto& [m, code] : c.instance_methods) t.instance_method.push_back(method(m));
    return t;
}

void environment::add_subtype_link(const name_path& s, const name_path& c) {
    const auto* old = find_subtypes(s);
    if (!old) {
        subtypes_.replace(s, {c});
    } else if (std::find(old->begin(), old->end(), c) == old->end()) {
        std::vector<name_path> list;
        list.reserve(old->size() + 1);
        list.push_back(c);
        list.insert(list.end(), old->begin(), old->end());
        subtypes_.replace(s, std::move(list));
    }
}

const std::vector<name_path>& environment::direct_supertypes(const name_path& name) const {
    if (const auto* entry = supertypes_entry(name)) return entry->second;
    throw NotFound();
}

namespace {

// The classes whose records a newly registered class needs, in loading order: the
// superclass, each interface, the classes inside the field types (class variables first),
// then for each method (class methods first) the classes inside its return type and
// parameter types and its exception classes.
std::vector<name_path> member_classes(const ClassType& t) {
    std::vector<name_path> out;
    auto type = [&](const Type& ty) {
        const Type inner = ty.innermost();
        if (inner.is_class()) out.push_back(inner.class_name());
    };
    out.push_back(t.super_class_name);
    out.insert(out.end(), t.interface_list.begin(), t.interface_list.end());
    for (const auto* vars : {&t.class_variable, &t.instance_variable})
        for (const auto& v : *vars) type(v.type);
    for (const auto* methods : {&t.class_method, &t.instance_method}) {
        for (const auto& m : *methods) {
            type(m.return_type);
            for (const auto& p : m.parameters) type(p);
            out.insert(out.end(), m.exceptions.begin(), m.exceptions.end());
        }
    }
    return out;
}

}  // namespace

// Enters a class that is not yet known into the three tables and returns the classes that
// it needs in turn.
std::vector<name_path> environment::register_class(const name_path& c) {
    ClassType t;
    if (const auto* app = application_classes().find(c)) {
        t = class_type_of(*app);
    } else {
        t = root().class_loader_(c);
    }
    std::vector<name_path> supers;
    if (c != object_class_name) supers.push_back(t.super_class_name);
    supers.insert(supers.end(), t.interface_list.begin(), t.interface_list.end());
    std::vector<name_path> needed = member_classes(t);
    types_.replace(c, std::move(t));
    supertypes_.replace(c, supers);
    for (const auto& s : supers) add_subtype_link(s, c);
    return needed;
}

const ClassType& environment::get_class_type(const name_path& name) {
    if (const auto* t = find_type(name)) return *t;
    // Depth-first over the classes each newly registered class needs, in the same order as
    // loading each one's member types recursively, but with an explicit stack so that a long
    // chain of classes cannot exhaust the call stack. A class is entered before the classes
    // it needs, so classes that refer to each other are registered once.
    struct frame {
        std::vector<name_path> needed;
        std::size_t next = 0;
    };
    std::vector<frame> stack;
    stack.push_back({register_class(name)});
    while (!stack.empty()) {
        frame& top = stack.back();
        if (top.next == top.needed.size()) {
            stack.pop_back();
            continue;
        }
        const name_path& c = top.needed[top.next++];
        if (find_type(c)) continue;
        auto needed = register_class(c);  // may invalidate `top`
        stack.push_back({std::move(needed)});
    }
    return *find_type(name);
}

namespace {

// What the hierarchy check needs of a class: its kind and its direct supertypes, from the
// record already registered (a platform class) or else from the application class.
struct supertype_view {
    bool is_interface = false;
    std::vector<const name_path*> supertypes;  // the superclass (when named) first, then the interfaces
    bool has_superclass = false;
    bool application = false;
};

std::optional<supertype_view> view_of(const environment& env, const name_path& c) {
    supertype_view v;
    const name_path* super = nullptr;
    const std::vector<name_path>* interfaces = nullptr;
    if (const ClassType* t = env.find_type(c)) {
        v.is_interface = t->object_type == ClassType::INTERFACE;
        super = &t->super_class_name;
        interfaces = &t->interface_list;
    } else if (const java_class* k = env.application_classes().find(c)) {
        v.is_interface = k->is_interface;
        super = &k->super_class;
        interfaces = &k->interfaces;
        v.application = true;
    } else {
        return std::nullopt;
    }
    v.has_superclass = c != object_class_name && !super->empty();
    if (v.has_superclass) v.supertypes.push_back(super);
    for (const auto& i : *interfaces) v.supertypes.push_back(&i);
    return v;
}

// The first class, in the order of `roots` and then depth-first, that is met again while its
// own supertypes are being walked: it lies on a cycle. Each class is walked once.
std::optional<name_path> class_on_cycle(const environment& env, const std::vector<name_path>& roots) {
    enum class mark : std::uint8_t { walking, done };
    std::unordered_map<name_path, mark, name_hash> marks;
    struct frame {
        name_path name;
        supertype_view view;
        std::size_t next = 0;
    };
    for (const name_path& root : roots) {
        if (marks.count(root)) continue;
        std::vector<frame> stack;
        auto enter = [&](const name_path& c) {
            std::optional<supertype_view> v = view_of(env, c);
            if (!v) {
                marks.emplace(c, mark::done);
                return;
            }
            marks.emplace(c, mark::walking);
            stack.push_back({c, std::move(*v)});
        };
        enter(root);
        while (!stack.empty()) {
            frame& top = stack.back();
            if (top.next == top.view.supertypes.size()) {
                marks[top.name] = mark::done;
                stack.pop_back();
                continue;
            }
            const name_path& s = *top.view.supertypes[top.next++];
            auto it = marks.find(s);
            if (it == marks.end()) {
                enter(s);  // may invalidate `top`
            } else if (it->second == mark::walking) {
                return s;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

void environment::check_application_hierarchy() {
    const std::vector<name_path> names = application_classes().names();
    if (auto c = class_on_cycle(*this, names))
        throw Error("cyclic inheritance: " + Java::string_of_class_name(*c) + " lies below itself");
    for (const name_path& c : names) {
        const std::optional<supertype_view> v = view_of(*this, c);
        if (!v || !v->application) continue;  // a platform class of that name is the one used
        for (std::size_t k = 0; k < v->supertypes.size(); ++k) {
            const name_path& s = *v->supertypes[k];
            const std::optional<supertype_view> sv = view_of(*this, s);
            if (!sv) continue;
            const std::string what = v->is_interface ? "interface " : "class ";
            if (k == 0 && v->has_superclass) {
                // The superclass of an interface (java.lang.Object in a valid class file) is left alone.
                if (!v->is_interface && sv->is_interface)
                    throw Error(what + Java::string_of_class_name(c) + " extends interface " +
                                Java::string_of_class_name(s));
            } else if (!sv->is_interface) {
                throw Error(what + Java::string_of_class_name(c) + (v->is_interface ? " extends" : " implements") +
                            " class " + Java::string_of_class_name(s));
            }
        }
    }
}

bool environment::register_completely(const name_path& name) {
    if (find_type(name)) return true;
    environment attempt(*this);
    try {
        attempt.get_class_type(name);
    } catch (...) {
        // Whatever the lookup raised, it raises again when the class is looked up later.
        return false;
    }
    attempt.publish();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Queries

bool environment::is_class(const name_path& name) { return get_class_type(name).object_type == ClassType::CLASS; }

bool environment::is_subclass(const name_path& a, const name_path& b) {
    get_class_type(a);
    get_class_type(b);
    if (b == object_class_name) return true;
    if (!ancestry_) ancestry_ = std::make_unique<ancestry>(*this);
    if (std::optional<bool> known = ancestry_->lies_below(a, b)) return *known;
    return walk_is_subclass(a, b);
}

// The answer by walking up from a, for the classes whose place `ancestry` cannot work out
// (a hierarchy that is not a tree of classes with interfaces beside it).
bool environment::walk_is_subclass(const name_path& a, const name_path& b) {
    // Depth-first through the supertypes of a, each class visited once so that a class file
    // naming itself (or a class that names it back) as a supertype cannot make this loop.
    name_set visited{a};
    std::vector<name_path> stack{a};
    while (!stack.empty()) {
        name_path x = std::move(stack.back());
        stack.pop_back();
        get_class_type(x);
        const auto& supers = direct_supertypes(x);
        if (std::find(supers.begin(), supers.end(), b) != supers.end()) return true;
        for (auto it = supers.rbegin(); it != supers.rend(); ++it)
            if (visited.insert(*it).second) stack.push_back(*it);
    }
    return false;
}

bool environment::is_type_assignable(const Type& a, const Type& b) {
    using K = Type::Kind;
    const K ka = a.kind(), kb = b.kind();
    auto numeric_up_to = [&](K widest) {
        // byte, char, short, int, long, float, double in order of widening; short is the only
        // one that accepts byte but not char.
        return kb >= K::BYTE && kb <= widest && kb <= K::DOUBLE;
    };
    switch (ka) {
        case K::VOID:
        case K::BOOLEAN:
        case K::BYTE:
        case K::CHAR:
            return ka == kb;
        case K::SHORT:
            return kb == K::BYTE || kb == K::SHORT;
        case K::INT:
            return numeric_up_to(K::INT);
        case K::LONG:
            return numeric_up_to(K::LONG);
        case K::FLOAT:
            return numeric_up_to(K::FLOAT);
        case K::DOUBLE:
            return numeric_up_to(K::DOUBLE);
        case K::CLASS:
            return kb == K::CLASS && (a.class_name() == b.class_name() || is_subclass(a.class_name(), b.class_name()));
        case K::ARRAY: {
            // Peel array dimensions off both sides together instead of recursing.
            Type x = a, y = b;
            while (x.is_array()) {
                if (y.is_class()) return true;
                if (!y.is_array()) return false;
                x = x.element();
                y = y.element();
            }
            return is_type_assignable(x, y);
        }
    }
    return false;
}

std::vector<name_path> environment::all_supertypes(const name_path& c) {
    get_class_type(c);
    std::vector<name_path> reversed{c};  // built back to front, c first
    name_set seen{c};
    std::deque<name_path> queue(direct_supertypes(c).begin(), direct_supertypes(c).end());
    while (!queue.empty()) {
        name_path h = std::move(queue.front());
        queue.pop_front();
        if (!seen.insert(h).second) continue;
        const auto& supers = direct_supertypes(h);
        queue.insert(queue.end(), supers.begin(), supers.end());
        reversed.push_back(std::move(h));
    }
    return {reversed.rbegin(), reversed.rend()};
}

std::vector<name_path> environment::all_subclasses(const name_path& c) {
    get_class_type(c);
    if (!find_subtypes(c)) subtypes_.replace(c, {});
    std::vector<name_path> reversed{c};
    name_set seen{c};
    std::deque<name_path> queue(find_subtypes(c)->begin(), find_subtypes(c)->end());
    while (!queue.empty()) {
        name_path h = std::move(queue.front());
        queue.pop_front();
        if (!seen.insert(h).second) continue;
        if (!find_subtypes(h)) subtypes_.replace(h, {});
        const auto& subs = *find_subtypes(h);
        queue.insert(queue.end(), subs.begin(), subs.end());
        reversed.push_back(std::move(h));
    }
    std::vector<name_path> result;
    for (auto it = reversed.rbegin(); it != reversed.rend(); ++it)
        if (is_class(*it)) result.push_back(std::move(*it));
    return result;
}

name_path environment::least_class(bool classes_only, const std::vector<name_path>& candidates) {
    std::vector<const name_path*> remaining;
    for (const auto& c : candidates)
        if (!classes_only || is_class(c)) remaining.push_back(&c);
    // Classes in a tree: the deepest one is the least, or there is none; the pairwise test
    // below would cost the square of the candidates (a whole superclass chain, often).
    bool registered = true;
    for (const auto* c : remaining) registered = registered && find_type(*c);
    if (registered && remaining.size() > 2) {
        if (!ancestry_) ancestry_ = std::make_unique<ancestry>(*this);
        if (auto least = ancestry_->least_of_classes(remaining)) {
            if (!least->first) throw NoLeastClass();
            return *remaining[least->second];
        }
    }
    for (const auto* x : remaining) {
        bool below_all = true;
        for (const auto* y : remaining) {
            if (!(*x == *y || is_subclass(*x, *y))) {
                below_all = false;
                break;
            }
        }
        if (below_all) return *x;
    }
    throw NoLeastClass();
}

name_path environment::least_common_superclass(const name_path& a, const name_path& b) {
    const bool a_is_class = is_class(a);
    const bool classes_only = is_class(b) && a_is_class;
    return least_class(classes_only, intersect_class_lists(all_supertypes(a), all_supertypes(b)));
}

namespace {

const method_signature* find_method(const std::vector<method_signature>& methods, const ustring& name,
                                    const std::vector<Type>& parameters, const Type& return_type) {
    for (const auto& m : methods)
        if (m.return_type == return_type && m.parameters == parameters && m.name == name) return &m;
    return nullptr;
}

}  // namespace

std::vector<name_path> environment::class_method_exceptions(const name_path& c, const ustring& name,
                                               const std::vector<Type>& parameters, const Type& return_type) {
    // The class itself first, then its superclass chain, each class once: code compiled for
    // newer targets names the class through which a static method is called, which may
    // inherit it, and every JVM resolves such calls up the chain.
    name_set seen;
    for (name_path x = c; seen.insert(x).second;) {
        const ClassType& t = get_class_type(x);
        if (const auto* m = find_method(t.class_method, name, parameters, return_type)) return m->exceptions;
        if (x == object_class_name) break;
        x = t.super_class_name;
    }
    throw MethodNotFound(c, name, parameters);
}

std::vector<name_path> environment::instance_method_exceptions(const name_path& c, const ustring& name,
                                                  const std::vector<Type>& parameters, const Type& return_type) {
    // The class and its superclass chain first, each class once (a class file may name
    // itself, or a class naming it back, as its superclass).
    std::vector<name_path> chain;
    name_set in_chain;
    for (name_path x = c; in_chain.insert(x).second;) {
        const ClassType& t = get_class_type(x);
        if (const auto* m = find_method(t.instance_method, name, parameters, return_type)) return m->exceptions;
        chain.push_back(x);
        if (x == object_class_name) break;
        x = t.super_class_name;
    }
    // Then the superinterfaces of those classes, breadth first: a call compiled against a
    // sub-interface, or against an abstract class that does not redeclare an interface
    // method, names a class whose chain does not declare the method itself.
    std::deque<name_path> queue;
    for (const auto& x : chain) {
        const auto& interfaces = get_class_type(x).interface_list;
        queue.insert(queue.end(), interfaces.begin(), interfaces.end());
    }
    name_set seen;
    while (!queue.empty()) {
        name_path h = std::move(queue.front());
        queue.pop_front();
        if (!seen.insert(h).second) continue;
        const ClassType& t = get_class_type(h);
        if (const auto* m = find_method(t.instance_method, name, parameters, return_type)) return m->exceptions;
        queue.insert(queue.end(), t.interface_list.begin(), t.interface_list.end());
    }
    throw MethodNotFound(object_class_name, name, parameters);
}

std::vector<name_path> intersect_class_lists(const std::vector<name_path>& l1, const std::vector<name_path>& l2) {
    const name_set in_l1(l1.begin(), l1.end());
    std::vector<name_path> out;
    for (const auto& x : l2)
        if (in_l1.count(x)) out.push_back(x);
    return out;
}

}  // namespace Hierarchy

#pragma pop_macro("VOID")
