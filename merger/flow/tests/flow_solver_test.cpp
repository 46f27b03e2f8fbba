// The solver, its method lookups and the merge constraints on graphs and hierarchies built
// by hand.
#include <gtest/gtest.h>

#include <sstream>

#include "merger/flow/constraints.hpp"
#include "merger/flow/solver.hpp"
#include "merger/flow/tests/hand_hierarchy.hpp"

namespace {

using namespace flow_test;
using namespace Dataflow;
using Solver::flow_solver;

class Solve : public ::testing::Test {
protected:
    void SetUp() override {
        start_hierarchy(env_);
        platform(env_, "p.Base", "java.lang.Object", {}, {sig("<init>"), sig("paint")});
        platform(env_, "p.Listener", "java.lang.Object", {}, {sig("fire")}, true);
        platform(env_, "p.Impl", "java.lang.Object", {"p.Listener"}, {sig("<init>"), sig("fire")});
        application(env_, "a.A", "java.lang.Object", {},
                    {sig("<init>"), sig("m", {Type::CLASS(n("java.lang.String"))})});
        application(env_, "a.B", "a.A", {}, {sig("<init>")});
        application(env_, "a.C", "a.A", {}, {sig("<init>"), sig("m", {Type::CLASS(n("java.lang.String"))})});
        application(env_, "a.D", "a.C", {}, {sig("<init>")});
        application(env_, "a.E", "java.lang.Object", {}, {sig("<init>")});
        application(env_, "a.P", "p.Base", {}, {sig("<init>"), sig("paint"), sig("own")});
    }

    std::string classes(flow_node x) {
        std::string out;
        for (const auto& c : solver.classes(x)) out += (out.empty() ? "" : ",") + c.back();
        return out;
    }
    // A virtual call site of m(String) with a fresh receiver, argument and no result.
    virtual_call_site& call_m(flow_node receiver, flow_node argument) {
        g.add_virtual_call(u"m", {Type::CLASS(n("java.lang.String"))}, Type::VOID, receiver, {argument}, dummy_node,
                           {});
        return g.virtual_calls.front();
    }
    void solve() {
        solver.reset_values();
        solver.solve();
    }

    Hierarchy::environment env_;
    flow_graph g{env_};
    std::ostringstream out;
    flow_solver solver{g, out};
};

TEST_F(Solve, EmptyGraphInOneSweep) {
    solve();
    EXPECT_EQ(solver.sweeps(), 1);
    EXPECT_EQ(out.str(), "");
}

TEST_F(Solve, ChainsAndCycles) {
    flow_node a = g.new_node(), b = g.new_node(), c = g.new_node(), x = g.new_node(), y = g.new_node();
    g.flow.add(a, b);
    g.flow.add(b, c);
    g.add_element(a, n("a.A"));
    g.flow.add(x, y);
    g.flow.add(y, x);
    g.add_element(x, n("a.B"));
    g.add_element(y, n("a.C"));
    solve();
    EXPECT_EQ(classes(b), "A");
    EXPECT_EQ(classes(c), "A");
    EXPECT_EQ(classes(x), "C,B");
    EXPECT_EQ(classes(y), "B,C");
    EXPECT_EQ(classes(dummy_node), "");
}

TEST_F(Solve, InheritedMethodBindsToItsDeclaringClass) {
    flow_node r = g.new_node(), arg = g.new_node();
    g.add_element(r, n("a.A"));
    g.add_element(r, n("a.B"));
    g.add_element(arg, n("java.lang.String"));
    virtual_call_site& site = call_m(r, arg);
    solve();
    const call_node& am = g.get_call_node(false, n("a.A"), u"m", {Type::CLASS(n("java.lang.String"))}, Type::VOID);
    EXPECT_EQ(classes(am.params[0]), "A,B");
    EXPECT_EQ(classes(am.params[1]), "String");
    EXPECT_EQ(g.flow.backward.find(am.params[1])->size(), 1u);  // the argument flows in once
    EXPECT_EQ(site.bound.size(), 2u);
    // No call node for a.B's m: it declares none.
    EXPECT_EQ(g.call_nodes.find(method_key{false, n("a.B"), u"m", {Type::CLASS(n("java.lang.String"))}, Type::VOID}),
              nullptr);
}

TEST_F(Solve, EachClassReachesItsOwnImplementation) {
    flow_node r = g.new_node();
    g.add_element(r, n("a.A"));
    g.add_element(r, n("a.C"));
    g.add_element(r, n("a.D"));
    call_m(r, g.new_node());
    solve();
    std::vector<Type> ps{Type::CLASS(n("java.lang.String"))};
    EXPECT_EQ(classes(g.get_call_node(false, n("a.A"), u"m", ps, Type::VOID).params[0]), "A");
    EXPECT_EQ(classes(g.get_call_node(false, n("a.C"), u"m", ps, Type::VOID).params[0]), "C,D");  // bound D first, then C in front
}

TEST_F(Solve, LookupMissWritesTwoLinesAndGoesOn) {
    flow_node r = g.new_node();
    g.add_element(r, n("a.A"));
    g.add_element(r, n("a.E"));
    virtual_call_site& site = call_m(r, g.new_node());
    solve();
    EXPECT_EQ(out.str(), "method m\nmethod m not found for a.E in <0>\n");
    EXPECT_EQ(site.bound, (std::vector<class_id>{solver.intern_class(n("a.E")), solver.intern_class(n("a.A"))}));
    EXPECT_EQ(classes(g.get_call_node(false, n("a.A"), u"m", {Type::CLASS(n("java.lang.String"))}, Type::VOID)
                          .params[0]),
              "A");
}

TEST_F(Solve, CastsFilterTheirOperand) {
    flow_node a = g.new_node(), w = g.new_node(), v = g.new_node();
    for (const char* c : {"a.C", "a.D", "a.E", "p.Impl"}) g.add_element(a, n(c));
    g.add_cast(a, n("a.C"), w);
    g.add_cast(a, n("p.Listener"), v);
    solve();
    EXPECT_EQ(classes(w), "D,C");
    EXPECT_EQ(classes(v), "Impl");
}

TEST_F(Solve, PlatformBoundary) {
    // An application method that overrides a platform method gets its own class; one that
    // overrides nothing stays empty.
    const call_node& paint = g.get_call_node(false, n("a.P"), u"paint", {}, Type::VOID);
    const call_node& own = g.get_call_node(false, n("a.P"), u"own", {}, Type::VOID);
    // A constructor with the parameters of a supertype's constructor counts as overriding.
    const call_node& init = g.get_call_node(false, n("a.P"), u"<init>", {}, Type::VOID);
    // A platform field of an interface type gets every class below the interface.
    env_.add_subtype_link(n("p.Listener"), n("a.L"));
    application(env_, "a.L", "java.lang.Object", {"p.Listener"}, {sig("<init>"), sig("fire")});
    flow_node field = g.get_field_node(true, n("p.Base"), u"listener", Type::CLASS(n("p.Listener")));
    // A platform method's result and exceptions.
    platform(env_, "p.Source", "java.lang.Object", {},
             {sig("next", {}, Type::CLASS(n("p.Listener")), {n("java.lang.RuntimeException")})});
    const call_node& next = g.get_call_node(false, n("p.Source"), u"next", {}, Type::CLASS(n("p.Listener")));
    solve();
    EXPECT_EQ(classes(paint.params[0]), "P");
    EXPECT_EQ(classes(own.params[0]), "");
    EXPECT_EQ(classes(init.params[0]), "P");
    EXPECT_EQ(classes(field), classes(next.ret));
    EXPECT_NE(classes(field).find("L"), std::string::npos);
    EXPECT_NE(classes(field).find("Impl"), std::string::npos);
    EXPECT_EQ(classes(next.exns[0].second), "RuntimeException");
}

TEST_F(Solve, InheritedImplementationsOfSupertypeMethods) {
    // a.Task takes fire() for p.Listener from a.Plain, which implements nothing: the platform
    // may call it on a Task. a.Sub's m comes from a.A, above which nothing declares m.
    application(env_, "a.Plain", "java.lang.Object", {}, {sig("<init>"), sig("fire")});
    application(env_, "a.Task", "a.Plain", {"p.Listener"}, {sig("<init>")});
    solve();
    EXPECT_EQ(classes(g.get_call_node(false, n("a.Plain"), u"fire", {}, Type::VOID).params[0]), "Task");
    EXPECT_EQ(classes(g.get_call_node(false, n("a.A"), u"m", {Type::CLASS(n("java.lang.String"))}, Type::VOID)
                          .params[0]),
              "");
}

TEST_F(Solve, MethodLookupsAndListDiff) {
    std::vector<Type> ps{Type::CLASS(n("java.lang.String"))};
    EXPECT_EQ(solver.resolve_method_class(n("a.D"), u"m", ps, Type::VOID), n("a.C"));
    EXPECT_EQ(solver.resolve_method_class(n("a.B"), u"hashCode", {}, Type::INT), n("java.lang.Object"));
    EXPECT_THROW(solver.resolve_method_class(n("a.B"), u"m", {}, Type::VOID), Solver::MethodNotFound);
    // An interface: its superinterfaces, then java.lang.Object, each miss with its line.
    out.str("");
    EXPECT_THROW(solver.resolve_method_class(n("p.Listener"), u"gone", {}, Type::VOID), Solver::MethodNotFound);
    EXPECT_EQ(out.str(), "method gone\n");
    EXPECT_EQ(Solver::topmost_declaring_class(env_, n("a.D"), u"m", ps, Type::VOID), n("a.A"));
    EXPECT_EQ(Solver::topmost_declaring_class(env_, n("a.E"), u"m", ps, Type::VOID), n("a.E"));
    EXPECT_EQ(Solver::topmost_declaring_class(env_, n("a.B"), u"hashCode", {}, Type::INT), n("java.lang.Object"));
    EXPECT_TRUE(Solver::overrides_method(env_, n("a.C"), u"m", ps, Type::VOID));
    EXPECT_FALSE(Solver::overrides_library_method(env_, n("a.C"), u"m", ps, Type::VOID));
    EXPECT_TRUE(Solver::overrides_library_method(env_, n("a.P"), u"paint", {}, Type::VOID));
    EXPECT_FALSE(Solver::overrides_method(env_, n("a.A"), u"m", ps, Type::VOID));
    EXPECT_EQ(Solver::list_diff(std::vector<int>{1, 2, 2, 3}, std::vector<int>{2}), (std::vector<int>{1, 3}));
}

TEST_F(Solve, MergeConstraints) {
    // A site reaching A (inherited by B), C and P, whose paint comes from the platform.
    flow_node r = g.new_node(), q = g.new_node(), s = g.new_node();
    for (const char* c : {"a.B", "a.C", "a.A", "a.D"}) g.add_element(r, n(c));
    call_m(r, g.new_node());
    for (const char* c : {"a.P", "a.A"}) g.add_element(q, n(c));
    g.add_virtual_call(u"hashCode", {}, Type::INT, q, {}, dummy_node, {});
    // A site whose classes all share one implementation.
    g.add_element(s, n("a.B"));
    g.add_element(s, n("a.A"));
    call_m(s, g.new_node());
    // A cast and an instanceof test.
    flow_node o = g.new_node();
    for (const char* c : {"a.C", "a.D", "a.E", "p.Impl"}) g.add_element(o, n(c));
    g.add_cast(o, n("a.C"), g.new_node());
    g.add_cast(o, n("a.A"), g.new_node());
    g.add_instanceof(o, n("p.Listener"));
    solve();
    auto constraints = Solver::collect_merge_constraints(solver);
    // r's list is D,A,C,B (newest first). From the last: B gives A, C gives C in front, A and
    // D give nothing new; P's platform hashCode is dropped, so q gives no constraint.
    ASSERT_EQ(constraints.polymorphic.size(), 1u);
    EXPECT_EQ(constraints.polymorphic[0].first, u"m");
    EXPECT_EQ(constraints.polymorphic[0].second, (std::vector<name_path>{n("a.C"), n("a.A")}));
    ASSERT_EQ(constraints.casts.size(), 3u);
    EXPECT_EQ(constraints.casts[0], (std::pair{std::vector<name_path>{n("a.E")}, n("a.A")}));
    EXPECT_EQ(constraints.casts[1], (std::pair{std::vector<name_path>{n("a.E")}, n("a.C")}));
    EXPECT_EQ(constraints.casts[2], (std::pair{std::vector<name_path>{n("a.E"), n("a.D"), n("a.C")}, n("p.Listener")}));
}

}  // namespace
