// Conversions from the symbolic model to the verifier's inferred_type, shared by the verifier,
// class disassembly and the flow analysis, and the printer of inferred types.
#pragma once

#include <string>
#include <vector>

#include "toolkit/java/code.hpp"
#include "toolkit/java/values.hpp"

namespace Java {

// The entries a value of the type occupies, first word first ([] for VOID).
std::vector<inferred_type> inferred_slots(const Type& t);
// The entries of the local-variable slots that the parameters occupy, in order.
std::vector<inferred_type> parameter_slots(const std::vector<Type>& parameters);
// The entries that ldc of the constant produces, first word first.
std::vector<inferred_type> constant_slots(const constant_value& c);
// The entries of a value of the kind on the operand stack, top of stack first
// (l gives [Long2; Long1]).
std::vector<inferred_type> number_kind_slots(number_kind k);
// The type after the constructor call that initialises the object created at pc, or this
// when pc is negative: Uninitialized (c, pc), or Uninitialized_this c for a negative pc,
// becomes Class_type c; all else is unchanged (a constructor that builds an argument of its
// superclass call with new leaves its this uninitialised).
inferred_type initialize_uninitialized(label pc, const inferred_type& t);

// "bottom", "int", "long#1", ..., the dotted class, "C#12", "C#this", "int[]", "last(n)",
// "return(n)".
std::string string_of_inferred_type(const inferred_type& t);
// Those texts joined with ",".
std::string string_of_inferred_types(const std::vector<inferred_type>& types);

}  // namespace Java
