// Pending writes: outputs replace their files together or not at all, never through a
// symbolic link, never under a device name, and leave no temporary behind.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <thread>

#include "toolkit/failures.hpp"
#include "toolkit/io/pending_writes.hpp"

namespace {

using Io::pending_writes;
namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void spit(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Runs each test in a fresh folder made the working folder, as the tools work.
class PendingWrites : public ::testing::Test {
protected:
    void SetUp() override {
        previous = fs::current_path();
        root = fs::temp_directory_path() / ("zelmic-pending-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "work");
        fs::create_directories(root / "outside");
        fs::current_path(root / "work");
    }
    void TearDown() override {
        fs::current_path(previous);
        fs::remove_all(root);
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(root / "work")) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The failure's message; "" when none is raised.
    template <class F>
    std::string failure(F&& f) {
        try {
            f();
        } catch (const SystemError& e) {
            return e.message;
        }
        return "";
    }
    fs::path previous, root;
};

TEST_F(PendingWrites, NothingChangesBeforeTheCommit) {
    spit("a.class", "old a");
    pending_writes out;
    out.add("a.class", "new a");
    out.add("b.class", "new b");
    out.add("a.class", "newer a");  // the last bytes win
    EXPECT_EQ(slurp("a.class"), "old a");
    EXPECT_FALSE(fs::exists("b.class"));
    EXPECT_EQ(out.destinations(), (std::vector<std::string>{"a.class", "b.class"}));
    out.commit();
    EXPECT_EQ(slurp("a.class"), "newer a");
    EXPECT_EQ(slurp("b.class"), "new b");
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.class", "b.class"}));
}

TEST_F(PendingWrites, AFailureOrNoCommitLeavesEveryFileAsItWas) {
    spit("a.class", "old a");
    {
        pending_writes out;
        out.add("a.class", "new a");
        out.add("c.class", "new c");
    }  // destroyed without a commit
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.class"}));
    EXPECT_EQ(slurp("a.class"), "old a");

    // A folder in the way of the last output: the first is never replaced.
    fs::create_directory("b.class");
    pending_writes out;
    out.add("a.class", "new a");
    EXPECT_EQ(failure([&] { out.add("b.class", "new b"); }), "b.class: Is a directory");
    out.abandon();
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.class", "b.class"}));
    EXPECT_EQ(slurp("a.class"), "old a");

    // A folder that appears after the temporaries were written fails the commit.
    pending_writes late;
    late.add("a.class", "new a");
    late.add("d.class", "new d");
    fs::create_directory("d.class");
    EXPECT_EQ(failure([&] { late.commit(); }), "d.class: Is a directory");
    EXPECT_EQ(slurp("a.class"), "old a");
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.class", "b.class", "d.class"}));

    // A filler that fails removes its temporary and passes its failure on.
    pending_writes streamed;
    EXPECT_THROW(streamed.add_streamed("e.class",
                                       [](pending_writes::sink& s) {
                                           s.write("part");
                                           throw std::runtime_error("read failed");
                                       }),
                 std::runtime_error);
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.class", "b.class", "d.class"}));
}

TEST_F(PendingWrites, SymbolicLinksAreNeverWrittenThrough) {
    spit(root / "outside" / "victim", "outside");
    fs::create_symlink("../outside/victim", "a.class");
    fs::create_directory_symlink("../outside", "sub");
    fs::create_directories("real/deeper");
    fs::create_directory_symlink("deeper", "real/link");
    const std::string refused = ": is a symbolic link; nothing is written through it";
    pending_writes out;
    EXPECT_EQ(failure([&] { out.add("a.class", "x"); }), "a.class" + refused);
    EXPECT_EQ(failure([&] { out.add("sub/app.jad", "x"); }), "sub" + refused);
    EXPECT_EQ(failure([&] { out.add("./sub/new/app.jad", "x"); }), "sub" + refused);
    EXPECT_EQ(failure([&] { out.add("real/link/app.jad", "x"); }), "real/link" + refused);
    EXPECT_EQ(failure([&] { Io::check_destination("sub"); }), "sub" + refused);
    out.add("real/deeper/app.jad", "fine");
    out.commit();
    EXPECT_EQ(slurp("real/deeper/app.jad"), "fine");
    EXPECT_EQ(slurp(root / "outside" / "victim"), "outside");
    EXPECT_TRUE(fs::is_symlink("a.class"));
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "outside"), fs::directory_iterator()), 1);
}

// A full path and the relative path of one file get the same answer: a link on the way is
// followed only when it leads to a folder the run is in (the working folder or one holding
// it), and the message names the link as the path does.
TEST_F(PendingWrites, FullAndRelativePathsMeetOneRule) {
    fs::create_directories(root / "outside/deep");
    spit(root / "outside" / "victim", "outside");
    fs::create_directory_symlink("../outside", "sub");
    fs::create_directory_symlink("../outside/deep", "deep");
    fs::create_directory_symlink(root / "work", root / "here");  // the working folder
    fs::create_directory_symlink(root, "up");                    // a folder holding it
    fs::create_directory_symlink(root / "outside", root / "away");
    const std::string work = (root / "work").string();
    const std::string refused = ": is a symbolic link; nothing is written through it";
    // The path relative to the working folder, and the link that refuses it ("" for none).
    const std::pair<std::string, std::string> cases[] = {
        {"sub/app.jad", "sub"},
        {"deep/../victim", "deep"},
        {"../away/app.jad", "../away"},
        {"../here/a.class", ""},
        {"up/work/b.class", ""},
        {"up/outside/c.class", ""},  // where "../outside/c.class" leads, named through a link up
        {"up/away/d.class", "up/away"},
    };
    for (const auto& [relative, link] : cases) {
        SCOPED_TRACE(relative);
        const std::string full = work + "/" + relative;
        EXPECT_EQ(failure([&] { Io::check_destination(relative); }), link.empty() ? "" : link + refused);
        EXPECT_EQ(failure([&] { Io::check_destination(full); }), link.empty() ? "" : work + "/" + link + refused);
        EXPECT_EQ(failure([&] { Io::check_consumed(full); }), link.empty() ? "" : work + "/" + link + refused);
    }
    pending_writes out;
    out.make_folders(work + "/../here/p/Q.class");
    out.add(work + "/../here/p/Q.class", "q");
    out.add(root.string() + "/here/a.class", "a");
    out.commit();
    EXPECT_EQ(slurp("p/Q.class"), "q");
    EXPECT_EQ(slurp("a.class"), "a");
    EXPECT_EQ(slurp(root / "outside" / "victim"), "outside");
}

TEST_F(PendingWrites, DeviceNamesAreRefusedOnEverySystem) {
    for (const char* name : {"CON", "con.class", "Nul.jad", "aux", "PRN.txt", "COM1", "com9.jar", "LPT1.class",
                             "lpt5", "CON .jad", "a/NUL/b.class", "conin$"}) {
        EXPECT_FALSE(Io::device_component(name).empty()) << name;
        pending_writes out;
        EXPECT_NE(failure([&] { out.add(name, "x"); }), "") << name;
    }
    for (const char* name : {"CONSOLE.class", "COM0", "COM10", "LPT", "acon.class", "nul_", "x.con"})
        EXPECT_TRUE(Io::device_component(name).empty()) << name;
    EXPECT_EQ(Io::device_component("dir/Aux.jad"), "Aux.jad");
    EXPECT_TRUE(entries().empty());
}

TEST_F(PendingWrites, ConsumedFilesGoAfterTheCommit) {
    spit("Main.class", "input");
    spit("a.class", "old a, an input too");
    pending_writes out;
    out.add("a.class", "new a");
    out.remove_on_commit("Main.class");
    out.remove_on_commit("a.class");     // replaced, so kept
    out.remove_on_commit("Main.class");  // named twice
    EXPECT_TRUE(fs::exists("Main.class"));
    out.commit();
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.class"}));
    EXPECT_EQ(slurp("a.class"), "new a");
}

TEST_F(PendingWrites, FoldersMadeForARunThatFailsGoAgain) {
    fs::create_directory("mt");
    {
        pending_writes out;
        out.make_folders("mt/game/ui/Screen.class");
        out.add("mt/game/ui/Screen.class", "screen");
        EXPECT_TRUE(fs::is_directory("mt/game/ui"));
    }  // no commit
    EXPECT_EQ(entries(), std::vector<std::string>{"mt"});
    EXPECT_TRUE(fs::is_empty("mt"));

    pending_writes out;
    out.make_folders("mt/game/Main.class");
    out.make_folders("mt/game/Main.class");  // made once
    out.add("mt/game/Main.class", "main");
    out.commit();
    EXPECT_EQ(slurp("mt/game/Main.class"), "main");

    fs::create_directory_symlink("../outside", "link");
    spit("file", "a file");
    pending_writes refused;
    EXPECT_EQ(failure([&] { refused.make_folders("link/p/Q.class"); }),
              "link: is a symbolic link; nothing is written through it");
    EXPECT_NE(failure([&] { refused.make_folders("file/p/Q.class"); }), "");
    EXPECT_TRUE(fs::is_empty(root / "outside"));
}

TEST_F(PendingWrites, ReplacedFilesKeepTheirPermissions) {
    spit("app.jam", "old");
    fs::permissions("app.jam", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    pending_writes out;
    out.add("app.jam", "new");
    out.commit();
    EXPECT_EQ(fs::status("app.jam").permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Without any write permission it is read-only for the administrator too.
    fs::permissions("app.jam", fs::perms::owner_write, fs::perm_options::remove);
    pending_writes refused;
    EXPECT_EQ(failure([&] { refused.add("app.jam", "newer"); }), "app.jam: Permission denied");
    EXPECT_EQ(slurp("app.jam"), "new");
}

// A file the commit deletes is refused where a write would be: through a link in place of a
// folder on its way, or read-only. Nothing is replaced and nothing deleted.
TEST_F(PendingWrites, ConsumedFilesAreCheckedAsDestinations) {
    fs::create_directories(root / "outside/p");
    spit(root / "outside/p/Q.class", "Q");
    fs::create_directory_symlink("../outside/p", "p");
    spit("R.class", "R");
    fs::permissions("R.class", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    spit("a.class", "old a");
    const std::pair<std::string, std::string> cases[] = {
        {"p/Q.class", "p: is a symbolic link; nothing is written through it"},
        {"R.class", "R.class: Permission denied"},
    };
    for (const auto& [consumed, message] : cases) {
        EXPECT_EQ(failure([&] { Io::check_consumed(consumed); }), message);
        pending_writes out;
        out.add("a.class", "new a");
        out.remove_on_commit(consumed);
        EXPECT_EQ(failure([&] { out.commit(); }), message);
        EXPECT_EQ(slurp("a.class"), "old a");
    }
    EXPECT_EQ(slurp(root / "outside/p/Q.class"), "Q");
    EXPECT_EQ(slurp("R.class"), "R");
    EXPECT_EQ(entries(), (std::vector<std::string>{"R.class", "a.class", "p"}));
    EXPECT_EQ(failure([&] { Io::check_consumed("missing.class"); }), "");
}

// Every file of the working folder and its bytes (a link's target), folders as "folder".
std::map<std::string, std::string> contents_below(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = fs::relative(it->path(), root).string();
        if (it->is_symlink())
            out[name] = "link " + fs::read_symlink(it->path()).string();
        else
            out[name] = it->is_directory() ? "folder" : "file " + slurp(it->path());
    }
    return out;
}

// A step of the commit that fails after others have been done (a full disk, a race): the
// replaced destinations and the removed inputs are put back, the new files go, and no
// temporary or backup is left, whichever step it is.
TEST_F(PendingWrites, ALateFailureUndoesTheStepsDone) {
    const std::vector<std::string> steps = {"a.class", "p/n.class", "b.class", "app.jam", "Main.class", "p/In.class"};
    for (std::size_t failing = 0; failing <= steps.size(); ++failing) {
        SCOPED_TRACE(failing);
        fs::remove_all(root / "work");
        fs::create_directories(root / "work/p");
        fs::current_path(root / "work");
        spit("a.class", "old a");
        spit("b.class", "old b");
        spit("app.jam", "old jam");
        spit("Main.class", "input");
        spit("p/In.class", "input in p");
        const auto before = contents_below(root / "work");
        std::vector<std::string> seen;
        pending_writes out;
        out.before_step = [&](const std::string& path) {
            seen.push_back(path);
            if (seen.size() == failing + 1) throw SystemError(path + ": " + "Input/output error");
        };
        out.add("a.class", "new a");
        out.add("p/n.class", "new n");
        out.add("b.class", "new b");
        out.add("app.jam", "new jam");
        out.remove_on_commit("Main.class");
        out.remove_on_commit("p/In.class");
        if (failing < steps.size()) {
            EXPECT_EQ(failure([&] { out.commit(); }), steps[failing] + ": Input/output error");
            EXPECT_EQ(contents_below(root / "work"), before);
        } else {
            out.commit();
            EXPECT_EQ(seen, steps);
            EXPECT_EQ(contents_below(root / "work"),
                      (std::map<std::string, std::string>{{"a.class", "file new a"},
                                                          {"app.jam", "file new jam"},
                                                          {"b.class", "file new b"},
                                                          {"p", "folder"},
                                                          {"p/n.class", "file new n"}}));
        }
    }
}

// Names the system would refuse, and a file where a folder must be, fail when added, before
// any temporary is written.
TEST_F(PendingWrites, DestinationsTheSystemWouldRefuseFailFirst) {
    spit("file", "a file");
    std::string deep;
    for (int k = 0; k < 1100; ++k) deep += "d/d/";
    const std::string long_name(300, 'L');
    const std::pair<std::string, std::string> cases[] = {
        {long_name + ".class", long_name + ".class: File name too long"},
        {"p/" + long_name + "/A.class", "p/" + long_name + "/A.class: File name too long"},
        {deep + "A.class", deep + "A.class: File name too long"},
        {"file/A.class", "file: Not a directory"},
    };
    for (const auto& [path, message] : cases) {
        pending_writes out;
        out.add("a.class", "new a");
        EXPECT_EQ(failure([&] { out.make_folders(path); }), message);
        EXPECT_EQ(failure([&] { out.add(path, "x"); }), message);
    }
    EXPECT_EQ(entries(), std::vector<std::string>{"file"});
}

// What a killed run leaves (temporaries and backups of a process that no longer runs) goes
// when a later run writes into that folder; anything else stays: files of a running
// process, names that only look alike, links and folders of that name.
TEST_F(PendingWrites, StaleFilesOfAKilledRunGoOnTheNextWrite) {
    const std::string dead = "999999999";  // above any process number the system gives
    const std::string own = std::to_string(getpid());
    fs::create_directory("p");
    for (const std::string& name : {".~zelmic-" + dead + "-1.tmp", ".~zelmic-" + dead + "-2.old",
                                    "p/.~zelmic-" + dead + "-3.tmp"})
        spit(name, "left by a killed run");
    const std::vector<std::string> kept = {
        ".~zelmic-" + own + "-4.tmp", ".~zelmic-1-5.tmp",  // this process; process 1 runs
        ".~zelmic-" + dead + "-6.tmpx", ".~zelmic-" + dead + "-x.tmp", "~zelmic-" + dead + "-7.tmp",
        ".~zelmic--8.tmp", ".~zelmic-" + dead + "-9.TMP", "a.class"};
    for (const std::string& name : kept) spit(name, "kept");
    spit(root / "outside" / "victim", "outside");
    fs::create_symlink("../outside/victim", ".~zelmic-" + dead + "-10.tmp");
    fs::create_directory(".~zelmic-" + dead + "-11.old");
    spit(".~zelmic-" + dead + "-11.old/inside", "kept");

    pending_writes out;
    out.add("a.class", "new a");
    out.commit();
    std::vector<std::string> expected = kept;
    expected.push_back(".~zelmic-" + dead + "-10.tmp");
    expected.push_back(".~zelmic-" + dead + "-11.old");
    expected.push_back("p");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(), expected);
    EXPECT_EQ(slurp(root / "outside" / "victim"), "outside");
    EXPECT_EQ(slurp(".~zelmic-" + dead + "-11.old/inside"), "kept");
    // Folders the run does not write into are not looked at, and a run removes what dead
    // runs left only once its own commit is done: a run that fails removes nothing else.
    EXPECT_TRUE(fs::exists("p/.~zelmic-" + dead + "-3.tmp"));
    {
        pending_writes in_p;
        in_p.add("p/a.class", "a");
        EXPECT_TRUE(fs::exists("p/.~zelmic-" + dead + "-3.tmp"));
    }
    EXPECT_TRUE(fs::exists("p/.~zelmic-" + dead + "-3.tmp"));
    pending_writes in_p;
    in_p.add("p/a.class", "a");
    in_p.commit();
    EXPECT_FALSE(fs::exists("p/.~zelmic-" + dead + "-3.tmp"));

    // A file deleted is a write into its folder.
    fs::create_directory("q");
    spit("q/In.class", "consumed");
    spit("q/.~zelmic-" + dead + "-12.old", "left by a killed run");
    pending_writes consuming;
    consuming.add("b.class", "b");
    consuming.remove_on_commit("q/In.class");
    consuming.commit();
    EXPECT_TRUE(fs::is_empty("q"));
}

TEST_F(PendingWrites, RunsOnSeveralThreadsShareAFolder) {
    // Each thread replaces its own files again and again beside the others' temporaries and
    // backups; no two of them may be handed one private name.
    constexpr int thread_count = 6, rounds = 25;
    for (int t = 0; t < thread_count; ++t) spit("f" + std::to_string(t), "old");
    std::vector<std::thread> threads;
    for (int t = 0; t < thread_count; ++t)
        threads.emplace_back([t] {
            const std::string name = "f" + std::to_string(t);
            for (int r = 0; r < rounds; ++r) {
                pending_writes out;
                out.add(name, name + " round " + std::to_string(r));
                out.commit();
            }
        });
    for (auto& t : threads) t.join();
    std::vector<std::string> expected;
    for (int t = 0; t < thread_count; ++t) {
        expected.push_back("f" + std::to_string(t));
        EXPECT_EQ(slurp(expected.back()), expected.back() + " round " + std::to_string(rounds - 1));
    }
    EXPECT_EQ(entries(), expected);
}

// An input read by the run must still be that file when the commit replaces or deletes it:
// edited in place, or another file put in its place, the commit fails and changes nothing.
TEST_F(PendingWrites, InputsChangedSinceTheyWereReadAreNeitherReplacedNorDeleted) {
    struct row {
        const char* what;
        const char* changed;  // the input changed after it was read
        bool consumed;
        bool replace_file;  // another file in its place, else edited in place
    } rows[] = {
        {"a destination edited", "a.class", false, false},
        {"a destination replaced", "a.class", false, true},
        {"a consumed input edited", "In.class", true, false},
        {"a consumed input replaced", "In.class", true, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        spit("a.class", "old a");
        spit("In.class", "input");
        pending_writes out;
        out.expect_unchanged("a.class", *Io::stamp_before_reading("a.class"));
        out.expect_unchanged("In.class", *Io::stamp_before_reading("In.class"));
        out.add("a.class", "new a");
        out.add("b.class", "new b");
        if (r.consumed) out.remove_on_commit("In.class");
        if (r.replace_file) {
            spit("other", "edited by the user");
            fs::rename("other", r.changed);
        } else {
            spit(r.changed, "edited by the user, longer");
        }
        EXPECT_EQ(failure([&] { out.commit(); }),
                  std::string(r.changed) + ": changed since it was read; every file is left as it was");
        EXPECT_EQ(entries(), (std::vector<std::string>{"In.class", "a.class"}));
        EXPECT_EQ(slurp(r.changed).rfind("edited by the user", 0), 0u);
        fs::remove("a.class");
        fs::remove("In.class");
    }
    // Unchanged, the same run commits.
    spit("a.class", "old a");
    spit("In.class", "input");
    pending_writes out;
    out.expect_unchanged("a.class", *Io::stamp_before_reading("a.class"));
    out.expect_unchanged("In.class", *Io::stamp_before_reading("In.class"));
    out.add("a.class", "new a");
    out.remove_on_commit("In.class");
    out.commit();
    EXPECT_EQ(entries(), std::vector<std::string>{"a.class"});
}

// A file of another owner that the administrator's run replaces becomes his: it keeps its
// permissions but not the set-user-ID and set-group-ID bits.
TEST_F(PendingWrites, SetUserIdBitsDoNotOutliveTheOwner) {
    if (geteuid() != 0) GTEST_SKIP() << "only the administrator can give a file to another user";
    spit("own.class", "own");
    spit("theirs.class", "theirs");
    fs::permissions("own.class", fs::perms(06755));
    ASSERT_EQ(chown("theirs.class", 65534, 65534), 0);
    fs::permissions("theirs.class", fs::perms(06777));
    pending_writes out;
    out.add("own.class", "new");
    out.add("theirs.class", "new");
    out.commit();
    EXPECT_EQ(fs::status("own.class").permissions(), fs::perms(06755));
    EXPECT_EQ(fs::status("theirs.class").permissions(), fs::perms(0777));
}

// A folder of the user's that exists already may be named like a device ("/home/me/aux");
// the names the run gives may not.
TEST_F(PendingWrites, DeviceNamesAreJudgedOnTheNamesARunGives) {
    fs::create_directory("aux");
    pending_writes out;
    out.add("aux/a.class", "a");
    out.add((root / "work" / "aux" / "b.class").string(), "b");
    EXPECT_EQ(failure([&] { out.make_folders("aux/con/c.class"); }), "aux/con/c.class: con is a device name, not written");
    EXPECT_EQ(failure([&] { out.add("aux/nul.class", "x"); }), "aux/nul.class: nul.class is a device name, not written");
    out.commit();
    EXPECT_EQ(slurp("aux/a.class"), "a");
    EXPECT_EQ(slurp("aux/b.class"), "b");
}

// A run that lives in another process-number namespace (a container sharing the folder) has a
// number that no process here has: its lock, not its number, tells that it lives, and its
// files stay. Once its lock is let go, they are a dead run's and go after the next commit.
TEST_F(PendingWrites, ARunLivesWhileItHoldsItsLock) {
    const std::string other = "999999999";  // no process here has it
    spit(".~zelmic-" + other + "-0.lck", "");
    spit(".~zelmic-" + other + "-1.tmp", "being written");
    const int lock = open((".~zelmic-" + other + "-0.lck").c_str(), O_RDONLY);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    {
        pending_writes out;
        out.add("a.class", "a");
        out.commit();
    }
    EXPECT_TRUE(fs::exists(".~zelmic-" + other + "-1.tmp"));
    close(lock);
    pending_writes out;
    out.add("a.class", "a again");
    out.commit();
    EXPECT_EQ(entries(), std::vector<std::string>{"a.class"});
}

}  // namespace
