/*
 * Builds one cached node per class of the environment and answers hierarchy queries from those
 * nodes. `place` walks a class's unplaced supertypes depth-first and calls `fill` on each class
 * only after its direct supertypes have nodes. `fill` records the depth, the jump table and the
 * sorted interface set, or leaves `placed` false. `lies_below` and `least_of_classes` then climb
 * with `at_or_below` in steps of powers of two. `nodes_` is keyed by the address of the
 * environment's supertype entry, so later queries reuse the cached nodes, unplaced ones included.
 */
#include "toolkit/hierarchy/ancestry.hpp"

#include <algorithm>

namespace Hierarchy {

const ancestry::node* ancestry::place(const name_path& name) {
    // Depth-first over the supertypes not yet placed, with an explicit stack so that a long
    // chain cannot exhaust the call stack. A class met again while its own supertypes are
    // being placed lies on a cycle: it and every class still waiting are left unplaced.
    struct frame {
        key k;
        const name_path* name;
        const std::vector<name_path>* supers;
        std::size_t next = 0;
    };
    const auto* entry = env_.supertypes_entry(name);
    if (!entry) return nullptr;
    // A cached node is returned as it stands, even an unplaced one, so a class is never worked out
    // twice.
    if (auto it = nodes_.find(entry); it != nodes_.end()) return &it->second;
    std::unordered_map<key, bool> waiting;
    std::vector<frame> stack{{entry, &entry->first, &entry->second}};
    waiting[entry] = true;
    while (!stack.empty()) {
        // `top` is taken again on every pass because the push_back below may move the frames.
        frame& top = stack.back();
        if (top.next < top.supers->size()) {
            const name_path& s = (*top.supers)[top.next++];
            const auto* e = env_.supertypes_entry(s);
            if (!e || nodes_.count(e)) continue;  // an unregistered supertype leaves the class unplaced
            if (waiting.count(e)) {
                // Every frame still on the stack gets an empty node, so later queries about these
                // classes see them as unplaced at once.
                for (const frame& f : stack) nodes_[f.k] = node{};
                return &nodes_[entry];
            }
            waiting[e] = true;
            stack.push_back({e, &e->first, &e->second});
            continue;
        }
        // Every supertype now has a node, though `fill` may still leave this one unplaced.
        node n;
        fill(n, *top.name, *top.supers);
        nodes_[top.k] = std::move(n);
        stack.pop_back();
    }
    return &nodes_[entry];
}

void ancestry::fill(node& n, const name_path& name, const std::vector<name_path>& supers) {
    const ClassType* record = env_.find_type(name);
    if (!record) return;
    n.is_interface = record->object_type == ClassType::INTERFACE;
    std::size_t first_interface = 0;
    const node* super = nullptr;
    if (name != object_class_name && !supers.empty()) {
        const auto* e = env_.supertypes_entry(supers[0]);
        auto it = e ? nodes_.find(e) : nodes_.end();
        // A superclass that is missing or unplaced leaves `placed` false, so queries fall back to
        // walking.
        if (it == nodes_.end() || !it->second.placed) return;
        if (n.is_interface) {
            if (supers[0] != object_class_name) return;
        } else {
            if (it->second.is_interface) return;
            super = &it->second;
        }
        first_interface = 1;
    } else if (name != object_class_name && !n.is_interface) {
        return;  // a class other than java.lang.Object without a superclass
    }
    std::vector<const node*> added;
    for (std::size_t i = first_interface; i < supers.size(); ++i) {
        const auto* e = env_.supertypes_entry(supers[i]);
        auto it = e ? nodes_.find(e) : nodes_.end();
        if (it == nodes_.end() || !it->second.placed || !it->second.is_interface) return;
        added.push_back(&it->second);
        // An interface's own set already holds its ancestors, so `added` gathers every interface
        // above this class.
        added.insert(added.end(), it->second.interfaces->begin(), it->second.interfaces->end());
    }
    std::shared_ptr<const std::vector<const node*>> inherited =
        super ? super->interfaces : std::shared_ptr<const std::vector<const node*>>();
    if (added.empty()) {
        n.interfaces = inherited ? inherited : std::make_shared<const std::vector<const node*>>();
    } else {
        if (inherited) added.insert(added.end(), inherited->begin(), inherited->end());
        // The set is sorted and deduplicated by node address so that `lies_below` can
        // binary-search it.
        std::sort(added.begin(), added.end());
        added.erase(std::unique(added.begin(), added.end()), added.end());
        // Equal sizes mean that nothing new was added, so the superclass's set is shared instead
        // of copied.
        if (inherited && added.size() == inherited->size()) {
            n.interfaces = inherited;
        } else {
            n.interfaces = std::make_shared<const std::vector<const node*>>(std::move(added));
        }
    }
    if (super) {
        n.depth = super->depth + 1;
        n.jumps.push_back(super);
        // Here jumps[k+1] is jumps[k]->jumps[k]. Two 1-steps make a 2-step, two 2-steps a 4-step,
        // and the table stops where an ancestor has no jump that long.
        for (std::size_t k = 0; n.jumps[k]->jumps.size() > k; ++k) n.jumps.push_back(n.jumps[k]->jumps[k]);
    }
    n.placed = true;
}

namespace {

// Whether the class of node a lies below (or is) the class of node b, both placed classes.
template <class Node>
bool at_or_below(const Node* a, const Node* b) {
    if (a->depth < b->depth) return false;
    std::uint32_t up = a->depth - b->depth;
    // Climbs by the binary digits of the gap. For depths 7 and 2 the gap is 5 (binary 101), so it
    // takes jumps[0] and then jumps[2].
    for (std::size_t k = 0; up != 0; ++k, up >>= 1)
        if (up & 1u) a = a->jumps[k];
    return a == b;
}

}  // namespace

std::optional<std::pair<bool, std::size_t>> ancestry::least_of_classes(const std::vector<const name_path*>& candidates) {
    std::vector<const node*> nodes;
    nodes.reserve(candidates.size());
    std::size_t deepest = 0;
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        const node* n = place(*candidates[k]);
        if (!n || !n->placed || n->is_interface) return std::nullopt;
        nodes.push_back(n);
        // A strict comparison keeps the first candidate of the greatest depth.
        if (n->depth > nodes[deepest]->depth) deepest = k;
    }
    for (const node* n : nodes)
        if (!at_or_below(nodes[deepest], n)) return std::pair{false, deepest};
    return std::pair{true, deepest};
}

std::optional<bool> ancestry::lies_below(const name_path& a, const name_path& b) {
    const node* na = place(a);
    if (!na || !na->placed) return std::nullopt;
    const node* nb = place(b);
    if (!nb || !nb->placed) return std::nullopt;
    // For an interface b, the answer is whether b is a member of a's sorted interface set.
    if (nb->is_interface) return std::binary_search(na->interfaces->begin(), na->interfaces->end(), nb);
    // No class lies below itself: a class below b is deeper than b.
    return !na->is_interface && na->depth > nb->depth && at_or_below(na, nb);
}

}  // namespace Hierarchy
