// Access across a package that renaming splits. A class that keeps its name (one the
// application looks up by name) keeps its package, while every other class of that package
// moves to the default package. Package-private and protected access that worked between
// them inside one package would then cross packages, and the virtual machine refuses it
// (IllegalAccessError) or, for a package-private method overridden inside the package, no
// longer treats the subclass's method as an override and calls the superclass's.
//
// The classes and members that such an access reaches are made public: no byte is added to
// any class file, the moved classes still go to the default package under short names, and a
// public method is overridden from any package, so dispatch stays as it was. Nothing changes
// in an application without a kept class in a named package.
#pragma once

#include <functional>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/java/model.hpp"
#include "toolkit/name_path.hpp"
#include "toolkit/unicode.hpp"

namespace Brevix {

class access_widening {
public:
    // (declaring class, is a field, name, parameter types, type or result type), old names;
    // constructors are named "<init>".
    using member_key = std::tuple<name_path, bool, ustring, std::vector<Java::Type>, Java::Type>;

    bool empty() const noexcept { return classes_.empty() && members_.empty(); }
    bool widens_class(const name_path& c) const { return classes_.contains(c); }
    bool widens_member(const member_key& m) const { return members_.contains(m); }

    // Makes public, in the class as read (old names), the class and the members that a split
    // access reaches; protected members among them lose "protected".
    void apply(Java::java_class& k) const;

    void add_class(const name_path& c) { classes_.insert(c); }
    void add_member(member_key m) { members_.insert(std::move(m)); }

private:
    std::unordered_set<name_path, Java::value_hash> classes_;
    std::unordered_set<member_key, Java::value_hash> members_;
};

// The application class with its method bodies, by old name.
using class_with_bodies = std::function<Java::java_class(const name_path&)>;

// Finds every access that renaming would carry across packages, among the application classes
// in `classes` of which `kept` keep their names and the others move to the default
// package: class references (supertypes, instructions, handlers, member and method types),
// field and method references (resolved to the declaring application class), constructor
// calls and package-private methods overridden inside the package. Only the classes of a
// package that holds both a kept and a moved class are read with their bodies.
access_widening find_split_accesses(const Hierarchy::application_table& classes, const std::vector<name_path>& kept, const class_with_bodies& bodies);

}  // namespace Brevix
