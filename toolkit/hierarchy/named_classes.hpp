// Classes that the application names in its own string constants. A phone application reaches
// classes by name at run time (`Class.forName("mt.MiniTruco")`, to read resources beside the
// class, to pick a handset-specific screen, or with `newInstance()` to create plug-in objects;
// a class literal `X.class` compiled for 1.3 or 1.4 is the same call). Such a class must keep
// its name, its package and its no-argument constructor, or the lookup fails at run time.
//
// Only constants are seen: a name built at run time (by concatenation, or read from a file)
// is not.
#pragma once

#include <unordered_set>
#include <vector>

#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/java/model.hpp"
#include "toolkit/name_path.hpp"
#include "toolkit/unicode.hpp"

namespace Hierarchy {

// Adds to `out` every string constant of the class: the operand of each ldc of every body
// (methods, constructors, class initializer) and the ConstantValue of each field.
void collect_string_constants(const Java::java_class& c, std::unordered_set<Unicode::ustring>& out);

// Whether some body of the class (a method, constructor or the class initializer) calls
// `java.lang.Class.forName`: the phone libraries' one way from a string to a class (no other
// method of theirs takes a class name; `getResourceAsStream` finds resources, not classes). A
// class literal compiled for 1.3 or 1.4 counts, since the method the compiler adds for it
// calls `forName`. Any invoke of a `forName` of java.lang.Class counts, whatever its kind and
// descriptor: the libraries have only `forName(String)`, and a class file that names another
// is still taken to look classes up.
bool calls_class_for_name(const Java::java_class& c);

// The application classes whose names, written with "." or with "/" between the components
// ("mt.MiniTruco", "mt/MiniTruco"), equal a string constant of some application class; in the
// order of `application_classes`. A constant that names a platform class picks nothing.
std::vector<name_path> named_classes(const environment& env);
// The same for string constants collected beforehand (by `collect_string_constants` on each
// class while its bodies were at hand): the application classes may be held without them.
std::vector<name_path> named_classes(const environment& env, const std::unordered_set<Unicode::ustring>& strings);

}  // namespace Hierarchy
