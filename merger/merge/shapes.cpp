/*
 * Gives each application class a shape: the multiset of its used instance field types, its own
 * first and then those up its superclass chain, with class names renamed through the merge map. It
 * then groups the candidate classes by equal shapes or by shape inclusion. `consume` does the
 * multiset matching for both tests. `shape_summary` and `summary_within` give a per-bucket count
 * filter that can rule out inclusion cheaply. The grouping keeps candidate order inside each
 * group, and `sharing_candidates` keeps the groups of two or more classes.
 */
#include "merger/merge/shapes.hpp"

#include <algorithm>
#include <cstdint>

#include "toolkit/console.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/java/code.hpp"
#include "toolkit/java/printers.hpp"

namespace Shape {

class_shape extract_instance_variable(Hierarchy::environment& env, const Transformer::usage_store& usage,
                                      const name_path& c) {
    class_shape out;
    name_path k = c;
    // The walk climbs one superclass per turn. It stops at the object class, or at a class naming
    // itself as its superclass, so a self-loop cannot spin forever.
    for (;;) {
        const Hierarchy::ClassType& t = env.get_class_type(k);
        if (t.object_type == Hierarchy::ClassType::INTERFACE) {
            Console::out("c = " + Java::string_of_class_name(k) + "\n");
            throw Error("extract_instance_variable");
        }
        bool application = env.is_application_class(k);
        for (const auto& f : t.instance_variable) {
            // Which fields count depends on the class: an application class keeps the fields the
            // usage store does not call unused, and a platform class keeps only its public ones.
            if (application ? usage.is_unused_field({false, k, f.name, f.type})
                            : std::find(f.modifiers.begin(), f.modifiers.end(), Java::Modifier::PUBLIC) ==
                                  f.modifiers.end())
                continue;
            out.push_back(f.type);
        }
        if (k == Hierarchy::object_class_name || t.super_class_name == k) return out;
        k = t.super_class_name;
    }
}

class_shape renamed_shape(Hierarchy::environment& env, const Transformer::usage_store& usage, const merge_map& m,
                          const name_path& c) {
    class_shape s = extract_instance_variable(env, usage, c);
    // With an empty map the types are returned as extracted, and no renaming pass is made.
    if (!m.empty())
        for (Type& t : s) t = Java::rename_classes_in_type(m, t);
    return s;
}

namespace {

// Whether every element of a takes an equal element of b that no earlier element took (each
// takes the first one free); when `exact`, b must have none left over.
bool consume(const class_shape& a, const class_shape& b, bool exact) {
    // Sizes settle the easy cases first: a cannot fit in a smaller b, and an exact match needs
    // equal sizes.
    if (a.size() > b.size() || (exact && a.size() != b.size())) return false;
    // The bitmask below has one bit per element of b, so it can only track up to 64 of them;
    // larger shapes go to the counting path.
    if (b.size() > 64) {
        // A large shape (a class deep in a chain inherits every field above it): taking equal
        // elements one by one is taking from the count of each distinct type, which costs the
        // sizes times the few distinct types rather than their product.
        std::vector<std::pair<const Type*, std::size_t>> counts;
        auto count_of = [&](const Type& t) -> std::size_t* {
            for (auto& [type, n] : counts)
                if (*type == t) return &n;
            return nullptr;
        };
        // Each entry points into b itself, so the counts are only valid while b lives. The lookup
        // scans the distinct types in a straight line.
        for (const Type& t : b) {
            if (std::size_t* n = count_of(t)) {
                ++*n;
            } else {
                counts.emplace_back(&t, 1);
            }
        }
        for (const Type& t : a) {
            std::size_t* n = count_of(t);
            if (n == nullptr || *n == 0) return false;
            --*n;
        }
        return true;
    }
    // Bit k set means b[k] is taken. Taking the first free equal element is enough, because equal
    // elements can stand in for each other. For example, a={int,int} and b={int,String,int} take
    // indices 0 and 2, which gives true; an exact match would already have failed on sizes 2 and
    // 3.
    std::uint64_t small = 0;
    auto taken = [&](std::size_t k) { return ((small >> k) & 1U) != 0; };
    auto take = [&](std::size_t k) { small |= std::uint64_t{1} << k; };
    for (const Type& t : a) {
        std::size_t k = 0;
        while (k < b.size() && (taken(k) || !(b[k] == t))) ++k;
        if (k == b.size()) return false;
        take(k);
    }
    return true;
}

}  // namespace

bool shape_equal(const class_shape& a, const class_shape& b) { return consume(a, b, true); }

bool shape_included(const class_shape& a, const class_shape& b) { return consume(a, b, false); }

std::uint64_t shape_summary(const class_shape& s) {
    std::uint64_t out = 0;
    for (const Type& t : s) {
        // Bucket i is byte i: a type whose hash is 11 modulo 8 falls in bucket 3 and adds 1<<24.
        const unsigned shift = static_cast<unsigned>(Java::hash_of(t) % 8) * 8;
        // Each count stops at 0x7f, which keeps every byte's top bit clear, as summary_within
        // needs.
        if (((out >> shift) & 0x7f) != 0x7f) out += std::uint64_t{1} << shift;
    }
    return out;
}

bool summary_within(std::uint64_t a, std::uint64_t b) {
    // Every byte is below 128: b's byte with its top bit set, less a's, keeps the top bit
    // exactly when a's count is not larger, and no byte borrows from the next.
    constexpr std::uint64_t top = 0x8080808080808080U;
    // For example, a byte of b at 2 and a byte of a at 3 gives 130-3=127, so the top bit clears
    // and the result is false. A byte that does not borrow gives at least 128-127=1.
    return (((b | top) - a) & top) == top;
}

std::vector<name_path> merge_candidate_classes(const Transformer::class_info_store& store) {
    std::vector<name_path> out;
    store.table().for_each([&](const name_path& c, const Transformer::class_info&) {
        if (!store.env().is_application_class(c)) return;
        if (store.env().get_class_type(c).object_type == Hierarchy::ClassType::CLASS) out.push_back(c);
    });
    // The table is visited in its own order, so reversing gives the store's order backwards.
    std::reverse(out.begin(), out.end());
    return out;
}

void insert_into_groups(const name_path& c, const class_shape& s, std::vector<shape_group>& groups) {
    for (shape_group& g : groups)
        if (shape_equal(g.shape, s)) {
            // New members go to the front. Since group feeds candidates from last to first, every
            // group ends up listing its classes in candidate order.
            g.classes.insert(g.classes.begin(), c);
            return;
        }
    groups.push_back({s, {c}});
}

void insert_into_covering_groups(const name_path& c, const class_shape& s, std::vector<shape_group>& groups) {
    // A class may join several groups. It also always opens its own group, even when an equal
    // shape already has one.
    for (shape_group& g : groups)
        if (shape_included(s, g.shape)) g.classes.insert(g.classes.begin(), c);
    groups.push_back({s, {c}});
}

namespace {

template <class Insert>
std::vector<shape_group> group(Hierarchy::environment& env, const Transformer::usage_store& usage, const merge_map& m,
                               const std::vector<name_path>& candidates, Insert insert) {
    std::vector<shape_group> groups;
    // Iterating in reverse here undoes the reverse of merge_candidate_classes, so classes are
    // added in the store's order.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
        insert(*it, renamed_shape(env, usage, m, *it), groups);
    return groups;
}

}  // namespace

std::vector<shape_group> group_by_shape(Hierarchy::environment& env, const Transformer::usage_store& usage,
                                        const merge_map& m, const std::vector<name_path>& candidates) {
    return group(env, usage, m, candidates, insert_into_groups);
}

std::vector<shape_group> group_by_shape_inclusion(Hierarchy::environment& env, const Transformer::usage_store& usage,
                                                  const merge_map& m, const std::vector<name_path>& candidates) {
    return group(env, usage, m, candidates, insert_into_covering_groups);
}

std::vector<shape_group> sharing_candidates(const std::vector<shape_group>& groups) {
    std::vector<shape_group> out;
    for (const shape_group& g : groups)
        if (g.classes.size() >= 2) out.push_back(g);
    return out;
}

}  // namespace Shape
