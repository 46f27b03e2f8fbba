/*
 * Tests the verifier-type helpers. They turn declared types, parameter lists and constants into
 * operand slots, settle which uninitialised types a constructor call initialises, and print
 * inferred types as text.
 */
#include <gtest/gtest.h>

#include "toolkit/java.hpp"

using namespace Java;
using T = inferred_type;

namespace {

Type cls(name_path n) { return Type::CLASS(std::move(n)); }

// Two-word types fill two slots, half #1 before half #2, and void fills none. Boolean, byte, char
// and short all widen to Int. An Array_type holds the element type, so int[][] gives Array_type of
// int[].
TEST(AnalysisTypesTest, SlotsOfTypesAndConstants) {
    struct Case {
        Type type;
        std::vector<inferred_type> slots;
    };
    const Case cases[] = {
        {Type::VOID, {}},
        {Type::BOOLEAN, {T::Int}},
        {Type::BYTE, {T::Int}},
        {Type::CHAR, {T::Int}},
        {Type::SHORT, {T::Int}},
        {Type::INT, {T::Int}},
        {Type::LONG, {T::Long1, T::Long2}},
        {Type::FLOAT, {T::Float}},
        {Type::DOUBLE, {T::Double1, T::Double2}},
        {cls({"C"}), {T::Class_type{{"C"}}}},
        {Type::ARRAY(Type::BYTE), {T::Array_type{Type::BYTE}}},
        {Type::array_of(Type::INT, 2), {T::Array_type{Type::ARRAY(Type::INT)}}},
    };
    // Streaming the type's text into the failure message names the case that failed.
    for (const Case& c : cases) EXPECT_EQ(inferred_slots(c.type), c.slots) << string_of_type(c.type);

    // Parameter slots are the slots of each parameter in order, concatenated; a void parameter
    // adds nothing, as the last check shows.
    EXPECT_EQ(parameter_slots({Type::LONG, Type::INT, Type::DOUBLE}),
              (std::vector<inferred_type>{T::Long1, T::Long2, T::Int, T::Double1, T::Double2}));
    EXPECT_EQ(parameter_slots({}), std::vector<inferred_type>{});
    EXPECT_EQ(parameter_slots({Type::VOID, Type::FLOAT, Type::VOID}), std::vector<inferred_type>{T::Float});

    // Only the kind of the constant decides its slots; a string constant is a reference to the
    // class java.lang.String.
    EXPECT_EQ(constant_slots(constant_value::Int{}), std::vector<inferred_type>{T::Int});
    EXPECT_EQ(constant_slots(constant_value::Long{}), (std::vector<inferred_type>{T::Long1, T::Long2}));
    EXPECT_EQ(constant_slots(constant_value::Float{}), std::vector<inferred_type>{T::Float});
    EXPECT_EQ(constant_slots(constant_value::Double{}), (std::vector<inferred_type>{T::Double1, T::Double2}));
    EXPECT_EQ(constant_slots(constant_value::String{u"x"}),
              (std::vector<inferred_type>{T::Class_type{{"java", "lang", "String"}}}));

    // Stack order: top first.
    EXPECT_EQ(number_kind_slots(number_kind::I), std::vector<inferred_type>{T::Int});
    // The top of the stack is the second half, so Long2 comes before Long1; D is the same with
    // Double2 and Double1.
    EXPECT_EQ(number_kind_slots(number_kind::L), (std::vector<inferred_type>{T::Long2, T::Long1}));
    EXPECT_EQ(number_kind_slots(number_kind::F), std::vector<inferred_type>{T::Float});
    EXPECT_EQ(number_kind_slots(number_kind::D), (std::vector<inferred_type>{T::Double2, T::Double1}));
}

// A new's Uninitialized type becomes its class only for a call with the same label: 7 leaves the
// one created at 3 alone. Label -1 initialises only Uninitialized_this.
TEST(AnalysisTypesTest, InitializeUninitialized) {
    const inferred_type created_at_3 = T::Uninitialized{{"C"}, 3};
    EXPECT_EQ(initialize_uninitialized(7, created_at_3), created_at_3);
    EXPECT_EQ(initialize_uninitialized(3, created_at_3), T::Class_type{{"C"}});
    EXPECT_EQ(initialize_uninitialized(-1, T::Uninitialized_this{{"D"}}), T::Class_type{{"D"}});
    EXPECT_EQ(initialize_uninitialized(-1, created_at_3), created_at_3);
    // Another object's constructor call leaves this uninitialised.
    EXPECT_EQ(initialize_uninitialized(3, T::Uninitialized_this{{"D"}}), T::Uninitialized_this{{"D"}});
    // Other kinds pass unchanged, even Last and Return_address that carry the same number 3, so
    // the match depends on the kind and not only on the number.
    for (const inferred_type& t : {T::Top, T::Int, inferred_type(T::Class_type{{"C"}}), inferred_type(T::Last{3}),
                                   inferred_type(T::Return_address{3})})
        EXPECT_EQ(initialize_uninitialized(3, t), t);
}

// Two-word halves print with #1 or #2. An uninitialised type prints its class with # and the new's
// label, or #this. An Array_type prints its element type followed by one "[]".
TEST(AnalysisTypesTest, Printer) {
    struct Case {
        inferred_type type;
        std::string text;
    };
    const Case cases[] = {
        {T::Bottom, "bottom"},
        {T::Int, "int"},
        {T::Long1, "long#1"},
        {T::Long2, "long#2"},
        {T::Float, "float"},
        {T::Double1, "double#1"},
        {T::Double2, "double#2"},
        {T::Reference, "reference"},
        {T::Top, "top"},
        {T::Class_type{{"a", "B"}}, "a.B"},
        {T::Uninitialized{{"a", "B"}, 12}, "a.B#12"},
        {T::Uninitialized_this{{"a", "B"}}, "a.B#this"},
        {T::Array_type{Type::ARRAY(cls({"a", "B"}))}, "a.B[][]"},
        {T::Array_type{Type::INT}, "int[]"},
        {T::Last{2}, "last(2)"},
        {T::Return_address{-1}, "return(-1)"},
    };
    for (const Case& c : cases) EXPECT_EQ(string_of_inferred_type(c.type), c.text);
    // The list printer joins with "," and no spaces; the empty list prints as "".
    EXPECT_EQ(string_of_inferred_types({T::Int, T::Top, T::Class_type{{"C"}}}), "int,top,C");
    EXPECT_EQ(string_of_inferred_types({}), "");
}

}  // namespace
