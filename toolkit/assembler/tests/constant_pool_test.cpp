/*
 * Tests ldc_collector, which counts how often a class loads each constant, and constant_pool,
 * which puts those constants at the lowest indexes before allocating other entries on request. The
 * tests check the order of that ldc area: most used first, and ties in reverse order of first use.
 * They also check that a Long takes two indexes, and that a string constant shares the Utf8 entry
 * of an equal name. With more constants than one-byte indexes, they check that the most used get
 * indexes 1 to 255 and the rest are loaded with ldc_w. Last, they check the failures for a
 * misplaced constant or a full pool, and constant_index for each kind.
 */
#include <gtest/gtest.h>

#include <string>

#include "toolkit/assembler/constant_pool.hpp"
#include "toolkit/assembler/encoder.hpp"
#include "toolkit/java.hpp"

using namespace Assembler;
using Java::constant_value;
using JI = Java::java_instruction;

namespace {

constant_value int_c(int v) { return constant_value::Int{Xint::xint32::wide(v)}; }
constant_value long_c(long long v) { return constant_value::Long{Xint::xint64::wide(v)}; }
constant_value str_c(const std::u16string& s) { return constant_value::String{s}; }

Java::labelled_instruction at(int l, Java::java_instruction i) { return {l, std::move(i)}; }

Java::method_decl static_method(std::u16string name) {
    return Java::method_decl{{Java::Modifier::STATIC}, Java::Type::VOID, std::move(name), {}, {}, {}};
}

Java::method_code body(std::vector<Java::labelled_instruction> instructions) {
    Java::method_code c;
    c.instructions = std::move(instructions);
    return c;
}

// The pool index of each element of a generated pool (written layout).
int index_of(const Constant::pool& p, const Constant::pool_entry& e) {
    int at = 1;
    for (std::size_t k = 1; k < p.size(); ++k) {
        if (p[k] == e) return at;
        at += Constant::is_wide(p[k]) ? 2 : 1;
    }
    return -1;
}

const Java::method_ref println{{"java", "io", "PrintStream"}, u"println", {Java::Type::INT}, Java::Type::VOID};

// The ties at count 1 are ordered by reverse first use. The add_utf8 at step 2 is the first use of
// "name", "x" is first used at step 3 and 200000 at step 6, so the order is 200000, "x", "name".
// The Long, added only through add_ldc_constant, keeps count 0 and comes last.
TEST(LdcCollectorTest, CountsUsesAndOrdersByCountThenReverseFirstUse) {
    ldc_collector c;
    c.add_ldc_high_constant(int_c(100000));
    c.add_utf8(u"name");
    c.add_ldc_high_constant(str_c(u"x"));
    c.add_ldc_high_constant(int_c(100000));
    c.add_ldc_constant(long_c(5));
    c.add_ldc_high_constant(int_c(200000));
    c.add_ldc_constant(long_c(5));  // stays 0
    c.add_ldc_high_constant(int_c(100000));
    c.add_ldc_high_constant(str_c(u"name"));  // the name's key becomes an ldc constant
    std::vector<counted_constant> expected{
        {int_c(100000), 3}, {int_c(200000), 1}, {str_c(u"x"), 1}, {str_c(u"name"), 1}, {long_c(5), 0}};
    EXPECT_EQ(c.get(), expected);
}

TEST(ConstantPoolTest, LdcAreaHoldsMostUsedFirstAndStringTextsAfterTheLowPart) {
    // 100000 loaded three times and a one-letter string once, plus a call whose names are
    // collected with count 0.
    Java::java_class k;
    k.name = {"A"};
    k.super_class = Java::java_lang_object();
    k.class_methods.push_back(
        {static_method(u"m"),
         body({at(0, JI::Ldc{str_c(u"s")}), at(2, JI::Ldc{int_c(100000)}), at(4, JI::Ldc{int_c(100000)}),
               at(6, JI::Invoke{Java::invoke_kind::Virtual, println}), at(9, JI::Ldc{int_c(100000)})})});
    constant_pool pool;
    pool.initialize(collect_class_ldc(k).get());
    // 1 Integer, 2 String; 3..5 the three names of the call (reverse of first use); 6 "s".
    EXPECT_EQ(pool.get_index(Constant::Integer{Xint::xint32::wide(100000)}), 1);
    EXPECT_EQ(pool.get_string_index(u"s"), 2);
    EXPECT_EQ(pool.get_symbol_index("(I)V"), 3);
    EXPECT_EQ(pool.get_utf8_index(u"println"), 4);
    EXPECT_EQ(pool.get_symbol_index("java/io/PrintStream"), 5);
    EXPECT_EQ(pool.get_utf8_index(u"s"), 6);
    EXPECT_EQ(pool.index(), 7);
    Constant::pool p = pool.generate();
    ASSERT_EQ(p.size(), 7u);
    EXPECT_EQ(p[2], Constant::pool_entry(Constant::String{6}));
    EXPECT_EQ(p[6], Constant::pool_entry(Constant::Utf8{u"s"}));
    // A later request builds on the reserved names and allocates only what is new.
    int methodref = pool.get_methodref(println);
    EXPECT_EQ(methodref, 9);  // Class 7, NameAndType 8, Methodref 9
    p = pool.generate();
    EXPECT_EQ(p[7], Constant::pool_entry(Constant::Class{5}));
    EXPECT_EQ(p[8], Constant::pool_entry(Constant::NameAndType{4, 3}));
}

// The Long, counted 0, still gets the area's index 2 and takes 2 and 3. The count-0 string gets
// only its Utf8, at 4.
TEST(ConstantPoolTest, LongConstantTakesTwoIndexes) {
    constant_pool pool;
    pool.initialize({{int_c(7), 2}, {long_c(5), 0}, {str_c(u"a"), 0}});
    EXPECT_EQ(pool.get_index(Constant::Integer{Xint::xint32::wide(7)}), 1);
    EXPECT_EQ(pool.get_index(Constant::Long{Xint::xint64::wide(5)}), 2);
    EXPECT_EQ(pool.get_utf8_index(u"a"), 4);
    EXPECT_EQ(pool.index(), 5);
    EXPECT_EQ(pool.get_class_name_index({"a"}), 5);
    EXPECT_EQ(pool.get_class_name_index({"a"}), 5);  // shared, allocated once
    // generate gives one element per entry, so the Long's two indexes are one element: 5 elements.
    EXPECT_EQ(pool.generate().size(), 5u);            // filler, Integer, Long, Utf8, Class
}

// The string loaded once heads the list, and its String at 1 points to the same Utf8 "run" that
// the NameAndType uses as its name.
TEST(ConstantPoolTest, StringConstantEqualToAMethodNameSharesItsUtf8) {
    Java::method_ref run{{"R"}, u"run", {}, Java::Type::VOID};
    Java::java_class k;
    k.name = {"A"};
    k.instance_methods.push_back({static_method(u"m"),
                                  body({at(0, JI::Invoke{Java::invoke_kind::Virtual, run}),
                                        at(3, JI::Ldc{str_c(u"run")})})});
    auto list = collect_class_ldc(k).get();
    EXPECT_EQ(list.front(), (counted_constant{str_c(u"run"), 1}));
    constant_pool pool;
    pool.initialize(list);
    int string = pool.get_string_index(u"run");
    int nat = pool.get_name_and_type_index(u"run", "()V");
    Constant::pool p = pool.generate();
    int utf8 = index_of(p, Constant::Utf8{u"run"});
    EXPECT_EQ(string, 1);
    EXPECT_EQ(p[1], Constant::pool_entry(Constant::String{utf8}));
    // No Long or Double here: slot k holds index k.
    EXPECT_EQ(std::get<Constant::NameAndType>(p.at(nat)).name_index, utf8);
    EXPECT_EQ(p.size(), 6u);  // filler, String, Utf8 "()V", Utf8 "R", Utf8 "run", NameAndType
}

TEST(ConstantPoolTest, ThreeHundredConstantsGiveTheMostUsedTheOneByteIndexes) {
    // Constant v is loaded (v % 7) + 1 times; the 255 most used get 1..255.
    Java::java_class k;
    k.name = {"A"};
    std::vector<Java::labelled_instruction> code;
    // Labels step by 3, room for ldc_w, so no instruction overlaps the next whatever form it
    // takes.
    int l = 0;
    for (int v = 0; v < 300; ++v)
        for (int n = 0; n <= v % 7; ++n) code.push_back(at(l += 3, JI::Ldc{int_c(100000 + v)}));
    k.class_methods.push_back({static_method(u"m"), body(code)});
    auto list = collect_class_ldc(k).get();
    constant_pool pool;
    pool.initialize(list);
    int last_count = 1000;
    for (int v = 0; v < 300; ++v) {
        int index = pool.get_index(Constant::Integer{Xint::xint32::wide(100000 + v)});
        ASSERT_GE(index, 1);
        ASSERT_LE(index, 300);
        int count = v % 7 + 1;
        // Indexes below 256 go to constants used at least as often as any above.
        if (index >= 256) last_count = std::min(last_count, count);
    }
    for (int v = 0; v < 300; ++v) {
        int index = pool.get_index(Constant::Integer{Xint::xint32::wide(100000 + v)});
        if (index < 256) {
            EXPECT_GE(v % 7 + 1, last_count);
        }
    }
    // The collected list is ordered by count, never increasing.
    for (std::size_t k2 = 1; k2 < list.size(); ++k2) EXPECT_GE(list[k2 - 1].second, list[k2].second);
    // The encoder then loads the ones from 256 on with ldc_w.
    auto code_bytes = assemble_code(pool, code).code;
    int ldc = 0, ldc_w = 0;
    // 18 is ldc (2 bytes) and 19 is ldc_w (3 bytes); any other opcode means a constant was written
    // some other way.
    for (std::size_t p = 0; p < code_bytes.size();) {
        if (code_bytes[p] == 18) ++ldc, p += 2;
        else if (code_bytes[p] == 19) ++ldc_w, p += 3;
        else FAIL() << "unexpected opcode " << int(code_bytes[p]);
    }
    EXPECT_EQ(ldc + ldc_w, static_cast<int>(code.size()));
    EXPECT_GT(ldc_w, 0);
}

// Constructor bodies are not collected, so their constants get indexes only when the encoder asks
// for them.
TEST(ConstantPoolTest, ConstantLoadedOnlyInAConstructorComesOnRequest) {
    Java::java_class k;
    k.name = {"A"};
    k.super_class = Java::java_lang_object();
    Java::constructor_decl ctor;
    ctor.code = body({at(0, JI::Ldc{int_c(123456)}), at(2, JI::Simple::Return)});
    k.constructors.push_back(ctor);
    constant_pool pool;
    pool.initialize(collect_class_ldc(k).get());
    EXPECT_EQ(pool.index(), 1);  // nothing collected
    pool.get_class_name_index({"A"});  // 1 Utf8, 2 Class
    auto code = assemble_code(pool, ctor.code.instructions).code;
    // After Utf8 "A" at 1 and Class at 2, the Integer gets 3, so it is loaded with ldc 3.
    EXPECT_EQ(code, (std::vector<std::uint8_t>{18, 3, 177}));
}

TEST(ConstantPoolTest, MisplacedConstantsFailAfterPrintingThem) {
    struct Case {
        std::vector<counted_constant> list;
        std::string message;
        std::string printed;
    };
    // A Long with a nonzero count, and an Int with count 0, are both rejected. initialize prints
    // the constant to stdout, then throws with the numbered message.
    const Case cases[] = {
        {{{long_c(70000), 1}}, "constant_pool::initialize 1", "c = 70000L\n"},
        {{{int_c(5), 0}}, "constant_pool::initialize 2", "c = 5I\n"},
    };
    for (const auto& c : cases) {
        constant_pool pool;
        testing::internal::CaptureStdout();
        try {
            pool.initialize(c.list);
            ADD_FAILURE() << "no failure for " << c.message;
        } catch (const Assembler::Error& e) {
            EXPECT_EQ(e.message, c.message);
        }
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
    }
}

TEST(ConstantPoolTest, PoolThatOutgrowsTheFormatFails) {
    constant_pool pool;
    pool.initialize({});
    // Distinct names fill every index from 1 to max_pool_index, one Utf8 entry each.
    for (int k = 1; k <= max_pool_index; ++k) ASSERT_EQ(pool.get_utf8_index(u"n" + Unicode::of_string(std::to_string(k))), k);
    EXPECT_EQ(pool.get_utf8_index(u"n1"), 1);  // existing entries are still found
    // Only a new entry fails once the pool is full; a lookup of an existing one still succeeds.
    EXPECT_THROW(pool.get_utf8_index(u"one more"), Assembler::Error);
}

TEST(ConstantPoolTest, ConstantIndexOfEveryKind) {
    constant_pool pool;
    pool.initialize({});
    // In an empty pool: Int 1, Long 2..3, Float 4, Double 5..6, then Utf8 "t" at 7 and its String
    // at 8.
    EXPECT_EQ(constant_index(pool, int_c(1)), 1);
    EXPECT_EQ(constant_index(pool, long_c(1)), 2);
    EXPECT_EQ(constant_index(pool, constant_value::Float{{0x3f, 0x80, 0, 0}}), 4);
    EXPECT_EQ(constant_index(pool, constant_value::Double{{0x3f, 0xf0, 0, 0, 0, 0, 0, 0}}), 5);
    EXPECT_EQ(constant_index(pool, str_c(u"t")), 8);  // Utf8 7, String 8
    // The size counts indexes: 1 for the Integer, 2 for the Long and 1 for the single entry of the
    // string counted 0.
    EXPECT_EQ(ldc_area_size({{int_c(1), 1}, {long_c(1), 0}, {str_c(u"x"), 0}}), 4);
}

}  // namespace
