// The class hierarchy and type environment: one record (`ClassType`) for every platform
// library class and every application class, the direct supertypes and subtypes of each, and
// the queries that the verifier, the class merger and the name shortener ask about them, all
// held by the `environment` object of a run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "toolkit/failures.hpp"
#include "toolkit/java/model.hpp"
#include "toolkit/java/values.hpp"
#include "toolkit/name_path.hpp"
#include "toolkit/unicode.hpp"

#pragma push_macro("VOID")
#undef VOID

namespace Hierarchy {

using Java::Modifier;
using Java::Type;

// A field of a class record: (modifiers, type, name).
struct variable_signature {
    std::vector<Modifier> modifiers;
    Type type;
    ustring name;
    bool operator==(const variable_signature&) const = default;
};

// A method of a class record: (modifiers, return type, name, parameter types, declared
// exception classes). Constructors are named "<init>", the class initializer "<clinit>".
struct method_signature {
    std::vector<Modifier> modifiers;
    Type return_type;
    ustring name;
    std::vector<Type> parameters;
    std::vector<name_path> exceptions;
    bool operator==(const method_signature&) const = default;
};

// The record of one platform or application class.
struct ClassType {
    enum class object_kind : std::uint8_t { CLASS, INTERFACE };
    static constexpr object_kind CLASS = object_kind::CLASS;          // order number 0
    static constexpr object_kind INTERFACE = object_kind::INTERFACE;  // order number 1

    std::vector<Modifier> modifier;                // 0 class modifiers
    object_kind object_type = CLASS;               // 1
    name_path super_class_name;                    // 2 java.lang.Object for interfaces and for itself
    std::vector<name_path> interface_list;         // 3 direct superinterfaces in declaration order
    std::vector<variable_signature> class_variable;     // 4 static fields
    std::vector<variable_signature> instance_variable;  // 5 other fields
    std::vector<method_signature> class_method;         // 6 static methods, "<clinit>" included
    std::vector<method_signature> instance_method;      // 7 other methods, "<init>" included
    bool operator==(const ClassType&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Tables

struct name_hash {
    std::size_t operator()(const name_path& n) const noexcept { return Java::hash_of(n); }
};

// A map from class names to values with one binding per key. Keys keep the order in which
// they were first added (so that writing a table out gives the same bytes on every run);
// replacing the value of a key keeps its place. References to values stay valid while the
// table grows.
template <class V>
class class_table {
public:
    using value_type = V;

    class_table() = default;
    class_table(class_table&&) noexcept = default;
    class_table& operator=(class_table&&) noexcept = default;
    // A copy keeps the order of the keys.
    class_table(const class_table& other) {
        reserve(other.size());
        other.for_each([&](const name_path& k, const V& v) { replace(k, v); });
    }
    class_table& operator=(const class_table& other) {
        if (this != &other) {
            class_table copy(other);
            *this = std::move(copy);
        }
        return *this;
    }

    bool contains(const name_path& key) const { return map_.find(key) != map_.end(); }
    // The value bound to the key, or nullptr.
    const V* find(const name_path& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it->second;
    }
    // The (key, value) binding of the key, or nullptr; its address stays while the table lives.
    const std::pair<const name_path, V>* find_entry(const name_path& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : &*it;
    }
    // The value bound to the key; `NotFound` when there is none.
    const V& at(const name_path& key) const {
        auto it = map_.find(key);
        if (it == map_.end()) throw NotFound();
        return it->second;
    }
    // Binds the key to the value, replacing (in place) the value it had.
    void replace(const name_path& key, V value) {
        auto [it, inserted] = map_.try_emplace(key, std::move(value));
        if (inserted) {
            order_.push_back(&*it);
        } else {
            it->second = std::move(value);
        }
    }
    std::size_t size() const noexcept { return map_.size(); }
    bool empty() const noexcept { return map_.empty(); }
    void clear() {
        order_.clear();
        map_.clear();
    }
    // Every (key, value) binding in the order in which the keys were first added.
    template <class F>
    void for_each(F&& f) const {
        for (const auto* entry : order_) f(entry->first, entry->second);
    }
    void reserve(std::size_t n) {
        map_.reserve(n);
        order_.reserve(n);
    }

    // Equal when they hold the same bindings, whatever their order.
    friend bool operator==(const class_table& a, const class_table& b) { return a.map_ == b.map_; }

private:
    std::unordered_map<name_path, V, name_hash> map_;
    std::vector<const std::pair<const name_path, V>*> order_;
};

// The application's classes by name. A name may hold several bindings: a lookup finds the
// most recently added one, and removing it uncovers the one before. Replacing the visible
// binding keeps its place. Iteration visits each name once, in the order in which the names
// were first added, with its visible binding.
class application_table {
public:
    bool contains(const name_path& key) const { return map_.find(key) != map_.end(); }
    // The visible binding, or nullptr.
    const Java::java_class* find(const name_path& key) const;
    // The visible binding; `NotFound` when there is none.
    const Java::java_class& at(const name_path& key) const;
    // Adds a binding that covers those the name already has.
    void add(const name_path& key, Java::java_class c);
    // Replaces the visible binding (adds one when the name has none).
    void replace(const name_path& key, Java::java_class c);
    // Removes the visible binding, uncovering the one before; nothing when there is none.
    void remove(const name_path& key);
    // Number of names with at least one binding.
    std::size_t size() const noexcept { return map_.size(); }
    bool empty() const noexcept { return map_.empty(); }
    void clear();
    // The names that have a binding, in the order in which they were first added.
    std::vector<name_path> names() const;
    // Each name with its visible binding, in the order of `names`.
    template <class F>
    void for_each(F&& f) const {
        for (const auto& key : order_) {
            auto it = map_.find(key);
            if (it != map_.end()) f(it->first, it->second.back());
        }
    }

private:
    // Bindings of one name, the visible (newest) one last; never empty in the map.
    std::unordered_map<name_path, std::vector<Java::java_class>, name_hash> map_;
    std::vector<name_path> order_;  // may name keys removed since; skipped on iteration
};

// java.lang.Object.
inline const name_path object_class_name{"java", "lang", "Object"};

// Consulted for a class that is neither in the tables nor an application class.
using class_loader_function = std::function<ClassType(const name_path&)>;
// Fails with `ClassNotFound` of the name.
ClassType default_class_loader(const name_path& name);

// The target library a tool carries: its three hierarchy images (images.hpp) and what it sets
// for the verifier. Static data; a tool reads it once its arguments are checked.
struct library_data {
    std::string_view type_environment;
    std::string_view hierarchy;
    std::string_view inheritance;
    // Handlers take the locals of the instructions that flow into them, not of their whole
    // range (the newer phone verifiers).
    bool coarse_handler_mode = false;
};

// What the verifier does besides its checks, set by the target and the command line.
struct verifier_options {
    bool coarse_handler_mode = false;
    // Traces each method analysed and verified, and each failed unification.
    bool verbose = false;
    bool operator==(const verifier_options&) const = default;
};

class ancestry;

// The class environment of one run: the records of the target library's classes and of the
// application's classes, their direct supertypes and subtypes, the application classes
// themselves, and the options of the target. A tool builds one from its library, registers
// the application's classes and hands it by reference to everything that asks about classes.
//
// The tables:
//   - the record (`ClassType`) of every class looked up so far;
//   - its direct supertypes: the superclass first, then the interfaces in order (for
//     java.lang.Object only its interfaces, that is none);
//   - its direct subtypes: the classes and interfaces that name it as a direct supertype, the
//     most recently registered first, without duplicates;
//   - the application classes by name.
// Every query may add entries (a class is registered at its first lookup). References
// returned by the lookups stay valid until the tables are restored: entries are never
// removed, and a record, once entered, never changes (a subtype list may grow in place).
//
// Work that queries the hierarchy on several threads at once gives each thread an overlay
// (the constructor taking the shared environment): while the overlay lives, the registrations
// its lookups make (the first lookup of a class, the empty subtype lists of `all_subclasses`)
// go to tables of its own, consulted after the shared ones. The shared environment is only
// read, so any number of threads, each with its own overlay, may query at once, as long as
// nothing changes the shared environment meanwhile. A record depends only on its class, so
// the answers are the ones the shared tables would give; a lookup that fails fails in the same
// way. The overlay's entries are dropped with it unless `publish` moves them into the shared
// environment (while no other thread uses it). Overlays nest.
class environment {
public:
    // Empty tables, `default_class_loader`, default options.
    environment();
    // The tables of the library images; the verifier's coarse handler mode as the library says.
    // Fails with `BadImage` (images.hpp).
    explicit environment(const library_data& library);
    // An overlay over the shared environment (which must outlive it).
    explicit environment(environment& shared);
    ~environment();
    environment(const environment&) = delete;
    environment& operator=(const environment&) = delete;

    // -- Options and loader (an overlay uses those of the environment it lies over)
    verifier_options& options() { return root().options_; }
    const verifier_options& options() const { return root().options_; }
    void set_class_loader(class_loader_function loader) { root().class_loader_ = std::move(loader); }
    // Output of the run's traces goes to the string given (a worker's lines, printed later in
    // order by the thread that started it), or to the process console (nullptr, the default;
    // an overlay writes where the environment below it writes unless given its own).
    void capture_output(std::string* into) { capture_ = into; }
    // Where output goes: the string given to this environment or to the nearest one below
    // it, or nullptr for the process console.
    std::string* capture() const;
    void out(std::string_view text) const;

    // -- Tables
    // The application classes (of the shared environment, for an overlay).
    application_table& application_classes() { return root().applications_; }
    const application_table& application_classes() const { return root().applications_; }
    const class_table<ClassType>& types() const { return types_; }
    const class_table<std::vector<name_path>>& supertypes() const { return supertypes_; }
    const class_table<std::vector<name_path>>& subtypes() const { return subtypes_; }
    // Enters a hand-made record with its direct supertypes (tests and tools that build
    // records themselves); the subtype lists are left to `add_subtype_link`.
    void enter(const name_path& name, ClassType record, std::vector<name_path> supers);
    // Replaces the three tables of this environment by those of the images (each from offset
    // 0). All three are read before any table is replaced, so a bad image (`BadImage`) leaves
    // the tables as they were. The application classes, loader and options stay.
    void restore(std::string_view type_environment_image, std::string_view hierarchy_image,
                 std::string_view inheritance_image);
    // Moves the overlay's entries into the environment it lies over, in the order they were
    // made. Nothing for a shared environment.
    void publish();

    // -- Registration and lookups
    // Adds (its name -> it) to the application classes, covering an earlier class of that name.
    void add_application_class(const Java::java_class& c);
    bool is_application_class(const name_path& name) const;

    // The record of the class, registering it (with every class its supertypes, field types,
    // method types and exception classes name) on first use. Fails with `ClassNotFound` of the
    // first class that is missing; what was registered before the failure stays.
    const ClassType& get_class_type(const name_path& name);

    // Links c under s in the subtype lists: c goes in front unless s already lists it.
    void add_subtype_link(const name_path& s, const name_path& c);

    // The direct supertypes of a registered class (`NotFound` when it has none entered).
    const std::vector<name_path>& direct_supertypes(const name_path& name) const;

    // Refuses application classes that no hierarchy can hold, as a JVM refuses to load them:
    // a class or interface that lies below itself (a cycle of superclasses or superinterfaces,
    // which would make every walk up the hierarchy endless), a class whose superclass is an
    // interface, and a class or interface that names a class among its interfaces. Fails with
    // `Error` naming the class, the first in registration order for a cycle. Supertypes that
    // are neither platform nor application classes are left to the lookups that need them; a
    // platform class keeps winning over an application class of its name. The drivers call it
    // once all application classes are registered, before anything looks them up.
    void check_application_hierarchy();

    // Registers the class as `get_class_type` does when it and every class it needs can be
    // found, and registers nothing when one of them cannot (any failure of the lookup);
    // returns whether it was registered. Lets work that runs on several threads afterwards
    // find the class in the shared tables without a failure there being decided early.
    bool register_completely(const name_path& name);

    // -- Queries
    // Whether the class is a class (not an interface).
    bool is_class(const name_path& name);

    // Whether a lies below b: b is java.lang.Object, or b is a direct supertype of a or of one
    // of a's supertypes (interfaces included). No class other than java.lang.Object lies below
    // itself unless it names itself as a supertype. Ends on cyclic hierarchies. Each class's
    // place in the hierarchy is worked out once, so a query costs the logarithm of the depth.
    bool is_subclass(const name_path& a, const name_path& b);

    // Whether a value of type a may stand where b is asked for in the verifier's sense: the
    // primitive widening table (int accepts byte, char, short, int; ...), class types by
    // `is_subclass`, arrays element-wise, and an array for any class type.
    bool is_type_assignable(const Type& a, const Type& b);

    // The class and every supertype once, in the reverse of breadth-first order: the class last.
    std::vector<name_path> all_supertypes(const name_path& name);

    // The class and every class below it (reached through interfaces too), the farthest first;
    // interfaces are left out (so an interface nothing implements gives the empty list).
    std::vector<name_path> all_subclasses(const name_path& name);

    // The first candidate that lies below every other one (interfaces dropped first when
    // classes_only). Fails with `NoLeastClass` when there is none.
    name_path least_class(bool classes_only, const std::vector<name_path>& candidates);

    // The least of the common supertypes of a and b (interfaces only count when one of them is
    // an interface). Fails with `NoLeastClass` when there is none.
    name_path least_common_superclass(const name_path& a, const name_path& b);

    // The declared exceptions of the static method, searched in the class, then up its
    // superclass chain. Fails with `MethodNotFound` (the class, name, parameters).
    std::vector<name_path> class_method_exceptions(const name_path& c, const ustring& name,
                                                   const std::vector<Type>& parameters, const Type& return_type);

    // The declared exceptions of the instance method, searched in the class, then up its
    // superclass chain, then breadth-first through the superinterfaces of the class and of its
    // superclasses. Fails with `MethodNotFound` (java.lang.Object, name, parameters).
    std::vector<name_path> instance_method_exceptions(const name_path& c, const ustring& name,
                                                      const std::vector<Type>& parameters, const Type& return_type);

    // The record of a registered class, or nullptr (no registration).
    const ClassType* find_type(const name_path& name) const;

private:
    friend class ancestry;
    environment& root() { return shared_ ? shared_->root() : *this; }
    const environment& root() const { return shared_ ? shared_->root() : *this; }
    const std::vector<name_path>* find_subtypes(const name_path& name) const;
    // The table entry holding the class's supertypes: one object per registered class across
    // an overlay and the environments below it.
    const std::pair<const name_path, std::vector<name_path>>* supertypes_entry(const name_path& name) const;
    std::vector<name_path> register_class(const name_path& c);
    bool walk_is_subclass(const name_path& a, const name_path& b);

    environment* shared_ = nullptr;
    std::string* capture_ = nullptr;
    class_table<ClassType> types_;
    class_table<std::vector<name_path>> supertypes_;
    class_table<std::vector<name_path>> subtypes_;
    application_table applications_;
    class_loader_function class_loader_ = default_class_loader;
    verifier_options options_;
    std::unique_ptr<ancestry> ancestry_;
};

// The class record of an application class: the class initializer as "<clinit>" first among
// the class methods; the constructors as "<init>", then the abstract methods, then the
// instance methods with a body among the instance methods; constants and attribute flags
// dropped.
ClassType class_type_of(const Java::java_class& c);

// The elements of l2 that are in l1, in l2's order.
std::vector<name_path> intersect_class_lists(const std::vector<name_path>& l1, const std::vector<name_path>& l2);

}  // namespace Hierarchy

#pragma pop_macro("VOID")

template <>
struct std::hash<Hierarchy::variable_signature> {
    std::size_t operator()(const Hierarchy::variable_signature& s) const noexcept {
        return Java::hash_fields(s.modifiers, s.type, s.name);
    }
};
template <>
struct std::hash<Hierarchy::method_signature> {
    std::size_t operator()(const Hierarchy::method_signature& s) const noexcept {
        return Java::hash_fields(s.modifiers, s.return_type, s.name, s.parameters, s.exceptions);
    }
};
template <>
struct std::hash<Hierarchy::ClassType> {
    std::size_t operator()(const Hierarchy::ClassType& t) const noexcept {
        return Java::hash_fields(t.modifier, t.object_type, t.super_class_name, t.interface_list, t.class_variable,
                                 t.instance_variable, t.class_method, t.instance_method);
    }
};
