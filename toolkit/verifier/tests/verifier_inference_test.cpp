// Inferred states of methods compiled by ecj -1.3, in both handler modes, with and without
// subroutines; and the sweep loop, entry state and failures of the inference on bodies
// written by hand.
#include "toolkit/verifier/tests/verifier_support.hpp"

using namespace verifier_test;

namespace {

const char* const flow_source = R"(package t;
public class Flow {
    Object held;
    Flow(Object o) { held = o; }
    Flow() { this(new StringBuffer("x")); }
    Flow(int k) { this(k > 0 ? "a" : null); }
    static int straight(int a, int b) { int c = a + b; return c * 2; }
    static int loop(int n) { int s = 0; for (int i = 0; i < n; i++) s += i; return s; }
    static int choose(int k) {
        int r;
        switch (k) { case 1: r = 10; break; case 2: r = 20; break; case 7: return 70; default: r = -1; }
        return r;
    }
    static String nested(Object o, int[] a) {
        String s = "a";
        try {
            try { s = o.toString(); } catch (NullPointerException e) { s = "npe"; }
            a[3] = 1;
        } catch (RuntimeException e) { return s; }
        return s;
    }
    static int modes(int k) {
        try {
            { int a = k; k = a + 1; }
            { String s = "x"; k = s.length(); }
        } catch (RuntimeException e) { return k; }
        return 0;
    }
    double wide(long a, double d) { long x = a * 2; double y = d + x; return y; }
    static Object make() { return new Flow(new StringBuffer("x")); }
    static int reuse(int n) {
        { long x = n; n = (int) (x * 2); }
        int y = n;
        while (y > 0) y--;
        return y;
    }
    static int fin(int k) {
        int r = 0;
        try { r = k * 2; if (k > 3) return r; } finally { r++; }
        return r;
    }
    static Object plugin(String name) {
        try {
            Class c = Class.forName(name);
            return c.newInstance();
        } catch (ClassNotFoundException e) { return "none"; }
        catch (InstantiationException e) { return "abstract"; }
        catch (IllegalAccessException e) { return "hidden"; }
    }
    static int innerFin(int k) {
        try { k++; } finally { try { k += 2; } finally { k += 3; } }
        return k;
    }
}
)";

class Inference : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = compile({{"t/Flow.java", flow_source}});
        jsr_folder_ = folder_;  // ecj -1.3 writes try/finally with jsr and ret by default
        inlined_folder_ = compile({{"t/Flow.java", flow_source}}, test_support::ecj_variant::java13_inline_jsr);
    }
    void SetUp() override {
        add_classes(env_, {folder_});
        flow_ = load_class(folder_ + "/t/Flow.class");
        inlined_ = load_class(inlined_folder_ + "/t/Flow.class");
    }

    // The states at the labels, each "label: locals | stack | call stacks".
    static std::string states(const Verifier::analysis_result& r, std::vector<Java::label> labels) {
        std::string out;
        for (auto l : labels) out += std::to_string(l) + ": " + state_at(r, l) + "\n";
        return out;
    }

    static std::string folder_, jsr_folder_, inlined_folder_;
    Java::java_class flow_, inlined_;
    Hierarchy::environment env_;
};
std::string Inference::folder_, Inference::jsr_folder_, Inference::inlined_folder_;

// Bodies without handlers get the same states in both handler modes.
TEST_F(Inference, StraightCodeAndEntryState) {
    for (bool coarse : {false, true}) {
        env_.options().coarse_handler_mode = coarse;
        auto r = infer(env_, flow_, "straight");
        EXPECT_EQ(states(r, {0, 4, 7}),
                  "0: int,int,top,top | [] | [[]]\n"
                  "4: int,int,int,top | [] | [[]]\n"
                  "7: int,int,int,top | int::[] | [[]]\n")
            << dump(r);
        // An instance method starts with this; longs and doubles take two slots each.
        r = infer(env_, flow_, "wide");
        EXPECT_EQ(states(r, {0, 7, 14}),
                  "0: t.Flow,long#1,long#2,double#1,double#2,top,top,top,top,top | [] | [[]]\n"
                  "7: t.Flow,long#1,long#2,double#1,double#2,long#1,long#2,top,top,top | [] | [[]]\n"
                  "14: t.Flow,long#1,long#2,double#1,double#2,long#1,long#2,double#1,double#2,top | [] | [[]]\n")
            << dump(r);
    }
}

TEST_F(Inference, LoopAndSwitch) {
    for (bool coarse : {false, true}) {
        env_.options().coarse_handler_mode = coarse;
        auto r = infer(env_, flow_, "loop");
        // The loop head joins the entry path (i just stored) with the back edge.
        EXPECT_EQ(states(r, {7, 14, 16}),
                  "7: int,int,int,top | [] | [[]]\n"
                  "14: int,int,int,top | [] | [[]]\n"
                  "16: int,int,int,top | int::int::[] | [[]]\n")
            << dump(r);
        r = infer(env_, flow_, "choose");
        EXPECT_EQ(states(r, {44, 56, 59, 61}),
                  "44: int,top,top | [] | [[]]\n"
                  "56: int,top,top | [] | [[]]\n"
                  "59: int,top,top | [] | [[]]\n"
                  "61: int,int,top | [] | [[]]\n")
            << dump(r);
    }
}

TEST_F(Inference, NestedHandlers) {
    for (bool coarse : {false, true}) {
        env_.options().coarse_handler_mode = coarse;
        auto r = infer(env_, flow_, "nested");
        EXPECT_EQ(states(r, {11, 15, 22}),
                  "11: java.lang.Object,int[],java.lang.String,top | java.lang.NullPointerException::[] | [[]]\n"
                  "15: java.lang.Object,int[],java.lang.String,top | [] | [[]]\n"
                  "22: java.lang.Object,int[],java.lang.String,top | java.lang.RuntimeException::[] | [[]]\n")
            << dump(r);
    }
}

TEST_F(Inference, HandlerModes) {
    // Slot 1 holds an int, then a String; only the call of length() can throw, but the
    // handler's frame must hold at every instruction it covers: slot 1 is top in both modes.
    for (bool coarse : {false, true}) {
        env_.options().coarse_handler_mode = coarse;
        auto r = infer(env_, flow_, "modes");
        const auto handler = static_cast<Java::label>(label_of(r, "pop"));
        EXPECT_EQ(state_at(r, handler), "int,top,top | java.lang.RuntimeException::[] | [[]]") << dump(r);
    }
}

TEST_F(Inference, HandlersTakeEveryThrowingInstructionOfTheirRange) {
    // Only newInstance(), where c is set, throws InstantiationException and
    // IllegalAccessException; but Class.forName() may throw in their range too while c is
    // unset, and the phone checks each handler's frame there: c is top at all three handlers.
    for (bool coarse : {false, true}) {
        env_.options().coarse_handler_mode = coarse;
        auto r = infer(env_, flow_, "plugin");
        const auto& handlers = find_method(flow_, "plugin").second.handlers;
        std::string frames;
        for (const auto& f : Verifier::stack_map_frames(r, handlers))
            for (const auto& h : handlers)
                if (f.label == h.handler)
                    frames += Java::string_of_inferred_types(f.locals) + " | " +
                              Java::string_of_inferred_types(f.stack) + "\n";
        EXPECT_EQ(frames,
                  "java.lang.String | java.lang.ClassNotFoundException\n"
                  "java.lang.String | java.lang.InstantiationException\n"
                  "java.lang.String | java.lang.IllegalAccessException\n")
            << dump(r);
    }
}

TEST_F(Inference, ConstructorsAndNewInAnArgument) {
    // this is uninitialised until the call of this(): the StringBuffer's constructor call
    // leaves it so, and the call of this() initialises it.
    auto r = Verifier::verify_constructor(env_, Type::CLASS(flow_.name), flow_.constructors.at(1));
    EXPECT_EQ(states(r, {7, 10, 13}),
              "7: t.Flow#this,top | java.lang.String::java.lang.StringBuffer#1::java.lang.StringBuffer#1::t.Flow#this::[] "
              "| [[]]\n"
              "10: t.Flow#this,top | java.lang.StringBuffer::t.Flow#this::[] | [[]]\n"
              "13: t.Flow,top | [] | [[]]\n")
        << dump(r);
    // The branch joins the String constant with the null reference, this still uninitialised.
    r = Verifier::verify_constructor(env_, Type::CLASS(flow_.name), flow_.constructors.at(0));
    EXPECT_EQ(state_at(r, 11), "t.Flow#this,int,top | java.lang.String::t.Flow#this::[] | [[]]") << dump(r);
    // The class merger's analyses read constructors with this of the class's own type.
    r = Verifier::infer_method_states(env_, false, Type::CLASS(flow_.name), flow_.constructors.at(0).parameters,
                                      flow_.constructors.at(0).code);
    EXPECT_EQ(state_at(r, 11), "t.Flow,int,top | java.lang.String::t.Flow::[] | [[]]") << dump(r);

    // Only the object of the constructor called becomes initialised.
    r = infer(env_, flow_, "make");
    EXPECT_EQ(states(r, {13, 16}),
              "13: top | java.lang.StringBuffer::t.Flow#0::t.Flow#0::[] | [[]]\n"
              "16: top | t.Flow::[] | [[]]\n")
        << dump(r);
}

TEST_F(Inference, StoreOverHalfOfALong) {
    // ecj gives y the slot of x's first half: x's second half must not survive alone.
    auto r = infer(env_, flow_, "reuse");
    EXPECT_EQ(states(r, {12, 18}),
              "12: int,int,top,top | [] | [[]]\n"
              "18: int,int,top,top | [] | [[]]\n")
        << dump(r);
    const auto& [d, code] = find_method(flow_, "reuse");
    auto frames = Verifier::stack_map_frames(r, code.handlers);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(Java::string_of_inferred_types(frames[1].locals), "int,int");

    // Hand-made cases: a one-slot store over either half, a two-slot store over a second half.
    using K = Java::number_kind;
    struct row {
        std::vector<java_instruction> code;
        std::string locals;
    };
    const row rows[] = {
        {{I::Const{K::L, 0}, store(K::L, 1), iconst(1), store(K::I, 1), ret()}, "top,int,top,top,top"},
        {{I::Const{K::L, 0}, store(K::L, 1), iconst(1), store(K::I, 2), ret()}, "top,top,int,top,top"},
        {{I::Const{K::D, 0}, store(K::D, 1), I::Const{K::L, 0}, store(K::L, 2), ret()}, "top,top,long#1,long#2,top"},
        {{I::Const{K::D, 0}, store(K::D, 1), I::Const{K::L, 0}, store(K::L, 0), ret()}, "long#1,long#2,top,top,top"},
        {{I::Const{K::L, 0}, store(K::L, 1), I::Iinc{Java::local_slot{2}, 1}, ret()}, "top,top,int,top,top"},
        {{I::Const{K::L, 0}, store(K::L, 2), iconst(0), store(K::I, 2), ret()}, "top,top,int,top,top"},
    };
    for (const auto& x : rows) {
        auto s = infer_static(env_, body(x.code, 4));
        const auto last = static_cast<Java::label>(x.code.size() - 1);
        const std::string state = state_at(s, last);
        EXPECT_EQ(state.substr(0, state.find(" |")), x.locals) << dump(s);
    }
}

TEST_F(Inference, SubroutinesInCoarseMode) {
    env_.options().coarse_handler_mode = true;
    // One subroutine entered from three jsr instructions returns to the instruction after
    // each, with the caller's own types in the slots it leaves alone (slots 3 and 4).
    auto r = infer(env_, flow_, "fin");
    EXPECT_EQ(states(r, {17, 24, 26, 30, 35}),
              "17: int,int,top,top,int,top | [] | [[]]\n"
              "24: int,int,top,java.lang.Throwable,top,top | [] | [[]]\n"
              "26: last(0),last(1),last(2),last(3),last(4),last(5) | return(1)::[] | [[21];[32];[14]]\n"
              "30: last(0),int,return(1),last(3),last(4),last(5) | [] | [[21];[32];[14]]\n"
              "35: int,int,top,top,top,top | [] | [[]]\n")
        << dump(r);
    EXPECT_NO_THROW(Verifier::verify_states(env_, r));

    // A finally inside a finally: the inner subroutine is entered from inside the outer one.
    r = infer(env_, flow_, "innerFin");
    EXPECT_EQ(states(r, {27, 31, 36, 41}),
              "27: last(0),last(1),last(2),last(3),last(4),last(5) | return(1)::[] | "
              "[[21,7];[21,38];[33,7];[33,38]]\n"
              "31: int,last(1),last(2),return(1),last(4),last(5) | [] | [[21,7];[21,38];[33,7];[33,38]]\n"
              "36: int,return(1),last(2),top,last(4),last(5) | [] | [[38];[7]]\n"
              "41: int,top,top,top,top,top | [] | [[]]\n")
        << dump(r);
    EXPECT_NO_THROW(Verifier::verify_states(env_, r));
}

TEST_F(Inference, SubroutinesInDefaultMode) {
    // Nothing in fin's protected range can throw, so no exception flow reaches its handler:
    // once the body settles, the handler takes the locals of the instructions of its range
    // (the end excluded), and its code, which stores the exception and calls the finally
    // subroutine, verifies.
    auto r = infer(env_, flow_, "fin");
    EXPECT_EQ(states(r, {17, 20, 24, 35}),
              "17: int,int,top,top,int,top | [] | [[]]\n"
              "20: int,int,top,top,top,top | java.lang.Throwable::[] | [[]]\n"
              "24: int,int,top,java.lang.Throwable,top,top | [] | [[]]\n"
              "35: int,int,top,top,top,top | [] | [[]]\n")
        << dump(r);
    EXPECT_NO_THROW(Verifier::verify_states(env_, r));
    r = infer(env_, flow_, "innerFin");
    EXPECT_NO_THROW(Verifier::verify_states(env_, r));
    // The same source with the subroutines inlined passes in both modes.
    for (bool coarse : {false, true}) {
        env_.options().coarse_handler_mode = coarse;
        for (const char* m : {"fin", "innerFin"}) {
            const auto& method = find_method(inlined_, m);
            EXPECT_NO_THROW(Verifier::verify_method(env_, Type::CLASS(inlined_.name), method)) << m;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Bodies written by hand

// Bodies whose states settle with an instruction still waiting are refused (Verification 6)
// as soon as a pass changes nothing.
TEST_F(Inference, BodiesThatWaitForEverAreRefused) {
    try {
        infer_static(env_, body({}));
        FAIL();
    } catch (const Verifier::Verification& v) {
        EXPECT_EQ(v.code, 5);
    }
    // A goto at 3 that nothing reaches flows its unreached stack into 6 in every sweep.
    Java::method_code dead;
    dead.max_local = 0;
    dead.instructions = {{0, I::Goto{6}}, {3, I::Goto{6}}, {6, ret()}};
    try {
        infer_static(env_, dead);
        FAIL();
    } catch (const Verifier::Verification& v) {
        EXPECT_EQ(v.code, 6);
    }
    // A ret whose subroutine nothing enters finds Bottom in every sweep.
    try {
        infer_static(env_, body({ret(), I::Ret{Java::local_slot{1}}}));
        FAIL();
    } catch (const Verifier::Verification& v) {
        EXPECT_EQ(v.code, 6);
    }
    // A loop that nothing reaches pushes one more int in every sweep: it never settles, and
    // gets 64 sweeps once the rest has. Code that nothing reaches and that settles is taken.
    try {
        infer_static(env_, body({ret(), iconst(0), I::Goto{1}}));
        FAIL();
    } catch (const Verifier::Verification& v) {
        EXPECT_EQ(v.code, 6);
    }
    EXPECT_EQ(state_at(infer_static(env_, body({ret(), iconst(0), I::Pop{1}, ret()}, 0)), 3), "bottom | * | []");
    auto r = infer_static(env_, body({iconst(1), store(Java::number_kind::I, 2), ret()}, 3));
    EXPECT_EQ(state_at(r, 0), "top,top,top,top | [] | [[]]");
    EXPECT_EQ(state_at(r, 2), "top,top,int,top | [] | [[]]");
}

// Each backward goto of a chain reaches one more instruction per pass in code order: a chain
// of n gotos changes the states in n - 1 passes, however many.
TEST_F(Inference, BackwardChainsSettleHoweverLong) {
    for (int n : {3, 66, 3000}) {
        // 0: goto n; 1: return; k: goto k - 1 for k = 2 .. n.
        std::vector<java_instruction> code{I::Goto{n}, ret()};
        for (int k = 2; k <= n; ++k) code.push_back(I::Goto{k - 1});
        auto r = infer_static(env_, body(code, 0));
        for (int k = 1; k <= n; ++k) ASSERT_EQ(state_at(r, k), "top | [] | [[]]") << n << " " << k;
    }
}

// A loop that copies each of n String parameters into the next one and stores a new
// StringBuffer into the first: the join at its head turns one more local into
// java.lang.Object in each pass, n + 1 passes that change the states. Every such body is
// taken, and the frame at the head holds java.lang.Object in each of the n locals.
TEST_F(Inference, LoopsCopyingLocalsDownAChainSettle) {
    using K = Java::number_kind;
    for (int n : {63, 64, 130}) {
        // Slot 0 holds the loop's int, slots 1 .. n the strings.
        std::vector<Type> params{Type::INT};
        params.insert(params.end(), static_cast<std::size_t>(n), Type::CLASS(cls("java.lang.String")));
        std::vector<java_instruction> code;
        for (int k = n; k > 1; --k) {
            code.push_back(aload(k - 1));
            code.push_back(astore(k));
        }
        code.insert(code.end(), {new_("java.lang.StringBuffer"), simple(I::Simple::Dup),
                                 invoke(Java::invoke_kind::Special, method("java.lang.StringBuffer", "<init>")),
                                 astore(1), load(K::I, 0), I::If{Java::condition::Ne, 0}, ret()});
        Java::method_code b = body(code, n + 1);
        auto r = infer_static(env_, b, params);
        EXPECT_NO_THROW(Verifier::verify_states(env_, r));
        const auto frames = Verifier::stack_map_frames(r, b.handlers);
        ASSERT_EQ(frames.size(), 1u) << n;
        EXPECT_EQ(frames[0].label, 0);
        std::vector<T> locals{T::Int};
        locals.insert(locals.end(), static_cast<std::size_t>(n), class_type("java.lang.Object"));
        EXPECT_EQ(frames[0].locals, locals) << n << "\n" << dump(r);
        EXPECT_TRUE(frames[0].stack.empty());
    }
}

// The states of a body cost what its code uses, not max_locals times its instructions.
TEST_F(Inference, WorkGrowsWithTheCodeNotTheDeclaredLocals) {
    using K = Java::number_kind;
    // 65,535 declared locals, a thousand instructions using slot 0 only.
    std::vector<java_instruction> code;
    for (int k = 0; k < 500; ++k) {
        code.push_back(iconst(k));
        code.push_back(store(K::I, 0));
    }
    code.push_back(ret());
    auto r = infer_static(env_, body(code, 65534));
    std::size_t slots = 0;
    for (const auto& s : r.state_table) slots += s.locals.size();
    EXPECT_LE(slots, 2 * code.size());
    EXPECT_EQ(r.local_slots, 65535u);
    const std::string last = state_at(r, static_cast<Java::label>(code.size() - 1));
    EXPECT_EQ(last.substr(0, 12), "int,top,top,");
    EXPECT_EQ(last.size(), std::string("int").size() + 65534 * std::string(",top").size() + std::string(" | [] | [[]]").size());
    auto frames = Verifier::stack_map_frames(r, {});
    for (const auto& f : frames) EXPECT_LE(f.locals.size(), 1u);

    // A store to the last of 65,535 as well: the states hold the two slots used, not the
    // 65,535 up to the highest, and the frames put them back in their own slots. A long
    // in the middle keeps its two words side by side.
    code.insert(code.begin(), {iconst(7), store(K::I, 65534), I::Const{K::L, 1}, store(K::L, 30000),
                               load(K::L, 30000), I::Pop{2}, iconst(1), I::If{Java::condition::Eq, 10}, iconst(2),
                               I::Pop{1}, load(K::I, 65534), I::Pop{1}});
    auto spread = infer_static(env_, body(code, 65535));
    EXPECT_EQ(spread.slot_numbers, (std::vector<int>{0, 30000, 30001, 65534}));
    for (const auto& s : spread.state_table) EXPECT_LE(s.locals.size(), 4u);
    const std::string at_target = state_at(spread, 10);
    EXPECT_EQ(at_target.find("long#1,long#2"), 30000 * std::string("top,").size());
    EXPECT_TRUE(at_target.ends_with(",top,int,top | [] | [[]]")) << at_target.substr(at_target.size() - 40);
    EXPECT_NO_THROW(Verifier::verify_states(env_, spread));
    auto spread_frames = Verifier::stack_map_frames(spread, {});
    ASSERT_EQ(spread_frames.size(), 1u);
    EXPECT_EQ(spread_frames[0].label, 10);
    ASSERT_EQ(spread_frames[0].locals.size(), 65535u);
    EXPECT_EQ(spread_frames[0].locals[30000], T::Long1);
    EXPECT_EQ(spread_frames[0].locals[30001], T::Long2);
    EXPECT_EQ(spread_frames[0].locals[30002], T::Top);
    EXPECT_EQ(spread_frames[0].locals[65534], T::Int);

    // The budget counts the slots used: 3,000 of them, 20 apart, at 6,001 instructions are
    // too many, and the message gives the slots used, not the highest.
    std::vector<java_instruction> many;
    for (int k = 0; k < 3000; ++k) {
        many.push_back(iconst(1));
        many.push_back(store(K::I, 20 * k));
    }
    many.push_back(ret());
    try {
        infer_static(env_, body(many, 65534));
        ADD_FAILURE() << "accepted";
    } catch (const Verifier::Error& e) {
        EXPECT_EQ(e.message, "method too large to analyze: 3000 local slots at 6001 instructions");
    }

    // A legal 64 KB body of pushes and pops: stacks 30,000 deep are inferred and checked
    // entry by entry, not walked whole at every instruction.
    std::vector<java_instruction> deep(30000, iconst(0));
    deep.insert(deep.end(), 30000, java_instruction{I::Pop{1}});
    deep.push_back(ret());
    Java::method_code deep_body = body(deep, 0);
    deep_body.max_stack = 30000;
    auto d = infer_static(env_, deep_body);
    EXPECT_NO_THROW(Verifier::verify_states(env_, d));
    EXPECT_EQ(state_at(d, 30000), "top | " + [] {
        std::string s;
        for (int k = 0; k < 30000; ++k) s += "int::";
        return s + "[]";
    }() + " | [[]]");
}

TEST_F(Inference, HandlerEntries) {
    // Two entries for one handler: the last gives its stack. A range of instructions that
    // throw nothing gives the handler, in the default mode, the locals of the instructions
    // of the range once the body settles (the end label excluded: 1 and 2 store and jump);
    // the coarse mode joins every instruction of the range, the one at the end label
    // included, and stops at the last instruction when the range goes beyond it.
    auto code = body({iconst(1), store(Java::number_kind::I, 0), I::Goto{5}, I::Pop{1}, ret(), ret()}, 1,
                     {{cls("java.lang.Error"), 0, 1, 3}, {cls("java.lang.Exception"), 0, 1, 3}});
    auto r = infer_static(env_, code);
    EXPECT_EQ(state_at(r, 3), "top,top | java.lang.Exception::[] | [[]]");
    EXPECT_EQ(state_at(r, 4), "top,top | [] | [[]]");
    code.handlers = {{cls("java.lang.Error"), 2, 3, 3}};
    r = infer_static(env_, code);
    EXPECT_EQ(state_at(r, 3), "int,top | java.lang.Error::[] | [[]]");
    code.handlers = {{cls("java.lang.Error"), 0, 1, 3}, {cls("java.lang.Exception"), 0, 1, 3}};
    env_.options().coarse_handler_mode = true;
    r = infer_static(env_, code);
    EXPECT_EQ(state_at(r, 3), "top,top | java.lang.Exception::[] | [[]]");
    code.handlers = {{cls("java.lang.Error"), 2, 2, 3}};
    r = infer_static(env_, code);
    EXPECT_EQ(state_at(r, 3), "int,top | java.lang.Error::[] | [[]]");
    code.handlers = {{cls("java.lang.Error"), 2, 100, 3}};
    r = infer_static(env_, code);
    EXPECT_EQ(state_at(r, 3), "int,top | java.lang.Error::[] | [[]]");
}

TEST_F(Inference, SubroutineFailures) {
    using J = I::Jsr;
    auto error_of = [&](const Java::method_code& code) -> std::string {
        try {
            infer_static(env_, code);
        } catch (const Verifier::Error& e) {
            return e.message;
        } catch (const Verifier::Verification& v) {
            return "verification " + std::to_string(v.code);
        }
        return "no failure";
    };
    // jsr 2 inside the subroutine at 2.
    EXPECT_EQ(error_of(body({J{2}, ret(), astore(0), J{2}, ret()}, 1)), "make_subroutine_history");
    EXPECT_EQ(error_of(body({iconst(0), store(Java::number_kind::I, 0), I::Ret{Java::local_slot{0}}}, 1)), "RET 2");
    // A ret through a slot outside the declared locals is refused before the inference.
    EXPECT_EQ(error_of(body({J{2}, ret(), astore(0), I::Ret{Java::local_slot{7}}}, 1)), "verification 28");
}

TEST_F(Inference, MalformedBodiesFailCleanly) {
    auto error_of = [&](const Java::method_code& code, std::vector<Type> params = {}) -> std::string {
        try {
            infer_static(env_, code, params);
        } catch (const Verifier::Error& e) {
            return e.message;
        } catch (const Failure& f) {
            return f.name();
        }
        return "no failure";
    };
    // Parameters wider than the locals.
    EXPECT_EQ(error_of(body({ret()}, 1), {Type::LONG, Type::INT}), "Verifier.Verification");
    EXPECT_EQ(error_of(body({ret()}, -1)), "init_method_states");
    // A first label that is not 0, labels that do not grow.
    Java::method_code shifted = body({ret()});
    shifted.instructions[0].first = 4;
    EXPECT_EQ(error_of(shifted), "init_method_states");
    Java::method_code unordered;
    unordered.instructions = {{0, I::Goto{5}}, {5, ret()}, {3, ret()}};
    EXPECT_EQ(error_of(unordered), "init_method_states");
    // Branches, switch targets and handlers that name no instruction.
    EXPECT_EQ(error_of(body({I::Goto{7}, ret()})), "invalid label");
    EXPECT_EQ(error_of(body({I::Goto{-3}, ret()})), "invalid label");
    Java::method_code gap;
    gap.instructions = {{0, iconst(0)}, {1, I::If{Java::condition::Eq, 2}}, {4, ret()}};
    EXPECT_EQ(error_of(gap), "invalid label");
    EXPECT_EQ(error_of(body({iconst(0), I::Tableswitch{2, 0, 0, {99}}, ret()})), "invalid label");
    EXPECT_EQ(error_of(body({ret()}, 1, {{cls("java.lang.Throwable"), 0, 1, 5}})), "invalid label");
    // Falling off the end of the code.
    EXPECT_EQ(error_of(body({iconst(0)})), "invalid label");
    // Loads of slots outside the declared locals are refused before anything is inferred.
    try {
        infer_static(env_, body({load(Java::number_kind::L, 3), I::Pop{2}, aload(9), ret()}, 4));
        FAIL();
    } catch (const Verifier::Verification& v) {
        EXPECT_EQ(v.code, 28);
    }
}

}  // namespace

namespace {

// Bodies of random instructions with random slots, targets and handlers: every outcome is
// either a result or one of the system's failures, never undefined behaviour (the sanitizer
// builds run this too).
TEST_F(Inference, RandomBodiesFailCleanly) {
    using K = Java::number_kind;
    std::uint32_t seed = 12345;
    auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
    };
    auto slot = [&] {
        int k = next(10);
        return Java::local_slot{k < 7 ? k : k == 7 ? -1 : k == 8 ? 65535 : 2147483647};
    };
    const Type object = Type::CLASS(cls("java.lang.Object"));
    int results = 0, failures = 0;
    testing::internal::CaptureStdout();  // the lines before codes 3 and 4 are not looked at
    for (int round = 0; round < 3000; ++round) {
        const int n = 1 + next(12);
        auto target = [&] { return next(n + 4) - 2; };
        std::vector<java_instruction> code;
        for (int k = 0; k < n; ++k) {
            switch (next(24)) {
                case 0: code.push_back(iconst(next(3))); break;
                case 1: code.push_back(I::Const{static_cast<K>(next(4)), 0}); break;
                case 2: code.push_back(I::Load{static_cast<K>(next(4)), slot()}); break;
                case 3: code.push_back(I::Store{static_cast<K>(next(4)), slot()}); break;
                case 4: code.push_back(I::Aload{slot()}); break;
                case 5: code.push_back(I::Astore{slot()}); break;
                case 6: code.push_back(I::Iinc{slot(), 1}); break;
                case 7: code.push_back(I::If{Java::condition::Eq, target()}); break;
                case 8: code.push_back(I::Goto{target()}); break;
                case 9: code.push_back(I::Jsr{target()}); break;
                case 10: code.push_back(I::Ret{slot()}); break;
                case 11: code.push_back(I::Tableswitch{target(), 0, 1, {target(), target()}}); break;
                case 12: code.push_back(simple(static_cast<I::Simple>(next(18)))); break;
                case 13: code.push_back(new_("java.lang.Object")); break;
                case 14:
                    code.push_back(invoke(Java::invoke_kind::Special, method("java.lang.Object", "<init>")));
                    break;
                case 15: code.push_back(I::ArrayLoad{static_cast<Java::array_kind>(next(8))}); break;
                case 16: code.push_back(I::ArrayStore{static_cast<Java::array_kind>(next(8))}); break;
                case 17: code.push_back(I::Anewarray{object}); break;
                case 18: code.push_back(I::Multianewarray{Type::array_of(Type::INT, 2), next(4) - 1}); break;
                case 19: code.push_back(I::Pop{next(3)}); break;
                case 20: code.push_back(I::Arith{static_cast<K>(next(4)), Java::arith_op::Div}); break;
                case 21: code.push_back(I::Checkcast{object}); break;
                case 22: code.push_back(I::Return{static_cast<K>(next(4))}); break;
                default: code.push_back(ret()); break;
            }
        }
        std::vector<Java::exception_handler> handlers;
        if (next(3) == 0) handlers.push_back({cls("java.lang.Throwable"), target(), target(), target()});
        env_.options().coarse_handler_mode = next(2) == 0;
        auto b = body(code, next(5) - (next(20) == 0 ? 3 : 0), handlers);
        try {
            auto r = infer_static(env_, b, next(4) == 0 ? std::vector<Type>{Type::LONG} : std::vector<Type>{});
            Verifier::verify_states(env_, r);
            Verifier::stack_map_frames(r, b.handlers);
            ++results;
        } catch (const Failure&) {
            ++failures;
        }
    }
    (void)testing::internal::GetCapturedStdout();
    EXPECT_GT(results, 0);
    EXPECT_GT(failures, 0);
}

}  // namespace
