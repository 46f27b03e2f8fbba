// Where each class of an environment lies in the hierarchy, worked out once per class so that
// "does a lie below b" costs the logarithm of the depth instead of a walk over every ancestor:
// a chain of a few thousand classes would otherwise make each query, and the work of the
// tools that ask many, grow with the depth.
//
// A class is placed when its hierarchy is the usual one: a tree of classes under
// java.lang.Object, each class naming one class as its superclass and interfaces among its
// interfaces, each interface naming java.lang.Object and interfaces. For such a class the
// class ancestors are its superclass chain (found by jumps of 1, 2, 4, ... classes up) and
// the interface ancestors a set shared with the superclass when the class adds none. A class
// whose hierarchy is anything else (a cycle, an interface as superclass, a class among the
// interfaces, a supertype not registered) is not placed, and its queries are answered by
// walking the hierarchy as before.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "toolkit/hierarchy/hierarchy.hpp"

namespace Hierarchy {

class ancestry {
public:
    // Reads the environment's tables; the environment must not change a registered class's
    // entries while this object lives.
    explicit ancestry(const environment& env) : env_(env) {}

    // Whether a lies below b (both registered, b not java.lang.Object), or nothing when a or
    // b is not placed.
    std::optional<bool> lies_below(const name_path& a, const name_path& b);

    // When every candidate is a placed class: whether the deepest of them (the first of its
    // name) lies below every other one, and its position. Nothing when a candidate is not
    // placed or is an interface. Costs the candidates times the logarithm of the depth.
    std::optional<std::pair<bool, std::size_t>> least_of_classes(const std::vector<const name_path*>& candidates);

private:
    struct node {
        bool placed = false;
        bool is_interface = false;
        std::uint32_t depth = 0;          // classes above a class; 0 for java.lang.Object and interfaces
        std::vector<const node*> jumps;   // jumps[k]: the class 2^k classes up
        std::shared_ptr<const std::vector<const node*>> interfaces;  // every interface above, sorted
    };
    using key = const void*;

    const node* place(const name_path& name);
    // Works out the node of a class whose direct supertypes all have theirs.
    void fill(node& n, const name_path& name, const std::vector<name_path>& supers);

    const environment& env_;
    std::unordered_map<key, node> nodes_;
};

}  // namespace Hierarchy
