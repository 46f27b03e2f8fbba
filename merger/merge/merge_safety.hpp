// The tests that keep a merge from changing what the application does, beyond the shapes, the
// call sites, the casts and the method tests of the candidate groups. Each looks at the input
// classes' code as the class hierarchy holds it.
#pragma once

#include <optional>

#include "toolkit/java/model.hpp"
#include "toolkit/name_path.hpp"

namespace Zelmic {

// Classes below java.lang.Throwable: a handler for one would catch the other's objects.
bool is_exception_class(const name_path& c);

// The label of the constructor's call of a constructor on its own object (the superclass's
// or another of its class's): the invokespecial of "<init>" whose receiver is the constructor's
// own uninitialized object, found from the verifier's states, not an object created by new
// for an argument. None for a constructor that only throws.
std::optional<Java::label> find_super_call(const name_path& k, const std::vector<Java::Type>& parameters,
                                           const Java::method_code& code);

// The most words that a method's operand stack or local variables may take in a class file.
constexpr int largest_code_words = 65535;

// Whether every constructor of the application class leaves room for what a merge adds to
// it: a superclass call with up to five default arguments and the store of the class number
// on the stack, three words of locals. A class whose constructors would outgrow the class
// file's limits is neither absorbed nor a survivor.
bool constructors_fit_merge(const name_path& k);

// Whether a constructor of the application class writes a field before that call.
bool stores_before_super_call(const name_path& k);

// Whether a constructor of the class (an application class) calls an instance method through
// invokevirtual or invokeinterface: such a call may reach a merged method before the class
// number is stored.
bool constructors_call_methods(const name_path& k);
// The same for the application classes from c up its superclass chain.
bool chain_calls_methods(const name_path& c);

// Whether every constructor of s and of its superclasses up to java.lang.Object does nothing
// but call the next constructor with its arguments or zeros and store those into the object's
// own fields: run with default arguments it leaves every field zero or null. A platform class
// on the way (other than java.lang.Object) fails.
bool quiet_constructor_chain(const name_path& s);

// Whether the class initializer, run at another time than before, could be noticed: it calls
// a method, creates an application object or writes another class's static field.
bool class_initializer_has_effects(const name_path& k);

}  // namespace Zelmic
