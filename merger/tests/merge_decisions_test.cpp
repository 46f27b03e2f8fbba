// The arrangements where a merge could change what a program does, each a small program run
// under java -Xverify:all before and after zelmic: the output is the same, and the merges that
// are safe still happen while the others are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/compile_fixture.hpp"
#include "tests/support/run_program.hpp"

namespace fs = std::filesystem;
using test_support::files_below;
using test_support::run_program;

namespace {

const std::string bin = ZELMIC_BIN_DIR;
const std::string fixtures = std::string(ZELMIC_SOURCE_DIR) + "/merger/tests/decisions";

struct decision {
    std::string fixture;
    std::string option;
    int min_merges;  // the count line reports at least this many
    int max_merges;  // and at most this many
    // Classes that must still have their own class file afterwards.
    std::vector<std::string> kept;
};
void PrintTo(const decision& d, std::ostream* os) { *os << d.fixture << " " << d.option; }

const std::vector<decision> decisions = {
    // Superclass calls keep their arguments (a conditional one, one after a new).
    {"super_arguments", "-normal", 2, 2, {}},
    // A constructor chain that only stores its arguments runs with zeros for the absorbed
    // class; one with effects refuses the merge.
    {"default_call", "-strong", 1, 1, {"Big"}},
    {"loud_default_call", "-strong", 0, 0, {"Big", "Small"}},
    // A superclass constructor calling a method the siblings override.
    {"overridden_in_constructor", "-normal", 0, 0, {"Button", "Slider"}},
    // Exceptions are never merged.
    {"exceptions", "-strong", 0, 0, {"Low", "High"}},
    // The descriptor's main class is never absorbed.
    {"main_class", "-normal", 1, 1, {"Main"}},
    // A class is never absorbed into a class below it.
    {"indirect_subclass", "-strong", 0, 2, {"Top"}},
    // A merged method is never final.
    {"final_method", "-normal", 1, 2, {}},
    // A class absorbed with its superclass runs the body it inherited.
    {"inherited_body", "-normal", 1, 3, {}},
    // A class that inherits java.lang.Object's equals or hashCode is never absorbed into one
    // that inherits an application superclass's, whether the program or the platform (a
    // Hashtable's keys) calls them; the merges that keep the bodies still happen.
    {"inherited_equals", "-normal", 1, 1, {"A", "Q"}},
    {"inherited_equals_nested", "-strong", 1, 2, {"A0"}},
    {"inherited_hash_keys", "-normal", 1, 2, {"Keyed"}},
    // The platform calls equals on the objects the program gives it, with such objects as
    // arguments: a Vector's and a Hashtable's tests of the argument's type or class, and an
    // inherited equals comparing the classes of its receiver and argument, keep those classes
    // apart; the classes the platform never sees still merge.
    {"platform_equals_type_test", "-normal", 2, 2, {"C4"}},
    {"platform_equals_class_test", "-strong", 1, 1, {"C3", "C7"}},
    {"platform_inherited_equals", "-normal", 1, 1, {"C2", "C6"}},
    // Classes whose members name both classes of a pair (an exception class, an interface)
    // would hold two members of one descriptor: the pair stays apart.
    {"duplicate_members", "-strong", 0, 0, {"Apple", "Pear"}},
    {"merged_twice", "-normal", 0, 1, {"Trouble"}},
    // A static that collides with the survivor's takes a name that no member of the merged
    // class bears: not the survivor's, not the absorbed class's (a short name like brevix's,
    // in the source or given by brevix on the way), not those of an earlier merge; for a
    // class absorbed beside the survivor, into its superclass and from below java.lang.Object.
    {"colliding_statics", "-normal", 1, 1, {}},
    {"colliding_statics_chain", "-strong", 2, 2, {}},
    {"colliding_short_names", "-normal", 1, 1, {}},
    {"colliding_statics_subclass", "-normal", 1, 1, {}},
    {"colliding_statics_below_object", "-strong", 1, 1, {"S"}},
    // A generated program whose merged class takes five constructors of one descriptor: a
    // call passes four extra arguments on top of a stack the body already fills.
    {"many_constructor_arguments", "-strong", 1, 20, {}},
    // Methods that no object reaches but kept code calls stay declared.
    {"referenced_unused", "-strong", 0, 4, {}},
    // A class initializer that prints or may throw runs when its own class is first used: its
    // class neither absorbs nor is absorbed. One that only stores constants is merged.
    {"loud_class_initializers", "-normal", 0, 0, {"Apple", "Pear", "Kiwi", "Lime"}},
    {"quiet_class_initializers", "-normal", 1, 1, {}},
    // A counting superclass constructor, merged into another class, is never run for a class
    // merged below it; nor does such an object pass a test for the merged superclass.
    {"counting_super_constructor", "-strong", 0, 1, {"Node", "Plain"}},
    {"superclass_test_after_merge", "-normal", 0, 1, {"Node", "Plain"}},
    // Type tests and array stores that fail keep failing: the merged class has the interfaces
    // of both classes, and a class below java.lang.Object absorbed into a class with another
    // superclass takes that superclass (the direction of the merge counts).
    {"interface_tests", "-normal", 2, 2, {"Apple", "Pear", "Gem", "Rock", "Main$1", "Main$2"}},
    {"interface_array_tests", "-strong", 0, 0, {"C3", "C5", "D3", "D5"}},
    {"class_tests", "-strong", 1, 1, {"Stone", "Coin", "Bead"}},
    {"array_stores", "-normal", 1, 1, {"Apple", "Pear", "Grape", "Olive", "Gem", "Rock",
                                        "Fig", "Plum", "Cup", "Mug"}},
    // Objects whose class the program looks at keep a class of their own.
    {"class_identity", "-normal", 1, 1, {"Apple", "Pear", "Fig", "Plum", "C3", "C6", "Kiwi", "Lime"}},
};

int merge_count(const std::string& out) {
    auto at = out.find("# of merged class: ");
    return at == std::string::npos ? -1 : std::stoi(out.substr(at + 19));
}

class MergeDecisions : public ::testing::TestWithParam<decision> {};

TEST_P(MergeDecisions, ProgramRunsAsBefore) {
    const decision& d = GetParam();
    for (auto variant : {test_support::ecj_variant::java13, test_support::ecj_variant::java14}) {
        std::string work = test_support::make_temp_folder("zelmic-decision");
        test_support::copy_folder(test_support::compile_fixture({.sources = {fixtures + "/" + d.fixture},
                                                                 .variant = variant,
                                                                 .bootclasspath = test_support::target_classes("iappli_lib")}),
                                  work);
        test_support::write_file(work + "/app.jam", "AppName = Test\nAppClass = Main\n");
        auto before = run_program("/usr/bin/java", {"-Xverify:all", "-cp", work, "Main"});
        ASSERT_EQ(before.status, 0) << before.err;

        std::vector<std::string> args{".", d.option, "app.jam"};
        for (const auto& c : files_below(work, ".class")) args.push_back(fs::relative(c, work).string());
        auto merged = run_program(bin + "/zelmic", args, work);
        ASSERT_EQ(merged.status, 0) << merged.out;
        int count = merge_count(merged.out);
        EXPECT_GE(count, d.min_merges);
        EXPECT_LE(count, d.max_merges);
        for (const auto& k : d.kept) EXPECT_TRUE(fs::exists(work + "/" + k + ".class")) << k;
        EXPECT_NE(test_support::read_file(work + "/app.jam").find("AppClass = Main"), std::string::npos);

        auto after = run_program("/usr/bin/java", {"-Xverify:all", "-cp", work, "Main"});
        EXPECT_EQ(after.status, 0) << after.err;
        EXPECT_EQ(after.out, before.out);
        fs::remove_all(work);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, MergeDecisions, ::testing::ValuesIn(decisions),
                         [](const auto& info) { return info.param.fixture; });

// Every row's fixture also goes through the other level, and through the whole pipeline of
// each target (brevix, zelmic -strong, corlet, with that target's stub classes and
// descriptor): whatever is merged there, the program prints what it printed. The row's own
// bounds and kept classes belong to its level alone and are not checked here.
struct chain {
    std::string name;
    std::string suffix;   // of the tools, empty for the other level
    std::string library;  // the target's stub classes
    bool pipeline = true;
};
void PrintTo(const chain& c, std::ostream* os) { *os << c.name; }

const std::vector<chain> chains = {{"OtherLevel", "", "iappli_lib", false},  {"Pipeline", "", "iappli_lib", true},
                                   {"Pipeline504", "504", "iappli_lib504", true}, {"Pipeline505", "505", "iappli_lib505", true},
                                   {"Pipelinep25", "p25", "iappli_libp25", true}, {"Pipelinep30", "p30", "iappli_libp30", true}};

bool is_kddi(const chain& c) { return c.suffix == "p25" || c.suffix == "p30"; }

// The main class the descriptor names after the run (brevix renames it): the value of
// "AppClass", or the class after the last comma of "MIDlet-1".
std::string main_class_named(const std::string& descriptor) {
    for (const std::string key : {"AppClass", "MIDlet-1:"}) {
        auto at = descriptor.find(key);
        if (at == std::string::npos) continue;
        auto end = descriptor.find_first_of("\r\n", at);
        std::string line = descriptor.substr(at + key.size(), end == std::string::npos ? std::string::npos : end - at - key.size());
        line = line.substr(line.find_last_of(",=") + 1);
        auto first = line.find_first_not_of(' ');
        return first == std::string::npos ? "" : line.substr(first, line.find_last_not_of(' ') + 1 - first);
    }
    return "";
}

class MergeDecisionChains : public ::testing::TestWithParam<std::tuple<decision, chain>> {};

TEST_P(MergeDecisionChains, ProgramRunsAsBefore) {
    const decision& d = std::get<0>(GetParam());
    const chain& c = std::get<1>(GetParam());
    std::string work = test_support::make_temp_folder("zelmic-chain");
    test_support::copy_folder(test_support::compile_fixture({.sources = {fixtures + "/" + d.fixture},
                                                             .variant = test_support::ecj_variant::java13_inline_jsr,
                                                             .bootclasspath = test_support::target_classes(c.library)}),
                              work);
    const std::string descriptor = is_kddi(c) ? "app.jad" : "app.jam";
    test_support::write_file(work + "/" + descriptor, is_kddi(c) ? "MIDlet-Name: Test\nMIDlet-1: Test, , Main\n"
                                                                 : "AppName = Test\nAppClass = Main\n");
    auto before = run_program("/usr/bin/java", {"-Xverify:all", "-cp", work, "Main"});
    ASSERT_EQ(before.status, 0) << before.err;

    auto run_tool = [&](const std::string& tool, std::vector<std::string> args) {
        for (const auto& f : files_below(work, ".class")) args.push_back(fs::relative(f, work).string());
        return run_program(bin + "/" + tool + c.suffix, args, work);
    };
    if (c.pipeline) {
        auto renamed = run_tool("brevix", {".", descriptor});
        ASSERT_EQ(renamed.status, 0) << renamed.out;
        auto merged = run_tool("zelmic", {".", "-strong", descriptor});
        ASSERT_EQ(merged.status, 0) << merged.out;
        auto framed = run_tool("corlet", {"."});
        ASSERT_EQ(framed.status, 0) << framed.out;
    } else {
        auto merged = run_tool("zelmic", {".", d.option == "-strong" ? "-normal" : "-strong", descriptor});
        ASSERT_EQ(merged.status, 0) << merged.out;
    }
    const std::string main = main_class_named(test_support::read_file(work + "/" + descriptor));
    ASSERT_FALSE(main.empty());
    auto after = run_program("/usr/bin/java", {"-Xverify:all", "-cp", work, main});
    EXPECT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(after.out, before.out);
    fs::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, MergeDecisionChains,
                         ::testing::Combine(::testing::ValuesIn(decisions), ::testing::ValuesIn(chains)),
                         [](const auto& info) {
                             return std::get<0>(info.param).fixture + "_" + std::get<1>(info.param).name;
                         });

// The corpus's named program as an i-appli (standard DoCoMo build) and as a MIDlet (KDDI
// Phase 3 build) through brevix, zelmic -strong and corlet: the classes the application
// reaches by name keep their class files and no-argument constructors, and started from the
// rewritten descriptor as the phone starts it the application prints what it printed.
TEST(NamedClasses, PhoneApplicationsRunAfterTheWholePipeline) {
    struct target_case {
        std::string suffix, library, descriptor, entry;
    };
    const std::vector<target_case> cases{{"", "iappli_lib", "app.jam", "TrucoApp"},
                                         {"p30", "iappli_libp30", "app.jad", "TrucoMidlet"}};
    const std::string corpus = std::string(ZELMIC_SOURCE_DIR) + "/tests/corpus";
    const std::string dir = test_support::make_temp_folder("zelmic-named");
    const std::string launcher = dir + "/launcher";
    auto compiled = run_program("/usr/bin/ecj", {"-1.8", "-proc:none", "-nowarn", "-d", launcher,
                                                 std::string(ZELMIC_SOURCE_DIR) + "/tests/support/PhoneLauncher.java"});
    ASSERT_EQ(compiled.status, 0) << compiled.out << compiled.err;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.descriptor);
        const std::string app = dir + "/" + c.library;
        const std::string library = test_support::target_classes(c.library);
        std::vector<std::string> args{"-1.3", "-inlineJSR", "-nowarn", "-encoding", "UTF-8", "-bootclasspath", library,
                                      "-d", app};
        for (const auto& e : fs::recursive_directory_iterator(corpus + "/named"))
            if (e.path().extension() == ".java") args.push_back(e.path().string());
        args.push_back(corpus + "/phone/named/mt/" + c.entry + ".java");
        compiled = run_program("/usr/bin/ecj", args);
        ASSERT_EQ(compiled.status, 0) << compiled.out << compiled.err;
        fs::copy(corpus + "/named/resources", app, fs::copy_options::recursive);
        fs::copy_file(corpus + "/phone/named/" + c.descriptor, app + "/" + c.descriptor);
        const std::vector<std::string> run{"-Xverify:all", "-cp", app + ":" + library + ":" + launcher, "PhoneLauncher",
                                           app + "/" + c.descriptor};
        auto before = run_program("/usr/bin/java", run);
        ASSERT_EQ(before.status, 0) << before.err;

        auto classes = [&] {
            std::vector<std::string> out;
            for (const auto& f : files_below(app, ".class")) out.push_back(fs::relative(f, app).string());
            return out;
        };
        std::vector<std::string> brevix_args{".", c.descriptor};
        for (const auto& f : classes()) brevix_args.push_back(f);
        auto renamed = run_program(bin + "/brevix" + c.suffix, brevix_args, app);
        ASSERT_EQ(renamed.status, 0) << renamed.out;
        std::vector<std::string> zelmic_args{".", "-strong", c.descriptor};
        for (const auto& f : classes()) zelmic_args.push_back(f);
        auto merged = run_program(bin + "/zelmic" + c.suffix, zelmic_args, app);
        ASSERT_EQ(merged.status, 0) << merged.out;
        EXPECT_GE(merge_count(merged.out), 0);
        std::vector<std::string> corlet_args{"."};
        for (const auto& f : classes()) corlet_args.push_back(f);
        auto framed = run_program(bin + "/corlet" + c.suffix, corlet_args, app);
        ASSERT_EQ(framed.status, 0) << framed.out.substr(framed.out.size() > 300 ? framed.out.size() - 300 : 0);
        // (mt.Rules is named only by the ConstantValue of a field that brevix writes without
        // its constant, and by a folded "mt/Rules " in the code: after brevix no constant names
        // it, and zelmic may merge it; the program never looks it up by name.)
        for (const std::string kept : {"mt/Cards", "mt/Table", "mt/plugins/DoubleScorer", "a"})
            EXPECT_TRUE(fs::exists(app + "/" + kept + ".class")) << kept;
        // The class that nothing names was renamed (and may have been merged).
        EXPECT_FALSE(fs::exists(app + "/mt/Hand.class"));
        // The plug-in is created only by newInstance() and used only through its interface:
        // its constructor, the helpers the constructor calls on the new object and its
        // interface method must all still be there for the run below to print what it printed.

        auto after = run_program("/usr/bin/java", run);
        EXPECT_EQ(after.status, 0) << after.err;
        EXPECT_EQ(after.out, before.out);
    }
    fs::remove_all(dir);
}

}  // namespace

// A hundred classes merged into one: the survivor's constructors tell the absorbed classes
// apart by parameters of their own, more words than the three the locals grow by.
TEST(ManyMerges, ConstructorsOfAHundredClassesKeepTheirParametersInTheirLocals) {
    std::vector<std::pair<std::string, std::string>> texts;
    std::string main = "public class Main {\n  public static void main(String[] a) {\n    int sum = 0;\n";
    for (int i = 0; i < 100; ++i) {
        std::string name = "Part" + std::to_string(i);
        main += "    sum += " + name + ".value();\n";
        texts.push_back({name + ".java", "public class " + name + " { static int seed = " + std::to_string(i) +
                                             "; public static int value() { return seed * 3 + 1; } }\n"});
    }
    main += "    System.out.println(\"sum \" + sum);\n  }\n}\n";
    texts.push_back({"Main.java", main});
    std::string work = test_support::make_temp_folder("zelmic-many");
    test_support::copy_folder(test_support::compile_fixture({.texts = texts,
                                                             .variant = test_support::ecj_variant::java13_inline_jsr,
                                                             .bootclasspath = test_support::target_classes("iappli_lib")}),
                              work);
    test_support::write_file(work + "/app.jam", "AppName = Test\nAppClass = Main\n");
    auto before = run_program("/usr/bin/java", {"-Xverify:all", "-cp", work, "Main"});
    ASSERT_EQ(before.status, 0) << before.err;
    std::vector<std::string> args{".", "-strong", "app.jam"};
    for (const auto& c : files_below(work, ".class")) args.push_back(fs::relative(c, work).string());
    auto merged = run_program(bin + "/zelmic", args, work);
    ASSERT_EQ(merged.status, 0) << merged.out;
    EXPECT_GE(merge_count(merged.out), 64);
    auto after = run_program("/usr/bin/java", {"-Xverify:all", "-cp", work, "Main"});
    EXPECT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(after.out, before.out);
    fs::remove_all(work);
}
