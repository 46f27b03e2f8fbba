#include <gtest/gtest.h>

#include <string>

#include "toolkit/assembler/encoder.hpp"
#include "toolkit/java.hpp"

using namespace Assembler;
using Java::constant_value;
using Java::number_kind;
using Java::Type;
using JI = Java::java_instruction;
using bytes = std::vector<std::uint8_t>;

namespace {

Java::labelled_instruction at(int l, Java::java_instruction i) { return {l, std::move(i)}; }

bytes encode(std::vector<Java::labelled_instruction> instructions) {
    constant_pool pool;
    pool.initialize({});
    return assemble_code(pool, instructions).code;
}

// Encodes the instructions and expects Assembler::Error with the text.
void expect_error(std::vector<Java::labelled_instruction> instructions, const std::string& message) {
    constant_pool pool;
    pool.initialize({});
    try {
        assemble_code(pool, instructions);
        ADD_FAILURE() << "no failure, expected " << message;
    } catch (const Assembler::Error& e) {
        EXPECT_EQ(e.message, message);
    }
}

TEST(EncoderTest, ChoosesTheShortestFormForEachInstruction) {
    struct Case {
        JI instruction;
        bytes expected;
    };
    const Java::method_ref m{{"I"}, u"f", {Type::INT, Type::LONG, Type::CLASS({"java", "lang", "String"})}, Type::VOID};
    const Case cases[] = {
        {JI::Load{number_kind::I, {3}}, {29}},
        {JI::Load{number_kind::I, {4}}, {21, 4}},
        {JI::Load{number_kind::I, {300}}, {196, 21, 1, 44}},
        {JI::Load{number_kind::D, {1}}, {39}},
        {JI::Aload{{0}}, {42}},
        {JI::Aload{{255}}, {25, 255}},
        {JI::Store{number_kind::L, {2}}, {65}},
        {JI::Store{number_kind::F, {9}}, {56, 9}},
        {JI::Astore{{256}}, {196, 58, 1, 0}},
        {JI::Iinc{{5}, 128}, {196, 132, 0, 5, 0, 128}},
        {JI::Iinc{{5}, -128}, {132, 5, 128}},
        {JI::Iinc{{256}, 1}, {196, 132, 1, 0, 0, 1}},
        {JI::Push{127}, {16, 127}},
        {JI::Push{128}, {17, 0, 128}},
        {JI::Push{-129}, {17, 255, 127}},
        {JI::Const{number_kind::I, -1}, {2}},
        {JI::Const{number_kind::D, 1}, {15}},
        {JI::Convert{number_kind::I, number_kind::L}, {133}},
        {JI::Convert{number_kind::L, number_kind::I}, {136}},
        {JI::Convert{number_kind::D, number_kind::F}, {144}},
        {JI::Convert{number_kind::F, number_kind::D}, {141}},
        {JI::Arith{number_kind::D, Java::arith_op::Rem}, {115}},
        {JI::Shift{Java::integer_kind::L, Java::shift_op::Ushr}, {125}},
        {JI::Logic{Java::integer_kind::I, Java::logic_op::Xor}, {130}},
        {JI::Neg{number_kind::F}, {118}},
        {JI::Return{number_kind::L}, {173}},
        {JI::Simple::Return, {177}},
        {JI::Simple::Swap, {95}},
        {JI::Simple::I2s, {147}},
        {JI::Compare{Java::compare_op::Dcmpg}, {152}},
        {JI::ArrayLoad{Java::array_kind::SA}, {53}},
        {JI::ArrayStore{Java::array_kind::AA}, {83}},
        {JI::Pop{2}, {88}},
        {JI::Newarray{Type::BOOLEAN}, {188, 4}},
        {JI::Newarray{Type::LONG}, {188, 11}},
        {JI::Ret{{3}}, {169, 3}},
        {JI::Ret{{256}}, {196, 169, 1, 0}},
        // Class 2 (its Utf8 at 1), NameAndType 5, InterfaceMethodref 6; count 1 + 1 + 2 + 1.
        {JI::Invoke{Java::invoke_kind::Interface, m}, {185, 0, 6, 5, 0}},
        {JI::Multianewarray{Type::array_of(Type::INT, 2), 2}, {197, 0, 2, 2}},
        {JI::Anewarray{Type::CLASS({"a", "B"})}, {189, 0, 2}},
        {JI::Ldc{constant_value::Long{Xint::xint64::small(1)}}, {20, 0, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(encode({at(0, c.instruction)}), c.expected) << Java::string_of_instruction(c.instruction);
}

TEST(EncoderTest, ConditionsMapToTheirOpcodes) {
    using C = Java::condition;
    const std::pair<C, int> cases[] = {{C::Eq, 153}, {C::Ne, 154}, {C::Lt, 155}, {C::Ge, 156}, {C::Gt, 157}, {C::Le, 158}};
    for (auto [cond, opcode] : cases) {
        EXPECT_EQ(encode({at(0, JI::If{cond, 0})}), (bytes{std::uint8_t(opcode), 0, 0}));
        EXPECT_EQ(encode({at(0, JI::IfIcmp{cond, 0})}), (bytes{std::uint8_t(opcode + 6), 0, 0}));
    }
}

TEST(EncoderTest, BranchOffsetsAreMeasuredInTheNewCode) {
    // Labels from an old layout (wide forms) are laid out anew: goto to the next instruction
    // writes 3; a backward jump of 10 bytes writes FF F6.
    bytes forward = encode({at(0, JI::Goto{100}), at(100, JI::Simple::Return)});
    EXPECT_EQ(forward, (bytes{167, 0, 3, 177}));
    std::vector<Java::labelled_instruction> back;
    for (int k = 0; k < 10; ++k) back.push_back(at(k * 7, JI::Simple::Nop));
    back.push_back(at(70, JI::Goto{0}));
    bytes code = encode(back);
    EXPECT_EQ(bytes(code.end() - 3, code.end()), (bytes{167, 0xFF, 0xF6}));
}

TEST(EncoderTest, SwitchPaddingFollowsTheSwitchOffset) {
    JI table = JI::Tableswitch{9, 1, 2, {9, 9}};
    // At offset 0: opcode, 3 zero bytes, default, low, high, two targets.
    bytes at0 = encode({at(0, table), at(9, JI::Simple::Return)});
    ASSERT_EQ(at0.size(), 1u + 3 + 12 + 8 + 1);
    EXPECT_EQ(bytes(at0.begin(), at0.begin() + 8), (bytes{170, 0, 0, 0, 0, 0, 0, 24}));
    // At offset 3: no padding; offsets measured from the switch.
    bytes at3 = encode({at(0, JI::Simple::Nop), at(1, JI::Simple::Nop), at(2, JI::Simple::Nop), at(3, table),
                        at(9, JI::Simple::Return)});
    ASSERT_EQ(at3.size(), 3u + 1 + 12 + 8 + 1);
    EXPECT_EQ(bytes(at3.begin() + 3, at3.begin() + 8), (bytes{170, 0, 0, 0, 21}));
    JI lookup = JI::Lookupswitch{9, {{-1, 9}}};
    bytes l = encode({at(0, JI::Simple::Nop), at(1, lookup), at(9, JI::Simple::Return)});
    EXPECT_EQ(l, (bytes{0, 171, 0, 0, 0, 0, 0, 19, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 19, 177}));
}

TEST(EncoderTest, LdcSizeDependsOnThePoolIndexBeforeOffsetsAreFixed) {
    // 255 constants fill indexes 1..255; the 256th gets ldc_w, and the branch over it counts it.
    constant_pool pool;
    pool.initialize({});
    for (int v = 0; v < 255; ++v) pool.get_index(Constant::Integer{Xint::xint32::wide(1000 + v)});
    std::vector<Java::labelled_instruction> code{
        at(0, JI::Goto{10}),
        at(3, JI::Ldc{constant_value::Int{Xint::xint32::wide(1254)}}),  // index 255
        at(5, JI::Ldc{constant_value::Int{Xint::xint32::wide(5000)}}),  // index 256
        at(10, JI::Simple::Return),
    };
    EXPECT_EQ(instruction_size(pool, 3, code[1].second), 2);
    auto result = assemble_code(pool, code);
    EXPECT_EQ(result.code, (bytes{167, 0, 8, 18, 255, 19, 1, 0, 177}));
    EXPECT_EQ(result.labels.offset_of(10), 8);
}

TEST(EncoderTest, InstructionsWithoutAnEncodingFail) {
    expect_error({at(0, JI::Const{number_kind::I, 6})}, "illegal instruction");
    expect_error({at(0, JI::Const{number_kind::L, 2})}, "illegal instruction");
    expect_error({at(0, JI::Convert{number_kind::F, number_kind::F})}, "illegal instruction");
    expect_error({at(0, JI::Pop{3})}, "pop");
    expect_error({at(0, JI::Newarray{Type::VOID})}, "newarray");
    expect_error({at(0, JI::Newarray{Type::CLASS({"A"})})}, "newarray");
}

TEST(EncoderTest, OperandsThatDoNotFitFailInsteadOfBeingCut) {
    expect_error({at(0, JI::Push{40000})}, "push value 40000 does not fit in 16 bits");
    expect_error({at(0, JI::Iinc{{1}, -40000})}, "iinc increment -40000 does not fit in 16 bits");
    expect_error({at(0, JI::Load{number_kind::I, {70000}})}, "local slot 70000 does not fit in 16 bits");
    expect_error({at(0, JI::Ret{{-1}})}, "local slot -1 does not fit in 16 bits");
    expect_error({at(0, JI::Multianewarray{Type::array_of(Type::INT, 300), 300})},
                 "multianewarray dimensions 300 do not fit in 8 bits");
    // A branch in its short form whose offset does not fit.
    constant_pool pool;
    pool.initialize({});
    label_map labels;
    labels.bind(0, 0);
    labels.bind(1, 40000);
    std::vector<std::uint8_t> code(3);
    try {
        assemble_instruction(pool, labels, code, 0, at(0, JI::Goto{1}));
        ADD_FAILURE() << "no failure";
    } catch (const Assembler::Error& e) {
        EXPECT_EQ(e.message, "branch offset 40000 does not fit in 16 bits");
    }
    // Code longer than 65,535 bytes.
    std::vector<Java::labelled_instruction> longer;
    for (int k = 0; k < 65536; ++k) longer.push_back(at(k, JI::Simple::Nop));
    expect_error(longer, "code length 65536 exceeds 65535 bytes");
    longer.pop_back();
    EXPECT_EQ(encode(longer).size(), 65535u);
}

// Nops from label `from` on, one per label, up to (not including) label `to`.
void nops(std::vector<Java::labelled_instruction>& code, int from, int to) {
    for (int k = from; k < to; ++k) code.push_back(at(k, JI::Simple::Nop));
}

int s4_at(const bytes& code, int at) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(code[at]) << 24 | code[at + 1] << 16 |
                                     code[at + 2] << 8 | code[at + 3]);
}

TEST(EncoderTest, BranchesBeyond32KTakeTheirLongForms) {
    // 0: goto 40003 (goto_w); 5: ifeq 40003 (ifne +8, goto_w); 13: jsr 40003 (jsr_w);
    // 18: ifnull 20 (short); then nops up to 40003 and a backward if_icmplt to 0.
    std::vector<Java::labelled_instruction> code{
        at(0, JI::Goto{40003}), at(3, JI::If{Java::condition::Eq, 40003}), at(6, JI::Jsr{40003}),
        at(9, JI::Ifnull{12})};
    nops(code, 12, 40003);
    code.push_back(at(40003, JI::IfIcmp{Java::condition::Lt, 0}));
    code.push_back(at(40006, JI::Simple::Return));
    constant_pool pool;
    pool.initialize({});
    auto result = assemble_code(pool, code);
    const bytes& b = result.code;
    const int end = result.labels.offset_of(40003);
    EXPECT_EQ(end, 21 + (40003 - 12));
    EXPECT_EQ(b[0], 200);
    EXPECT_EQ(s4_at(b, 1), end);
    EXPECT_EQ(bytes(b.begin() + 5, b.begin() + 9), (bytes{154, 0, 8, 200}));  // ifne over goto_w
    EXPECT_EQ(s4_at(b, 9), end - 8);
    EXPECT_EQ(b[13], 201);
    EXPECT_EQ(s4_at(b, 14), end - 13);
    EXPECT_EQ(bytes(b.begin() + 18, b.begin() + 21), (bytes{198, 0, 3}));  // short ifnull
    EXPECT_EQ(bytes(b.begin() + end, b.begin() + end + 4), (bytes{162, 0, 8, 200}));  // if_icmpge over goto_w
    EXPECT_EQ(s4_at(b, end + 4), -(end + 3));
    EXPECT_EQ(b.back(), 177);
    EXPECT_EQ(result.long_branch_continuations, (std::vector<Java::label>{6, 40006}));
}

TEST(EncoderTest, LongFormsSettleOverSeveralPasses) {
    // The goto at 0 reaches 32,767 bytes in the short layout, so it fits; but the ifeq
    // behind it needs its long form, which pushes the goto's target 5 bytes on, so the goto
    // needs its long form in the second pass. ifnull and if_acmpne flip to their opposites.
    std::vector<Java::labelled_instruction> code{at(0, JI::Goto{32767}), at(3, JI::Ifnull{40000}),
                                                 at(6, JI::IfAcmpne{40000})};
    nops(code, 9, 32767);
    code.push_back(at(32767, JI::Simple::Nop));
    nops(code, 32768, 40000);
    code.push_back(at(40000, JI::Simple::Return));
    constant_pool pool;
    pool.initialize({});
    auto result = assemble_code(pool, code);
    const bytes& b = result.code;
    EXPECT_EQ(b[0], 200);
    EXPECT_EQ(s4_at(b, 1), result.labels.offset_of(32767));
    EXPECT_EQ(bytes(b.begin() + 5, b.begin() + 9), (bytes{199, 0, 8, 200}));
    EXPECT_EQ(bytes(b.begin() + 13, b.begin() + 17), (bytes{165, 0, 8, 200}));
    EXPECT_EQ(result.labels.offset_of(9), 21);
    // Without the far branches every branch stays short.
    std::vector<Java::labelled_instruction> near{at(0, JI::Goto{32767})};
    nops(near, 3, 32767);
    near.push_back(at(32767, JI::Simple::Return));
    bytes short_form = encode(near);
    EXPECT_EQ(bytes(short_form.begin(), short_form.begin() + 3), (bytes{167, 0x7F, 0xFF}));
    // Code that exceeds 65,535 bytes only with its long forms still fails.
    std::vector<Java::labelled_instruction> full{at(0, JI::If{Java::condition::Eq, 65532})};
    nops(full, 3, 65532);
    full.push_back(at(65532, JI::Simple::Return));
    expect_error(full, "code length 65538 exceeds 65535 bytes");
}

TEST(EncoderTest, ConditionalsThatMayBeFarWhateverThePool) {
    // An ifeq over an ldc and nops: with the ldc's constant below index 256 the offset is
    // 32,767 and fits; as ldc_w it would be 32,768. So the conditional may need its long
    // form in another pool, and the instruction after it is listed; a goto is never listed.
    std::vector<Java::labelled_instruction> code{at(0, JI::If{Java::condition::Eq, 40000}),
                                                 at(3, JI::Ldc{constant_value::Int{Xint::xint32::wide(100000)}}),
                                                 at(5, JI::Goto{40000})};
    nops(code, 8, 8 + 32767 - 8);
    code.push_back(at(40000, JI::Simple::Return));
    constant_pool pool;
    pool.initialize({});
    auto result = assemble_code(pool, code);
    EXPECT_EQ(bytes(result.code.begin(), result.code.begin() + 3), (bytes{153, 0x7F, 0xFF}));
    EXPECT_TRUE(result.long_branch_continuations.empty());
    EXPECT_EQ(possible_long_branch_continuations(code), (std::vector<Java::label>{3}));
    code[0].second = JI::If{Java::condition::Eq, 5};
    EXPECT_TRUE(possible_long_branch_continuations(code).empty());
}

TEST(EncoderTest, TargetWithoutAnInstructionIsNotFound) {
    constant_pool pool;
    pool.initialize({});
    EXPECT_THROW(assemble_code(pool, {at(0, JI::Goto{7})}), NotFound);
    EXPECT_THROW(assemble_code(pool, {at(0, JI::Lookupswitch{0, {{1, 5}}})}), NotFound);
}

TEST(LabelMapTest, EndsOfRangesStayInsideTheCode) {
    constant_pool pool;
    pool.initialize({});
    // Old labels 0, 3, 6 (three-byte instructions), new sizes 1 each.
    auto result = assemble_code(pool, {at(0, JI::Load{number_kind::I, {0}}), at(3, JI::Load{number_kind::I, {1}}),
                                       at(6, JI::Simple::Return)});
    const label_map& labels = result.labels;
    EXPECT_EQ(labels.code_length(), 3);
    EXPECT_EQ(labels.offset_of(6), 2);
    EXPECT_THROW(labels.offset_of(9), NotFound);
    EXPECT_EQ(labels.end_offset_of(6), 2);
    EXPECT_EQ(labels.end_offset_of(9), 3);  // the end of the old code
    EXPECT_EQ(labels.end_offset_of(1000), 3);
    EXPECT_THROW(labels.end_offset_of(4), NotFound);  // inside an instruction
    EXPECT_EQ(labels.range_end_offset(0, 9), 3);
    EXPECT_EQ(labels.range_end_offset(0, 500), 3);
    EXPECT_EQ(labels.range_end_offset(3, 3), 2);
    EXPECT_EQ(labels.range_end_offset(3, 2), 2);  // ends inside an instruction: up to the next one
    EXPECT_EQ(labels.range_end_offset(3, 0), 1);
}

TEST(LabelMapTest, LabelsOutOfOrderAndRepeated) {
    label_map labels;
    labels.bind(5, 0);
    labels.bind(2, 1);
    labels.bind(5, 2);  // hides the first binding
    labels.set_code_length(3);
    EXPECT_EQ(labels.offset_of(5), 2);
    EXPECT_EQ(labels.offset_of(2), 1);
    EXPECT_THROW(labels.offset_of(3), NotFound);
    EXPECT_EQ(labels.end_offset_of(6), 3);
    EXPECT_EQ(labels.range_end_offset(2, 2), 2);
}

TEST(EncoderTest, ArgumentSlotsCountLongAndDoubleTwice) {
    EXPECT_EQ(argument_slots({}), 0);
    EXPECT_EQ(argument_slots({Type::LONG, Type::DOUBLE, Type::ARRAY(Type::LONG), Type::BOOLEAN}), 6);
}

}  // namespace
