// The code translation over a fixture compiled with -1.4, whose references name the class
// they go through rather than the class that declares the member.
#include "merger/merge/code_translation.hpp"

#include "merger/merge/merge_choice.hpp"
#include "merger/merge/transformation.hpp"
#include "merger/merge/tests/merge_fixture.hpp"
#include "toolkit/failures.hpp"
#include "toolkit/java/printers.hpp"

namespace {

using namespace merge_test;
using Java::Type;
using I = Java::java_instruction;

// Fixture for the code translation. It transforms the -1.4 inherit fixture's application classes
// in place and registers member translations for every class of the store.
class CodeTranslation : public MergeTest {
protected:
    void SetUp() override {
        MergeTest::SetUp();
        // Only the loading matters here; the returned names are discarded.
        for (const name_path& c : load_fixture("inherit", test_support::ecj_variant::java14)) (void)c;
        Zelmic::number_classes(numbers, store);
        // Classes are transformed after numbering and before the translations are registered, so
        // the registered members are those of the transformed classes.
        for (const name_path& c : env_.application_classes().names())
            env_.application_classes().replace(c, Transformer::transform_class(env_, c, usage));
        for (const name_path& c : store.table().names())
            Zelmic::register_member_translations(translations, store, {}, c);
    }

    // The translated body of B's method, as text.
    std::string translated(const std::string& method, const Transformer::merge_map& m = {}) {
        // The first instance method of p.B with that name is translated, and each instruction is
        // printed after its label, one per line.
        for (const auto& [d, code] : env_.application_classes().at(n("p.B")).instance_methods) {
            if (d.name != u(method)) continue;
            std::string out;
            for (const auto& [l, i] : Zelmic::translate_code(env_, translations, m, code.instructions))
                out += std::to_string(l) + " " + Java::string_of_instruction(i) + "\n";
            return out;
        }
        // No such method on p.B fails the test and gives an empty string.
        ADD_FAILURE() << method;
        return {};
    }

    Transformer::usage_store usage;
    Transformer::class_info_store store{env_, usage};
    Zelmic::class_numbers numbers;
    Zelmic::member_translations translations;
};

TEST_F(CodeTranslation, MembersReachedThroughASubclassAreTranslated) {
    // The field and static references go through B but are rewritten to name A, the class that
    // declares them.
    EXPECT_NE(translated("read").find("getvirtual\tp.A#x:java.lang.Object"), std::string::npos) << translated("read");
    EXPECT_NE(translated("stat").find("getstatic\tp.A#s:int"), std::string::npos) << translated("stat");
    // B.m() is A's method.
    std::string call = translated("call");
    EXPECT_NE(call.find("invokevirtual\tp.A#m:()void"), std::string::npos) << call;
    // A platform method reached through an application class keeps its name, its class renamed.
    const I hash = I::Invoke{Java::invoke_kind::Virtual, {n("p.B"), u"hashCode", {}, Type::INT}};
    // The merge map sends p.B to p.Y, so only the class part of the platform method reference
    // changes.
    auto out = Zelmic::translate_code(env_, translations, {{n("p.B"), n("p.Y")}}, {{0, hash}});
    EXPECT_EQ(Java::string_of_instruction(out.at(0).second), "invokevirtual\tp.Y#hashCode:()int");
    EXPECT_FALSE(translations.needs_class_id.at(n("p.B")));
}

TEST_F(CodeTranslation, ClassNamesGoThroughTheMergeMap) {
    const Transformer::merge_map m{{n("p.A"), n("p.Z")}};
    std::string make = translated("make", m);
    EXPECT_NE(make.find("anewarray\tp.Z"), std::string::npos) << make;
    EXPECT_NE(make.find("new\tp.Z"), std::string::npos) << make;
    std::vector<Java::exception_handler> handlers{{n("p.A"), 0, 3, 4}, {n("java.lang.Throwable"), 0, 3, 4}};
    auto renamed = Zelmic::translate_handlers(m, handlers);
    EXPECT_EQ(renamed[0].catch_class, n("p.Z"));
    EXPECT_EQ(renamed[1].catch_class, n("java.lang.Throwable"));
}

TEST_F(CodeTranslation, ConstructorCallsGetTheirExtraArguments) {
    const Java::method_ref a_int{n("p.A"), u"<init>", {Type::INT}, Type::VOID};
    // The translation entry sends A(int) to Z(int, byte, char) with 2 extra arguments, so the call
    // must be preceded by two pushed zeros.
    translations.constructors[a_int] = {{n("p.Z"), u"<init>", {Type::INT, Type::BYTE, Type::CHAR}, Type::VOID}, 2};
    auto out = Zelmic::translate_code(env_, translations, {}, {{20, I::Invoke{Java::invoke_kind::Special, a_int}}});
    ASSERT_EQ(out.size(), 3u);
    // The inserted constants take labels 20 and 21, and the call moves to 22, keeping labels
    // consecutive.
    EXPECT_EQ(out[0], (Java::labelled_instruction{20, I::Const{Java::number_kind::I, 0}}));
    EXPECT_EQ(out[1], (Java::labelled_instruction{21, I::Const{Java::number_kind::I, 0}}));
    EXPECT_EQ(out[2].first, 22);
    EXPECT_EQ(out[2].second.get_if<I::Invoke>()->method.class_name, n("p.Z"));
}

TEST_F(CodeTranslation, PlatformReferencesStayAndMissingApplicationMembersFail) {
    const I platform = I::Invoke{Java::invoke_kind::Virtual, {n("java.lang.Object"), u"hashCode", {}, Type::INT}};
    EXPECT_EQ(Zelmic::translate_code(env_, translations, {}, {{0, platform}}),
              (std::vector<Java::labelled_instruction>{{0, platform}}));
    const I missing_field = I::Get{Java::field_access::Virtual, {n("p.B"), u"none", Type::INT}};
    // Members that p.B does not have are not passed through; the translation throws NotFound
    // instead.
    EXPECT_THROW(Zelmic::translate_code(env_, translations, {}, {{0, missing_field}}), NotFound);
    const I missing_constructor =
        I::Invoke{Java::invoke_kind::Special, {n("p.B"), u"<init>", {Type::LONG}, Type::VOID}};
    EXPECT_THROW(Zelmic::translate_code(env_, translations, {}, {{0, missing_constructor}}), NotFound);
}

}  // namespace
