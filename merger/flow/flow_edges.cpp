#include "merger/flow/flow_edges.hpp"

#include "toolkit/failures.hpp"

namespace Dataflow {

namespace {
std::uint64_t edge_of(flow_node a, flow_node b) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a.id)) << 32) |
           static_cast<std::uint32_t>(b.id);
}
}  // namespace

void flow_edges::add(flow_node a, flow_node b) {
    if (a == dummy_node || b == dummy_node) throw Io::Error("Flow.add");
    if (a == b) return;
    if (!edges_.insert(edge_of(a, b)).second) return;
    forward[a].push_back(b);
    backward[b].push_back(a);
}

bool flow_edges::has(flow_node a, flow_node b) const { return edges_.contains(edge_of(a, b)); }

}  // namespace Dataflow
