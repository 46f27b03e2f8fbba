// Pending writes: outputs replace their files together or not at all, never through a
// symbolic link, never under a device name, and leave no temporary behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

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
    if (geteuid() == 0) return;  // root writes read-only files
    fs::permissions("app.jam", fs::perms::owner_write, fs::perm_options::remove);
    pending_writes refused;
    EXPECT_EQ(failure([&] { refused.add("app.jam", "newer"); }), "app.jam: Permission denied");
    EXPECT_EQ(slurp("app.jam"), "new");
}

}  // namespace
