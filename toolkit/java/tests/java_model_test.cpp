/*
 * Tests the core model: Type with its order numbers and array nesting, and equality and hashing of
 * constants, instructions, inferred types and classes. It also covers label moves in code (shift,
 * scale, relocate), exception table ordering, class renaming and substitution. Last, it checks
 * that one table of implicit exception class names is shared by every thread.
 */
#include <gtest/gtest.h>

#include <climits>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "toolkit/java.hpp"
#include "toolkit/java/implicit_exceptions.hpp"

using namespace Java;
using I = java_instruction;

namespace {

Type cls(name_path n) { return Type::CLASS(std::move(n)); }

// The nine primitive constants, void included, are numbered 0 to 8 in this order, and
// constant_of_order maps back, giving nullopt outside 0..8. Class and array cases are numbered on
// their own (0 and 1), so order alone does not tell a class from void.
TEST(TypeTest, CasesCarryTheirOrderNumbers) {
    const Type constants[] = {Type::VOID, Type::BOOLEAN, Type::BYTE,  Type::CHAR,  Type::SHORT,
                              Type::INT,  Type::LONG,    Type::FLOAT, Type::DOUBLE};
    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(constants[i].is_constant());
        EXPECT_EQ(constants[i].order(), i);
        EXPECT_EQ(Type::constant_of_order(i), constants[i]);
    }
    EXPECT_EQ(Type::constant_of_order(9), std::nullopt);
    EXPECT_EQ(Type::constant_of_order(-1), std::nullopt);
    EXPECT_FALSE(cls({"A"}).is_constant());
    EXPECT_EQ(cls({"A"}).order(), 0);
    EXPECT_EQ(Type::ARRAY(Type::INT).order(), 1);
    EXPECT_EQ(Type::ARRAY(cls({"A"})).kind(), Type::Kind::ARRAY);
    // A default-constructed Type is void.
    EXPECT_EQ(Type(), Type::VOID);
}

// element() unwraps exactly one array level. element_type strips every level and returns a
// non-array type unchanged. class_name is empty for an array.
TEST(TypeTest, ArraysNestAndUnwrapOneLevelAtATime) {
    Type s = cls({"java", "lang", "String"});
    Type a2 = Type::ARRAY(Type::ARRAY(s));
    EXPECT_EQ(a2, Type::array_of(s, 2));
    EXPECT_EQ(a2.element(), Type::ARRAY(s));
    EXPECT_EQ(a2.element().element(), s);
    EXPECT_EQ(element_type(a2), s);
    EXPECT_EQ(element_type(Type::array_of(Type::INT, 2)), Type::INT);
    EXPECT_EQ(element_type(s), s);
    EXPECT_TRUE(a2.class_name().empty());  // an array is no class type
    EXPECT_EQ(s.class_name(), (name_path{"java", "lang", "String"}));
    EXPECT_NE(Type::ARRAY(Type::INT), Type::ARRAY(Type::ARRAY(Type::INT)));
    // The int constant and a class with an empty name are different types.
    EXPECT_NE(Type::INT, cls({}));
}

TEST(TypeTest, DeepNestingCostsNoStack) {
    // A descriptor of a million "[" must not take a recursion per level anywhere.
    Type deep = Type::array_of(cls({"A"}), 1000000);
    Type copy = deep;
    EXPECT_EQ(copy, deep);
    EXPECT_EQ(std::hash<Type>{}(copy), std::hash<Type>{}(deep));
    EXPECT_NE(deep, Type::array_of(cls({"A"}), 999999));
    // The text is "A" plus two characters "[]" per level: 1 + 2 × 1000000.
    EXPECT_EQ(string_of_type(deep).size(), 1 + 2000000u);
    EXPECT_EQ(rename_classes_in_type({{{"A"}, {"B"}}}, deep), Type::array_of(cls({"B"}), 1000000));
}

TEST(ValueTest, EqualityAndHashSeeTheWholeValue) {
    // Same number, different stored bytes (two NaN patterns): different constants.
    constant_value nan1 = constant_value::Float{{0x7f, 0xc0, 0, 0}};
    constant_value nan2 = constant_value::Float{{0x7f, 0xc0, 0, 1}};
    EXPECT_NE(nan1, nan2);
    // The same value held small and wide: different constants.
    constant_value small = constant_value::Int{Xint::xint32::small(3)};
    constant_value wide = constant_value::Int{Xint::xint32::wide(3)};
    EXPECT_NE(small, wide);
    // Wide zero as Int and wide zero as Long differ because the case differs.
    EXPECT_NE(constant_value(constant_value::Int{Xint::xint32::wide(0)}),
              constant_value(constant_value::Long{Xint::xint64::wide(0)}));

    // All five values differ, so the set keeps five; an equal String built anew is found.
    std::unordered_set<constant_value> constants{nan1, nan2, small, wide, constant_value::String{u"a"}};
    EXPECT_EQ(constants.size(), 5u);
    EXPECT_TRUE(constants.count(constant_value::String{u"a"}));

    // Goto{3} added twice is one key with count 2. Jsr{3} differs from Goto{3} despite the same
    // target, and two tableswitches that differ in one target are two keys, giving five.
    std::unordered_map<java_instruction, int> counts;
    ++counts[I::Goto{3}];
    ++counts[I::Goto{3}];
    ++counts[I::Jsr{3}];
    ++counts[I::Simple::Nop];
    ++counts[I::Tableswitch{1, 0, 1, {2, 3}}];
    ++counts[I::Tableswitch{1, 0, 1, {2, 4}}];
    EXPECT_EQ(counts.size(), 5u);
    EXPECT_EQ((counts[I::Goto{3}]), 2);

    // Uninitialized at 3 and at 4 differ, and Class_type C differs from Uninitialized_this C: six
    // distinct types.
    std::unordered_set<inferred_type> types{inferred_type::Int, inferred_type::Top,
                                            inferred_type::Uninitialized{{"C"}, 3},
                                            inferred_type::Uninitialized{{"C"}, 4},
                                            inferred_type::Class_type{{"C"}}, inferred_type::Uninitialized_this{{"C"}}};
    EXPECT_EQ(types.size(), 6u);

    // Standard containers of model values hash with value_hash (member keys, class names).
    std::unordered_map<std::tuple<bool, name_path, ustring, std::vector<Type>>, int, value_hash> keys;
    // The two keys differ only in the parameter type, so the map holds two entries and the first
    // keeps value 1.
    keys[{false, {"a", "B"}, u"m", {Type::INT}}] = 1;
    keys[{false, {"a", "B"}, u"m", {Type::LONG}}] = 2;
    EXPECT_EQ((keys[{false, {"a", "B"}, u"m", {Type::INT}}]), 1);
    EXPECT_EQ(keys.size(), 2u);

    // Classes built alike compare equal and hash alike; changing one method's modifiers alone
    // makes them unequal.
    java_class a, b;
    a.name = b.name = {"p", "A"};
    a.instance_methods.push_back({method_decl{{Modifier::PUBLIC}, Type::VOID, u"m", {}, {}, {}}, method_code{}});
    b.instance_methods.push_back({method_decl{{Modifier::PUBLIC}, Type::VOID, u"m", {}, {}, {}}, method_code{}});
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<java_class>{}(a), std::hash<java_class>{}(b));
    b.instance_methods[0].first.modifiers = {Modifier::PUBLIC, Modifier::FINAL};
    EXPECT_NE(a, b);
    EXPECT_EQ(method_code{}, method_code{});  // the empty body of a static native method
}

// The default instruction is a constant case. Swap is 17 among the simple cases, while Const, If
// and Lookupswitch are 0, 13 and 37 among the cases with data. Inferred types are numbered the
// same way.
TEST(InstructionTest, CasesCarryTheirOrderNumbers) {
    EXPECT_TRUE(java_instruction().is_constant());
    EXPECT_EQ(java_instruction(I::Simple::Swap).order(), 17);
    EXPECT_EQ(java_instruction(I::Const{}).order(), 0);
    EXPECT_EQ(java_instruction(I::If{}).order(), 13);
    EXPECT_EQ(java_instruction(I::Lookupswitch{}).order(), 37);
    EXPECT_EQ(inferred_type(inferred_type::Top).order(), 8);
    EXPECT_EQ(inferred_type(inferred_type::Array_type{}).order(), 3);
    EXPECT_EQ(inferred_type(inferred_type::Return_address{}).order(), 5);
}

// Builds a handler whose class name has one component; the target defaults to 100.
exception_handler handler(std::string c, label start, label end, label target = 100) {
    return {{std::move(c)}, start, end, target};
}

// The expected outputs put a range lying inside another before it and keep identical ranges in
// input order. Otherwise they reverse the input, and no handler is ever dropped.
TEST(CodeTest, SortExceptionTablePutsInnerRangesFirst) {
    auto A = handler("A", 0, 10), B = handler("B", 2, 5), C = handler("C", 6, 8);
    auto X = handler("IOException", 0, 10, 20), Y = handler("Exception", 0, 10, 30);
    struct Case {
        std::vector<exception_handler> in, out;
    };
    const Case cases[] = {
        {{}, {}},
        {{A, B}, {B, A}},
        {{B, A}, {B, A}},
        {{A, C}, {C, A}},        // disjoint: reversed
        {{X, Y}, {X, Y}},        // identical ranges keep their order
        {{A, B, C}, {C, B, A}},  // both inside A, disjoint from each other
        {{B, C, A}, {C, B, A}},
        // nested three deep, given outermost first
        {{handler("O", 0, 30), handler("M", 5, 20), handler("N", 6, 10)},
         {handler("N", 6, 10), handler("M", 5, 20), handler("O", 0, 30)}},
        // overlapping without enclosing: reversed, nothing dropped
        {{handler("P", 0, 6), handler("Q", 4, 10)}, {handler("Q", 4, 10), handler("P", 0, 6)}},
    };
    for (const Case& c : cases) EXPECT_EQ(sort_exception_table(c.in), c.out);
}

TEST(CodeTest, ShiftAndScaleMoveLabelsAndTargetsOnly) {
    struct Case {
        java_instruction in, shifted, scaled;  // shifted by 10, scaled by 5
    };
    // Shift adds 10 and scale multiplies by 5, both to the instruction's label and to every jump
    // target. Switch keys and the tableswitch low and high bounds (3 and 4) stay as they are.
    const Case cases[] = {
        {I::Goto{7}, I::Goto{17}, I::Goto{35}},
        {I::Jsr{1}, I::Jsr{11}, I::Jsr{5}},
        {I::If{condition::Lt, 2}, I::If{condition::Lt, 12}, I::If{condition::Lt, 10}},
        {I::IfIcmp{condition::Ge, 2}, I::IfIcmp{condition::Ge, 12}, I::IfIcmp{condition::Ge, 10}},
        {I::Ifnull{0}, I::Ifnull{10}, I::Ifnull{0}},
        {I::Ifnonnull{4}, I::Ifnonnull{14}, I::Ifnonnull{20}},
        {I::IfAcmpeq{4}, I::IfAcmpeq{14}, I::IfAcmpeq{20}},
        {I::IfAcmpne{4}, I::IfAcmpne{14}, I::IfAcmpne{20}},
        {I::Tableswitch{9, 3, 4, {1, 2}}, I::Tableswitch{19, 3, 4, {11, 12}}, I::Tableswitch{45, 3, 4, {5, 10}}},
        {I::Lookupswitch{9, {{3, 1}, {7, 2}}}, I::Lookupswitch{19, {{3, 11}, {7, 12}}},
         I::Lookupswitch{45, {{3, 5}, {7, 10}}}},
        // no targets: unchanged, numbers that are not labels included
        {I::Push{7}, I::Push{7}, I::Push{7}},
        {I::Iinc{{2}, 3}, I::Iinc{{2}, 3}, I::Iinc{{2}, 3}},
        {I::Ret{{1}}, I::Ret{{1}}, I::Ret{{1}}},
        {I::Simple::Return, I::Simple::Return, I::Simple::Return},
    };
    for (const Case& c : cases) {
        // Label 3 becomes 13 when shifted and 15 when scaled.
        EXPECT_EQ(shift_instruction(10, {3, c.in}), (labelled_instruction{13, c.shifted}));
        EXPECT_EQ(scale_instruction({3, c.in}), (labelled_instruction{15, c.scaled}));
    }
    // A negative shift moves down: label and target 3 become 0.
    EXPECT_EQ(shift_instruction(-3, {3, I::Goto{3}}), (labelled_instruction{0, I::Goto{0}}));
    // Labels of a hostile class file wrap around instead of overflowing.
    EXPECT_EQ(shift_instruction(1, {INT_MAX, I::Goto{INT_MAX}}), (labelled_instruction{INT_MIN, I::Goto{INT_MIN}}));
    // Scaling INT_MAX and INT_MIN is only called and its result not checked: it must run on
    // extreme labels.
    scale_instruction({INT_MAX, I::Jsr{INT_MIN}});
}

// Relocating by 100 moves every label of the body: instructions, jump targets, handler start, end
// and target, line numbers, local variable starts and stack map frames. Maxima and the local's
// length stay; an offset of 0 changes nothing.
TEST(CodeTest, RelocateCodeMovesEveryLabelOfTheBody) {
    method_code c;
    c.instructions = {{0, I::Ifnull{4}}, {3, I::Simple::Nop}, {4, I::Simple::Return}};
    c.max_stack = 2;
    c.max_local = 3;
    c.handlers = {handler("E", 0, 5, 4)};
    c.line_numbers = {{0, 12}, {4, 13}};
    c.local_variables = {{0, 5, u"x", Type::INT, {1}}};
    c.stack_map = {{4, {inferred_type::Int}, {inferred_type::Uninitialized{{"C"}, 0}}}};

    EXPECT_EQ(relocate_code(0, c), c);
    method_code r = relocate_code(100, c);
    method_code expected = c;
    expected.instructions = {{100, I::Ifnull{104}}, {103, I::Simple::Nop}, {104, I::Simple::Return}};
    expected.handlers = {handler("E", 100, 105, 104)};
    expected.line_numbers = {{100, 12}, {104, 13}};
    expected.local_variables = {{100, 5, u"x", Type::INT, {1}}};  // length kept
    // The frame's label moves; the types inside it (even a new's label) are left as they are.
    expected.stack_map = {{104, {inferred_type::Int}, {inferred_type::Uninitialized{{"C"}, 0}}}};
    EXPECT_EQ(r, expected);

    // last_label is the label of the final instruction, and -1 when there are none.
    EXPECT_EQ(last_label(c.instructions), 4);
    EXPECT_EQ(last_label({}), -1);
}

// substitute takes the first pair whose key matches and does not substitute again, so a gives b
// and not d. An unmatched value comes back unchanged.
TEST(CodeTest, SubstituteAndRenamingTakeTheFirstMatch) {
    std::vector<std::pair<name_path, name_path>> map{{{"a"}, {"b"}}, {{"a"}, {"c"}}, {{"b"}, {"d"}}};
    EXPECT_EQ(substitute(map, name_path{"a"}), name_path{"b"});  // first match, one step only
    EXPECT_EQ(substitute(map, name_path{"x"}), name_path{"x"});
    EXPECT_EQ(substitute<int>({}, 4), 4);

    // Renaming reaches a class under any number of array levels and leaves primitive types alone.
    // replace_class_in_type matches whole names, so a.b is not touched by a.
    EXPECT_EQ(rename_classes_in_type({}, cls({"a"})), cls({"a"}));
    EXPECT_EQ(rename_classes_in_type(map, cls({"a"})), cls({"b"}));
    EXPECT_EQ(rename_classes_in_type(map, Type::array_of(cls({"a"}), 3)), Type::array_of(cls({"b"}), 3));
    EXPECT_EQ(rename_classes_in_type(map, Type::array_of(Type::INT, 2)), Type::array_of(Type::INT, 2));
    EXPECT_EQ(replace_class_in_type({"a"}, {"z"}, Type::ARRAY(cls({"a"}))), Type::ARRAY(cls({"z"})));
    EXPECT_EQ(replace_class_in_type({"a"}, {"z"}, cls({"a", "b"})), cls({"a", "b"}));
    EXPECT_EQ(replace_class_in_type({"a"}, {"z"}, Type::LONG), Type::LONG);

    // Long and double take two words, int and float one.
    EXPECT_EQ(number_kind_size(number_kind::I), 1);
    EXPECT_EQ(number_kind_size(number_kind::L), 2);
    EXPECT_EQ(number_kind_size(number_kind::F), 1);
    EXPECT_EQ(number_kind_size(number_kind::D), 2);
}

}  // namespace

// class_name_of hands out references into one table. Four threads reading every name at once must
// get the same addresses, each naming java.lang plus the simple name.
TEST(JavaLangTest, ImplicitExceptionNamesAreOneTableForEveryThread) {
    using X = Java::implicit_exception;
    const std::pair<X, const char*> names[] = {
        {X::ArithmeticException, "ArithmeticException"},
        {X::ArrayIndexOutOfBoundsException, "ArrayIndexOutOfBoundsException"},
        {X::ClassCastException, "ClassCastException"},
        {X::Error, "Error"},
        {X::IllegalMonitorStateException, "IllegalMonitorStateException"},
        {X::NegativeArraySizeException, "NegativeArraySizeException"},
        {X::NullPointerException, "NullPointerException"},
        {X::OutOfMemoryError, "OutOfMemoryError"},
        {X::RuntimeException, "RuntimeException"}};
    // Threads that reach the table first together all see the one table.
    std::vector<std::vector<const name_path*>> seen(4);
    std::vector<std::thread> threads;
    for (auto& s : seen)
        threads.emplace_back([&s, &names] {
            for (const auto& [e, simple] : names) s.push_back(&Java::class_name_of(e));
        });
    for (auto& t : threads) t.join();
    for (std::size_t k = 0; k < std::size(names); ++k) {
        EXPECT_EQ(*seen[0][k], (name_path{"java", "lang", names[k].second}));
        for (const auto& s : seen) EXPECT_EQ(s[k], seen[0][k]);
    }
}
