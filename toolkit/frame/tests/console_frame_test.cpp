#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/run_program.hpp"
#include "toolkit/frame/console_frame.hpp"

using test_support::make_temp_folder;
using test_support::run_program;
using test_support::write_file;

namespace {

const std::string probe = std::string(ZELMIC_BIN_DIR) + "/frame_probe";

TEST(ConsoleFrame, UsageLineWithStatusZero) {
    auto r = run_program(probe, {});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, probe + " [what] [arguments]\n");
    EXPECT_EQ(r.err, "");
}

TEST(ConsoleFrame, EveryTableRowPrintsItsMessageAndStatus) {
    struct Row {
        int row;
        std::string message;
    };
    const Row rows[] = {
        {1, "class format error: wrong magic number"},
        {2, "class format error: invalid tag in constant pool"},
        {3, "description file broken"},
        {4, "verification failure"},
        {5, "verification failure"},
        {6, "java.lang.Nothing: not found"},
        {7, "a.B.\x82\xa0: not found"},
        {8, "no least class"},
        {9, "unexpected end of file"},
        {10, "missing.class: No such file or directory"},
        {11, "internal error: encode"},
        {12, "internal error: hierarchy"},
        {13, "internal error: verifier"},
        {14, "internal error: path_to_file"},
        {15, "internal error: not found"},
    };
    for (const Row& row : rows) {
        auto r = run_program(probe, {"fail", std::to_string(row.row)});
        EXPECT_EQ(r.status, row.row) << row.row;
        EXPECT_EQ(r.out, "before\n" + row.message + "\n") << row.row;
        EXPECT_EQ(r.err, "") << row.row;
    }
}

// Broken class files that the readers refuse with their own kinds end as class format errors
// with the reader's detail, never as uncaught failures.
TEST(ConsoleFrame, ReaderFailuresAreClassFormatErrors) {
    const std::pair<std::string, int> rows[] = {
        {"class format error: pool index 99 outside a pool of 9 slots\n", 2},
        {"class format error: operand past the end of the code of 3 bytes at pc 0\n", 1},
        {"class format error: tableswitch with high below low - 1 at pc 0\n", 1},
        {"class format error: attributes nested more than 8 deep\n", 1},
    };
    for (int k = 1; k <= 4; ++k) {
        auto r = run_program(probe, {"broken", std::to_string(k)});
        EXPECT_EQ(r.out, rows[k - 1].first);
        EXPECT_EQ(r.status, rows[k - 1].second);
        EXPECT_EQ(r.err, "");
    }
}

TEST(ConsoleFrame, StackMapToolPrintsTheVerificationCode) {
    std::string dir = make_temp_folder("corlet");
    std::string copy = dir + "/corlet_probe";
    std::filesystem::copy_file(probe, copy);
    std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
    auto r = run_program(copy, {"fail", "4"});
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.out, "before\nverification failure 6\n");
    std::filesystem::remove_all(dir);
}

TEST(ConsoleFrame, UncaughtFailureIsReportedAfterOutput) {
    auto r = run_program(probe, {"uncaught"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "written first\n");
    EXPECT_EQ(r.err.rfind("Fatal error: exception Out_of_range(\"", 0), 0u) << r.err;

    auto custom = run_program(probe, {"custom"});
    EXPECT_EQ(custom.status, 2);
    // The failure text is cut at 255 characters.
    std::string expected = "Fatal error: exception " +
                           ("Probe.Error(\"" + std::string(300, 'x')).substr(0, 255) + "\n";
    EXPECT_EQ(custom.err, expected);
}

TEST(ConsoleFrame, OutputKeepsZeroBytes) {
    auto r = run_program(probe, {"sjis"});
    EXPECT_EQ(r.out, std::string("\x82\xa0\0\x81\x5f\n", 6));
}

TEST(ConsoleFrame, ResponseFilesAreExpandedWithQuotingRules) {
    std::string dir = make_temp_folder("rsp");
    write_file(dir + "/inner.txt", "x \"y\\\\\"z");
    write_file(dir + "/args.txt", "a\r\n \"b c\" d @" + dir + "/inner.txt\n\"q\\\\\\\"r\\\"s\\t\"");
    auto r = run_program(probe, {"echo", "@" + dir + "/args.txt", "last"});
    EXPECT_EQ(r.status, 0);
    // backslash backslash quote closes the quoted part after one backslash.
    EXPECT_EQ(r.out, "[a]\n[b c]\n[d]\n[x]\n[y\\z]\n[q\\\"r\"s\\t]\n[last]\n");

    auto missing = run_program(probe, {"echo", "@" + dir + "/nothing.txt"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "Cannot open file " + dir + "/nothing.txt\n");
    std::filesystem::remove_all(dir);
}

TEST(ConsoleFrame, ResponseFilesThatCannotEndAreRefused) {
    std::string dir = make_temp_folder("rsp-loop");
    // A file naming itself, two files naming each other, and a file that is a folder: each
    // is a file that cannot be opened, never a crash.
    write_file(dir + "/self.txt", "a @" + dir + "/self.txt");
    write_file(dir + "/one.txt", "@" + dir + "/two.txt");
    write_file(dir + "/two.txt", "b @" + dir + "/one.txt");
    const std::pair<std::string, std::string> cases[] = {
        {"@" + dir + "/self.txt", dir + "/self.txt"},
        {"@" + dir + "/one.txt", dir + "/one.txt"},
        {"@" + dir, dir},
    };
    for (const auto& [word, name] : cases) {
        auto r = run_program(probe, {"echo", word});
        EXPECT_EQ(r.status, 2) << word;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "Cannot open file " + name + "\n");
    }
    // The same file twice side by side is no nesting; a chain as deep as the limit expands,
    // one file deeper is refused.
    write_file(dir + "/leaf.txt", "x");
    auto r = run_program(probe, {"echo", "@" + dir + "/leaf.txt", "@" + dir + "/leaf.txt"});
    EXPECT_EQ(r.out, "[x]\n[x]\n");
    const int limit = Frame::response_file_nesting_limit;
    for (int k = 1; k <= limit; ++k)
        write_file(dir + "/chain" + std::to_string(k) + ".txt",
                   k == limit ? "end" : "@" + dir + "/chain" + std::to_string(k + 1) + ".txt");
    r = run_program(probe, {"echo", "@" + dir + "/chain1.txt"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "[end]\n");
    write_file(dir + "/chain0.txt", "@" + dir + "/chain1.txt");
    r = run_program(probe, {"echo", "@" + dir + "/chain0.txt"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "Cannot open file " + dir + "/chain" + std::to_string(limit) + ".txt\n");
    std::filesystem::remove_all(dir);
}

// Response files that are no regular files, or too large to be a command line, are refused
// as files that cannot be opened, at once: a device that never ends, a pipe that no one
// writes, a huge file, and small files that name each other over and over.
TEST(ConsoleFrame, ResponseFilesBeyondAnyCommandLineAreRefused) {
    std::string dir = make_temp_folder("rsp-huge");
    ASSERT_EQ(mkfifo((dir + "/pipe").c_str(), 0600), 0);
    write_file(dir + "/big.txt", std::string(Frame::response_file_budget, ' ') + "x");
    // Each file names the next 40,000 times: 40,000 to the power 3 words if expanded.
    for (int k = 1; k <= 3; ++k) {
        std::string text;
        for (int n = 0; n < 40000; ++n) text += "@" + dir + "/fan" + std::to_string(k + 1) + ".txt\n";
        write_file(dir + "/fan" + std::to_string(k) + ".txt", text);
    }
    write_file(dir + "/fan4.txt", "w");
    for (const std::string& name : {std::string("/dev/zero"), dir + "/pipe", dir + "/big.txt"}) {
        // Bounded in time, so that a tool that reads or waits for ever fails here.
        auto r = test_support::run_shell("timeout 5 " + probe + " echo @" + name);
        EXPECT_EQ(r.status, 2) << name;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "Cannot open file " + name + "\n");
    }
    auto r = test_support::run_shell("timeout 20 " + probe + " echo @" + dir + "/fan1.txt");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.starts_with("Cannot open file " + dir + "/fan")) << r.err;
    // Just below the budget a file still expands.
    write_file(dir + "/big.txt", std::string(Frame::response_file_budget - 2, ' ') + "x");
    r = run_program(probe, {"echo", "@" + dir + "/big.txt"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "[x]\n");
    std::filesystem::remove_all(dir);
}

TEST(ConsoleFrame, UnclosedQuoteRunsToTheEnd) {
    EXPECT_EQ(Frame::response_file_words("a \"b c\nd"), (std::vector<std::string>{"a", "b c\nd"}));
    EXPECT_EQ(Frame::response_file_words(" \t\n"), std::vector<std::string>{});
    EXPECT_EQ(Frame::response_file_words("p\"q r\"s"), (std::vector<std::string>{"pq rs"}));
}

TEST(ConsoleFrame, WildcardsMatchEntriesOrStayAsWritten) {
    std::string dir = make_temp_folder("wild");
    write_file(dir + "/A.class", "");
    write_file(dir + "/B.class", "");
    write_file(dir + "/notes.txt", "");
    std::filesystem::create_directory(dir + "/sub.class");
    auto r = run_program(probe, {"echo", dir + "/*.class", "?.class", "*.jam"}, dir);
    EXPECT_EQ(r.out, "[" + dir + "/A.class]\n[" + dir + "/B.class]\n[" + dir + "/sub.class]\n"
                     "[A.class]\n[B.class]\n[*.jam]\n");
    std::filesystem::remove_all(dir);
}

// The shell has expanded the patterns already: a word that names an entry, "K?.class" or
// "g*.kjx", is that entry and is not matched again; a pattern that names nothing still is,
// also from a response file.
TEST(ConsoleFrame, AWordNamingAnEntryIsThatEntry) {
    std::string dir = make_temp_folder("named");
    for (const char* name : {"K?.class", "KZ.class", "g*.kjx", "g1.kjx", "g2.kjx"}) write_file(dir + "/" + name, "");
    write_file(dir + "/words.txt", "K?.class \"g*.kjx\" g?.kjx");
    struct row {
        std::vector<std::string> words;
        std::string out;
    } rows[] = {
        {{"K?.class"}, "[K?.class]\n"},
        {{dir + "/K?.class"}, "[" + dir + "/K?.class]\n"},
        {{"g*.kjx"}, "[g*.kjx]\n"},
        {{"g?.kjx"}, "[g*.kjx]\n[g1.kjx]\n[g2.kjx]\n"},
        {{"K*Z.class"}, "[KZ.class]\n"},
        {{"@words.txt"}, "[K?.class]\n[g*.kjx]\n[g*.kjx]\n[g1.kjx]\n[g2.kjx]\n"},
    };
    for (const row& r : rows) {
        std::vector<std::string> args = {"echo"};
        args.insert(args.end(), r.words.begin(), r.words.end());
        EXPECT_EQ(run_program(probe, args, dir).out, r.out) << r.words[0];
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
