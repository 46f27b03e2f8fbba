// The run after a killed commit, on applications of 40 and 300 classes in one and two folders.
// A run killed (strace's fault injection) at a step of each kind of its commit is followed by
// the same command, by another tool's command, by a second kill, by a run in the renamed
// project folder, or by a run with the killed run's process number: each must work on the
// original or on the complete result, and the same command again must end with the complete
// result byte for byte, with no run file (".~zelmic-...") left. Records planted in a folder
// that name files outside it, or that belong to another user, are refused with every file
// as it was. Two runs in one folder never interleave: the end is what running them one
// after the other gives.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/compile_fixture.hpp"
#include "tests/support/folder_snapshot.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/traced_calls.hpp"
#include "toolkit/io/commit_journal.hpp"
#include "toolkit/io/files.hpp"

namespace {

namespace fs = std::filesystem;
using entries = std::map<std::string, std::string>;
using test_support::program_result;
using test_support::read_file;
using test_support::run_program;
using test_support::differences;
using test_support::snapshot;
using test_support::strace_works;
using test_support::traced_call;
using test_support::write_file;

const std::string bin = ZELMIC_BIN_DIR;
const std::string strace = "/usr/bin/strace";
const std::string waiting = "another run is working here; waiting for it to end";

// Main and the classes C1..Cn, in Main's folder or in the package folder pk/. Main calls every
// class and each calls the next, so that brevix renames them all (moving pk's out of pk/) and
// zelmic merges them. One method a class, without branches: corlet's output is then its own
// fixed point (it orders methods anew), and the same command again leaves the complete result
// as it is.
struct application {
    const char* name;
    int classes;
    bool package;
};
const application flat40{"40 classes in one folder", 40, false};
const application pk40{"Main and pk/C1..C40", 40, true};
const application pk300{"Main and pk/C1..C300", 300, true};

std::string class_name(const application& a, int k) {
    return std::string(a.package ? "pk." : "") + "C" + std::to_string(k);
}

const std::string& compiled(const application& a) {
    static std::map<std::string, std::string> folders;
    std::string& folder = folders[a.name];
    if (!folder.empty()) return folder;
    test_support::fixture f{.bootclasspath = test_support::target_classes("iappli_lib")};
    std::string main = "public class Main extends com.nttdocomo.ui.IApplication { public void start() { int s = 0;";
    for (int k = 1; k <= a.classes; ++k) {
        main += " s += " + class_name(a, k) + ".f(s);";
        const std::string c = "C" + std::to_string(k);
        const std::string next = "C" + std::to_string(k % a.classes + 1);
        f.texts.push_back({std::string(a.package ? "pk/" : "") + c + ".java",
                           std::string(a.package ? "package pk; " : "") + "public class " + c +
                               " { public static int f(int x) { return x * " + std::to_string(k) + " + " + next +
                               ".f(x >> 1); } }\n"});
    }
    f.texts.push_back({"Main.java", main + " System.out.println(s); } }\n"});
    folder = test_support::compile_fixture(f);
    return folder;
}

std::vector<std::string> class_files(const application& a) {
    std::vector<std::string> files = {"Main.class"};
    for (int k = 1; k <= a.classes; ++k) files.push_back(std::string(a.package ? "pk/" : "") + "C" + std::to_string(k) + ".class");
    return files;
}

const char* const tools[] = {"brevix", "zelmic", "corlet"};

std::vector<std::string> command(const std::string& tool, const application& a) {
    std::vector<std::string> args = {"."};
    if (tool == "zelmic") args.push_back("-strong");
    if (tool != "corlet") args.push_back("app.jam");
    for (const std::string& c : class_files(a)) args.push_back(c);
    return args;
}

bool is_run_file(const std::string& path) { return fs::path(path).filename().string().rfind(".~zelmic-", 0) == 0; }

entries without_run_files(entries e) {
    std::erase_if(e, [](const auto& x) { return is_run_file(x.first); });
    return e;
}

// A run's status and the folder after it.
struct outcome {
    int status = 0;
    entries folder;
};


// The kinds of step of a commit, as strace shows them.
struct step_kind {
    const char* name;
    std::regex line;
};
const std::vector<step_kind>& step_kinds() {
    static const std::vector<step_kind> kinds = {
        {"temporary", std::regex(R"(^openat\(\w+, "\.~zelmic-[\d-]+\.tmp")")},
        {"record", std::regex(R"(^openat\(\w+, "\.~zelmic-[\d-]+\.jnl")")},
        {"hidden name", std::regex(R"(^linkat\()")},
        {"rename", std::regex(R"(^renameat2\(\w+, "\.~zelmic-[\d-]+\.tmp", \w+, "[^.])")},
        {"deletion", std::regex(R"(^renameat2\(\w+, "[^.][^"]*", \w+, "\.~zelmic-[\d-]+\.old")")},
        {"done record", std::regex(R"(^renameat2\(\w+, "\.~zelmic-[\d-]+\.jnl", \w+, "\.~zelmic-[\d-]+\.jnl")")},
        {"removal", std::regex(R"(^unlinkat\(\w+, "\.~zelmic-[\d-]+\.old")")},
    };
    return kinds;
}
const step_kind& kind_named(const std::string& name) {
    for (const step_kind& k : step_kinds())
        if (name == k.name) return k;
    throw std::logic_error("no step kind " + name);
}

// The strace command line that kills the run at the call, or holds it there for `ms`.
std::vector<std::string> killed_at(const traced_call& c) {
    return {strace, "-qq", "-o", "/dev/null", "-e", "trace=" + c.call,
            "-e", "inject=" + c.call + ":signal=KILL:when=" + std::to_string(c.number)};
}
std::vector<std::string> held_at(const traced_call& c, int ms) {
    return {strace, "-qq", "-o", "/dev/null", "-e", "trace=" + c.call,
            "-e", "inject=" + c.call + ":delay_enter=" + std::to_string(ms * 1000) + ":when=" + std::to_string(c.number)};
}


class CommitRecovery : public ::testing::Test {
protected:
    void SetUp() override {
        if (!strace_works()) GTEST_SKIP() << "strace cannot trace here (no ptrace)";
        // The leak checker of a sanitizer build cannot work under a tracer.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        outer = test_support::make_temp_folder("commit-recovery");
        work = outer + "/work";
    }
    void TearDown() override {
        if (!outer.empty()) fs::remove_all(outer);
    }

    void lay_out(const application& a) {
        fs::remove_all(work);
        fs::create_directories(work);
        for (const std::string& c : class_files(a)) {
            fs::create_directories(fs::path(work + "/" + c).parent_path());
            write_file(work + "/" + c, read_file(compiled(a) + "/" + c));
        }
        write_file(work + "/app.jam", "AppName = Sweep\r\nAppClass = Main\r\n");
    }

    // The tool's command in `cwd` (the working folder when empty), under the program and
    // arguments of `under` (strace, unshare) when given.
    program_result run(const std::string& tool, const application& a, const std::vector<std::string>& under = {},
                       const std::string& cwd = "") {
        std::vector<std::string> args = under;
        args.push_back(bin + "/" + tool);
        for (const std::string& c : command(tool, a)) args.push_back(c);
        const std::string program = args.front();
        args.erase(args.begin());
        return run_program(program, args, cwd.empty() ? work : cwd, {.wall_seconds = 300});
    }

    // The folder before and after the tool's command, on a fresh layout.
    struct reference {
        entries original, complete;
    };
    const reference& reference_of(const std::string& tool, const application& a) {
        static std::map<std::string, reference> known;
        const std::string key = tool + " on " + a.name;
        if (auto it = known.find(key); it != known.end()) return it->second;
        reference r;
        lay_out(a);
        r.original = snapshot(work);
        const program_result done = run(tool, a);
        EXPECT_EQ(done.status, 0) << key << "\n" << done.out << done.err;
        r.complete = snapshot(work);
        EXPECT_NE(r.original, r.complete) << key;
        return known[key] = r;
    }

    // The tool's calls that change names, on a fresh layout.
    std::vector<traced_call> trace(const std::string& tool, const application& a) {
        lay_out(a);
        const std::string log = outer + "/trace.log";
        const program_result r = run(tool, a, {strace, "-qq", "-o", log, "-e", "trace=linkat,renameat2,unlinkat,openat"});
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        return test_support::read_traced_calls(log);
    }

    // The calls of a kind: the middle one, or the first, middle and last.
    static std::vector<traced_call> calls_of(const std::vector<traced_call>& calls, const step_kind& kind,
                                             bool ends_too = false) {
        std::vector<traced_call> of;
        for (const traced_call& c : calls)
            if (std::regex_search(c.line, kind.line)) of.push_back(c);
        if (of.empty()) return of;
        if (!ends_too || of.size() == 1) return {of[of.size() / 2]};
        if (of.size() == 2) return of;
        return {of.front(), of[of.size() / 2], of.back()};
    }

    // The folder holds the original or the complete result (the run files of a dead run
    // aside, which only a successful run must have removed).
    void expect_original_or_complete(const std::string& folder, const reference& r, const program_result& by) {
        EXPECT_LT(by.status, 128) << "crashed\n" << by.out << by.err;
        const entries now = snapshot(folder);
        const entries seen = by.status == 0 ? now : without_run_files(now);
        if (seen != r.complete) {
            EXPECT_EQ(differences(r.original, seen), "") << "neither the original nor the complete result\n"
                                                         << by.out << by.err;
        }
    }

    // Kills the tool at the call, then checks `after` (the runs that follow) from there.
    void kill_at(const std::string& tool, const application& a, const traced_call& c,
                 const std::vector<std::string>& under = {}) {
        lay_out(a);
        std::vector<std::string> killing = under;
        for (const std::string& s : killed_at(c)) killing.push_back(s);
        const program_result k = run(tool, a, killing);
        EXPECT_NE(k.status, 0) << "not killed\n" << k.out << k.err;
    }

    std::string outer, work;
};

// Killed at the middle step of every kind (and at the first and last renames over the user's
// files), then the same command twice.
TEST_F(CommitRecovery, AKillAtAnyStepIsRecoveredByTheSameCommand) {
    for (const application& a : {flat40, pk40})
        for (const char* tool : tools) {
            const reference& ref = reference_of(tool, a);
            const std::vector<traced_call> calls = trace(tool, a);
            for (const step_kind& kind : step_kinds()) {
                const std::vector<traced_call> at = calls_of(calls, kind, std::string(kind.name) == "rename");
                if (std::string(kind.name) != "deletion" || std::string(tool) != "corlet") {
                    EXPECT_FALSE(at.empty()) << tool << " on " << a.name << ": no " << kind.name;
                }
                for (const traced_call& c : at) {
                    SCOPED_TRACE(std::string(tool) + " on " + a.name + ", killed at " + kind.name + " " +
                                 std::to_string(c.number) + ": " + c.line);
                    kill_at(tool, a, c);
                    const program_result next = run(tool, a);
                    expect_original_or_complete(work, ref, next);
                    const program_result again = run(tool, a);
                    EXPECT_EQ(differences(ref.complete, snapshot(work)), "") << next.out << next.err << again.out
                                                                             << again.err;
                }
            }
        }
}

// Killed with SIGKILL at instants drawn (with a fixed seed) over the whole of a run on 300
// classes, reading on several threads, writing its temporaries or committing: the same
// command then works on the original or the complete result, and once more ends with the
// complete result.
TEST_F(CommitRecovery, AKillAtATimedInstantIsRecoveredByTheSameCommand) {
    std::mt19937 draw(49);
    for (const char* tool : tools) {
        const reference& ref = reference_of(tool, pk300);
        lay_out(pk300);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(run(tool, pk300).status, 0);
        const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        for (int k = 0; k < 4; ++k) {
            const auto at = std::chrono::microseconds(draw() % (whole.count() + 1));
            SCOPED_TRACE(std::string(tool) + " killed " + std::to_string(at.count()) + " us into a run of " +
                         std::to_string(whole.count()) + " us");
            lay_out(pk300);
            std::vector<std::string> args = {bin + "/" + tool};
            for (const std::string& c : command(tool, pk300)) args.push_back(c);
            const pid_t child = fork();
            if (child == 0) {
                if (chdir(work.c_str()) != 0 || !freopen("/dev/null", "w", stdout)) _exit(127);
                std::vector<char*> argv;
                for (std::string& a : args) argv.push_back(a.data());
                argv.push_back(nullptr);
                execv(argv[0], argv.data());
                _exit(127);
            }
            std::this_thread::sleep_for(at);
            kill(child, SIGKILL);
            int status = 0;
            waitpid(child, &status, 0);
            const program_result next = run(tool, pk300);
            expect_original_or_complete(work, ref, next);
            const program_result again = run(tool, pk300);
            EXPECT_EQ(differences(ref.complete, snapshot(work)), "") << next.out << next.err << again.out << again.err;
        }
    }
}

// The run that recovers a killed commit is killed in turn, at its first rename.
TEST_F(CommitRecovery, ASecondKillDuringRecoveryIsRecoveredToo) {
    for (const char* tool : tools) {
        const reference& ref = reference_of(tool, pk40);
        const std::vector<traced_call> calls = trace(tool, pk40);
        for (const char* kind : {"rename", "done record"})
            for (const traced_call& c : calls_of(calls, kind_named(kind))) {
                SCOPED_TRACE(std::string(tool) + ", killed at " + kind + ": " + c.line + ", then at its first rename");
                kill_at(tool, pk40, c);
                run(tool, pk40, killed_at({"renameat2", "", 1}));
                const program_result next = run(tool, pk40);
                expect_original_or_complete(work, ref, next);
                run(tool, pk40);
                EXPECT_EQ(differences(ref.complete, snapshot(work)), "") << next.out << next.err;
            }
    }
}

// After a kill, another tool's command ends as it ends on the original or on the complete
// result (failing with nothing changed where the killed tool consumed its inputs).
TEST_F(CommitRecovery, AnotherToolAfterAKillWorksOnTheOriginalOrTheResult) {
    const std::pair<const char*, const char*> pairs[] = {{"brevix", "corlet"}, {"corlet", "brevix"}, {"zelmic", "corlet"}};
    for (const auto& [killed, other] : pairs) {
        const application& a = pk40;
        lay_out(a);
        const outcome on_original{run(other, a).status, snapshot(work)};
        lay_out(a);
        EXPECT_EQ(run(killed, a).status, 0);
        const outcome on_complete{run(other, a).status, snapshot(work)};
        const std::vector<traced_call> calls = trace(killed, a);
        for (const char* kind : {"record", "rename", "done record", "removal"})
            for (const traced_call& c : calls_of(calls, kind_named(kind))) {
                SCOPED_TRACE(std::string(killed) + " killed at " + kind + ": " + c.line + ", then " + other);
                kill_at(killed, a, c);
                const program_result r = run(other, a);
                const entries now = snapshot(work);
                const entries seen = r.status == 0 ? now : without_run_files(now);
                const bool as_original = r.status == on_original.status && seen == on_original.folder;
                const bool as_complete = r.status == on_complete.status && seen == on_complete.folder;
                EXPECT_TRUE(as_original || as_complete)
                    << "status " << r.status << " (" << on_original.status << " on the original, " << on_complete.status
                    << " on the result)\n"
                    << r.out << r.err << "against the original:\n"
                    << differences(on_original.folder, seen) << "against the result:\n"
                    << differences(on_complete.folder, seen);
            }
    }
}

// Killed, then the project folder is renamed; the runs in it find the commit's folders again.
TEST_F(CommitRecovery, AKilledCommitIsRecoveredAfterTheProjectFolderIsRenamed) {
    const std::string renamed = outer + "/renamed project";
    for (const char* tool : tools) {
        const reference& ref = reference_of(tool, pk40);
        const std::vector<traced_call> calls = trace(tool, pk40);
        for (const char* kind : {"record", "rename", "done record", "removal"})
            for (const traced_call& c : calls_of(calls, kind_named(kind))) {
                SCOPED_TRACE(std::string(tool) + ", killed at " + kind + ": " + c.line + ", then the folder renamed");
                fs::remove_all(renamed);
                kill_at(tool, pk40, c);
                fs::rename(work, renamed);
                const program_result next = run(tool, pk40, {}, renamed);
                expect_original_or_complete(renamed, ref, next);
                const program_result again = run(tool, pk40, {}, renamed);
                EXPECT_EQ(differences(ref.complete, snapshot(renamed)), "") << next.out << next.err << again.out
                                                                            << again.err;
            }
    }
}

// Killed in the middle of the commit, then its package folder moved somewhere unrelated: the
// outcome cannot be learned, so nothing is changed on a guess.
TEST_F(CommitRecovery, ACommitWhosePackageFolderCannotBeFoundIsLeftAlone) {
    for (const char* tool : tools) {
        const std::vector<traced_call> calls = trace(tool, pk40);
        for (const traced_call& c : calls_of(calls, kind_named("rename"))) {
            SCOPED_TRACE(std::string(tool) + ", killed at " + c.line + ", then pk/ moved away");
            fs::remove_all(outer + "/elsewhere");
            kill_at(tool, pk40, c);
            fs::create_directories(outer + "/elsewhere");
            fs::rename(work + "/pk", outer + "/elsewhere/kept");
            const entries before = snapshot(outer);
            const program_result r = run(tool, pk40);
            EXPECT_EQ(r.status, 10) << r.out << r.err;
            EXPECT_NE(r.out.find("cannot be found"), std::string::npos) << r.out;
            EXPECT_EQ(differences(before, snapshot(outer)), "");
        }
    }
}

// In a fresh process-number namespace every run has the same number: the run after the kill
// has the killed run's number and must still take its files for a dead run's.
TEST_F(CommitRecovery, ARunWithTheKilledRunsProcessNumberRecoversItsCommit) {
    if (run_program("/usr/bin/unshare", {"-p", "-f", "true"}).status != 0)
        GTEST_SKIP() << "no new process-number namespace here";
    const std::vector<std::string> fresh = {"/usr/bin/unshare", "-p", "-f"};
    std::vector<std::string> same_setup = fresh;
    for (const char* s : {"/usr/bin/strace", "-qq", "-o", "/dev/null", "-e", "trace=renameat2"}) same_setup.push_back(s);
    for (const char* tool : tools) {
        const reference& ref = reference_of(tool, pk40);
        const std::vector<traced_call> calls = trace(tool, pk40);
        for (const char* kind : {"rename", "done record"})
            for (const traced_call& c : calls_of(calls, kind_named(kind))) {
                SCOPED_TRACE(std::string(tool) + ", killed at " + kind + ": " + c.line + " as process 2 of a namespace");
                kill_at(tool, pk40, c, fresh);
                const program_result next = run(tool, pk40, same_setup);
                EXPECT_EQ(next.out.find("File exists"), std::string::npos) << next.out;
                expect_original_or_complete(work, ref, next);
                const program_result again = run(tool, pk40, same_setup);
                EXPECT_EQ(again.out.find("File exists"), std::string::npos) << again.out;
                EXPECT_EQ(differences(ref.complete, snapshot(work)), "") << next.out << again.out;
            }
    }
}

// Two runs in one folder: what the first then the second gives, on a fresh layout.
struct in_turn {
    outcome first, second;
};

class SharedFolderRuns : public CommitRecovery {
protected:
    in_turn one_then_other(const std::string& first, const std::string& second, const application& a) {
        lay_out(a);
        in_turn t;
        t.first.status = run(first, a).status;
        t.first.folder = snapshot(work);
        t.second.status = run(second, a).status;
        t.second.folder = snapshot(work);
        return t;
    }
    bool has_lock() const {
        std::error_code ec;
        for (fs::directory_iterator it(work, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().extension() == ".lck") return true;
        return false;
    }
};

// Started at once: the end is one run after the other in some order, or one run's result
// with the other failing and changing nothing.
TEST_F(SharedFolderRuns, StartedTogetherTheyDoNotMix) {
    struct row {
        const char *a, *b;
        const application& app;
    } rows[] = {{"brevix", "corlet", flat40}, {"corlet", "corlet", pk40}, {"brevix", "zelmic", pk40}};
    for (const row& r : rows) {
        const in_turn ab = one_then_other(r.a, r.b, r.app);
        const in_turn ba = one_then_other(r.b, r.a, r.app);
        for (int attempt = 0; attempt < 3; ++attempt) {
            SCOPED_TRACE(std::string(r.a) + " and " + r.b + " together on " + r.app.name + ", attempt " +
                         std::to_string(attempt));
            lay_out(r.app);
            program_result ra, rb;
            std::thread other([&] { rb = run(r.b, r.app); });
            ra = run(r.a, r.app);
            other.join();
            const entries end = snapshot(work);
            const bool a_then_b = ra.status == ab.first.status && rb.status == ab.second.status && end == ab.second.folder;
            const bool b_then_a = rb.status == ba.first.status && ra.status == ba.second.status && end == ba.second.folder;
            const bool a_alone = ra.status == 0 && rb.status != 0 && end == ab.first.folder;
            const bool b_alone = rb.status == 0 && ra.status != 0 && end == ba.first.folder;
            EXPECT_TRUE(a_then_b || b_then_a || a_alone || b_alone)
                << r.a << ": " << ra.status << "\n" << ra.out << ra.err << r.b << ": " << rb.status << "\n" << rb.out << rb.err
                << "against " << r.a << " then " << r.b << ":\n" << differences(ab.second.folder, end);
        }
    }
}

// The second run starts while the first is held at its first temporary (it has read its
// inputs): it says it waits, and then works on the first run's result. corlet reads 300
// classes on several threads.
TEST_F(SharedFolderRuns, ARunStartedDuringAnotherWaitsForIt) {
    struct row {
        const char *a, *b;
        const application& app;
    } rows[] = {{"corlet", "brevix", pk300}, {"brevix", "corlet", flat40}, {"zelmic", "corlet", pk40}, {"corlet", "corlet", pk40}};
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.b) + " started while " + r.a + " works on " + r.app.name);
        const in_turn ab = one_then_other(r.a, r.b, r.app);
        const std::vector<traced_call> temporaries = calls_of(trace(r.a, r.app), kind_named("temporary"), true);
        ASSERT_FALSE(temporaries.empty());
        lay_out(r.app);
        program_result ra;
        std::thread first([&] { ra = run(r.a, r.app, held_at(temporaries.front(), 4000)); });
        // The first run holds its lock before it reads anything.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!has_lock() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const program_result rb = run(r.b, r.app);
        first.join();
        EXPECT_NE(rb.err.find(waiting), std::string::npos) << rb.err;
        EXPECT_EQ(ra.status, ab.first.status) << ra.out << ra.err;
        EXPECT_EQ(rb.status, ab.second.status) << rb.out << rb.err;
        EXPECT_EQ(differences(ab.second.folder, snapshot(work)), "");
    }
}

// A record planted in the folder (a valid one, as a dead run's commit would leave) whose names
// lead out of its folder, or that belongs to another user: the run refuses it, naming it, and
// no file anywhere changes.
class PlantedRecords : public CommitRecovery {
protected:
    static constexpr const char* lock = ".~zelmic-77777-4242-0.lck";
    static std::string record(int n) { return ".~zelmic-77777-4242-" + std::to_string(n) + ".jnl"; }

    Io::file_id id(const std::string& path) const { return *Io::identity(path); }
    Io::journal_folder folder(const std::string& path, const std::string& journal) const {
        Io::journal_folder f;
        f.full_path = fs::canonical(path).string();
        f.id = id(path);
        f.lock = lock;
        f.journal = journal;
        return f;
    }
    // A step with the run's own hidden name and temporary where its kind has them, so that
    // only what a row changes makes the record one that cannot be followed.
    static Io::journal_entry step(Io::journal_entry::kind what, std::size_t in, const std::string& name) {
        using kind = Io::journal_entry::kind;
        Io::journal_entry e;
        e.what = what;
        e.folder = in;
        e.name = name;
        if (what == kind::replaced || what == kind::consumed) e.hidden = ".~zelmic-77777-4242-3.old";
        if (what == kind::replaced || what == kind::created) e.temporary = ".~zelmic-77777-4242-2.tmp";
        return e;
    }
    // The record of a dead run (its lock file is there, unheld) in the working folder, with
    // the steps; the working folder is its first.
    void plant(std::vector<Io::journal_entry> steps, std::vector<Io::journal_folder> others = {}) {
        Io::journal j;
        j.run = "77777-4242";
        j.folders.push_back(folder(work, record(1)));
        for (Io::journal_folder& f : others) j.folders.push_back(std::move(f));
        j.entries = std::move(steps);
        write_file(work + "/" + record(1), Io::encode_journal(j));
        write_file(work + "/" + lock, "");
    }
};

TEST_F(PlantedRecords, ARecordNamingFilesOutsideItsFolderIsNotFollowed) {
    using kind = Io::journal_entry::kind;
    struct row {
        const char* what;
        const char* tool;
        std::function<void()> plant;
    };
    const row rows[] = {
        {"a new file named by its full path", "corlet",
         [&] {
             auto e = step(kind::created, 0, outer + "/victim");
             e.made = id(outer + "/victim");
             plant({e});
         }},
        {"a new file named ../victim", "brevix",
         [&] {
             auto e = step(kind::created, 0, "../victim");
             e.made = id(outer + "/victim");
             plant({e});
         }},
        {"a new file in a subfolder", "corlet",
         [&] {
             auto e = step(kind::created, 0, "pk/C1.class");
             e.made = id(work + "/pk/C1.class");
             plant({e});
         }},
        {"a backup named ../victim put back over a class", "corlet",
         [&] {
             auto e = step(kind::replaced, 0, "Main.class");
             e.hidden = "../victim";
             e.original = id(outer + "/victim");
             e.made = id(work + "/Main.class");
             plant({e});
         }},
        {"a folder the run made named ..", "zelmic",
         [&] {
             auto e = step(kind::folder, 0, "..");
             e.original = id(outer);
             plant({e});
         }},

        {"kapsor: a new file named by its full path", "kapsor",
         [&] {
             auto e = step(kind::created, 0, outer + "/victim");
             e.made = id(outer + "/victim");
             plant({e});
         }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.what) + ", " + r.tool);
        lay_out(pk40);
        write_file(work + "/app.jad", "MIDlet-1: G, /g.png, Main\r\n");
        write_file(work + "/app.jar", std::string(3000, 'j'));
        write_file(outer + "/victim", "the user's file beside the working folder\n");
        fs::create_directories(outer + "/other");
        write_file(outer + "/other/victim", "the user's file in another folder\n");
        r.plant();
        const entries before = snapshot(outer);
        const program_result result = std::string(r.tool) == "kapsor"
                                          ? run_program(bin + "/kapsor", {"g.kjx", "app.jad", "app.jar"}, work)
                                          : run(r.tool, pk40);
        EXPECT_EQ(result.status, 10) << result.out << result.err;
        bool named = false;
        std::istringstream lines(result.out);
        for (std::string line; std::getline(lines, line);)
            named = named || (line.find(record(1)) != std::string::npos &&
                              line.find("not a record that can be followed") != std::string::npos);
        EXPECT_TRUE(named) << result.out;
        EXPECT_EQ(differences(before, snapshot(outer)), "");
        fs::remove_all(outer + "/other");
    }
}

// A record whose other folder holds no record of the run: that folder's part of the commit is
// settled (a run that undid its commit removes the other records before the first one), and
// nothing there is touched; the record left in the working folder goes.
TEST_F(PlantedRecords, AFolderWithoutARecordOfTheRunIsNotTouched) {
    lay_out(pk40);
    fs::create_directories(outer + "/other");
    write_file(outer + "/other/victim", "the user's file in another folder\n");
    auto e = step(Io::journal_entry::kind::created, 1, "victim");
    e.made = id(outer + "/other/victim");
    plant({e}, {folder(outer + "/other", record(2))});
    const entries other = snapshot(outer + "/other");
    const program_result result = run("corlet", pk40);
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_EQ(differences(other, snapshot(outer + "/other")), "");
    EXPECT_FALSE(fs::exists(work + "/" + record(1)));
}

TEST_F(PlantedRecords, AnotherUsersRecordOrLockIsNotActedOn) {
    if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    struct row {
        const char* what;
        std::function<std::string()> plant;  // the name of the other user's file
    } rows[] = {
        {"a record that would remove Main.class as the dead run's new file",
         [&] {
             auto e = step(Io::journal_entry::kind::created, 0, "Main.class");
             e.made = id(work + "/Main.class");
             plant({e});
             EXPECT_EQ(chown((work + "/" + record(1)).c_str(), 65534, 65534), 0);
             EXPECT_EQ(chown((work + "/" + lock).c_str(), 65534, 65534), 0);
             return record(1);
         }},
        {"an unheld lock",
         [&] {
             write_file(work + "/" + lock, "");
             EXPECT_EQ(chown((work + "/" + lock).c_str(), 65534, 65534), 0);
             return std::string(lock);
         }},
    };
    for (const row& r : rows)
        for (const char* tool : {"corlet", "brevix"}) {
            SCOPED_TRACE(std::string(r.what) + ", " + tool);
            lay_out(pk40);
            const std::string name = r.plant();
            const entries before = snapshot(outer);
            const program_result result = run(tool, pk40);
            EXPECT_EQ(result.status, 10) << result.out << result.err;
            bool named = false;
            std::istringstream lines(result.out);
            for (std::string line; std::getline(lines, line);)
                named = named || (line.find(name) != std::string::npos && line.find("another user's run") != std::string::npos);
            EXPECT_TRUE(named) << result.out;
            EXPECT_EQ(differences(before, snapshot(outer)), "");
        }
}

}  // namespace
