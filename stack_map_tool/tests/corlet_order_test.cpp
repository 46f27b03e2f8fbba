// The stack map tool works on its classes on several threads; what it prints and writes must
// be what working them one after another gives. These tests run the tool in this process on
// one thread and on several, and as the program (on every core), on an application of many
// classes that refer to each other, and compare everything: the lines, their order, the
// failure reported and the bytes of every file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform_libraries/platform_library.hpp"
#include "stack_map_tool/corlet.hpp"
#include "tests/support/compile_fixture.hpp"
#include "tests/support/run_program.hpp"
#include "toolkit/console.hpp"
#include "toolkit/failures.hpp"
#include "toolkit/io/byte_paths.hpp"
#include "toolkit/io/class_files.hpp"
#include "toolkit/startup.hpp"
#include "toolkit/verifier/inference.hpp"

namespace fs = std::filesystem;
using test_support::read_file;

namespace {

const std::string corlet = std::string(ZELMIC_BIN_DIR) + "/corlet";
constexpr int class_count = 120;

std::string class_name(int k) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "C%03d", k);
    return buffer;
}

// p.Cnnn extends the class before it, creates the one after it, and has two methods named
// after it, so that every class asks the hierarchy about others.
test_support::fixture application() {
    test_support::fixture f{.variant = test_support::ecj_variant::java13_inline_jsr,
                            .bootclasspath = test_support::target_classes("iappli_lib")};
    for (int k = 0; k < class_count; ++k) {
        const std::string c = class_name(k);
        std::string text = "package p;\npublic class " + c + (k > 0 ? " extends " + class_name(k - 1) : "") + " {\n";
        text += "    int m" + c + "(String s) { return s.length(); }\n";
        text += "    Object k" + c + "(boolean b) { return b ? (Object) new " + class_name((k + 1) % class_count) +
                "() : \"x\"; }\n}\n";
        f.texts.emplace_back("p/" + c + ".java", text);
    }
    return f;
}

// Makes m<class> of the class pass `this` where its String is expected: verification
// failure 3, with the two diagnostic lines before it.
void break_class(const std::string& dir, int k) {
    const std::string path = dir + "/p/" + class_name(k) + ".class";
    Java::java_class c = Io::load_class(path);
    for (auto& m : c.instance_methods)
        if (m.first.name == Unicode::of_string("m" + class_name(k)))
            for (auto& [l, ins] : m.second.instructions)
                if (auto* load = std::get_if<Java::java_instruction::Aload>(&ins.value)) load->slot = Java::local_slot{0};
    Io::save_class(path, c);
}

std::vector<std::string> class_files() {
    std::vector<std::string> files;
    for (int k = 0; k < class_count; ++k) files.push_back("p/" + class_name(k) + ".class");
    return files;
}

std::map<std::string, std::string> contents(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const std::string& f : class_files()) files[f] = read_file(dir + "/" + f);
    return files;
}

struct run_result {
    std::string out;
    std::string failure;  // the failure's name and values; empty when the run succeeded
    failure_place place;  // where it arose
};

// corlet_run in `dir` with the verbose lines, on the given number of threads, over the given
// class files (every class of the application when none are given).
run_result run_in_process(const std::string& dir, unsigned threads, std::vector<std::string> files = {}) {
    if (files.empty()) files = class_files();
    // The environment of a fresh process: the library's classes and no application.
    Hierarchy::environment env(Platform_library::library());
    run_result r;
    const fs::path before = fs::current_path();
    env.options().verbose = true;
    env.capture_output(&r.out);
    try {
        Io::change_folder(dir);
        Corlet::corlet_run(env, files, threads);
    } catch (const Failure& f) {
        r.failure = f.name() + "(" + f.values() + ")";
        r.place = f.place;
    }
    fs::current_path(before);
    return r;
}

struct CorletOrder : ::testing::Test {
    std::string dir;
    std::string classes;
    void SetUp() override {
        dir = test_support::make_temp_folder("corlet-order");
        classes = test_support::compile_fixture(application());
    }
    void TearDown() override { fs::remove_all(dir); }

    // A fresh copy of the application, with the given classes broken.
    std::string copy(const std::string& name, const std::vector<int>& broken = {}) {
        const std::string to = dir + "/" + name;
        test_support::copy_folder(classes, to);
        for (int k : broken) break_class(to, k);
        return to;
    }
};

TEST_F(CorletOrder, ManyClassesPrintTheirLinesInOrderOnAnyNumberOfThreads) {
    std::string expected;
    for (int k = 0; k < class_count; ++k) {
        const std::string c = class_name(k);
        expected += "verifying class p." + c + "\n";
        for (const std::string& m : {"k" + c, "m" + c}) expected += "analyzing method " + m + "\nverifying method " + m + "\n";
    }
    const std::string one = copy("one");
    const run_result sequential = run_in_process(one, 1);
    EXPECT_EQ(sequential.failure, "");
    EXPECT_EQ(sequential.out, expected);
    for (unsigned threads : {2u, 8u}) {
        const std::string many = copy("threads" + std::to_string(threads));
        const run_result parallel = run_in_process(many, threads);
        EXPECT_EQ(parallel.failure, "") << threads;
        EXPECT_EQ(parallel.out, expected) << threads;
        EXPECT_EQ(contents(many), contents(one)) << threads;
    }
    // The program, on every core of this machine.
    const std::string program = copy("program");
    auto r = test_support::run_program(corlet, [] {
        std::vector<std::string> args{"."};
        for (const std::string& f : class_files()) args.push_back(f);
        return args;
    }(), program);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(contents(program), contents(one));
}

// Classes 90 and 100 fail; every class before 90 is processed, but no file is written, and
// the failure of 90 is reported after the lines of the classes before it and its own, on one
// thread as on many.
TEST_F(CorletOrder, TheFirstFailingClassIsReportedAfterTheLinesOfTheClassesBeforeIt) {
    const std::vector<int> broken{90, 100};
    const std::string one = copy("one", broken);
    const auto untouched = contents(one);
    const run_result sequential = run_in_process(one, 1);
    EXPECT_EQ(sequential.failure, "Verifier.Verification(3)");
    // The failure knows where it arose: the class, the method and the label of the check.
    EXPECT_EQ(sequential.place.class_name, (name_path{"p", "C090"}));
    EXPECT_EQ(sequential.place.member.rfind("mC090(", 0), 0u) << sequential.place.member;
    EXPECT_GE(sequential.place.label, 0);
    EXPECT_EQ(contents(one), untouched);
    // The lines of class 90 end with the two diagnostic lines; nothing of a later class.
    const std::string before_90 = "verifying method mC089\n";
    // (Written back by the test, the broken class holds its methods in the other order.)
    const std::string lines_90 = "verifying class p.C090\nanalyzing method mC090\nverifying method mC090\n";
    const std::size_t at = sequential.out.find(before_90 + lines_90);
    ASSERT_NE(at, std::string::npos) << sequential.out;
    const std::string diagnostic = sequential.out.substr(at + before_90.size() + lines_90.size());
    EXPECT_EQ(std::count(diagnostic.begin(), diagnostic.end(), '\n'), 2) << diagnostic;
    EXPECT_EQ(diagnostic.find("C091"), std::string::npos);

    for (unsigned threads : {2u, 8u}) {
        const std::string many = copy("threads" + std::to_string(threads), broken);
        const run_result parallel = run_in_process(many, threads);
        EXPECT_EQ(parallel.failure, sequential.failure) << threads;
        EXPECT_EQ(parallel.place, sequential.place) << threads;
        EXPECT_EQ(parallel.out, sequential.out) << threads;
        EXPECT_EQ(contents(many), untouched) << threads;
    }
    const std::string program = copy("program", broken);
    std::vector<std::string> args{"."};
    for (const std::string& f : class_files()) args.push_back(f);
    auto r = test_support::run_program(corlet, args, program);
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.out, sequential.out + "verification failure 3\n");
    EXPECT_EQ(contents(program), untouched);
}

// A class that names a class missing from the application fails when its lookup needs it;
// the classes before it, which need it too (through the one after them), are looked up in
// other ways first. The failure is the one a run one after another meets.
TEST_F(CorletOrder, AMissingClassFailsWhereItFailsOneAfterAnother) {
    const std::string one = copy("one");
    fs::remove(one + "/p/C060.class");
    std::vector<std::string> files = class_files();
    files.erase(files.begin() + 60);
    const run_result sequential = run_in_process(one, 1, files);
    EXPECT_EQ(sequential.failure.substr(0, sequential.failure.find('(')), "Hierarchy.ClassNotFound");
    EXPECT_NE(sequential.out.find("verifying class p.C058\n"), std::string::npos) << sequential.out;
    const std::string many = copy("many");
    fs::remove(many + "/p/C060.class");
    const run_result parallel = run_in_process(many, 8, files);
    EXPECT_EQ(parallel.failure, sequential.failure);
    EXPECT_EQ(parallel.out, sequential.out);
    EXPECT_EQ(contents(many), contents(one));
}

}  // namespace
