// Placeholder until the class-flow graph and its solver are in: analyses nothing and keeps
// every member.
#include "merger/flow/analysis.hpp"

namespace Dataflow {

class flow_analysis {};

std::shared_ptr<flow_analysis> run_analysis(const std::vector<name_path>&, Transformer::usage_store&, bool,
                                            std::ostream&) {
    return std::make_shared<flow_analysis>();
}

}  // namespace Dataflow
