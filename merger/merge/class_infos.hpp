// The class-info store: for every class the merger looks at, what the class will hold in the
// output after the merges decided so far (superclass, interfaces, fields with the input fields
// whose values they hold, constructors and methods with the input bodies they will run).
// Unused members never enter it; signature-only methods enter it without a body.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "merger/flow/usage_store.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/java/code.hpp"
#include "toolkit/java/values.hpp"
#include "toolkit/name_path.hpp"
#include "toolkit/ordered_map.hpp"

#pragma push_macro("VOID")
#undef VOID

namespace Transformer {

using Java::Type;
using Unicode::ustring;

// (absorbed class, surviving class) pairs, the newest merge first; every survivor is final, so
// one `Java::substitute` gives the class that now holds a class.
using merge_map = std::vector<std::pair<name_path, name_path>>;

// An input field as its class declares it: (class, name, type).
using member_ref = Java::field_ref;

struct field_entry {
    ustring name;
    Type type;
    // The input fields whose values this field holds; the field's own last.
    std::vector<member_ref> provenance;
    bool operator==(const field_entry&) const = default;
};

// The code of one input method, named as its class declares it (types not renamed).
struct single_body {
    name_path class_name;
    ustring name;
    std::vector<Type> parameters;
    Type return_type;
    bool operator==(const single_body&) const = default;
};
// No code: the method is signature only.
struct null_body {
    bool operator==(const null_body&) const = default;
};
// One body per merged class; the output method chooses among them by the object's class.
struct merged_bodies {
    std::vector<single_body> bodies;
    bool operator==(const merged_bodies&) const = default;
};
// The code of an input constructor, reached through a descriptor with `extra` appended.
struct extended_body {
    std::vector<Type> extra;
    single_body body;
    bool operator==(const extended_body&) const = default;
};
using method_body = std::variant<null_body, single_body, merged_bodies, extended_body>;

struct method_entry {
    ustring name;
    std::vector<Type> parameters;
    Type return_type;
    std::vector<name_path> exceptions;
    method_body body;
    bool operator==(const method_entry&) const = default;
};

// Every member has an initializer, so that a designated initializer may name only some.
struct class_info {
    name_path super_class = {};
    std::vector<name_path> interfaces = {};
    std::vector<field_entry> class_variables = {};
    std::vector<method_entry> constructors = {};  // each named "<init>"
    std::vector<field_entry> instance_variables = {};
    // The input classes whose class initializer this class runs, in order.
    std::vector<name_path> static_initializers = {};
    std::vector<method_entry> class_methods = {};
    std::vector<method_entry> instance_methods = {};  // abstract ones included
    bool operator==(const class_info&) const = default;
};

// Class name -> class_info, iterated in the order in which the names were first added (the
// dump and the output come out the same on every run). One binding per name.
class class_info_table {
public:
    const class_info* find(const name_path& c) const;
    void replace(const name_path& c, class_info info);
    void remove(const name_path& c);
    std::size_t size() const noexcept { return map_.size(); }
    // The names in order.
    std::vector<name_path> names() const;
    template <class F>
    void for_each(F&& f) const {
        for (const auto& [c, info] : map_) f(c, info);
    }

private:
    Toolkit::ordered_map<name_path, class_info, Java::value_hash> map_;
};

// The store of one run. Reads the run's usage store and the class hierarchy of its environment.
class class_info_store {
public:
    class_info_store(Hierarchy::environment& env, const usage_store& usage) : env_(env), usage_(usage) {}

    class_info_table& table() noexcept { return table_; }
    const usage_store& usage() const noexcept { return usage_; }
    Hierarchy::environment& env() const noexcept { return env_; }
    const class_info_table& table() const noexcept { return table_; }

    // The class's info, created from its hierarchy record when missing.
    const class_info& get_class_info(const merge_map& m, const name_path& c);

    // The first short name that no class or instance variable (fields), or no class or
    // instance method (methods) of the class bears, nor any of `also_taken`: the names that
    // the members a merge is about to add will bring.
    ustring fresh_field_name(const merge_map& m, const name_path& c, const std::vector<ustring>& also_taken = {});
    ustring fresh_method_name(const merge_map& m, const name_path& c, const std::vector<ustring>& also_taken = {});
    bool has_class_variable(const merge_map& m, bool flag, const name_path& c, const ustring& name, const Type& t);
    bool has_method(const merge_map& m, bool is_static, const name_path& c, const ustring& name,
                    const std::vector<Type>& parameters, const Type& return_type);

    // Whether an instance method of that signature is declared by the class or an application
    // superclass, or overrides a method of the first platform class above them.
    bool has_method_in_hierarchy(const merge_map& m, const name_path& c, const ustring& name,
                                 const std::vector<Type>& parameters, const Type& return_type);
    // Whether the class would hold two members of one name and descriptor once every type
    // goes through the map: two methods (class and instance methods together, as the class
    // file holds them), two constructors or two fields (class and instance variables together).
    bool has_colliding_members(const merge_map& m, const name_path& c);
    // The highest class declaring the instance method: above the application classes when a
    // platform superclass declares it, else the highest application class from c up.
    name_path top_declaring_class(const merge_map& m, const name_path& c, const ustring& name,
                                  const std::vector<Type>& parameters, const Type& return_type);

    // The updates of one merge of x into y.
    // Every entry names y wherever it named x (superclass, field and method types, exceptions).
    void rename_class(const name_path& x, const name_path& y);
    void add_static_initializer(const merge_map& m, const name_path& c, const std::vector<name_path>& classes);
    void add_interfaces(const merge_map& m, const name_path& c, const std::vector<name_path>& interfaces);
    void add_class_variable(const merge_map& m, const name_path& c, const field_entry& f);
    // Places each entry on the first free field of its type of the class, then of its
    // superclasses; Io::Error "add_instance_variable" when java.lang.Object is reached.
    void add_instance_variable(const merge_map& m, const name_path& c, const std::vector<field_entry>& entries);
    // Whether the entries all find fields of their types in c, or (when `up`) in application
    // classes from c up.
    bool can_place_instance_variables(const merge_map& m, const name_path& c, const std::vector<field_entry>& entries,
                                      bool up);
    void add_class_method(const merge_map& m, const name_path& c, const method_entry& e);
    // Adds a constructor; one whose parameters clash gets the next free type suffix.
    void add_constructor(const merge_map& m, const name_path& c, const method_entry& e);
    // Adds the method, or merges its body into the method of the same signature.
    void add_instance_method(const merge_map& m, const name_path& c, const method_entry& e);

    // Prints "moving instruction:" and every class_info in table order.
    void dump_class_infos(std::ostream& out) const;

private:
    class_info& mutable_info(const merge_map& m, const name_path& c);
    Hierarchy::environment& env_;
    const usage_store& usage_;
    class_info_table table_;
};

// The n-th list of the sequence [byte], [char], [short], [int], [byte, byte], ...: bijective
// base 4 over byte, char, short, int.
std::vector<Type> type_suffix(int n);

// The body of a method that gets the new body a on top of the existing body b;
// Io::Error "add_instance_method" for an extended body with any body other than null_body.
method_body merge_body(const method_body& a, const method_body& b);

// The list with every x and y replaced by one y, at the place of the last of them.
std::vector<name_path> subst_class_name(const name_path& x, const name_path& y, const std::vector<name_path>& list);

// The list without the classes that another element equals or subsumes, in order.
std::vector<name_path> normalize_exceptions(Hierarchy::environment& env, const std::vector<name_path>& list);

// "{null body}", "void p.A::m(int)", "{...,...}", "void p.A::<init>(int+byte)".
std::string string_of_body(const method_body& b);
// "int p.A::f".
std::string string_of_member_ref(const member_ref& r);

}  // namespace Transformer

#pragma pop_macro("VOID")

template <>
struct std::hash<Transformer::field_entry> {
    std::size_t operator()(const Transformer::field_entry& f) const noexcept {
        return Java::hash_fields(f.name, f.type, f.provenance);
    }
};
template <>
struct std::hash<Transformer::single_body> {
    std::size_t operator()(const Transformer::single_body& b) const noexcept {
        return Java::hash_fields(b.class_name, b.name, b.parameters, b.return_type);
    }
};
template <>
struct std::hash<Transformer::null_body> {
    std::size_t operator()(const Transformer::null_body&) const noexcept { return 0; }
};
template <>
struct std::hash<Transformer::merged_bodies> {
    std::size_t operator()(const Transformer::merged_bodies& b) const noexcept { return Java::hash_of(b.bodies); }
};
template <>
struct std::hash<Transformer::extended_body> {
    std::size_t operator()(const Transformer::extended_body& b) const noexcept {
        return Java::hash_fields(b.extra, b.body);
    }
};
template <>
struct std::hash<Transformer::method_entry> {
    std::size_t operator()(const Transformer::method_entry& e) const noexcept {
        return Java::hash_fields(e.name, e.parameters, e.return_type, e.exceptions, e.body);
    }
};
template <>
struct std::hash<Transformer::class_info> {
    std::size_t operator()(const Transformer::class_info& i) const noexcept {
        return Java::hash_fields(i.super_class, i.interfaces, i.class_variables, i.constructors, i.instance_variables,
                                 i.static_initializers, i.class_methods, i.instance_methods);
    }
};
