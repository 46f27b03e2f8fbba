// The transfer rule of every instruction: what reaches each successor of an instruction and
// the exception handlers it may throw to, given the state before it.
#pragma once

#include "toolkit/verifier/inference.hpp"

namespace Verifier {

// Applies the rule of the instruction at the label once, joining into its successors and
// handlers and setting the inference's change flag when a target changes.
void analysis_step(method_inference& m, label l);

}  // namespace Verifier
