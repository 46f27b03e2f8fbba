/*
 * Builds and solves the class-flow graph of the listed classes inside one shared flow_analysis,
 * which the caller keeps for the merge choice.
 */
#include "merger/flow/analysis.hpp"

#include "merger/flow/construction.hpp"
#include "merger/flow/unused.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"

namespace Dataflow {

std::shared_ptr<flow_analysis> run_analysis(Hierarchy::environment& env, const std::vector<name_path>& classes,
                                            Transformer::usage_store& usage, bool find_unused, std::ostream& out) {
    auto analysis = std::make_shared<flow_analysis>(env, out);
    for (const name_path& c : classes) analyze_class(analysis->graph, env.application_classes().at(c));
    analysis->solver.reset_values();
    analysis->solver.solve();
    // The unused search reads the solved values, so it must come after solve().
    if (find_unused) Unused::find_unused_members(analysis->solver, usage);
    return analysis;
}

}  // namespace Dataflow
