// The subset edges of the class-flow graph: an edge from a to b means that every class in a
// is also in b. Both directions are kept, each source's (and destination's) list newest
// first and without repetitions. Nodes are small dense integers, so the lists live in arrays
// indexed by node; an edge is looked for in the shorter of its two lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include <utility>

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

// Node -> list of nodes, one binding per node, held in arrays indexed by the dense node ids
// (the fixed nodes apart). Iteration visits the bound nodes in the order in which they got
// their first entry. Each list is held oldest first; its list order, newest first, is the
// vector read backwards.
class edge_lists {
public:
    // The list of the node, or nullptr when it has none.
    const std::vector<flow_node>* find(flow_node n) const {
        const std::vector<flow_node>* l = slot(n);
        return l && !l->empty() ? l : nullptr;
    }
    bool contains(flow_node n) const { return find(n) != nullptr; }
    bool empty() const noexcept { return order_.empty(); }
    std::size_t size() const noexcept { return order_.size(); }

    class iterator {
    public:
        iterator(const edge_lists* owner, std::size_t k) : owner_(owner), k_(k) {}
        std::pair<flow_node, const std::vector<flow_node>&> operator*() const {
            flow_node n = owner_->order_[k_];
            return {n, *owner_->slot(n)};
        }
        iterator& operator++() {
            ++k_;
            return *this;
        }
        bool operator!=(const iterator& o) const { return k_ != o.k_; }
        bool operator==(const iterator& o) const { return k_ == o.k_; }

    private:
        const edge_lists* owner_;
        std::size_t k_;
    };
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, order_.size()}; }

private:
    friend class flow_edges;
    static constexpr int fixed_base = 90000000;
    static constexpr std::size_t fixed_slots = 32;
    const std::vector<flow_node>* slot(flow_node n) const {
        if (n.id >= fixed_base) {
            std::size_t k = static_cast<std::size_t>(n.id - fixed_base);
            return k < fixed_slots ? &fixed_[k] : nullptr;
        }
        if (n.id < 0 || static_cast<std::size_t>(n.id) >= ordinary_.size()) return nullptr;
        return &ordinary_[static_cast<std::size_t>(n.id)];
    }
    std::vector<flow_node>& slot_for_write(flow_node n);
    void append(flow_node n, flow_node entry) {
        std::vector<flow_node>& l = slot_for_write(n);
        if (l.empty()) order_.push_back(n);
        l.push_back(entry);
    }

    std::vector<std::vector<flow_node>> ordinary_;
    std::vector<std::vector<flow_node>> fixed_ = std::vector<std::vector<flow_node>>(fixed_slots);
    std::vector<flow_node> order_;
};

class flow_edges {
public:
    // Adds the edge a -> b. Io::Error "Flow.add" when either is dummy_node; nothing for
    // a == b or an edge already there.
    void add(flow_node a, flow_node b);

    // Source -> its destinations; `backward` from destinations to sources.
    edge_lists forward;
    edge_lists backward;

    // Whether the edge is there.
    bool has(flow_node a, flow_node b) const;
    std::size_t edge_count() const noexcept { return edges_; }

private:
    std::size_t edges_ = 0;
};

}  // namespace Dataflow
