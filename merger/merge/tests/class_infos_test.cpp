// The class-info store: golden listings of compiled fixtures (what users read to see what was
// removed), and the store's helpers.
#include "merger/merge/class_infos.hpp"

#include <sstream>

#include "merger/merge/merge_choice.hpp"
#include "merger/merge/tests/merge_fixture.hpp"

namespace {

using namespace merge_test;
using Java::Type;
using Transformer::class_info_store;
using Transformer::usage_store;

// Fixture for the class-info store. It loads compiled fixtures into env_ and compares store
// listings with golden files under `fixtures`.
class ClassInfos : public MergeTest {
protected:
    // The listing after numbering every class (no merge), compared with the golden file; with
    // ZELMIC_UPDATE_GOLDEN set the file is written instead.
    void expect_golden_dump(const usage_store& usage, const std::string& golden) {
        class_info_store store(env_, usage);
        Zelmic::class_numbers numbers;
        // With no merge map, numbering is expected to return an empty vector.
        EXPECT_TRUE(Zelmic::number_classes(numbers, store).empty());
        std::ostringstream out;
        store.dump_class_infos(out);
        std::string path = fixtures + "/" + golden;
        // In update mode the file is written before it is read back, so the comparison below
        // passes by construction.
        if (std::getenv("ZELMIC_UPDATE_GOLDEN")) test_support::write_file(path, out.str());
        EXPECT_EQ(out.str(), test_support::read_file(path)) << golden;
        // Numbering gives one number per application class, so the counter ends at their count.
        EXPECT_EQ(numbers.counter, static_cast<int>(env_.application_classes().size()));
    }
};

TEST_F(ClassInfos, GoldenListingEveryMemberKept) {
    load_fixture("store");
    expect_golden_dump(usage_store{}, "store.dump");
}

TEST_F(ClassInfos, GoldenListingWithoutUnusedMembers) {
    load_fixture("store");
    usage_store usage;
    const name_path box = n("app.Box");
    // Box's field next is marked unused, along with its describe method below; the golden file
    // shows both left out.
    usage.mark_unused_field(false, box, u"next", Type::CLASS(box));
    usage.mark_unused_method(env_, false, box, u"describe", {}, Type::CLASS(n("java.lang.String")));
    // Store's make is marked with the leading flag set to true, unlike Box's members above.
    usage.mark_unused_method(env_, true, n("app.Store"), u"make", {}, Type::CLASS(n("app.Store")));
    usage.mark_signature_only(n("app.Store"), u"size", {}, Type::INT);
    // Interfaces are never marked.
    usage.mark_unused_method(env_, false, n("app.Sink"), u"put", {Type::CLASS(n("java.lang.Object"))}, Type::VOID);
    expect_golden_dump(usage, "store-unused.dump");
}

TEST_F(ClassInfos, GoldenListingOfJapaneseNames) {
    load_fixture("japanese");
    expect_golden_dump(usage_store{}, "japanese.dump");
}

TEST_F(ClassInfos, InfosAreValuesWithAWholeValueHash) {
    load_fixture("store");
    usage_store usage;
    // The two stores are built independently from one environment and one usage store. Equal infos
    // must then have equal hashes.
    class_info_store one(env_, usage), two(env_, usage);
    const Transformer::class_info& a = one.get_class_info({}, n("app.Box"));
    const Transformer::class_info& b = two.get_class_info({}, n("app.Box"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<Transformer::class_info>{}(a), std::hash<Transformer::class_info>{}(b));
    Transformer::class_info c = a;
    // Only the last instance method's body is changed. Both equality and the hash must see it,
    // which shows the hash covers the whole value, bodies included.
    c.instance_methods.back().body = Transformer::null_body{};
    EXPECT_NE(a, c);
    EXPECT_NE(std::hash<Transformer::class_info>{}(a), std::hash<Transformer::class_info>{}(c));
}

TEST_F(ClassInfos, EmptyStoreListsOnlyTheHeading) {
    usage_store usage;
    // No fixture is loaded, so the listing holds nothing but its heading line.
    class_info_store store(env_, usage);
    std::ostringstream out;
    store.dump_class_infos(out);
    EXPECT_EQ(out.str(), "moving instruction:\n");
}

TEST_F(ClassInfos, ConstructorMarkedSignatureOnlyIsAnInternalError) {
    load_fixture("store");
    usage_store usage;
    // A constructor's signature is marked as signature-only here. get_class_info must refuse it
    // with the Io::Error named after the failing step.
    usage.mark_signature_only(n("app.Box"), u"<init>", {Type::CLASS(n("java.lang.String"))}, Type::VOID);
    class_info_store store(env_, usage);
    try {
        store.get_class_info({}, n("app.Box"));
        // Reaching this line means no error was thrown, which fails the test.
        FAIL();
    } catch (const Io::Error& e) {
        EXPECT_EQ(e.message, "transfer_constructor");
    }
}

TEST_F(ClassInfos, FreshNamesSkipThoseInUse) {
    load_fixture("store");
    usage_store usage;
    class_info_store store(env_, usage);
    // Box has fields label, next (and no a): a; methods put, size, describe: a.
    EXPECT_EQ(store.fresh_field_name({}, n("app.Box")), u"a");
    EXPECT_EQ(store.fresh_method_name({}, n("app.Box")), u"a");
    // Names that a merge is about to bring into the class are taken too.
    EXPECT_EQ(store.fresh_method_name({}, n("app.Box"), {u"c", u"a", u"size"}), u"b");
    EXPECT_EQ(store.fresh_field_name({}, n("app.Box"), {u"a"}), u"b");
    EXPECT_TRUE(store.has_method({}, false, n("app.Box"), u"size", {}, Type::INT));
    EXPECT_FALSE(store.has_method({}, true, n("app.Box"), u"size", {}, Type::INT));
    // The boolean selects which kind of member is asked for. Store's kind is found only with true,
    // and Box's size only with false.
    EXPECT_TRUE(store.has_class_variable({}, true, n("app.Store"), u"kind", Type::CLASS(n("java.lang.String"))));
    EXPECT_FALSE(store.has_class_variable({}, false, n("app.Store"), u"kind", Type::CLASS(n("java.lang.String"))));
}

TEST_F(ClassInfos, Helpers) {
    auto types = [](std::initializer_list<Type> l) { return std::vector<Type>(l); };
    // Suffixes count like numbers in base four of fixed lengths. One type covers 0 to 3, two types
    // cover 4 to 19 with the first type the high digit, and three types start at 20. For example,
    // 7-4=3 gives digits 0,3 (byte, int), and 8-4=4 gives digits 1,0 (char, byte).
    EXPECT_EQ(Transformer::type_suffix(0), types({Type::BYTE}));
    EXPECT_EQ(Transformer::type_suffix(3), types({Type::INT}));
    EXPECT_EQ(Transformer::type_suffix(4), types({Type::BYTE, Type::BYTE}));
    EXPECT_EQ(Transformer::type_suffix(7), types({Type::BYTE, Type::INT}));
    EXPECT_EQ(Transformer::type_suffix(8), types({Type::CHAR, Type::BYTE}));
    EXPECT_EQ(Transformer::type_suffix(19), types({Type::INT, Type::INT}));
    EXPECT_EQ(Transformer::type_suffix(20), types({Type::BYTE, Type::BYTE, Type::BYTE}));

    const name_path x = n("x"), y = n("y"), a = n("a"), b = n("b");
    // x becomes y, but y is already listed, so the renamed entry is dropped rather than repeated.
    // Without y in the list, x is replaced in place.
    EXPECT_EQ(Transformer::subst_class_name(x, y, {x, a, y, b}), (std::vector<name_path>{a, y, b}));
    EXPECT_EQ(Transformer::subst_class_name(x, y, {x, a}), (std::vector<name_path>{y, a}));

    const name_path io = n("java.io.IOException"), ex = n("java.lang.Exception");
    // An exception whose superclass is also listed is dropped, whatever the order, and duplicates
    // collapse to one.
    EXPECT_EQ(Transformer::normalize_exceptions(env_, {io, ex}), std::vector<name_path>{ex});
    EXPECT_EQ(Transformer::normalize_exceptions(env_, {ex, io}), std::vector<name_path>{ex});
    EXPECT_EQ(Transformer::normalize_exceptions(env_, {io, io}), std::vector<name_path>{io});

    Transformer::single_body s{n("p.A"), u"<init>", {Type::INT}, Type::VOID};
    EXPECT_EQ(Transformer::string_of_body(s), "void p.A::<init>(int)");
    // An extended body prints its added parameter types after a plus sign.
    EXPECT_EQ(Transformer::string_of_body(Transformer::extended_body{{Type::BYTE}, s}), "void p.A::<init>(int+byte)");
    EXPECT_EQ(Transformer::string_of_body(Transformer::merged_bodies{{s, s}}),
              "{void p.A::<init>(int),void p.A::<init>(int)}");
    EXPECT_EQ(Transformer::string_of_body(Transformer::null_body{}), "{null body}");
}

// Members that one name and a type naming either of two merged classes would make one: two
// fields (static ones and instance ones alike, as a name shortener may give them one name),
// a class method beside an instance method, two constructors.
TEST_F(ClassInfos, CollidingMembersOnceTypesAreRenamed) {
    usage_store usage;
    class_info_store store(env_, usage);
    const name_path apple = n("app.Apple"), pear = n("app.Pear"), holder = n("app.Holder");
    const Type ta = Type::CLASS(apple), tp = Type::CLASS(pear);
    auto field = [](const std::string& name, const Type& t) { return Transformer::field_entry{u(name), t, {}}; };
    auto method = [](const std::string& name, const Type& t) {
        return Transformer::method_entry{u(name), {t}, Type::VOID, {}, Transformer::null_body{}};
    };
    struct row {
        const char* what;
        Transformer::class_info info;
        bool collides;
    };
    std::vector<row> rows;
    rows.push_back({"two fields", {.instance_variables = {field("a", ta), field("a", tp)}}, true});
    rows.push_back({"static and instance field", {.class_variables = {field("a", ta)}, .instance_variables = {field("a", tp)}}, true});
    rows.push_back({"fields of other names", {.instance_variables = {field("a", ta), field("b", tp)}}, false});
    rows.push_back({"array fields", {.instance_variables = {field("a", Type::ARRAY(ta)), field("a", Type::ARRAY(tp))}}, true});
    rows.push_back({"class and instance method", {.class_methods = {method("m", ta)}, .instance_methods = {method("m", tp)}}, true});
    rows.push_back({"two constructors", {.constructors = {method("<init>", ta), method("<init>", tp)}}, true});
    rows.push_back({"methods of other names", {.instance_methods = {method("m", ta), method("k", tp)}}, false});
    for (const row& r : rows) {
        // Each row replaces Holder's info. Collisions must appear only once the map makes Pear and
        // Apple one type, never with the empty map.
        store.table().replace(holder, r.info);
        EXPECT_FALSE(store.has_colliding_members({}, holder)) << r.what;
        EXPECT_EQ(store.has_colliding_members({{pear, apple}}, holder), r.collides) << r.what;
    }
}

}  // namespace
