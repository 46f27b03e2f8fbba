#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "stack_map_tool/corlet.hpp"
#include "tests/support/compile_fixture.hpp"
#include "tests/support/run_program.hpp"
#include "toolkit/classfile.hpp"
#include "toolkit/io/class_files.hpp"
#include "toolkit/startup.hpp"

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::run_program;

namespace {

const std::string bin = ZELMIC_BIN_DIR;
const std::string corlet = bin + "/corlet";
const std::string fixtures = std::string(ZELMIC_SOURCE_DIR) + "/stack_map_tool/tests/fixtures";
// The CLDC classes of the standard library, compiled by the build.
const std::string cldc_classes = test_support::target_classes("iappli_lib");

struct CorletTest : ::testing::Test {
    std::string dir;
    static void SetUpTestSuite() { Toolkit::start(); }
    void SetUp() override { dir = test_support::make_temp_folder("corlet"); }
    void TearDown() override { fs::remove_all(dir); }

    // Compiles fixture sources with ecj -1.3 -inlineJSR into the test folder.
    void compile(const std::vector<std::string>& sources) {
        test_support::fixture f{.variant = test_support::ecj_variant::java13_inline_jsr, .bootclasspath = cldc_classes};
        for (const auto& s : sources) f.sources.push_back(fixtures + "/" + s);
        test_support::copy_folder(test_support::compile_fixture(f), dir);
    }
};

TEST_F(CorletTest, UsageWithOneArgument) {
    auto r = run_program(corlet, {"."});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, corlet + " [cwd] [class file(s)]\n");
}

TEST_F(CorletTest, VerboseLinesOnlyForTheCurrentFolder) {
    compile({"a/B.java"});
    auto r = run_program(corlet, {".", "a/B.class"}, dir);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "verifying class a.B\nanalyzing method m\nverifying method m\n");

    auto quiet = run_program(corlet, {dir, "a/B.class"});
    EXPECT_EQ(quiet.status, 0) << quiet.out;
    EXPECT_EQ(quiet.out, "");
    // The rewritten class carries a StackMap for the branch of m.
    auto javap = run_program("/usr/bin/javap", {"-v", "-p", dir + "/a/B.class"});
    EXPECT_NE(javap.out.find("StackMap"), std::string::npos) << javap.out;
    EXPECT_NE(javap.out.find("major version: 45"), std::string::npos);
    EXPECT_NE(javap.out.find("minor version: 3"), std::string::npos);
}

TEST_F(CorletTest, FieldsOnlyClassIsRewrittenAs45_3) {
    compile({"Fields.java"});
    std::string before = read_file(dir + "/Fields.class");
    auto r = run_program(corlet, {dir, dir + "/Fields.class"});
    EXPECT_EQ(r.status, 0) << r.out;
    Classfile::raw_classfile c = Classfile::load_classfile(dir + "/Fields.class");
    EXPECT_EQ(c.major_version, 45);
    EXPECT_EQ(c.minor_version, 3);
    EXPECT_EQ(Io::load_class(dir + "/Fields.class").instance_variables.size(), 2u);
}

TEST_F(CorletTest, FailureInSecondClassLeavesEveryFileUntouched) {
    compile({"Three.java"});
    // Make Second.f pass its own object where a String is expected.
    Java::java_class second = Io::load_class(dir + "/Second.class");
    for (auto& [l, ins] : second.instance_methods.at(0).second.instructions)
        if (auto* load = std::get_if<Java::java_instruction::Aload>(&ins.value)) load->slot = Java::local_slot{0};
    Io::save_class(dir + "/Second.class", second);

    std::string first = read_file(dir + "/First.class");
    std::string second_bytes = read_file(dir + "/Second.class");
    std::string third = read_file(dir + "/Third.class");
    auto r = run_program(corlet, {dir, "First.class", "Second.class", "Third.class"});
    EXPECT_EQ(r.status, 4);
    // Two diagnostic lines, then the table's message with the code.
    ASSERT_GE(r.out.size(), 1u);
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = r.out.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(r.out.substr(start, end - start));
    ASSERT_EQ(lines.size(), 3u) << r.out;
    EXPECT_EQ(lines[0], "java.lang.String");
    EXPECT_EQ(lines[2], "verification failure 3");
    // No class replaces its file before all of them are ready: the first is untouched too.
    EXPECT_EQ(read_file(dir + "/First.class"), first);
    EXPECT_EQ(read_file(dir + "/Second.class"), second_bytes);
    EXPECT_EQ(read_file(dir + "/Third.class"), third);
}

TEST_F(CorletTest, StaticNativeMethodFailsWithCode5) {
    compile({"Native.java"});
    auto r = run_program(corlet, {dir, "Native.class"});
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.out, "verification failure 5\n");
}

TEST_F(CorletTest, MissingClassFileIsASystemError) {
    auto r = run_program(corlet, {dir, "Missing.class"});
    EXPECT_EQ(r.status, 10);
    EXPECT_EQ(r.out, "Missing.class: No such file or directory\n");
}

// Bodies that need more stack or locals than they declare: the tool refuses each with the
// verification failure, after the lines naming its class and method, and writes nothing;
// HotSpot refuses them too. Bodies that fit, exactly or with room to spare, pass on both.
TEST_F(CorletTest, BodiesBeyondTheirDeclaredSizesAreRefused) {
    using I = Java::java_instruction;
    using K = Java::number_kind;
    compile({"Sizes.java"});
    const Java::java_class sizes = Io::load_class(dir + "/Sizes.class");
    const auto iconst = [](int v) -> I { return I::Const{K::I, v}; };
    const I ret = I::Simple::Return;
    struct row {
        std::string name;    // of the class
        std::string method;  // s(), l(long) or i(int)
        std::vector<I> code;
        int max_stack, max_local;
        std::string tail = {};     // the tool's last lines; empty when the class passes
        std::string hotspot = {};  // HotSpot's reason for refusing it
    };
    // HotSpot's reasons.
    const std::string stack = "Stack size too large", slot = "Illegal local variable number",
                      arguments = "Arguments can't fit into locals";
    const row rows[] = {
        {"StackZero", "s", {iconst(0), I::Pop{1}, ret}, 0, 0,
         "analyzing method s\nverifying method s\nStackZero.s()V: beyond its max_stack\nverification failure 27\n", stack},
        {"StackLong", "s", {I::Const{K::L, 0}, I::Pop{2}, ret}, 1, 0,
         "analyzing method s\nverifying method s\nStackLong.s()V: beyond its max_stack\nverification failure 27\n", stack},
        {"LocalsZero", "s", {iconst(0), I::Store{K::I, {1}}, ret}, 1, 0, "analyzing method s\nLocalsZero.s()V: beyond its max_locals\nverification failure 28\n",
         slot},
        // The slot just past the declared ones: the verifier's states hold one slot more.
        {"LocalsLast", "s", {iconst(0), I::Store{K::I, {1}}, ret}, 1, 1, "analyzing method s\nLocalsLast.s()V: beyond its max_locals\nverification failure 28\n",
         slot},
        // The second word of a long in the slot past the declared ones.
        {"LongLast", "s", {I::Const{K::L, 0}, I::Store{K::L, {1}}, ret}, 2, 2,
         "analyzing method s\nLongLast.s()V: beyond its max_locals\nverification failure 28\n", slot},
        // A wide istore; and an iinc in code that nothing reaches.
        {"WideStore", "s", {iconst(0), I::Store{K::I, {300}}, ret}, 1, 300,
         "analyzing method s\nWideStore.s()V: beyond its max_locals\nverification failure 28\n", slot},
        {"DeadIinc", "s", {ret, I::Iinc{{5}, 1}, ret}, 0, 5, "analyzing method s\nDeadIinc.s()V: beyond its max_locals\nverification failure 28\n", slot},
        // Parameters that do not fit: a long in one slot, this and an int in one.
        {"LongParameter", "l", {ret}, 0, 1, "analyzing method l\nLongParameter.l(J)V: beyond its max_locals\nverification failure 28\n", arguments},
        {"IntParameter", "i", {ret}, 0, 1, "analyzing method i\nIntParameter.i(I)V: beyond its max_locals\nverification failure 28\n", arguments},
        {"ExactFit", "s", {I::Const{K::L, 0}, I::Store{K::L, {299}}, iconst(0), I::Store{K::I, {3}}, ret}, 2, 301},
        {"Roomy", "s", {iconst(0), I::Store{K::I, {1}}, ret}, 9, 40},
        {"ParametersFit", "l", {I::Load{K::L, {0}}, I::Pop{2}, ret}, 2, 2},
    };
    std::string all_classes;
    for (const row& r : rows) {
        Java::java_class c = sizes;
        c.name = {r.name};
        bool found = false;
        for (auto* methods : {&c.class_methods, &c.instance_methods})
            for (auto& [d, code] : *methods) {
                if (Unicode::to_sjis(d.name) != r.method) continue;
                found = true;
                code.instructions.clear();
                for (std::size_t k = 0; k < r.code.size(); ++k) code.instructions.emplace_back(static_cast<int>(4 * k), r.code[k]);
                code.max_stack = r.max_stack;
                code.max_local = r.max_local;
                code.line_numbers.clear();
                code.local_variables.clear();
            }
        ASSERT_TRUE(found) << r.method;
        const std::string file = dir + "/" + r.name + ".class";
        Io::save_class(file, c);
        const std::string before = read_file(file);
        all_classes += " " + r.name;

        auto run = run_program(corlet, {".", r.name + ".class"}, dir);
        if (r.tail.empty()) {
            EXPECT_EQ(run.status, 0) << r.name << "\n" << run.out;
            continue;
        }
        EXPECT_EQ(run.status, 4) << r.name;
        EXPECT_EQ(run.out.rfind("verifying class " + r.name + "\n", 0), 0u) << r.name << "\n" << run.out;
        ASSERT_GE(run.out.size(), r.tail.size()) << r.name << "\n" << run.out;
        EXPECT_EQ(run.out.substr(run.out.size() - r.tail.size()), r.tail) << r.name << "\n" << run.out;
        EXPECT_TRUE(read_file(file) == before) << r.name;  // nothing written
    }
    // The wide form is what the file holds.
    auto javap = run_program("/usr/bin/javap", {"-c", "-p", dir + "/WideStore.class"});
    EXPECT_NE(javap.out.find("istore_w      300"), std::string::npos) << javap.out;

    // HotSpot's verdict on the same files (the passing ones as the tool rewrote them).
    const std::string loader = dir + "/loader";
    auto javac = test_support::run_shell("javac -d '" + loader + "' '" + ZELMIC_SOURCE_DIR + "/toolkit/verifier/tests/Loader.java'");
    ASSERT_EQ(javac.status, 0) << javac.out << javac.err;
    auto java = test_support::run_shell("java -Xverify:all -cp '" + loader + ":" + dir + "' Loader" + all_classes);
    for (const row& r : rows) {
        const std::size_t at = java.out.find((r.tail.empty() ? "ok " : "fail ") + r.name + (r.tail.empty() ? "\n" : " "));
        ASSERT_NE(at, std::string::npos) << r.name << "\n" << java.out << java.err;
        const std::string line = java.out.substr(at, java.out.find('\n', at) - at);
        EXPECT_NE(line.find(r.hotspot), std::string::npos) << line;
    }
}

// Methods written by tests/bench/gen_handler_shapes.py: a class NAME.class of the KIND and
// SIZE given, in the test folder.
void generate_shape(const std::string& dir, const std::string& name, const std::string& kind, int size) {
    auto r = run_program("/usr/bin/python3", {std::string(ZELMIC_SOURCE_DIR) + "/tests/bench/gen_handler_shapes.py", dir,
                                             name, kind, std::to_string(size)});
    ASSERT_EQ(r.status, 0) << r.err;
}

// Handlers that once cost a power of their nesting (each round of handler ranges rescanned
// the code from its start for each handler, and each pass looked at every handler for every
// throwing instruction): try-in-catch 2,000 levels deep, each try reached only through the
// rule that a handler takes the state of every instruction of its range; a loop whose types
// settle in 100 passes, under 1,000 copies of one handler entry, with 1,000 throwing
// instructions. They took 9 and 35 s of CPU on the standard target; now a fraction of a
// second on it and on a target whose handlers take their ranges' states after every pass
// (505i), the CPU limit only guards against that coming back. Beside them, 500 try blocks
// nested inside one another, each instruction under up to 500 handlers. HotSpot's type
// checker accepts their frames.
TEST_F(CorletTest, NestedAndRepeatedHandlersGetFramesHotSpotAccepts) {
    const std::string shapes = dir + "/shapes";
    ASSERT_NO_FATAL_FAILURE(generate_shape(shapes, "Nest", "nest", 2000));
    ASSERT_NO_FATAL_FAILURE(generate_shape(shapes, "Chain", "chain", 1000));
    ASSERT_NO_FATAL_FAILURE(generate_shape(shapes, "Tries", "try-nest", 500));
    for (const std::string tool : {"corlet", "corlet505"}) {
        const std::string work = dir + "/" + tool;
        test_support::copy_folder(shapes, work);
        test_support::program_limits limits;
        limits.cpu_seconds = 20;
        auto r = run_program(bin + "/" + tool, {work, "Nest.class", "Chain.class", "Tries.class"}, work, limits);
        ASSERT_EQ(r.status, 0) << tool << ": " << r.out << r.err;

        // Each StackMap becomes a StackMapTable of full frames in a version 51 class.
        auto converted = run_program("/usr/bin/python3", {std::string(ZELMIC_SOURCE_DIR) + "/toolkit/verifier/tests/stackmap_to_table.py",
                                                          work + "/Nest.class", work + "/Chain.class", work + "/Tries.class"});
        ASSERT_EQ(converted.status, 0) << converted.err;
        for (const std::string main_class : {"Nest", "Chain", "Tries"}) {
            auto java = run_program("/usr/bin/java", {"-Xverify:all", "-cp", work, main_class});
            EXPECT_EQ(java.status, 0) << tool << " " << main_class << ": " << java.out << java.err;
        }
    }
}

// Methods past the bounds on one method's work are refused as one past the slot budget is:
// status 13 with the message, the file as it was. A loop whose 102 locals settle in 100
// passes over 54,000 instructions passes the work bound, after 3 s of work (7 s under the
// sanitizers, where the Release build's run of these tests covers it); try blocks nested
// 4,200 deep pass the bound on the lists of the handlers over each span at once.
TEST_F(CorletTest, MethodsPastTheWorkBoundsAreRefused) {
    struct row {
        std::string name, kind;
        int size;
        std::string message;
        bool slow;
    };
    const row rows[] = {
        {"Long", "chain-plain", 18000, "more than 5263440 steps of 102 local slots at 54408 instructions", true},
        {"Nested", "try-nest", 4200, "8822100 handler entries over the spans of 16802 instructions", false},
    };
    for (const row& r : rows) {
#if defined(__SANITIZE_ADDRESS__)
        if (r.slow) continue;
#endif
        ASSERT_NO_FATAL_FAILURE(generate_shape(dir, r.name, r.kind, r.size));
        const std::string before = read_file(dir + "/" + r.name + ".class");
        auto run = run_program(corlet, {".", r.name + ".class"}, dir);
        EXPECT_EQ(run.status, 13) << r.name << "\n" << run.out << run.err;
        EXPECT_EQ(run.out, "verifying class " + r.name + "\nanalyzing method main\nverifying method main\nanalyzing method run\n" +
                               "internal error: method too large to analyze: " + r.message + "\n");
        EXPECT_TRUE(read_file(dir + "/" + r.name + ".class") == before) << r.name;
    }
}

TEST(CutFrameLocals, KeepsTheFirstEntries) {
    Java::inferred_frame f;
    f.label = 7;
    f.locals = {Java::inferred_type::Int, Java::inferred_type::Top,
                Java::inferred_type(Java::inferred_type::Class_type{{"a", "C"}})};
    f.stack = {Java::inferred_type::Int};
    Java::inferred_frame cut = Corlet::cut_frame_locals(2, f);
    EXPECT_EQ(cut.locals, (std::vector<Java::inferred_type>{Java::inferred_type::Int, Java::inferred_type::Top}));
    EXPECT_EQ(cut.label, 7);
    EXPECT_EQ(cut.stack, f.stack);
    EXPECT_EQ(Corlet::cut_frame_locals(5, f), f);
}

// A small class declaring 65,535 locals in a method of a thousand instructions: the tool's
// memory follows the code, not the declared locals (it once took gigabytes). The memory
// bound cannot be set under AddressSanitizer, which reserves terabytes of address space.
TEST_F(CorletTest, ManyDeclaredLocalsCostWhatTheCodeUses) {
    using I = Java::java_instruction;
    compile({"a/B.java"});
    Java::java_class b = Io::load_class(dir + "/a/B.class");
    Java::method_code& m = b.instance_methods.at(0).second;
    m.max_local = 65535;
    m.instructions.clear();
    for (int k = 0; k < 500; ++k) {
        m.instructions.emplace_back(4 * k, I::Const{Java::number_kind::I, 0});
        m.instructions.emplace_back(4 * k + 2, I::Store{Java::number_kind::I, Java::local_slot{1}});
    }
    m.instructions.emplace_back(2000, I::Const{Java::number_kind::I, 0});
    m.instructions.emplace_back(2001, I::Return{Java::number_kind::I});
    m.handlers.clear();
    m.line_numbers.clear();
    m.local_variables.clear();
    m.stack_map.clear();
    Io::save_class(dir + "/a/B.class", b);
    ASSERT_LT(fs::file_size(dir + "/a/B.class"), 4096u);
    test_support::program_limits limits;
#if !defined(__SANITIZE_ADDRESS__)
    limits.address_space = 256ll << 20;
#endif
    auto r = run_program(corlet, {dir, "a/B.class"}, dir, limits);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // Each frame ends at its last local that is not Top, far below the declared ones.
    EXPECT_EQ(Io::load_class(dir + "/a/B.class").instance_methods.at(0).second.max_local, 65535);
}

}  // namespace
