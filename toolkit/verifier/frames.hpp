// The stack-map frames of a method body: which instructions get one, and their types from
// the inferred states.
#pragma once

#include <vector>

#include "toolkit/java/code.hpp"
#include "toolkit/verifier/inference.hpp"

namespace Verifier {

// True at every label that gets a frame: branch, jump and switch targets, the targets of jsr
// and the instructions after them, and every handler.
std::vector<bool> frame_points(const Verifier::instruction_table& instructions,
                               const std::vector<int>& next_table,
                               const std::vector<Java::exception_handler>& handlers);

// The frames at the marked labels in code order.
std::vector<Java::inferred_frame> stack_map_frames(const Verifier::instruction_table& instructions,
                                                   const std::vector<int>& next_table, const state_table& states,
                                                   const std::vector<Java::exception_handler>& handlers);
// The same from an inference result.
std::vector<Java::inferred_frame> stack_map_frames(const analysis_result& result,
                                                   const std::vector<Java::exception_handler>& handlers);

// The entries of a stack, top first; Error "make_stack_type" for a stack that is or ends in
// Unreached.
std::vector<inferred_type> make_stack_type(const operand_stack& s);

}  // namespace Verifier
