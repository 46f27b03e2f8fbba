/*
 * Tests the class file reader and writer. Hand-built classes, made with B over one shared constant
 * pool, check attribute decoding, flag rules, the failures for malformed input, the limits on huge
 * counts and deep nesting, and the writer's 16-bit range checks. round_trip reads a class, drops
 * the pool's filler slots and writes it again; most tests require the very same bytes back. The
 * later tests compile fixtures with ecj, ProGuard and javac, then run the probe tool on the
 * results and compare its written bytes, its output and its exit statuses.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/compile_fixture.hpp"
#include "tests/support/run_program.hpp"
#include "toolkit/classfile.hpp"

using namespace Classfile;
using Constant::pool_entry;
using test_support::program_result;
using test_support::run_program;
using test_support::run_shell;
namespace fs = std::filesystem;

namespace {

struct ClassfileTest : ::testing::Test {
    // Unicode is started once for the whole suite, before any test decodes Utf8 entries.
    static void SetUpTestSuite() { Unicode::start(); }
};

// Class file bytes built by hand, big-endian.
struct B {
    std::string s;
    // The char cast keeps only the low 8 bits of v, which is what lets u2 and u4 pass wider
    // values.
    B& u1(int v) {
        s += static_cast<char>(v);
        return *this;
    }
    // High byte first: u2(0x1234) appends 0x12 then 0x34. u4 splits its value into two u2 halves
    // the same way.
    B& u2(int v) { return u1(v >> 8).u1(v); }
    B& u4(std::uint32_t v) { return u2(static_cast<int>(v >> 16)).u2(static_cast<int>(v & 0xFFFF)); }
    B& utf8(const std::string& text) {
        // Tag 1 (Utf8), then the byte length of the text, then its bytes.
        u1(1).u2(static_cast<int>(text.size()));
        s += text;
        return *this;
    }
    B& raw(const std::string& bytes) {
        s += bytes;
        return *this;
    }
};

// The pool shared by the hand-made classes: its slots, and the names at them.
enum : int {
    // Slot numbers of the pool written by pool_bytes, which must list its entries in this order.
    // Slot 0 is never written, so numbering starts at 1. The Long takes two slots, so kExceptions
    // is kLong + 2. kPoolCount, 21, is the count written in the file: one more than the last slot.
    kThisName = 1, kThis, kSuperName, kSuper, kM, kV, kCode, kSynthetic, kDeprecated, kStackMap,
    kSourceFile, kFoo, kString, kLong /* and kLong + 1 */, kExceptions = kLong + 2, kLineNumbers, kLocals,
    kInner, kConstantValue, kPoolCount
};

std::string pool_bytes() {
    B b;
    b.u2(kPoolCount);
    // Tag 7 entries are classes pointing at the name before them; tag 8 is a string of kThisName,
    // and tag 5 a Long whose two u4 halves are 0 and 99.
    b.utf8("C").u1(7).u2(kThisName).utf8("java/lang/Object").u1(7).u2(kSuperName);
    b.utf8("m").utf8("()V").utf8("Code").utf8("Synthetic").utf8("Deprecated").utf8("StackMap");
    b.utf8("SourceFile").utf8("Foo").u1(8).u2(kThisName);
    b.u1(5).u4(0).u4(99);
    b.utf8("Exceptions").utf8("LineNumberTable").utf8("LocalVariableTable").utf8("InnerClasses");
    b.utf8("ConstantValue");
    return b.s;
}

// A class with the given flags, one method "m" holding `method_attributes` (count first),
// and `tail` (field count, method count ... as the caller writes them) when given.
const std::string none(2, '\0');  // an empty attribute list

// Version 45.3, then flags, this, super and no interfaces; no fields; one public method named m
// with descriptor "()V". The default class attribute list is the empty one, so a call with one
// list ends the file with two zero bytes.
std::string class_bytes(int flags, const std::string& method_attributes, const std::string& class_attributes = none) {
    B b;
    b.u4(0xCAFEBABE).u2(3).u2(45).raw(pool_bytes());
    b.u2(flags).u2(kThis).u2(kSuper).u2(0);
    b.u2(0);                                     // fields
    b.u2(1).u2(0x0001).u2(kM).u2(kV).raw(method_attributes);
    b.raw(class_attributes);
    return b.s;
}

// Wraps one attribute in a list with a count of 1.
std::string one(const std::string& attribute) { return B().u2(1).raw(attribute).s; }

raw_classfile read(const std::string& bytes) {
    Fileio::in_channel in(bytes);
    return read_classfile(in);
}

std::string write(const raw_classfile& c) {
    Fileio::out_channel out;
    write_classfile(out, c);
    return out.bytes();
}

// Reading and writing back with the pool's filler slots dropped.
std::string round_trip(const std::string& bytes) {
    raw_classfile c = read(bytes);
    c.constant_pool = written_layout_of(c.constant_pool);
    return write(c);
}

// "kind: message" of the failure that `f` raises.
std::string failure_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const ClassFormatError& e) {
        return "ClassFormatError: " + e.message;
    } catch (const Constant::FormatError& e) {
        return "FormatError: " + e.message;
    } catch (const Failure& e) {
        return e.name();
    }
    return "(no failure)";
}

// A Code attribute of the given code bytes, with a handler and nested attributes.
std::string code_attribute(const std::string& code, const std::string& nested_attributes) {
    B body;
    // max_stack 2, max_locals 1, the code length, then the code.
    body.u2(2).u2(1).u4(static_cast<std::uint32_t>(code.size())).raw(code);
    // One handler covering offsets 0 to 1, handler at 1, catch type 0; the test of every attribute
    // expects exactly {0, 1, 1, 0}.
    body.u2(1).u2(0).u2(1).u2(1).u2(0);
    body.raw(nested_attributes);
    // The attribute length is the size of the body built above, so it always matches the content.
    return B().u2(kCode).u4(static_cast<std::uint32_t>(body.s.size())).raw(body.s).s;
}

// Method attributes of Code attributes nested `depth` deep.
std::string nested_code(int depth) {
    // The innermost list holds one empty Synthetic; each pass wraps the current list in a Code, so
    // depth 100 gives 100 nested Code attributes.
    std::string attributes = one(B().u2(kSynthetic).u4(0).s);
    for (int i = 0; i < depth; ++i) attributes = one(code_attribute(std::string("\xb1", 1), attributes));
    return attributes;
}

// A class using every attribute the system understands, each stored as real compilers do.
std::string full_class() {
    B stack_map;
    stack_map.u2(2);
    // Frame 0: offset 0, 9 locals with tags 0 to 8 (tag 7 takes a pool index, kThis; tag 8 takes a
    // code offset, 0), and an empty stack.
    stack_map.u2(0).u2(9).u1(0).u1(1).u1(2).u1(3).u1(4).u1(5).u1(6).u1(7).u2(kThis).u1(8).u2(0).u2(0);
    // Frame 1: offset 1, one Int local, and a stack of an Object of kSuper and an Uninitialized at
    // offset 0x1234.
    stack_map.u2(1).u2(1).u1(1).u2(2).u1(7).u2(kSuper).u1(8).u2(0x1234);
    B nested;
    nested.u2(3);
    nested.u2(kLineNumbers).u4(6).u2(1).u2(0).u2(42);
    nested.u2(kLocals).u4(12).u2(1).u2(0).u2(1).u2(kM).u2(kV).u2(0);
    nested.u2(kStackMap).u4(static_cast<std::uint32_t>(stack_map.s.size())).raw(stack_map.s);
    B method_attributes;
    method_attributes.u2(4).raw(code_attribute(std::string("\x2a\x57\xb1", 3), nested.s));
    // Exceptions length 4: a count of 1 and one class index. Synthetic and Deprecated have length
    // 0.
    method_attributes.u2(kExceptions).u4(4).u2(1).u2(kSuper);
    method_attributes.u2(kSynthetic).u4(0).u2(kDeprecated).u4(0);
    B class_attributes;
    class_attributes.u2(2).u2(kSourceFile).u4(2).u2(kThisName);
    // InnerClasses length 10: a count of 1 and one entry of four u2, ending in flags 0x0008
    // (static).
    class_attributes.u2(kInner).u4(10).u2(1).u2(kThis).u2(kSuper).u2(kThisName).u2(0x0008);
    std::string bytes = class_bytes(0x0021, method_attributes.s, class_attributes.s);
    // One field with a ConstantValue, placed before the method.
    std::size_t fields_at = bytes.size() - class_attributes.s.size() - method_attributes.s.size() - 10;
    B field;
    // A static final field with one ConstantValue of length 2 that points at the Long.
    field.u2(1).u2(0x0018).u2(kM).u2(kV).u2(1).u2(kConstantValue).u4(2).u2(kLong);
    // The two bytes of the zero field count are replaced by a count of 1 followed by the field.
    bytes.replace(fields_at, 2, field.s);
    return bytes;
}

TEST_F(ClassfileTest, ReadsEveryAttributeAndWritesTheSameBytes) {
    const std::string bytes = full_class();
    raw_classfile c = read(bytes);
    EXPECT_EQ(c.minor_version, 3);
    EXPECT_EQ(c.major_version, 45);
    ASSERT_EQ(c.fields.size(), 1u);
    // Attributes keep their name index and their length as read, besides their content.
    EXPECT_EQ(c.fields[0].attributes[0], (attribute_info{ConstantValue{kConstantValue, 2, kLong}}));
    ASSERT_EQ(c.methods.size(), 1u);
    const auto& m = c.methods[0].attributes;
    ASSERT_EQ(m.size(), 4u);
    const Code& code = std::get<Code>(m[0]);
    EXPECT_EQ(code.code, (std::vector<std::uint8_t>{0x2a, 0x57, 0xb1}));
    EXPECT_EQ(code.exception_table, (std::vector<exception_entry>{{0, 1, 1, 0}}));
    ASSERT_EQ(code.attributes.size(), 3u);
    const StackMap& sm = std::get<StackMap>(code.attributes[2]);
    using namespace StackMapType;
    EXPECT_EQ(sm.frames[0].locals, (std::vector<stack_map_type>{Top{}, Int{}, Float{}, Double{}, Long{}, Null{},
                                                                UninitializedThis{}, Object{kThis}, Uninitialized{0}}));
    EXPECT_EQ(sm.frames[1].stack, (std::vector<stack_map_type>{Object{kSuper}, Uninitialized{0x1234}}));
    EXPECT_EQ(m[1], (attribute_info{Exceptions{kExceptions, 4, {kSuper}}}));
    EXPECT_EQ(m[2], (attribute_info{Synthetic{kSynthetic, 0}}));
    EXPECT_EQ(std::get<InnerClasses>(c.attributes[1]).classes,
              (std::vector<inner_class_entry>{{kThis, kSuper, kThisName, 0x0008}}));

    EXPECT_EQ(round_trip(bytes), bytes);
    // Extra bytes after the last attribute are never read.
    EXPECT_EQ(read(bytes + "trailing"), c);
    // Every proper prefix ends early.
    for (std::size_t n = 0; n < bytes.size(); ++n)
        EXPECT_EQ(failure_of([&] { read(bytes.substr(0, n)); }), "End_of_file") << n;
}

TEST_F(ClassfileTest, PoolLayoutAsReadAndAsWritten) {
    B b;
    // Pool count 5: "a" at slot 1, a Long at slots 2 and 3 (halves 1 and 2, so 0x100000002), and
    // "b" at slot 4.
    b.u4(0xCAFEBABE).u2(0).u2(50).u2(5).utf8("a").u1(5).u4(1).u4(2).utf8("b");
    // Flags, this, super, interface count, field count, method count and attribute count, all
    // zero.
    b.u2(0).u2(0).u2(0).u2(0).u2(0).u2(0).u2(0);
    raw_classfile c = read(b.s);
    EXPECT_EQ(c.major_version, 50);  // any version is read
    // As read, the pool has a filler at 0 and after the Long, so every file index is also a
    // position in the vector.
    const Constant::pool as_read = {Constant::filler(), Constant::Utf8{u"a"},
                                    Constant::Long{Xint::xint64::wide(0x100000002LL)}, Constant::filler(),
                                    Constant::Utf8{u"b"}};
    EXPECT_EQ(c.constant_pool, as_read);

    // The written layout drops the filler after the Long. Four entries still make a count of 5,
    // and position 3 ("b") is file index 4.
    const Constant::pool as_written = written_layout_of(as_read);
    EXPECT_EQ(as_written.size(), 4u);
    EXPECT_EQ(written_pool_count(as_written), 5u);
    EXPECT_EQ(written_pool_index(as_written, 3), 4);
    c.constant_pool = as_written;
    EXPECT_EQ(write(c), b.s);
}

TEST_F(ClassfileTest, ClassFlags) {
    struct Case {
        int flags;
        std::string outcome;  // the flags kept, or the failure
    };
    const Case cases[] = {
        {0x0201, "1537"},  // interface gains abstract: 0x0601
        {0x0601, "1537"},
        {0x0021, "33"},
        {0x0211, "ClassFormatError: final and abstract class"},
        {0x0411, "ClassFormatError: final and abstract class"},
    };
    for (const Case& c : cases) {
        // The accepted flags are thrown as a ClassFormatError carrying their decimal value, so
        // accepted and refused cases compare as the same kind of text.
        std::string got = failure_of([&] {
            throw ClassFormatError(std::to_string(read(class_bytes(c.flags, none)).access_flags));
        });
        // Outcomes that already start with "Class" are failures; the others are decimal flags:
        // 1537 is 0x0601 and 33 is 0x0021.
        EXPECT_EQ(got, c.outcome.starts_with("Class") ? c.outcome : "ClassFormatError: " + c.outcome) << c.flags;
    }
    // Members keep final and abstract together as they are.
    std::string member = class_bytes(0x0021, none);
    // With empty attribute lists, the method's flags sit 10 bytes from the end; these two bytes
    // make them 0x0410.
    member[member.size() - 10] = 0x04;
    member[member.size() - 9] = 0x10;
    EXPECT_EQ(read(member).methods[0].access_flags, 0x0410);
}

TEST_F(ClassfileTest, BadAttributesFail) {
    struct Case {
        std::string name;
        std::string method_attributes;
        std::string failure;
    };
    const std::string code = std::string("\xb1", 1);
    // "name outside the pool" uses kPoolCount, the first index past the last slot; slot 0 holds a
    // filler, not a Utf8, so it fails like a wrong kind.
    const Case cases[] = {
        {"unknown, empty", one(B().u2(kFoo).u4(0).s), "ClassFormatError: unknown attribute Foo"},
        {"unknown, with length", one(B().u2(kFoo).u4(2).u2(0).s), "ClassFormatError: unknown attribute Foo"},
        {"unknown inside Code", one(code_attribute(code, one(B().u2(kFoo).u4(0).s))),
         "ClassFormatError: unknown attribute Foo"},
        {"Synthetic length 1", one(B().u2(kSynthetic).u4(1).u1(0).s),
         "ClassFormatError: The length of Synchetic attribute must be zero"},
        {"Deprecated length 1", one(B().u2(kDeprecated).u4(1).u1(0).s),
         "ClassFormatError: The length of Deprecated attribute must be zero"},
        {"StackMap tag 9", one(code_attribute(code, one(B().u2(kStackMap).u4(8).u2(1).u2(0).u2(1).u1(9).u2(0).s))),
         "ClassFormatError: invalid StackMap attribute"},
        {"name no Utf8", one(B().u2(kThis).u4(0).s), "FormatError: get_utf8"},
        {"name outside the pool", one(B().u2(kPoolCount).u4(0).s), "Constant.PoolIndexError"},
        {"name at slot 0", one(B().u2(0).u4(0).s), "FormatError: get_utf8"},
        // Refused at reading, before any of the code is decoded or verified.
        {"code of 65,536 bytes", one(code_attribute(std::string(65536, '\0'), none)),
         "ClassFormatError: code length 65536 above 65535 bytes"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failure_of([&] { read(class_bytes(0x0021, c.method_attributes)); }), c.failure) << c.name;
    // 65535 code bytes, the largest allowed length, is read without failing.
    EXPECT_NO_THROW(read(class_bytes(0x0021, one(code_attribute(std::string(65535, '\0'), none)))));
    // Only the last byte of the magic differs; the 40 zero bytes keep the file from ending before
    // the check.
    EXPECT_EQ(failure_of([&] { read(std::string("\xCA\xFE\xBA\xBF", 4) + std::string(40, '\0')); }),
              "ClassFormatError: wrong magic number");
    // Three bytes end the file before the magic number can be compared.
    EXPECT_EQ(failure_of([&] { read("\xCA\xFE\xBA"); }), "End_of_file");
}

TEST_F(ClassfileTest, AttributesAreReadByTheirLayoutNotTheirLength) {
    // A SourceFile claiming 4 bytes holds one u2; what follows is read as the next attribute.
    std::string bytes = class_bytes(0x0021, none, B().u2(2).u2(kSourceFile).u4(4).u2(kThisName).u2(kSynthetic).u4(0).s);
    raw_classfile c = read(bytes);
    ASSERT_EQ(c.attributes.size(), 2u);
    EXPECT_EQ(c.attributes[0], (attribute_info{SourceFile{kSourceFile, 4, kThisName}}));
    EXPECT_EQ(c.attributes[1], (attribute_info{Synthetic{kSynthetic, 0}}));
    // The claimed length 4 is written back, so the bytes are unchanged.
    EXPECT_EQ(round_trip(bytes), bytes);
}

TEST_F(ClassfileTest, HugeClaimsEndTheFileInsteadOfAllocating) {
    const std::string code = std::string("\xb1", 1);
    auto with_code_length = [&](std::uint32_t n) {
        // A Code claiming length 100, with max_stack 1, max_locals 1, length n and one code byte.
        // Nothing follows it.
        return one(B().u2(kCode).u4(100).u2(1).u2(1).u4(n).raw(code).s);
    };
    // A code length beyond the u2 offsets of code is refused as it is read.
    for (std::uint32_t n : {0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 65536u}) {
        std::string bytes = class_bytes(0x0021, with_code_length(n));
        // Cutting off the empty class attribute list makes the file end inside the method's
        // attributes.
        bytes.resize(bytes.size() - none.size());
        EXPECT_EQ(failure_of([&] { read(bytes); }),
                  "ClassFormatError: code length " + std::to_string(n) + " above 65535 bytes");
    }
    // Each case claims 65535 of something (code bytes, handlers, nested attributes, exceptions,
    // frames, stack types, or method attributes) with no bytes behind. The read must end with
    // End_of_file rather than any other outcome.
    const std::string cases[] = {
        with_code_length(65535),
        one(B().u2(kCode).u4(100).u2(1).u2(1).u4(1).raw(code).u2(0xFFFF).s),        // handlers
        one(B().u2(kCode).u4(100).u2(1).u2(1).u4(1).raw(code).u2(0).u2(0xFFFF).s),  // attributes
        one(B().u2(kExceptions).u4(0).u2(0xFFFF).s),
        one(B().u2(kStackMap).u4(0).u2(0xFFFF).s),
        one(B().u2(kStackMap).u4(0).u2(1).u2(0).u2(0xFFFF).u1(0).s),
        B().u2(0xFFFF).s,
    };
    for (const std::string& method_attributes : cases) {
        std::string bytes = class_bytes(0x0021, method_attributes);
        bytes.resize(bytes.size() - none.size());  // the file ends with the method's attributes
        EXPECT_EQ(failure_of([&] { read(bytes); }), "End_of_file");
    }
    // A pool count or a Utf8 length far beyond the file.
    EXPECT_EQ(failure_of([&] { read(B().u4(0xCAFEBABE).u2(3).u2(45).u2(0xFFFF).utf8("a").s); }), "End_of_file");
    // A Utf8 claiming 0xFFFF bytes with only two present.
    EXPECT_EQ(failure_of([&] { read(B().u4(0xCAFEBABE).u2(3).u2(45).u2(3).u1(1).u2(0xFFFF).raw("ab").s); }),
              "End_of_file");
}

TEST_F(ClassfileTest, DeeplyNestedCodeIsRefused) {
    // 100 levels of Code are past the nesting limit, which the probe reports as "more than 8
    // deep".
    EXPECT_EQ(failure_of([&] { read(class_bytes(0x0021, nested_code(100))); }), "Classfile.NestingTooDeep");
    // Real nesting depths read fine.
    std::string shallow = one(code_attribute(std::string("\xb1", 1), one(B().u2(kSynthetic).u4(0).s)));
    EXPECT_EQ(round_trip(class_bytes(0x0021, shallow)), class_bytes(0x0021, shallow));
}

TEST_F(ClassfileTest, ValuesThatDoNotFitAreNeverWritten) {
    const raw_classfile base = read(full_class());
    // Code is the first attribute of the only method, in both the spoiled and the read classes.
    auto code_of = [](raw_classfile& c) -> Code& { return std::get<Code>(c.methods[0].attributes[0]); };
    struct Case {
        std::string field;
        std::function<void(raw_classfile&)> spoil;
    };
    const Case cases[] = {
        {"max_stack 70000", [&](raw_classfile& c) { code_of(c).max_stack = 70000; }},
        {"max_locals 65536", [&](raw_classfile& c) { code_of(c).max_locals = 65536; }},
        {"handler_pc 65536", [&](raw_classfile& c) { code_of(c).exception_table[0].handler_pc = 65536; }},
        {"this_class 65536", [](raw_classfile& c) { c.this_class = 65536; }},
        {"member name index -1", [](raw_classfile& c) { c.methods[0].name_index = -1; }},
        {"method count 65536", [](raw_classfile& c) { c.methods.resize(65536, c.methods[0]); }},
        {"constant pool count 65536",
         [](raw_classfile& c) { c.constant_pool = Constant::pool(65536, Constant::Utf8{u"x"}); }},
        {"constant pool count 65537",
         [](raw_classfile& c) { c.constant_pool = Constant::pool(32769, Constant::Long{Xint::xint64::wide(1)}); }},
        {"Class name index 70000",
         [](raw_classfile& c) { c.constant_pool[kThis] = Constant::Class{70000}; }},
        {"StackMap frame offset 65536",
         [&](raw_classfile& c) { std::get<StackMap>(code_of(c).attributes[2]).frames[0].offset = 65536; }},
    };
    for (const Case& c : cases) {
        raw_classfile spoiled = base;
        // The layout is applied before spoiling, so slots such as kThis index the written pool;
        // all of them lie below the Long.
        spoiled.constant_pool = written_layout_of(spoiled.constant_pool);
        // Each case changes one value so it no longer fits a u2; the writer must throw
        // ValueOutOfRange with a message naming that field.
        c.spoil(spoiled);
        Fileio::out_channel out;
        try {
            write_classfile(out, spoiled);
            // Reached only when the writer accepted the spoiled value.
            ADD_FAILURE() << c.field << " was written";
        } catch (const Fileio::ValueOutOfRange& e) {
            EXPECT_EQ(e.message, c.field + " does not fit in 16 bits");
        }
    }
    raw_classfile long_text = base;
    long_text.constant_pool = written_layout_of(long_text.constant_pool);
    // A Utf8 of 65536 characters fails in the text encoding, with FormatError, rather than in a
    // range check.
    long_text.constant_pool[kM] = Constant::Utf8{ustring(65536, u'm')};
    EXPECT_EQ(failure_of([&] { write(long_text); }), "FormatError: invalid UTF format");
}

// ---- Class files from real compilers, and the messages and statuses of a real tool ----

const std::string fixtures = std::string(ZELMIC_SOURCE_DIR) + "/toolkit/tests/fixtures/classfile";
const std::string probe = std::string(ZELMIC_BIN_DIR) + "/classfile_probe";

void must(const std::string& command) {
    // An ASSERT in a helper returns only from the helper; the calling test goes on after recording
    // the failure.
    program_result r = run_shell(command);
    ASSERT_EQ(r.status, 0) << command << "\n" << r.out << r.err;
}

std::vector<std::string> class_files(const std::string& dir) {
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.path().extension() == ".class") found.push_back(e.path().string());
    // Sorted, so the files are visited in the same order on every run.
    std::sort(found.begin(), found.end());
    return found;
}

std::string java_sources(const std::string& dir) {
    std::string list;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.path().extension() == ".java") list += " '" + e.path().string() + "'";
    return list;
}

// The stub class library and the application, compiled by ecj -1.3.
struct compiled {
    std::string stubs, app;
};
compiled compile_with_ecj() {
    compiled c;
    // The stubs are compiled with an empty boot class path; the application is compiled against
    // them with -g, which adds debug attributes.
    c.stubs = test_support::compile_fixture({.sources = {fixtures + "/stubs"}, .bootclasspath = ""});
    c.app = test_support::compile_fixture({.sources = {fixtures + "/app"}, .bootclasspath = c.stubs, .options = {"-g"}});
    return c;
}

// Which attribute kinds occur anywhere in a class, nested ones included.
void collect_kinds(const std::vector<attribute_info>& attributes, std::set<std::size_t>& kinds) {
    // Kinds are attribute_info variant indices; only Code holds nested attributes, hence the
    // recursion.
    for (const attribute_info& a : attributes) {
        kinds.insert(a.index());
        if (const Code* c = std::get_if<Code>(&a)) collect_kinds(c->attributes, kinds);
    }
}

// Reads every class in-process and through the probe; both must give back the same bytes.
std::set<std::size_t> expect_identical_round_trips(const std::vector<std::string>& files, const std::string& dir) {
    std::set<std::size_t> kinds;
    for (const std::string& f : files) {
        const std::string bytes = test_support::read_file(f);
        raw_classfile c = read(bytes);
        EXPECT_EQ(round_trip(bytes), bytes) << f;
        collect_kinds(c.attributes, kinds);
        for (const auto& m : c.fields) collect_kinds(m.attributes, kinds);
        for (const auto& m : c.methods) collect_kinds(m.attributes, kinds);

        // One output file per folder, overwritten for each class.
        const std::string out = dir + "/written.class";
        // The probe writes with the same filler-dropping layout as round_trip, so its output must
        // equal the input as well.
        program_result r = run_program(probe, {f, out});
        EXPECT_EQ(r.status, 0) << f << r.out << r.err;
        EXPECT_EQ(test_support::read_file(out), bytes) << f;
    }
    return kinds;
}

TEST_F(ClassfileTest, EcjClassesComeBackByteForByte) {
    const std::string dir = test_support::make_temp_folder("classfile-ecj");
    const compiled ecj = compile_with_ecj();
    const std::vector<std::string> files = class_files(ecj.app);
    ASSERT_EQ(files.size(), 6u);
    std::set<std::size_t> kinds = expect_identical_round_trips(files, dir);
    // Kinds 0 to 8 must each occur somewhere in the ecj classes; kind 9, StackMap, comes only from
    // the ProGuard test.
    for (std::size_t kind : {0, 1, 2, 3, 4, 5, 6, 7, 8})  // all but StackMap
        EXPECT_TRUE(kinds.count(kind)) << "no attribute of kind " << kind << " in the corpus";
    const raw_classfile sample = load_classfile(ecj.app + "/fx/Sample.class");
    EXPECT_EQ(sample.major_version, 45);
    EXPECT_EQ(sample.minor_version, 3);
    program_result code = run_shell("javap -c -p '" + ecj.app + "/fx/Sample.class'");
    // javap must list jsr and ret, so the corpus contains code with subroutines.
    EXPECT_NE(code.out.find(": jsr "), std::string::npos);
    EXPECT_NE(code.out.find(": ret "), std::string::npos);
    fs::remove_all(dir);
}

TEST_F(ClassfileTest, ProguardMicroeditionClassesComeBackByteForByte) {
    const std::string dir = test_support::make_temp_folder("classfile-proguard");
    const compiled ecj = compile_with_ecj();
    // -microedition is the setting under which StackMap is expected; the other options turn off
    // renaming, optimizing and shrinking and keep every attribute.
    test_support::write_file(dir + "/config.pro", "-injars '" + ecj.app + "'\n-outjars '" + dir +
                                                      "/pg'\n-libraryjars '" + ecj.stubs +
                                                      "'\n-microedition\n-dontobfuscate\n-dontoptimize\n"
                                                      "-dontshrink\n-dontnote\n-keepattributes *\n");
    must("proguard '@" + dir + "/config.pro'");
    const std::vector<std::string> files = class_files(dir + "/pg");
    ASSERT_EQ(files.size(), 6u);
    std::set<std::size_t> kinds = expect_identical_round_trips(files, dir);
    EXPECT_TRUE(kinds.count(9)) << "ProGuard wrote no StackMap";
    fs::remove_all(dir);
}

// javap -v without the lines that name the file or its flags.
std::string javap_listing(const std::string& path) {
    // Lines naming the file, its modification time, its checksums or any flags are dropped, so two
    // listings compare on everything else.
    std::string listing = run_shell("javap -v -p '" + path + "'").out, kept, line;
    std::istringstream in(listing);
    while (std::getline(in, line))
        if (line.find("Classfile ") == std::string::npos && line.find("Last modified") == std::string::npos &&
            line.find("SHA-256") == std::string::npos && line.find("MD5") == std::string::npos &&
            line.find("flags:") == std::string::npos)
            kept += line + "\n";
    return kept;
}

TEST_F(ClassfileTest, InterfaceWithoutAbstractIsWrittenWithIt) {
    // Older compilers write interfaces without abstract; the class written back carries it
    // and is otherwise the same class.
    const std::string dir = test_support::make_temp_folder("classfile-interface");
    std::string bytes = test_support::read_file(compile_with_ecj().app + "/fx/Shape.class");
    raw_classfile c = read(bytes);
    ASSERT_EQ(c.access_flags, 0x0601);
    Fileio::out_channel flags;
    Fileio::write_u2(flags, 0x0601);
    // The search starts at offset 10, past the magic number, the versions and the pool count; the
    // first 0x0601 found is taken as the class flags.
    std::size_t at = bytes.find(flags.bytes(), 10);
    ASSERT_NE(at, std::string::npos);
    // Only the high byte changes, so the flags in the file become 0x0201: interface without
    // abstract.
    bytes[at] = 0x02;
    test_support::write_file(dir + "/old.class", bytes);
    ASSERT_EQ(run_program(probe, {dir + "/old.class", dir + "/new.class"}).status, 0);
    const std::string written = test_support::read_file(dir + "/new.class");
    // The bytes differ only because abstract is added on reading and written back.
    EXPECT_NE(written, bytes);
    EXPECT_EQ(read(written).access_flags, 0x0601);
    EXPECT_EQ(javap_listing(dir + "/new.class"), javap_listing(dir + "/old.class"));
    EXPECT_NE(javap_listing(dir + "/new.class").find("int area(int)"), std::string::npos);
    fs::remove_all(dir);
}

TEST_F(ClassfileTest, Javac17ClassesWithBranchesAreRefused) {
    const std::string dir = test_support::make_temp_folder("classfile-javac");
    must("javac -d '" + dir + "'" + java_sources(fixtures + "/jdk17"));
    program_result branchy = run_program(probe, {dir + "/Branchy.class", dir + "/out.class"});
    // Branchy's StackMapTable is unknown to the reader: the probe reports it on standard output,
    // exits with 1, and creates no output file.
    EXPECT_EQ(branchy.out, "class format error: unknown attribute StackMapTable\n");
    EXPECT_EQ(branchy.status, 1);
    EXPECT_FALSE(fs::exists(dir + "/out.class"));
    program_result flat = run_program(probe, {dir + "/Flat.class", dir + "/out.class"});
    EXPECT_EQ(flat.status, 0) << flat.out;
    // Flat, having no StackMapTable, is copied byte for byte.
    EXPECT_EQ(test_support::read_file(dir + "/out.class"), test_support::read_file(dir + "/Flat.class"));
    fs::remove_all(dir);
}

TEST_F(ClassfileTest, BadFilesEndTheToolWithTheirMessageAndStatus) {
    const std::string dir = test_support::make_temp_folder("classfile-bad");
    const std::string good = full_class();
    struct Case {
        std::string name;
        std::string bytes;
        std::string out;
        int status;
        std::string err;
    };
    // The statuses: 9 for an early end of file, 1 for a class format error, 2 for the pool
    // failures (a wrong kind or an index out of range), and 10 for a file that cannot be opened.
    // Every message goes to standard output. 0x7777 is 30583, and 21 is kPoolCount.
    const Case cases[] = {
        {"cut", good.substr(0, good.size() - 1), "unexpected end of file\n", 9, ""},
        {"three", good.substr(0, 3), "unexpected end of file\n", 9, ""},
        {"magic", "\xCA\xFE\xBA\xBF" + good.substr(4), "class format error: wrong magic number\n", 1, ""},
        {"synthetic", class_bytes(0x0021, one(B().u2(kSynthetic).u4(1).u1(0).s)),
         "class format error: The length of Synchetic attribute must be zero\n", 1, ""},
        {"name", class_bytes(0x0021, one(B().u2(kThis).u4(0).s)), "class format error: get_utf8\n", 2, ""},
        {"index", class_bytes(0x0021, one(B().u2(0x7777).u4(0).s)),
         "class format error: pool index 30583 outside a pool of 21 slots\n", 2, ""},
        {"nesting", class_bytes(0x0021, nested_code(100)),
         "class format error: attributes nested more than 8 deep\n", 1, ""},
    };
    for (const Case& c : cases) {
        test_support::write_file(dir + "/" + c.name + ".class", c.bytes);
        program_result r = run_program(probe, {dir + "/" + c.name + ".class"});
        EXPECT_EQ(r.out, c.out) << c.name;
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.err, c.err) << c.name;
    }
    // Only one argument, so the probe reads and writes nothing back.
    program_result missing = run_program(probe, {dir + "/missing.class"});
    EXPECT_EQ(missing.out, dir + "/missing.class: No such file or directory\n");
    EXPECT_EQ(missing.status, 10);
    fs::remove_all(dir);
}

}  // namespace
