// Joins of types, stacks, locals and call stacks, and the assignability test.
#include "toolkit/verifier/tests/verifier_support.hpp"

#include "toolkit/verifier/states.hpp"

using namespace verifier_test;
using Verifier::operand_stack;

namespace {

class States : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = compile({{"a/A.java", "package a; public class A {}"},
                           {"a/B.java", "package a; public class B extends A {}"},
                           {"a/C.java", "package a; public class C extends A {}"},
                           {"a/I.java", "package a; public interface I { void run(); }"}});
    }
    void SetUp() override { add_classes(env_, {folder_}); }
    static std::string folder_;
    Hierarchy::environment env_;
};
std::string States::folder_;

operand_stack stack_of(std::vector<T> top_first, bool unreached = false) {
    return Verifier::Stack::push_list(top_first, unreached ? operand_stack::unreached() : operand_stack::empty());
}

// Each row joins new_type into old_type. Top absorbs any type and Bottom gives way to any type.
// Two classes join to their common superclass: B with C gives A. Reference yields to the class or
// array beside it. A class with an array gives java.lang.Object. Primitive arrays of different
// elements give Top. In every row, changed is true exactly when the join differs from old_type.
TEST_F(States, JoinOfTypes) {
    const T B = class_type("a.B"), C = class_type("a.C"), A = class_type("a.A");
    struct row {
        T new_type, old_type, join;
        bool changed;
    };
    const row rows[] = {
        {T::Reference, B, B, false},
        {B, T::Reference, B, true},
        {B, C, A, true},
        {B, B, B, false},
        {B, array_type(Type::INT), class_type("java.lang.Object"), true},
        {array_type(Type::INT), B, class_type("java.lang.Object"), true},
        {array_type(Type::INT), array_type(Type::BYTE), T::Top, true},
        {array_type(Type::CLASS(cls("a.B"))), array_type(Type::CLASS(cls("a.C"))), array_type(Type::CLASS(cls("a.A"))),
         true},
        {array_type(Type::ARRAY(Type::CLASS(cls("a.B")))), array_type(Type::ARRAY(Type::CLASS(cls("a.A")))),
         array_type(Type::ARRAY(Type::CLASS(cls("a.A")))), false},
        {T::Reference, array_type(Type::INT), array_type(Type::INT), false},
        {T::Int, T::Float, T::Top, true},
        {T::Long1, T::Long2, T::Top, true},
        {T::Int, T::Top, T::Top, false},
        {B, T::Top, T::Top, false},
        {T::Bottom, T::Top, T::Top, false},
        {T::Top, T::Bottom, T::Top, true},
        {T::Last{2}, T::Int, T::Int, false},
        {T::Int, T::Last{2}, T::Int, true},
        {T::Last{2}, T::Last{2}, T::Last{2}, false},
        {T::Last{2}, T::Bottom, T::Last{2}, true},
        {T::Uninitialized{cls("a.B"), 3}, T::Uninitialized{cls("a.B"), 7}, T::Top, true},
        {T::Return_address{1}, T::Return_address{2}, T::Top, true},
        {T::Reference, T::Int, T::Top, true},
    };
    for (const auto& r : rows) {
        // unify_type returns the joined type together with a flag for whether the old type was
        // changed.
        auto [join, changed] = Verifier::unify_type(env_, r.new_type, r.old_type);
        SCOPED_TRACE(Java::string_of_inferred_type(r.new_type) + " into " + Java::string_of_inferred_type(r.old_type));
        EXPECT_EQ(Java::string_of_inferred_type(join), Java::string_of_inferred_type(r.join));
        EXPECT_EQ(changed, r.changed);
    }
    // Two Last placeholders with different numbers are not joined to Top. The join throws a
    // Verification with code 1 instead.
    try {
        Verifier::unify_type(env_, T::Last{2}, T::Last{3});
        FAIL() << "two placeholders joined";
    } catch (const Verifier::Verification& v) {
        EXPECT_EQ(v.code, 1);
    }
}

// unify_type_list folds the join over the list, with Reference in the middle giving way: B,
// Reference, C gives A. An empty list has nothing to fold, so it throws Unification.
TEST_F(States, JoinOfTypeLists) {
    EXPECT_THROW(Verifier::unify_type_list(env_, {}), Verifier::Unification);
    EXPECT_EQ(Verifier::unify_type_list(env_, {class_type("a.B")}), class_type("a.B"));
    EXPECT_EQ(Verifier::unify_type_list(env_, {class_type("a.B"), T::Reference, class_type("a.C")}), class_type("a.A"));
    // Unlike unify_type, which gives Top for unrelated types, unify_field_type throws Unification
    // when int meets byte.
    EXPECT_THROW(Verifier::unify_field_type(env_, Type::INT, Type::BYTE), Verifier::Unification);
}

TEST_F(States, MergeOfLocals) {
    // merge_local returns an empty optional when the old slot keeps its type, as Bottom into int
    // does. It returns the joined type when the slot changes.
    EXPECT_FALSE(Verifier::merge_local(env_, T::Bottom, T::Int).has_value());
    EXPECT_EQ(Verifier::merge_local(env_, T::Int, T::Bottom), T::Int);
    std::vector<T> old_locals{T::Int, T::Bottom, class_type("a.B")};
    // The arrays are merged slot by slot into old_locals: float into int gives top, int into
    // Bottom gives int, and a.C into a.B gives a.A. The result is true because at least one slot
    // changed.
    EXPECT_TRUE(Verifier::merge_local_arrays(env_, {T::Float, T::Int, class_type("a.C")}, old_locals));
    EXPECT_EQ(Java::string_of_inferred_types(old_locals), "top,int,a.A");
    // Bottom, an equal int and Reference leave top, int and a.A as they are, so the second merge
    // reports no change.
    EXPECT_FALSE(Verifier::merge_local_arrays(env_, {T::Bottom, T::Int, T::Reference}, old_locals));

    // A store joins the stored types in place of the source's slots; stored types beyond the
    // array are dropped.
    Verifier::state_table table(2);
    table[0].locals = {T::Int, T::Int, T::Int};
    table[1].locals = {T::Bottom, T::Bottom, T::Bottom};
    // Locals of state 0 are merged into state 1, with slots 1 and 2 taken from the stored longs
    // instead of state 0's ints. The second member of the result is the changed flag.
    EXPECT_TRUE(Verifier::merge_locals_store(env_, table, 0, 1, 1, {T::Long1, T::Long2}).second);
    EXPECT_EQ(Java::string_of_inferred_types(table[1].locals), "int,long#1,long#2");
    // Storing at slot 2 leaves room for one float; the second float is dropped. Slot 1 joins state
    // 0's int with long#1, giving top. Slot 2 joins float with long#2, giving top.
    EXPECT_TRUE(Verifier::merge_locals_store(env_, table, 0, 1, 2, {T::Float, T::Float}).second);
    EXPECT_EQ(Java::string_of_inferred_types(table[1].locals), "int,top,top");
}

// union_call_stacks(new, old) returns the set of subroutine call stacks with a flag that is set
// when new adds a stack absent from old.
TEST_F(States, CallStacks) {
    using V = std::vector<Verifier::subroutine_call_stack>;
    auto [u, changed] = Verifier::union_call_stacks(V{{5}}, V{{}});
    EXPECT_EQ(u, (V{{5}, {}}));
    EXPECT_TRUE(changed);
    // The same two stacks in the other order give the same result, with no change.
    auto [same, unchanged] = Verifier::union_call_stacks(V{{}, {5}}, V{{5}, {}});
    EXPECT_EQ(same, (V{{5}, {}}));
    EXPECT_FALSE(unchanged);
    // {5} is already in old, so only {7,5} is added. The longer stack comes first in the result.
    EXPECT_EQ(Verifier::union_call_stacks(V{{7, 5}, {5}}, V{{5}}).first, (V{{7, 5}, {5}}));
}

TEST_F(States, StackJoins) {
    using Verifier::Stack::unify;
    const operand_stack empty = operand_stack::empty(), unreached = operand_stack::unreached();
    // Stacks of different heights cannot be joined. This holds in either order.
    EXPECT_THROW(unify(env_, empty, stack_of({T::Int})), Verifier::Unification);
    EXPECT_THROW(unify(env_, stack_of({T::Int}), empty), Verifier::Unification);
    EXPECT_THROW(unify(env_, stack_of({T::Int, T::Int}), stack_of({T::Int})), Verifier::Unification);

    struct row {
        operand_stack new_stack, old_stack;
        std::string join;
        bool changed;
    };
    // Each row joins new_stack into old_stack. An unreached tail ("*") stands for any entries and
    // gives way to the other side. Joining a reached stack with one that has an unreached tail
    // sets changed, even when the result equals old_stack: unreached into [] gives [] and true.
    const row rows[] = {
        {empty, empty, "[]", false},
        {empty, unreached, "[]", true},
        {unreached, empty, "[]", true},
        {unreached, unreached, "*", false},
        {unreached, stack_of({T::Int}), "int::[]", true},
        {stack_of({T::Int}), unreached, "int::[]", true},
        {stack_of({T::Int}, true), stack_of({T::Int, T::Float}), "int::float::[]", true},
        {stack_of({T::Int, T::Float}), stack_of({T::Int}, true), "int::float::[]", true},
        {stack_of({T::Reference, T::Int}), stack_of({class_type("a.B"), T::Int}), "a.B::int::[]", false},
        {stack_of({class_type("a.C")}), stack_of({class_type("a.B")}), "a.A::[]", true},
    };
    for (const auto& r : rows) {
        auto [join, changed] = unify(env_, r.new_stack, r.old_stack);
        SCOPED_TRACE(Verifier::Stack::to_string(r.new_stack) + " into " + Verifier::Stack::to_string(r.old_stack));
        EXPECT_EQ(Verifier::Stack::to_string(join), r.join);
        EXPECT_EQ(changed, r.changed);
    }
}

// The in-place join reads the new stack as entries above a stack without building it, and
// stops at a tail that both stacks share: it must agree with the join of the built stack.
TEST_F(States, StackJoinInPlaceAgreesWithTheJoin) {
    const T A = class_type("a.A"), B = class_type("a.B"), C = class_type("a.C");
    const operand_stack empty = operand_stack::empty(), unreached = operand_stack::unreached();
    const operand_stack shared = stack_of({B, T::Int});
    struct row {
        std::vector<T> pushed;
        operand_stack below, old_stack;
    };
    // Rows cover a below stack that is old_stack itself, one that shares its tail, unrelated
    // stacks, and unreached tails on either side. In row four, C over C::shared joined into
    // B::B::shared must give a.A::a.A::int::[].
    const row rows[] = {
        {{}, shared, shared},
        {{T::Int}, shared, operand_stack::push(T::Int, shared)},
        {{C}, shared, operand_stack::push(B, shared)},
        {{C}, operand_stack::push(C, shared), operand_stack::push(B, operand_stack::push(B, shared))},
        {{T::Reference}, stack_of({T::Int}), stack_of({B, T::Int})},
        {{T::Int, T::Float}, empty, stack_of({T::Int}, true)},
        {{T::Int}, stack_of({T::Float}), stack_of({T::Int}, true)},
        {{A}, unreached, stack_of({B, T::Int})},
        {{}, unreached, empty},
        {{T::Int}, empty, stack_of({T::Int}, true)},
        {{}, shared, stack_of({C, T::Int})},
    };
    for (const auto& r : rows) {
        const operand_stack built = Verifier::Stack::push_list(r.pushed, r.below);
        SCOPED_TRACE(Verifier::Stack::to_string(built) + " into " + Verifier::Stack::to_string(r.old_stack));
        auto [join, changed] = Verifier::Stack::unify(env_, built, r.old_stack);
        operand_stack in_place = r.old_stack;
        // unify_into overwrites in_place with the join and returns the changed flag. It must match
        // both the flag and the text of unify on the built stack.
        EXPECT_EQ(Verifier::Stack::unify_into(env_, r.pushed.data(), r.pushed.size(), r.below, in_place), changed);
        EXPECT_EQ(Verifier::Stack::to_string(in_place), Verifier::Stack::to_string(join));
    }
    // The below stack alone is higher than the old stack, so the join throws even with nothing
    // pushed. A null pointer with a count of zero stands for no pushed entries.
    operand_stack too_high = stack_of({T::Int});
    EXPECT_THROW(Verifier::Stack::unify_into(env_, nullptr, 0, stack_of({T::Int, T::Int}), too_high), Verifier::Unification);
}

TEST_F(States, StackOperations) {
    namespace S = Verifier::Stack;
    // Entries print top first, joined by "::", ending in "[]" for a reached bottom or "*" for an
    // unreached tail.
    EXPECT_EQ(S::to_string(stack_of({T::Int, class_type("a.b.C")})), "int::a.b.C::[]");
    EXPECT_EQ(S::to_string(operand_stack::unreached()), "*");
    EXPECT_EQ(S::to_string(S::push_list({T::Int}, operand_stack::unreached())), "int::*");
    // Popping more entries than a reached stack holds throws a Verification with code 2.
    try {
        S::pop(2, stack_of({T::Int}));
        FAIL();
    } catch (const Verifier::Verification& v) {
        EXPECT_EQ(v.code, 2);
    }
    // Popping past the entries of an unreached tail yields an unreached stack rather than an
    // error.
    EXPECT_TRUE(S::pop(1, stack_of({T::Int}, true)).is_unreached());
    EXPECT_TRUE(S::pop(3, stack_of({T::Int}, true)).is_unreached());
    EXPECT_EQ(S::size(stack_of({T::Int, T::Int})), 2);
    // An unreached tail has no height, so size throws a plain Error whose message names the
    // function.
    try {
        S::size(stack_of({T::Int}, true));
        FAIL();
    } catch (const Verifier::Error& e) {
        EXPECT_EQ(e.message, "Stack::size");
    }
    // map rewrites each entry and keeps the unreached tail.
    EXPECT_EQ(S::to_string(S::map([](const T&) { return T::Float; }, stack_of({T::Int, T::Int}, true))),
              "float::float::*");
    // A deep stack is built, compared and released without recursion.
    operand_stack deep;
    for (int k = 0; k < 1000000; ++k) deep = operand_stack::push(T::Int, deep);
    operand_stack copy = deep;
    EXPECT_TRUE(copy == deep);
}

TEST_F(States, Assignability) {
    const T B = class_type("a.B"), A = class_type("a.A"), I = class_type("a.I");
    struct row {
        T value, expected;
        bool assignable;
    };
    // value is tested against expected. Reference passes for any class or array, but not for int
    // or an uninitialized object. An int array passes for a short array, but a short array fails
    // for a char array. An uninitialized type passes only for the same uninitialized type.
    const row rows[] = {
        {T::Reference, T::Uninitialized{cls("a.B"), 4}, false},
        {T::Reference, A, true},
        {T::Reference, array_type(Type::INT), true},
        {T::Reference, T::Int, false},
        {array_type(Type::INT), array_type(Type::SHORT), true},
        {array_type(Type::SHORT), array_type(Type::CHAR), false},
        {array_type(Type::INT), class_type("java.lang.Object"), true},
        {array_type(Type::INT), A, false},
        {B, A, true},
        {A, B, false},
        {B, class_type("java.lang.Object"), true},
        // Any class and any array passes where an interface is expected.
        {B, I, true},
        {class_type("java.lang.Object"), I, true},
        {array_type(Type::INT), I, true},
        {T::Uninitialized{cls("a.B"), 4}, B, false},
        {T::Uninitialized{cls("a.B"), 4}, T::Uninitialized{cls("a.B"), 4}, true},
        {T::Int, T::Float, false},
        {T::Last{1}, T::Int, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(Java::string_of_inferred_type(r.value) + " to " + Java::string_of_inferred_type(r.expected));
        EXPECT_EQ(Verifier::is_assignable(env_, r.value, r.expected), r.assignable);
    }
}

// check matches the expected types against the stack, top first. On failure it prints two lines,
// the unmatched expected types and the remaining stack, then throws.
TEST_F(States, CheckWritesTheExpectedTypesAndTheStack) {
    namespace S = Verifier::Stack;
    struct row {
        std::vector<T> expected;
        operand_stack stack;
        int code;
        std::string lines;
    };
    // Code 3 means an entry had the wrong type. Code 4 means the stack ran out or was unreached:
    // the second row prints only the second int, over float::int::[], and the unreached row prints
    // both expected types over "*".
    const row rows[] = {
        {{T::Int}, stack_of({T::Float}), 3, "int\nfloat::[]\n"},
        {{T::Int, T::Int}, stack_of({T::Int, T::Float, T::Int}), 3, "int\nfloat::int::[]\n"},
        {{T::Int, T::Int}, operand_stack::unreached(), 4, "int,int\n*\n"},
        {{T::Int, class_type("a.A")}, stack_of({T::Int}), 4, "a.A\n[]\n"},
    };
    for (const auto& r : rows) {
        // Capture starts again in each row, so each row's printed lines are compared on their own.
        testing::internal::CaptureStdout();
        try {
            S::check(env_, r.expected, r.stack);
            ADD_FAILURE() << "passed";
        } catch (const Verifier::Verification& v) {
            EXPECT_EQ(v.code, r.code);
        }
        EXPECT_EQ(testing::internal::GetCapturedStdout(), r.lines);
    }
    // A passing check prints nothing. Entries below the expected ones are ignored, and a.B passes
    // where a.A is expected.
    testing::internal::CaptureStdout();
    S::check(env_, {T::Int, class_type("a.A")}, stack_of({T::Int, class_type("a.B"), T::Float}));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
