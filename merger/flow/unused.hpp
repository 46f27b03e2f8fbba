// The unused-member pass: marks in the usage store every field that nothing reads and every
// method that no solved flow reaches, then keeps as a signature the declarations that kept
// methods still need (the nearest superclass declaration a kept method overrides, and an
// unused method implementing an interface method that no superclass declares).
#pragma once

#include "merger/flow/solver.hpp"
#include "merger/flow/usage_store.hpp"

namespace Unused {

// Runs both passes over every application class; interfaces are never marked.
void find_unused_members(Solver::flow_solver& solver, Transformer::usage_store& usage);

}  // namespace Unused
