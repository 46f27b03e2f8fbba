// Whether a merge makes a class pass a type test it fails, worked out for the direction of
// the merge on the hierarchy that the merge leaves.
#include "merger/merge/type_tests.hpp"

#include "merger/merge/tests/merge_fixture.hpp"

namespace {

using namespace merge_test;

class TypeTests : public MergeTest {};

TEST_F(TypeTests, EachDirectionOnTheMergedHierarchy) {
    load_fixture("type_tests");
    const name_path i{"I"}, a{"A"}, b{"B"}, c{"C"}, fruit{"Fruit"}, apple{"Apple"}, stone{"Stone"};
    struct row {
        const char* what;
        Zelmic::type_constraint failing;
        name_path absorbed, survivor;
        bool passes;
    };
    const std::vector<row> rows = {
        // The merged class takes the interfaces of both, whichever survives.
        {"into the implementer", {{b}, i}, b, a, true},
        {"the implementer absorbed", {{b}, i}, a, b, true},
        // A class below the merged one inherits them.
        {"subclass of the absorbed", {{c}, i}, b, a, true},
        {"subclass of the survivor", {{c}, i}, a, b, true},
        // A class absorbed into a class with another superclass takes that superclass; the
        // other way round nothing changes for the tested one.
        {"below Object into a subclass", {{stone}, fruit}, stone, apple, true},
        {"subclass into one below Object", {{stone}, fruit}, apple, stone, false},
        // The tested class and a failing one merged, either way.
        {"tested absorbed", {{b}, stone}, stone, b, true},
        {"failing absorbed", {{b}, stone}, b, stone, true},
        // A merge of other classes.
        {"unrelated pair", {{c}, i}, fruit, stone, false},
    };
    for (const row& r : rows) {
        Transformer::usage_store usage;
        Transformer::class_info_store store(env_, usage);
        EXPECT_EQ(Zelmic::merge_passes_failed_test(store, {}, {r.failing}, r.absorbed, r.survivor), r.passes)
            << r.what;
    }
}

TEST_F(TypeTests, EarlierMergesCountAndUncreatedClassesFailNothing) {
    load_fixture("type_tests");
    const name_path i{"I"}, a{"A"}, b{"B"}, c{"C"}, stone{"Stone"};
    Transformer::usage_store usage;
    Transformer::class_info_store store(env_, usage);
    // After A was merged into Stone (which took I), B merged into Stone makes C an I.
    Transformer::merge_map m{{a, stone}};
    store.rename_class(a, stone);
    store.add_interfaces(m, stone, {i});
    EXPECT_TRUE(Zelmic::merge_passes_failed_test(store, m, {{{c}, i}}, b, stone));

    // No code creates B's objects or arrays: it leaves the lists; C is named.
    EXPECT_EQ(Zelmic::only_created_classes(env_, {{{b, c}, i}, {{b}, stone}}, {c}, {}),
              (std::vector<Zelmic::type_constraint>{{{c}, i}}));
    EXPECT_EQ(Zelmic::only_created_classes(env_, {{{b}, stone}}, {}, {{Dataflow::flow_node{3}, b}}),
              (std::vector<Zelmic::type_constraint>{{{b}, stone}}));
}

}  // namespace
