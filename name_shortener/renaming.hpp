// The renaming engine of the name shortener: decides the new name of every application
// class, field and method, hands the names out from three sequences of short names, and
// rewrites one class so that its declarations and every reference in its code use the new
// names. Names that the platform or the phone's application manager must find (platform
// classes and their members, the methods that override them, main, constructors and class
// initializers) stay as they are, and so do the classes that the application names in its
// string constants (`keep_class_names`). Every renamed class, method and field is logged on
// standard output.
//
// Names are given on first encounter and remembered by the run's `renamer`, so a class, field
// or method carries the same new name in its declaration and in every reference, whichever
// comes first.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "toolkit/io/descriptors.hpp"
#include "toolkit/java/code.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/java/model.hpp"
#include "toolkit/java/values.hpp"
#include "toolkit/name_path.hpp"
#include "toolkit/unicode.hpp"

namespace Brevix {

using Java::Type;

// "Code", "Exceptions", "StackMap", "I", "Z", "J": names that every class file already holds
// in its constant pool, handed out first.
const std::vector<ustring>& reuse_names();

// Names the fields of one new class: first the reuse names, then the short names without
// "I", "J" and "Z".
class symbol_namer {
public:
    symbol_namer();
    ustring new_symbol_name();

private:
    std::deque<ustring> constant_pool_;
    std::int64_t symbol_index_ = 0;
};

// Whether some supertype of the class (not the class itself) that is not an application class
// declares an instance method of this name and types.
bool overrides_platform_method(Hierarchy::environment& env, const name_path& c, const ustring& name, const std::vector<Type>& parameters,
                               const Type& result);

// The renaming state of one run: the names given so far, the three name sequences and the
// families of application classes. A run builds one and hands it to every step that renames;
// a second run (or a test case) builds its own, so nothing of an earlier run leaks into its
// names.
class renamer {
public:
    // A renamer for the application classes of the environment, which must outlive it.
    explicit renamer(Hierarchy::environment& env) : env_(env) {}

    Hierarchy::environment& environment() const { return env_; }

    // Sets the method-name reuse list to the reuse names; done just before the first class is
    // renamed (until then the list is empty).
    void set_method_reuse_names();

    // Makes each application class keep its name and package (its members are still renamed):
    // the classes that the application reaches by name at run time. No new class name takes a
    // kept name.
    void keep_class_names(const std::vector<name_path>& classes);
    // Keeps new class names off a name that stays in use beside the renamed classes (a main
    // class of the descriptor that is not among the application's classes).
    void reserve_class_name(const name_path& name);
    // Reserves the descriptor's main classes that are not application classes.
    void reserve_descriptor_classes(const Io::descriptor_main& main);
    // Keeps new class names off the application's string constants, as reserved names:
    // `Class.forName("a")` that finds no class today must not find a renamed one. New names
    // have one component, so a constant with "." or "/" meets none. Only worth its names in an
    // application that calls `Class.forName`.
    void reserve_string_constants(const std::unordered_set<ustring>& strings);

    // The next class name: the short names whose last letter is lower case, in order, skipping
    // the kept and reserved names. A name is skipped when it differs from one of them in case
    // only, too: on a case-blind file system "a.class" and "A.class" are one file. Windows
    // device names ("aux", "con", "nul", "prn") are skipped as well.
    name_path new_class_name();
    // The next method name: the reuse list first, then the short names without "I", "J", "Z".
    ustring new_method_name();

    // An application class's new name (given on first encounter); any other class keeps its
    // name.
    name_path rename_class_name(const name_path& c);
    // The type with the class inside it renamed.
    Type rename_type(const Type& t);

    // Whether the method may take a new name: not a static main(String[]), not "<clinit>" or
    // "<init>", not IApplication.start, not an instance method that overrides a platform method
    // (or whose name and types such a method fixes in the class's family of application
    // classes), and not a class method that only a platform superclass declares.
    bool is_renamable_method(const name_path& c, bool is_static, const ustring& name,
                             const std::vector<Type>& parameters, const Type& result);

    // A method reference after renaming (the class is the renamed class of the reference).
    Java::method_ref rename_method_ref(const name_path& c, bool is_static, const ustring& name,
                                       const std::vector<Type>& parameters, const Type& result);
    // A field reference after renaming. A reference to a field that an application class
    // declares names that class (resolved from the named class up its superclasses, and for
    // static fields its superinterfaces) and carries the declaration's new name; a field of a
    // platform class keeps its name and type.
    Java::field_ref rename_field_ref(const name_path& c, const ustring& name, const Type& type, bool is_static);

    Java::labelled_instruction rename_instruction(const Java::labelled_instruction& instruction);
    Java::exception_handler rename_handler(const Java::exception_handler& handler);
    Java::method_code rename_code(const Java::method_code& code);

    // The same, renaming in place.
    void rename_instruction_in_place(Java::java_instruction& instruction);
    void rename_code_in_place(Java::method_code& code);

    // Renames one application class (looked up by its old name) and writes its log lines.
    Java::java_class rename_class_decl(const Java::java_class& k);
    // The same on a class that the caller gives up: renamed in place, nothing copied.
    void rename_class_in_place(Java::java_class& k);

    // The AppClass class, or the class of every MIDlet-n entry, renamed; keys, prefixes and
    // order unchanged.
    Io::descriptor_main rename_descriptor_classes(const Io::descriptor_main& main);

private:
    Hierarchy::environment& env_;

    // (name, parameter types, result type) of a method.
    using method_key = std::tuple<ustring, std::vector<Type>, Type>;
    // (class, name, type) of a field.
    using field_key = Java::field_ref;
    using value_hash = Java::value_hash;

    const name_path& family_root(const name_path& c) const;
    void build_families();
    const std::unordered_set<method_key, value_hash>& platform_methods_of_family(const name_path& c);
    std::vector<Type> rename_types(const std::vector<Type>& types);
    void rename_class_names_in_place(std::vector<name_path>& names);
    void rename_field_decl(bool is_static, const name_path& c, Java::variable_decl& f);
    void rename_method_decl(const name_path& c, bool is_static, Java::method_decl& d);
    void rename_method_with_code(const name_path& c, bool is_static, Java::method_with_code& m);
    template <class D>
    void rename_body_member(D& d);

    std::unordered_map<name_path, name_path, value_hash> class_rename_table_;
    std::unordered_map<field_key, Java::field_ref, value_hash> field_rename_table_;
    std::unordered_map<method_key, method_key, value_hash> method_rename_table_;
    std::unordered_map<name_path, symbol_namer, value_hash> namer_table_;
    // The one-component names, in lower case, that no new class name may take.
    std::unordered_set<std::string> reserved_class_names_;

    std::int64_t class_name_counter_ = 0;
    std::int64_t method_name_counter_ = 0;
    std::deque<ustring> method_reuse_list_;

    // Families of application classes: the classes and interfaces linked by supertype edges
    // between application classes. Built on first use from the application classes.
    bool families_built_ = false;
    std::unordered_map<name_path, name_path, value_hash> family_parent_;
    std::unordered_map<name_path, std::vector<name_path>, value_hash> family_members_;
    // Per family root: the (name, types) of every instance method that a platform supertype of
    // a family member declares. A method of the family with such a name and types must keep
    // it: somewhere in the family it overrides the platform method, and the family's other
    // declarations of it must stay matched with that one.
    std::unordered_map<name_path, std::unordered_set<method_key, value_hash>, value_hash> family_platform_methods_;
};

}  // namespace Brevix
