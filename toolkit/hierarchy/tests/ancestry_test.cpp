// Whether a class lies below another, as the environment answers it (each class placed once,
// the answer read from the places) and as a plain walk up the direct supertypes finds it: the
// two must agree on deep chains, on interfaces at any depth and on irregular hierarchies, fail
// in the same way where a supertype is missing, and keep agreeing in overlays and after the
// tables change.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/hierarchy/images.hpp"
#include "toolkit/java/printers.hpp"

using namespace Hierarchy;

namespace {

const name_path object = object_class_name;

std::string dotted(const name_path& n) { return Java::string_of_class_name(n); }

// The walk: a lies below b when b is java.lang.Object or a direct supertype of a or of a class
// above a; each class is looked up as the walk reaches it, so a missing one fails the walk.
bool walked(environment& env, const name_path& a, const name_path& b) {
    env.get_class_type(a);
    env.get_class_type(b);
    if (b == object) return true;
    std::unordered_set<name_path, name_hash> seen{a};
    std::vector<name_path> stack{a};
    while (!stack.empty()) {
        const name_path x = stack.back();
        stack.pop_back();
        env.get_class_type(x);
        const std::vector<name_path>& supers = env.direct_supertypes(x);
        if (std::find(supers.begin(), supers.end(), b) != supers.end()) return true;
        for (auto it = supers.rbegin(); it != supers.rend(); ++it)
            if (seen.insert(*it).second) stack.push_back(*it);
    }
    return false;
}

template <class F>
std::string outcome(F&& f) {
    try {
        return f() ? "below" : "not below";
    } catch (const ClassNotFound& e) {
        return "ClassNotFound " + dotted(e.class_name);
    }
}

// The outcome of every ordered pair of the names, in one order, asked of the environment.
std::vector<std::string> answers(environment& env, const std::vector<name_path>& names) {
    std::vector<std::string> out;
    for (const auto& a : names)
        for (const auto& b : names) out.push_back(outcome([&] { return env.is_subclass(a, b); }));
    return out;
}

// The same found by walking (over an environment built like the one asked).
std::vector<std::string> walked_answers(environment& env, const std::vector<name_path>& names) {
    std::vector<std::string> out;
    for (const auto& a : names)
        for (const auto& b : names) out.push_back(outcome([&] { return walked(env, a, b); }));
    return out;
}

void expect_same(const std::vector<std::string>& got, const std::vector<std::string>& expected,
                 const std::vector<name_path>& names) {
    ASSERT_EQ(got.size(), expected.size());
    int shown = 0;
    for (std::size_t k = 0; k < got.size() && shown < 20; ++k)
        if (got[k] != expected[k]) {
            ADD_FAILURE() << dotted(names[k / names.size()]) << " < " << dotted(names[k % names.size()]) << ": "
                          << got[k] << ", the walk: " << expected[k];
            ++shown;
        }
}

Java::java_class make_class(const name_path& name, const name_path& super, std::vector<name_path> interfaces = {}) {
    Java::java_class c;
    c.modifiers = {Modifier::PUBLIC, Modifier::SUPER};
    c.name = name;
    c.super_class = super;
    c.interfaces = std::move(interfaces);
    return c;
}

Java::java_class make_interface(const name_path& name, std::vector<name_path> interfaces = {}) {
    Java::java_class c = make_class(name, object, std::move(interfaces));
    c.modifiers = {Modifier::PUBLIC, Modifier::INTERFACE, Modifier::ABSTRACT};
    c.is_interface = true;
    return c;
}

// A chain of 3,000 classes under java.lang.Object, C0 at the top, as application classes, with
// interfaces added at several depths: I0; I1 extends I0; I2 extends I1 and K; L; and J, which
// nothing implements.
constexpr int chain_length = 3000;
name_path chain(int i) {
    std::string name = "C";
    name += std::to_string(i);
    return {"deep", name};
}
const name_path i0{"deep", "I0"}, i1{"deep", "I1"}, i2{"deep", "I2"}, k{"deep", "K"}, l{"deep", "L"}, j{"deep", "J"};

std::vector<name_path> interfaces_at(int i) {
    switch (i) {
        case 7: return {i0};
        case 100: return {i1, i1};  // named twice
        case 512: return {i2};
        case 1024: return {k};      // already above it through I2
        case chain_length - 1: return {l};
        default: return {};
    }
}

void add_chain(environment& env) {
    env.add_application_class(make_class(object, object));
    env.add_application_class(make_interface(i0));
    env.add_application_class(make_interface(i1, {i0}));
    env.add_application_class(make_interface(k));
    env.add_application_class(make_interface(i2, {i1, k}));
    env.add_application_class(make_interface(l));
    env.add_application_class(make_interface(j));
    for (int i = 0; i < chain_length; ++i)
        env.add_application_class(make_class(chain(i), i == 0 ? object : chain(i - 1), interfaces_at(i)));
}

// Classes at distances of 0 to 2,999 from each other, around powers of two (the jumps of the
// places), the interfaces and java.lang.Object.
std::vector<name_path> chain_names() {
    std::vector<name_path> names{object, i0, i1, i2, k, l, j};
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 99, 100, 101, 511, 512, 513, 1023,
                  1024, 1025, 2047, 2048, 2049, 2998, 2999})
        names.push_back(chain(i));
    return names;
}

TEST(AncestryTest, DeepChainWithInterfacesAgreesWithTheWalk) {
    environment env, twin;
    add_chain(env);
    add_chain(twin);
    const auto names = chain_names();
    const auto got = answers(env, names);
    expect_same(got, walked_answers(twin, names), names);

    // The walk itself, on a few pairs, so that agreement means the right answers.
    struct row {
        name_path a, b;
        bool below;
    };
    const row rows[] = {
        {chain(2999), chain(0), true},   {chain(0), chain(2999), false}, {chain(2999), chain(2998), true},
        {chain(2048), chain(1024), true}, {chain(1024), chain(1024), false}, {chain(6), i0, false},
        {chain(7), i0, true},            {chain(2999), i0, true},        {chain(99), i1, false},
        {chain(100), i1, true},          {chain(511), k, false},         {chain(512), k, true},
        {i2, i0, true},                  {i0, i2, false},                {chain(2998), l, false},
        {chain(2999), l, true},          {chain(2999), j, false},        {i1, chain(0), false},
        {object, chain(0), false},       {i2, object, true},
    };
    for (const auto& r : rows)
        EXPECT_EQ(env.is_subclass(r.a, r.b), r.below) << dotted(r.a) << " < " << dotted(r.b);
}

// Hierarchies a class file can name but no JVM loads, entered by hand: the places cannot
// hold them, and the answers (and failures) stay those of the walk.
void enter_irregular(environment& env) {
    auto put = [&](const char* package, const char* name, bool interface, std::vector<name_path> supers) {
        ClassType t;
        t.object_type = interface ? ClassType::INTERFACE : ClassType::CLASS;
        t.super_class_name = interface || supers.empty() ? object : supers.front();
        t.interface_list.assign(supers.begin() + (interface || supers.empty() ? 0 : 1), supers.end());
        std::erase(t.interface_list, object);
        env.enter({package, name}, std::move(t), std::move(supers));
    };
    const name_path i0{"reg", "I0"}, i1{"reg", "I1"}, base{"reg", "Base"};
    env.enter(object, ClassType{{}, ClassType::CLASS, object, {}, {}, {}, {}, {}}, {});
    put("reg", "I0", true, {object});
    put("reg", "I1", true, {object, i0});
    put("reg", "Base", false, {object, i0});
    put("reg", "Sub", false, {base, i1});
    put("reg", "Deep", false, {{"reg", "Sub"}});
    // Cycles of classes (one naming itself) and of interfaces, and a class below a cycle.
    put("cyc", "A", false, {{"cyc", "B"}});
    put("cyc", "B", false, {{"cyc", "A"}, i0});
    put("cyc", "Self", false, {{"cyc", "Self"}});
    put("cyc", "Below", false, {{"cyc", "A"}});
    put("cyc", "IA", true, {object, {"cyc", "IB"}});
    put("cyc", "IB", true, {object, {"cyc", "IA"}});
    // An interface as superclass, a class among the interfaces, an interface whose first
    // supertype is an interface, a class other than java.lang.Object without a superclass.
    put("odd", "K", false, {i0});
    put("odd", "L", false, {{"odd", "K"}});
    put("odd", "M", false, {object, base});
    put("odd", "J", true, {i0});
    put("odd", "N", false, {object, {"odd", "J"}});
    put("odd", "Root", false, {});
    // Supertypes that were never registered.
    put("gap", "U", false, {{"gap", "Missing"}});
    put("gap", "V", false, {base, {"gap", "MissingI"}});
    put("gap", "W", false, {{"gap", "U"}});
    put("gap", "X", true, {object, {"gap", "MissingI"}});
}

std::vector<name_path> irregular_names() {
    std::vector<name_path> names{object};
    for (const char* n : {"reg.I0", "reg.I1", "reg.Base", "reg.Sub", "reg.Deep", "cyc.A", "cyc.B", "cyc.Self",
                          "cyc.Below", "cyc.IA", "cyc.IB", "odd.K", "odd.L", "odd.M", "odd.J", "odd.N", "odd.Root",
                          "gap.U", "gap.V", "gap.W", "gap.X", "gap.Missing", "gap.MissingI"}) {
        const std::string s(n);
        names.push_back({s.substr(0, 3), s.substr(4)});
    }
    return names;
}

TEST(AncestryTest, IrregularHierarchiesAgreeWithTheWalk) {
    environment env, twin;
    enter_irregular(env);
    enter_irregular(twin);
    const auto names = irregular_names();
    expect_same(answers(env, names), walked_answers(twin, names), names);

    struct row {
        name_path a, b;
        std::string outcome;
    };
    const row rows[] = {
        {{"reg", "Deep"}, {"reg", "I0"}, "below"},
        {{"cyc", "A"}, {"cyc", "A"}, "below"},  // through the cycle
        {{"cyc", "Self"}, {"cyc", "Self"}, "below"},
        {{"cyc", "Below"}, {"reg", "I0"}, "below"},
        {{"cyc", "Below"}, {"reg", "Base"}, "not below"},
        {{"cyc", "IA"}, {"cyc", "IA"}, "below"},
        {{"odd", "L"}, {"reg", "I0"}, "below"},
        {{"odd", "M"}, {"reg", "Base"}, "below"},
        {{"odd", "N"}, {"reg", "I0"}, "below"},
        {{"odd", "Root"}, {"reg", "I0"}, "not below"},
        {{"gap", "V"}, {"reg", "Base"}, "below"},  // found before the missing interface is looked up
        {{"gap", "W"}, {"reg", "Base"}, "ClassNotFound gap.Missing"},
        {{"gap", "X"}, {"reg", "I0"}, "ClassNotFound gap.MissingI"},
        {{"reg", "Sub"}, {"gap", "Missing"}, "ClassNotFound gap.Missing"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(outcome([&] { return env.is_subclass(r.a, r.b); }), r.outcome) << dotted(r.a) << " < " << dotted(r.b);
}

// Overlays answer as the shared environment does, whether the classes are registered in the
// overlay or below it; what an overlay publishes is answered from by the shared one, whose
// places were worked out before; overlays on several threads answer at once.
TEST(AncestryTest, OverlaysAnswerLikeTheSharedEnvironment) {
    environment shared, twin;
    add_chain(shared);
    add_chain(twin);
    const auto names = chain_names();
    const auto expected = walked_answers(twin, names);

    EXPECT_TRUE(shared.is_subclass(chain(100), chain(0)));  // registers and places the top of the chain
    const std::size_t registered = shared.types().size();
    {
        environment overlay(shared);
        expect_same(answers(overlay, names), expected, names);
        EXPECT_EQ(shared.types().size(), registered);
        overlay.publish();
    }
    EXPECT_GT(shared.types().size(), registered);
    expect_same(answers(shared, names), expected, names);

    std::vector<std::vector<std::string>> results(4);
    std::vector<std::thread> threads;
    for (auto& result : results)
        threads.emplace_back([&shared, &names, &result] {
            environment overlay(shared);
            result = answers(overlay, names);
        });
    for (auto& t : threads) t.join();
    for (const auto& result : results) expect_same(result, expected, names);
}

// The places are worked out from the tables: a record entered again, or tables restored from
// images, give the answers of the new tables.
TEST(AncestryTest, AnswersFollowTheTablesWhenTheyChange) {
    environment env, twin;
    add_chain(env);
    add_chain(twin);
    const auto names = chain_names();
    expect_same(answers(env, names), walked_answers(twin, names), names);

    // C512 now lies directly below java.lang.Object and implements nothing.
    for (environment* e : {&env, &twin})
        e->enter(chain(512), ClassType{{}, ClassType::CLASS, object, {}, {}, {}, {}, {}}, {object});
    EXPECT_FALSE(env.is_subclass(chain(2999), chain(100)));
    EXPECT_FALSE(env.is_subclass(chain(1024), i2));
    EXPECT_TRUE(env.is_subclass(chain(1024), k));
    expect_same(answers(env, names), walked_answers(twin, names), names);

    // The irregular tables restored over the chain's.
    environment irregular;
    enter_irregular(irregular);
    const hierarchy_images images = save_string(irregular);
    env.restore(images.type_environment, images.hierarchy, images.inheritance);
    environment irregular_twin;
    enter_irregular(irregular_twin);
    const auto other = irregular_names();
    expect_same(answers(env, other), walked_answers(irregular_twin, other), other);
}

}  // namespace
