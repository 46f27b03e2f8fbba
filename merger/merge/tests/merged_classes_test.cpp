// Building the output classes of classes that take part in no merge, the class initializers
// of several classes in one body, and the class number store of the constructors.
#include "merger/merge/merged_classes.hpp"

#include <functional>
#include <set>

#include "merger/merge/merge_choice.hpp"
#include "merger/merge/tests/merge_fixture.hpp"
#include "merger/merge/transformation.hpp"
#include "toolkit/java/printers.hpp"

namespace {

using namespace merge_test;
using Java::Modifier;
using Java::Type;
using I = Java::java_instruction;

// Holds the store, class numbers, translations and merge map that prepare() fills and context()
// bundles. Members initialise in declaration order, so usage (declared above store) exists before
// the store that is built from it.
class MergedClasses : public MergeTest {
protected:
    // Loads the fixture and prepares the output step as the driver does.
    void prepare(const std::string& fixture) {
        // The order matches the driver: number the classes from the store, then replace every
        // application class by its transformed form, then register the member translations of each
        // class in the store.
        load_fixture(fixture);
        Zelmic::number_classes(numbers, store);
        for (const name_path& c : env_.application_classes().names())
            env_.application_classes().replace(c, Transformer::transform_class(env_, c, usage));
        // The merge map given here is empty, so each class's members are registered as if it took
        // part in no merge.
        for (const name_path& c : store.table().names())
            Zelmic::register_member_translations(translations, store, {}, c);
    }
    // The fixture's map is never filled, so every class built through this context is treated as
    // one that takes part in no merge.
    Zelmic::build_context context() { return {map, store, translations, numbers}; }

    Transformer::usage_store usage;
    Transformer::class_info_store store{env_, usage};
    Zelmic::class_numbers numbers;
    Zelmic::member_translations translations;
    Transformer::merge_map map;
};

// Collects every instruction label of a body into a set, so the tests can check that branch
// targets and handler labels name instructions that exist.
std::set<Java::label> labels_of(const Java::method_code& c) {
    std::set<Java::label> out;
    for (const auto& [l, i] : c.instructions) out.insert(l);
    return out;
}

TEST_F(MergedClasses, ClassWithoutMergeKeepsItsCodeAndBecomesPublic) {
    prepare("inherit");
    const name_path a = n("p.A");
    const Java::java_class& in = env_.application_classes().at(a);
    Java::java_class k = Zelmic::make_class(context(), a);
    EXPECT_EQ(k.modifiers, (std::vector<Modifier>{Modifier::PUBLIC, Modifier::SUPER}));
    EXPECT_EQ(k.super_class, n("java.lang.Object"));
    ASSERT_EQ(k.instance_variables.size(), 1u);  // no class id field
    EXPECT_EQ(k.instance_variables[0].modifiers, std::vector<Modifier>{Modifier::PUBLIC});
    EXPECT_EQ(k.class_variables[0].modifiers, (std::vector<Modifier>{Modifier::PUBLIC, Modifier::STATIC}));
    ASSERT_EQ(k.constructors.size(), 1u);
    EXPECT_EQ(k.constructors[0].modifiers, std::vector<Modifier>{Modifier::PUBLIC});
    EXPECT_EQ(k.constructors[0].code.instructions, in.constructors[0].code.instructions);
    // The constructor's instructions are unchanged, yet its stack and local limits each grow by
    // exactly 3 over the input's.
    EXPECT_EQ(k.constructors[0].code.max_stack, in.constructors[0].code.max_stack + 3);
    EXPECT_EQ(k.constructors[0].code.max_local, in.constructors[0].code.max_local + 3);
    ASSERT_EQ(k.instance_methods.size(), 1u);
    EXPECT_EQ(k.instance_methods[0].first.modifiers, std::vector<Modifier>{Modifier::PUBLIC});

    // The class initializer keeps its handler, its labels scaled by 5 as the instructions'.
    ASSERT_TRUE(k.class_initializer.has_value());
    const auto& init = k.class_initializer->code;
    const auto& original = in.class_initializer->code;
    ASSERT_EQ(original.handlers.size(), 1u);
    ASSERT_EQ(init.handlers.size(), 1u);
    EXPECT_EQ(init.handlers[0].catch_class, n("java.lang.NumberFormatException"));
    // Each handler label is multiplied by 5: for example, a try block that started at label 7 in
    // the input starts at 35 in the output.
    EXPECT_EQ(init.handlers[0].start, original.handlers[0].start * 5);
    EXPECT_EQ(init.handlers[0].end, original.handlers[0].end * 5);
    EXPECT_EQ(init.handlers[0].handler, original.handlers[0].handler * 5);
    EXPECT_EQ(init.max_stack, original.max_stack);
    EXPECT_TRUE(init.line_numbers.empty());
}

TEST_F(MergedClasses, InitializersRunOneAfterTheOther) {
    prepare("inherit");
    const name_path a = n("p.A"), b = n("p.B");
    const auto& first = env_.application_classes().at(a).class_initializer->code;
    const auto& second = env_.application_classes().at(b).class_initializer->code;
    Java::method_code c = Zelmic::build_class_initializer(context(), {a, b});
    // All of B's instructions are kept, and A's are kept except its return. For example,
    // initializers of 6 and 4 instructions give a body of 9.
    EXPECT_EQ(c.instructions.size(), first.instructions.size() - 1 + second.instructions.size());
    // A's last instruction, its return, is gone: what jumped to it reaches B's first.
    const Java::label end = first.instructions.back().first * 5;
    // B's code is expected to begin 2 past the scaled label of A's return. For example, a return
    // at 8 would sit at 40, so B starts at 42.
    const Java::label next = end + 2;
    const std::set<Java::label> labels = labels_of(c);
    EXPECT_FALSE(labels.contains(end));
    EXPECT_TRUE(labels.contains(next));
    int jumps_to_next = 0;
    // Every Goto and If in the joined body must target a label that exists. Exactly one goto, the
    // one leaving A's try block, reaches B's first instruction.
    for (const auto& [l, i] : c.instructions) {
        if (const auto* g = i.get_if<I::Goto>()) {
            EXPECT_TRUE(labels.contains(g->target)) << Java::string_of_instruction(i);
            if (g->target == next) ++jumps_to_next;
        }
        if (const auto* f = i.get_if<I::If>()) {
            EXPECT_TRUE(labels.contains(f->target));
        }
    }
    EXPECT_EQ(jumps_to_next, 1);  // the end of A's try block
    // A's handler covers its own try block; every label of a range names an instruction or
    // lies past the code.
    ASSERT_EQ(c.handlers.size(), 1u);
    EXPECT_TRUE(labels.contains(c.handlers[0].start));
    EXPECT_TRUE(labels.contains(c.handlers[0].handler));
    // A's handler range must end before B's first label, so an exception thrown in B's code is not
    // caught by A's handler.
    EXPECT_LT(c.handlers[0].end, next);
    // Stack depth is not summed: the joined body needs only the larger of the two limits, because
    // the initializers run one after the other.
    EXPECT_EQ(c.max_stack, std::max(first.max_stack, second.max_stack));
    // Only the last initializer ends with its own return.
    EXPECT_EQ(c.instructions.back().second, I{I::Simple::Return});
}

TEST_F(MergedClasses, InterfaceIsRebuiltWithoutConstants) {
    prepare("store");
    // Expects the static field to lose its constant value and the interface's one abstract method
    // to keep its declared IOException.
    Java::java_class k = Zelmic::rebuild_interface(context(), n("app.Sink"));
    EXPECT_TRUE(k.is_interface);
    EXPECT_EQ(k.modifiers, (std::vector<Modifier>{Modifier::INTERFACE, Modifier::PUBLIC, Modifier::ABSTRACT}));
    ASSERT_EQ(k.class_variables.size(), 1u);
    EXPECT_FALSE(k.class_variables[0].constant.has_value());
    ASSERT_EQ(k.abstract_methods.size(), 1u);
    EXPECT_EQ(k.abstract_methods[0].exceptions, std::vector<name_path>{n("java.io.IOException")});
}

TEST_F(MergedClasses, AbstractClassGetsBodiesForItsAbstractMethods) {
    prepare("store");
    Java::java_class k = Zelmic::make_class(context(), n("app.Store"));
    EXPECT_TRUE(k.abstract_methods.empty());
    for (const auto& [d, code] : k.instance_methods) {
        EXPECT_EQ(d.modifiers, std::vector<Modifier>{Modifier::PUBLIC});
        EXPECT_FALSE(code.instructions.empty());
        // Each instance method needs a local slot for the receiver as well as one per parameter.
        // For example, a method with two parameters needs max_local of at least 3.
        EXPECT_GE(code.max_local, static_cast<int>(d.parameters.size()) + 1);
    }
    // Its static method keeps its exceptions, normalized.
    ASSERT_EQ(k.class_methods.size(), 1u);
    EXPECT_EQ(k.class_methods[0].first.exceptions, std::vector<name_path>{n("java.lang.Exception")});
}

TEST_F(MergedClasses, ClassNumberStoreFollowsTheSuperclassCall) {
    const name_path c = n("C");
    const I call = I::Invoke{Java::invoke_kind::Special, {n("java.lang.Object"), u"<init>", {}, Type::VOID}};
    const std::vector<Java::labelled_instruction> body{{0, I::Aload{{0}}}, {1, call}, {4, I::Simple::Return}};
    // The last argument is the position of the superclass call in the body (here index 1). Aload
    // 0, the number and the Put are expected to follow the call, making six instructions.
    auto five = Zelmic::insert_class_id_store(c, 5, u"a", body, 1);
    ASSERT_EQ(five.size(), 6u);
    EXPECT_EQ(five[3].second, (I{I::Const{Java::number_kind::I, 5}}));
    EXPECT_EQ(five[4].second, (I{I::Put{Java::field_access::Virtual, {c, u"a", Type::INT}}}));
    // The store has labels of its own: a branch to the call or to the return still reaches it.
    EXPECT_EQ(five[1], body[1]);
    EXPECT_EQ(five[5], body[2]);
    std::vector<Java::label> labels;
    for (const auto& li : five) labels.push_back(li.first);
    std::sort(labels.begin(), labels.end());
    // Sorting the labels and finding no equal neighbours shows that every label in the result is
    // distinct.
    EXPECT_EQ(std::adjacent_find(labels.begin(), labels.end()), labels.end());
    // The number 5 is pushed with Const and 6 with Push, matching the JVM's iconst forms, which
    // stop at 5, after which bipush takes over.
    auto six = Zelmic::insert_class_id_store(c, 6, u"a", body, 1);
    EXPECT_EQ(six[3].second, (I{I::Push{6}}));
    // A constructor that only throws stores nothing.
    const std::vector<Java::labelled_instruction> throwing{{0, I::Simple::Aconst_null}, {1, I::Simple::Athrow}};
    // With no superclass call position given, the body comes back unchanged.
    EXPECT_EQ(Zelmic::insert_class_id_store(c, 2, u"a", throwing, std::nullopt), throwing);
}

// A built class with two members of one name and descriptor is never written: the check names
// the class and the member. Members that differ in type or descriptor, or that share only a
// descriptor, pass.
TEST(OutputCheck, TwoMembersOfOneNameAndDescriptorAreAnInternalError) {
    // The base class has no two members with the same name and descriptor. The names a and sm
    // repeat only with different parameters or field types, so the check passes.
    const Java::method_code body{{{0, I::Simple::Return}}, 1, 1, {}, {}, {}, {}};
    auto method = [&](const char16_t* name, std::vector<Type> parameters) {
        return Java::method_with_code{{{Modifier::PUBLIC}, Type::INT, name, std::move(parameters), {}, {}}, body};
    };
    auto field = [](const char16_t* name, Type t) { return Java::variable_decl{{Modifier::PUBLIC}, t, name, {}, {}}; };
    Java::java_class base;
    base.name = n("p.P");
    base.super_class = n("java.lang.Object");
    base.class_methods = {method(u"sm", {Type::INT}), method(u"a", {Type::INT, Type::INT})};
    base.instance_methods = {method(u"a", {Type::LONG}), method(u"sm", {})};
    base.class_variables = {field(u"a", Type::INT)};
    base.instance_variables = {field(u"a", Type::LONG), field(u"b", Type::INT)};
    EXPECT_NO_THROW(Zelmic::check_distinct_members(base));

    struct row {
        const char* what;
        std::function<void(Java::java_class&)> change;
        std::string message;
    };
    // Each row adds one clash. The error message gives the return or field type, the class, the
    // name and, for methods, the parameter list.
    const std::vector<row> rows{
        {"a static and an instance method",
         [&](Java::java_class& k) { k.instance_methods.push_back(method(u"a", {Type::INT, Type::INT})); },
         "duplicate member int p.P::a(int,int)"},
        {"two instance methods", [&](Java::java_class& k) { k.instance_methods.push_back(method(u"sm", {})); },
         "duplicate member int p.P::sm()"},
        {"two constructors",
         [&](Java::java_class& k) {
             Java::constructor_decl c{{Modifier::PUBLIC}, Type::VOID, {Type::INT}, {}, body, {}};
             k.constructors = {c, c};
         },
         "duplicate member void p.P::<init>(int)"},
        {"a static and an instance field",
         [&](Java::java_class& k) { k.instance_variables.push_back(field(u"a", Type::INT)); },
         "duplicate member int p.P::a"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        Java::java_class k = base;
        r.change(k);
        try {
            Zelmic::check_distinct_members(k);
            // This is reached only when check_distinct_members returns instead of throwing
            // Io::Error.
            ADD_FAILURE() << "no failure";
        } catch (const Io::Error& e) {
            EXPECT_EQ(e.message, r.message);
        }
    }
}

}  // namespace
