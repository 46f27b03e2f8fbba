/*
 * Tests the printers: list joining, class names, types, names with and without a Shift_JIS form,
 * constants in both string forms, and the text of every instruction kind. Unicode::start() runs
 * once before any test of the suite, ahead of every Shift_JIS conversion.
 */
#include <gtest/gtest.h>

#include "toolkit/java.hpp"

using namespace Java;
using I = java_instruction;
using std::string;

namespace {

struct PrintersTest : ::testing::Test {
    static void SetUpTestSuite() { Unicode::start(); }
};

Type cls(name_path n) { return Type::CLASS(std::move(n)); }
const name_path string_class{"java", "lang", "String"};

// string_of_list prints empty elements too, so "a", "", "c" gives two separators in a row, and an
// empty list gives "".
TEST_F(PrintersTest, Lists) {
    auto id = [](const string& s) { return s; };
    EXPECT_EQ(string_of_list(id, ",", std::vector<string>{}), "");
    EXPECT_EQ(string_of_list(id, ",", std::vector<string>{"a"}), "a");
    EXPECT_EQ(string_of_list(id, ",", std::vector<string>{"a", "", "c"}), "a,,c");
    EXPECT_EQ(string_of_class_name({}), "");
    EXPECT_EQ(string_of_class_name({"java", "lang", "Object"}), "java.lang.Object");
    EXPECT_EQ(string_of_class_names({{"a", "B"}, {"C"}}), "a.B,C");
}

// Arrays print their element type followed by one "[]" per level; string_of_types joins with ","
// and prints "" for none.
TEST_F(PrintersTest, Types) {
    struct Case {
        Type type;
        string text;
    };
    const Case cases[] = {
        {Type::VOID, "void"},
        {Type::BOOLEAN, "boolean"},
        {Type::BYTE, "byte"},
        {Type::CHAR, "char"},
        {Type::SHORT, "short"},
        {Type::INT, "int"},
        {Type::LONG, "long"},
        {Type::FLOAT, "float"},
        {Type::DOUBLE, "double"},
        {cls(string_class), "java.lang.String"},
        {Type::array_of(Type::INT, 2), "int[][]"},
        {Type::array_of(cls(string_class), 2), "java.lang.String[][]"},
    };
    for (const Case& c : cases) EXPECT_EQ(string_of_type(c.type), c.text);
    EXPECT_EQ(string_of_types({Type::INT, Type::ARRAY(Type::BYTE)}), "int,byte[]");
    EXPECT_EQ(string_of_types({}), "");
}

// Hiragana a has the two Shift_JIS bytes 0x82 0xa0. One character without a form sends the whole
// name to hex: each UTF-16 unit as four lowercase hex digits in brackets. A zero character goes to
// hex as well, since its text would hold a zero byte.
TEST_F(PrintersTest, NamesWithoutAShiftJisFormPrintWholeInHex) {
    EXPECT_EQ(string_of_name(u"run"), "run");
    EXPECT_EQ(string_of_name(u"\u3042x"), "\x82\xa0x");
    EXPECT_EQ(string_of_name(u"a\u00e9"), "[0061][00e9]");  // e-acute has no code page 932 form
    EXPECT_EQ(string_of_name(ustring(u"a\0b", 3)), "[0061][0000][0062]");
}

TEST_F(PrintersTest, ConstantsInBothStringForms) {
    using C = constant_value;
    EXPECT_EQ(string_of_constant(C::Int{Xint::xint32::small(-1)}), "-1I");
    EXPECT_EQ(string_of_constant(C::Int{Xint::xint32::wide(100000)}), "100000I");
    EXPECT_EQ(string_of_constant(C::Long{Xint::xint64::wide(-5000000000)}), "-5000000000L");
    EXPECT_EQ(string_of_constant(C::Float{{0, 0, 128, 63}}), "0.0.128.63F");
    EXPECT_EQ(string_of_constant(C::Double{{64, 9, 33, 251, 84, 68, 45, 24}}), "64.9.33.251.84.68.45.24D");

    struct Case {
        ustring text;
        string plain, escaped;
    };
    // Plain keeps quotes, backslashes and control bytes as they are, even zero. Escaped writes
    // bytes without a short escape as three decimal digits: carriage return 13 becomes \013, the
    // bytes 0x82 0xa0 become \130\160, and the one byte 0xb1 becomes \177.
    const Case cases[] = {
        {u"say \"hi\"", "\"say \"hi\"\"", "\"say \\\"hi\\\"\""},
        {u"a\\b", "\"a\\b\"", "\"a\\\\b\""},
        {u"\t\n\r~", "\"\t\n\r~\"", "\"\\t\\n\\013~\""},
        {u"\u3042", "\"\x82\xa0\"", "\"\\130\\160\""},
        {ustring(u"\0", 1), string("\"\0\"", 3), "\"\\000\""},
        {u"\uff71", "\"\xb1\"", "\"\\177\""},  // half-width katakana: one byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(string_of_constant(C::String{c.text}, string_form::Plain), c.plain);
        EXPECT_EQ(string_of_constant(C::String{c.text}, string_form::Escaped), c.escaped);
    }
    // Every tool but the class mergers escapes: the form a caller gets when it names none.
    EXPECT_EQ(string_of_constant(C::String{u"\""}), "\"\\\"\"");
    // ldc's string operand follows the same rule: Escaped unless the caller passes Plain.
    EXPECT_EQ(string_of_instruction(I::Ldc{C::String{u"\""}}), "ldc\t\"\\\"\"");
    EXPECT_EQ(string_of_instruction(I::Ldc{C::String{u"\""}}, string_form::Plain), "ldc\t\"\"\"");
}

// Each text is the mnemonic, then a tab and operands when there are any. Local slots print as %n
// and method refs as class#name:(parameters)return. Pop of 1 or 2 prints as pop or pop2, other
// counts as pop(n). A tableswitch prints default,low,high,{targets} and a lookupswitch
// default{(key,target),...}. A field name without a Shift_JIS form prints in hex.
TEST_F(PrintersTest, EveryInstructionKind) {
    const method_ref m{{"p", "A"}, u"m", {Type::INT, Type::ARRAY(cls(string_class))}, Type::VOID};
    const field_ref f{{"p", "A"}, u"f", Type::array_of(Type::LONG, 2)};
    struct Case {
        java_instruction instruction;
        string text;
    };
    const Case cases[] = {
        {I::Simple::Nop, "nop"},
        {I::Simple::Aconst_null, "aconst_null"},
        {I::Simple::I2b, "i2b"},
        {I::Simple::I2c, "i2c"},
        {I::Simple::I2s, "i2s"},
        {I::Simple::Areturn, "areturn"},
        {I::Simple::Return, "return"},
        {I::Simple::Arraylength, "arraylength"},
        {I::Simple::Athrow, "athrow"},
        {I::Simple::Monitorenter, "monitorenter"},
        {I::Simple::Monitorexit, "monitorexit"},
        {I::Simple::Dup, "dup"},
        {I::Simple::Dup_x1, "dup_x1"},
        {I::Simple::Dup_x2, "dup_x2"},
        {I::Simple::Dup2, "dup2"},
        {I::Simple::Dup2_x1, "dup2_x1"},
        {I::Simple::Dup2_x2, "dup2_x2"},
        {I::Simple::Swap, "swap"},
        {I::Const{number_kind::I, -1}, "iconst\t-1"},
        {I::Const{number_kind::D, 1}, "dconst\t1"},
        {I::Load{number_kind::L, {4}}, "lload\t%4"},
        {I::Aload{{0}}, "aload\t%0"},
        {I::Store{number_kind::F, {2}}, "fstore\t%2"},
        {I::Astore{{300}}, "astore\t%300"},
        {I::ArrayLoad{array_kind::IA}, "iaload"},
        {I::ArrayLoad{array_kind::AA}, "aaload"},
        {I::ArrayStore{array_kind::SA}, "sastore"},
        {I::ArrayStore{array_kind::BA}, "bastore"},
        {I::Arith{number_kind::I, arith_op::Add}, "iadd"},
        {I::Arith{number_kind::D, arith_op::Rem}, "drem"},
        {I::Logic{integer_kind::L, logic_op::Xor}, "lxor"},
        {I::Logic{integer_kind::I, logic_op::Or}, "ior"},
        {I::Shift{integer_kind::I, shift_op::Ushr}, "iushr"},
        {I::Shift{integer_kind::L, shift_op::Shl}, "lshl"},
        {I::Neg{number_kind::F}, "fneg"},
        {I::Iinc{{3}, -128}, "iinc\t%3,-128"},
        {I::Convert{number_kind::I, number_kind::L}, "i2l"},
        {I::Convert{number_kind::D, number_kind::F}, "d2f"},
        {I::If{condition::Ge, 12}, "ifge\t12"},
        {I::IfIcmp{condition::Lt, 0}, "if_icmplt\t0"},
        {I::Ifnull{5}, "ifnull\t5"},
        {I::Ifnonnull{6}, "ifnonnull\t6"},
        {I::IfAcmpeq{7}, "if_acmpeq\t7"},
        {I::IfAcmpne{8}, "if_acmpne\t8"},
        {I::Return{number_kind::L}, "lreturn"},
        {I::Invoke{invoke_kind::Virtual, m}, "invokevirtual\tp.A#m:(int,java.lang.String[])void"},
        {I::Invoke{invoke_kind::Special, {{"p", "A"}, u"<init>", {}, Type::VOID}}, "invokespecial\tp.A#<init>:()void"},
        {I::Invoke{invoke_kind::Static, m}, "invokestatic\tp.A#m:(int,java.lang.String[])void"},
        {I::Invoke{invoke_kind::Interface, {{"I"}, u"g", {}, Type::BOOLEAN}}, "invokeinterface\tI#g:()boolean"},
        {I::New{{"p", "A"}}, "new\tp.A"},
        {I::Newarray{Type::CHAR}, "newarray\tchar"},
        {I::Anewarray{Type::ARRAY(cls({"A"}))}, "anewarray\tA[]"},
        {I::Multianewarray{Type::array_of(Type::INT, 3), 2}, "multianewarray\tint[][][],2"},
        {I::Instanceof{cls({"A"})}, "instanceof\tA"},
        {I::Checkcast{Type::ARRAY(Type::BYTE)}, "checkcast\tbyte[]"},
        {I::Push{-300}, "push\t-300"},
        {I::Pop{1}, "pop"},
        {I::Pop{2}, "pop2"},
        {I::Pop{3}, "pop(3)"},
        {I::Ldc{constant_value::Int{Xint::xint32::wide(40000)}}, "ldc\t40000I"},
        {I::Ldc{constant_value::String{u"s"}}, "ldc\t\"s\""},
        {I::Get{field_access::Virtual, f}, "getvirtual\tp.A#f:long[][]"},
        {I::Get{field_access::Static, f}, "getstatic\tp.A#f:long[][]"},
        {I::Put{field_access::Virtual, f}, "putvirtual\tp.A#f:long[][]"},
        {I::Put{field_access::Static, {{"B"}, u"\u00e9", Type::INT}}, "putstatic\tB#[00e9]:int"},
        {I::Compare{compare_op::Lcmp}, "lcmp"},
        {I::Compare{compare_op::Fcmpg}, "fcmpg"},
        {I::Compare{compare_op::Dcmpl}, "dcmpl"},
        {I::Goto{-1}, "goto\t-1"},
        {I::Jsr{40}, "jsr\t40"},
        {I::Ret{{2}}, "ret\t%2"},
        {I::Tableswitch{50, -1, 1, {10, 20, 30}}, "tableswitch\t50,-1,1,{10,20,30}"},
        {I::Tableswitch{50, 0, -1, {}}, "tableswitch\t50,0,-1,{}"},
        {I::Lookupswitch{50, {{1, 10}, {-7, 20}}}, "lookupswitch\t50{(1,10),(-7,20)}"},
        {I::Lookupswitch{50, {}}, "lookupswitch\t50{}"},
    };
    // No form is passed, so the default Escaped form is used; of these cases it only affects the
    // ldc of a string.
    for (const Case& c : cases) EXPECT_EQ(string_of_instruction(c.instruction), c.text);
}

}  // namespace
