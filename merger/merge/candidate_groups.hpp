// Candidate groups: the shape groups split so that no group holds two classes that must stay
// apart. Two classes whose implementations one call site reaches, two classes caught by one
// handler list, a cast or instanceof test that a merge would change, and a pair that fails
// `mergeable_pair` never share a group.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "merger/flow/analysis.hpp"
#include "merger/merge/class_infos.hpp"
#include "merger/merge/shapes.hpp"

namespace Zelmic {

using Transformer::merge_map;
using call_constraint = std::pair<ustring, std::vector<name_path>>;
using cast_constraint = std::pair<std::vector<name_path>, name_path>;

// What the grouping reads of one run.
struct grouping_context {
    Transformer::class_info_store& store;
    Dataflow::flow_analysis& analysis;
    bool strong_merging = false;
    // Classes that never take part in a merge (left out of every group).
    std::vector<name_path> excluded;
    // For each class, the classes whose fields, methods or constructors name it in their types
    // (only they can gain two members of one descriptor when it is renamed); rebuilt by
    // `shape_groups` for the merge map of the turn.
    std::unordered_map<name_path, std::vector<name_path>, Java::value_hash> named_by;
    // Whether a class lies below IApplication or TimerListener (the hierarchy does not change
    // during a run).
    std::unordered_map<name_path, bool, Java::value_hash> phone_callbacks = {};
};

// Sorted by the number of classes, more first (equal ones in the reverse of their order),
// without the constraints that an earlier kept one subsumes.
std::vector<call_constraint> prune_constraints(const std::vector<call_constraint>& constraints);
std::vector<cast_constraint> prune_constraints(const std::vector<cast_constraint>& constraints);

// Whether two classes must stay apart under the merge map of one turn: one handler list
// catches both, a cast or instanceof test would change, or `mergeable_pair` fails. Built once
// per turn; each pair is worked out once.
class pair_conflicts {
public:
    pair_conflicts(grouping_context& ctx, const merge_map& m, const std::vector<cast_constraint>& casts);
    bool operator()(const name_path& x, const name_path& y);
    // Whether merging `absorbed` into `survivor` would make a class pass a cast, instanceof
    // test or array store that its objects fail (a class test can change in one direction of
    // a merge and not in the other).
    bool changes_type_test(const name_path& absorbed, const name_path& survivor);

private:
    bool cast_conflict(const name_path& x, const name_path& y);
    grouping_context& ctx_;
    const merge_map& m_;
    const std::vector<cast_constraint>& casts_;
    std::vector<std::vector<name_path>> caught_;
    // For each class, the indexes of the lists of caught_ that hold it.
    std::unordered_map<name_path, std::vector<std::size_t>, Java::value_hash> caught_in_;
    struct pair_hash {
        std::size_t operator()(const std::pair<name_path, name_path>& p) const noexcept {
            return Java::hash_fields(p.first, p.second);
        }
    };
    std::unordered_map<std::pair<name_path, name_path>, bool, pair_hash> known_;
    std::unordered_map<std::pair<name_path, name_path>, bool, pair_hash> directed_;
};

// Fills `named_by` for the merge map of the turn from every class of the store.
void note_named_classes(grouping_context& ctx, const merge_map& m);

// The candidates, each in one shape group, the groups split by the call sites (before the
// conflicts: the merge choice tests a pair's conflicts only when it considers the pair).
std::vector<Shape::shape_group> shape_groups(grouping_context& ctx, const merge_map& m,
                                             const std::vector<call_constraint>& calls);

// The groups of `shape_groups` (sharing ones, split by the call sites), made one at a time and
// naming each candidate by its index in candidate order: a search that stops at its first
// pair builds only the groups it reaches, and indexes make the groups cheap to hold.
class candidate_group_stream {
public:
    // `shapes`: each candidate's renamed shape, in candidate order. `call_sites`: for each
    // candidate, the indexes of the call-site constraints that name it, ascending, out of
    // `site_count` constraints.
    candidate_group_stream(std::vector<const Shape::class_shape*> shapes, bool strong_merging,
                           std::vector<std::vector<std::size_t>> call_sites, std::size_t site_count);
    // The next group (candidate indexes), or null after the last; valid until the next call.
    const std::vector<std::size_t>* next();

private:
    // The next shape group of two or more classes; false after the last.
    bool next_shape_group(std::vector<std::size_t>& out);
    // The first call site that names two classes of the group; site_count_ when none does.
    std::size_t first_shared_site(const std::vector<std::size_t>& g);

    std::vector<const Shape::class_shape*> shapes_;
    std::vector<std::uint64_t> summaries_;
    bool strong_;
    std::vector<std::vector<std::size_t>> call_sites_;
    std::size_t site_count_;
    std::vector<std::size_t> site_hits_;
    // The groups are founded by the candidates from the last to the first; the next founder
    // is the one below this.
    std::size_t founder_;
    // Equal shapes: the candidates already in a group.
    std::vector<bool> grouped_;
    std::vector<std::vector<std::size_t>> work_;  // a stack, next last
    std::set<std::vector<std::size_t>> seen_;
    std::vector<std::size_t> current_;
};

std::vector<Shape::shape_group> regroup_candidates(grouping_context& ctx, const merge_map& m,
                                                   const std::vector<call_constraint>& calls,
                                                   const std::vector<cast_constraint>& casts);

std::vector<Shape::shape_group> split_by_call_sites(const std::vector<Shape::shape_group>& groups,
                                                    const std::vector<call_constraint>& calls);

// `conflicts` tells whether two classes of a group must stay apart.
template <class Conflicts>
std::vector<Shape::shape_group> conflict_partition(const std::vector<Shape::shape_group>& groups, Conflicts&& conflicts);

std::vector<Shape::shape_group> conflict_partition(grouping_context& ctx, const merge_map& m,
                                                   const std::vector<cast_constraint>& casts,
                                                   const std::vector<Shape::shape_group>& groups);

// The method tests of a pair: no colliding methods after the merge, the same topmost
// declaration of every shared method, no call site reaching both classes' implementations,
// not both with a main method, neither an IApplication nor a TimerListener.
bool mergeable_pair(grouping_context& ctx, const merge_map& m, const name_path& x, const name_path& y);

template <class T>
bool lists_intersect(const std::vector<T>& a, const std::vector<T>& b) {
    for (const T& x : a)
        for (const T& y : b)
            if (x == y) return true;
    return false;
}

template <class Conflicts>
std::vector<Shape::shape_group> conflict_partition(const std::vector<Shape::shape_group>& groups,
                                                   Conflicts&& conflicts) {
    std::vector<Shape::shape_group> work(groups.rbegin(), groups.rend());  // a stack, next last
    std::vector<Shape::shape_group> out;
    // Each pair is tested once per partition.
    std::map<std::pair<name_path, name_path>, bool> known;
    auto test = [&](const name_path& x, const name_path& y) {
        auto [it, fresh] = known.try_emplace({x, y}, false);
        if (fresh) it->second = conflicts(x, y);
        return it->second;
    };
    // A group met again (two splits can give the same one) adds nothing.
    std::set<std::vector<name_path>> seen;
    while (!work.empty()) {
        Shape::shape_group g = std::move(work.back());
        work.pop_back();
        if (!seen.insert(g.classes).second) continue;
        if (g.classes.size() < 2) {
            out.push_back(std::move(g));
            continue;
        }
        bool split = false;
        for (std::size_t i = 0; i < g.classes.size() && !split; ++i)
            for (std::size_t j = i + 1; j < g.classes.size() && !split; ++j) {
                if (!test(g.classes[i], g.classes[j])) continue;
                std::vector<name_path> rest;
                for (std::size_t k = 0; k < g.classes.size(); ++k)
                    if (k != i && k != j) rest.push_back(g.classes[k]);
                Shape::shape_group gx{g.shape, {g.classes[i]}}, gy{g.shape, {g.classes[j]}};
                gx.classes.insert(gx.classes.end(), rest.begin(), rest.end());
                gy.classes.insert(gy.classes.end(), rest.begin(), rest.end());
                work.push_back(std::move(gy));
                work.push_back(std::move(gx));
                split = true;
            }
        if (!split) out.push_back(std::move(g));
    }
    return out;
}

}  // namespace Zelmic
