// Method type inference: the states of every instruction of a method, found by sweeping the
// code until nothing changes.
#pragma once

namespace Verifier {

// Handlers take the join of the states of every instruction they cover (set by the platform
// library modules of the standard library) instead of only the states that reach them through
// an exception flow.
extern bool coarse_handler_mode;

// Writes a line for every instruction the inference visits.
extern bool verifier_verbose;

}  // namespace Verifier
