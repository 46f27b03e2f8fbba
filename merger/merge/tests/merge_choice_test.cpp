// Shapes and their grouping, the pruning of the merge constraints, the splits of the candidate
// groups, the store's merge updates, and one whole merge choice with the class it builds.
#include "merger/merge/merge_choice.hpp"

#include <random>
#include <sstream>

#include "merger/merge/merged_classes.hpp"
#include "merger/merge/shapes.hpp"
#include "merger/merge/tests/merge_fixture.hpp"
#include "merger/merge/transformation.hpp"

#pragma push_macro("VOID")
#undef VOID

namespace {

using namespace merge_test;
using Java::Type;
using Shape::class_shape;
using Shape::shape_group;
using Transformer::field_entry;
using Transformer::method_entry;
using Transformer::single_body;
using I = Java::java_instruction;

const Type str = Type::CLASS({"java", "lang", "String"});

TEST(Shapes, MultisetTests) {
    struct row {
        class_shape a, b;
        bool included, equal;
    };
    const std::vector<row> rows = {
        {{Type::INT, Type::INT}, {Type::INT, str, Type::INT}, true, false},
        {{Type::INT, Type::INT}, {Type::INT, str}, false, false},
        {{}, {Type::INT, str}, true, false},
        {{}, {}, true, true},
        {{str, Type::INT}, {Type::INT, str}, true, true},
        {{Type::INT, str, Type::INT}, {Type::INT, Type::INT}, false, false},
    };
    for (const row& r : rows) {
        EXPECT_EQ(Shape::shape_included(r.a, r.b), r.included);
        EXPECT_EQ(Shape::shape_equal(r.a, r.b), r.equal);
        // The summaries only ever rule out a pair that is not included.
        if (r.included) {
            EXPECT_TRUE(Shape::summary_within(Shape::shape_summary(r.a), Shape::shape_summary(r.b)));
        }
    }
    // One type 200 times against 130 times: both counts stop at 127, so the summary lets the
    // pair through and the types tell; one fewer type is ruled out by the summary alone.
    const class_shape many(200, Type::INT), fewer(130, Type::INT);
    EXPECT_TRUE(Shape::summary_within(Shape::shape_summary(many), Shape::shape_summary(fewer)));
    EXPECT_FALSE(Shape::shape_included(many, fewer));
    EXPECT_FALSE(Shape::summary_within(Shape::shape_summary({Type::INT, Type::INT}), Shape::shape_summary({Type::INT})));

    // Shapes past 64 types (a class deep in a chain) are compared by counts: the same answers
    // as element by element, whatever the order of the types.
    auto mixed = [&](std::size_t ints, std::size_t strings, bool strings_first) {
        class_shape s;
        for (std::size_t k = 0; k < ints + strings; ++k) {
            const bool string_here = strings_first ? k < strings : k >= ints;
            s.push_back(string_here ? str : Type::INT);
        }
        return s;
    };
    EXPECT_TRUE(Shape::shape_included(mixed(60, 10, false), mixed(70, 10, true)));
    EXPECT_FALSE(Shape::shape_included(mixed(60, 11, false), mixed(70, 10, true)));
    EXPECT_TRUE(Shape::shape_equal(mixed(70, 10, false), mixed(70, 10, true)));
    EXPECT_FALSE(Shape::shape_equal(mixed(69, 11, false), mixed(70, 10, true)));
    EXPECT_FALSE(Shape::shape_included(mixed(60, 10, false), class_shape(100, Type::INT)));
}

TEST(Shapes, GroupingByEqualAndByIncludedShapes) {
    const name_path a{"A"}, b{"B"}, c{"C"};
    // Candidates A [int], B [String], C [int], added from the last to the first.
    std::vector<shape_group> equal;
    Shape::insert_into_groups(c, {Type::INT}, equal);
    Shape::insert_into_groups(b, {str}, equal);
    Shape::insert_into_groups(a, {Type::INT}, equal);
    ASSERT_EQ(equal.size(), 2u);
    EXPECT_EQ(equal[0], (shape_group{{Type::INT}, {a, c}}));
    EXPECT_EQ(equal[1], (shape_group{{str}, {b}}));
    EXPECT_EQ(Shape::sharing_candidates(equal), std::vector<shape_group>{equal[0]});

    // A [int, int] and B [int]: B founds its group first, and A is not included in it.
    std::vector<shape_group> first_b;
    Shape::insert_into_covering_groups(b, {Type::INT}, first_b);
    Shape::insert_into_covering_groups(a, {Type::INT, Type::INT}, first_b);
    EXPECT_TRUE(Shape::sharing_candidates(first_b).empty());
    // In the other order B joins A's group and founds its own.
    std::vector<shape_group> first_a;
    Shape::insert_into_covering_groups(a, {Type::INT, Type::INT}, first_a);
    Shape::insert_into_covering_groups(b, {Type::INT}, first_a);
    ASSERT_EQ(first_a.size(), 2u);
    EXPECT_EQ(first_a[0], (shape_group{{Type::INT, Type::INT}, {b, a}}));
    EXPECT_EQ(first_a[1], (shape_group{{Type::INT}, {b}}));
}

TEST(CandidateGroups, PruningOrderAndSubsumption) {
    const name_path a{"A"}, b{"B"}, c{"C"}, d{"D"};
    // A larger list subsumes a smaller one inside it; method names play no part.
    auto calls = Zelmic::prune_constraints(std::vector<Zelmic::call_constraint>{{u"m", {a, b, c}}, {u"n", {a, b}}});
    EXPECT_EQ(calls, (std::vector<Zelmic::call_constraint>{{u"m", {a, b, c}}}));
    // More classes first; equal sizes in the reverse of their order.
    auto sorted = Zelmic::prune_constraints(
        std::vector<Zelmic::call_constraint>{{u"x", {a, b}}, {u"y", {b, c, d}}, {u"z", {c, a}}});
    EXPECT_EQ(sorted, (std::vector<Zelmic::call_constraint>{{u"y", {b, c, d}}, {u"z", {c, a}}, {u"x", {a, b}}}));
    // Cast constraints subsume only with the same tested class.
    auto casts = Zelmic::prune_constraints(std::vector<Zelmic::cast_constraint>{{{a, b}, c}, {{a, b}, d}, {{a}, c}});
    EXPECT_EQ(casts, (std::vector<Zelmic::cast_constraint>{{{a, b}, d}, {{a, b}, c}}));
}

TEST(CandidateGroups, SplitsByCallSitesAndConflicts) {
    const name_path a{"A"}, b{"B"}, c{"C"};
    const std::vector<Zelmic::call_constraint> calls{{u"m", {a, b}}};
    EXPECT_EQ(Zelmic::split_by_call_sites({{{Type::INT}, {a, b, c}}}, calls),
              (std::vector<shape_group>{{{Type::INT}, {a, c}}, {{Type::INT}, {b, c}}}));
    EXPECT_TRUE(Zelmic::split_by_call_sites({{{Type::INT}, {a, b}}}, calls).empty());
    EXPECT_EQ(Zelmic::split_by_call_sites({{{Type::INT}, {a, c}}}, calls), (std::vector<shape_group>{{{Type::INT}, {a, c}}}));

    auto conflicts = [&](const name_path& x, const name_path& y) {
        return (x == a && y == b) || (x == b && y == a);
    };
    EXPECT_EQ(Zelmic::conflict_partition(std::vector<shape_group>{{{}, {a, b, c}}}, conflicts),
              (std::vector<shape_group>{{{}, {a, c}}, {{}, {b, c}}}));
    // A group of two that conflicts leaves two groups of one, which sharing drops.
    auto two = Zelmic::conflict_partition(std::vector<shape_group>{{{}, {a, b}}}, conflicts);
    EXPECT_EQ(two.size(), 2u);
    EXPECT_TRUE(Shape::sharing_candidates(two).empty());
}

// The groups the merge choice searches, one at a time by candidate index, against the grouping
// of whole lists by name (class by class, sharing groups, then the call-site splits), over
// random shapes of a few types and random call sites.
TEST(CandidateGroups, StreamGivesTheGroupsOfTheWholeGrouping) {
    std::mt19937 random(7);
    const std::vector<Type> types{Type::INT, str, Type::LONG};
    for (int round = 0; round < 300; ++round) {
        const std::size_t n = 2 + random() % 12;
        std::vector<name_path> names;
        std::vector<class_shape> shapes(n);
        for (std::size_t k = 0; k < n; ++k) {
            names.push_back(name_path{"K" + std::to_string(k)});
            for (std::size_t f = random() % 4; f > 0; --f) shapes[k].push_back(types[random() % types.size()]);
        }
        std::vector<Zelmic::call_constraint> calls;
        std::vector<std::vector<std::size_t>> sites(n);
        for (std::size_t s = random() % 4; s > 0; --s) {
            std::vector<name_path> classes;
            for (std::size_t k = 0; k < n; ++k)
                if (random() % 3 == 0) {
                    classes.push_back(names[k]);
                    sites[k].push_back(calls.size());
                }
            calls.emplace_back(u"m", classes);
        }
        for (bool strong : {false, true}) {
            std::vector<shape_group> groups;
            for (std::size_t k = n; k-- > 0;)
                (strong ? Shape::insert_into_covering_groups : Shape::insert_into_groups)(names[k], shapes[k], groups);
            std::vector<std::vector<name_path>> expected;
            for (const shape_group& g : Zelmic::split_by_call_sites(Shape::sharing_candidates(groups), calls))
                expected.push_back(g.classes);

            std::vector<const class_shape*> pointers;
            for (const class_shape& s : shapes) pointers.push_back(&s);
            Zelmic::candidate_group_stream stream(pointers, strong, sites, calls.size());
            std::vector<std::vector<name_path>> streamed;
            while (const std::vector<std::size_t>* g = stream.next()) {
                streamed.emplace_back();
                for (std::size_t k : *g) streamed.back().push_back(names[k]);
            }
            ASSERT_EQ(streamed, expected) << "round " << round << (strong ? " strong" : " normal");
        }
    }
}

class StoreUpdates : public MergeTest {
protected:
    Transformer::usage_store usage;
    Transformer::class_info_store store{env_, usage};
};

TEST_F(StoreUpdates, MergedBodiesAndConstructorSuffixes) {
    const single_body s{{"S"}, u"m", {}, Type::INT}, s1{{"T"}, u"m", {}, Type::INT}, s2{{"U"}, u"m", {}, Type::INT};
    using Transformer::merge_body;
    using Transformer::merged_bodies;
    EXPECT_EQ(merge_body(s, s1), Transformer::method_body(merged_bodies{{s, s1}}));
    EXPECT_EQ(merge_body(s, merged_bodies{{s1, s2}}), Transformer::method_body(merged_bodies{{s, s1, s2}}));
    EXPECT_EQ(merge_body(merged_bodies{{s1}}, s), Transformer::method_body(merged_bodies{{s, s1}}));
    EXPECT_EQ(merge_body(Transformer::null_body{}, s), Transformer::method_body(s));
    EXPECT_THROW(merge_body(Transformer::extended_body{{Type::BYTE}, s}, s1), Io::Error);

    const name_path c{"C"};
    Transformer::class_info info;
    info.super_class = Hierarchy::object_class_name;
    const single_body init{{"K"}, u"<init>", {Type::INT}, Type::VOID};
    info.constructors = {{u"<init>", {Type::INT}, Type::VOID, {}, init},
                         {u"<init>", {Type::INT, Type::BYTE}, Type::VOID, {}, init}};
    store.table().replace(c, info);
    store.add_constructor({}, c, {u"<init>", {Type::INT}, Type::VOID, {}, init});
    const method_entry& added = store.table().find(c)->constructors.front();
    EXPECT_EQ(added.parameters, (std::vector<Type>{Type::INT, Type::CHAR}));
    EXPECT_EQ(added.body, Transformer::method_body(Transformer::extended_body{{Type::CHAR}, init}));
}

TEST_F(StoreUpdates, FieldsArePlacedOnFieldsOfTheirTypeUpTheChain) {
    const name_path c{"C"}, p{"P"};
    Transformer::class_info pi;
    pi.super_class = Hierarchy::object_class_name;
    pi.instance_variables = {{u"q", str, {{p, u"q", str}}}};
    Transformer::class_info ci;
    ci.super_class = p;
    ci.instance_variables = {{u"s", str, {{c, u"s", str}}}};
    store.table().replace(p, pi);
    store.table().replace(c, ci);
    const field_entry x{u"x", str, {{{"X"}, u"x", str}}}, y{u"y", str, {{{"X"}, u"y", str}}};
    store.add_instance_variable({}, c, {x, y});
    EXPECT_EQ(store.table().find(c)->instance_variables.front().provenance.front(), x.provenance.front());
    EXPECT_EQ(store.table().find(p)->instance_variables.front().provenance.front(), y.provenance.front());
}

class MergeChoice : public MergeTest {};

TEST_F(MergeChoice, SiblingsMergeAndTheSurvivorSwitchesOnTheClassNumber) {
    std::vector<name_path> names = load_fixture("siblings");
    Transformer::usage_store usage;
    std::ostringstream out;
    auto analysis = Dataflow::run_analysis(env_, names, usage, true, out);
    Transformer::class_info_store store(env_, usage);
    Zelmic::class_numbers numbers;
    Zelmic::merge_chooser chooser(store, *analysis, {false, {n("Main")}});
    const Transformer::merge_map m = chooser.choose_merges(numbers);
    // The earlier class of the group [B; A] is absorbed; then the field-less Base and Main
    // (which keeps its name) merge too.
    ASSERT_EQ(m, (Transformer::merge_map{{n("Base"), n("Main")}, {n("B"), n("A")}}));
    EXPECT_EQ(numbers.at(n("A")), 0);
    EXPECT_EQ(numbers.at(n("B")), 1);
    // Twice the same choice.
    {
        Transformer::class_info_store again(env_, usage);
        Zelmic::class_numbers numbers2;
        Zelmic::merge_chooser second(again, *analysis, {false, {n("Main")}});
        EXPECT_EQ(second.choose_merges(numbers2), m);
    }

    for (const name_path& c : env_.application_classes().names())
        env_.application_classes().replace(c, Transformer::transform_class(env_, c, usage));
    Zelmic::member_translations translations;
    for (const name_path& c : store.table().names())
        Zelmic::register_member_translations(translations, store, m, c);
    Zelmic::build_context ctx{m, store, translations, numbers};
    Java::java_class b = Zelmic::make_class(ctx, n("A"));
    // The class id field comes first; get() switches on it.
    ASSERT_FALSE(b.instance_variables.empty());
    const ustring id = b.instance_variables.front().name;
    const auto get = std::find_if(b.instance_methods.begin(), b.instance_methods.end(),
                                  [](const auto& mc) { return mc.first.name == u"get"; });
    ASSERT_NE(get, b.instance_methods.end());
    const auto& is = get->second.instructions;
    ASSERT_GE(is.size(), 4u);
    EXPECT_EQ(is[0], (Java::labelled_instruction{0, I::Aload{{0}}}));
    EXPECT_EQ(is[1], (Java::labelled_instruction{1, I::Get{Java::field_access::Virtual, {n("A"), id, Type::INT}}}));
    const auto* sw = is[2].second.get_if<I::Lookupswitch>();
    ASSERT_NE(sw, nullptr);
    // The survivor's own body is laid out first, from label 10, and is the default; the
    // absorbed class's follows. The cases are sorted by class number.
    EXPECT_EQ(is[3].first, 10);
    EXPECT_EQ(sw->default_target, 10);
    ASSERT_EQ(sw->pairs.size(), 2u);
    EXPECT_EQ(sw->pairs[0], (std::pair<int, Java::label>{0, 10}));
    EXPECT_EQ(sw->pairs[1].first, 1);
    EXPECT_GT(sw->pairs[1].second, 10);
    EXPECT_FALSE(Java::has_modifier(get->first.modifiers, Java::Modifier::FINAL));
    // Every constructor stores its class's number after its superclass call.
    for (const auto& k : b.constructors) {
        const auto& ki = k.code.instructions;
        auto put = std::find_if(ki.begin(), ki.end(), [&](const auto& li) {
            const auto* p = li.second.template get_if<I::Put>();
            return p != nullptr && p->field.name == id;
        });
        ASSERT_NE(put, ki.end());
    }
}

}  // namespace

#pragma pop_macro("VOID")
