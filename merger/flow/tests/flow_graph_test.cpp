// The operations of the class-flow graph on a small hand-built hierarchy: edges, field and
// call nodes, seeds, the caught-exception sets and the node limit.
#include <gtest/gtest.h>

#include "merger/flow/graph.hpp"
#include "toolkit/assembler/descriptors.hpp"
#include "toolkit/failures.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/startup.hpp"

namespace {

using namespace Dataflow;
using Hierarchy::ClassType;
using Hierarchy::method_signature;

name_path n(const std::string& dotted) {
    return Assembler::split_class_name(dotted);
}

// Enters one class with its superclass and its instance and static method signatures. The
// supertype list passed to enter holds only the superclass, so no interface is ever declared here.
void declare(Hierarchy::environment& env, const std::string& name, const std::string& super,
             std::vector<method_signature> instance_methods, std::vector<method_signature> class_methods = {}) {
    ClassType t;
    t.super_class_name = n(super);
    t.instance_method = std::move(instance_methods);
    t.class_method = std::move(class_methods);
    // java.lang.Object is declared as its own superclass, so its supertype list is left empty
    // instead of naming itself.
    env.enter(n(name), t, name == "java.lang.Object" ? std::vector<name_path>{} : std::vector<name_path>{n(super)});
}

class Graph : public ::testing::Test {
protected:
    void SetUp() override {
        Toolkit::start();
        declare(env_, "java.lang.Object", "java.lang.Object", {});
        declare(env_, "java.lang.Throwable", "java.lang.Object", {});
        declare(env_, "java.lang.Exception", "java.lang.Throwable", {});
        declare(env_, "java.io.IOException", "java.lang.Exception", {});
        // a.B declares two methods. The instance method get returns Object[] and throws
        // IOException. The static method run(long, String) throws Exception, then IOException.
        // CallNodeLayout reads its node ids from these types and this order.
        declare(env_, "a.B", "java.lang.Object",
                {{{}, Type::ARRAY(Type::CLASS(n("java.lang.Object"))), u"get", {}, {n("java.io.IOException")}}},
                {{{}, Type::VOID, u"run", {Type::LONG, Type::CLASS(n("java.lang.String"))},
                  {n("java.lang.Exception"), n("java.io.IOException")}}});
    }
    // Only the records declared here.
    Hierarchy::environment env_;
    // g is built before SetUp fills env_, so it sees the declared classes only through env_. env_
    // must stay declared above g so that it is constructed first.
    flow_graph g{env_};
};

TEST_F(Graph, EdgesAreDeduplicatedAndNeverTouchTheDummyNode) {
    flow_node a = g.new_node(), b = g.new_node(), c = g.new_node();
    // A self-edge is dropped without leaving even an empty entry in either direction.
    g.flow.add(a, a);
    EXPECT_TRUE(g.flow.forward.empty());
    EXPECT_TRUE(g.flow.backward.empty());
    g.flow.add(a, b);
    g.flow.add(a, b);
    g.flow.add(a, c);
    g.flow.add(c, b);
    // Targets keep insertion order, and the repeated a-to-b edge is stored once.
    EXPECT_EQ(*g.flow.forward.find(a), (std::vector<flow_node>{b, c}));
    EXPECT_EQ(*g.flow.backward.find(b), (std::vector<flow_node>{a, c}));
    EXPECT_EQ(g.flow.edge_count(), 3u);
    // Each pairing with dummy_node throws Io::Error("Flow.add") and adds nothing, so the count
    // stays at three.
    for (auto [x, y] : {std::pair{a, dummy_node}, {dummy_node, a}, {dummy_node, dummy_node}}) {
        try {
            g.flow.add(x, y);
            ADD_FAILURE() << "no failure";
        } catch (const Io::Error& e) {
            EXPECT_EQ(e.message, "Flow.add");
        }
    }
    EXPECT_EQ(g.flow.edge_count(), 3u);
}

TEST_F(Graph, ValueFlowsBetweenArraysGoBothWays) {
    flow_node a = g.new_node(), b = g.new_node(), c = g.new_node();
    g.mark_array(b);
    g.flow_value(a, c);
    g.flow_value(a, b);
    // A dummy source is ignored here without failure, unlike flow.add.
    g.flow_value(dummy_node, b);
    EXPECT_TRUE(g.flow.has(a, c));
    EXPECT_FALSE(g.flow.has(c, a));
    EXPECT_TRUE(g.flow.has(a, b));
    EXPECT_TRUE(g.flow.has(b, a));
    // The three edges are a to c, a to b, and b back to a, because b is an array.
    EXPECT_EQ(g.flow.edge_count(), 3u);
    // Nodes of arrays of a class type are arrays; copies of them too.
    EXPECT_TRUE(g.is_array_node(g.get_field_node(true, n("a.C"), u"all", Type::array_of(Type::CLASS(n("a.B")), 2))));
    EXPECT_FALSE(g.is_array_node(g.get_field_node(true, n("a.C"), u"one", Type::CLASS(n("a.B")))));
    EXPECT_TRUE(g.is_array_node(g.copy_node(b)));
    EXPECT_TRUE(g.is_array_node(g.node_of_type(Java::inferred_type::Array_type{Type::CLASS(n("a.B"))})));
    // An int array still gets a real node but is not an array node; only arrays of a class type
    // are.
    EXPECT_EQ(g.node_of_type(Java::inferred_type::Array_type{Type::INT}) == dummy_node, false);
    EXPECT_FALSE(g.is_array_node(g.node_of_type(Java::inferred_type::Array_type{Type::INT})));
}

// A field gets a real node only when its element type is a class, at any array depth. Primitives
// and primitive arrays get dummy_node, yet every key is still recorded.
TEST_F(Graph, FieldNodesByElementType) {
    struct row {
        Type type;
        bool real;
    } rows[] = {
        {Type::INT, false},
        {Type::ARRAY(Type::INT), false},
        {Type::array_of(Type::LONG, 3), false},
        {Type::CLASS(n("a.B")), true},
        {Type::array_of(Type::CLASS(n("a.B")), 2), true},
    };
    for (const auto& r : rows) {
        flow_node first = g.get_field_node(false, n("a.C"), u"f", r.type);
        EXPECT_EQ(first != dummy_node, r.real);
        EXPECT_EQ(g.get_field_node(false, n("a.C"), u"f", r.type), first);
        EXPECT_NE(g.field_nodes.find(field_key{false, n("a.C"), u"f", r.type}), nullptr);
    }
    // Static and instance fields of one name are different keys.
    EXPECT_NE(g.get_field_node(true, n("a.C"), u"f", Type::CLASS(n("a.B"))),
              g.get_field_node(false, n("a.C"), u"f", Type::CLASS(n("a.B"))));
    // The six keys are the five instance fields f, which differ by type, plus the static f; the
    // instance class-typed f above repeats a table key.
    EXPECT_EQ(g.field_nodes.size(), 6u);
}

TEST_F(Graph, CallNodeLayout) {
    g.new_node();  // ids from 1
    const call_node& run = g.get_call_node(true, n("a.B"), u"run", {Type::LONG, Type::CLASS(n("java.lang.String"))},
                                           Type::VOID);
    // params[0] is the receiver, dummy for the static run. The long slot is dummy too, and only
    // the String slot takes node 1.
    EXPECT_EQ(string_of_nodes(run.params), "<#>,<#>,<1>");
    EXPECT_EQ(run.ret, dummy_node);
    ASSERT_EQ(run.exns.size(), 2u);
    EXPECT_EQ(run.exns[0].first, n("java.lang.Exception"));
    EXPECT_EQ(run.exns[0].second.id, 2);
    EXPECT_EQ(run.exns[1].second.id, 3);

    // Parameter slots, then the receiver, then the result, then the exceptions.
    const call_node& get = g.get_call_node(false, n("a.B"), u"get", {}, Type::ARRAY(Type::CLASS(n("java.lang.Object"))));
    // For get, the receiver takes 4, the Object[] result takes 5 (an array of a class type), and
    // IOException takes 6.
    EXPECT_EQ(string_of_nodes(get.params), "<4>");
    EXPECT_EQ(get.ret.id, 5);
    EXPECT_EQ(get.exns[0].second.id, 6);
    // A repeat lookup returns the same call node and allocates nothing, so ids 0 to 6 give a count
    // of seven.
    EXPECT_EQ(&g.get_call_node(false, n("a.B"), u"get", {}, Type::ARRAY(Type::CLASS(n("java.lang.Object")))), &get);
    EXPECT_EQ(g.node_count(), 7);
}

// Both failures are thrown before any node is allocated or any call node is stored.
TEST_F(Graph, CallNodeOfAnUndeclaredMethodFailsWithoutBinding) {
    EXPECT_THROW(g.get_call_node(true, n("a.B"), u"missing", {}, Type::VOID), Hierarchy::MethodNotFound);
    EXPECT_THROW(g.get_call_node(false, n("a.Nowhere"), u"m", {}, Type::VOID), Hierarchy::ClassNotFound);
    EXPECT_TRUE(g.call_nodes.empty());
    EXPECT_EQ(g.node_count(), 0);
}

// add_element puts each new class in front and skips one already listed, so adding B, B, C gives
// C, B.
TEST_F(Graph, SeedsNewestFirstWithoutRepetition) {
    flow_node a = g.new_node();
    g.add_element(a, n("a.B"));
    g.add_element(a, n("a.B"));
    g.add_element(a, n("a.C"));
    EXPECT_EQ(*g.seed_table.find(a), (std::vector<name_path>{n("a.C"), n("a.B")}));
}

// Each call offers the set of its handlers' classes. The set is added only when no held set
// already contains it, whatever the order or repeats of its classes.
TEST_F(Graph, CaughtExceptionSets) {
    auto handlers = [](std::vector<std::string> classes) {
        std::vector<Java::exception_handler> out;
        for (const auto& c : classes) out.push_back({n(c), 0, 1, 2});
        return out;
    };
    using sets = std::vector<std::vector<name_path>>;
    g.add_caught_exceptions(handlers({}));
    EXPECT_EQ(g.caught_exceptions, (sets{{}}));
    g.add_caught_exceptions(handlers({}));  // the empty set is held by every set
    g.add_caught_exceptions(handlers({"x.A"}));
    g.add_caught_exceptions(handlers({"x.A", "x.B"}));
    g.add_caught_exceptions(handlers({"x.B"}));
    g.add_caught_exceptions(handlers({"x.B", "x.A", "x.A"}));
    // Trace: the first {} is added to the empty list and the second is held. {A}, then {A,B}, are
    // added. {B} and {B,A,A} are held by {A,B}.
    EXPECT_EQ(g.caught_exceptions, (sets{{}, {n("x.A")}, {n("x.A"), n("x.B")}}));
}

// Casts, instanceof tests and virtual calls are kept newest first, so front() gives the last one
// added.
TEST_F(Graph, NodeTextsAndRegistriesNewestFirst) {
    EXPECT_EQ(string_of_node(dummy_node), "<#>");
    EXPECT_EQ(string_of_node(flow_node{12}), "<12>");
    EXPECT_EQ(string_of_nodes({}), "");
    flow_node a = g.new_node(), b = g.new_node();
    g.add_cast(a, n("x.A"), b);
    g.add_cast(b, n("x.B"), a);
    g.add_instanceof(a, n("x.A"));
    g.add_instanceof(b, n("x.C"));
    EXPECT_EQ(g.casts.front().class_name, n("x.B"));
    EXPECT_EQ(g.instanceof_tests.front().class_name, n("x.C"));
    g.add_virtual_call(u"m", {}, Type::VOID, a, {}, dummy_node, {});
    g.add_virtual_call(u"k", {}, Type::VOID, b, {}, dummy_node, {});
    EXPECT_EQ(g.virtual_calls.front().name, u"k");
    EXPECT_TRUE(g.virtual_calls.front().bound.empty());
    g.add_static_call(n("a.B"), u"run", {}, Type::VOID);
    EXPECT_TRUE(g.has_static_call(n("a.B"), u"run", {}, Type::VOID));
    // has_static_call matches the whole signature, so the same name with an int parameter is not
    // found.
    EXPECT_FALSE(g.has_static_call(n("a.B"), u"run", {Type::INT}, Type::VOID));
    EXPECT_EQ(g.copy_node(dummy_node), dummy_node);
    // a and b took ids 0 and 1, so the copy gets id 2; copying dummy_node allocates nothing.
    EXPECT_EQ(g.copy_node(a).id, 2);
}

// first_fixed_id - 1 is still handed out. The next request throws Io::Error with a message
// beginning "new_node".
TEST_F(Graph, OrdinaryIdsStayBelowTheFixedNodes) {
    g.set_node_counter(first_fixed_id - 1);
    EXPECT_EQ(g.new_node().id, first_fixed_id - 1);
    try {
        g.new_node();
        ADD_FAILURE() << "no failure";
    } catch (const Io::Error& e) {
        EXPECT_EQ(e.message.rfind("new_node", 0), 0u);
    }
    EXPECT_EQ(fixed_node_class(fixed_nodes::class_cast_exception), n("java.lang.ClassCastException"));
}

}  // namespace
