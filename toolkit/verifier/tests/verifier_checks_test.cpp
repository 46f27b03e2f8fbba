// The operand checks: every failure code with a small fixture, the lines written before
// codes 3 and 4, the instructions that pass, and the entry points with their progress lines.
#include "toolkit/verifier/tests/verifier_support.hpp"

using namespace verifier_test;
using K = Java::number_kind;
using S = I::Simple;
using A = Java::array_kind;

namespace {

class Checks : public ::testing::Test {
protected:
    void SetUp() override { add_classes(env_); }
    Hierarchy::environment env_;
};

struct outcome {
    std::string failure;  // "Verifier.Verification 7", "Verifier.Error \"RET 2\"", "passes"
    std::string out;      // what was written to standard output
};

// Inference and checks of a static method of t.Test over the body.
outcome verify(Hierarchy::environment& env, const Java::method_code& code, std::vector<Type> params = {}) {
    Java::method_decl d;
    d.modifiers = {Java::Modifier::STATIC};
    d.name = Unicode::of_string("m");
    d.parameters = std::move(params);
    testing::internal::CaptureStdout();
    outcome o{"passes", ""};
    try {
        Verifier::verify_method(env, Type::CLASS(cls("t.Test")), {d, code});
    } catch (const Failure& f) {
        o.failure = f.name() + " " + f.values();
    }
    o.out = testing::internal::GetCapturedStdout();
    return o;
}

java_instruction array_of(Type element) {
    return element.is_primitive() ? java_instruction{I::Newarray{element}} : java_instruction{I::Anewarray{element}};
}

TEST_F(Checks, FailureCodes) {
    const Type object = Type::CLASS(cls("java.lang.Object"));
    const Type string = Type::CLASS(cls("java.lang.String"));
    auto init = [](const char* c) { return invoke(Java::invoke_kind::Special, method(c, "<init>")); };
    Java::method_code dead;
    dead.instructions = {{0, I::Goto{6}}, {3, I::Goto{6}}, {6, ret()}};
    struct row {
        int code;
        Java::method_code body;
        std::vector<Type> params = {};
    };
    const row rows[] = {
        // Inside a subroutine slot 2 holds its own placeholder on one path and slot 1's on
        // the other.
        {1, body({I::Jsr{2}, ret(), astore(0), iconst(0), I::If{Java::condition::Eq, 7}, load(K::I, 1), store(K::I, 2),
                  I::Ret{Java::local_slot{0}}})},
        {2, body({I::Pop{1}, ret()})},
        {5, body({})},
        {6, dead},
        {7, body({load(K::I, 1), ret()})},
        {8, body({iconst(0), store(K::I, 1), load(K::L, 1), ret()})},
        {9, body({load(K::F, 0), ret()})},
        {10, body({I::Const{K::L, 0}, store(K::L, 1), load(K::D, 1), ret()})},
        {11, body({iconst(0), store(K::I, 1), aload(1), ret()})},
        {12, body({iconst(0), astore(1), ret()})},
        {13, body({iconst(0), iconst(0), I::ArrayLoad{A::AA}, ret()})},
        {13, body({iconst(1), array_of(object), simple(S::Aconst_null), I::ArrayLoad{A::AA}, ret()})},
        {14, body({iconst(1), array_of(Type::CHAR), iconst(0), I::ArrayLoad{A::BA}, ret()})},
        {15, body({iconst(1), array_of(object), iconst(0), iconst(0), I::ArrayStore{A::AA}, ret()})},
        {15, body({simple(S::Aconst_null), iconst(0), I::Const{K::F, 0}, I::ArrayStore{A::AA}, ret()})},
        {17, body({iconst(0), iconst(0), simple(S::Aconst_null), I::ArrayStore{A::AA}, ret()})},
        {17, body({simple(S::Aconst_null), simple(S::Aconst_null), simple(S::Aconst_null), I::ArrayStore{A::AA},
                   ret()})},
        {18, body({iconst(1), array_of(Type::INT), iconst(0), iconst(0), I::ArrayStore{A::BA}, ret()})},
        {19, body({simple(S::Aconst_null), init("java.lang.Object"), ret()})},
        {20, body({ret(), init("java.lang.Object"), ret()})},
        {21, body({iconst(0), I::Instanceof{object}, I::Pop{1}, ret()})},
        {22, body({iconst(0), I::Checkcast{string}, I::Pop{1}, ret()})},
        {23, body({iconst(0), simple(S::Arraylength), I::Pop{1}, ret()})},
        {23, body({aload(0), simple(S::Arraylength), I::Pop{1}, ret()}), {object}},
        {24, body({iconst(0), simple(S::Athrow)})},
        {24, body({iconst(1), array_of(object), simple(S::Athrow)})},
        {25, body({iconst(0), simple(S::Monitorenter), ret()})},
        {26, body({iconst(0), simple(S::Monitorexit), ret()})},
        // An iload of a slot that nothing reached holds Bottom.
        {7, body({ret(), load(K::I, 0), I::Pop{1}, ret()})},
    };
    for (const auto& r : rows) {
        outcome o = verify(env_, r.body, r.params);
        EXPECT_EQ(o.failure, "Verifier.Verification " + std::to_string(r.code));
        EXPECT_EQ(o.out, "") << r.code;
    }
}

TEST_F(Checks, LinesBeforeCodes3And4) {
    struct row {
        Java::method_code body;
        std::string failure, lines;
        std::vector<Type> params = {};
    };
    const row rows[] = {
        {body({I::Const{K::F, 0}, simple(S::I2b), I::Pop{1}, ret()}), "Verifier.Verification 3", "int\nfloat::[]\n"},
        // An iadd that the inference never reached.
        {body({ret(), I::Arith{K::I, Java::arith_op::Add}, ret()}), "Verifier.Verification 4", "int,int\n*\n"},
        {body({I::Const{K::F, 0}, iconst(0), I::Compare{Java::compare_op::Fcmpl}, ret()}), "Verifier.Verification 3",
         "float,float\nint::float::[]\n"},
        {body({iconst(1), array_of(Type::BYTE), iconst(0), I::ArrayLoad{A::CA}, ret()}), "Verifier.Verification 3",
         "char[]\nbyte[]::[]\n"},
        {body({I::Const{K::L, 0}, I::Return{K::D}}), "Verifier.Verification 3",
         "double#2,double#1\nlong#2::long#1::[]\n"},
        {body({iconst(0), I::Return{K::L}}), "Verifier.Verification 3", "long#2,long#1\nint::[]\n"},
        {body({aload(0), invoke(Java::invoke_kind::Virtual, method("java.lang.String", "length", {}, Type::INT)),
               ret()}),
         "Verifier.Verification 3",
         "java.lang.String\njava.lang.Object::[]\n",
         {Type::CLASS(cls("java.lang.Object"))}},
        {body({iconst(0),
               invoke(Java::invoke_kind::Static, method("java.lang.Math", "max", {Type::INT, Type::INT}, Type::INT)),
               ret()}),
         "Verifier.Verification 2", ""},
    };
    for (const auto& r : rows) {
        outcome o = verify(env_, r.body, r.params);
        EXPECT_EQ(o.failure, r.failure);
        EXPECT_EQ(o.out, r.lines);
    }
}

TEST_F(Checks, Passing) {
    const Type object = Type::CLASS(cls("java.lang.Object"));
    const Type string = Type::CLASS(cls("java.lang.String"));
    const std::vector<Java::method_code> bodies = {
        // saload and caload accept an int array.
        body({iconst(1), array_of(Type::INT), iconst(0), I::ArrayLoad{A::SA}, I::Pop{1}, ret()}),
        body({iconst(1), array_of(Type::INT), iconst(0), I::ArrayLoad{A::CA}, I::Pop{1}, ret()}),
        body({iconst(1), array_of(Type::BOOLEAN), iconst(0), I::ArrayLoad{A::BA}, I::Pop{1}, ret()}),
        // An int array passes for a byte array parameter.
        body({new_("java.lang.String"), simple(S::Dup), iconst(1), array_of(Type::INT),
              invoke(Java::invoke_kind::Special, method("java.lang.String", "<init>", {Type::ARRAY(Type::BYTE)})),
              I::Pop{1}, ret()}),
        // aastore of a String into an Object array, of null into any array.
        body({iconst(1), array_of(object), iconst(0), I::Ldc{Java::constant_value{Java::constant_value::String{}}},
              I::ArrayStore{A::AA}, ret()}),
        body({iconst(1), array_of(string), iconst(0), simple(S::Aconst_null), I::ArrayStore{A::AA}, ret()}),
        body({iconst(1), array_of(Type::ARRAY(Type::INT)), iconst(0), iconst(1), array_of(Type::INT),
              I::ArrayStore{A::AA}, ret()}),
        // aastore takes any reference value: the element type is checked when the store runs.
        body({iconst(1), array_of(string), iconst(0), new_("java.lang.Object"), simple(S::Dup),
              invoke(Java::invoke_kind::Special, method("java.lang.Object", "<init>")), I::ArrayStore{A::AA}, ret()}),
        body({iconst(1), array_of(string), iconst(0), iconst(1), array_of(Type::INT), I::ArrayStore{A::AA}, ret()}),
        // The null reference where an object or an array is used.
        body({simple(S::Aconst_null), I::Checkcast{string}, I::Pop{1}, simple(S::Aconst_null), I::Instanceof{object},
              I::Pop{1}, ret()}),
        body({simple(S::Aconst_null), simple(S::Arraylength), I::Pop{1}, ret()}),
        body({simple(S::Aconst_null), iconst(0), I::ArrayLoad{A::AA},
              invoke(Java::invoke_kind::Virtual, method("java.lang.Object", "hashCode", {}, Type::INT)), I::Pop{1},
              ret()}),
        body({simple(S::Aconst_null), iconst(0), I::ArrayLoad{A::BA}, I::Pop{1}, simple(S::Aconst_null), iconst(0),
              I::ArrayLoad{A::IA}, I::Pop{1}, ret()}),
        body({simple(S::Aconst_null), iconst(0), new_("java.lang.Object"), simple(S::Dup),
              invoke(Java::invoke_kind::Special, method("java.lang.Object", "<init>")), I::ArrayStore{A::AA}, ret()}),
        body({simple(S::Aconst_null), iconst(0), iconst(0), I::ArrayStore{A::BA}, simple(S::Aconst_null), iconst(0),
              iconst(0), I::ArrayStore{A::CA}, ret()}),
        body({simple(S::Aconst_null), simple(S::Monitorenter), simple(S::Aconst_null), simple(S::Monitorexit), ret()}),
        body({simple(S::Aconst_null), simple(S::Athrow)}),
        // new, dup, invokespecial <init>: the receiver is uninitialised.
        body({new_("java.lang.Object"), simple(S::Dup),
              invoke(Java::invoke_kind::Special, method("java.lang.Object", "<init>")), I::Pop{1}, ret()}),
        // ifnull and if_acmpeq take the null reference and arrays.
        body({simple(S::Aconst_null), I::Ifnull{2}, iconst(1), array_of(Type::INT), simple(S::Aconst_null),
              I::IfAcmpeq{6}, ret()}),
        // Shifts of a long by an int; a long compare.
        body({I::Const{K::L, 0}, iconst(3), I::Shift{Java::integer_kind::L, Java::shift_op::Shl}, I::Const{K::L, 0},
              I::Compare{Java::compare_op::Lcmp}, I::Pop{1}, ret()}),
    };
    for (std::size_t k = 0; k < bodies.size(); ++k) {
        outcome o = verify(env_, bodies[k]);
        EXPECT_EQ(o.failure, "passes") << k << "\n" << dump(infer_static(env_, bodies[k]));
    }
}

TEST_F(Checks, InterfacesAcceptAnyClass) {
    // A and B meet as java.lang.Object, which stands where Runnable is expected.
    std::string folder = compile({{"t/Pick.java", R"(package t;
public class Pick {
    static class A implements Runnable { public void run() {} }
    static class B implements Runnable { public void run() {} }
    static void go(boolean c) {
        Runnable r;
        if (c) r = new A(); else r = new B();
        r.run();
        take(r);
    }
    static void take(Runnable r) { r.run(); }
    static void array(Object[] a) { take(null); }
}
)"}});
    Hierarchy::environment env;
    add_classes(env, {folder});
    auto c = load_class(folder + "/t/Pick.class");
    auto r = infer(env, c, "go");
    EXPECT_EQ(state_at(r, label_of(r, "invokeinterface\tjava.lang.Runnable#run:()void")),
              "int,java.lang.Object,top | java.lang.Object::[] | [[]]")
        << dump(r);
    EXPECT_NO_THROW(Verifier::verify_states(env, r));
}

TEST_F(Checks, ProgressLines) {
    env_.options().verbose = true;
    outcome o = verify(env_, body({iconst(0), I::Pop{1}, ret()}));
    EXPECT_EQ(o.out, "analyzing method m\nverifying method m\n");
    o = verify(env_, body({iconst(0), simple(S::Arraylength), I::Pop{1}, ret()}));
    EXPECT_EQ(o.failure, "Verifier.Verification 23");
    EXPECT_EQ(o.out, "analyzing method m\nverifying method m\n");
    o = verify(env_, body({I::Pop{1}, ret()}));
    EXPECT_EQ(o.out, "analyzing method m\n");
    // Constructors and class initializers write nothing.
    Java::constructor_decl d;
    d.code = body({aload(0), invoke(Java::invoke_kind::Special, method("java.lang.Object", "<init>")), ret()});
    testing::internal::CaptureStdout();
    Verifier::verify_constructor(env_, Type::CLASS(cls("java.lang.String")), d);
    Java::class_initializer_decl ci;
    ci.code = body({ret()});
    Verifier::verify_class_initializer(env_, Type::CLASS(cls("java.lang.String")), ci);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// A body that needs more stack or locals than it declares fails with 27 or 28, wherever the
// excess lies; one that fits, exactly or with room to spare, passes.
TEST_F(Checks, DeclaredSizes) {
    auto sized = [](std::vector<java_instruction> is, int max_stack, int max_local,
                    std::vector<Java::exception_handler> handlers = {}) {
        Java::method_code c = body(std::move(is), max_local, std::move(handlers));
        c.max_stack = max_stack;
        return c;
    };
    struct row {
        int code;  // 0: passes
        Java::method_code body;
        std::vector<Type> params = {};
    };
    const row rows[] = {
        {27, sized({iconst(0), I::Pop{1}, ret()}, 0, 0)},
        {27, sized({iconst(0), simple(S::Dup), I::Pop{2}, ret()}, 1, 0)},
        {27, sized({I::Const{K::L, 0}, I::Pop{2}, ret()}, 1, 0)},
        // The caught exception on the handler's stack.
        {27, sized({ret(), I::Pop{1}, ret()}, 0, 0, {{{}, 0, 1, 1}})},
        {28, sized({iconst(0), store(K::I, 1), ret()}, 1, 0)},
        // Slot max_local, which the states hold but the body does not declare.
        {28, sized({iconst(0), store(K::I, 0), ret()}, 1, 0)},
        {28, sized({I::Const{K::L, 0}, store(K::L, 1), ret()}, 2, 2)},
        // In code that nothing reaches, and through ret.
        {28, sized({ret(), load(K::D, 1), I::Pop{2}, ret()}, 2, 2)},
        {28, sized({I::Jsr{2}, ret(), astore(0), I::Ret{Java::local_slot{1}}}, 1, 1)},
        {28, sized({ret()}, 0, 1), {Type::LONG}},
        {28, sized({ret()}, 0, 2), {Type::INT, Type::DOUBLE}},
        {0, sized({iconst(0), I::Pop{1}, ret()}, 1, 0)},
        {0, sized({I::Const{K::L, 0}, store(K::L, 1), ret()}, 2, 3)},
        {0, sized({ret(), I::Pop{1}, ret()}, 1, 0, {{{}, 0, 1, 1}})},
        {0, sized({ret()}, 0, 2), {Type::LONG}},
        {0, sized({iconst(0), simple(S::Dup), I::Pop{2}, ret()}, 9, 9), {Type::INT}},
    };
    for (std::size_t k = 0; k < std::size(rows); ++k) {
        outcome o = verify(env_, rows[k].body, rows[k].params);
        EXPECT_EQ(o.failure, rows[k].code ? "Verifier.Verification " + std::to_string(rows[k].code) : "passes")
            << "row " << k;
        EXPECT_EQ(o.out, "");
    }

    // this takes a slot of its own; the failure names the class and the method.
    Java::method_decl d;
    d.name = Unicode::of_string("m");
    d.parameters = {Type::INT};
    try {
        Verifier::verify_method(env_, Type::CLASS(cls("t.Test")), {d, sized({ret()}, 0, 1)});
        ADD_FAILURE() << "passes";
    } catch (const Verifier::Verification& f) {
        EXPECT_EQ(f.code, 28);
        EXPECT_EQ(f.place.class_name, cls("t.Test"));
        EXPECT_EQ(f.place.member, "m(I)V");
    }
    EXPECT_NO_THROW(Verifier::verify_method(env_, Type::CLASS(cls("t.Test")), {d, sized({ret()}, 0, 2)}));
    // The stack's excess at the instruction before which it lies.
    try {
        Verifier::verify_method(env_, Type::CLASS(cls("t.Test")), {d, sized({iconst(0), iconst(0), I::Pop{2}, ret()}, 1, 2)});
        ADD_FAILURE() << "passes";
    } catch (const Verifier::Verification& f) {
        EXPECT_EQ(f.code, 27);
        EXPECT_EQ(f.place.member, "m(I)V");
        EXPECT_EQ(f.place.label, 2);
    }
}

TEST_F(Checks, PlaceholdersResolveThroughTheCallers) {
    // The subroutine at 9 loads slot 1, which holds an int at the first jsr and a float at
    // the second. The check takes the types at the jsr labels of the first call stack, which
    // the second jsr put in front, so the iload fails.
    Java::method_code two;
    two.max_local = 3;
    two.max_stack = 1;
    two.instructions = {{0, iconst(0)},
                        {1, store(K::I, 1)},
                        {2, I::Jsr{9}},
                        {3, I::Const{K::F, 0}},
                        {4, store(K::F, 1)},
                        {5, I::Jsr{9}},
                        {6, ret()},
                        {9, astore(0)},
                        {10, load(K::I, 1)},
                        {11, I::Pop{1}},
                        {12, I::Ret{Java::local_slot{0}}}};
    outcome o = verify(env_, two);
    EXPECT_EQ(o.failure, "Verifier.Verification 7");
    // With an int at both calls the load passes.
    two.instructions[3].second = iconst(0);
    two.instructions[4].second = store(K::I, 1);
    EXPECT_EQ(verify(env_, two).failure, "passes");
}

}  // namespace
