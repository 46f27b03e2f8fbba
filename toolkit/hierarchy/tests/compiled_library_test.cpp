// The hierarchy built from real class files: a small java.lang / java.io / java.util stub
// tree compiled by ecj -1.3, read and disassembled, registered as application classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "tests/support/compile_fixture.hpp"
#include "toolkit/assembler/disassembly.hpp"
#include "toolkit/classfile.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/hierarchy/images.hpp"
#include "toolkit/startup.hpp"

#pragma push_macro("VOID")
#undef VOID

using namespace Hierarchy;
namespace fs = std::filesystem;

namespace {

// Shorthands for the stub packages; `cls` wraps a name as a class type for the method-signature
// and assignability checks.
name_path lang(const char* n) { return {"java", "lang", n}; }
name_path io(const char* n) { return {"java", "io", n}; }
name_path util(const char* n) { return {"java", "util", n}; }
Type cls(name_path n) { return Type::CLASS(std::move(n)); }

class CompiledLibraryTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, so both tests read the same compiled folder kept in
    // `folder_`.
    static void SetUpTestSuite() {
        folder_ = test_support::compile_fixture(
            {.sources = {ZELMIC_SOURCE_DIR "/toolkit/hierarchy/tests/fixtures/stubs"}, .bootclasspath = ""});
    }

    // Registers every compiled class, then looks each up in name order, as the platform
    // libraries are built.
    void SetUp() override {
        // Called at the start of each test, before any class file is loaded or disassembled.
        Toolkit::start();
        std::vector<name_path> names;
        // The directory order of the iterator is unspecified, so the names are collected here and
        // sorted below before any lookup.
        for (const auto& e : fs::recursive_directory_iterator(folder_)) {
            if (e.path().extension() != ".class") continue;
            Java::java_class c = Assembler::disassemble_class(Classfile::load_classfile(e.path().string()));
            names.push_back(c.name);
            // Adding only makes the class available; its record and table entries are made when it
            // is first looked up below.
            env_.add_application_class(c);
        }
        // The stub tree yields 22 class files; ASSERT ends the test at once if the count differs,
        // before any query can run on a partial library.
        ASSERT_EQ(names.size(), 22u);
        std::sort(names.begin(), names.end());
        // Looking each class up in sorted order registers it and fills the three tables, so the
        // subtype lists below follow this order.
        for (const auto& n : names) env_.get_class_type(n);
    }

    static std::string folder_;
    environment env_;
};
std::string CompiledLibraryTest::folder_;

void expect_library_answers(environment& env) {
    const ClassType& object = env.get_class_type(lang("Object"));
    EXPECT_EQ(object.super_class_name, lang("Object"));
    // Object names itself as superclass in its record, yet its supertype entry is empty.
    EXPECT_TRUE(env.supertypes().at(lang("Object")).empty());
    ASSERT_FALSE(object.instance_method.empty());
    // The record puts constructors first among instance methods, as `<init>`.
    EXPECT_EQ(object.instance_method.front().name, u"<init>");
    EXPECT_EQ(env.get_class_type(lang("Runnable")).object_type, ClassType::INTERFACE);
    EXPECT_EQ(env.supertypes().at(lang("Runnable")), std::vector<name_path>{lang("Object")});
    // The superclass comes first in the supertype list, then the interfaces in declared order.
    EXPECT_EQ(env.supertypes().at(io("DataInputStream")), (std::vector<name_path>{io("InputStream"), io("DataInput")}));

    struct row {
        name_path a, b;
        bool below;
    };
    // Only java.lang.Object lies below itself; any other class compared with itself gives false.
    for (const auto& r : std::vector<row>{{lang("Object"), lang("Object"), true},
                                          {lang("Thread"), lang("Thread"), false},
                                          {lang("Thread"), lang("Runnable"), true},
                                          {util("TimerTask"), lang("Runnable"), true},
                                          {io("IOException"), lang("Throwable"), true},
                                          {io("IOException"), lang("RuntimeException"), false},
                                          {io("ObjectInput"), io("DataInput"), true},
                                          {io("DataInputStream"), io("DataInput"), true},
                                          {util("Stack"), lang("Cloneable"), true},
                                          {lang("Cloneable"), util("Stack"), false}})
        EXPECT_EQ(env.is_subclass(r.a, r.b), r.below) << r.a.back() << " < " << r.b.back();
    // Arrays compare element by element: Stack lies below Cloneable, so Stack[] lies below
    // Cloneable[].
    EXPECT_TRUE(env.is_type_assignable(Type::ARRAY(cls(util("Stack"))), Type::ARRAY(cls(lang("Cloneable")))));

    // The class itself comes last, after its superclasses and interfaces.
    EXPECT_EQ(env.all_supertypes(util("Stack")),
              (std::vector<name_path>{lang("Cloneable"), lang("Object"), util("Vector"), util("Stack")}));
    const auto below_exception = env.all_subclasses(lang("Exception"));
    EXPECT_EQ(std::set<name_path>(below_exception.begin(), below_exception.end()),
              (std::set<name_path>{lang("Exception"), lang("RuntimeException"), lang("InterruptedException"),
                                   lang("ClassNotFoundException"), io("IOException"), util("EmptyStackException")}));
    // The class asked for is included, and it comes last.
    EXPECT_EQ(below_exception.back(), lang("Exception"));
    auto at = [&](const name_path& n) { return std::find(below_exception.begin(), below_exception.end(), n); };
    EXPECT_LT(at(util("EmptyStackException")), at(lang("RuntimeException")));  // the farthest first
    // Thread is registered before TimerTask: the older subtype comes first.
    EXPECT_EQ(env.all_subclasses(lang("Runnable")), (std::vector<name_path>{lang("Thread"), util("TimerTask")}));
    EXPECT_EQ(env.all_subclasses(util("Stack")), std::vector<name_path>{util("Stack")});

    // Unrelated classes meet at Object, a subclass and its superclass give the superclass, and a
    // class with an interface it implements gives the interface.
    EXPECT_EQ(env.least_common_superclass(lang("Thread"), util("TimerTask")), lang("Object"));
    EXPECT_EQ(env.least_common_superclass(io("IOException"), util("EmptyStackException")), lang("Exception"));
    EXPECT_EQ(env.least_common_superclass(util("Stack"), util("Vector")), util("Vector"));
    EXPECT_EQ(env.least_common_superclass(util("TimerTask"), lang("Runnable")), lang("Runnable"));

    const std::vector<name_path> interrupted{lang("InterruptedException")};
    EXPECT_EQ(env.class_method_exceptions(lang("Thread"), u"sleep", {Type::LONG}, Type::VOID), interrupted);
    // `wait` is declared on Object and is reached from Stack by walking its superclass chain.
    EXPECT_EQ(env.instance_method_exceptions(util("Stack"), u"wait", {Type::LONG}, Type::VOID), interrupted);
    EXPECT_EQ(env.instance_method_exceptions(util("Stack"), u"elementAt", {Type::INT}, cls(lang("Object"))),
              std::vector<name_path>{});
    EXPECT_EQ(env.instance_method_exceptions(io("ObjectInput"), u"readObject", {}, cls(lang("Object"))),
              (std::vector<name_path>{lang("ClassNotFoundException"), io("IOException")}));
    // Declared only by a superinterface: through a sub-interface and through an abstract class.
    for (const auto& c : {io("ObjectInput"), io("DataInputStream")})
        EXPECT_EQ(env.instance_method_exceptions(c, u"readInt", {}, Type::INT), std::vector<name_path>{io("IOException")});
    EXPECT_EQ(env.instance_method_exceptions(util("TimerTask"), u"run", {}, Type::VOID), std::vector<name_path>{});
    // `sleep` is declared on Thread only, so asking for it on Stack finds nothing.
    EXPECT_THROW(env.class_method_exceptions(util("Stack"), u"sleep", {Type::LONG}, Type::VOID), MethodNotFound);
    try {
        env.instance_method_exceptions(util("Stack"), u"readInt", {}, Type::INT);
        FAIL();
    } catch (const MethodNotFound& e) {
        // A failed instance lookup names Object, where the superclass walk ends, not the class
        // asked for.
        EXPECT_EQ(e.class_name, lang("Object"));
    }
}

TEST_F(CompiledLibraryTest, QueriesOverTheCompiledClasses) {
    EXPECT_EQ(env_.types().size(), 22u);
    EXPECT_EQ(env_.supertypes().size(), 22u);
    expect_library_answers(env_);
}

// A round trip through the three images: the restored environment has no application classes, so
// every answer must come from the restored tables alone.
TEST_F(CompiledLibraryTest, RestoredImagesAnswerTheSame) {
    const auto images = save_string(env_);
    environment restored;
    restored.restore(images.type_environment, images.hierarchy, images.inheritance);
    EXPECT_TRUE(restored.types() == env_.types());
    // Saving the restored tables gives byte-for-byte the same images.
    EXPECT_TRUE(save_string(restored) == images);
    EXPECT_TRUE(restored.application_classes().empty());
    expect_library_answers(restored);
}

}  // namespace

#pragma pop_macro("VOID")
