// The merge constraints read from the solved graph: the application classes whose
// implementations one call site reaches (they must stay apart), and for every cast and
// instanceof test the application classes that reach its operand but do not pass it.
#pragma once

#include <utility>
#include <vector>

#include "merger/flow/solver.hpp"

namespace Solver {

struct merge_constraints {
    // (method name, the application classes declaring an implementation the site reaches),
    // always more than one class, in the order of the call sites (newest first).
    std::vector<std::pair<ustring, std::vector<name_path>>> polymorphic;
    // (the application classes reaching the operand that fail the test, the tested class):
    // the casts first, then the instanceof tests.
    std::vector<std::pair<std::vector<name_path>, name_path>> casts;
    bool operator==(const merge_constraints&) const = default;
};

// Changes nothing in the graph or the values; failed lookups write their "method" lines.
merge_constraints collect_merge_constraints(flow_solver& solver);

}  // namespace Solver
