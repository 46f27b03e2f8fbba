// Transfer rules of single instructions: what reaches the next instruction and which
// handlers receive the state.
#include "toolkit/verifier/tests/verifier_support.hpp"

using namespace verifier_test;
using K = Java::number_kind;
using S = I::Simple;

namespace {

class Effects : public ::testing::Test {
protected:
    void SetUp() override { add_classes(env_); }
    Hierarchy::environment env_;
};

TEST_F(Effects, StateBeforeTheLastInstruction) {
    Java::constant_value::Long two{};
    struct row {
        const char* what;
        std::vector<java_instruction> code;
        std::string state;  // before the last instruction
    };
    const row rows[] = {
        {"nop passes the state", {iconst(1), store(K::I, 1), simple(S::Nop), ret()}, "top,int,top,top | [] | [[]]"},
        {"lstore", {I::Const{K::L, 0}, store(K::L, 1), ret()}, "top,long#1,long#2,top | [] | [[]]"},
        {"ldc of a string",
         {I::Ldc{Java::constant_value{Java::constant_value::String{Unicode::of_string("s")}}}, ret()},
         "top,top,top,top | java.lang.String::[] | [[]]"},
        {"ldc of a long", {I::Ldc{Java::constant_value{two}}, ret()}, "top,top,top,top | long#2::long#1::[] | [[]]"},
        {"dup on an empty stack sends nothing", {simple(S::Dup), ret()}, "bottom,bottom,bottom,bottom | * | []"},
        {"aaload of the null constant gives the null reference",
         {simple(S::Aconst_null), iconst(0), I::ArrayLoad{Java::array_kind::AA}, ret()},
         "top,top,top,top | reference::[] | [[]]"},
        {"aaload of an int ends the path",
         {iconst(0), iconst(0), I::ArrayLoad{Java::array_kind::AA}, ret()}, "bottom,bottom,bottom,bottom | * | []"},
        {"checkcast of the null constant gives the cast type",
         {simple(S::Aconst_null), I::Checkcast{Type::CLASS(cls("java.lang.String"))}, ret()},
         "top,top,top,top | java.lang.String::[] | [[]]"},
        {"aaload of a String[][] gives a String[]",
         {iconst(1), I::Anewarray{Type::ARRAY(Type::CLASS(cls("java.lang.String")))}, iconst(0),
          I::ArrayLoad{Java::array_kind::AA}, ret()},
         "top,top,top,top | java.lang.String[]::[] | [[]]"},
        {"dup_x2 and swap",
         {iconst(0), I::Const{K::F, 0}, simple(S::Aconst_null), simple(S::Dup_x2), simple(S::Swap), ret()},
         "top,top,top,top | float::reference::int::reference::[] | [[]]"},
        {"dup2_x1 of a long",
         {iconst(0), I::Const{K::L, 0}, simple(S::Dup2_x1), ret()},
         "top,top,top,top | long#2::long#1::int::long#2::long#1::[] | [[]]"},
        {"two copies of a new object become initialised; another new object stays",
         {new_("java.lang.Object"), new_("java.lang.StringBuffer"), simple(S::Dup), simple(S::Dup),
          invoke(Java::invoke_kind::Special, method("java.lang.StringBuffer", "<init>")), ret()},
         "top,top,top,top | java.lang.StringBuffer::java.lang.StringBuffer::java.lang.Object#0::[] | [[]]"},
        {"the new object in a local is initialised too",
         {new_("java.lang.Object"), simple(S::Dup), astore(1),
          invoke(Java::invoke_kind::Special, method("java.lang.Object", "<init>")), ret()},
         "top,java.lang.Object,top,top | [] | [[]]"},
        {"multianewarray",
         {iconst(1), iconst(2), I::Multianewarray{Type::array_of(Type::INT, 3), 2}, ret()},
         "top,top,top,top | int[][][]::[] | [[]]"},
        {"getfield of a long",
         {simple(S::Aconst_null),
          I::Get{Java::field_access::Virtual, {cls("a.B"), Unicode::of_string("f"), Type::LONG}}, ret()},
         "top,top,top,top | long#2::long#1::[] | [[]]"},
        {"lshl",
         {I::Const{K::L, 0}, iconst(1), I::Shift{Java::integer_kind::L, Java::shift_op::Shl}, ret()},
         "top,top,top,top | long#2::long#1::[] | [[]]"},
        {"d2i", {I::Const{K::D, 0}, I::Convert{K::D, K::I}, ret()}, "top,top,top,top | int::[] | [[]]"},
    };
    for (const auto& r : rows) {
        auto s = infer_static(env_, body(r.code, 3));
        EXPECT_EQ(state_at(s, static_cast<Java::label>(r.code.size() - 1)), r.state) << r.what << "\n" << dump(s);
    }
}

TEST_F(Effects, ExceptionFlows) {
    // The body, then handlers for java.io.IOException and ArithmeticException covering labels
    // 1 up to the body's last instruction (a return, which may throw) and one for
    // InterruptedException covering label 0 only (which throws nothing in every body below),
    // each a pop and a return.
    auto with_handlers = [](std::vector<java_instruction> code) {
        const auto h = static_cast<Java::label>(code.size());
        for (int k = 0; k < 3; ++k) {
            code.push_back(I::Pop{1});
            code.push_back(ret());
        }
        return body(code, 1,
                    {{cls("java.io.IOException"), 1, h - 1, h},
                     {cls("java.lang.ArithmeticException"), 1, h - 1, h + 2},
                     {cls("java.lang.InterruptedException"), 0, 1, h + 4}});
    };
    auto reached = [](const Verifier::analysis_result& r, std::size_t h) {
        std::string out;
        for (std::size_t k = 0; k < 3; ++k) out += r.state_table.at(h + 2 * k).call_stacks.empty() ? "-" : "+";
        return out;
    };
    // A call of a method that declares IOException may throw it, and as any call may throw a
    // RuntimeException, the handler of one of its subclasses may catch what it throws.
    const auto call = with_handlers(
        {simple(S::Aconst_null),
         invoke(Java::invoke_kind::Virtual, method("java.io.InputStream", "read", {}, Type::INT)), I::Pop{1}, ret()});
    Verifier::method_inference m(env_, Verifier::init_method_states(true, Type::CLASS(cls("t.Test")), {}, call), call);
    EXPECT_EQ(m.handlers_for_exception(cls("java.io.IOException"), 1), std::vector<Java::label>{4});
    EXPECT_EQ(m.handlers_for_exception(cls("java.lang.RuntimeException"), 1), std::vector<Java::label>{6});
    EXPECT_EQ(m.handlers_for_exception(cls("java.lang.ArithmeticException"), 1), std::vector<Java::label>{6});
    EXPECT_EQ(m.handlers_for_exception(cls("java.lang.Error"), 1), std::vector<Java::label>{});
    EXPECT_EQ(m.handlers_for_exception(cls("java.io.IOException"), 0), std::vector<Java::label>{});
    // The sweeps alone: what the exception flows of the instructions bring to the handlers.
    auto flows = [&](const Java::method_code& code) {
        Verifier::method_inference m(env_, Verifier::init_method_states(true, Type::CLASS(cls("t.Test")), {}, code), code);
        while (m.sweep()) {
        }
        return std::move(m.result);
    };
    // The phone checks a handler's frame at every instruction of its range that may throw,
    // whatever the handler catches: so each such instruction reaches every handler whose
    // range holds it.
    auto r = flows(call);
    EXPECT_EQ(reached(r, 4), "++-") << dump(r);
    // Division and remainder of every kind may throw ArithmeticException.
    for (auto k : {K::I, K::L, K::F, K::D})
        for (auto op : {Java::arith_op::Div, Java::arith_op::Rem}) {
            r = flows(with_handlers(
                {I::Const{k, 1}, I::Const{k, 1}, I::Arith{k, op}, I::Pop{Java::number_kind_size(k)}, ret()}));
            EXPECT_EQ(reached(r, 5), "++-") << dump(r);
        }
    // A return may throw IllegalMonitorStateException.
    r = flows(with_handlers({simple(S::Nop), ret(), ret()}));
    EXPECT_EQ(reached(r, 3), "++-") << dump(r);
    // Instructions that throw nothing reach no handler in the default mode; once the body
    // settles, the inference gives such handlers the states of their ranges.
    const auto quiet = with_handlers({iconst(1), iconst(2), I::Arith{K::I, Java::arith_op::Add}, I::Pop{1}, ret()});
    r = flows(quiet);
    EXPECT_EQ(reached(r, 5), "---") << dump(r);
    r = infer_static(env_, quiet);
    EXPECT_EQ(reached(r, 5), "+++") << dump(r);
}

}  // namespace
