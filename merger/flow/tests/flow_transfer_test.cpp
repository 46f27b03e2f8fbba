// Transfer rules on bodies written by hand over the standard target's platform library: the
// seeds, edges and registrations of single instructions, the null reference, words of longs,
// exceptions leaving the method, values through nested subroutines, and the failures of
// rules that find too few stack entries.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <unordered_set>

#include "merger/flow/construction.hpp"
#include "merger/flow/tests/hand_hierarchy.hpp"
#include "merger/flow/transfer.hpp"
#include "platform_libraries/platform_library.hpp"
#include "toolkit/verifier/checks.hpp"

namespace {

using namespace flow_test;
using namespace Dataflow;
using I = Java::java_instruction;
using Java::local_slot;

const Type object = Type::CLASS({"java", "lang", "Object"});
const Type string = Type::CLASS({"java", "lang", "String"});

Java::method_code body(std::vector<Java::java_instruction> instructions, int max_local = 3) {
    Java::method_code c;
    for (std::size_t k = 0; k < instructions.size(); ++k)
        c.instructions.emplace_back(static_cast<Java::label>(k), std::move(instructions[k]));
    c.max_local = max_local;
    c.max_stack = 6;
    return c;
}

class Transfer : public ::testing::Test {
protected:
    void SetUp() override { Toolkit::start(); }
    // Registers a class with the static method m(params) -> result of the body, verifies the
    // body and analyses it.
    const call_node& analyse(Java::method_code code, std::vector<Type> params, Type result,
                             std::vector<name_path> exceptions = {}) {
        // A class of its own per body: the hierarchy keeps the first record of a name.
        Java::java_class c;
        c.name = {"t", "T" + std::to_string(classes_++)};
        c.super_class = Hierarchy::object_class_name;
        Java::method_decl d{{Java::Modifier::STATIC}, result, u"m", params, exceptions, {}};
        c.class_methods.emplace_back(d, code);
        env_.add_application_class(c);
        Verifier::analysis_result r;
        try {
            r = Verifier::infer_method_states(env_, true, Type::CLASS(c.name), params, code);
            Verifier::verify_states(env_, r);
        } catch (const Failure& f) {
            throw std::runtime_error("verifier: " + f.name() + f.values());
        }
        try {
            analyze_code(g(), true, c.name, u"m", params, result, code, r);
        } catch (const Failure& f) {
            throw std::runtime_error(f.name() + f.values());
        }
        return g().get_call_node(true, c.name, u"m", params, result);
    }
    bool reaches(flow_node a, flow_node b) const {
        std::deque<flow_node> todo{a};
        std::unordered_set<int> seen{a.id};
        while (!todo.empty()) {
            flow_node x = todo.front();
            todo.pop_front();
            if (x == b) return true;
            if (const auto* ds = g().flow.forward.find(x))
                for (flow_node d : *ds)
                    if (seen.insert(d.id).second) todo.push_back(d);
        }
        return false;
    }
    std::vector<name_path> seeds(flow_node n) const {
        const auto* s = g().seed_table.find(n);
        return s ? *s : std::vector<name_path>{};
    }
    // The graph of the bodies analysed since the last fresh one; the classes stay registered.
    flow_graph& g() const { return *graph_; }
    void fresh_graph() { graph_ = std::make_unique<flow_graph>(env_); }

    Hierarchy::environment env_{Platform_library::library()};
    std::unique_ptr<flow_graph> graph_ = std::make_unique<flow_graph>(env_);
    int classes_ = 0;
};

TEST_F(Transfer, NewAndStringConstantsSeedTheNodeTheyPush) {
    const Java::method_ref init{{"java", "util", "Vector"}, u"<init>", {}, Type::VOID};
    const call_node& m = analyse(body({I::New{{"java", "util", "Vector"}}, I::Simple::Dup,
                                       I::Invoke{Java::invoke_kind::Special, init}, I::Simple::Areturn}),
                                 {}, object);
    // The pushed node is the seeded node itself: it flows straight to the result and to the
    // constructor's receiver.
    flow_node pushed = g().flow.backward.find(m.ret)->front();
    EXPECT_EQ(seeds(pushed), (std::vector<name_path>{{"java", "util", "Vector"}}));
    EXPECT_TRUE(g().flow.has(pushed, g().get_call_node(false, init.class_name, init.name, {}, Type::VOID).params[0]));
    EXPECT_EQ(seeds(fixed_nodes::out_of_memory_error), (std::vector<name_path>{{"java", "lang", "OutOfMemoryError"}}));

    fresh_graph();
    const call_node& s = analyse(body({I::Ldc{Java::constant_value::String{u"x"}}, I::Simple::Areturn}), {}, string);
    EXPECT_EQ(seeds(g().flow.backward.find(s.ret)->front()), (std::vector<name_path>{{"java", "lang", "String"}}));
    fresh_graph();
    const call_node& i = analyse(body({I::Ldc{Java::constant_value::Int{Xint::xint32::small(7)}}, I::Pop{1}, I::Simple::Return}), {}, Type::VOID);
    EXPECT_EQ(i.ret, dummy_node);
}

TEST_F(Transfer, TheNullReferenceCarriesNoClass) {
    // athrow, checkcast, instanceof, an element load and a monitor on null: no flow, no
    // registration, no failure, in bodies the verifier accepts.
    using S = I::Simple;
    const std::pair<std::vector<Java::java_instruction>, Type> rows[] = {
        {{S::Aconst_null, S::Athrow}, Type::VOID},
        {{S::Aconst_null, I::Checkcast{string}, S::Areturn}, string},
        {{S::Aconst_null, I::Instanceof{string}, I::Return{Java::number_kind::I}}, Type::INT},
        {{S::Aconst_null, S::Monitorenter, S::Return}, Type::VOID},
        {{S::Aconst_null, I::Const{Java::number_kind::I, 0}, I::ArrayLoad{Java::array_kind::AA}, S::Areturn}, string},
    };
    for (const auto& [instructions, result] : rows) {
        fresh_graph();
        const call_node& m = analyse(body(instructions), {}, result, {{"java", "lang", "Exception"}});
        EXPECT_TRUE(g().casts.empty());
        EXPECT_TRUE(g().instanceof_tests.empty());
        if (m.ret != dummy_node) {
            EXPECT_FALSE(g().flow.backward.contains(m.ret));
        }
        // Only the virtual machine's own exceptions leave the method.
        for (flow_node from : *g().flow.backward.find(m.exns[0].second)) EXPECT_GE(from.id, first_fixed_id);
    }
}

TEST_F(Transfer, ElementsOfTheNullArray) {
    Java::method_code code = body({I::Simple::Return});
    analyse(code, {}, Type::VOID);
    auto r = Verifier::infer_method_states(env_, true, Type::CLASS({"t", "T0"}), {}, code);
    body_context ctx{g(), r, {}, {}, {}, g().get_call_node(true, {"t", "T0"}, u"m", {}, Type::VOID)};
    std::vector<flow_node> locals;
    history h;
    walk_state ws{0, h, locals};
    flow_node value = g().new_node();
    std::size_t edges = g().flow.edge_count();
    // An element of null is null; a value stored into null goes nowhere.
    auto loaded = transfer(ctx, ws, node_stack::push(dummy_node, node_stack::push(dummy_node, node_stack::empty())),
                           I::ArrayLoad{Java::array_kind::AA});
    ASSERT_TRUE(loaded && loaded->is_push());
    EXPECT_EQ(loaded->top(), dummy_node);
    auto stored = transfer(ctx, ws,
                           node_stack::push(value, node_stack::push(dummy_node, node_stack::push(dummy_node, node_stack::empty()))),
                           I::ArrayStore{Java::array_kind::AA});
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->is_empty());
    EXPECT_EQ(g().flow.edge_count(), edges);
}

TEST_F(Transfer, CastsOfArrays) {
    analyse(body({I::Aload{local_slot{0}}, I::Checkcast{Type::ARRAY(Type::INT)},
                  I::Checkcast{Type::array_of(string, 2)}, I::Simple::Areturn}),
            {object}, Type::array_of(string, 2));
    // The int[] cast changes nothing; the String[][] cast registers a cast to String.
    ASSERT_EQ(g().casts.size(), 1u);
    EXPECT_EQ(g().casts.front().class_name, (name_path{"java", "lang", "String"}));
}

TEST_F(Transfer, WordsOfLongs) {
    // pop2 and dup2 above a long move both of its words; the reference below stays in place.
    const call_node& m = analyse(body({I::Aload{local_slot{0}}, I::Const{Java::number_kind::L, 1}, I::Simple::Dup2,
                                       I::Pop{2}, I::Pop{2}, I::Simple::Areturn}),
                                 {object}, object);
    EXPECT_TRUE(reaches(m.params[0], m.ret));
}

TEST_F(Transfer, ExceptionsLeaveThroughTheDeclaredExceptionNodes) {
    // return throws IllegalMonitorStateException, a subclass of the declared Exception.
    const call_node& m = analyse(body({I::Simple::Return}), {}, Type::VOID, {{"java", "lang", "Exception"}});
    ASSERT_EQ(m.exns.size(), 1u);
    EXPECT_TRUE(g().flow.has(fixed_nodes::illegal_monitor_state_exception, m.exns[0].second));
}

TEST_F(Transfer, LocalsWithinAndAcrossBlocks) {
    // Within a block an astore and aload pass the very node, so the entry frame's local 0 is
    // what slots 0, 1 and 2 hold at the goto; across the block start it reaches the next
    // frame's own nodes of the three slots through edges.
    const call_node& m = analyse(body({I::Aload{local_slot{0}}, I::Astore{local_slot{1}}, I::Aload{local_slot{1}},
                                       I::Astore{local_slot{2}}, I::Goto{5}, I::Aload{local_slot{2}},
                                       I::Simple::Areturn}),
                                 {object}, object);
    flow_node entry_local = g().flow.forward.find(m.params[0])->front();
    ASSERT_EQ(g().flow.forward.find(entry_local)->size(), 3u);
    flow_node next_frame_local2 = g().flow.forward.find(entry_local)->back();
    EXPECT_TRUE(g().flow.has(next_frame_local2, m.ret));
    EXPECT_EQ(g().flow.backward.find(m.ret)->size(), 1u);
}

TEST_F(Transfer, ReturnsAlongNestedSubroutines) {
    // 1 enters the subroutine at 3 ([1]), which enters the one at 6 ([4,1]); ret 2 returns to
    // 5 with [1], ret 1 to 2 with []: the argument on the stack reaches the result.
    const call_node& m =
        analyse(body({I::Aload{local_slot{0}}, I::Jsr{3}, I::Simple::Areturn, I::Astore{local_slot{1}}, I::Jsr{6},
                      I::Ret{local_slot{1}}, I::Astore{local_slot{2}}, I::Ret{local_slot{2}}}),
                {object}, object);
    EXPECT_TRUE(reaches(m.params[0], m.ret));
}

TEST_F(Transfer, TooFewEntriesFailWithTheRulesText) {
    Java::method_code code = body({I::Simple::Return});
    analyse(code, {}, Type::VOID);
    auto r = Verifier::infer_method_states(env_, true, Type::CLASS({"t", "T0"}), {}, code);
    body_context ctx{g(), r, {}, {}, {}, g().get_call_node(true, {"t", "T0"}, u"m", {}, Type::VOID)};
    using S = I::Simple;
    const std::pair<Java::java_instruction, const char*> rows[] = {
        {S::Dup, "dup"},
        {S::Dup_x1, "dup_x1"},
        {S::Dup_x2, "dup_x2"},
        {S::Dup2, "dup2"},
        {S::Dup2_x1, "dup2_x1"},
        {S::Dup2_x2, "dup2_x2"},
        {S::Swap, "swap"},
        {S::Areturn, "areturn"},
        {S::Athrow, "athrow"},
        {I::Astore{local_slot{0}}, "astore"},
        {I::ArrayLoad{Java::array_kind::AA}, "aaload"},
        {I::ArrayStore{Java::array_kind::AA}, "aastore"},
        {I::Instanceof{string}, "instanceof"},
        {I::Checkcast{string}, "checkcast"},
        {I::Put{Java::field_access::Virtual, {{"t", "T"}, u"f", string}}, "putfield"},
        {I::Put{Java::field_access::Static, {{"t", "T"}, u"f", string}}, "putstatic"},
        {I::Invoke{Java::invoke_kind::Static, {{"java", "lang", "String"}, u"valueOf", {object}, string}},
         "connect_parameter"},
    };
    std::vector<flow_node> locals{g().new_node()};
    history h;
    for (const auto& [instruction, text] : rows) {
        walk_state ws{0, h, locals};
        try {
            transfer(ctx, ws, node_stack::empty(), instruction);
            ADD_FAILURE() << text << ": no failure";
        } catch (const Io::Error& e) {
            EXPECT_EQ(e.message, text);
        }
    }
}

}  // namespace
