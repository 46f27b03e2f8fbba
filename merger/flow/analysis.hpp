// The whole-program analysis of one merger run, as the driver sees it: build the class-flow
// graph of the application, solve it, and mark the members the application never uses.
#pragma once

#include <memory>
#include <ostream>
#include <vector>

#include "merger/flow/graph.hpp"
#include "merger/flow/solver.hpp"
#include "merger/flow/usage_store.hpp"
#include "toolkit/name_path.hpp"

namespace Dataflow {

// The run's class-flow graph with its solution; the merge choice reads it (the registries,
// `get_call_node`, the solved values and the method lookups).
class flow_analysis {
public:
    flow_analysis(Hierarchy::environment& env, std::ostream& out) : graph(env), solver(graph, out) {}
    flow_analysis(const flow_analysis&) = delete;
    flow_analysis& operator=(const flow_analysis&) = delete;

    flow_graph graph;
    Solver::flow_solver solver;
};

// Analyses the application classes registered in the environment, in the order given,
// solves the graph (the solver's lines go to `out`) and, when `find_unused`, fills `usage`
// with the unused and signature-only members. Failures pass through to the driver.
std::shared_ptr<flow_analysis> run_analysis(Hierarchy::environment& env, const std::vector<name_path>& classes,
                                            Transformer::usage_store& usage, bool find_unused, std::ostream& out);

}  // namespace Dataflow
