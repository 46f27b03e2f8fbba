#include "merger/merge/merge_choice.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "merger/flow/constraints.hpp"
#include "merger/flow/type_checks.hpp"
#include "merger/merge/merge_safety.hpp"
#include "merger/merge/type_tests.hpp"
#include "toolkit/failures.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/java/code.hpp"

#pragma push_macro("VOID")
#undef VOID

namespace Zelmic {

namespace {

bool contains(const std::vector<name_path>& list, const name_path& c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

bool same_signature(const Transformer::method_entry& a, const Transformer::method_entry& b) {
    return a.name == b.name && a.parameters == b.parameters && a.return_type == b.return_type;
}

// Classes that never take part in a merge: exceptions (a handler for one would catch the
// other's objects).
std::vector<name_path> never_merged(const Transformer::class_info_store& store) {
    std::vector<name_path> out;
    for (const name_path& c : Shape::merge_candidate_classes(store))
        if (is_exception_class(store.env(), c)) out.push_back(c);
    return out;
}

// One instance method by name and types, as the class infos hold them (renamed through the map).
struct method_key {
    ustring name;
    std::vector<Java::Type> parameters;
    Java::Type return_type;
    bool operator==(const method_key&) const = default;
};

// Walks the classes above c, the application classes as the merges so far left them (their
// infos) and then the platform classes up to java.lang.Object, and gives each class with its
// instance methods to `visit` until it answers true.
template <class F>
void walk_above(Transformer::class_info_store& store, const merge_map& m, const name_path& c, F&& visit) {
    Hierarchy::environment& env = store.env();
    const ustring init = u"<init>";
    name_path k = store.get_class_info(m, c).super_class;
    for (int guard = 0; env.is_application_class(k) && guard < 100000; ++guard) {
        const Transformer::class_info& info = store.get_class_info(m, k);
        std::vector<method_key> methods;
        for (const auto& e : info.instance_methods) methods.push_back({e.name, e.parameters, e.return_type});
        if (visit(k, methods)) return;
        if (info.super_class == k) return;
        k = info.super_class;
    }
    for (int guard = 0; !k.empty() && guard < 100000; ++guard) {
        const Hierarchy::ClassType& t = env.get_class_type(k);
        std::vector<method_key> methods;
        for (const auto& d : t.instance_method)
            if (d.name != init) methods.push_back({d.name, d.parameters, d.return_type});
        if (visit(k, methods)) return;
        if (k == Hierarchy::object_class_name || t.super_class_name == k) return;
        k = t.super_class_name;
    }
}

// Whether the objects of a, once they are objects of b, still run the bodies they inherited:
// every instance method that neither class declares but both inherit comes to both from the
// same class. That covers java.lang.Object's equals, hashCode and toString, which the platform
// calls too (a Hashtable on its keys), where the flow graph never sees a call. A method that
// one side does not have at all reaches none of its objects.
bool inherited_bodies_agree(Transformer::class_info_store& store, const merge_map& m, const name_path& a,
                            const name_path& b) {
    const name_path above_a = store.get_class_info(m, a).super_class;
    const name_path above_b = store.get_class_info(m, b).super_class;
    // One chain above the other: what neither class declares comes from the same place.
    if (above_a == above_b || above_a == b || above_b == a) return true;
    // What a's objects inherit, each method from the first class above a that declares it.
    std::vector<std::pair<method_key, name_path>> inherited;
    walk_above(store, m, a, [&](const name_path& k, const std::vector<method_key>& declared) {
        for (const method_key& e : declared) {
            bool known = std::any_of(inherited.begin(), inherited.end(), [&](const auto& i) { return i.first == e; });
            if (!known && !store.has_method(m, false, a, e.name, e.parameters, e.return_type) &&
                !store.has_method(m, false, b, e.name, e.parameters, e.return_type))
                inherited.emplace_back(e, k);
        }
        return false;
    });
    // b's objects must find each of them first at the same class (or not at all).
    bool agree = true;
    walk_above(store, m, b, [&](const name_path& k, const std::vector<method_key>& declared) {
        for (auto it = inherited.begin(); it != inherited.end();) {
            if (std::find(declared.begin(), declared.end(), it->first) == declared.end()) {
                ++it;
                continue;
            }
            if (it->second != k) agree = false;
            it = inherited.erase(it);
        }
        return !agree || inherited.empty();
    });
    return agree;
}

}  // namespace

int class_numbers::at(const name_path& c) const {
    auto it = table.find(c);
    if (it == table.end()) throw NotFound();
    return it->second;
}

void number_class(class_numbers& numbers, Transformer::class_info_store& store, const name_path& c) {
    numbers.table.insert_or_assign(c, numbers.counter);
    numbers.counter += 1;
    store.get_class_info({}, c);
}

Transformer::merge_map number_classes(class_numbers& numbers, Transformer::class_info_store& store) {
    for (const name_path& c : store.env().application_classes().names()) number_class(numbers, store, c);
    return {};
}

merge_map redirect_merge_map(const name_path& a, const name_path& b, const merge_map& m) {
    merge_map out = m;
    for (auto& pair : out)
        if (pair.second == a) pair.second = b;
    return out;
}

std::vector<call_constraint> substitute_in_groups(const name_path& a, const name_path& b,
                                                  const std::vector<call_constraint>& calls) {
    std::vector<call_constraint> out;
    for (const auto& [name, classes] : calls) {
        std::vector<name_path> l = Transformer::subst_class_name(a, b, classes);
        if (l.size() > 1) out.emplace_back(name, std::move(l));
    }
    return out;
}

merge_chooser::merge_chooser(Transformer::class_info_store& store, Dataflow::flow_analysis& analysis,
                             merge_settings settings)
    : store_(store),
      env_(store.env()),
      analysis_(analysis),
      settings_(std::move(settings)),
      grouping_{store, analysis, settings_.strong_merging, {}, {}} {}

Transformer::merge_map merge_chooser::choose_merges(class_numbers& numbers) {
    number_classes(numbers, store_);
    grouping_.excluded = never_merged(store_);
    // Objects that meet getClass() or Class.isInstance keep a class of their own.
    for (const name_path& c : Solver::identity_tested_classes(analysis_.solver))
        if (!contains(grouping_.excluded, c)) grouping_.excluded.push_back(c);
    Solver::merge_constraints constraints = Solver::collect_merge_constraints(analysis_.solver);
    // A store that an array rejects is a test of the stored value against the array's class.
    for (auto& c : Solver::array_store_constraints(analysis_.solver)) constraints.casts.push_back(std::move(c));
    std::vector<call_constraint> calls = prune_constraints(constraints.polymorphic);
    const std::vector<cast_constraint> casts = prune_constraints(
        only_created_classes(env_, constraints.casts, settings_.never_absorbed, analysis_.graph.array_creations));
    merge_map m;
    for (;;) {
        // Every turn searches from the first group again: a merge can let a pair that failed
        // before pass (two superclasses made one, a type test or a call site gone). What the
        // merge cannot change is kept: the classes' shapes, renamed below.
        std::vector<name_path> candidates;
        for (const name_path& c : Shape::merge_candidate_classes(store_))
            if (!contains(grouping_.excluded, c)) candidates.push_back(c);
        note_named_classes(grouping_, m);
        pair_conflicts conflicts(grouping_, m, casts);
        std::optional<found_merge> found = find_merge(m, candidates, calls, conflicts);
        if (!found) return m;
        m = redirect_merge_map(found->absorbed, found->survivor, m);
        m.insert(m.begin(), {found->absorbed, found->survivor});
        merge_class_info(m, *found);
        calls = substitute_in_groups(found->absorbed, found->survivor, calls);
        // A shape renamed through the new map is the old one with the absorbed class replaced
        // by the survivor: every other class keeps where it went.
        shapes_.erase(found->absorbed);
        for (auto& [c, shape] : shapes_)
            for (Java::Type& t : shape)
                if (t.element_kind() == Java::Type::Kind::CLASS && t.element_class_name() == found->absorbed)
                    t = Java::replace_class_in_type(found->absorbed, found->survivor, t);
    }
}

bool merge_chooser::remembered(answers& known, const name_path& c,
                               bool (*test)(Hierarchy::environment&, const name_path&)) {
    auto it = known.find(c);
    if (it == known.end()) it = known.emplace(c, test(env_, c)).first;
    return it->second;
}

const Shape::class_shape& merge_chooser::shape_of(const merge_map& m, const name_path& c) {
    auto it = shapes_.find(c);
    if (it == shapes_.end()) it = shapes_.emplace(c, Shape::renamed_shape(env_, store_.usage(), m, c)).first;
    return it->second;
}

std::optional<found_merge> merge_chooser::find_merge(const merge_map& m, const std::vector<name_path>& candidates,
                                                     const std::vector<call_constraint>& calls,
                                                     pair_conflicts& conflicts) {
    const std::size_t n = candidates.size();
    std::unordered_map<name_path, std::size_t, Java::value_hash> index;
    std::vector<const Shape::class_shape*> shapes;
    std::vector<std::uint64_t> summaries;
    index.reserve(n);
    shapes.reserve(n);
    summaries.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        index.emplace(candidates[k], k);
        shapes.push_back(&shape_of(m, candidates[k]));
        summaries.push_back(Shape::shape_summary(*shapes.back()));
    }
    std::vector<std::vector<std::size_t>> sites(n);
    for (std::size_t s = 0; s < calls.size(); ++s)
        for (const name_path& c : calls[s].second)
            if (auto it = index.find(c); it != index.end() && (sites[it->second].empty() || sites[it->second].back() != s))
                sites[it->second].push_back(s);
    candidate_group_stream groups(shapes, grouping_.strong_merging, std::move(sites), calls.size());

    // The overlapping groups hold the same pair many times; a pair's answer does not depend on
    // the group, so each ordered pair is tried once per turn. A bit per ordered pair (x, y)
    // marks one known to fail with x first; `members` and `passed` are the group's classes and
    // those its search has gone past.
    const std::size_t words = (n + 63) / 64;
    std::vector<std::uint64_t> failed(n * words, 0), members(words, 0), passed(words, 0);
    auto mask = [](std::size_t k) { return std::uint64_t{1} << (k % 64); };
    auto has_failed = [&](std::size_t x, std::size_t y) { return (failed[x * words + y / 64] & mask(y)) != 0; };
    auto fail = [&](std::size_t x, std::size_t y) { failed[x * words + y / 64] |= mask(y); };
    auto included = [&](std::size_t a, std::size_t b) {
        return Shape::summary_within(summaries[a], summaries[b]) && Shape::shape_included(*shapes[a], *shapes[b]);
    };
    const name_path& object = Hierarchy::object_class_name;
    while (const std::vector<std::size_t>* group = groups.next()) {
        const std::vector<std::size_t>& g = *group;
        for (std::size_t c : g) members[c / 64] |= mask(c);
        for (std::size_t i = 0; i < g.size(); ++i) {
            const std::size_t xi = g[i];
            passed[xi / 64] |= mask(xi);
            // Nothing left to try from this class: every later class of the group is done.
            const std::uint64_t* row = &failed[xi * words];
            bool open = false;
            for (std::size_t w = 0; w < words && !open; ++w) open = (members[w] & ~passed[w] & ~row[w]) != 0;
            if (!open) continue;
            const name_path& x = candidates[xi];
            for (std::size_t j = i + 1; j < g.size(); ++j) {
                const std::size_t yj = g[j];
                if (has_failed(xi, yj)) continue;
                fail(xi, yj);
                const name_path& y = candidates[yj];
                bool i1 = included(xi, yj);
                bool i2 = included(yj, xi);
                if (!i1 && !i2) {
                    fail(yj, xi);
                    continue;
                }
                name_path px = store_.get_class_info(m, x).super_class;
                name_path py = store_.get_class_info(m, y).super_class;
                // Every fitting direction in the order of preference; the first one allowed wins.
                // Most pairs have none (their superclasses differ), and the other order offers
                // the same directions.
                std::vector<found_merge> options;
                if (px == py && i1) options.push_back({merge_kind::same_superclass, x, y});
                if (px == py && i2) options.push_back({merge_kind::same_superclass, y, x});
                if (px == y && i1) options.push_back({merge_kind::into_superclass, x, y});
                if (py == x && i2) options.push_back({merge_kind::into_superclass, y, x});
                if (px == object && py != x && i1) options.push_back({merge_kind::below_object, x, y});
                if (py == object && px != y && i2) options.push_back({merge_kind::below_object, y, x});
                if (options.empty()) {
                    fail(yj, xi);
                    continue;
                }
                // The conflicts of (y, x) are their own: only this order is known to fail.
                if (conflicts(x, y)) continue;
                for (const found_merge& f : options) {
                    if (conflicts.changes_type_test(f.absorbed, f.survivor)) continue;
                    if (merge_allowed(m, f)) return f;
                }
                // The other order offers the same directions.
                fail(yj, xi);
            }
        }
        for (std::size_t c : g) {
            members[c / 64] &= ~mask(c);
            passed[c / 64] &= ~mask(c);
        }
    }
    return std::nullopt;
}

bool merge_chooser::merge_allowed(const merge_map& m, const found_merge& f) {
    const name_path& a = f.absorbed;
    const name_path& b = f.survivor;
    // The phone creates main classes, and the application named classes, by name.
    if (contains(settings_.never_absorbed, a)) return false;
    if (!constructors_fit_merge(env_, a) || !constructors_fit_merge(env_, b)) return false;
    if (contains(default_call_targets_, a) || contains(default_call_targets_, b)) return false;
    // A class is never absorbed into a class below it: the survivor would become its own
    // superclass. (Only a direct subclass is excluded by the pair search itself.)
    if (f.kind != merge_kind::into_superclass) {
        name_path k = store_.get_class_info(m, b).super_class;
        for (int guard = 0; env_.is_application_class(k) && guard < 100000; ++guard) {
            if (k == a) return false;
            name_path next = store_.get_class_info(m, k).super_class;
            if (next == k) break;
            k = next;
        }
    }
    // The store only adds infos while a merge is tested: these stay valid.
    const Transformer::class_info& ia = store_.get_class_info(m, a);
    const Transformer::class_info& ib = store_.get_class_info(m, b);

    // Each class's objects keep running the methods they ran: a method that one class
    // declares and the other inherits would reach the other's objects too. (A class absorbed
    // into its superclass already runs the superclass's methods.)
    auto inherits = [&](const name_path& c, const Transformer::method_entry& e) {
        name_path k = store_.get_class_info(m, c).super_class;
        for (int guard = 0; env_.is_application_class(k) && guard < 100000; ++guard) {
            if (store_.has_method(m, false, k, e.name, e.parameters, e.return_type)) return true;
            name_path next = store_.get_class_info(m, k).super_class;
            if (next == k) return false;
            k = next;
        }
        return Solver::declares_method(env_, false, k, e.name, e.parameters, e.return_type) ||
               Solver::overrides_method(env_, k, e.name, e.parameters, e.return_type);
    };
    auto own_methods_reach_other = [&](const Transformer::class_info& from, const Transformer::class_info& to,
                                       const name_path& other) {
        for (const auto& e : from.instance_methods) {
            if (std::any_of(to.instance_methods.begin(), to.instance_methods.end(),
                            [&](const auto& g) { return same_signature(e, g); }))
                continue;
            if (inherits(other, e)) return true;
        }
        return false;
    };
    // An instance method moved next to a static method of the same descriptor would clash.
    for (const auto& e : ia.instance_methods)
        if (store_.has_method(m, true, b, e.name, e.parameters, e.return_type)) return false;
    if (own_methods_reach_other(ia, ib, b)) return false;
    if (f.kind != merge_kind::into_superclass && own_methods_reach_other(ib, ia, a)) return false;
    // And what neither declares, each inherits from the same class.
    if (!inherited_bodies_agree(store_, m, a, b)) return false;

    // The class number is stored after the superclass call: nothing before it may run a
    // merged method.
    if (remembered(chain_calls_, ib.super_class, chain_calls_methods)) return false;
    const bool into_superclass = f.kind == merge_kind::into_superclass;
    if (into_superclass && env_.is_application_class(b) && remembered(constructor_calls_, b, constructors_call_methods))
        return false;
    if (env_.is_application_class(a) && remembered(early_stores_, a, stores_before_super_call)) return false;
    // The same for the constructors that earlier merges moved into these classes.
    if (merged_chain_holds(m, ib.super_class, constructor_calls_, constructors_call_methods)) return false;
    if (into_superclass && any_merged_constructor(ib, constructor_calls_, constructors_call_methods)) return false;
    if (any_merged_constructor(ia, early_stores_, stores_before_super_call)) return false;

    // The absorbed class's static initializer now runs with the survivor's.
    auto initializers_quiet = [&](const Transformer::class_info& i) {
        return std::none_of(i.static_initializers.begin(), i.static_initializers.end(),
                            [&](const name_path& k) { return remembered(initializer_effects_, k, class_initializer_has_effects); });
    };
    if (!initializers_quiet(ia)) return false;
    // The survivor's initializer now runs when the absorbed class is first used, where it may not
    // have run before; a class absorbed into its superclass ran it then already.
    if (!into_superclass && !initializers_quiet(ib)) return false;

    // The absorbed class's own fields must land on fields that its objects use for nothing
    // else: the survivor's own fields when the two share their superclasses, any application
    // class's field for a class below java.lang.Object; a class absorbed into its superclass
    // uses every field already. The shapes alone do not tell: they follow the input classes'
    // superclasses, and an earlier merge may have made two superclasses one.
    if (into_superclass && !ia.instance_variables.empty()) return false;
    if (!into_superclass &&
        !store_.can_place_instance_variables(m, b, ia.instance_variables, f.kind == merge_kind::below_object))
        return false;

    if (f.kind == merge_kind::below_object && ib.super_class != Hierarchy::object_class_name) {
        // The absorbed class's objects now run a constructor of the survivor's superclass with
        // default arguments: it must leave them as java.lang.Object's constructor did.
        const name_path& s = ib.super_class;
        if (!remembered(quiet_chains_, s, quiet_constructor_chain)) return false;
        if (!merged_constructors_quiet(m, s)) return false;
        for (name_path k = s; env_.is_application_class(k);) {
            if (!initializers_quiet(store_.get_class_info(m, k))) return false;
            name_path next = store_.get_class_info(m, k).super_class;
            if (next == k) break;
            k = next;
        }
        const auto& ctors = store_.get_class_info(m, s).constructors;
        if (std::none_of(ctors.begin(), ctors.end(),
                         [](const auto& e) { return e.exceptions.empty() && e.parameters.size() <= 5; }))
            return false;
    }
    return inherited_bodies_reachable(m, f);
}

bool merge_chooser::inherited_bodies_reachable(const merge_map& m, const found_merge& f) {
    // Every class merged into the survivor so far, and every one that comes with the absorbed
    // class, must find the body it inherited among the bodies the merged methods choose from.
    merge_map after = redirect_merge_map(f.absorbed, f.survivor, m);
    after.insert(after.begin(), {f.absorbed, f.survivor});
    std::vector<std::pair<ustring, std::pair<std::vector<Java::Type>, Java::Type>>> methods;
    for (const name_path& c : {f.absorbed, f.survivor})
        for (const auto& e : store_.get_class_info(m, c).instance_methods) {
            std::vector<Java::Type> parameters;
            for (const Java::Type& p : e.parameters) parameters.push_back(Java::rename_classes_in_type(after, p));
            methods.push_back({e.name, {std::move(parameters), Java::rename_classes_in_type(after, e.return_type)}});
        }
    return inherited_bodies_stay(env_, after, f.survivor, methods);
}

bool merge_chooser::any_merged_constructor(const Transformer::class_info& info, answers& known,
                                           bool (*test)(Hierarchy::environment&, const name_path&)) {
    for (const auto& e : info.constructors) {
        const Transformer::single_body* body = std::get_if<Transformer::single_body>(&e.body);
        if (const auto* x = std::get_if<Transformer::extended_body>(&e.body)) body = &x->body;
        if (body != nullptr && env_.is_application_class(body->class_name) && remembered(known, body->class_name, test))
            return true;
    }
    return false;
}

bool merge_chooser::merged_chain_holds(const merge_map& m, const name_path& s, answers& known,
                                       bool (*test)(Hierarchy::environment&, const name_path&)) {
    name_path k = s;
    for (int guard = 0; env_.is_application_class(k) && guard < 100000; ++guard) {
        const Transformer::class_info& info = store_.get_class_info(m, k);
        if (any_merged_constructor(info, known, test)) return true;
        if (info.super_class == k) return false;
        k = info.super_class;
    }
    return false;
}

bool merge_chooser::merged_constructors_quiet(const merge_map& m, const name_path& s) {
    // The classes from s up as the merges so far left them: each may hold constructors of the
    // classes it absorbed, any of which a call with default arguments may choose.
    name_path k = s;
    for (int guard = 0; env_.is_application_class(k) && guard < 100000; ++guard) {
        const Transformer::class_info& info = store_.get_class_info(m, k);
        for (const auto& e : info.constructors) {
            const Transformer::single_body* body = std::get_if<Transformer::single_body>(&e.body);
            if (const auto* x = std::get_if<Transformer::extended_body>(&e.body)) body = &x->body;
            if (body == nullptr || !env_.is_application_class(body->class_name)) return false;
            if (!remembered(quiet_constructors_, body->class_name, quiet_constructors)) return false;
        }
        if (info.super_class == k) return false;
        k = info.super_class;
    }
    return k == Hierarchy::object_class_name;
}

void merge_chooser::merge_class_info(const merge_map& m, const found_merge& f) {
    const name_path& a = f.absorbed;
    const name_path& b = f.survivor;
    if (f.kind == merge_kind::below_object) {
        const name_path s = store_.get_class_info(m, b).super_class;
        if (s != Hierarchy::object_class_name) default_call_targets_.push_back(s);
    }
    store_.rename_class(a, b);
    const Transformer::class_info ia = store_.get_class_info(m, a);
    store_.add_interfaces(m, b, ia.interfaces);
    // A static that collides takes a name that nothing the merged class will hold bears: not
    // the survivor's members (with those of its earlier merges), nor the absorbed class's
    // members still to come. (The absorbed class's instance variables land on fields the
    // survivor already has: they bring no names.)
    std::vector<ustring> incoming_fields;
    for (const auto& v : ia.class_variables) incoming_fields.push_back(v.name);
    std::vector<ustring> incoming_methods;
    for (const auto* list : {&ia.class_methods, &ia.instance_methods})
        for (const auto& e : *list) incoming_methods.push_back(e.name);
    // A class may not hold a static and an instance member of one name and type either.
    for (Transformer::field_entry v : ia.class_variables) {
        const auto& own = store_.get_class_info(m, b).instance_variables;
        bool instance_clash = std::any_of(own.begin(), own.end(), [&](const Transformer::field_entry& f) {
            return f.name == v.name && f.type == v.type;
        });
        if (instance_clash || store_.has_class_variable(m, true, b, v.name, v.type))
            v.name = store_.fresh_field_name(m, b, incoming_fields);
        store_.add_class_variable(m, b, v);
    }
    if (f.kind != merge_kind::into_superclass) store_.add_instance_variable(m, b, ia.instance_variables);
    store_.add_static_initializer(m, b, ia.static_initializers);
    for (const auto& e : ia.constructors) store_.add_constructor(m, b, e);
    for (Transformer::method_entry e : ia.class_methods) {
        if (store_.has_method(m, true, b, e.name, e.parameters, e.return_type) ||
            store_.has_method(m, false, b, e.name, e.parameters, e.return_type))
            e.name = store_.fresh_method_name(m, b, incoming_methods);
        store_.add_class_method(m, b, e);
    }
    for (const auto& e : ia.instance_methods) store_.add_instance_method(m, b, e);
    store_.table().remove(a);
}

}  // namespace Zelmic

#pragma pop_macro("VOID")
