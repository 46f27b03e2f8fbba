// Class-flow graphs of small classes compiled by ecj -1.3 -inlineJSR, ecj -1.3 (jsr and ret)
// and ecj -1.4: the edges, seeds and registries of a few telling methods written out by
// hand, and the classes that reach their places once the graph is solved.
#include <gtest/gtest.h>

#include <sstream>

#include "merger/flow/analysis.hpp"
#include "merger/flow/construction.hpp"
#include "merger/flow/tests/flow_support.hpp"
#include "toolkit/java/printers.hpp"
#include "toolkit/verifier/checks.hpp"
#include "toolkit/verifier/frames.hpp"

namespace {

using namespace flow_test;
using namespace Dataflow;
using Java::Type;

const std::map<std::string, std::string> sources{
    {"f/Shape.java", R"(package f;
public class Shape {
    Object held;
    public int area() { return 0; }
})"},
    {"f/Square.java", "package f;\npublic class Square extends Shape { public int area() { return 4; } }\n"},
    {"f/Holder.java", "package f;\npublic class Holder extends Shape { }\n"},
    {"f/Fx.java", R"(package f;
public class Fx {
    static int counter;
    static int call(Shape s) { return s.area(); }
    static Square cast(Object o) { return (Square) o; }
    static void store(Holder h) { h.held = new Square(); }
    static Object read(Holder h) { return h.held; }
    static void thrower() throws Exception { throw new java.io.IOException("x"); }
    static String caught() throws Exception {
        try { thrower(); return "ok"; } catch (java.io.IOException e) { return e.getMessage(); }
    }
    static Object keep(Object a, Object b, boolean c) {
        Object r;
        try { if (c) r = a; else r = b; touch(); } finally { counter++; }
        return r;
    }
    static void touch() { }
    static Object use() { return keep(new Square(), new Holder(), true); }
})"},
};

struct variant {
    std::string name;
    ecj_variant compiler;
    bool subroutines;
};
const variant variants[] = {{"inlined", ecj_variant::java13_inline_jsr, false},
                            {"jsr", ecj_variant::java13, true},
                            {"target14", ecj_variant::java14, true}};

name_path fx{"f", "Fx"};

const Java::method_with_code& method_of(const Java::java_class& c, const std::string& name) {
    for (const auto& m : c.class_methods)
        if (Unicode::to_sjis(m.first.name) == name) return m;
    throw std::runtime_error("no method " + name);
}

// The graph's edges, seeds and registries, one line each.
std::string dump(const flow_graph& g) {
    std::ostringstream out;
    for (const auto& [a, ds] : g.flow.forward)
        for (flow_node d : ds) out << "edge " << string_of_node(a) << string_of_node(d) << "\n";
    for (const auto& [node, cs] : g.seed_table) out << "seed " << string_of_node(node) << " " << Java::string_of_class_names(cs) << "\n";
    for (const auto& s : g.virtual_calls)
        out << "virtual " << Unicode::to_sjis(s.name) << " " << string_of_node(s.receiver) << " ["
            << string_of_nodes(s.arguments) << "] " << string_of_node(s.result) << "\n";
    for (const auto& c : g.casts)
        out << "cast " << string_of_node(c.operand) << " " << Java::string_of_class_name(c.class_name) << " "
            << string_of_node(c.result) << "\n";
    for (const auto& t : g.instanceof_tests)
        out << "instanceof " << string_of_node(t.operand) << " " << Java::string_of_class_name(t.class_name) << "\n";
    for (const auto& cs : g.caught_exceptions) out << "caught [" << Java::string_of_class_names(cs) << "]\n";
    return out.str();
}

class Fixture : public ::testing::TestWithParam<variant> {
protected:
    static void SetUpTestSuite() {
        for (const auto& v : variants) folders_[v.name] = compile_sources(sources, v.compiler);
    }
    void SetUp() override {
        classes_ = load_application(env_, folders_[GetParam().name]);
        for (const auto& c : classes_)
            if (c.name == fx) fx_ = c;
    }
    // The graph of one method of f.Fx alone.
    flow_graph& graph_of(const std::string& name) {
        analyze_method(g_, fx, method_of(fx_, name));
        return g_;
    }
    // The whole application analysed and solved.
    std::shared_ptr<flow_analysis> solved() {
        std::vector<name_path> names;
        for (const auto& c : classes_) names.push_back(c.name);
        try {
            return run_analysis(env_, names, usage_, true, out_);
        } catch (const Failure& f) {
            throw std::runtime_error(f.name() + f.values());
        }
    }
    static std::string names(const Solver::flow_solver& s, flow_node n) {
        return Java::string_of_class_names(s.classes(n));
    }

    static inline std::map<std::string, std::string> folders_;
    Hierarchy::environment env_{Platform_library::library()};
    std::vector<Java::java_class> classes_;
    Java::java_class fx_;
    flow_graph g_{env_};
    Transformer::usage_store usage_;
    std::ostringstream out_;
};

// this is local 0 (node 0 of the entry frame), fed by the parameter node 1; the site gets a
// copy of the receiver node of Shape.area (2) as its own receiver (3).
TEST_P(Fixture, VirtualCall) {
    EXPECT_EQ(dump(graph_of("call")),
              "edge <1><0>\n"
              "edge <0><3>\n"
              "seed <90000000> java.lang.RuntimeException\n"
              "seed <90000011> java.lang.Error\n"
              "seed <90000013> java.lang.IllegalMonitorStateException\n"
              "virtual area <3> [] <#>\n"
              "caught []\n");
    // The site is not joined to the call node of the method it names.
    EXPECT_FALSE(g_.flow.backward.contains(g_.get_call_node(false, {"f", "Shape"}, u"area", {}, Type::INT).params[0]));
}

// An exception table without entries adds the empty set while no set is recorded.
// The result node of the cast (3) is fed by nothing but the cast; it flows to the result (2).
TEST_P(Fixture, Cast) {
    EXPECT_EQ(dump(graph_of("cast")),
              "edge <1><0>\n"
              "edge <3><2>\n"
              "seed <90000016> java.lang.ClassCastException\n"
              "seed <90000013> java.lang.IllegalMonitorStateException\n"
              "cast <0> f.Square <3>\n"
              "caught []\n");
}

// A put and a get that name the subclass (ecj -1.4 writes f.Holder.held) use the declaring
// class's field node, so the stored Square reaches the read.
TEST_P(Fixture, FieldThroughSubclass) {
    const name_path named = std::get<Java::java_instruction::Get>(method_of(fx_, "read").second.instructions[1].second.value)
                                .field.class_name;
    const name_path expected = GetParam().name == "target14" ? name_path{"f", "Holder"} : name_path{"f", "Shape"};
    EXPECT_EQ(named, expected);
    auto a = solved();
    EXPECT_EQ(a->graph.field_nodes.find(field_key{false, {"f", "Holder"}, u"held", Type::CLASS({"java", "lang", "Object"})}),
              nullptr);
    const call_node& read = a->graph.get_call_node(true, fx, u"read", {Type::CLASS({"f", "Holder"})},
                                                   Type::CLASS({"java", "lang", "Object"}));
    EXPECT_EQ(names(a->solver, read.ret), "f.Square");
    EXPECT_FALSE(usage_.is_unused_field(field_key{false, {"f", "Shape"}, u"held", Type::CLASS({"java", "lang", "Object"})}));
}

// thrower declares Exception and throws an IOException (with the NullPointerException,
// IllegalMonitorStateException and RuntimeException of its athrow and call, which are
// Exceptions too; not the Errors). The handler for IOException around the call may catch
// what the call's Exception node holds, so all of it reaches getMessage's receiver, beside
// every IOException the handler may catch from anywhere; the
// handler does not certainly catch an Exception, so it also leaves through caught()'s own
// exception node.
TEST_P(Fixture, CatchAroundACallDeclaringASuperclass) {
    auto a = solved();
    const std::string thrown =
        "java.lang.NullPointerException,java.io.IOException,java.lang.IllegalMonitorStateException,"
        "java.lang.RuntimeException";
    const call_node& thrower = a->graph.get_call_node(true, fx, u"thrower", {}, Type::VOID);
    ASSERT_EQ(thrower.exns.size(), 1u);
    EXPECT_EQ(thrower.exns[0].first, (name_path{"java", "lang", "Exception"}));
    EXPECT_EQ(names(a->solver, thrower.exns[0].second), thrown);
    const virtual_call_site* get_message = nullptr;
    for (const auto& s : a->graph.virtual_calls)
        if (s.name == u"getMessage") get_message = &s;
    ASSERT_NE(get_message, nullptr);
    // The handler also holds every subclass of the class it catches from the start.
    std::vector<name_path> expected = a->solver.classes(thrower.exns[0].second);
    for (const name_path& c : env_.all_subclasses({"java", "io", "IOException"}))
        if (std::find(expected.begin(), expected.end(), c) == expected.end()) expected.push_back(c);
    std::vector<name_path> receiver = a->solver.classes(get_message->receiver);
    std::sort(expected.begin(), expected.end());
    std::sort(receiver.begin(), receiver.end());
    EXPECT_EQ(receiver, expected);
    const call_node& caught = a->graph.get_call_node(true, fx, u"caught", {}, Type::CLASS({"java", "lang", "String"}));
    ASSERT_EQ(caught.exns.size(), 1u);
    EXPECT_EQ(names(a->solver, caught.exns[0].second), thrown);
    const auto& sets = a->graph.caught_exceptions;
    EXPECT_NE(std::find(sets.begin(), sets.end(), std::vector<name_path>{{"java", "io", "IOException"}}), sets.end());
    EXPECT_EQ(usage_.method_status(true, fx, u"thrower", {}, Type::VOID), Transformer::usage_status::kept);
}

// With jsr and ret the finally is one subroutine entered from two places: its first block
// has one frame per history, and values pass through it along each history back to the
// right caller.
TEST_P(Fixture, SubroutineEnteredFromTwoPlaces) {
    const auto& [d, code] = method_of(fx_, "keep");
    auto result = Verifier::infer_method_states(env_, true, Type::CLASS(fx), d.parameters, code);
    auto marks = Verifier::frame_points(result.instruction_table, result.next_table, code.handlers);
    auto frames = make_node_frames(g_, result, marks);
    std::size_t most = 0;
    for (const auto& at : frames) most = std::max(most, at.size());
    EXPECT_EQ(most, GetParam().subroutines ? 2u : 1u);

    auto a = solved();
    Type object = Type::CLASS({"java", "lang", "Object"});
    const call_node& keep = a->graph.get_call_node(true, fx, u"keep", {object, object, Type::BOOLEAN}, object);
    EXPECT_EQ(names(a->solver, keep.ret), "f.Holder,f.Square");
}

INSTANTIATE_TEST_SUITE_P(Variants, Fixture, ::testing::ValuesIn(variants),
                         [](const auto& info) { return info.param.name; });

}  // namespace
