/*
 * Tests assemble_class, which turns a Java::java_class model into a raw class file. They check the
 * order of members, the order in which constant pool entries are allocated, and Code attributes
 * with their handlers. They also check that line and local variable tables are remeasured to the
 * new byte offsets, that stack maps are converted, and the class, field and method attributes and
 * access flags. Bodies are built with labels that stand for byte offsets of an earlier layout.
 * Names are read back through the written pool layout, where a Long or Double takes two indexes.
 */
#include <gtest/gtest.h>

#include <string>

#include "toolkit/assembler/assembly.hpp"
#include "toolkit/assembler/descriptors.hpp"
#include "toolkit/classfile.hpp"
#include "toolkit/java.hpp"

using namespace Assembler;
using Java::Modifier;
using Java::number_kind;
using Java::Type;
using JI = Java::java_instruction;
namespace CF = Classfile;

namespace {

// Pairs a label, the instruction's offset in the earlier layout, with the instruction.
Java::labelled_instruction at(int l, Java::java_instruction i) { return {l, std::move(i)}; }

// The fixed max_stack of 2 and max_local of 3 let the Code attribute test check that both are
// copied through.
Java::method_code body(std::vector<Java::labelled_instruction> instructions) {
    Java::method_code c;
    c.instructions = std::move(instructions);
    c.max_stack = 2;
    c.max_local = 3;
    return c;
}

// A void method with no parameters, no thrown exceptions and default flags; the modifiers given
// replace the default PUBLIC.
Java::method_decl method(std::u16string name, std::vector<Modifier> modifiers = {Modifier::PUBLIC}) {
    return Java::method_decl{std::move(modifiers), Type::VOID, std::move(name), {}, {}, {}};
}

Java::variable_decl field(std::u16string name, std::vector<Modifier> modifiers) {
    return Java::variable_decl{std::move(modifiers), Type::INT, std::move(name), std::nullopt, {}};
}

// PUBLIC and SUPER encode to 0x0001 | 0x0020 = 0x0021, the access flags the member order test
// expects.
Java::java_class base_class() {
    Java::java_class k;
    k.modifiers = {Modifier::PUBLIC, Modifier::SUPER};
    k.name = {"p", "A"};
    k.super_class = Java::java_lang_object();
    return k;
}

// One return at label 0, shared as the body of every method that needs only to be valid.
const Java::method_code returning = body({at(0, JI::Simple::Return)});

ustring utf8_at(const CF::raw_classfile& c, int index) {
    // The written layout: slot k has index 1 + the widths of slots 1..k-1.
    for (std::size_t k = 1; k < c.constant_pool.size(); ++k)
        if (CF::written_pool_index(c.constant_pool, k) == index) return std::get<Constant::Utf8>(c.constant_pool[k]).text;
    // Reached only when no slot's written index equals the index asked for; the test fails and the
    // empty text is returned.
    ADD_FAILURE() << "no entry " << index;
    return {};
}

std::vector<ustring> method_names(const CF::raw_classfile& c) {
    std::vector<ustring> names;
    for (const auto& m : c.methods) names.push_back(utf8_at(c, m.name_index));
    return names;
}

// Returns the first attribute of kind T in the list, or null when there is none.
template <class T>
const T* find_attribute(const std::vector<CF::attribute_info>& list) {
    for (const auto& a : list)
        if (auto* p = std::get_if<T>(&a.base())) return p;
    return nullptr;
}

// Every stored length equals the bytes the writer gives the attribute's contents.
void expect_lengths_match(const std::vector<CF::attribute_info>& list) {
    for (const auto& a : list) {
        Fileio::out_channel ch;
        CF::write_attribute(ch, a);
        // The stored length leaves out the 6-byte header (2-byte name index, 4-byte length), hence
        // 6 + stored.
        std::uint32_t stored = std::visit([](const auto& v) { return v.length; }, a.base());
        EXPECT_EQ(ch.bytes().size(), 6 + stored);
        // A Code attribute's own attributes (line numbers, locals, stack map) are checked the same
        // way.
        if (auto* code = std::get_if<CF::Code>(&a.base())) expect_lengths_match(code->attributes);
    }
}
void expect_lengths_match(const CF::raw_classfile& c) {
    expect_lengths_match(c.attributes);
    for (const auto& m : c.fields) expect_lengths_match(m.attributes);
    for (const auto& m : c.methods) expect_lengths_match(m.attributes);
}

// Methods come out as class initializer, constructors, abstract methods, class methods, then
// instance methods in their given order (m2 before m1); fields as class variables, then instance
// variables.
TEST(AssemblyTest, MembersAreRegroupedInTheirFixedOrder) {
    Java::java_class k = base_class();
    k.class_variables = {field(u"f2", {Modifier::STATIC})};
    k.instance_variables = {field(u"f1", {}), field(u"f3", {})};
    k.instance_methods = {{method(u"m2"), returning}, {method(u"m1"), returning}};
    k.class_methods = {{method(u"m3", {Modifier::STATIC}), returning}};
    k.abstract_methods = {method(u"a", {Modifier::ABSTRACT})};
    k.constructors = {Java::constructor_decl{{}, Type::VOID, {}, {}, returning, {}}};
    k.class_initializer = Java::class_initializer_decl{{Modifier::STATIC}, Type::VOID, {}, {}, returning};
    CF::raw_classfile c = assemble_class(k);
    EXPECT_EQ(c.major_version, 45);
    EXPECT_EQ(c.minor_version, 3);
    EXPECT_EQ(method_names(c), (std::vector<ustring>{u"<clinit>", u"<init>", u"a", u"m3", u"m2", u"m1"}));
    std::vector<ustring> fields;
    for (const auto& f : c.fields) fields.push_back(utf8_at(c, f.name_index));
    EXPECT_EQ(fields, (std::vector<ustring>{u"f2", u"f1", u"f3"}));
    EXPECT_EQ(c.access_flags, 0x0021);
    // methods[2] is the abstract method "a", which gets no Code attribute.
    EXPECT_EQ(c.methods[2].attributes.size(), 0u);  // abstract: no code
    expect_lengths_match(c);
}

TEST(AssemblyTest, PoolEntriesFollowTheRequestOrder) {
    Java::java_class k = base_class();
    k.interfaces = {{"p", "I"}};
    k.source_file = u"A.java";
    k.class_methods = {{method(u"m", {Modifier::STATIC}),
                        body({at(0, JI::Ldc{Java::constant_value::String{u"hi"}}), at(2, JI::Simple::Return)})}};
    // The ldc area comes first: the String at 1 and its text at 2. Then this class, the superclass
    // and the interface; then, for the method, "Code", its descriptor and its name; SourceFile and
    // its text come last.
    CF::raw_classfile c = assemble_class(k);
    const Constant::pool expected{
        Constant::filler(),
        Constant::String{2},  // the ldc area
        Constant::Utf8{u"hi"},
        Constant::Utf8{u"p/A"},  // this class, superclass, interface
        Constant::Class{3},
        Constant::Utf8{u"java/lang/Object"},
        Constant::Class{5},
        Constant::Utf8{u"p/I"},
        Constant::Class{7},
        Constant::Utf8{u"Code"},  // the method: Code, then descriptor and name
        Constant::Utf8{u"()V"},
        Constant::Utf8{u"m"},
        Constant::Utf8{u"SourceFile"},
        Constant::Utf8{u"A.java"},
    };
    EXPECT_EQ(c.constant_pool, expected);
    EXPECT_EQ(c.this_class, 4);
    EXPECT_EQ(c.super_class, 6);
    EXPECT_EQ(c.interfaces, std::vector<int>{8});
    // 18, 1 is ldc of index 1 (the String "hi"), and 177 is return.
    EXPECT_EQ(std::get<CF::Code>(c.methods[0].attributes[0].base()).code, (std::vector<std::uint8_t>{18, 1, 177}));
}

// Every kind of request in the order the pool must first see it: field attributes before
// the field's descriptor and name, Deprecated before Synthetic, a constructor's ldc constant
// in the size pass before the entries its code needs when emitted, Exceptions and Code
// before the nested tables (a local's name before its type), the stack map, the handlers,
// then the method's descriptor and name, and the class attributes last.
TEST(AssemblyTest, EveryPoolRequestComesInItsFixedOrder) {
    using IT = Java::inferred_type;
    using U = Constant::Utf8;
    using Constant::Class;
    Java::java_class k = base_class();
    k.super_class = {"p", "S"};
    k.flags = {true, true};
    k.source_file = u"A.java";
    k.inner_classes = {{{"p", "A$B"}, {"p", "A"}, "B", {Modifier::STATIC}}};
    Java::variable_decl f = field(u"f", {Modifier::STATIC});
    f.type = Type::LONG;
    f.constant = Java::constant_value::Long{Xint::xint64::wide(9)};
    f.flags = {true, true};
    k.class_variables = {f};
    Java::method_code code = body({at(0, JI::Simple::Nop), at(1, JI::Simple::Return)});
    code.handlers = {{{"p", "E"}, 0, 1, 1}};
    code.line_numbers = {{0, 5}};
    code.local_variables = {{0, 2, u"v", Type::INT, {1}}};
    code.stack_map = {{1, {IT{IT::Class_type{{"p", "L"}}}}, {IT{IT::Array_type{Type::INT}}}}};
    Java::method_decl m{{Modifier::PUBLIC}, Type::VOID, u"m", {Type::INT}, {{"p", "X"}}, {true, true}};
    k.instance_methods = {{m, code}};
    const Java::method_ref super_init{{"p", "S"}, u"<init>", {}, Type::VOID};
    k.constructors = {Java::constructor_decl{
        {}, Type::VOID, {}, {},
        body({at(0, JI::Invoke{Java::invoke_kind::Special, super_init}),
              at(3, JI::Ldc{Java::constant_value::Int{Xint::xint32::wide(77777)}}), at(5, JI::Simple::Return)}),
        {}}};
    // The constructor's Integer is requested while its ldc is sized, so it gets 13, before the
    // Utf8, NameAndType and Methodref entries (14..17) that invokespecial asks for only when
    // emitted.
    CF::raw_classfile c = assemble_class(k);
    const Constant::pool expected{
        Constant::filler(),
        U{u"p/A"}, Class{1}, U{u"p/S"}, Class{3},                        // 1..4 this class, superclass
        U{u"ConstantValue"}, Constant::Long{Xint::xint64::wide(9)},      // 5, 6..7
        U{u"Deprecated"}, U{u"Synthetic"}, U{u"J"}, U{u"f"},             // 8..11
        U{u"Code"}, Constant::Integer{Xint::xint32::wide(77777)},        // 12, 13: the size pass
        U{u"<init>"}, U{u"()V"}, Constant::NameAndType{14, 15}, Constant::Methodref{4, 16},  // 14..17
        U{u"Exceptions"}, U{u"p/X"}, Class{19},                          // 18..20
        U{u"LineNumberTable"}, U{u"LocalVariableTable"}, U{u"v"}, U{u"I"},  // 21..24
        U{u"StackMap"}, U{u"p/L"}, Class{26}, U{u"[I"}, Class{28},       // 25..29
        U{u"p/E"}, Class{30}, U{u"(I)V"}, U{u"m"},                       // 30..33
        U{u"SourceFile"}, U{u"A.java"}, U{u"InnerClasses"}, U{u"p/A$B"}, Class{37}, U{u"B"},  // 34..39
    };
    EXPECT_EQ(c.constant_pool, expected);
    const auto& ctor = std::get<CF::Code>(c.methods.at(0).attributes.at(0).base());
    // 183, 0, 17 is invokespecial of the Methodref at 17; 18, 13 is ldc, since 13 is below 256;
    // 177 is return.
    EXPECT_EQ(ctor.code, (std::vector<std::uint8_t>{183, 0, 17, 18, 13, 177}));
}

TEST(AssemblyTest, CodeAttributeWithHandlersAndNoNestedAttributes) {
    Java::java_class k = base_class();
    Java::method_code code = body({at(0, JI::Simple::Nop), at(1, JI::Simple::Return), at(2, JI::Simple::Athrow)});
    code.handlers = {{Java::java_lang_throwable(), 0, 1, 2}, {{"java", "lang", "Exception"}, 0, 2, 2}};
    k.instance_methods = {{method(u"m"), code}};
    CF::raw_classfile c = assemble_class(k);
    const auto& a = std::get<CF::Code>(c.methods[0].attributes.at(0).base());
    // The attribute length after its 6-byte header is 12 fixed bytes (max_stack 2, max_locals 2,
    // code_length 4, table count 2, attribute count 2), plus 3 bytes of code, plus 8 bytes for
    // each of the 2 handlers.
    EXPECT_EQ(a.length, 12u + 3 + 8 * 2);
    EXPECT_EQ(a.max_stack, 2);
    EXPECT_EQ(a.max_locals, 3);
    EXPECT_EQ(a.exception_table[0], (CF::exception_entry{0, 1, 2, 0}));  // Throwable: catch-all
    EXPECT_NE(a.exception_table[1].catch_type, 0);
    expect_lengths_match(c);
}

TEST(AssemblyTest, RangesEndingAtTheEndOfTheCodeAreRemeasured) {
    // Labels from a layout where each load took 3 bytes; the new loads take 1.
    Java::java_class k = base_class();
    Java::method_code code = body({at(0, JI::Load{number_kind::I, {0}}), at(3, JI::Load{number_kind::I, {1}}),
                                   at(6, JI::Simple::Athrow)});
    // The handler's end at 9 is beyond every instruction's label (the last is 6), so it becomes
    // the new code end, 3.
    code.handlers = {{{"E"}, 0, 9, 6}};  // ends at the end of the old code
    code.local_variables = {
        {0, 9, u"a", Type::INT, {0}},        // the whole old code
        {3, 3, u"b", Type::INT, {1}},        // one old instruction
        {3, 1000, u"c", Type::INT, {2}},     // runs past the code
    };
    code.line_numbers = {{0, 10}, {6, 11}};
    k.instance_methods = {{method(u"m"), code}};
    CF::raw_classfile c = assemble_class(k);
    const auto& a = std::get<CF::Code>(c.methods[0].attributes.at(0).base());
    // The two loads become the one-byte iload_0 and iload_1, so athrow moves from 6 to 2 and the
    // code is 3 bytes.
    ASSERT_EQ(a.code_length, 3u);
    EXPECT_EQ(a.exception_table.at(0).end_pc, 3);
    const auto* lines = find_attribute<CF::LineNumberTable>(a.attributes);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->line_number_table, (std::vector<CF::line_number_entry>{{0, 10}, {2, 11}}));
    const auto* locals = find_attribute<CF::LocalVariableTable>(a.attributes);
    ASSERT_NE(locals, nullptr);
    ASSERT_EQ(locals->local_variable_table.size(), 3u);
    EXPECT_EQ(locals->local_variable_table[0].start_pc, 0);
    EXPECT_EQ(locals->local_variable_table[0].length, 3);
    // For "b" (old 3..6), the first instruction whose label is at least 6 is athrow at new offset
    // 2, so the range is 1..2, length 1.
    EXPECT_EQ(locals->local_variable_table[1].start_pc, 1);
    EXPECT_EQ(locals->local_variable_table[1].length, 1);
    // For "c" the end 1003 lies past every label, so it is cut to the code end 3: start 1, length
    // 2.
    EXPECT_EQ(locals->local_variable_table[2].length, 2);
    EXPECT_EQ(utf8_at(c, locals->local_variable_table[1].descriptor_index), u"I");
    expect_lengths_match(c);

    // A handler that ends inside the code at a label of no instruction is a broken body.
    code.handlers = {{{"E"}, 0, 4, 6}};
    k.instance_methods = {{method(u"m"), code}};
    // Label 4 is no instruction's label, and athrow's label 6 lies beyond it, so the end is looked
    // up as a missing label.
    EXPECT_THROW(assemble_class(k), NotFound);
}

// Native methods get no Code attribute even with an empty body; STATIC | NATIVE encodes to 0x0008
// | 0x0100 = 0x0108.
TEST(AssemblyTest, NativeMethodsGetNoCodeAttribute) {
    Java::java_class k = base_class();
    k.class_methods = {{method(u"n", {Modifier::STATIC, Modifier::NATIVE}), Java::method_code{}}};
    CF::raw_classfile c = assemble_class(k);
    EXPECT_TRUE(c.methods.at(0).attributes.empty());
    EXPECT_EQ(c.methods[0].access_flags, 0x0108);
}

TEST(AssemblyTest, StackMapFramesAreConverted) {
    Java::java_class k = base_class();
    using IT = Java::inferred_type;
    Java::method_code code =
        body({at(0, JI::New{{"p", "A"}}), at(3, JI::Simple::Dup), at(4, JI::Simple::Return)});
    // Frames are given out of offset order (4, then 3) and are written in that order.
    code.stack_map = {
        {4, {IT::Top, IT::Double1, IT::Double2, IT::Reference, IT{IT::Uninitialized_this{{"p", "A"}}}},
         {IT::Long2, IT::Long1, IT::Int}},
        {3, {IT{IT::Class_type{{"p", "A"}}}, IT{IT::Array_type{Type::INT}}}, {IT{IT::Uninitialized{{"p", "A"}, 0}}}},
    };
    k.instance_methods = {{method(u"m"), code}};
    CF::raw_classfile c = assemble_class(k);
    const auto& a = std::get<CF::Code>(c.methods[0].attributes.at(0).base());
    const auto* map = find_attribute<CF::StackMap>(a.attributes);
    ASSERT_NE(map, nullptr);
    namespace SM = CF::StackMapType;
    const auto& f0 = map->frames.at(0);
    EXPECT_EQ(f0.offset, 4);
    // Double1 and Double2 merge into one Double, Reference is written as Null, and
    // Uninitialized_this as UninitializedThis.
    EXPECT_EQ(f0.locals, (std::vector<CF::stack_map_type>{SM::Top{}, SM::Double{}, SM::Null{}, SM::UninitializedThis{}}));
    // Long2, Long1, Int comes out as Int, Long: the stack is reversed, and the two Long halves
    // merge into one entry.
    EXPECT_EQ(f0.stack, (std::vector<CF::stack_map_type>{SM::Int{}, SM::Long{}}));
    const auto& f1 = map->frames.at(1);
    ASSERT_EQ(f1.locals.size(), 2u);
    int array_class = std::get<SM::Object>(f1.locals[1]).class_index;
    EXPECT_EQ(utf8_at(c, std::get<Constant::Class>(c.constant_pool.at(array_class)).name_index), u"[I");
    // The Uninitialized type keeps offset 0, the new offset of the New at label 0.
    EXPECT_EQ(f1.stack, (std::vector<CF::stack_map_type>{SM::Uninitialized{0}}));
    // 2 bytes of frame count; frame 0 has 6 bytes of offset and counts, 4 one-byte locals and 2
    // one-byte stack entries; frame 1 has 6 bytes plus two Object entries and one Uninitialized
    // entry of 3 bytes each.
    EXPECT_EQ(map->length, 2u + (6 + 4 + 2) + (6 + 3 + 3 + 3));
    expect_lengths_match(c);

    // Each list is refused: a Long half alone, a Double half followed by something other than its
    // pair, Bottom, Last and Return_address.
    const std::vector<IT> broken[] = {{IT::Long1}, {IT::Long2}, {IT::Double1, IT::Int}, {IT::Bottom},
                                      {IT{IT::Last{1}}}, {IT{IT::Return_address{1}}}};
    for (const auto& locals : broken) {
        code.stack_map = {{0, locals, {}}};
        k.instance_methods = {{method(u"m"), code}};
        try {
            assemble_class(k);
            ADD_FAILURE() << "accepted " << Java::string_of_inferred_types(locals);
        } catch (const Assembler::Error& e) {
            EXPECT_EQ(e.message, "invalid stack map");
        }
    }
}

TEST(AssemblyTest, AttributesOfClassesFieldsAndMethods) {
    Java::java_class k = base_class();
    k.flags = {true, true};
    // The anonymous entry has no outer class, so both its outer class index and its name index are
    // written as 0.
    k.inner_classes = {{{"p", "A$B"}, {"p", "A"}, "B", {Modifier::PRIVATE, Modifier::STATIC}},
                       {{"p", "A$1"}, {}, "(anonymous)", {}}};
    Java::variable_decl f = field(u"K", {Modifier::STATIC, Modifier::FINAL});
    f.constant = Java::constant_value::Int{Xint::xint32::wide(100000)};
    f.flags = {true, false};
    k.class_variables = {f};
    Java::method_decl m = method(u"m");
    m.exceptions = {{"java", "io", "IOException"}};
    m.flags = {false, true};
    k.instance_methods = {{m, returning}};
    // The flags pair gives Synthetic when its first is set and Deprecated when its second is set.
    CF::raw_classfile c = assemble_class(k);

    // The class attributes come as Synthetic, Deprecated, then InnerClasses; SourceFile is missing
    // because none is set.
    ASSERT_EQ(c.attributes.size(), 3u);  // no SourceFile
    EXPECT_TRUE(std::holds_alternative<CF::Synthetic>(c.attributes[0].base()));
    EXPECT_TRUE(std::holds_alternative<CF::Deprecated>(c.attributes[1].base()));
    const auto& inner = std::get<CF::InnerClasses>(c.attributes[2].base()).classes;
    // PRIVATE | STATIC encodes to 0x0002 | 0x0008 = 0x000A.
    EXPECT_EQ(inner.at(0).inner_access_flags, 0x000A);
    EXPECT_NE(inner[0].outer_class_index, 0);
    EXPECT_EQ(utf8_at(c, inner[0].inner_name_index), u"B");
    EXPECT_EQ(inner.at(1).outer_class_index, 0);
    EXPECT_EQ(inner[1].inner_name_index, 0);

    const auto& fa = c.fields.at(0).attributes;
    ASSERT_EQ(fa.size(), 2u);
    const auto& cv = std::get<CF::ConstantValue>(fa[0].base());
    EXPECT_EQ(c.constant_pool.at(cv.constantvalue_index),
              Constant::pool_entry(Constant::Integer{Xint::xint32::wide(100000)}));
    EXPECT_TRUE(std::holds_alternative<CF::Synthetic>(fa[1].base()));

    // The method's attributes come as Deprecated, then Exceptions, then Code.
    const auto& ma = c.methods.at(0).attributes;
    ASSERT_EQ(ma.size(), 3u);
    EXPECT_TRUE(std::holds_alternative<CF::Deprecated>(ma[0].base()));
    EXPECT_EQ(std::get<CF::Exceptions>(ma[1].base()).exception_index_table.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<CF::Code>(ma[2].base()));
    expect_lengths_match(c);
}

// STATIC has no class access bit and SUPER has no method access bit, so each fails with the name
// of the encoder that found it.
TEST(AssemblyTest, ModifiersWithoutABitFail) {
    Java::java_class k = base_class();
    k.modifiers = {Modifier::PUBLIC, Modifier::STATIC};
    try {
        assemble_class(k);
        ADD_FAILURE();
    } catch (const Assembler::Error& e) {
        EXPECT_EQ(e.message, "encode_class_access_flag");
    }
    k = base_class();
    k.instance_methods = {{method(u"m", {Modifier::SUPER}), returning}};
    try {
        assemble_class(k);
        ADD_FAILURE();
    } catch (const Assembler::Error& e) {
        EXPECT_EQ(e.message, "encode_element_access_flag");
    }
    EXPECT_THROW(encode_element_access_flag({Modifier::THREADSAFE}), Assembler::Error);
    // The 12 element modifiers together set every bit of 0x0FFF.
    EXPECT_EQ(encode_element_access_flag({Modifier::PUBLIC, Modifier::PRIVATE, Modifier::PROTECTED, Modifier::STATIC,
                                          Modifier::FINAL, Modifier::SYNCHRONIZED, Modifier::VOLATILE,
                                          Modifier::TRANSIENT, Modifier::NATIVE, Modifier::INTERFACE,
                                          Modifier::ABSTRACT, Modifier::STRICTFP}),
              0x0FFF);
    // INTERFACE 0x0200, ABSTRACT 0x0400 and FINAL 0x0010 give 0x0610.
    EXPECT_EQ(encode_class_access_flag({Modifier::INTERFACE, Modifier::ABSTRACT, Modifier::FINAL}), 0x0610);
    EXPECT_EQ(encode_class_access_flag({}), 0);
}

// The line number's label 5 names no instruction; the only label is 0, so lookup throws NotFound.
TEST(AssemblyTest, LabelsOutsideTheCodeAreNotFound) {
    Java::java_class k = base_class();
    Java::method_code code = returning;
    code.line_numbers = {{5, 1}};
    k.instance_methods = {{method(u"m"), code}};
    EXPECT_THROW(assemble_class(k), NotFound);
}

}  // namespace
