// The operand checks of every instruction against the inferred states, and the entry points
// that verify one method, constructor or class initializer.
#pragma once

#include "toolkit/java/model.hpp"
#include "toolkit/verifier/inference.hpp"

namespace Verifier {

// Checks every instruction, reached or not, against the state before it; fails on the first
// one that does not pass.
void verify_states(Hierarchy::environment& env, const analysis_result& result);

// A placeholder Last n of the state replaced by the join of what slot n held at each jsr of
// the state's first call stack; other types unchanged.
inferred_type resolve_last(Hierarchy::environment& env, const analysis_result& result, const instruction_state& state, const inferred_type& t);

// Inference and checks of one member of the class this (Type.CLASS of its name).
analysis_result verify_method(Hierarchy::environment& env, const Java::Type& this_type, const Java::method_with_code& method);
analysis_result verify_constructor(Hierarchy::environment& env, const Java::Type& this_type, const Java::constructor_decl& constructor);
analysis_result verify_class_initializer(Hierarchy::environment& env, const Java::Type& this_type, const Java::class_initializer_decl& initializer);

}  // namespace Verifier
