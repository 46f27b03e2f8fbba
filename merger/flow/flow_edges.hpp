// The subset edges of the class-flow graph: an edge from a to b means that every class in a
// is also in b. Both directions are kept, each source's (and destination's) list newest
// first and without repetitions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

#include "merger/flow/ordered_map.hpp"

namespace Dataflow {

// A node of the class-flow graph, compared by its id. The values (the classes) live in the
// solver, not in the node.
struct flow_node {
    int id = -1;
    bool operator==(const flow_node&) const = default;
};

// The node -1: primitive values, the words of longs and doubles, null, return addresses. It
// never takes part in an edge and never holds a class.
inline constexpr flow_node dummy_node{-1};

}  // namespace Dataflow

template <>
struct std::hash<Dataflow::flow_node> {
    std::size_t operator()(Dataflow::flow_node n) const noexcept { return std::hash<int>{}(n.id); }
};

namespace Dataflow {

class flow_edges {
public:
    // Adds the edge a -> b. Io::Error "Flow.add" when either is dummy_node; nothing for
    // a == b or an edge already there.
    void add(flow_node a, flow_node b);

    // Source -> its destinations, oldest first in the vector (the list order, newest first,
    // is the vector read backwards); the map in the order in which the sources got their
    // first edge. `backward` likewise from destinations to sources.
    ordered_map<flow_node, std::vector<flow_node>> forward;
    ordered_map<flow_node, std::vector<flow_node>> backward;

    // Whether the edge is there.
    bool has(flow_node a, flow_node b) const;
    std::size_t edge_count() const noexcept { return edges_.size(); }

private:
    struct pair_hash {
        std::size_t operator()(std::uint64_t v) const noexcept { return std::hash<std::uint64_t>{}(v); }
    };
    std::unordered_set<std::uint64_t, pair_hash> edges_;
};

}  // namespace Dataflow
