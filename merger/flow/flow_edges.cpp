/*
 * Keeps the subset edges in per-node arrays and drops repeated edges before either direction
 * stores them.
 */
#include "merger/flow/flow_edges.hpp"

#include <algorithm>

#include "toolkit/failures.hpp"

namespace Dataflow {

std::vector<flow_node>& edge_lists::slot_for_write(flow_node n) {
    // Ids from fixed_base up go to the fixed slots; an id past the last slot throws.
    if (n.id >= fixed_base) {
        std::size_t k = static_cast<std::size_t>(n.id - fixed_base);
        if (k >= fixed_slots) throw Io::Error("Flow.add");
        return fixed_[k];
    }
    std::size_t k = static_cast<std::size_t>(n.id);
    // The array grows to at least double its size, so ids added one by one cost amortized constant
    // time.
    if (k >= ordinary_.size()) ordinary_.resize(std::max<std::size_t>(k + 1, ordinary_.size() * 2));
    return ordinary_[k];
}

bool flow_edges::has(flow_node a, flow_node b) const {
    const std::vector<flow_node>* out = forward.find(a);
    const std::vector<flow_node>* in = backward.find(b);
    if (!out || !in) return false;
    // Scans the shorter list; for example, if a has 3 destinations and b has 50 sources, only a's
    // 3 are searched.
    return out->size() <= in->size() ? std::find(out->begin(), out->end(), b) != out->end()
                                     : std::find(in->begin(), in->end(), a) != in->end();
}

void flow_edges::add(flow_node a, flow_node b) {
    if (a == dummy_node || b == dummy_node) throw Io::Error("Flow.add");
    // A self-edge adds nothing to a subset relation.
    if (a == b || has(a, b)) return;
    forward.append(a, b);
    backward.append(b, a);
    ++edges_;
}

}  // namespace Dataflow
