// kapsor and unkapsor as programs: command lines, output, exit statuses and the files they
// leave behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/run_program.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::run_program;
using test_support::write_file;

// Built from ZELMIC_BIN_DIR; these paths also appear verbatim at the start of the usage lines.
const std::string kapsor = ZELMIC_BIN_DIR "/kapsor";
const std::string unkapsor = ZELMIC_BIN_DIR "/unkapsor";

// Deterministic bytes covering every value: byte i is (i*37+seed) mod 256. With seed 7, bytes 0 to
// 2 are 7, 44 and 81.
std::string pattern(std::size_t n, int seed) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 37 + seed) % 256);
    return s;
}

// Sorted so the comparisons do not depend on directory listing order.
std::vector<std::string> entries(const fs::path& p) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(p)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class KjxTools : public testing::Test {
protected:
    // Each test works in `dir`, a subfolder of a fresh temporary folder, so anything written one
    // level up shows in `outer`'s entries.
    void SetUp() override {
        outer = test_support::make_temp_folder("kjx-tools");
        dir = outer + "/work";
        fs::create_directory(dir);
    }
    // Removes everything, including files written beside `dir`.
    void TearDown() override { fs::remove_all(outer); }
    std::string at(const std::string& name) const { return dir + "/" + name; }
    std::string outer, dir;
};

// With too few arguments, the tools print their usage with the program path on stdout, exit 0 and
// create nothing.
TEST_F(KjxTools, UsageLines) {
    auto r = run_program(kapsor, {"g.kjx", "g.jad"}, dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, kapsor + " [kjx file name] [jad file name] [jar file name]\n");
    r = run_program(unkapsor, {}, dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, unkapsor + " [kjx file name]\n");
    EXPECT_TRUE(entries(dir).empty());
}

TEST_F(KjxTools, RoundTripIsByteIdentical) {
    std::string jad = "MIDlet-1: G, /g.png, g.G\r\nMIDlet-Name: \x83Q\x81[\x83\x80\r\n";
    std::string jar = pattern(200000, 7);
    write_file(at("g.jad"), jad);
    write_file(at("g.jar"), jar);
    // A fourth argument beyond the three required is accepted without complaint.
    auto r = run_program(kapsor, {"g.kjx", "g.jad", "g.jar", "ignored"}, dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out + r.err, "");

    fs::path empty = outer + "/empty";
    fs::create_directory(empty);
    // The archive moves to an empty folder, so unpacking must recreate both files from the archive
    // alone.
    fs::rename(at("g.kjx"), empty / "g.kjx");
    r = run_program(unkapsor, {"g.kjx"}, empty.string());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out + r.err, "");
    EXPECT_EQ(entries(empty), (std::vector<std::string>{"g.jad", "g.jar", "g.kjx"}));
    EXPECT_EQ(read_file((empty / "g.jad").string()), jad);
    EXPECT_EQ(read_file((empty / "g.jar").string()), jar);
}

// Stored names keep their folders, and unpacking writes into an existing app/bin after the
// originals are removed.
TEST_F(KjxTools, NamesWithFoldersUnpackIntoThoseFolders) {
    fs::create_directories(at("app/bin"));
    write_file(at("app/bin/g.jad"), "jad");
    write_file(at("app/bin/g.jar"), "jar");
    ASSERT_EQ(run_program(kapsor, {"g.kjx", "app/bin/g.jad", "app/bin/g.jar"}, dir).status, 0);
    fs::remove_all(at("app"));
    fs::create_directories(at("app/bin"));
    auto r = run_program(unkapsor, {"g.kjx"}, dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(read_file(at("app/bin/g.jad")), "jad");
    EXPECT_EQ(read_file(at("app/bin/g.jar")), "jar");
}

TEST_F(KjxTools, UnpackerFailures) {
    // Hand-built archive bytes. The explicit lengths keep the embedded zero bytes in the strings.
    std::string header = std::string("KJX\x12\x05g.kjx\x00\x05\x05g.jad", 18);
    struct Case {
        const char* what;
        std::string archive;
        std::string out;
        int status;
    } cases[] = {
        {"wrong magic", "KJY" + header.substr(3) + "12345jar", "check 5\ndescription file broken\n", 3},
        {"two bytes", "KJ", "g.kjx: unexpected end of file\ndescription file broken\n", 3},
        {"cut inside the jad", header + "123", "unexpected end of file\n", 9},
        {"name outside the folder", std::string("KJX\x15\x05g.kjx\x00\x01\x08../g.jad", 21) + "1jar",
         "g.kjx: unsafe file name\ndescription file broken\n", 3},
        {"absolute name", std::string("KJX\x15\x05g.kjx\x00\x01\x08/tmp/g.j", 21) + "1jar",
         "g.kjx: unsafe file name\ndescription file broken\n", 3},
    };
    // The same g.kjx is rewritten for each case. Each failure must print only to stdout and leave
    // no file beside the archive, in `dir` or above it.
    for (const Case& c : cases) {
        write_file(at("g.kjx"), c.archive);
        auto r = run_program(unkapsor, {"g.kjx"}, dir);
        EXPECT_EQ(r.out, c.out) << c.what;
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.err, "") << c.what;
        EXPECT_EQ(entries(dir), std::vector<std::string>{"g.kjx"}) << c.what;
        EXPECT_EQ(entries(outer), std::vector<std::string>{"work"}) << c.what;
    }
    // A missing archive reports the system's error text and exits 3.
    auto r = run_program(unkapsor, {"missing.kjx"}, dir);
    EXPECT_EQ(r.out, "missing.kjx: No such file or directory\ndescription file broken\n");
    EXPECT_EQ(r.status, 3);
}

// An archive that unkapsor would refuse is never written: a jad name it refuses, or one
// whose jar would be the archive (in any case, as on Windows), fails as unpacking would.
TEST_F(KjxTools, PackerRefusesWhatTheUnpackerRefuses) {
    write_file(at("a"), "jad named a");
    write_file(at("app.jad"), "jad");
    write_file(at("app.jar"), "jar");
    // Each refusal must leave the folder's entries exactly as they were, so no partial archive
    // remains.
    const std::vector<std::string> before = entries(dir);
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"out.kjx", "a", "app.jar"}, "a: unsafe file name\n"},
        {{"out.kjx", "../work/app.jad", "app.jar"}, "../work/app.jad: unsafe file name\n"},
        {{"APP.JAR", "app.jad", "a"}, "APP.JAR: unsafe file name\n"},
    };
    for (const auto& c : cases) {
        auto r = run_program(kapsor, c.args, dir);
        EXPECT_EQ(r.status, 3) << c.out;
        EXPECT_EQ(r.out, c.out + "description file broken\n");
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(entries(dir), before) << c.out;
    }
}

TEST_F(KjxTools, PackerNeverDestroysAnInput) {
    write_file(at("g.jad"), "jad");
    write_file(at("g.jar"), "jar");
    write_file(at("big.jad"), std::string(65536, 'j'));
    write_file(at("old.kjx"), "old archive");

    // A missing jad exits 10, and old.kjx keeps its content.
    auto r = run_program(kapsor, {"old.kjx", "missing.jad", "g.jar"}, dir);
    EXPECT_EQ(r.out, "missing.jad: No such file or directory\n");
    EXPECT_EQ(r.status, 10);

    // Arguments in the wrong order: the archive would be the jar.
    r = run_program(kapsor, {"g.jar", "g.jad", "g.jar"}, dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Fatal error: exception Io.PackRefused(\"g.jar: the archive would overwrite an input file\")\n");

    // 65536 bytes is one more than the 65535 limit the message states.
    r = run_program(kapsor, {"old.kjx", "big.jad", "g.jar"}, dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "Fatal error: exception Io.PackRefused(\"big.jad: 65536 bytes, a jad may have at most 65535\")\n");

    // A 243-byte archive name plus the 5 bytes of "g.jad" gives the 248 bytes the message names.
    r = run_program(kapsor, {std::string(243, 'k'), "g.jad", "g.jar"}, dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("Io.PackRefused(\"the archive and jad names have 248 bytes together"), std::string::npos);

    // After all the refusals, only the inputs remain and each keeps its original content.
    EXPECT_EQ(entries(dir), (std::vector<std::string>{"big.jad", "g.jad", "g.jar", "old.kjx"}));
    EXPECT_EQ(read_file(at("old.kjx")), "old archive");
    EXPECT_EQ(read_file(at("g.jad")), "jad");
    EXPECT_EQ(read_file(at("g.jar")), "jar");
}

}  // namespace
