// What the solved graph tells about the program's own looks at classes, beyond the casts and
// instanceof tests of the merge constraints: the classes whose identity the program compares
// (through Object.getClass() and Class.isInstance), and the array stores that the virtual
// machine rejects. A merge must change neither.
#pragma once

#include <utility>
#include <vector>

#include "merger/flow/solver.hpp"

namespace Solver {

// The application classes whose objects, or arrays of them, reach the receiver of
// Object.getClass() or the argument of Class.isInstance(Object), in the order of the nodes'
// values. Merged with another class, they would share its class object.
std::vector<name_path> identity_tested_classes(flow_solver& solver);

// For every array store and every element class of the arrays that reach its array (created
// by the application, or handed out by a platform field or method): the application classes
// reaching the stored value that such an array rejects, and that element class. The same
// form as the cast constraints, each pair once, in the order of the stores.
std::vector<std::pair<std::vector<name_path>, name_path>> array_store_constraints(flow_solver& solver);

}  // namespace Solver
