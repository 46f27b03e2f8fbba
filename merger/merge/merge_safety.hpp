// The tests that keep a merge from changing what the application does, beyond the shapes, the
// call sites, the casts and the method tests of the candidate groups. Each looks at the input
// classes' code as the application classes of the environment hold it.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/java/model.hpp"
#include "toolkit/name_path.hpp"

namespace Zelmic {

// Classes below java.lang.Throwable: a handler for one would catch the other's objects.
bool is_exception_class(Hierarchy::environment& env, const name_path& c);

// The label of the constructor's call of a constructor on its own object (the superclass's
// or another of its class's): the invokespecial of "<init>" whose receiver is the constructor's
// own uninitialized object, found from the verifier's states, not an object created by new
// for an argument. None for a constructor that only throws.
std::optional<Java::label> find_super_call(Hierarchy::environment& env, const name_path& k,
                                           const std::vector<Java::Type>& parameters, const Java::method_code& code);

// The most words that a method's operand stack or local variables may take in a class file.
constexpr int largest_code_words = 65535;

// Whether every constructor of the application class leaves room for what a merge adds to
// it: a superclass call with up to five default arguments and the store of the class number
// on the stack, three words of locals. A class whose constructors would outgrow the class
// file's limits is neither absorbed nor a survivor.
bool constructors_fit_merge(Hierarchy::environment& env, const name_path& k);

// Whether a constructor of the application class writes a field before that call.
bool stores_before_super_call(Hierarchy::environment& env, const name_path& k);

// Whether a constructor of the class (an application class) calls an instance method through
// invokevirtual or invokeinterface: such a call may reach a merged method before the class
// number is stored.
bool constructors_call_methods(Hierarchy::environment& env, const name_path& k);
// The same for the application classes from c up its superclass chain.
bool chain_calls_methods(Hierarchy::environment& env, const name_path& c);

// Whether every constructor of the application class k does nothing but call the next
// constructor (its superclass's or its own class's) with its arguments or zeros and store those
// into the object's own fields.
bool quiet_constructors(Hierarchy::environment& env, const name_path& k);

// Whether every constructor of s and of its superclasses up to java.lang.Object does nothing
// but call the next constructor with its arguments or zeros and store those into the object's
// own fields: run with default arguments it leaves every field zero or null. A platform class
// on the way (other than java.lang.Object) fails.
bool quiet_constructor_chain(Hierarchy::environment& env, const name_path& s);

// Whether the class initializer, run at another time than before, could be noticed: it does
// more than store constants (and arrays of constants it creates) into its own class's static
// fields. A call, a branch, another class's field or anything that may throw counts as an effect.
bool class_initializer_has_effects(Hierarchy::environment& env, const name_path& k);

// The class whose body of the instance method the objects of input class k run: the first
// class up k's superclass chain (k included) that declares it, the declared types compared
// after renaming through the map; whether that declaration is abstract (no object of k then
// exists) comes second. None when no class of the chain declares it.
struct inherited_body {
    name_path declarer;
    bool is_abstract = false;
};
std::optional<inherited_body> body_run_by(Hierarchy::environment& env,
                                          const std::vector<std::pair<name_path, name_path>>& m, const name_path& k,
                                          const ustring& name, const std::vector<Java::Type>& parameters,
                                          const Java::Type& return_type);

// Whether, once every class that the map sends to c is one class, the objects of each of them
// can still run the bodies they ran: for every method of `methods` (the methods c will
// declare, types renamed through the map) that such a class inherits, the body comes from a
// class that the map also sends to c. A body inherited from outside (a superclass that stays
// apart, a platform class) cannot be chosen by the merged method's switch.
bool inherited_bodies_stay(
    Hierarchy::environment& env, const std::vector<std::pair<name_path, name_path>>& m, const name_path& c,
    const std::vector<std::pair<ustring, std::pair<std::vector<Java::Type>, Java::Type>>>& methods);

}  // namespace Zelmic
