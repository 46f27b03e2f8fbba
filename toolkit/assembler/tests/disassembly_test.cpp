/*
 * Tests disassemble_class on class files assembled in memory and on the ecj corpus. pool_builder
 * lays out a constant pool in the read layout, and class_builder wraps it with a class Main whose
 * members each test adds. run copies the pool into the class file only at the end, so every index
 * must come from the builder before then. The tests check flags turned into modifiers, members
 * sorted into the java_class lists and their order, and the messages for misplaced methods and
 * attributes. They also check how Code and its nested tables convert, and that names without a
 * Shift_JIS form fail rather than change.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/support/compile_fixture.hpp"
#include "toolkit/assembler/disassembly.hpp"
#include "toolkit/classfile.hpp"
#include "toolkit/console.hpp"
#include "toolkit/failures.hpp"
#include "toolkit/java/analysis_types.hpp"
#include "toolkit/unicode.hpp"

using namespace Assembler;
using namespace Java;
using std::string;
using std::vector;
namespace C = Constant;
namespace CF = Classfile;
namespace SM = Classfile::StackMapType;
using M = Modifier;

namespace {

class DisassemblyTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so Unicode::start has been called before any
    // class is disassembled.
    static void SetUpTestSuite() { Unicode::start(); }
};

// A pool in the read layout, built entry by entry.
struct pool_builder {
    // Slot 0 holds a filler from the start, so the first entry added gets index 1.
    C::pool pool{C::filler()};
    // Returns the index the entry got. A wide entry is followed by a filler, so the next entry
    // lands two slots later.
    int add(C::pool_entry e) {
        int index = static_cast<int>(pool.size());
        bool wide = C::is_wide(e);
        pool.push_back(std::move(e));
        if (wide) pool.push_back(C::filler());
        return index;
    }
    int utf8(const ustring& s) { return add(C::Utf8{s}); }
    // The Utf8 is added first, so the Class lands in the next slot and refers back to it.
    int cls(const ustring& name) { return add(C::Class{utf8(name)}); }
};

// A class Main extending Base, built on a fresh pool; members are added by the tests.
struct class_builder {
    pool_builder p;
    CF::raw_classfile c;
    // Main takes slots 1 and 2 and a/Base slots 3 and 4. Flags 0x0021 decode to PUBLIC and SUPER,
    // as the member-sorting test checks.
    class_builder() {
        c.access_flags = 0x0021;
        c.this_class = p.cls(u"Main");
        c.super_class = p.cls(u"a/Base");
    }
    CF::member_info member(int flags, const ustring& name, const ustring& descriptor,
                           vector<CF::attribute_info> attributes = {}) {
        // The name and descriptor are added as new Utf8 entries on every call, even when equal
        // text is already in the pool.
        return {flags, p.utf8(name), p.utf8(descriptor), std::move(attributes)};
    }
    // A Code attribute of one return instruction.
    static CF::attribute_info code(vector<CF::attribute_info> nested = {}, vector<std::uint8_t> bytes = {177}) {
        // max_stack 1 and max_locals 2 match return_only, so a method built with the default bytes
        // compares equal to it.
        CF::Code c;
        c.max_stack = 1;
        c.max_locals = 2;
        c.code_length = static_cast<std::uint32_t>(bytes.size());
        c.code = std::move(bytes);
        c.attributes = std::move(nested);
        return c;
    }
    java_class run() {
        // The pool is copied here, so entries added after this call are not in the class file that
        // gets disassembled.
        c.constant_pool = p.pool;
        return disassemble_class(c);
    }
};

// What code() with its default bytes turns into: one return at pc 0 with the same stack and local
// limits.
const method_code return_only = [] {
    method_code m;
    m.instructions = {{0, java_instruction::Simple::Return}};
    m.max_stack = 1;
    m.max_local = 2;
    return m;
}();

// With every bit set, only five class modifiers come out. The bits 0x0002, 0x0008 and 0x1000 give
// no class modifier, and the bits of 0xf000 give no member modifier.
TEST_F(DisassemblyTest, AccessFlags) {
    EXPECT_EQ(decode_class_access_flag(0xffff), (vector<M>{M::PUBLIC, M::FINAL, M::SUPER, M::INTERFACE, M::ABSTRACT}));
    EXPECT_EQ(decode_class_access_flag(0x0601), (vector<M>{M::PUBLIC, M::INTERFACE, M::ABSTRACT}));
    EXPECT_EQ(decode_class_access_flag(0x0002 | 0x0008 | 0x1000), vector<M>{});
    EXPECT_EQ(decode_element_access_flag(0xffff),
              (vector<M>{M::PUBLIC, M::PRIVATE, M::PROTECTED, M::STATIC, M::FINAL, M::SYNCHRONIZED, M::VOLATILE,
                         M::TRANSIENT, M::NATIVE, M::INTERFACE, M::ABSTRACT, M::STRICTFP}));
    EXPECT_EQ(decode_element_access_flag(0x0109), (vector<M>{M::PUBLIC, M::STATIC, M::NATIVE}));
    EXPECT_EQ(decode_element_access_flag(0xf000), vector<M>{});
}

TEST_F(DisassemblyTest, MembersAreSortedIntoTheirLists) {
    class_builder b;
    // Superclass index 0 becomes java.lang.Object.
    b.c.super_class = 0;
    b.c.interfaces = {b.p.cls(u"a/I"), b.p.cls(u"J")};
    int forty_two = b.p.add(C::Integer{Xint::xint32::wide(42)});
    // Fields with the static bit go to class_variables and the rest to instance_variables, each in
    // file order. ConstantValue becomes the constant, and Synthetic and Deprecated set the first
    // and second attribute flag.
    b.c.fields = {
        b.member(0x0019, u"K", u"I", {CF::ConstantValue{0, 2, forty_two}, CF::Synthetic{}}),
        b.member(0x0002, u"x", u"[Ljava/lang/String;", {CF::Deprecated{}}),
        b.member(0x0008, u"y", u"J"),
        b.member(0x0000, u"\u540d\u524d", u"La/Base;"),
    };
    b.c.methods = {
        b.member(0x0008, u"m1", u"()V", {class_builder::code()}),
        b.member(0x0001, u"m2", u"(I)I", {class_builder::code(), CF::Exceptions{0, 4, {b.p.cls(u"a/E")}}}),
        b.member(0x0008, u"m3", u"()V", {class_builder::code(), CF::Synthetic{}}),
        b.member(0x0008, u"<clinit>", u"()V", {class_builder::code({}, {0, 177})}),
        b.member(0x0001, u"<init>", u"()V", {class_builder::code()}),
        b.member(0x0008, u"<clinit>", u"()V", {class_builder::code()}),
        b.member(0x0002, u"<init>", u"(I)V", {class_builder::code(), CF::Deprecated{}}),
        b.member(0x0108, u"clock", u"()J"),
        b.member(0x0101, u"draw", u"(II)V"),
        b.member(0x0401, u"area", u"()D"),
    };
    b.c.attributes = {CF::SourceFile{0, 2, b.p.utf8(u"Main.java")}};

    ::testing::internal::CaptureStdout();
    java_class j = b.run();
    // Console is flushed before the capture ends, so buffered output cannot slip past the check.
    Console::flush_all();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");  // member flags print nothing

    EXPECT_EQ(j.modifiers, (vector<M>{M::PUBLIC, M::SUPER}));
    EXPECT_EQ(j.name, name_path{"Main"});
    EXPECT_EQ(j.super_class, (name_path{"java", "lang", "Object"}));
    EXPECT_EQ(j.interfaces, (vector<name_path>{{"a", "I"}, {"J"}}));
    EXPECT_FALSE(j.is_interface);
    EXPECT_EQ(j.class_variables,
              (vector<variable_decl>{
                  {{M::PUBLIC, M::STATIC, M::FINAL}, Type::INT, u"K", constant_value::Int{Xint::xint32::wide(42)}, {true, false}},
                  {{M::STATIC}, Type::LONG, u"y", std::nullopt, {}}}));
    EXPECT_EQ(j.instance_variables,
              (vector<variable_decl>{
                  {{M::PRIVATE}, Type::ARRAY(Type::CLASS({"java", "lang", "String"})), u"x", std::nullopt, {false, true}},
                  {{}, Type::CLASS({"a", "Base"}), u"\u540d\u524d", std::nullopt, {}}}));
    // The later class initializer replaces the earlier one.
    ASSERT_TRUE(j.class_initializer);
    // The first <clinit> had two instructions, 0 then 177; equality with return_only shows the
    // later one won.
    EXPECT_EQ(*j.class_initializer, (class_initializer_decl{{M::STATIC}, Type::VOID, {}, {}, return_only}));
    // Constructors, class, abstract and instance methods come out in reverse file order.
    EXPECT_EQ(j.constructors,
              (vector<constructor_decl>{{{M::PRIVATE}, Type::VOID, {Type::INT}, {}, return_only, {false, true}},
                                        {{M::PUBLIC}, Type::VOID, {}, {}, return_only, {}}}));
    ASSERT_EQ(j.class_methods.size(), 3u);
    // clock is static and native with no Code. It lands in class_methods with an empty
    // method_code, while the non-static native draw goes to abstract_methods.
    EXPECT_EQ(j.class_methods[0], (method_with_code{{{M::STATIC, M::NATIVE}, Type::LONG, u"clock", {}, {}, {}},
                                                    method_code{}}));
    EXPECT_EQ(j.class_methods[1].first, (method_decl{{M::STATIC}, Type::VOID, u"m3", {}, {}, {true, false}}));
    EXPECT_EQ(j.class_methods[2].first.name, u"m1");
    EXPECT_EQ(j.class_methods[2].second, return_only);
    EXPECT_EQ(j.abstract_methods,
              (vector<method_decl>{{{M::PUBLIC, M::ABSTRACT}, Type::DOUBLE, u"area", {}, {}, {}},
                                   {{M::PUBLIC, M::NATIVE}, Type::VOID, u"draw", {Type::INT, Type::INT}, {}, {}}}));
    // The Exceptions attribute of m2 becomes its throws list, a/E read as a name path.
    EXPECT_EQ(j.instance_methods,
              (vector<method_with_code>{
                  {{{M::PUBLIC}, Type::INT, u"m2", {Type::INT}, {{"a", "E"}}, {}}, return_only}}));
    EXPECT_EQ(j.source_file, ustring(u"Main.java"));
    // Only class-level attributes set j.flags; the field and method flags above do not reach it.
    EXPECT_EQ(j.flags, attribute_flags{});
}

TEST_F(DisassemblyTest, MisplacedMethodsFail) {
    struct Case {
        int flags;
        ustring name;
        bool with_code;
        string message;
    };
    // 0x0109 is public static native and still fails as native. A method without code fails with
    // one message whether it is static (0x0008) or an instance method (0x0001).
    const Case cases[] = {
        {0x0008, u"<clinit>", false, "class initializer without code"},
        {0x0001, u"<init>", false, "constructor without code"},
        {0x0101, u"<init>", true, "native constructor with code"},
        {0x0401, u"<init>", true, "abstract constructor with code"},
        {0x0401, u"m", true, "abstract method with code"},
        {0x0101, u"m", true, "native method with code"},
        {0x0109, u"m", true, "native method with code"},
        {0x0001, u"m", false, "non-abstract method without code"},
        {0x0008, u"m", false, "non-abstract method without code"},
    };
    // Each case gets a fresh class, so only its one method is checked.
    for (const Case& c : cases) {
        class_builder b;
        vector<CF::attribute_info> attributes;
        if (c.with_code) attributes.push_back(class_builder::code());
        b.c.methods = {b.member(c.flags, c.name, u"()V", attributes)};
        try {
            b.run();
            ADD_FAILURE() << c.message;
        } catch (const Assembler::Error& e) {
            EXPECT_EQ(e.message, c.message);
        }
    }
}

TEST_F(DisassemblyTest, AttributesOutOfPlaceFail) {
    const CF::attribute_info line_numbers = CF::LineNumberTable{};
    const CF::attribute_info stack_map = CF::StackMap{};
    const CF::attribute_info source_file = CF::SourceFile{0, 2, 1};
    const CF::attribute_info exceptions = CF::Exceptions{};
    const CF::attribute_info constant = CF::ConstantValue{0, 2, 1};
    const CF::attribute_info inner = CF::InnerClasses{};
    const CF::attribute_info synthetic = CF::Synthetic{};
    enum Place { ClassPlace, FieldPlace, MethodPlace, CodePlace };
    struct Case {
        Place place;
        CF::attribute_info attribute;
        string message;
    };
    // The message names the routine for the place where the attribute was found. A Code attribute
    // is accepted only directly on a method, so in a class, a field or another Code it fails.
    const Case cases[] = {
        {ClassPlace, stack_map, "disassemble_class_attribute"},
        {ClassPlace, constant, "disassemble_class_attribute"},
        {ClassPlace, class_builder::code(), "disassemble_class_attribute"},
        {FieldPlace, source_file, "disassemble_field_attribute"},
        {FieldPlace, class_builder::code(), "disassemble_field_attribute"},
        {MethodPlace, line_numbers, "disassemble_method_attribute"},
        {MethodPlace, constant, "disassemble_method_attribute"},
        {MethodPlace, inner, "disassemble_method_attribute"},
        {CodePlace, exceptions, "disassemble_code_attribute"},
        {CodePlace, synthetic, "disassemble_code_attribute"},
        {CodePlace, class_builder::code(), "disassemble_code_attribute"},
    };
    for (const Case& c : cases) {
        class_builder b;
        switch (c.place) {
            case ClassPlace: b.c.attributes = {c.attribute}; break;
            case FieldPlace: b.c.fields = {b.member(0, u"f", u"I", {c.attribute})}; break;
            // The method gets its required Code first, so the failure comes from the extra
            // attribute and not from the missing-code check.
            case MethodPlace: b.c.methods = {b.member(0, u"m", u"()V", {class_builder::code(), c.attribute})}; break;
            // Here the attribute sits inside the method's Code instead.
            case CodePlace: b.c.methods = {b.member(0, u"m", u"()V", {class_builder::code({c.attribute})})}; break;
        }
        try {
            b.run();
            ADD_FAILURE() << c.message;
        } catch (const Assembler::Error& e) {
            EXPECT_EQ(e.message, c.message);
        }
    }
}

TEST_F(DisassemblyTest, ClassSyntheticAndDeprecatedPrintTheirCheckLines) {
    class_builder b;
    b.c.attributes = {CF::Deprecated{}, CF::Synthetic{}};
    ::testing::internal::CaptureStdout();
    java_class j = b.run();
    Console::flush_all();
    // One check line per class attribute, in attribute order, and both flags are set.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "check ca 4\ncheck ca 3\n");
    EXPECT_EQ(j.flags, (attribute_flags{true, true}));
}

TEST_F(DisassemblyTest, CodeAndItsNestedAttributes) {
    class_builder b;
    int local_a = b.p.utf8(u"a"), local_b = b.p.utf8(u"b"), local_c = b.p.utf8(u"c");
    int int_type = b.p.utf8(u"I"), string_type = b.p.utf8(u"Ljava/lang/String;");
    int exception = b.p.cls(u"java/io/IOException");
    int foo = b.p.cls(u"Foo"), int_array = b.p.cls(u"[I");
    // Code bytes 0,0,0,0,177 give five one-byte instructions. Two tables of each kind show how
    // repeated attributes combine.
    CF::Code code = std::get<CF::Code>(class_builder::code(
        {
            CF::LineNumberTable{0, 0, {{0, 10}, {4, 11}}},
            CF::LocalVariableTable{0, 0, {{0, 5, local_a, int_type, 1}, {2, 3, local_b, string_type, 2}}},
            CF::LineNumberTable{0, 0, {{2, 12}}},
            CF::LocalVariableTable{0, 0, {{0, 5, local_c, int_type, 3}}},
            CF::StackMap{0, 0, {{4, {SM::UninitializedThis{}, SM::Object{foo}, SM::Double{}}, {SM::Int{}, SM::Long{}}}}},
            CF::StackMap{0, 0,
                         {{2, {SM::Top{}, SM::Null{}, SM::Float{}}, {SM::Object{int_array}, SM::Uninitialized{9}}}}},
        },
        {0, 0, 0, 0, 177}));
    // A catch type of 0 becomes java.lang.Throwable.
    code.exception_table = {{0, 4, 4, exception}, {0, 2, 4, 0}};
    code.attributes.push_back(CF::LineNumberTable{});  // empty tables add nothing
    b.c.methods = {b.member(0x0001, u"m", u"()V", {code})};
    java_class j = b.run();
    ASSERT_EQ(j.instance_methods.size(), 1u);
    const method_code& m = j.instance_methods[0].second;
    EXPECT_EQ(m.instructions.size(), 5u);
    EXPECT_EQ(m.handlers, (vector<exception_handler>{{{"java", "io", "IOException"}, 0, 4, 4},
                                                      {{"java", "lang", "Throwable"}, 0, 2, 4}}));
    // Line numbers keep attribute order and entry order: (0,10) and (4,11), then (2,12), with no
    // sorting by pc.
    EXPECT_EQ(m.line_numbers, (vector<line_number_entry>{{0, 10}, {4, 11}, {2, 12}}));
    // Local variables come out reversed as a whole: the later table's c first, then b and a from
    // the earlier table.
    EXPECT_EQ(m.local_variables,
              (vector<local_variable_entry>{{0, 5, u"c", Type::INT, {3}},
                                            {2, 3, u"b", Type::CLASS({"java", "lang", "String"}), {2}},
                                            {0, 5, u"a", Type::INT, {1}}}));
    using I = inferred_type;
    // Frames stay in attribute order, 4 before 2. Locals expand in order, so Double becomes
    // Double1, Double2. The stack is reversed: Int, Long becomes Long2, Long1, Int, and Object [I,
    // Uninitialized 9 becomes Uninitialized, Array_type INT. UninitializedThis takes this class's
    // name, and Null becomes Reference.
    EXPECT_EQ(m.stack_map,
              (vector<inferred_frame>{
                  {4,
                   {I::Uninitialized_this{{"Main"}}, I::Class_type{{"Foo"}}, I::Double1, I::Double2},
                   {I::Long2, I::Long1, I::Int}},
                  {2, {I::Top, I::Reference, I::Float}, {I::Uninitialized{{}, 9}, I::Array_type{Type::INT}}}}));
}

TEST_F(DisassemblyTest, InnerClassEntries) {
    class_builder b;
    int inner = b.p.cls(u"Main$1"), named = b.p.cls(u"Main$Node"), outer = b.p.cls(u"Main");
    int node = b.p.utf8(u"Node");
    // Main$1 appears in both attributes but once in the result, with the empty modifiers of its
    // entry in the later attribute. Outer index 0 gives an empty path and name index 0 gives
    // (anonymous); flags 0x001a give PRIVATE, STATIC, FINAL.
    b.c.attributes = {CF::InnerClasses{0, 0, {{inner, 0, 0, 0x0008}}},
                      CF::InnerClasses{0, 0, {{inner, 0, 0, 0}, {named, outer, node, 0x001a}}}};
    java_class j = b.run();
    EXPECT_EQ(j.inner_classes,
              (vector<inner_class_entry>{{{"Main$1"}, {}, "(anonymous)", {}},
                                         {{"Main$Node"}, {"Main"}, "Node", {M::PRIVATE, M::STATIC, M::FINAL}}}));
}

// Names and constants that cannot be read faithfully fail instead of turning into others.
TEST_F(DisassemblyTest, UnfaithfulNamesAndFillerConstantsFail) {
    struct Case {
        string what;
        std::function<void(class_builder&)> edit;
        string message;
        bool class_format;  // else Assembler::Error
    };
    // Each message shows the name with dots for slashes and each character lacking a Shift_JIS
    // form as bracketed hex. The field case finds the class inside an array descriptor.
    const Case cases[] = {
        {"this class", [](class_builder& b) { b.c.this_class = b.p.cls(u"p/\uff3cX"); },
         "class name without Shift_JIS form: p.[ff3c]X", true},
        {"superclass", [](class_builder& b) { b.c.super_class = b.p.cls(u"\u00a5"); },
         "class name without Shift_JIS form: [00a5]", true},
        {"field type", [](class_builder& b) { b.c.fields = {b.member(0, u"f", u"[LA\u203e;")}; },
         "class name without Shift_JIS form: A[203e]", true},
        {"inner class name",
         [](class_builder& b) {
             b.c.attributes = {CF::InnerClasses{0, 0, {{b.c.this_class, 0, b.p.utf8(u"\uff5e"), 0}}}};
         },
         "class name without Shift_JIS form: [ff5e]", true},
        {"ConstantValue of index 0",
         [](class_builder& b) { b.c.fields = {b.member(8, u"f", u"I", {CF::ConstantValue{0, 2, 0}})}; },
         "get_constant", false},
        {"ConstantValue of the slot after a Double",
         [](class_builder& b) {
             // d + 1 is the filler that pool_builder put after the wide Double.
             int d = b.p.add(C::Double{});
             b.c.fields = {b.member(8, u"f", u"D", {CF::ConstantValue{0, 2, d + 1}})};
         },
         "get_constant", false},
        {"ConstantValue of a Class",
         [](class_builder& b) { b.c.fields = {b.member(8, u"f", u"I", {CF::ConstantValue{0, 2, b.c.this_class}})}; },
         "get_constant", false},
    };
    for (const Case& c : cases) {
        class_builder b;
        // Each edit runs on a fresh builder. The four name cases must throw ClassFormatError, and
        // the three ConstantValue cases Assembler::Error.
        c.edit(b);
        try {
            b.run();
            ADD_FAILURE() << c.what;
        } catch (const CF::ClassFormatError& e) {
            EXPECT_TRUE(c.class_format) << c.what;
            EXPECT_EQ(e.message, c.message) << c.what;
        } catch (const Assembler::Error& e) {
            EXPECT_FALSE(c.class_format) << c.what;
            EXPECT_EQ(e.message, c.message) << c.what;
        }
    }
    // Japanese class names with a Shift_JIS form are read as their Shift_JIS bytes.
    class_builder b;
    b.c.this_class = b.p.cls(u"\u65e5\u672c/\u30af\u30e9\u30b9");
    // Each package component and the class name become the Shift_JIS bytes of their own text,
    // split at the slash.
    EXPECT_EQ(b.run().name, (name_path{"\x93\xfa\x96\x7b", "\x83\x4e\x83\x89\x83\x58"}));
}

// ---------------------------------------------------------------------------------------------
// Classes compiled by ecj -1.3 from the decoder's fixtures, with and without -inlineJSR.

TEST_F(DisassemblyTest, CorpusClasses) {
    namespace fs = std::filesystem;
    const string sources = string(ZELMIC_SOURCE_DIR) + "/toolkit/assembler/tests/fixtures/decoding";
    // The same checks run on both compile variants.
    for (const auto variant : {test_support::ecj_variant::java13, test_support::ecj_variant::java13_inline_jsr}) {
        const fs::path dir =
            test_support::compile_fixture({.sources = {sources}, .variant = variant, .options = {"-encoding", "UTF-8"}});
        int classes = 0;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (entry.path().extension() != ".class") continue;
            ++classes;
            CF::raw_classfile raw = CF::load_classfile(entry.path().string());
            java_class j = disassemble_class(raw);
            SCOPED_TRACE(entry.path().string());
            // Each field must land in exactly one variable list, and each method in exactly one
            // method list or the class initializer.
            EXPECT_EQ(j.class_variables.size() + j.instance_variables.size(), raw.fields.size());
            EXPECT_EQ((j.class_initializer ? 1 : 0) + j.constructors.size() + j.class_methods.size() +
                          j.abstract_methods.size() + j.instance_methods.size(),
                      raw.methods.size());
            // Instance methods must never be native and must have at least one instruction.
            for (const auto& [decl, code] : j.instance_methods) {
                EXPECT_FALSE(has_modifier(decl.modifiers, M::NATIVE));
                EXPECT_FALSE(code.instructions.empty());
            }
        }
        // Thirteen class files per variant, nested and anonymous ones included.
        EXPECT_EQ(classes, 13);
        const string base = dir.string();
        java_class polygon = disassemble_class(CF::load_classfile(base + "/shapes/Polygon.class"));
        EXPECT_EQ(polygon.modifiers, (vector<M>{M::PUBLIC, M::SUPER, M::ABSTRACT}));
        EXPECT_EQ(polygon.interfaces, (vector<name_path>{{"shapes", "Shape"}, {"java", "lang", "Comparable"}}));
        vector<ustring> abstract_names, class_names;
        for (const auto& m : polygon.abstract_methods) abstract_names.push_back(m.name);
        for (const auto& m : polygon.class_methods) class_names.push_back(m.first.name);
        EXPECT_EQ(abstract_names, (vector<ustring>{u"draw", u"area"}));
        EXPECT_EQ(class_names, (vector<ustring>{u"clock", u"created"}));
        // clock has no Code attribute, so its method_code is empty.
        EXPECT_EQ(polygon.class_methods[0].second, method_code{});
        java_class shape = disassemble_class(CF::load_classfile(base + "/shapes/Shape.class"));
        EXPECT_TRUE(shape.is_interface);
        ASSERT_EQ(shape.class_variables.size(), 1u);
        // The interface constant -1 must equal the small form of the Int.
        EXPECT_EQ(shape.class_variables[0].constant, constant_value{constant_value::Int{Xint::xint32::small(-1)}});
        java_class texts = disassemble_class(CF::load_classfile(base + "/Texts.class"));
        EXPECT_EQ(texts.instance_variables.at(0).name, u"\u540d\u524d");
        EXPECT_EQ(texts.class_variables.at(0).constant, constant_value{constant_value::String{u"こんにちは、世界"}});
        java_class anonymous = disassemble_class(CF::load_classfile(base + "/Flow$1.class"));
        bool found = false;
        // The anonymous class must list itself with an empty outer path and the name (anonymous).
        for (const auto& e : anonymous.inner_classes)
            if (e.inner == name_path{"Flow$1"}) {
                found = true;
                EXPECT_EQ(e.inner_name, "(anonymous)");
                EXPECT_EQ(e.outer, name_path{});
            }
        EXPECT_TRUE(found);
        java_class flow = disassemble_class(CF::load_classfile(base + "/Flow.class"));
        bool catch_all = false;
        // Any handler in any instance method of Flow that catches java.lang.Throwable satisfies
        // the check.
        for (const auto& [decl, code] : flow.instance_methods)
            for (const auto& h : code.handlers) catch_all |= h.catch_class == name_path{"java", "lang", "Throwable"};
        EXPECT_TRUE(catch_all);
        EXPECT_EQ(flow.source_file, ustring(u"Flow.java"));
    }
}

}  // namespace
