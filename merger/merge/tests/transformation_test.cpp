// The output transformation on hand-built bodies with usage stores filled by hand.
#include "merger/merge/transformation.hpp"

#include "merger/merge/tests/merge_fixture.hpp"
#include "toolkit/failures.hpp"
#include "toolkit/java/printers.hpp"

namespace {

using namespace merge_test;
using Java::exception_handler;
using Java::labelled_instruction;
using Java::method_code;
using Java::Type;
using Transformer::usage_store;
using I = Java::java_instruction;
using K = Java::number_kind;

// A default-constructed instruction is the nop that the passes leave in place of a cancelled
// instruction.
const I nop{};
const I aconst_null{I::Simple::Aconst_null};
const I ret{I::Simple::Return};
// Pop{1} discards one stack slot and Pop{2} two. The peephole cases depend on this, since a long
// or double fills both slots of a pop2.
const I pop{I::Pop{1}};
const I pop2{I::Pop{2}};
I aload(int s) { return I::Aload{{s}}; }

const name_path a_class = n("A");
const Type object_type = Type::CLASS(n("java.lang.Object"));

// Fixes the limits at 4 and 2 so the tests can check that the transformation leaves max_stack and
// max_local unchanged.
method_code body(std::vector<labelled_instruction> instructions, std::vector<exception_handler> handlers = {}) {
    method_code c;
    c.instructions = std::move(instructions);
    c.max_stack = 4;
    c.max_local = 2;
    c.handlers = std::move(handlers);
    return c;
}

// The instructions as text, "; " between them.
std::string listing(const std::vector<I>& instructions) {
    std::string out;
    for (const I& i : instructions) out += (out.empty() ? "" : "; ") + Java::string_of_instruction(i);
    return out;
}
// Drops the labels and keeps only the order of the instructions.
std::string instructions_of(const method_code& c) {
    std::vector<I> out;
    for (const auto& [l, i] : c.instructions) out.push_back(i);
    return listing(out);
}

class Transformation : public MergeTest {};

TEST_F(Transformation, StoresIntoUnusedFieldsDisappear) {
    usage_store usage;
    usage.mark_unused_field(false, a_class, u"f", object_type);
    usage.mark_unused_field(true, a_class, u"s", object_type);
    const I putfield = I::Put{Java::field_access::Virtual, {a_class, u"f", object_type}};
    const I putstatic = I::Put{Java::field_access::Static, {a_class, u"s", object_type}};
    const I kept_put = I::Put{Java::field_access::Virtual, {a_class, u"g", object_type}};

    // aload_0, aconst_null, putfield f: pop2, then nop, pop, then aload_0, pop, then nothing.
    method_code c =
        Transformer::transform_code(env_, body({{0, aload(0)}, {1, aconst_null}, {2, putfield}, {5, ret}}), usage);
    EXPECT_EQ(instructions_of(c), listing(std::vector<I>{ret}));
    // The surviving return keeps its original label 5: removing instructions does not renumber
    // what remains.
    EXPECT_EQ(c.instructions.front().first, 5);
    EXPECT_EQ(c.max_stack, 4);
    EXPECT_EQ(c.max_local, 2);

    // A putstatic consumes only the value, so aconst_null followed by the store becomes a push-pop
    // pair, and the pair cancels.
    c = Transformer::transform_code(env_, body({{0, aconst_null}, {1, putstatic}, {4, ret}}), usage);
    EXPECT_EQ(instructions_of(c), listing(std::vector<I>{ret}));

    // Field g is not marked unused, so its store and the pushes feeding it stay exactly as
    // written.
    c = Transformer::transform_code(env_, body({{0, aload(0)}, {1, aconst_null}, {2, kept_put}, {5, ret}}), usage);
    EXPECT_EQ(instructions_of(c), listing(std::vector<I>{aload(0), aconst_null, kept_put, ret}));
}

TEST_F(Transformation, StoreIntoUnusedFieldInsideTryBlockDropsTheEmptyRange) {
    usage_store usage;
    usage.mark_unused_field(false, a_class, u"f", object_type);
    const I putfield = I::Put{Java::field_access::Virtual, {a_class, u"f", object_type}};
    const name_path rte = n("java.lang.RuntimeException");
    // try { this.f = null; } catch (RuntimeException e) { } return; the range covers only the
    // store; a second range covers the store and the return, to the end of the code.
    method_code in = body({{0, aload(0)}, {1, aconst_null}, {2, putfield}, {5, I::Goto{9}}, {8, pop}, {9, ret}},
                          {{rte, 0, 5, 8}, {rte, 0, 10, 8}});
    method_code c = Transformer::transform_code(env_, in, usage);
    // Only the store and its two pushes go. The goto, the handler's pop and the return keep labels
    // 5, 8 and 9.
    EXPECT_EQ(instructions_of(c), listing(std::vector<I>{I::Goto{9}, pop, ret}));
    // The first range held only the store: it goes. The second starts at the goto and keeps its
    // end at the end of the code.
    EXPECT_EQ(c.handlers, (std::vector<exception_handler>{{rte, 5, 10, 8}}));

    // A range around the store alone is left empty and goes; the handler code stays.
    method_code only = body({{0, aload(0)}, {1, aconst_null}, {2, putfield}, {5, ret}, {6, pop}, {7, ret}},
                            {{rte, 0, 5, 6}});
    // The return at 5 and the handler code at 6 and 7 stay, even though the only range that led to
    // the handler is removed.
    c = Transformer::transform_code(env_, only, usage);
    EXPECT_TRUE(c.handlers.empty());
    EXPECT_EQ(instructions_of(c), listing(std::vector<I>{ret, pop, ret}));
}

TEST_F(Transformation, HandlerEntryIsNeverCancelled) {
    // A body that falls through into a handler whose first instruction is a pop: the push
    // before it stays, and so does the pop.
    const name_path any = n("java.lang.Throwable");
    method_code in = body({{0, aconst_null}, {1, pop}, {2, ret}}, {{any, 0, 1, 1}});
    method_code c = Transformer::transform_code(env_, in, usage_store{});
    // Outside a handler, aconst_null followed by pop would cancel. Here the pop is also the
    // handler's entry, where the thrown exception is on the stack, so both instructions are kept.
    EXPECT_EQ(instructions_of(c), listing(std::vector<I>{aconst_null, pop, ret}));
    EXPECT_EQ(c.handlers, (std::vector<exception_handler>{{any, 0, 1, 1}}));
}

TEST_F(Transformation, RangeWhoseFirstInstructionWentStartsAtTheNextOne) {
    const name_path any = n("java.lang.Throwable");
    I call = I::Invoke{Java::invoke_kind::Static, {a_class, u"m", {}, Type::VOID}};
    // The pair aload 1, pop at labels 0 and 1 cancels. The range's start moves from 0 to 2, the
    // call, while its end and handler stay.
    method_code in = body({{0, aload(1)}, {1, pop}, {2, call}, {5, ret}, {6, pop}, {7, ret}}, {{any, 0, 5, 6}});
    method_code c = Transformer::transform_code(env_, in, usage_store{});
    EXPECT_EQ(c.handlers, (std::vector<exception_handler>{{any, 2, 5, 6}}));
}

TEST_F(Transformation, PeepholePairs) {
    struct Case {
        std::vector<I> in;
        std::vector<I> out;
    };
    const I iconst0 = I::Const{K::I, 0}, lconst0 = I::Const{K::L, 0};
    const I ldc2 = I::Ldc{Java::constant_value::Long{Xint::xint64::wide(5)}};
    const I ldc_string = I::Ldc{Java::constant_value::String{u"s"}};
    const I aaload = I::ArrayLoad{Java::array_kind::AA};
    const I iaload = I::ArrayLoad{Java::array_kind::IA};
    const I iload2 = I::Load{K::I, {2}};
    // Each worked case follows slot counts. An int push with pop2 leaves one pop. A long push with
    // pop2 leaves nothing. A long push with a single pop is left alone, and so is a string ldc
    // with pop2.
    const Case cases[] = {
        {{iconst0, pop2}, {nop, pop}},
        {{lconst0, pop2}, {nop, nop}},
        {{lconst0, pop}, {lconst0, pop}},
        {{ldc2, pop}, {nop, nop}},
        {{ldc_string, pop}, {nop, nop}},
        {{ldc_string, pop2}, {ldc_string, pop2}},
        // The pop2 that replaces the array load is paired at once with what precedes it.
        {{aload(1), aaload, pop2}, {nop, pop, pop}},
        {{aload(1), iload2, iaload, pop}, {aload(1), nop, pop, nop}},
        {{I::Push{7}, pop}, {nop, nop}},
    };
    for (const Case& c : cases) {
        std::vector<labelled_instruction> in;
        // Labels are the instructions' indices, 0 upward.
        for (std::size_t i = 0; i < c.in.size(); ++i) in.emplace_back(static_cast<int>(i), c.in[i]);
        auto out = Transformer::peephole_pass(in, {});
        std::vector<I> got;
        for (const auto& [l, i] : out) got.push_back(i);
        EXPECT_EQ(listing(got), listing(c.out));
    }
}

TEST_F(Transformation, FivePushPopPairsNeedFivePasses) {
    std::vector<labelled_instruction> in;
    // The pushes nest around the pops, so only the innermost push can pair with the pop directly
    // after it. Each pass removes aload(4) with the pop at 5, then aload(3) with the next pop, and
    // so on.
    for (int i = 0; i < 5; ++i) in.emplace_back(i, aload(i));
    for (int i = 5; i < 10; ++i) in.emplace_back(i, pop);
    in.emplace_back(10, ret);
    method_code c = Transformer::transform_code(env_, body(in), usage_store{});
    // Four passes remove four pairs; the last peephole turns the fifth into two nops.
    EXPECT_EQ(instructions_of(c), listing(std::vector<I>{nop, nop, ret}));
}

TEST_F(Transformation, JumpTargetsAreKept) {
    // The pop at 2 is a branch target: not cancelled. The push at 4 is a target: cancelled with
    // its pop, and the branch to it moves to the return.
    std::vector<labelled_instruction> in{{0, I::If{Java::condition::Eq, 2}}, {1, aconst_null}, {2, pop},
                                         {3, I::Goto{4}},                   {4, aconst_null}, {5, pop},
                                         {6, ret}};
    method_code c = Transformer::transform_code(env_, body(in), usage_store{});
    // The goto's target changes from 4 to 6, the return, because the instruction at 4 was removed.
    // The If still targets 2, and the pop there is kept.
    EXPECT_EQ(c.instructions, (std::vector<labelled_instruction>{
                                  {0, I::If{Java::condition::Eq, 2}}, {1, aconst_null}, {2, pop}, {3, I::Goto{6}},
                                  {6, ret}}));
}

TEST_F(Transformation, BodyEndingInNopsIsAnInternalError) {
    try {
        // A body whose last instruction is a nop fails with the message non_nop_instruction.
        Transformer::remove_nops(body({{0, ret}, {1, nop}}));
        FAIL();
    } catch (const Io::Error& e) {
        EXPECT_EQ(e.message, "non_nop_instruction");
    }
    // A goto to label 7, where no instruction sits, fails with NotFound.
    EXPECT_THROW(Transformer::remove_nops(body({{0, I::Goto{7}}, {3, ret}})), NotFound);
}

TEST_F(Transformation, PlaceholderBodies) {
    struct Case {
        Type type;
        std::vector<I> code;
    };
    const Case cases[] = {
        {Type::VOID, {ret}},
        {Type::INT, {I::Push{0}, I::Return{K::I}}},
        {Type::BOOLEAN, {I::Push{0}, I::Return{K::I}}},
        {Type::LONG, {I::Const{K::L, 0}, I::Return{K::L}}},
        {Type::FLOAT, {I::Const{K::F, 0}, I::Return{K::F}}},
        {Type::DOUBLE, {I::Const{K::D, 0}, I::Return{K::D}}},
        {object_type, {aconst_null, I{I::Simple::Areturn}}},
        {Type::ARRAY(Type::INT), {aconst_null, I{I::Simple::Areturn}}},
    };
    for (const Case& c : cases) {
        // The second argument becomes max_local. max_stack is 3 for every return type, and a
        // boolean result is built exactly like an int.
        method_code p = Transformer::placeholder_code(c.type, 7);
        EXPECT_EQ(instructions_of(p), listing(c.code));
        EXPECT_EQ(p.max_stack, 3);
        EXPECT_EQ(p.max_local, 7);
    }
}

TEST_F(Transformation, ClassLosesUnusedMembersAndItsAttributes) {
    load_fixture("store");
    const name_path box = n("app.Box"), store = n("app.Store");
    Java::java_class in = env_.application_classes().at(store);
    // Sets a source file and the deprecated flag on Store so the test can check that the
    // transformation drops both.
    in.source_file = u"Store.java";
    in.flags.deprecated = true;
    env_.application_classes().replace(store, in);

    usage_store usage;
    usage.mark_unused_field(false, box, u"next", Type::CLASS(box));
    usage.mark_unused_method(env_, false, box, u"describe", {}, Type::CLASS(n("java.lang.String")));
    // Marking size as signature-only in both classes is expected to replace the body of Box's size
    // with a zero-returning placeholder, and to leave Store's abstract size abstract.
    usage.mark_signature_only(store, u"size", {}, Type::INT);
    usage.mark_signature_only(box, u"size", {}, Type::INT);

    Java::java_class b = Transformer::transform_class(env_, box, usage);
    ASSERT_EQ(b.instance_variables.size(), 1u);
    EXPECT_EQ(b.instance_variables[0].name, u"label");
    for (const auto& [d, code] : b.instance_methods) {
        EXPECT_NE(d.name, u"describe");
        if (d.name == u"size") {
            EXPECT_EQ(instructions_of(code), listing(std::vector<I>{I::Push{0}, I::Return{K::I}}));
        }
        EXPECT_TRUE(code.line_numbers.empty());
        EXPECT_TRUE(code.local_variables.empty());
    }
    Java::java_class s = Transformer::transform_class(env_, store, usage);
    EXPECT_FALSE(s.source_file.has_value());
    EXPECT_FALSE(s.flags.deprecated);
    EXPECT_TRUE(s.inner_classes.empty());
    // A signature-only abstract method stays abstract.
    ASSERT_EQ(s.abstract_methods.size(), in.abstract_methods.size());
    ASSERT_TRUE(s.class_initializer.has_value());

    // A constructor marked signature-only is not given a placeholder. Transforming the class fails
    // with the message transform_constructor.
    usage.mark_signature_only(box, u"<init>", {Type::CLASS(n("java.lang.String"))}, Type::VOID);
    try {
        Transformer::transform_class(env_, box, usage);
        FAIL();
    } catch (const Io::Error& e) {
        EXPECT_EQ(e.message, "transform_constructor");
    }
    // A class that is not among the application classes fails with NotFound.
    EXPECT_THROW(Transformer::transform_class(env_, n("app.None"), usage), NotFound);
}

TEST_F(Transformation, StoreThroughSubclassIsResolvedToTheDeclaringClass) {
    load_fixture("store");
    usage_store usage;
    // The unused mark names Store, the class that declares items. The store below names Box, so
    // the field reference must be resolved up to Store before the mark matches and the store is
    // removed.
    usage.mark_unused_field(false, n("app.Store"), u"items", Type::ARRAY(object_type));
    const I through_box = I::Put{Java::field_access::Virtual, {n("app.Box"), u"items", Type::ARRAY(object_type)}};
    method_code c =
        Transformer::transform_code(env_, body({{0, aload(0)}, {1, aconst_null}, {2, through_box}, {5, ret}}), usage);
    EXPECT_EQ(instructions_of(c), listing(std::vector<I>{ret}));
}

}  // namespace
