// Classes that every tool reading an application must end on cleanly: hierarchies that no JVM
// loads (a class below itself, a class extending an interface, a class among the interfaces)
// and methods or constructors that no JVM loads (native or abstract with code) end every tool
// through the failure table with the user's files untouched; and valid classes
// at the class file's limits (65,535 words of stack or locals, a few locals spread over all
// the slots) pass the merger and the stack map tool with code and frames that HotSpot accepts.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/compile_fixture.hpp"
#include "tests/support/run_program.hpp"
#include "toolkit/classfile.hpp"
#include "toolkit/constant.hpp"
#include "toolkit/fileio.hpp"
#include "toolkit/io/class_files.hpp"
#include "toolkit/startup.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::program_limits;
using test_support::read_file;
using test_support::run_program;
using test_support::write_file;

const std::string bin = ZELMIC_BIN_DIR;
const std::string source = ZELMIC_SOURCE_DIR;

// A tool that loops is killed instead of hanging the test run.
const program_limits cpu_limit{.cpu_seconds = 60};

std::string compile(const std::vector<std::pair<std::string, std::string>>& sources) {
    return test_support::compile_fixture(
        {.texts = sources, .bootclasspath = test_support::target_classes("iappli_lib")});
}

// Every file below the folder with its bytes.
std::map<std::string, std::string> snapshot(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = read_file(e.path().string());
    return files;
}

// The class file with the one-letter class name `from` renamed to `to` in its constant pool
// (a CONSTANT_Utf8 of length 1): the class's superclass or interface becomes another class.
std::string renamed(std::string bytes, char from, char to) {
    const std::string entry{'\x01', '\x00', '\x01', from};
    const std::size_t at = bytes.find(entry);
    EXPECT_NE(at, std::string::npos) << "no class name " << from;
    if (at != std::string::npos) bytes[at + 3] = to;
    return bytes;
}

class Folder : public ::testing::Test {
protected:
    void SetUp() override { dir = test_support::make_temp_folder("hierarchy"); }
    void TearDown() override { fs::remove_all(dir); }
    std::string dir;
};

// ---------------------------------------------------------------------------------------------
// Malformed hierarchies

struct malformed_case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> sources;
    std::string patched;  // the class file whose supertype is renamed
    char from, to;
    std::string message;
};

const std::vector<malformed_case> malformed_cases = {
    {"a class that extends itself and implements an interface",
     {{"A.java", "class A extends B implements I { }\n"}, {"B.java", "class B { }\n"}, {"I.java", "interface I { }\n"}},
     "A.class", 'B', 'A', "internal error: cyclic inheritance: A lies below itself"},
    {"two classes that extend each other",
     {{"A.java", "class A extends B { }\n"}, {"B.java", "class B extends C { }\n"}, {"C.java", "class C { }\n"}},
     "B.class", 'C', 'A', "internal error: cyclic inheritance: A lies below itself"},
    {"two interfaces that extend each other",
     {{"I.java", "interface I extends J { }\n"}, {"J.java", "interface J extends K { }\n"},
      {"K.java", "interface K { }\n"}},
     "J.class", 'K', 'I', "internal error: cyclic inheritance: I lies below itself"},
    {"a class whose superclass is an interface",
     {{"A.java", "class A extends B { }\n"}, {"B.java", "class B { }\n"}, {"I.java", "interface I { }\n"}},
     "A.class", 'B', 'I', "internal error: class A extends interface I"},
    {"a class that implements a class",
     {{"A.java", "class A implements I { }\n"}, {"I.java", "interface I { }\n"}, {"C.java", "class C { }\n"}},
     "A.class", 'I', 'C', "internal error: class A implements class C"},
    {"an interface that extends a class",
     {{"I.java", "interface I extends J { }\n"}, {"J.java", "interface J { }\n"}, {"C.java", "class C { }\n"}},
     "I.class", 'J', 'C', "internal error: interface I extends class C"},
};

// Every tool that reads the application's classes refuses them, once `patch` has broken the
// copied classes, with the status and message, before any file is written or deleted; none
// loops.
void expect_every_tool_refuses(const std::string& dir, const std::vector<std::pair<std::string, std::string>>& sources,
                               const std::function<void()>& patch, const std::string& message, int status) {
    struct tool_run {
        std::string program;
        std::vector<std::string> leading;  // the arguments before the class files
    };
    const std::vector<tool_run> tools = {
        {"zelmic", {".", "-strong", "app.jam"}},  {"zelmic", {".", "-normal", "app.jam"}},
        {"zelmicp30", {".", "-normal", "app.jam"}}, {"brevix", {".", "app.jam"}},
        {"brevixp30", {".", "app.jam"}},           {"corlet", {dir}},
        {"corletp30", {dir}},
    };
    const std::string classes = compile(sources);
    std::vector<std::string> files;
    for (const auto& [name, text] : sources) files.push_back(name.substr(0, name.size() - 5) + ".class");
    for (const tool_run& t : tools) {
        SCOPED_TRACE(t.program + " " + t.leading.front());
        fs::remove_all(dir);
        test_support::copy_folder(classes, dir);
        patch();
        write_file(dir + "/app.jam", "AppName = Game\r\nAppClass = Main\r\n");
        const auto before = snapshot(dir);
        std::vector<std::string> args = t.leading;
        args.insert(args.end(), files.begin(), files.end());
        auto r = run_program(bin + "/" + t.program, args, dir, cpu_limit);
        EXPECT_EQ(r.status, status) << r.out << r.err;
        EXPECT_EQ(r.out, message + "\n");
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(snapshot(dir), before);
    }
}

TEST_F(Folder, MalformedHierarchiesEndEveryToolThroughTheFailureTable) {
    for (const malformed_case& c : malformed_cases) {
        SCOPED_TRACE(c.what);
        auto sources = c.sources;
        sources.emplace_back("Main.java", "public class Main { }\n");
        const std::string patched = dir + "/" + c.patched;
        expect_every_tool_refuses(
            dir, sources, [&] { write_file(patched, renamed(read_file(patched), c.from, c.to)); }, c.message, 12);
    }
}

// The file with `flags` added to the access flags of the methods named `method`.
void add_method_flags(const std::string& path, const std::u16string& method, int flags) {
    Classfile::raw_classfile c = Classfile::load_classfile(path);
    bool found = false;
    for (auto& m : c.methods)
        if (Constant::get_utf8(c.constant_pool, m.name_index) == method) {
            m.access_flags |= flags;
            found = true;
        }
    EXPECT_TRUE(found) << "no method";
    Fileio::out_channel bytes;
    Classfile::write_classfile(bytes, c);
    write_file(path, bytes.bytes());
}

// A JVM refuses a Code attribute on a native or abstract method or constructor: so does every
// tool, rather than write a native one without its body.
TEST_F(Folder, MembersWithCodeThatNoJvmLoadsEndEveryTool) {
    struct member_case {
        std::u16string method;
        int flags;
        std::string message;
    };
    const member_case cases[] = {
        {u"<init>", Classfile::acc_native, "internal error: native constructor with code"},
        {u"<init>", Classfile::acc_abstract, "internal error: abstract constructor with code"},
        {u"get", Classfile::acc_native, "internal error: native method with code"},
    };
    const std::vector<std::pair<std::string, std::string>> sources = {
        {"A.java", "class A { int x; A() { x = 1; } int get() { return x; } }\n"},
        {"Main.java", "public class Main { public static void main(String[] a) { new A().get(); } }\n"},
    };
    for (const member_case& c : cases) {
        SCOPED_TRACE(c.message);
        expect_every_tool_refuses(
            dir, sources, [&] { add_method_flags(dir + "/A.class", c.method, c.flags); }, c.message, 11);
    }
}

// ---------------------------------------------------------------------------------------------
// Classes at the class file's limits

test_support::program_result run_java(const std::string& dir, bool type_checker = false) {
    std::string classes = dir;
    if (type_checker) {
        // HotSpot's type checker on the frames: each StackMap becomes a StackMapTable.
        classes = dir + "-table";
        test_support::copy_folder(dir, classes);
        std::vector<std::string> convert{source + "/toolkit/verifier/tests/stackmap_to_table.py"};
        for (const auto& c : test_support::files_below(classes, ".class")) convert.push_back(c);
        auto converted = run_program("/usr/bin/python3", convert);
        EXPECT_EQ(converted.status, 0) << converted.err;
    }
    // A frame of 65,535 locals and stack words takes a megabyte.
    return run_program("/usr/bin/java", {"-Xverify:all", "-Xss16m", "-cp", classes, "Main"});
}

Java::method_code& code_of(Java::java_class& c, const std::u16string& name) {
    for (auto& m : c.class_methods)
        if (m.first.name == name) return m.second;
    for (auto& m : c.instance_methods)
        if (m.first.name == name) return m.second;
    throw std::runtime_error("no method");
}

// Two classes of one shape that the merger merges, used by a main class.
const std::vector<std::pair<std::string, std::string>> mergeable = {
    {"A.java", "class A { int x; A() { x = 1; } int get() { return x; } }\n"},
    {"B.java", "class B { int y; B() { y = 2; } int get2() { return y; } }\n"},
    {"Main.java", "public class Main { public static void main(String[] a) {\n"
                  " System.out.println(new A().get() + new B().get2()); } }\n"},
};

// The merged constructors and methods get three words of room: a class whose constructor
// already takes 65,535 words is not merged, and no method outgrows the limit.
TEST_F(Folder, ConstructorsAtTheLimitsAreNotMergedAndMethodsKeepTheirLimits) {
    Toolkit::start();
    const std::string classes = compile(mergeable);
    const std::vector<std::string> args{".", "-normal", "app.jam", "A.class", "B.class", "Main.class"};
    auto prepare = [&] {
        fs::remove_all(dir);
        test_support::copy_folder(classes, dir);
        write_file(dir + "/app.jam", "AppName = Game\r\nAppClass = Main\r\n");
    };
    prepare();
    auto merged = run_program(bin + "/zelmic", args, dir, cpu_limit);
    ASSERT_EQ(merged.status, 0) << merged.out << merged.err;
    ASSERT_TRUE(merged.out.ends_with("# of merged class: 1\n")) << merged.out;

    struct limit_case {
        const char* what;
        std::string file;
        std::u16string method;
        int max_stack, max_local;
        int merged;
    };
    const std::vector<limit_case> cases = {
        {"constructor with 65,535 locals", "A.class", u"<init>", -1, 65535, 0},
        {"constructor with 65,535 stack words", "B.class", u"<init>", 65535, -1, 0},
        {"constructor just below the limits", "A.class", u"<init>", 65535 - 11, 65535 - 3, 1},
        {"method with 65,535 of both", "Main.class", u"main", 65535, 65535, 1},
    };
    for (const limit_case& c : cases) {
        SCOPED_TRACE(c.what);
        prepare();
        Java::java_class k = Io::load_class(dir + "/" + c.file);
        Java::method_code* code = nullptr;
        if (c.method == u"<init>") {
            code = &k.constructors.at(0).code;
        } else {
            code = &code_of(k, c.method);
        }
        if (c.max_stack >= 0) code->max_stack = c.max_stack;
        if (c.max_local >= 0) code->max_local = c.max_local;
        Io::save_class(dir + "/" + c.file, k);
        auto r = run_program(bin + "/zelmic", args, dir, cpu_limit);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_TRUE(r.out.ends_with("# of merged class: " + std::to_string(c.merged) + "\n")) << r.out;
        auto ran = run_java(dir);
        EXPECT_EQ(ran.status, 0) << ran.err;
        EXPECT_EQ(ran.out, "3\n");
    }
}

// A method using 200 locals spread over the slots 0 to 64,874 (ints, longs and references),
// with a branch whose target's frame holds them all: the stack map tools and the merger
// analyse it in bounded memory, and HotSpot's type checker accepts the frames.
TEST_F(Folder, LocalsSpreadOverAllSlotsAreAnalysedAndGetTheRightFrames) {
    using I = Java::java_instruction;
    using K = Java::number_kind;
    Toolkit::start();
    const std::string classes = compile({{"Main.java", "public class Main { static int spread() { return 0; }\n"
                                                       " public static void main(String[] a) {\n"
                                                       "  System.out.println(spread()); } }\n"}});
    test_support::copy_folder(classes, dir + "/original");
    Java::java_class k = Io::load_class(dir + "/original/Main.class");
    std::vector<I> code;
    int expected = 5;
    auto slot = [](int n) { return Java::local_slot{n * 326}; };
    for (int n = 0; n < 200; ++n) {
        if (n % 10 == 7) {
            code.push_back(I::Simple::Aconst_null);
            code.push_back(I::Astore{slot(n)});
        } else if (n % 10 == 3) {
            code.push_back(I::Const{K::L, 1});
            code.push_back(I::Store{K::L, slot(n)});
            expected += 1;
        } else {
            code.push_back(I::Push{n});
            code.push_back(I::Store{K::I, slot(n)});
            expected += n;
        }
    }
    // if (1 == 0) skip the increment; the target's frame holds every local.
    const Java::label target = static_cast<Java::label>(code.size()) + 3;
    code.push_back(I::Const{K::I, 1});
    code.push_back(I::If{Java::condition::Eq, target});
    code.push_back(I::Iinc{slot(1), 5});
    code.push_back(I::Const{K::I, 0});
    for (int n = 0; n < 200; ++n) {
        if (n % 10 == 7) continue;
        if (n % 10 == 3) {
            code.push_back(I::Load{K::L, slot(n)});
            code.push_back(I::Convert{K::L, K::I});
        } else {
            code.push_back(I::Load{K::I, slot(n)});
        }
        code.push_back(I::Arith{K::I, Java::arith_op::Add});
    }
    code.push_back(I::Return{K::I});
    Java::method_code& spread = code_of(k, u"spread");
    spread.instructions.clear();
    for (std::size_t n = 0; n < code.size(); ++n) spread.instructions.emplace_back(static_cast<Java::label>(n), code[n]);
    spread.max_stack = 4;
    spread.max_local = 65000;
    spread.handlers.clear();
    spread.stack_map.clear();
    Io::save_class(dir + "/original/Main.class", k);
    auto original = run_java(dir + "/original");
    ASSERT_EQ(original.status, 0) << original.err;
    ASSERT_EQ(original.out, std::to_string(expected) + "\n");

    for (const std::string tool : {"corlet", "corletp30"}) {
        SCOPED_TRACE(tool);
        const std::string work = dir + "/" + tool;
        test_support::copy_folder(dir + "/original", work);
        auto r = run_program(bin + "/" + tool, {work, "Main.class"}, "", cpu_limit);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        auto checked = run_java(work, true);
        EXPECT_EQ(checked.status, 0) << checked.err;
        EXPECT_EQ(checked.out, original.out);
    }

    const std::string work = dir + "/zelmic";
    test_support::copy_folder(dir + "/original", work);
    write_file(work + "/app.jam", "AppName = Game\r\nAppClass = Main\r\n");
    auto r = run_program(bin + "/zelmic", {".", "-normal", "app.jam", "Main.class"}, work, cpu_limit);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    auto ran = run_java(work);
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, original.out);
}

}  // namespace
