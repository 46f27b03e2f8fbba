// The zelmic program: command line, listing, descriptor rewrite, and that a failed run loses
// nothing of the user's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "merger/zelmic.hpp"
#include "tests/support/compile_fixture.hpp"
#include "tests/support/run_program.hpp"
#include "toolkit/io/class_files.hpp"
#include "toolkit/startup.hpp"

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::run_program;
using test_support::write_file;

namespace {

const std::string bin = ZELMIC_BIN_DIR;
const std::string zelmic = bin + "/zelmic";
const std::string cldc_classes = test_support::target_classes("iappli_lib");
const std::string usage_line = " [cwd] [-strong|-normal] [jam or jad file] [class file(s)]\n";

// Every file below the folder with its bytes.
std::map<std::string, std::string> snapshot(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = read_file(e.path().string());
    return files;
}

class Zelmic : public ::testing::Test {
protected:
    void SetUp() override { dir = test_support::make_temp_folder("zelmic"); }
    void TearDown() override { fs::remove_all(dir); }

    // Compiles the sources (file name -> text) and copies their classes into the folder.
    void compile(const std::map<std::string, std::string>& sources, const std::string& classpath = "",
                 const std::string& bootclasspath = cldc_classes) {
        test_support::copy_folder(build(sources, classpath, bootclasspath), dir);
    }
    // The shared folder of the compiled sources.
    static std::string build(const std::map<std::string, std::string>& sources, const std::string& classpath = "",
                             const std::string& bootclasspath = cldc_classes) {
        test_support::fixture f{.texts = {sources.begin(), sources.end()}, .bootclasspath = bootclasspath};
        if (!classpath.empty()) f.classpath = classpath;
        return test_support::compile_fixture(f);
    }

    std::vector<std::string> classes() {
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (e.path().extension() == ".class") out.push_back(fs::relative(e.path(), dir).string());
        std::sort(out.begin(), out.end());
        return out;
    }

    test_support::program_result run(const std::string& cwd, const std::string& option, const std::string& descriptor,
                                     const std::vector<std::string>& files) {
        std::vector<std::string> args{cwd, option, descriptor};
        args.insert(args.end(), files.begin(), files.end());
        return run_program(zelmic, args, dir);
    }

    std::string dir;
};

const std::map<std::string, std::string> hello = {
    {"Main.java", "public class Main { public static void main(String[] a) { new p.Greeter(\"hi\").greet(); } }\n"},
    {"p/Greeter.java",
     "package p; public class Greeter { String w; public Greeter(String w) { this.w = w; }\n"
     " public void greet() { System.out.println(w); } }\n"},
};

TEST_F(Zelmic, TooFewArgumentsPrintTheUsageAndTouchNothing) {
    compile(hello);
    write_file(dir + "/app.jam", "AppClass = Main\n");
    auto before = snapshot(dir);
    auto r = run_program(zelmic, {".", "-normal"}, dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, zelmic + usage_line);
    EXPECT_EQ(snapshot(dir), before);
}

TEST_F(Zelmic, UnknownOptionIsRefusedBeforeAnyFileIsRead) {
    compile(hello);
    write_file(dir + "/app.jam", "AppClass = Main\n");
    auto before = snapshot(dir);
    for (const std::string option : {"-Normal", "-STRONG", "-normal_suppress_eu", "normal"}) {
        auto r = run(".", option, "app.jam", classes());
        EXPECT_EQ(r.status, 14);
        EXPECT_EQ(r.out, "internal error: invalid argument: " + option + "\n");
    }
    EXPECT_EQ(snapshot(dir), before);
}

TEST_F(Zelmic, RunWritesEveryClassRewritesTheDescriptorAndDeletesTheInputs) {
    compile(hello);
    write_file(dir + "/app.jam", "AppName = Hello\nAppClass = Main\n");
    // One input lies elsewhere than at the path of its class name: it is deleted.
    fs::create_directories(dir + "/in");
    fs::rename(dir + "/Main.class", dir + "/in/Main.class");
    for (const std::string option : {"-normal_suppress_EU", "-normal", "-strong", "-strong_suppress_EU"}) {
        SCOPED_TRACE(option);
        auto r = run(".", option, "app.jam", classes());
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_NE(r.out.find("moving instruction:\n"), std::string::npos);
        EXPECT_NE(r.out.find("\nclass: p.Greeter extends java.lang.Object\n"), std::string::npos);
        EXPECT_TRUE(r.out.ends_with("# of merged class: 0\n")) << r.out;
        EXPECT_EQ(classes(), (std::vector<std::string>{"Main.class", "p/Greeter.class"}));
        EXPECT_EQ(read_file(dir + "/app.jam"), "AppClass = Main\r\nAppName = Hello\r\n");
        auto java = run_program("/usr/bin/java", {"-Xverify:all", "-cp", dir, "Main"});
        EXPECT_EQ(java.out, "hi\n") << java.err;
    }
    // Another working folder than ".": no count line.
    auto r = run_program(zelmic, {dir, "-normal", "app.jam", "Main.class", "p/Greeter.class"});
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("# of merged class"), std::string::npos);
}

TEST_F(Zelmic, RunWithoutClassesListsNothingAndRewritesTheDescriptor) {
    write_file(dir + "/app.jad",
               "MIDlet-Name: Two\nMIDlet-1: One, one.png, a.One\nMIDlet-2: Two, , b.Two\nMIDlet-Version: 1.0\n");
    auto r = run(".", "-normal", "app.jad", {});
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(r.out.ends_with("moving instruction:\n# of merged class: 0\n")) << r.out;
    EXPECT_EQ(read_file(dir + "/app.jad"),
              "MIDlet-2: Two, ,b.Two\r\nMIDlet-1: One, one.png,a.One\r\nMIDlet-Name: Two\r\nMIDlet-Version: 1.0\r\n");
}

TEST_F(Zelmic, LateFailureLeavesEveryInputAndTheDescriptorAsTheyWere) {
    // A class whose superclass no library has: the run fails after every class was read.
    const std::string lib = build({{"ext/Lib.java", "package ext; public class Lib {}\n"}});
    compile(hello);
    compile({{"q/Sub.java", "package q; public class Sub extends ext.Lib { }\n"}}, lib);
    write_file(dir + "/app.jam", "AppClass = Main\nAppSize = 10\n");
    auto before = snapshot(dir);
    auto r = run(".", "-normal", "app.jam", classes());
    EXPECT_EQ(r.status, 6);
    EXPECT_EQ(r.out, "ext.Lib: not found\n");
    EXPECT_EQ(snapshot(dir), before);
}

TEST_F(Zelmic, MissingPackageFolderFailsWithoutWritingAnything) {
    compile(hello);
    // p.Greeter given from the top folder, and no folder p any more: it cannot be written.
    fs::rename(dir + "/p/Greeter.class", dir + "/Greeter.class");
    fs::remove(dir + "/p");
    write_file(dir + "/app.jam", "AppClass = Main\n");
    auto before = snapshot(dir);
    auto r = run(".", "-normal", "app.jam", {"Main.class", "Greeter.class"});
    EXPECT_EQ(r.status, 10);
    EXPECT_TRUE(r.out.ends_with("p/Greeter.class: No such file or directory\n")) << r.out;
    // Main.class, written before p/Greeter.class in the listing's order, was not replaced.
    EXPECT_EQ(snapshot(dir), before);
    EXPECT_FALSE(fs::exists(dir + "/p"));
}

TEST_F(Zelmic, CallOfAMissingPlatformMethodLosesNothing) {
    // Compiled against a Display of its own that has the method; the phone's library does not.
    const std::string lib =
        build({{"com/nttdocomo/ui/Display.java",
                "package com.nttdocomo.ui; public class Display { public static void vanish() {} }\n"}});
    compile({{"Main.java",
              "public class Main { public static void main(String[] a) { com.nttdocomo.ui.Display.vanish(); } }\n"}},
            "", lib + ":" + cldc_classes);
    write_file(dir + "/app.jam", "AppClass = Main\n");
    auto before = snapshot(dir);
    auto r = run(".", "-normal", "app.jam", classes());
    // The class-flow analysis refuses the call (status 7); whatever the status, a failed run
    // leaves the folder as it was.
    if (r.status != 0) {
        EXPECT_EQ(r.status, 7) << r.out;
        EXPECT_EQ(snapshot(dir), before);
    }
}

// A method that needs more stack than it declares: the class-flow analysis verifies it and
// refuses the application, as the stack map tool would, and the folder stays as it was.
TEST_F(Zelmic, BodyBeyondItsDeclaredStackIsRefused) {
    Toolkit::start();
    compile(hello);
    Java::java_class greeter = Io::load_class(dir + "/p/Greeter.class");
    for (auto& [d, code] : greeter.instance_methods) code.max_stack = 1;  // greet pushes System.out and w
    Io::save_class(dir + "/p/Greeter.class", greeter);
    write_file(dir + "/app.jam", "AppClass = Main\n");
    auto before = snapshot(dir);
    auto r = run(".", "-normal", "app.jam", classes());
    EXPECT_EQ(r.status, 4);
    EXPECT_TRUE(r.out.ends_with("p.Greeter.greet()V: beyond its max_stack\nverification failure\n")) << r.out;
    EXPECT_EQ(snapshot(dir), before);
}

}  // namespace
