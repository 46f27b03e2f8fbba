// A run killed or interrupted at any step of its commit never costs the user a file. Each
// tool runs on a small application whose files lie in two folders, stopped by strace at the
// k-th hidden name, rename, deletion or hidden-name removal of its commit (first, middle and
// last of each); then the same command again must leave the complete result, and a run that
// fails must leave the original, byte for byte, in every folder. A folder exchanged for a
// link while a run commits must not let the run write or delete anything behind the link.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/compile_fixture.hpp"
#include "tests/support/folder_snapshot.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/traced_calls.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::differences;
using test_support::program_limits;
using test_support::read_file;
using test_support::run_program;
using test_support::snapshot;
using test_support::strace_works;
using test_support::traced_call;
using test_support::write_file;

const std::string bin = ZELMIC_BIN_DIR;

// The entries that are no run's temporaries, hidden names, records or locks.
std::map<std::string, std::string> without_run_files(std::map<std::string, std::string> entries) {
    std::erase_if(entries, [](const auto& e) { return fs::path(e.first).filename().string().rfind(".~zelmic-", 0) == 0; });
    return entries;
}

// Main uses B, C and p.Q, which lies in its package's folder: brevix moves it out of p/ and
// zelmic merges into it, so that every tool's commit touches two folders.
const std::string& classes() {
    static const std::string folder = test_support::compile_fixture(
        {.texts = {{"Main.java", "public class Main extends com.nttdocomo.ui.IApplication { public void start() { "
                                 "System.out.println(B.g() + C.h() + new p.Q().v()); } }\n"},
                   {"B.java", "public class B { static int g() { return 41; } }\n"},
                   {"C.java", "public class C { static int h() { return 1; } }\n"},
                   {"p/Q.java", "package p; public class Q { public int v() { return 1; } }\n"}},
         .bootclasspath = test_support::target_classes("iappli_lib")});
    return folder;
}

struct tool_run {
    const char* name;
    std::string program;
    std::vector<std::string> args;
};

class InterruptedCommit : public ::testing::Test {
protected:
    void SetUp() override {
        if (!strace_works()) GTEST_SKIP() << "strace cannot trace here (no ptrace)";
        // The leak checker of a sanitizer build cannot work under a tracer.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        outer = test_support::make_temp_folder("interrupted");
        work = outer + "/work";
        lay_out();
    }
    void TearDown() override {
        if (!outer.empty()) fs::remove_all(outer);
    }

    void lay_out() {
        fs::remove_all(work);
        fs::create_directories(work + "/p");
        for (const char* c : {"Main.class", "B.class", "C.class", "p/Q.class"})
            write_file(work + "/" + c, read_file(classes() + "/" + c));
        write_file(work + "/app.jam", "AppName = Sweep\r\nAppClass = Main\r\n");
    }

    std::vector<tool_run> tools() const {
        return {{"brevix", bin + "/brevix", {".", "app.jam", "Main.class", "B.class", "C.class", "p/Q.class"}},
                {"zelmic", bin + "/zelmic", {".", "-strong", "app.jam", "Main.class", "B.class", "C.class", "p/Q.class"}},
                {"corlet", bin + "/corlet", {".", "Main.class", "B.class", "C.class", "p/Q.class"}}};
    }

    test_support::program_result run(const tool_run& t, const std::vector<std::string>& strace = {},
                                     const program_limits& limits = {}) {
        if (strace.empty()) return run_program(t.program, t.args, work, limits);
        std::vector<std::string> args = strace;
        args.push_back(t.program);
        args.insert(args.end(), t.args.begin(), t.args.end());
        return run_program("/usr/bin/strace", args, work, limits);
    }

    // The calls that change names in the folders, each numbered among those of its kind.
    std::vector<traced_call> trace(const tool_run& t) {
        lay_out();
        const std::string log = outer + "/trace.log";
        auto r = run(t, {"-qq", "-o", log, "-e", "trace=linkat,renameat2,unlinkat,openat"});
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        return test_support::read_traced_calls(log);
    }

    std::string outer, work;
};

bool names(const std::string& line, const char* a, const char* b = nullptr) {
    return line.find(a) != std::string::npos && (!b || line.find(b) != std::string::npos);
}

// The first, middle and last of the calls that `pick` selects.
std::vector<traced_call> first_middle_last(const std::vector<traced_call>& calls,
                                           const std::function<bool(const traced_call&)>& pick) {
    std::vector<traced_call> chosen;
    for (const traced_call& c : calls)
        if (pick(c)) chosen.push_back(c);
    if (chosen.empty()) return chosen;
    std::vector<traced_call> out = {chosen.front()};
    if (chosen.size() > 2) out.push_back(chosen[chosen.size() / 2]);
    if (chosen.size() > 1) out.push_back(chosen.back());
    return out;
}

TEST_F(InterruptedCommit, AKilledCommitIsPutBackByTheNextRun) {
    for (const tool_run& t : tools()) {
        lay_out();
        const auto original = snapshot(work);
        ASSERT_EQ(run(t).status, 0);
        const auto complete = snapshot(work);
        ASSERT_NE(original, complete);
        const std::vector<traced_call> calls = trace(t);
        // A temporary renamed over its destination; a consumed input moved to its hidden name
        // (its deletion); a hidden name made; a hidden name removed after the renames.
        const std::regex temporary_renamed(R"(renameat2\(\d+, "\.~zelmic-[\d-]+\.tmp")");
        const std::regex input_moved(R"(renameat2\(\d+, "[^.][^"]*", \d+, "\.~zelmic-[\d-]+\.old")");
        struct step_kind {
            const char* what;
            std::function<bool(const traced_call&)> pick;
        } kinds[] = {
            {"hidden name", [](const traced_call& c) { return c.call == "linkat"; }},
            {"rename", [&](const traced_call& c) { return std::regex_search(c.line, temporary_renamed); }},
            {"deletion", [&](const traced_call& c) { return std::regex_search(c.line, input_moved); }},
            {"hidden-name removal",
             [](const traced_call& c) { return c.call == "unlinkat" && names(c.line, ".old\""); }},
        };
        for (const step_kind& kind : kinds) {
            const std::vector<traced_call> at = first_middle_last(calls, kind.pick);
            if (std::string(kind.what) != "deletion" || std::string(t.name) != "corlet") {
                EXPECT_FALSE(at.empty()) << t.name << ": no " << kind.what;
            }
            for (const traced_call& c : at) {
                SCOPED_TRACE(std::string(t.name) + ", killed at " + kind.what + " " + std::to_string(c.number) + ": " +
                             c.line);
                const std::vector<std::string> kill = {"-qq", "-o", "/dev/null", "-e", "trace=" + c.call,
                                                       "-e", "inject=" + c.call + ":signal=KILL:when=" + std::to_string(c.number)};
                // Killed, then a run that fails (no file may grow): the original, or the complete
                // result where the commit had ended (a run that fails removes no dead run's
                // hidden names, the next successful one does).
                lay_out();
                EXPECT_NE(run(t, kill).status, 0);
                auto failed = run(t, {}, {.file_size = 0});
                EXPECT_EQ(failed.status, 10) << failed.out;
                const auto after_failure = without_run_files(snapshot(work));
                if (after_failure != complete) {
                    EXPECT_EQ(differences(original, after_failure), "");
                }
                // Then the same command again: the complete result (where the commit had ended,
                // the classes it consumed are gone and the command fails, changing nothing).
                auto again = run(t);
                if (after_failure != complete) {
                    EXPECT_EQ(again.status, 0) << again.out;
                }
                EXPECT_EQ(differences(complete, snapshot(work)), "");
            }
        }
    }
}

// Asked to stop during its commit, a run finishes it and then ends as interrupted; asked
// before, it ends so at once, every file as it was and its temporaries gone.
TEST_F(InterruptedCommit, AnInterruptionWaitsForTheCommit) {
    for (const tool_run& t : tools()) {
        lay_out();
        const auto original = snapshot(work);
        ASSERT_EQ(run(t).status, 0);
        const auto complete = snapshot(work);
        const std::vector<traced_call> calls = trace(t);
        const std::regex temporary_made(R"(openat\(\d+, "\.~zelmic-[\d-]+\.tmp")");
        struct row {
            const char* signal;
            std::function<bool(const traced_call&)> pick;
            bool in_commit;
        } rows[] = {
            {"INT", [](const traced_call& c) { return c.call == "renameat2"; }, true},
            {"TERM", [](const traced_call& c) { return c.call == "linkat"; }, true},
            {"HUP", [](const traced_call& c) { return c.call == "unlinkat" && names(c.line, ".old\""); }, true},
            {"INT", [&](const traced_call& c) { return std::regex_search(c.line, temporary_made); }, false},
            {"TERM", [&](const traced_call& c) { return std::regex_search(c.line, temporary_made); }, false},
        };
        for (const row& r : rows)
            for (const traced_call& c : first_middle_last(calls, r.pick)) {
                SCOPED_TRACE(std::string(t.name) + ", SIG" + r.signal + " at " + c.line);
                lay_out();
                auto result = run(t, {"-qq", "-o", "/dev/null", "-e", "trace=" + c.call, "-e",
                                      "inject=" + c.call + ":signal=" + r.signal + ":when=" + std::to_string(c.number)});
                EXPECT_EQ(result.status, 10) << result.out << result.err;
                EXPECT_NE(result.out.find("interrupted\n"), std::string::npos) << result.out;
                EXPECT_EQ(differences(r.in_commit ? complete : original, snapshot(work)), "");
            }
    }
}

// The package folder of the run's files is exchanged for a link to another folder while the
// run is held at a step of its commit: at its first rename, at a middle one, before its
// deletions. Nothing behind the link may change; the run keeps working in the folder it
// checked, or fails with every file put back.
TEST_F(InterruptedCommit, AFolderSwappedDuringTheCommitIsNotFollowed) {
    for (const tool_run& t : tools()) {
        const std::vector<traced_call> calls = trace(t);
        std::vector<traced_call> at;
        for (const traced_call& c : first_middle_last(calls, [](const traced_call& c) { return c.call == "renameat2"; }))
            at.push_back(c);
        for (const traced_call& c : calls)
            if (c.call == "renameat2" && std::regex_search(c.line, std::regex(R"(renameat2\(\d+, "[^.])"))) {
                at.push_back(c);  // the first deletion
                break;
            }
        for (const traced_call& c : at) {
            SCOPED_TRACE(std::string(t.name) + ", swapped at " + c.line);
            lay_out();
            fs::remove_all(outer + "/p.moved");
            const std::string elsewhere = outer + "/elsewhere";
            fs::remove_all(elsewhere);
            fs::create_directories(elsewhere);
            for (const char* name : {"Q.class", "a.class", "b.class", "Main.class", "other.txt"})
                write_file(elsewhere + "/" + name, std::string("the user's ") + name + "\n");
            const auto behind = snapshot(elsewhere);
            // Held two seconds at that call; the folder is swapped once the commit's record is
            // written (the first step follows it within milliseconds).
            pid_t child = fork();
            if (child == 0) {
                if (chdir(work.c_str()) != 0) _exit(127);
                std::vector<std::string> args = {"/usr/bin/strace", "-qq", "-o", "/dev/null", "-e", "trace=" + c.call,
                                                 "-e",
                                                 "inject=" + c.call + ":delay_enter=2000000:when=" + std::to_string(c.number),
                                                 t.program};
                args.insert(args.end(), t.args.begin(), t.args.end());
                std::vector<char*> argv;
                for (std::string& a : args) argv.push_back(a.data());
                argv.push_back(nullptr);
                if (!freopen("/dev/null", "w", stdout)) _exit(127);
                execv(argv[0], argv.data());
                _exit(127);
            }
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            auto has_record = [&] {
                for (const auto& e : fs::directory_iterator(work))
                    if (e.path().extension() == ".jnl") return true;
                return false;
            };
            while (!has_record() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            fs::rename(work + "/p", outer + "/p.moved");
            fs::create_directory_symlink(elsewhere, work + "/p");
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_EQ(differences(behind, snapshot(elsewhere)), "");
        }
    }
}

}  // namespace
