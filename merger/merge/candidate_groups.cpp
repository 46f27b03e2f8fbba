/*
 * Builds the candidate groups for merging: candidates are grouped by shape, the groups are split
 * so that no call-site constraint names two members, and then they are split again on pairwise
 * conflicts. Each split works on a stack of groups. A group that breaks a rule is replaced by one
 * part per offending class, each part holding the rest of the group, and a set of groups already
 * met stops repeats. pair_conflicts caches each ordered pair's verdict for one merge map, and
 * grouping_context caches callback ancestry and the classes naming each class.
 * candidate_group_stream yields call-site-split shape groups lazily, by candidate index.
 */
#include "merger/merge/candidate_groups.hpp"

#include <algorithm>

#include "merger/merge/type_tests.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/java/code.hpp"

#pragma push_macro("VOID")
#undef VOID

namespace Zelmic {

namespace {

const name_path iapplication_class{"com", "nttdocomo", "ui", "IApplication"};
const name_path timer_listener_class{"com", "nttdocomo", "util", "TimerListener"};

// Subset test through list_diff: a counts as within b when the difference comes back empty.
bool subset(const std::vector<name_path>& a, const std::vector<name_path>& b) {
    return Solver::list_diff(a, b).empty();
}

template <class C, class Subsumes>
std::vector<C> prune(const std::vector<C>& constraints, Subsumes subsumes, auto classes_of) {
    // Stable sort of the reversed list: equal sizes come out in the reverse of their order.
    std::vector<C> sorted(constraints.rbegin(), constraints.rend());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const C& a, const C& b) { return classes_of(a).size() > classes_of(b).size(); });
    std::vector<C> out;
    // A constraint survives only if no kept one subsumes it; bigger lists are visited first, so a
    // bigger list covering a smaller one is already kept when the smaller one is checked.
    for (const C& c : sorted)
        if (std::none_of(out.begin(), out.end(), [&](const C& kept) { return subsumes(kept, c); })) out.push_back(c);
    return out;
}

// Named main, returning void, with one String[] parameter; has_main looks only in the class
// methods.
bool is_main_method(const Transformer::method_entry& e) {
    return e.name == u"main" && e.return_type == Java::Type::VOID && e.parameters.size() == 1 &&
           e.parameters[0] == Java::Type::ARRAY(Java::Type::CLASS({"java", "lang", "String"}));
}

bool has_main(const Transformer::class_info& i) {
    return std::any_of(i.class_methods.begin(), i.class_methods.end(), is_main_method);
}

// The classes whose objects reach the bodies that the entry runs: the receivers of the input
// methods that its body names (a survivor's entry may run bodies of absorbed classes, which
// the survivor's input class does not declare). A signature-only entry runs none.
std::vector<Dataflow::class_id> receivers(Dataflow::flow_analysis& a, const Transformer::usage_store& usage,
                                          const Transformer::method_entry& e) {
    // Gathers the input bodies the entry runs, whether it holds one body or a merged list.
    std::vector<Transformer::single_body> bodies;
    if (const auto* s = std::get_if<Transformer::single_body>(&e.body)) bodies.push_back(*s);
    if (const auto* l = std::get_if<Transformer::merged_bodies>(&e.body)) bodies = l->bodies;
    std::vector<Dataflow::class_id> out;
    for (const auto& b : bodies) {
        // A body whose input method the pass marked unused adds no receivers; the lookup is as an
        // instance method.
        if (usage.method_status(false, b.class_name, b.name, b.parameters, b.return_type) ==
            Transformer::usage_status::unused)
            continue;
        const Dataflow::call_node& n = a.graph.get_call_node(false, b.class_name, b.name, b.parameters, b.return_type);
        // The first parameter node is read as the receiver, and its solved class ids are the
        // objects reaching the body; ids repeated across bodies stay in the list.
        if (n.params.empty()) continue;
        for (Dataflow::class_id id : a.solver.values(n.params.front())) out.push_back(id);
    }
    return out;
}

}  // namespace

// A call constraint is dropped when its class list lies inside a kept one's, whatever its method
// name. Example: (m, [A,B,C]) and (n, [A,B]) leave only the first.
std::vector<call_constraint> prune_constraints(const std::vector<call_constraint>& constraints) {
    return prune(
        constraints, [](const call_constraint& kept, const call_constraint& c) { return subset(c.second, kept.second); },
        [](const call_constraint& c) -> const std::vector<name_path>& { return c.second; });
}

// A cast constraint is dropped only when a kept one tests the same class and its class list lies
// inside the kept list.
std::vector<cast_constraint> prune_constraints(const std::vector<cast_constraint>& constraints) {
    return prune(
        constraints,
        [](const cast_constraint& kept, const cast_constraint& c) {
            return kept.second == c.second && subset(c.first, kept.first);
        },
        [](const cast_constraint& c) -> const std::vector<name_path>& { return c.first; });
}

std::vector<Shape::shape_group> split_by_call_sites(const std::vector<Shape::shape_group>& groups,
                                                    const std::vector<call_constraint>& calls) {
    // Reversed onto a stack so the groups pop in their given order, and each group's parts are
    // handled before the next input group.
    std::vector<Shape::shape_group> work(groups.rbegin(), groups.rend());
    std::vector<Shape::shape_group> out;
    std::set<std::vector<name_path>> seen;
    while (!work.empty()) {
        Shape::shape_group g = std::move(work.back());
        work.pop_back();
        // A group met before, for example from two splits, is skipped.
        if (!seen.insert(g.classes).second) continue;
        bool kept = true;
        for (const call_constraint& c : calls) {
            std::vector<name_path> in, out_of;
            for (const name_path& k : g.classes)
                (std::find(c.second.begin(), c.second.end(), k) != c.second.end() ? in : out_of).push_back(k);
            // A site naming fewer than two classes of the group puts nothing apart.
            if (in.size() < 2) continue;
            kept = false;
            // Every class is named by this site: the parts would be single classes, which share
            // nothing, so the group is dropped.
            if (out_of.empty()) break;
            // One part per named class, each joined by every class the site does not name.
            // Example: group [A,B,C] and a site naming A and B give parts [A,C] and [B,C], pushed
            // in reverse so [A,C] pops first. Only the first offending site splits; the parts meet
            // every site again.
            for (auto it = in.rbegin(); it != in.rend(); ++it) {
                Shape::shape_group part{g.shape, {*it}};
                part.classes.insert(part.classes.end(), out_of.begin(), out_of.end());
                work.push_back(std::move(part));
            }
            break;
        }
        if (kept) out.push_back(std::move(g));
    }
    return out;
}

bool mergeable_pair(grouping_context& ctx, const merge_map& m, const name_path& x, const name_path& y) {
    for (const name_path& c : {x, y}) {
        // Classes below IApplication or TimerListener never merge; the answer per class is cached,
        // since the hierarchy is fixed for the run.
        auto it = ctx.phone_callbacks.find(c);
        if (it == ctx.phone_callbacks.end()) {
            std::vector<name_path> supers = ctx.store.env().all_supertypes(c);
            bool callback = std::any_of(supers.begin(), supers.end(), [](const name_path& s) {
                return s == iapplication_class || s == timer_listener_class;
            });
            it = ctx.phone_callbacks.emplace(c, callback).first;
        }
        if (it->second) return false;
    }
    Transformer::class_info_store& store = ctx.store;
    // Both classes having a main method rules the pair out.
    if (has_main(store.get_class_info(m, x)) && has_main(store.get_class_info(m, y))) return false;

    // Renaming x to y must not give any class two members of one descriptor. Only the classes
    // whose members name x can gain such a pair. The classes merged into x earlier are
    // renamed with it.
    merge_map tentative = m;
    // Every class already mapped to x now maps to y, and x→y goes first. Example: m = {W→x} gives
    // {x→y, W→y}.
    for (auto& pair : tentative)
        if (pair.second == x) pair.second = y;
    tentative.insert(tentative.begin(), {x, y});
    // Only the classes that name x in their member types are tested for collisions; when nothing
    // names x, this test passes.
    if (auto it = ctx.named_by.find(x); it != ctx.named_by.end())
        for (const name_path& c : it->second)
            if (store.has_colliding_members(tentative, c)) return false;

    // The store only adds infos while the pair is tested: these stay valid.
    const std::vector<Transformer::method_entry>& xm = store.get_class_info(m, x).instance_methods;
    const std::vector<Transformer::method_entry>& ym = store.get_class_info(m, y).instance_methods;
    // A method of x that y's hierarchy also has must reach the same topmost declaration from both
    // classes, else the pair is refused.
    for (const auto& e : xm)
        if (store.has_method_in_hierarchy(m, y, e.name, e.parameters, e.return_type) &&
            store.top_declaring_class(m, x, e.name, e.parameters, e.return_type) !=
                store.top_declaring_class(m, y, e.name, e.parameters, e.return_type))
            return false;

    const Transformer::usage_store& usage = store.usage();
    // For each method of x matching one of y in name, parameters and return type, the pair is
    // refused when both entries can run on a common receiver class.
    for (const auto& e : xm) {
        for (const auto& f : ym) {
            if (f.name != e.name || f.parameters != e.parameters || f.return_type != e.return_type) continue;
            if (lists_intersect(receivers(ctx.analysis, usage, e), receivers(ctx.analysis, usage, f))) return false;
        }
    }
    return true;
}

pair_conflicts::pair_conflicts(grouping_context& ctx, const merge_map& m, const std::vector<cast_constraint>& casts)
    : ctx_(ctx), m_(m), casts_(casts) {
    // Each handler list is renamed through m and deduplicated; a list that collapses to one class
    // cannot catch two classes and is dropped.
    for (const auto& list : ctx.analysis.graph.caught_exceptions) {
        std::vector<name_path> renamed;
        for (const name_path& c : list) {
            name_path r = Java::substitute(m, c);
            if (std::find(renamed.begin(), renamed.end(), r) == renamed.end()) renamed.push_back(std::move(r));
        }
        if (renamed.size() > 1) caught_.push_back(std::move(renamed));
    }
    // caught_in_ indexes the remaining lists by each class they hold.
    for (std::size_t k = 0; k < caught_.size(); ++k)
        for (const name_path& c : caught_[k]) caught_in_[c].push_back(k);
}

bool pair_conflicts::cast_conflict(const name_path& x, const name_path& y) {
    // The pair stays apart only when neither direction keeps every test; the pair search
    // tests the direction it takes.
    return changes_type_test(x, y) && changes_type_test(y, x);
}

bool pair_conflicts::changes_type_test(const name_path& absorbed, const name_path& survivor) {
    // Worked out once per ordered (absorbed, survivor) pair, on first ask.
    auto [it, fresh] = directed_.try_emplace({absorbed, survivor}, false);
    if (fresh) it->second = merge_passes_failed_test(ctx_.store, m_, casts_, absorbed, survivor);
    return it->second;
}

bool pair_conflicts::operator()(const name_path& x, const name_path& y) {
    // Keyed by the ordered pair, so (y, x) is worked out on its own.
    auto [it, fresh] = known_.try_emplace({x, y}, false);
    if (!fresh) return it->second;
    // One handler list catching both.
    bool conflict = false;
    auto lx = caught_in_.find(x);
    auto ly = caught_in_.find(y);
    // A shared list index means one handler list catches both.
    if (lx != caught_in_.end() && ly != caught_in_.end()) conflict = lists_intersect(lx->second, ly->second);
    // The cast test and mergeable_pair run only when no handler list joins the pair; the cast test
    // runs first.
    if (!conflict) conflict = cast_conflict(x, y) || !mergeable_pair(ctx_, m_, x, y);
    known_[{x, y}] = conflict;
    return conflict;
}

std::vector<Shape::shape_group> conflict_partition(grouping_context& ctx, const merge_map& m,
                                                   const std::vector<cast_constraint>& casts,
                                                   const std::vector<Shape::shape_group>& groups) {
    pair_conflicts conflicts(ctx, m, casts);
    return conflict_partition(groups, conflicts);
}

void note_named_classes(grouping_context& ctx, const merge_map& m) {
    // Every class that is written counts, candidate or not (exceptions, interfaces, the main
    // class): a merge can give any of them two members of one descriptor.
    ctx.named_by.clear();
    // Walks every class in the table, not only candidates, reading each one's info under the merge
    // map m.
    for (const name_path& c : ctx.store.table().names()) {
        const Transformer::class_info& i = ctx.store.get_class_info(m, c);
        auto note = [&](const Java::Type& t) {
            // Only class and array types name a class; an array counts by its element class, and
            // an empty element name adds nothing.
            if (t.kind() != Java::Type::Kind::CLASS && t.kind() != Java::Type::Kind::ARRAY) return;
            const name_path& k = t.element_class_name();
            if (k.empty()) return;
            auto& list = ctx.named_by[k];
            // All members of c are visited together, so checking the last entry lists c once per
            // named class.
            if (list.empty() || list.back() != c) list.push_back(c);
        };
        for (const auto* entries : {&i.class_methods, &i.instance_methods, &i.constructors})
            for (const auto& e : *entries) {
                note(e.return_type);
                for (const auto& p : e.parameters) note(p);
            }
        for (const auto* fields : {&i.class_variables, &i.instance_variables})
            for (const auto& f : *fields) note(f.type);
    }
}

std::vector<Shape::shape_group> shape_groups(grouping_context& ctx, const merge_map& m,
                                             const std::vector<call_constraint>& calls) {
    std::vector<name_path> candidates;
    // Candidates keep their order, minus the excluded classes.
    for (const name_path& c : Shape::merge_candidate_classes(ctx.store))
        if (std::find(ctx.excluded.begin(), ctx.excluded.end(), c) == ctx.excluded.end()) candidates.push_back(c);
    // named_by is rebuilt for m here, before the later mergeable_pair tests of this turn read it.
    note_named_classes(ctx, m);
    const Transformer::usage_store& usage = ctx.store.usage();
    Hierarchy::environment& env = ctx.store.env();
    // Strong merging groups by shape inclusion and normal merging by equal shape; only the sharing
    // groups go on to the call-site split.
    std::vector<Shape::shape_group> groups =
        Shape::sharing_candidates(ctx.strong_merging ? Shape::group_by_shape_inclusion(env, usage, m, candidates)
                                                     : Shape::group_by_shape(env, usage, m, candidates));
    return split_by_call_sites(groups, calls);
}

// site_hits_ starts all zero and founder_ at the candidate count, so the first founder is the last
// candidate.
candidate_group_stream::candidate_group_stream(std::vector<const Shape::class_shape*> shapes, bool strong_merging,
                                               std::vector<std::vector<std::size_t>> call_sites,
                                               std::size_t site_count)
    : shapes_(std::move(shapes)),
      strong_(strong_merging),
      call_sites_(std::move(call_sites)),
      site_count_(site_count),
      site_hits_(site_count, 0),
      founder_(shapes_.size()),
      grouped_(shapes_.size(), false) {
    summaries_.reserve(shapes_.size());
    // One summary per shape, in candidate order.
    for (const Shape::class_shape* s : shapes_) summaries_.push_back(Shape::shape_summary(*s));
}

bool candidate_group_stream::next_shape_group(std::vector<std::size_t>& out) {
    // The classes were added to the groups from the last candidate to the first: each founds
    // a group, and joins (at the front) each earlier group whose shape includes its own, or
    // (equal shapes) the one group of its shape. So a founder's group holds, in candidate
    // order, the candidates before it that fit its shape, then the founder.
    while (founder_ > 0) {
        const std::size_t k = --founder_;
        // With equal shapes a class joins at most one group, so a founder already grouped founds
        // none; with inclusion a class may join many groups.
        if (!strong_ && grouped_[k]) continue;
        out.clear();
        for (std::size_t j = 0; j < k; ++j) {
            if (strong_) {
                // The summary test filters first, and only candidates passing it get the full
                // inclusion test.
                if (Shape::summary_within(summaries_[j], summaries_[k]) && Shape::shape_included(*shapes_[j], *shapes_[k]))
                    out.push_back(j);
            } else if (!grouped_[j] && summaries_[j] == summaries_[k] && Shape::shape_equal(*shapes_[j], *shapes_[k])) {
                out.push_back(j);
                grouped_[j] = true;
            }
        }
        if (out.empty()) continue;  // a group of one shares nothing
        // The founder goes last, after the earlier fitting candidates in candidate order.
        out.push_back(k);
        return true;
    }
    return false;
}

// Counts each site's hits over the group; a second hit marks a shared site, and the smallest such
// site is kept. The counts are reset afterwards, so site_hits_ is all zero again for the next
// call. Example: site lists [2,5] and [5] give 5; [2] and [4] give site_count_.
std::size_t candidate_group_stream::first_shared_site(const std::vector<std::size_t>& g) {
    std::size_t first = site_count_;
    for (std::size_t c : g)
        for (std::size_t s : call_sites_[c])
            if (++site_hits_[s] == 2 && s < first) first = s;
    for (std::size_t c : g)
        for (std::size_t s : call_sites_[c]) site_hits_[s] = 0;
    return first;
}

const std::vector<std::size_t>* candidate_group_stream::next() {
    // `split_by_call_sites` on each shape group in turn: its splits all come before the next
    // shape group, and a group met before adds nothing.
    for (;;) {
        if (work_.empty()) {
            std::vector<std::size_t> g;
            if (!next_shape_group(g)) return nullptr;
            work_.push_back(std::move(g));
        }
        std::vector<std::size_t> g = std::move(work_.back());
        work_.pop_back();
        // A group or part met before adds nothing.
        if (!seen_.insert(g).second) continue;
        const std::size_t site = first_shared_site(g);
        if (site == site_count_) {
            current_ = std::move(g);
            return &current_;
        }
        std::vector<std::size_t> in, out_of;
        for (std::size_t c : g)
            (std::binary_search(call_sites_[c].begin(), call_sites_[c].end(), site) ? in : out_of).push_back(c);
        // Every class shares this site: the parts would be single classes, so the group is
        // dropped.
        if (out_of.empty()) continue;
        // Pushed in reverse so the first named candidate's part pops first, before any later shape
        // group.
        for (auto it = in.rbegin(); it != in.rend(); ++it) {
            std::vector<std::size_t> part{*it};
            part.insert(part.end(), out_of.begin(), out_of.end());
            work_.push_back(std::move(part));
        }
    }
}

std::vector<Shape::shape_group> regroup_candidates(grouping_context& ctx, const merge_map& m,
                                                   const std::vector<call_constraint>& calls,
                                                   const std::vector<cast_constraint>& casts) {
    // Groups by shape, splits by call sites, splits on pairwise conflicts, then keeps the sharing
    // groups of the result.
    return Shape::sharing_candidates(conflict_partition(ctx, m, casts, shape_groups(ctx, m, calls)));
}

}  // namespace Zelmic

#pragma pop_macro("VOID")
