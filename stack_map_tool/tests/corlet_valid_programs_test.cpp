// Ordinary programs that every JVM verifies and runs, which the stack map tools and the name
// shortener must accept: the patterns of fixtures/valid (a reference stored into an array
// of a narrower element type, the null reference cast, tested, used as an array, thrown and
// locked, an array locked), a method of about 40 KB whose far branches need goto_w, a loop
// whose types take 65 passes of the verifier to settle, and an i-appli for 505i
// that uses library members the DoJa listings give without a version.
//
// HotSpot's type checker checks the frames that every build writes; the standard target's
// handler frames are also checked as the phone checks handlers (phone_handler_faults).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "stack_map_tool/corlet.hpp"
#include "tests/support/compile_fixture.hpp"
#include "tests/support/run_program.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/io/class_files.hpp"
#include "toolkit/java/analysis_types.hpp"
#include "toolkit/java/printers.hpp"
#include "toolkit/startup.hpp"
#include "toolkit/verifier/checks.hpp"
#include "toolkit/verifier/inference.hpp"
#include "toolkit/verifier/states.hpp"

namespace fs = std::filesystem;
using test_support::run_program;

namespace {

const std::string bin = ZELMIC_BIN_DIR;
const std::string source = ZELMIC_SOURCE_DIR;
const std::string fixtures = source + "/stack_map_tool/tests/fixtures";

// The sources compiled by ecj -1.3 -inlineJSR against a platform library's classes.
std::string compile(const std::vector<std::string>& sources, const std::string& library) {
    return test_support::compile_fixture({.sources = sources,
                                          .variant = test_support::ecj_variant::java13_inline_jsr,
                                          .bootclasspath = test_support::target_classes(library),
                                          .options = {"-g"}});
}

// Runs a tool on every class of a copy of `from` made at `to`.
void run_tool(const std::string& tool, const std::string& from, const std::string& to) {
    test_support::copy_folder(from, to);
    std::vector<std::string> args{to};
    for (const auto& c : test_support::files_below(to, ".class")) args.push_back(fs::relative(c, to).generic_string());
    auto r = run_program(bin + "/" + tool, args);
    ASSERT_EQ(r.status, 0) << tool << ": " << r.out << r.err;
}

test_support::program_result run_java(const std::string& dir, const std::string& main_class) {
    return run_program("/usr/bin/java", {"-Xverify:all", "-cp", dir, main_class});
}

// HotSpot's type checker on the frames: each StackMap becomes a StackMapTable in a copy.
void check_frames_with_hotspot(const std::string& dir, const std::string& main_class, const std::string& expected) {
    const std::string table = dir + "-table";
    test_support::copy_folder(dir, table);
    std::vector<std::string> convert{source + "/toolkit/verifier/tests/stackmap_to_table.py"};
    for (const auto& c : test_support::files_below(table, ".class")) convert.push_back(c);
    auto converted = run_program("/usr/bin/python3", convert);
    ASSERT_EQ(converted.status, 0) << converted.err;
    auto checked = run_java(table, main_class);
    EXPECT_EQ(checked.status, 0) << dir << ": " << checked.err;
    EXPECT_EQ(checked.out, expected) << dir;
}

// The program that `tool` rewrote in `work` prints what the original printed, under the
// old verifier and under HotSpot's type checker on its frames.
void expect_runs_as_before(const std::string& tool, const std::string& work, const std::string& expected) {
    auto run = run_java(work, "Main");
    EXPECT_EQ(run.status, 0) << tool << ": " << run.err;
    EXPECT_EQ(run.out, expected) << tool;
    check_frames_with_hotspot(work, "Main", expected);
}

// How often each branch mnemonic occurs in javap's listing of the class.
std::map<std::string, int> branch_counts(const std::string& dir, const std::string& class_name) {
    auto listing = run_program("/usr/bin/javap", {"-c", "-p", "-cp", dir, class_name});
    EXPECT_EQ(listing.status, 0) << listing.err;
    std::map<std::string, int> counts;
    static const std::regex branch(R"(^\s+\d+: (if\w*|goto(_w)?|jsr(_w)?)\s)");
    std::smatch m;
    std::istringstream lines(listing.out);
    for (std::string line; std::getline(lines, line);)
        if (std::regex_search(line, m, branch)) ++counts[m[1]];
    return counts;
}

// Whether the phone counts the instruction as one that may throw, so that it checks the
// frames of the handlers whose range holds it against the state there.
bool may_throw(const Java::java_instruction& ins) {
    using I = Java::java_instruction;
    if (const auto* s = ins.get_if<I::Simple>()) {
        switch (*s) {
            case I::Simple::Areturn:
            case I::Simple::Return:
            case I::Simple::Arraylength:
            case I::Simple::Athrow:
            case I::Simple::Monitorenter:
            case I::Simple::Monitorexit: return true;
            default: return false;
        }
    }
    if (const auto* a = ins.get_if<I::Arith>()) return a->op == Java::arith_op::Div || a->op == Java::arith_op::Rem;
    if (const auto* g = ins.get_if<I::Get>()) return g->access == Java::field_access::Virtual;
    if (const auto* p = ins.get_if<I::Put>()) return p->access == Java::field_access::Virtual;
    return ins.get_if<I::ArrayLoad>() || ins.get_if<I::ArrayStore>() || ins.get_if<I::Return>() ||
           ins.get_if<I::Invoke>() || ins.get_if<I::New>() || ins.get_if<I::Newarray>() ||
           ins.get_if<I::Anewarray>() || ins.get_if<I::Multianewarray>() || ins.get_if<I::Checkcast>();
}

// The phone's check of the handlers of the classes in the folder, as the standard target's
// stack map tool wrote them: at every reached instruction of a handler's range that may
// throw, each local of the handler's frame must be top or hold what the local holds there
// (or a type it is assignable to). One line for each local that fails.
std::string phone_handler_faults(const std::string& dir) {
    Toolkit::start();
    Hierarchy::environment env;  // the standard target's handler mode
    for (const auto& c : test_support::files_below(test_support::target_classes("iappli_lib"), ".class"))
        env.add_application_class(Io::load_class(c));
    std::vector<Java::java_class> classes;
    for (const auto& c : test_support::files_below(dir, ".class")) {
        classes.push_back(Io::load_class(c));
        env.add_application_class(classes.back());
    }
    std::string faults;
    auto check = [&](const std::string& where, const Java::method_code& code, const Verifier::analysis_result& r) {
        for (const auto& h : code.handlers) {
            const Java::inferred_frame* frame = nullptr;
            for (const auto& f : code.stack_map)
                if (f.label == h.handler) frame = &f;
            if (!frame) {
                faults += where + ": no frame at handler " + std::to_string(h.handler) + "\n";
                continue;
            }
            for (const auto& [l, ins] : code.instructions) {
                const auto& state = r.state_table.at(static_cast<std::size_t>(l));
                if (l < h.start || l >= h.end || !may_throw(ins) || state.call_stacks.empty()) continue;
                for (std::size_t k = 0; k < frame->locals.size(); ++k) {
                    const Java::inferred_type& expected = frame->locals[k];
                    const Java::inferred_type& here = k < state.locals.size() ? state.locals[k] : Java::inferred_type::Top;
                    if (expected == Java::inferred_type::Top || Verifier::is_assignable(env, here, expected)) continue;
                    faults += where + " at " + std::to_string(l) + ": local " + std::to_string(k) + " is " +
                              Java::string_of_inferred_types({here}) + ", the frame of handler " +
                              std::to_string(h.handler) + " says " + Java::string_of_inferred_types({expected}) +
                              "\n";
                }
            }
        }
    };
    for (const auto& c : classes) {
        const Java::Type this_type = Java::Type::CLASS(c.name);
        const std::string name = Java::string_of_class_name(c.name);
        for (const auto* methods : {&c.class_methods, &c.instance_methods})
            for (const auto& m : *methods)
                check(name + "." + Unicode::to_sjis(m.first.name), m.second, Verifier::verify_method(env, this_type, m));
        for (const auto& k : c.constructors)
            check(name + ".<init>", k.code, Verifier::verify_constructor(env, this_type, k));
        if (c.class_initializer)
            check(name + ".<clinit>", c.class_initializer->code,
                  Verifier::verify_class_initializer(env, this_type, *c.class_initializer));
    }
    return faults;
}

TEST(ValidPrograms, HandlerAndConstructorFramesPassHotSpotOnEveryTarget) {
    // handlers/catches: a local assigned in a try with catch clauses for several checked
    // exceptions, and a handler around a catch-all one.
    // handlers/initializer: class initializers with a loop local and a try storing into its
    // slot, where only the calls in the try may throw.
    // handlers/idle: handlers that nothing in their range throws to (finally around int
    // arithmetic, a catch around a store, a finally nested in such a finally).
    // handlers/monitor: a try whose range starts before the lock's copy is stored, so that
    // the handler releasing the monitor covers instructions that cannot throw and see the
    // slot unset.
    // constructors: superclass and this() calls with ?:, && and || in their arguments, an
    // argument built with new, and an inner class storing its outer instance first: this is
    // uninitialised in every frame before the call.
    // Every handler's frame holds what every instruction of its range holds.
    const struct {
        const char* program;
        const char* expected;
    } cases[] = {
        {"handlers/catches", "java.util.Vector:java.util.Vector\ncannot instantiate\nnot found\n6\n0\n3\n7\n"},
        {"handlers/initializer", "3 m\n3 m\nm\n"},
        {"handlers/idle", "505 200\n15\n113\n"},
        {"handlers/monitor", "npe sync\n012\n"},
        {"constructors", "yes no\nyes yes no\ns+ t-\npos 7\n"},
    };
    const std::string dir = test_support::make_temp_folder("handler-frames");
    for (const auto& c : cases) {
        const std::string original = compile({fixtures + "/" + c.program + "/Main.java"}, "iappli_lib");
        auto expected = run_java(original, "Main");
        ASSERT_EQ(expected.status, 0) << expected.err;
        ASSERT_EQ(expected.out, c.expected) << c.program;
        for (const std::string suffix : {"", "504", "505", "p25", "p30"}) {
            const std::string tool = "corlet" + suffix, work = dir + "/" + c.program + "/" + tool;
            ASSERT_NO_FATAL_FAILURE(run_tool(tool, original, work));
            expect_runs_as_before(tool, work, expected.out);
            if (suffix.empty()) {
                EXPECT_EQ(phone_handler_faults(work), "") << c.program;
            }
        }
    }
    fs::remove_all(dir);
}

TEST(ValidPrograms, EveryStackMapToolRewritesThePatterns) {
    const std::string dir = test_support::make_temp_folder("valid-programs");
    const std::string original = compile({fixtures + "/valid/Main.java"}, "iappli_lib");
    auto expected = run_java(original, "Main");
    ASSERT_EQ(expected.status, 0) << expected.err;
    ASSERT_EQ(expected.out,
              "ab\ntrue,true,\nfalse,false,\nlength,load,store,bytes,length,load,store,bytes,\nthrown,thrown,\n"
              "unlocked,unlocked,\narray locked 3\n");
    for (const std::string suffix : {"", "504", "505", "p25", "p30"}) {
        const std::string tool = "corlet" + suffix, work = dir + "/" + tool;
        ASSERT_NO_FATAL_FAILURE(run_tool(tool, original, work));
        expect_runs_as_before(tool, work, expected.out);
    }
    fs::remove_all(dir);
}

TEST(ValidPrograms, MethodsLongerThan32KUseLongBranchesOnlyWhereNeeded) {
    const std::string dir = test_support::make_temp_folder("long-method");
    fs::create_directories(dir + "/src");
    auto generated =
        run_program("/usr/bin/python3", {source + "/toolkit/assembler/tests/fixtures/long_method.py", dir + "/src"});
    ASSERT_EQ(generated.status, 0) << generated.err;
    const std::string original_classes = compile({dir + "/src/Main.java"}, "iappli_lib");
    auto expected = run_java(original_classes, "Main");
    ASSERT_EQ(expected.status, 0) << expected.err;
    // ecj writes every goto of the method as goto_w once the method is long.
    auto original = branch_counts(original_classes, "Main");
    ASSERT_GT(original["goto_w"], 100);
    ASSERT_EQ(original["goto"], 0);

    ASSERT_NO_FATAL_FAILURE(run_tool("corlet", original_classes, dir + "/corlet"));
    ASSERT_NO_FATAL_FAILURE(run_tool("corlet505", original_classes, dir + "/corlet505"));
    test_support::write_file(dir + "/app.jam", "AppClass = Main\n");
    fs::create_directories(dir + "/brevix");
    fs::copy(dir + "/app.jam", dir + "/brevix/app.jam");
    fs::copy(original_classes + "/Main.class", dir + "/brevix/Main.class");
    auto shortened = run_program(bin + "/brevix", {dir + "/brevix", "app.jam", "Main.class"});
    ASSERT_EQ(shortened.status, 0) << shortened.out << shortened.err;

    const std::pair<std::string, std::string> outputs[] = {
        {"corlet", "Main"}, {"corlet505", "Main"}, {"brevix", "a"}};
    for (const auto& [name, main_class] : outputs) {
        const std::string work = dir + "/" + name;
        auto run = run_java(work, main_class);
        EXPECT_EQ(run.status, 0) << name << ": " << run.err;
        EXPECT_EQ(run.out, expected.out) << name;
        // Only the jump to the loop's condition and the loop's jump back reach beyond 32 KB;
        // every other goto and every conditional takes its short form.
        auto counts = branch_counts(work, main_class);
        EXPECT_EQ(counts["goto_w"], 2) << name;
        EXPECT_EQ(counts["goto"], original["goto_w"] - 2) << name;
        EXPECT_EQ(counts["ifeq"], original["ifeq"]) << name;
        EXPECT_EQ(counts["if_icmpge"], original["if_icmpge"]) << name;
    }
    check_frames_with_hotspot(dir + "/corlet", "Main", expected.out);
    check_frames_with_hotspot(dir + "/corlet505", "Main", expected.out);
    fs::remove_all(dir);
}

TEST(ValidPrograms, AConditionalBranchBeyond32KGetsAFrameAfterIt) {
    // The long method's loop ends in ecj's if_icmpge over a goto_w back to the loop's start.
    // Made a single if_icmplt back to the start, it can only be written as the opposite
    // condition over a goto_w, which makes the instruction after it a branch target: the
    // stack map tool gives that instruction a frame.
    const std::string dir = test_support::make_temp_folder("long-conditional");
    fs::create_directories(dir + "/src");
    auto generated =
        run_program("/usr/bin/python3", {source + "/toolkit/assembler/tests/fixtures/long_method.py", dir + "/src"});
    ASSERT_EQ(generated.status, 0) << generated.err;
    const std::string ecj = compile({dir + "/src/Main.java"}, "iappli_lib");
    auto expected = run_java(ecj, "Main");
    ASSERT_EQ(expected.status, 0) << expected.err;

    Toolkit::start();
    Hierarchy::environment env;
    env.options().coarse_handler_mode = true;  // as the 505i target, so that HotSpot checks every frame
    const std::string library = test_support::target_classes("iappli_lib");
    for (const auto& c : test_support::files_below(library, ".class"))
        env.add_application_class(Io::load_class(c));
    Java::java_class c = Io::load_class(ecj + "/Main.class");
    env.add_application_class(c);
    Java::label continuation = -1;
    for (auto& [d, code] : c.class_methods) {
        auto& ins = code.instructions;
        for (std::size_t k = 0; k + 1 < ins.size(); ++k) {
            auto* exit = std::get_if<Java::java_instruction::IfIcmp>(&ins[k].second.value);
            auto* back = std::get_if<Java::java_instruction::Goto>(&ins[k + 1].second.value);
            if (!exit || !back || exit->cond != Java::condition::Ge || back->target >= ins[k].first) continue;
            ins[k].second = Java::java_instruction{Java::java_instruction::IfIcmp{Java::condition::Lt, back->target}};
            ins[k + 1].second = Java::java_instruction{Java::java_instruction::Simple::Nop};
            continuation = ins[k + 1].first;
        }
    }
    ASSERT_GE(continuation, 0);
    const Java::Type this_type = Java::Type::CLASS(c.name);
    for (auto& m : c.class_methods) m = Corlet::stack_map_method(env, this_type, m);
    for (auto& m : c.instance_methods) m = Corlet::stack_map_method(env, this_type, m);
    for (auto& k : c.constructors) k = Corlet::stack_map_constructor(env, this_type, k);
    if (c.class_initializer)
        *c.class_initializer = Corlet::stack_map_initializer(env, this_type, *c.class_initializer);
    bool framed = false;
    for (const auto& m : c.class_methods)
        for (const auto& f : m.second.stack_map) framed = framed || f.label == continuation;
    EXPECT_TRUE(framed);

    fs::create_directories(dir + "/mapped");
    Io::save_class(dir + "/mapped/Main.class", c);
    auto run = run_java(dir + "/mapped", "Main");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expected.out);
    check_frames_with_hotspot(dir + "/mapped", "Main", expected.out);
    fs::remove_all(dir);
}

// A loop that copies each of 64 locals into the next one and stores a new object into the
// first: its head's frame turns one more local from String into Object in each pass of the
// verifier, which settles only after 65 passes that change the states. The stack map tools
// take it, in both handler modes, with frames that HotSpot's type checker accepts.
TEST(ValidPrograms, ALoopCopyingLocalsDownAChainGetsItsFrames) {
    const int n = 64;
    std::string declared = "Object o0 = \"s\"", copies;
    for (int k = 1; k < n; ++k) declared += ", o" + std::to_string(k) + " = \"s\"";
    for (int k = n - 1; k > 0; --k) copies += " o" + std::to_string(k) + " = o" + std::to_string(k - 1) + ";";
    const std::string dir = test_support::make_temp_folder("chain");
    fs::create_directories(dir + "/src");
    test_support::write_file(dir + "/src/Main.java",
                             "public class Main {\n"
                             "    static Object chain(int n) {\n"
                             "        " + declared + ";\n"
                             "        for (int i = 0; i < n; i++) {" + copies + " o0 = new StringBuffer(\"x\" + i); }\n"
                             "        return o" + std::to_string(n - 1) + ";\n"
                             "    }\n"
                             "    public static void main(String[] a) { System.out.println(chain(" + std::to_string(n + 2) + ")); }\n"
                             "}\n");
    const std::string original = compile({dir + "/src/Main.java"}, "iappli_lib");
    auto expected = run_java(original, "Main");
    ASSERT_EQ(expected.status, 0) << expected.err;
    ASSERT_EQ(expected.out, "x2\n");
    for (const std::string suffix : {"", "505"}) {
        const std::string tool = "corlet" + suffix, work = dir + "/" + tool;
        ASSERT_NO_FATAL_FAILURE(run_tool(tool, original, work));
        expect_runs_as_before(tool, work, expected.out);
    }
    fs::remove_all(dir);
}

TEST(ValidPrograms, An505iApplicationUsesMembersOfUnknownVersion) {
    const std::string dir = test_support::make_temp_folder("iappli505");
    test_support::copy_folder(compile({fixtures + "/iappli505/Net.java"}, "iappli_lib505"), dir + "/app");
    test_support::write_file(dir + "/app/net.jam", "AppName = Net\nAppClass = Net\n");
    auto shortened = run_program(bin + "/brevix505", {dir + "/app", "net.jam", "Net.class", "Net$Board.class"});
    ASSERT_EQ(shortened.status, 0) << shortened.out << shortened.err;
    EXPECT_EQ(test_support::read_file(dir + "/app/net.jam"), "AppClass = a\r\nAppName = Net\r\n");
    auto mapped = run_program(bin + "/corlet505", {dir + "/app", "a.class", "b.class"});
    ASSERT_EQ(mapped.status, 0) << mapped.out << mapped.err;
    auto listing = run_program("/usr/bin/javap", {"-v", "-p", "-cp", dir + "/app", "a"});
    EXPECT_EQ(listing.status, 0) << listing.err;
    EXPECT_NE(listing.out.find("com/nttdocomo/io/HttpConnection.getResponseCode:()I"), std::string::npos);
    EXPECT_NE(listing.out.find("StackMap"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
