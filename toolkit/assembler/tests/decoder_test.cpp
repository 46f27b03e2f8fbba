/*
 * Tests disassemble_code against hand-made byte strings over one fixed constant pool, then against
 * javap's listing of classes compiled by ecj. The table tests check each decoded instruction with
 * its pc and its pooled operands resolved to names and values. They also check the exception type
 * and message for bad code, and a sweep feeds every opcode byte with four tails so that only
 * decoder failures escape. The corpus test parses javap -c -p into per-class, per-method
 * instruction lists, folds both sides to a mnemonic plus a comparable operand, and compares them
 * one by one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/support/compile_fixture.hpp"
#include "tests/support/run_program.hpp"
#include "toolkit/assembler/decoder.hpp"
#include "toolkit/classfile.hpp"
#include "toolkit/failures.hpp"
#include "toolkit/java/printers.hpp"
#include "toolkit/unicode.hpp"

using namespace Assembler;
using namespace Java;
using std::string;
using std::vector;
using J = java_instruction;
using bytes = vector<std::uint8_t>;
namespace C = Constant;

namespace {

class DecoderTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so Unicode::start has been called before any
    // decoding converts pool names or strings.
    static void SetUpTestSuite() { Unicode::start(); }
};

// A read-layout pool: fillers in slot 0 and after the Long and the Double.
const C::pool& test_pool() {
    // Built on the first call and shared by every test; the indices in the code bytes below refer
    // to these slots, so inserting an entry shifts every later index. Slots 14 and 30 share name
    // slot 12, so Fieldrefs 15 and 31 both name x but with different types.
    static const C::pool p = {
        C::filler(),                                          // 0
        C::Utf8{u"java/lang/Object"},                         // 1
        C::Class{1},                                          // 2
        C::Integer{Xint::xint32::wide(42)},                   // 3
        C::Long{Xint::xint64::wide(1L << 40)},                // 4
        C::filler(),                                          // 5
        C::String{7},                                         // 6
        C::Utf8{u"hi"},                                       // 7
        C::Utf8{u"Foo"},                                      // 8
        C::Class{8},                                          // 9
        C::Utf8{u"[[I"},                                      // 10
        C::Class{10},                                         // 11
        C::Utf8{u"x"},                                        // 12
        C::Utf8{u"I"},                                        // 13
        C::NameAndType{12, 13},                               // 14
        C::Fieldref{2, 14},                                   // 15
        C::Utf8{u"m"},                                        // 16
        C::Utf8{u"(IJ)V"},                                    // 17
        C::NameAndType{16, 17},                               // 18
        C::InterfaceMethodref{2, 18},                         // 19
        C::Methodref{2, 18},                                  // 20
        C::Float{{0x3f, 0x80, 0, 0}},                         // 21
        C::Double{{0x7f, 0xf8, 0, 0, 0, 0, 0, 1}},            // 22
        C::filler(),                                          // 23
        C::String{2},                                         // 24 names no Utf8
        C::Utf8{u"a/\uff3cb"},                                // 25 no Shift_JIS form
        C::Class{25},                                         // 26
        C::Utf8{u"\u00a5"},                                   // 27 yen: comes back as a backslash
        C::Class{27},                                         // 28
        C::Utf8{u"Lp/\uff5e;"},                               // 29
        C::NameAndType{12, 29},                               // 30
        C::Fieldref{2, 30},                                   // 31
        C::Utf8{u"\u30af\u30e9\u30b9"},                       // 32 katakana: has a form
        C::Class{32},                                         // 33
    };
    return p;
}

// Decodes with the shared pool and no reference cache; the cache test uses it as its baseline.
vector<labelled_instruction> decode(const bytes& code) { return disassemble_code(test_pool(), code); }

// What Fieldref slot 15 must decode to: class 2's name split at the slashes, name slot 12,
// descriptor I.
const field_ref field_x{{"java", "lang", "Object"}, u"x", Type::INT};
// What slots 19 and 20 must decode to: both point at NameAndType 18, so the descriptor (IJ)V gives
// parameters INT and LONG and result VOID.
const method_ref method_m{{"java", "lang", "Object"}, u"m", {Type::INT, Type::LONG}, Type::VOID};

TEST_F(DecoderTest, DecodesTheEdgeCases) {
    // One byte string and the full list it must decode to, each instruction paired with its pc;
    // what labels the failure output.
    struct Case {
        string what;
        bytes code;
        // Wide and short forms of one operation decode to the same instruction and differ only in
        // the pc step: iload_2, iload 2 and wide iload 2 sit at pcs 0, 1 and 3.
        vector<labelled_instruction> expected;
    };
    // Ten nops put goto_w at pc 10. Its four offset bytes read big-endian as 0x00011170 = 70000,
    // so the decoded target is the absolute pc 10 + 70000 = 70010.
    bytes far_goto(10, 0);
    far_goto.insert(far_goto.end(), {200, 0x00, 0x01, 0x11, 0x70});
    vector<labelled_instruction> far_expected;
    for (int i = 0; i < 10; ++i) far_expected.emplace_back(i, J::Simple::Nop);
    far_expected.emplace_back(10, J::Goto{70010});
    // Switch targets come out absolute. Padding after the opcode brings the next field to a
    // multiple of 4, and nonzero padding bytes are ignored. At pc 0, bytes 1..3 are skipped, and
    // default 20, low 1, high 2 and offsets 8 and -4 give targets 20, 8 and -4. At pc 3 nothing is
    // skipped, so 20 and 8 become 23 and 11. At pc 4, high 0 = low - 1 gives an empty table.
    const Case cases[] = {
        {"empty code", {}, {}},
        {"tableswitch at pc 0 skips 3 padding bytes",
         {170, 9, 9, 9, 0, 0, 0, 20, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 8, 0xff, 0xff, 0xff, 0xfc, 0},
         {{0, J::Tableswitch{20, 1, 2, {8, -4}}}, {24, J::Simple::Nop}}},
        {"tableswitch at pc 3 skips none",
         {0, 0, 0, 170, 0, 0, 0, 20, 0, 0, 0, 7, 0, 0, 0, 7, 0, 0, 0, 8},
         {{0, J::Simple::Nop}, {1, J::Simple::Nop}, {2, J::Simple::Nop}, {3, J::Tableswitch{23, 7, 7, {11}}}}},
        {"tableswitch at pc 4 skips 3",
         {0, 0, 0, 0, 170, 1, 2, 3, 0, 0, 0, 20, 0, 0, 0, 1, 0, 0, 0, 0},
         {{0, J::Simple::Nop}, {1, J::Simple::Nop}, {2, J::Simple::Nop}, {3, J::Simple::Nop},
          {4, J::Tableswitch{24, 1, 0, {}}}}},
        {"lookupswitch keeps file order",
         {0, 171, 0, 0, 0, 0, 0, 9, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0, 3, 0xff, 0xff, 0xff, 0xff, 0, 0, 0, 4},
         {{0, J::Simple::Nop}, {1, J::Lookupswitch{10, {{5, 4}, {-1, 5}}}}}},
        {"iload_2, iload 2 and wide iload 2 are one instruction",
         {28, 21, 2, 196, 21, 0, 2},
         {{0, J::Load{number_kind::I, {2}}}, {1, J::Load{number_kind::I, {2}}}, {3, J::Load{number_kind::I, {2}}}}},
        {"wide forms of stores, iinc and ret",
         {196, 58, 1, 0, 196, 132, 1, 0, 0x80, 0, 196, 169, 0, 9, 132, 3, 0xff},
         {{0, J::Astore{{256}}}, {4, J::Iinc{{256}, -32768}}, {10, J::Ret{{9}}}, {14, J::Iinc{{3}, -1}}}},
        {"ldc and ldc_w of one index; ldc2_w",
         {18, 3, 19, 0, 3, 20, 0, 4, 18, 6, 18, 21, 20, 0, 22},
         {{0, J::Ldc{constant_value::Int{Xint::xint32::wide(42)}}},
          {2, J::Ldc{constant_value::Int{Xint::xint32::wide(42)}}},
          {5, J::Ldc{constant_value::Long{Xint::xint64::wide(1L << 40)}}},
          {8, J::Ldc{constant_value::String{u"hi"}}},
          {10, J::Ldc{constant_value::Float{{0x3f, 0x80, 0, 0}}}},
          {12, J::Ldc{constant_value::Double{{0x7f, 0xf8, 0, 0, 0, 0, 0, 1}}}}}},
        {"goto_w at pc 10 with offset 70000", far_goto, far_expected},
        {"signed operands and backward branches",
         {16, 0xc8, 17, 0x80, 0x00, 17, 0x7f, 0xff, 167, 0xff, 0xf8, 201, 0xff, 0xff, 0xff, 0xf5},
         {{0, J::Push{-56}}, {2, J::Push{-32768}}, {5, J::Push{32767}}, {8, J::Goto{0}}, {11, J::Jsr{0}}}},
        {"invokeinterface with a wrong count byte, and references",
         {185, 0, 19, 9, 7, 182, 0, 20, 180, 0, 15, 179, 0, 15},
         {{0, J::Invoke{invoke_kind::Interface, method_m}},
          {5, J::Invoke{invoke_kind::Virtual, method_m}},
          {8, J::Get{field_access::Virtual, field_x}},
          {11, J::Put{field_access::Static, field_x}}}},
        {"class operands: a default-package name beginning with F, an array, new",
         {193, 0, 9, 192, 0, 9, 192, 0, 11, 189, 0, 11, 197, 0, 11, 2, 187, 0, 2, 187, 0, 33},
         {{0, J::Instanceof{Type::CLASS({"Foo"})}},
          {3, J::Checkcast{Type::CLASS({"Foo"})}},
          {6, J::Checkcast{Type::array_of(Type::INT, 2)}},
          {9, J::Anewarray{Type::array_of(Type::INT, 2)}},
          {12, J::Multianewarray{Type::array_of(Type::INT, 2), 2}},
          {16, J::New{{"java", "lang", "Object"}}},
          {19, J::New{{"\x83\x4e\x83\x89\x83\x58"}}}}},
        {"newarray type codes",
         {188, 4, 188, 5, 188, 6, 188, 7, 188, 8, 188, 9, 188, 10, 188, 11},
         {{0, J::Newarray{Type::BOOLEAN}}, {2, J::Newarray{Type::CHAR}}, {4, J::Newarray{Type::FLOAT}},
          {6, J::Newarray{Type::DOUBLE}}, {8, J::Newarray{Type::BYTE}}, {10, J::Newarray{Type::SHORT}},
          {12, J::Newarray{Type::INT}}, {14, J::Newarray{Type::LONG}}}},
        {"conditions in opcode order eq, ne, lt, ge, gt, le",
         {153, 0, 0, 154, 0, 0, 155, 0, 0, 156, 0, 0, 157, 0, 0, 158, 0, 0, 164, 0, 3},
         {{0, J::If{condition::Eq, 0}}, {3, J::If{condition::Ne, 3}}, {6, J::If{condition::Lt, 6}},
          {9, J::If{condition::Ge, 9}}, {12, J::If{condition::Gt, 12}}, {15, J::If{condition::Le, 15}},
          {18, J::IfIcmp{condition::Le, 21}}}},
    };
    // Lookupswitch at pc 1 follows the same rule: default 9 becomes 10, and pairs (5, 3) and (-1,
    // 4) become (5, 4) and (-1, 5), left unsorted. Offsets are signed: 0xfff8 = -8 at pc 8 and the
    // four-byte -11 at pc 11 both land on 0, bipush 0xc8 is -56, and sipush 0x8000 is -32768.
    // invokeinterface's count byte is not checked, so 9 still decodes.
    for (const Case& c : cases) EXPECT_EQ(decode(c.code), c.expected) << c.what;
}

// A reference cache hands back what the pool holds, and keeps the entries of its own pool
// only: the same index in another pool is read from that pool.
TEST_F(DecoderTest, ReferenceCacheKeepsItsOwnPool) {
    // Two reads of Fieldref 15 around one of Methodref 20, so the repeated one can be served from
    // the cache.
    const bytes code{180, 0, 15, 182, 0, 20, 180, 0, 15};
    const vector<labelled_instruction> plain = decode(code);
    // The cache is bound to test_pool, and decoding the same code twice through it must give the
    // uncached result both times.
    reference_cache cache(test_pool());
    EXPECT_EQ(disassemble_code(test_pool(), code, &cache), plain);
    EXPECT_EQ(disassemble_code(test_pool(), code, &cache), plain);

    // A copy whose slot 12 names y, so its Fieldref 15 resolves to field y; the x cached for
    // test_pool must not be handed back for it.
    C::pool other = test_pool();
    other[12] = C::Utf8{u"y"};
    const vector<labelled_instruction> decoded = disassemble_code(other, code, &cache);
    const J y = J::Get{field_access::Virtual, {{"java", "lang", "Object"}, u"y", Type::INT}};
    EXPECT_EQ(decoded[0].second, y);
    // Returning to the original pool after the other one still yields x, so decoding another pool
    // did not overwrite the cache's entries.
    EXPECT_EQ(disassemble_code(test_pool(), code, &cache), plain);
}

TEST_F(DecoderTest, ConstantsOfThePool) {
    EXPECT_EQ(get_constant(test_pool(), 6), constant_value{constant_value::String{u"hi"}});
    // Slot 0 and the slots after a Long and a Double hold the reader's filler, not constants.
    for (int filler : {0, 5, 23}) {
        try {
            get_constant(test_pool(), filler);
            ADD_FAILURE() << "filler slot " << filler << " read as a constant";
        } catch (const Assembler::Error& e) {
            EXPECT_EQ(e.message, "get_constant");
        }
    }
    // Slots holding entries of other kinds fail the same way: Utf8, Class, NameAndType, Fieldref,
    // InterfaceMethodref, and the String at 24 whose index points at a Class instead of a Utf8.
    for (int wrong : {1, 2, 14, 15, 19, 24}) {
        try {
            get_constant(test_pool(), wrong);
            ADD_FAILURE() << wrong;
        } catch (const Assembler::Error& e) {
            EXPECT_EQ(e.message, "get_constant") << wrong;
        }
    }
    // An index past the pool's end fails with the pool's own PoolIndexError, not the decoder's
    // Error.
    EXPECT_THROW(get_constant(test_pool(), 99), C::PoolIndexError);
}

// Bad code ends in the decoder's own failure or in a failure outside the failure table,
// never in a huge allocation or a read past the code.
TEST_F(DecoderTest, BadCodeFails) {
    // Which catch clause each case must land in; only three of these kinds carry a message that is
    // compared.
    enum Kind { Error, CodeIndex, Switch, PoolIndex, Format, ClassFormat };
    struct Case {
        string what;
        bytes code;
        Kind kind;
        string message;  // for Error, Format and ClassFormat
    };
    // Truncated operands and switch counts larger than the bytes present must fail as
    // CodeIndexError. Examples are 2^31 - 1 targets, the full int range, and a pair count of 2^31
    // - 1 against four bytes. High below low - 1, or a negative pair count, is InvalidSwitch
    // instead; high = low - 1 is the empty table decoded above.
    const Case cases[] = {
        {"opcode 186", {186}, Error, "illegal instruction"},
        {"opcode 202", {0, 202}, Error, "illegal instruction"},
        {"opcode 254", {254}, Error, "illegal instruction"},
        {"opcode 255", {255}, Error, "illegal instruction"},
        {"wide bipush", {196, 16, 0, 1}, Error, "illegal instruction"},
        {"wide wide", {196, 196, 21, 0, 1}, Error, "illegal instruction"},
        {"newarray 12", {188, 12}, Error, "newarray"},
        {"newarray 3", {188, 3}, Error, "newarray"},
        {"ldc of index 0", {18, 0}, Error, "get_constant"},
        {"ldc of the filler after a Long", {18, 5}, Error, "get_constant"},
        {"ldc_w of a Class", {19, 0, 2}, Error, "get_constant"},
        {"ldc of a String naming a Class", {18, 24}, Error, "get_constant"},
        {"truncated sipush", {17, 1}, CodeIndex, ""},
        {"truncated wide", {196}, CodeIndex, ""},
        {"truncated wide iinc", {196, 132, 0, 1, 0}, CodeIndex, ""},
        {"truncated goto_w", {200, 0, 0, 0}, CodeIndex, ""},
        {"truncated invokeinterface", {185, 0, 19, 1}, CodeIndex, ""},
        {"tableswitch in its padding", {170, 0}, CodeIndex, ""},
        {"tableswitch without its targets", {0, 0, 0, 170, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0}, CodeIndex, ""},
        {"tableswitch of 2^31 - 1 targets", {170, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x7f, 0xff, 0xff, 0xfe}, CodeIndex, ""},
        {"tableswitch from INT_MIN to INT_MAX", {170, 0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0x7f, 0xff, 0xff, 0xff}, CodeIndex, ""},
        {"lookupswitch count larger than the code", {171, 0, 0, 0, 0, 0, 0, 0, 0x7f, 0xff, 0xff, 0xff, 0, 0, 0, 1}, CodeIndex, ""},
        {"tableswitch high below low - 1", {170, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 3}, Switch, ""},
        {"lookupswitch count -1", {171, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}, Switch, ""},
        {"ldc beyond the pool", {18, 200}, PoolIndex, ""},
        {"new beyond the pool", {187, 0xff, 0xff}, PoolIndex, ""},
        {"getstatic of a Methodref", {178, 0, 20}, Format, "get_fieldref"},
        {"invokestatic of a Fieldref", {184, 0, 15}, Format, "get_methodref"},
        {"new of a String", {187, 0, 6}, Format, "get_class_name: string[7]"},
        {"new of a class without Shift_JIS form", {187, 0, 26}, ClassFormat,
         "class name without Shift_JIS form: a.[ff3c]b"},
        {"checkcast of a class named by a yen sign", {192, 0, 28}, ClassFormat,
         "class name without Shift_JIS form: [00a5]"},
        {"field whose type names a class without Shift_JIS form", {178, 0, 31}, ClassFormat,
         "class name without Shift_JIS form: p.[ff5e]"},
    };
    // One clause should catch each case. A throw of any other type escapes the loop and fails the
    // test, and the kind check reports a case that failed the wrong way.
    for (const Case& c : cases) {
        try {
            decode(c.code);
            ADD_FAILURE() << c.what << ": decoded";
        } catch (const Assembler::Error& e) {
            EXPECT_EQ(c.kind, Error) << c.what << ": " << e.message;
            EXPECT_EQ(e.message, c.message) << c.what;
        } catch (const CodeIndexError&) {
            EXPECT_EQ(c.kind, CodeIndex) << c.what;
        } catch (const InvalidSwitch&) {
            EXPECT_EQ(c.kind, Switch) << c.what;
        } catch (const C::PoolIndexError&) {
            EXPECT_EQ(c.kind, PoolIndex) << c.what;
        } catch (const C::FormatError& e) {
            EXPECT_EQ(c.kind, Format) << c.what << ": " << e.message;
            EXPECT_EQ(e.message, c.message) << c.what;
        } catch (const Classfile::ClassFormatError& e) {
            EXPECT_EQ(c.kind, ClassFormat) << c.what << ": " << e.message;
            EXPECT_EQ(e.message, c.message) << c.what;
        }
    }
}

// Every opcode byte either decodes or fails with one of the decoder's failures, whatever
// follows it: no other failure and nothing undefined (the sanitizers watch this).
TEST_F(DecoderTest, EveryOpcodeEitherDecodesOrFailsCleanly) {
    // Each byte value is tried with four tails: nothing, two bytes, sixteen zeros, and 24 bytes of
    // 0xff. These make the operands read as zero, as all-ones, or as past the end.
    for (int op = 0; op < 256; ++op) {
        for (const bytes& tail : {bytes{}, bytes{0, 1}, bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                  bytes(24, 0xff)}) {
            bytes code(1 + tail.size());
            code[0] = static_cast<std::uint8_t>(op);
            std::copy(tail.begin(), tail.end(), code.begin() + 1);
            try {
                auto out = decode(code);
                // A decode that succeeds must start with the opcode's own instruction at pc 0. Any
                // Failure is accepted, and anything else escapes and fails the test.
                ASSERT_FALSE(out.empty());
                EXPECT_EQ(out.front().first, 0);
            } catch (const Failure&) {
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The corpus: classes compiled by ecj -1.3 from the fixtures (and one generated class with a
// method long enough for goto_w), with and without -inlineJSR, decoded and compared with
// javap -c -p, instruction by instruction.

string run(const string& command) {
    // Runs the command through the shell and returns its standard output. A nonzero status is
    // reported along with standard error, but the output is still returned.
    test_support::program_result r = test_support::run_shell(command);
    EXPECT_EQ(r.status, 0) << command << "\n" << r.err;
    return r.out;
}

// One instruction as javap shows it, normalised to the printer's form: the wide, _w and
// _0.._3 forms folded, bipush/sipush as push, getfield/putfield as getvirtual/putvirtual,
// and the operand that can be compared (locals, increments, constants, targets, tables).
struct shown {
    int offset = 0;
    string name;
    string operand;  // empty when not compared
    string raw;      // javap's own mnemonic
};

// For example, iload_3 becomes iload with operand 3, iconst_m1 becomes iconst with -1, ldc_w and
// ldc2_w become ldc, and goto_w becomes goto. Only the listed names, the xconst forms and names
// beginning with if keep an operand; invokes and other pool-index users get an empty one and are
// compared by name alone.
shown normalise(int offset, string name, string operand) {
    static const std::set<string> compared = {"iload", "lload", "fload", "dload", "aload", "istore", "lstore",
                                              "fstore", "dstore", "astore", "ret", "iinc", "push", "newarray",
                                              "goto", "jsr", "ifnull", "ifnonnull", "if_acmpeq", "if_acmpne"};
    // Stripping _w first folds goto_w, ldc_w and ldc2_w before the underscore test below sees
    // them.
    if (name.size() > 2 && name.compare(name.size() - 2, 2, "_w") == 0) name.resize(name.size() - 2);
    if (name == "ldc2") name = "ldc";
    auto underscore = name.find('_');
    // An underscore at 5 or 6 catches the xload_n, xstore_n and xconst_n forms; if_icmpeq and the
    // like have theirs at 2 and pass through.
    if (underscore == 5 || underscore == 6) {
        string stem = name.substr(0, underscore), suffix = name.substr(underscore + 1);
        bool local = stem.size() >= 5 && (stem.substr(1) == "load" || stem.substr(1) == "store");
        if (local && suffix.size() == 1 && suffix[0] >= '0' && suffix[0] <= '3') {
            name = stem;
            operand = suffix;
        } else if (stem.size() == 6 && stem.substr(1) == "const" && stem[0] != 'a') {
            return {offset, stem, suffix == "m1" ? "-1" : suffix, {}};
        }
    }
    if (name == "bipush" || name == "sipush") name = "push";
    if (name == "getfield") name = "getvirtual";
    if (name == "putfield") name = "putvirtual";
    // Spaces are dropped so javap's '1, -1' for iinc can match an operand written without them.
    string cleaned;
    for (char ch : operand)
        if (ch != ' ') cleaned += ch;
    // rfind at position 0 is a prefix test, so every conditional branch keeps its target.
    bool branch = name.rfind("if", 0) == 0;
    return {offset, name, compared.count(name) || branch ? cleaned : string(), {}};
}

// Splits "  12: name  operand" into its parts; false for any other line.
bool split_instruction(const string& line, int& offset, string& name, string& operand) {
    std::size_t i = line.find_first_not_of(' ');
    std::size_t colon = line.find(": ", i);
    if (i == string::npos || colon == string::npos || colon == i) return false;
    for (std::size_t k = i; k < colon; ++k)
        if (!std::isdigit(static_cast<unsigned char>(line[k]))) return false;
    offset = std::stoi(line.substr(i, colon - i));
    std::size_t b = colon + 2, e = line.find(' ', b);
    name = line.substr(b, e == string::npos ? string::npos : e - b);
    operand.clear();
    if (e != string::npos) {
        std::size_t o = line.find_first_not_of(' ', e);
        if (o != string::npos) operand = line.substr(o);
    }
    while (!operand.empty() && operand.back() == ' ') operand.pop_back();
    // A line with nothing after ': ' has an empty name and is rejected.
    return !name.empty();
}

// The Code blocks of javap -c -p, in method order, for each class of the listing (javap
// starts every class with "Compiled from").
vector<vector<vector<shown>>> javap_code(const string& listing) {
    // Indexed by class, then Code block, then instruction. Classes come in the order javap printed
    // them.
    vector<vector<vector<shown>>> classes;
    std::istringstream in(listing);
    string line;
    while (std::getline(in, line)) {
        if (line.rfind("Compiled from", 0) == 0) {
            classes.emplace_back();
            continue;
        }
        // Lines before the first 'Compiled from' belong to no class and are skipped.
        if (classes.empty()) continue;
        auto& methods = classes.back();
        std::size_t first = line.find_first_not_of(' ');
        if (first != string::npos && line.compare(first, string::npos, "Code:") == 0) {
            methods.emplace_back();
            continue;
        }
        int offset;
        string name, operand;
        // Instruction-shaped lines outside any Code block are ignored, as are all other lines.
        if (methods.empty() || !split_instruction(line, offset, name, operand)) continue;
        // A switch spans several lines and is folded into one operand. A tableswitch becomes
        // 'default,low,high,{t1,t2}' and a lookupswitch 'default{(k1,t1),(k2,t2)}'. With '{ // 1
        // to 2' and rows '1: 20', '2: 24', 'default: 30', the tableswitch operand is
        // '30,1,2,{20,24}'.
        if (name == "tableswitch" || name == "lookupswitch") {
            bool table = name == "tableswitch";
            string low, high;
            if (table) {  // "{ // 1 to 4"
                std::istringstream r(operand.substr(operand.find("//") + 2));
                string to;
                r >> low >> to >> high;
            }
            vector<std::pair<string, string>> cases;
            string deflt;
            // Case rows look like instructions ('1: 20'), so they are consumed here up to the
            // closing brace; otherwise the outer loop would take them for instructions.
            while (std::getline(in, line) && line.find('}') == string::npos) {
                std::istringstream c(line);
                string key, target;
                c >> key >> target;
                key.pop_back();  // the ":"
                if (key == "default")
                    deflt = target;
                else
                    cases.emplace_back(key, target);
            }
            string text = deflt;
            if (table) {
                text += "," + low + "," + high + ",{";
                for (std::size_t i = 0; i < cases.size(); ++i) text += (i ? "," : "") + cases[i].second;
            } else {
                text += "{";
                for (std::size_t i = 0; i < cases.size(); ++i)
                    text += (i ? ",(" : "(") + cases[i].first + "," + cases[i].second + ")";
            }
            // Switches bypass normalise, so their operand is always compared and raw is the same
            // name.
            methods.back().push_back({offset, name, text + "}", name});
            continue;
        }
        methods.back().push_back(normalise(offset, name, operand));
        // raw keeps javap's unfolded mnemonic, such as iload_3 or goto_w, for the coverage list at
        // the end. normalise took name by value, so it is still unchanged here.
        methods.back().back().raw = name;
    }
    return classes;
}

// The same fields of a decoded instruction, from the printer's text.
shown of_decoded(const labelled_instruction& li, const string& javap_operand) {
    // The printer's text is the mnemonic, a tab, then the operands, from which '%' signs are
    // dropped. The operand is blanked when javap's is blank, so only the fields normalise kept are
    // compared.
    string text = string_of_instruction(li.second);
    auto tab = text.find('\t');
    string name = text.substr(0, tab);
    string operand = tab == string::npos ? "" : text.substr(tab + 1);
    string cleaned;
    for (char ch : operand)
        if (ch != '%') cleaned += ch;
    return {li.first, name, javap_operand.empty() ? string() : cleaned, {}};
}

TEST_F(DecoderTest, AgreesWithJavapOnTheCorpus) {
    namespace fs = std::filesystem;
    // A loop whose body is longer than a 16-bit branch reaches: goto_w.
    std::ostringstream far;
    far << "public class Far {\n  static int far(int k, int[] a) {\n    int s = 0;\n"
           "    for (int i = 0; i < k; i++) {\n";
    // i % 7 keeps each array index below 7, and 2800 such statements make the body long enough
    // that ecj has to use goto_w.
    for (int i = 0; i < 2800; ++i) far << "      s += k * " << i << " + a[" << i % 7 << "];\n";
    far << "    }\n    return s;\n  }\n}\n";
    std::set<string> names;
    std::size_t instructions = 0, classes = 0;
    // Both compile variants go through the same checks; the counters and the name set cover the
    // two together.
    for (const auto variant : {test_support::ecj_variant::java13, test_support::ecj_variant::java13_inline_jsr}) {
        const fs::path out = test_support::compile_fixture(
            {.sources = {string(ZELMIC_SOURCE_DIR) + "/toolkit/assembler/tests/fixtures/decoding"},
             .texts = {{"Far.java", far.str()}},
             .variant = variant,
             .options = {"-encoding", "UTF-8"}});
        vector<string> files;
        string arguments;
        // The class files are quoted into one javap command, and javap lists them in argument
        // order. That is how listing[f] is paired with files[f].
        for (const auto& entry : fs::recursive_directory_iterator(out))
            if (entry.path().extension() == ".class") {
                files.push_back(entry.path().string());
                arguments += " '" + files.back() + "'";
            }
        ASSERT_FALSE(files.empty());
        vector<vector<vector<shown>>> listing = javap_code(run("javap -c -p" + arguments));
        // One 'Compiled from' per file confirms that pairing before any index is used.
        ASSERT_EQ(listing.size(), files.size());
        for (std::size_t f = 0; f < files.size(); ++f) {
            ++classes;
            const string& file = files[f];
            const vector<vector<shown>>& expected = listing[f];
            Classfile::raw_classfile c = Classfile::load_classfile(file);
            std::size_t block = 0;
            // Each Code attribute, in method order, is matched with the next javap Code block; a
            // method without a Code attribute has no block either.
            for (const auto& method : c.methods) {
                for (const auto& a : method.attributes) {
                    const auto* code = std::get_if<Classfile::Code>(&a);
                    if (!code) continue;
                    ASSERT_LT(block, expected.size()) << file;
                    vector<labelled_instruction> decoded = disassemble_code(c.constant_pool, code->code);
                    const vector<shown>& want = expected[block++];
                    // The lengths must agree before the loop, which indexes both lists with the
                    // same i.
                    ASSERT_EQ(decoded.size(), want.size()) << file << " method " << block;
                    for (std::size_t i = 0; i < decoded.size(); ++i) {
                        // javap's operand decides whether the decoded operand is compared at all.
                        shown got = of_decoded(decoded[i], want[i].operand);
                        EXPECT_EQ(got.offset, want[i].offset) << file;
                        EXPECT_EQ(got.name, want[i].name) << file << " at " << want[i].offset;
                        EXPECT_EQ(got.operand, want[i].operand) << file << " " << want[i].name << " at "
                                                                << want[i].offset;
                        names.insert(want[i].raw);
                    }
                    instructions += decoded.size();
                }
            }
            // Every Code block javap printed for this class must have been consumed.
            EXPECT_EQ(block, expected.size()) << file;
        }
    }
    std::cout << classes << " classes, " << instructions << " instructions, " << names.size()
              << " distinct instructions\n";
    // Each of these raw javap mnemonics must occur at least once. This shows the comparison
    // exercised the wide, _w, switch, jsr/ret and other less common forms.
    for (const char* needed :
         {"tableswitch", "lookupswitch", "jsr", "ret", "goto", "goto_w", "ldc", "ldc_w", "ldc2_w", "iinc", "iinc_w",
          "lload_w", "istore_w", "iload_3", "iconst_m1", "bipush", "sipush", "multianewarray", "monitorenter",
          "invokeinterface", "checkcast", "instanceof", "lload", "dload", "ifnonnull", "athrow", "newarray",
          "anewarray", "l2i", "d2f", "lcmp", "dcmpg"})
        EXPECT_TRUE(names.count(needed)) << "the corpus has no " << needed;
}

}  // namespace
