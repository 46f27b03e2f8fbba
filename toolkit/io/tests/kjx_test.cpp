// KJX archives: the byte layout, the format's limits, broken and hostile archives, and the
// two file helpers they use.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/run_program.hpp"
#include "toolkit/failures.hpp"
#include "toolkit/io/files.hpp"
#include "toolkit/io/kjx.hpp"

namespace {

using namespace Io;
namespace fs = std::filesystem;

// Reads the whole file in binary mode, so the bytes compared are exactly those on disk.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void spit(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Gives repeatable filler bytes that differ by seed, each below 251; for seed 1 the first three
// are 1, 132 and 12 ((262 + 1) % 251).
std::string pattern(std::size_t n, int seed) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + seed) % 251);
    return s;
}

// The archive bytes for the given header fields and payload.
std::string archive_bytes(const std::string& name, std::size_t jad_size, const std::string& jad_name,
                          const std::string& payload) {
    // Header layout: "KJX", one byte for the header length, then the archive name after its length
    // byte, the jad size as two big-endian bytes, and the jad name after its length byte. The 8
    // counts the magic and the four length and size bytes. For "g.kjx", 300, "g.jad" this gives 18
    // (0x12) and 0x01 0x2C, as in the packing test.
    std::string b = "KJX";
    b += static_cast<char>(8 + name.size() + jad_name.size());
    b += static_cast<char>(name.size());
    b += name;
    b += static_cast<char>(jad_size >> 8);
    b += static_cast<char>(jad_size & 0xFF);
    b += static_cast<char>(jad_name.size());
    b += jad_name;
    return b + payload;
}

// Every test runs in a fresh folder "work" inside a fresh folder "outer", so that a file
// written outside the current folder shows up in "outer".
class Kjx : public testing::Test {
protected:
    // The old folder is saved so TearDown can leave "outer" before removing it.
    void SetUp() override {
        saved = fs::current_path();
        outer = test_support::make_temp_folder("kjx");
        fs::create_directories(outer / "work");
        fs::current_path(outer / "work");
    }
    void TearDown() override {
        fs::current_path(saved);
        fs::remove_all(outer);
    }
    // Sorted, so the result can be compared with a literal list whatever order the folder lists
    // its entries in.
    std::vector<std::string> entries(const fs::path& p) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(p)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Unpacks, expecting a broken archive; returns the line written before the failure.
    std::string broken_unpack(const std::string& archive) {
        // The unpacker reports a broken archive on standard output before raising. EXPECT rather
        // than ASSERT keeps the capture ending and the printed line returned even when nothing is
        // raised.
        testing::internal::CaptureStdout();
        bool raised = false;
        try {
            kjx_unpack(archive);
        } catch (const BrokenDescriptionFile&) {
            raised = true;
        }
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(raised) << archive;
        return out;
    }
    fs::path saved, outer;
};

TEST_F(Kjx, PacksTheExampleHeaderAndUnpacksIt) {
    std::string jad = pattern(300, 1), jar = pattern(5000, 2);
    spit("g.jad", jad);
    spit("g.jar", jar);
    kjx_pack("g.kjx", "g.jad", "g.jar");
    std::string header("KJX\x12\x05g.kjx\x01\x2c\x05g.jad", 18);
    EXPECT_EQ(slurp("g.kjx"), header + jad + jar);

    // The unpack runs in a fresh folder "u", so the g.jad and g.jar checked there can only be
    // files it wrote, not the inputs left in "work".
    fs::create_directory("u");
    fs::rename("g.kjx", "u/g.kjx");
    fs::current_path("u");
    kjx_names names = kjx_unpack("g.kjx");
    EXPECT_EQ(names.archive_name, "g.kjx");
    EXPECT_EQ(names.jad_name, "g.jad");
    EXPECT_EQ(names.jar_name, "g.jar");
    EXPECT_EQ(slurp("g.jad"), jad);
    EXPECT_EQ(slurp("g.jar"), jar);
}

TEST_F(Kjx, LimitsOfTheFormat) {
    spit("full.jad", pattern(65535, 3));
    spit("g.jar", "PK");
    kjx_pack("g.kjx", "full.jad", "g.jar");
    // Bytes 10 and 11 hold the jad size: 3 magic, 1 length byte, 1 name length and 5 name bytes
    // come before them, so 65535 is the largest jad that fits.
    EXPECT_EQ(slurp("g.kjx").substr(10, 2), "\xff\xff");
    // 8 fixed bytes, 5 for "g.kjx", 8 for "full.jad", the jad and the two-byte jar.
    EXPECT_EQ(slurp("g.kjx").size(), 8u + 5 + 8 + 65535 + 2);

    // Names of 247 bytes together pack; the header length byte is then 255.
    std::string long_archive(247 - 8, 'k');
    kjx_pack(long_archive, "full.jad", "g.jar");
    EXPECT_EQ(static_cast<unsigned char>(slurp(long_archive)[3]), 255);

    // Beyond the limits nothing is created or truncated.
    spit("big.jad", pattern(65536, 4));
    spit("old.kjx", "keep me");
    EXPECT_THROW(kjx_pack("old.kjx", "big.jad", "g.jar"), PackRefused);
    // 247 + 5 + 8 = 260 overflows the length byte. "g.jad" was never written in this test, so the
    // name limit is refused before any input is opened.
    EXPECT_THROW(kjx_pack("old.kjx" + std::string(240, 'x'), "g.jad", "g.jar"), PackRefused);
    // 240 + 8 + 8 = 256, one past the limit.
    EXPECT_THROW(kjx_pack(std::string(240, 'x'), "full.jad", "g.jar"), PackRefused);
    EXPECT_FALSE(fs::exists(std::string(240, 'x')));
    EXPECT_EQ(slurp("old.kjx"), "keep me");
}

TEST_F(Kjx, PackerChecksItsInputsBeforeWriting) {
    spit("g.jad", "jad");
    spit("g.jar", "jar");
    spit("old.kjx", "keep me");
    EXPECT_THROW(kjx_pack("old.kjx", "missing.jad", "g.jar"), SystemError);
    EXPECT_THROW(kjx_pack("old.kjx", "g.jad", "missing.jar"), SystemError);
    EXPECT_THROW(kjx_pack("new.kjx", "g.jad", "missing.jar"), SystemError);
    EXPECT_FALSE(fs::exists("new.kjx"));
    // The archive may not be one of the inputs, under whatever name.
    EXPECT_THROW(kjx_pack("g.jad", "g.jad", "g.jar"), PackRefused);
    EXPECT_THROW(kjx_pack("./g.jar", "g.jad", "g.jar"), PackRefused);
    // A hard link is the same file under another name, so it must be refused as the jar itself.
    fs::create_hard_link("g.jar", "link.kjx");
    EXPECT_THROW(kjx_pack("link.kjx", "g.jad", "g.jar"), PackRefused);
    EXPECT_EQ(slurp("old.kjx"), "keep me");
    EXPECT_EQ(slurp("g.jad"), "jad");
    EXPECT_EQ(slurp("g.jar"), "jar");
    // A folder is no input.
    fs::create_directory("d.jad");
    EXPECT_THROW(kjx_pack("new.kjx", "d.jad", "g.jar"), SystemError);
    EXPECT_FALSE(fs::exists("new.kjx"));
}

TEST_F(Kjx, EmptyJadAndFoldersInNames) {
    fs::create_directory("d");
    spit("d/e.jad", "");
    spit("g.jar", "the jar");
    kjx_pack("d/e.kjx", "d/e.jad", "g.jar");
    // Names with folders are stored whole, and an empty jad gives a size of zero.
    EXPECT_EQ(slurp("d/e.kjx"), archive_bytes("d/e.kjx", 0, "d/e.jad", "the jar"));
    // Removing the jad makes the unpack create it again, empty.
    fs::remove("d/e.jad");
    kjx_unpack("d/e.kjx");
    EXPECT_EQ(slurp("d/e.jad"), "");
    // The jar's name comes from the jad's, with its last four characters replaced by ".jar".
    EXPECT_EQ(slurp("d/e.jar"), "the jar");
}

TEST_F(Kjx, BrokenHeaders) {
    std::string full = archive_bytes("g.kjx", 3, "g.jad", "abcJAR");
    // Cut inside the magic or anywhere in the header.
    for (std::size_t cut = 0; cut < 18; ++cut) {
        spit("g.kjx", full.substr(0, cut));
        EXPECT_EQ(broken_unpack("g.kjx"), "g.kjx: unexpected end of file\n") << cut;
    }
    spit("g.kjx", "KJY" + full.substr(3));
    EXPECT_EQ(broken_unpack("g.kjx"), "check 5\n");
    EXPECT_EQ(broken_unpack("nothing.kjx"), "nothing.kjx: No such file or directory\n");
    // An output file that cannot be created.
    spit("g.kjx", archive_bytes("g.kjx", 3, "nofolder/g.jad", "abcJAR"));
    EXPECT_EQ(broken_unpack("g.kjx"), "nofolder/g.jad: No such file or directory\n");
    // A folder named like the jar makes the second output fail after the jad has been written.
    fs::create_directory("g.jar");
    spit("g.kjx", full);
    EXPECT_EQ(broken_unpack("g.kjx"), "g.jar: Is a directory\n");
    EXPECT_FALSE(fs::exists("g.jad"));  // the jad it had written is removed again
    EXPECT_EQ(entries("."), (std::vector<std::string>{"g.jar", "g.kjx"}));
}

TEST_F(Kjx, ArchiveCutInsideItsJadWritesNothing) {
    spit("g.jad", "old jad");
    // The header promises 300 jad bytes but only 299 follow, so the end of file comes inside the
    // jad.
    spit("g.kjx", archive_bytes("g.kjx", 300, "g.jad", pattern(299, 5)));
    EXPECT_THROW(kjx_unpack("g.kjx"), EndOfFile);
    // The old jad is still there, so nothing is written until the jad's bytes have all been read.
    EXPECT_EQ(slurp("g.jad"), "old jad");
    EXPECT_FALSE(fs::exists("g.jar"));
}

TEST_F(Kjx, HostileNamesAreRefusedBeforeWriting) {
    spit("a.jar", "existing");
    const std::string names[] = {
        "/tmp/zelmic-kjx-evil.jad", "\\evil.jad", "\\\\server\\share\\evil.jad", "C:evil.jad", "C:\\evil.jad",
        "../evil.jad", "sub/../../evil.jad", "..\\evil.jad", "sub\\..\\..\\evil.jad", "..", "...\\evil.jad",
        ".. /evil.jad", "evil.jad:stream", std::string("evil\0/../x.jad", 14),
        "evil.jar", "evil.JAR",  // the jar would be the jad itself
        "g.kjx",                 // the jad would be the archive
        "g.jad",                 // ... and here the jar ("g.jar" is the archive)
        "", "jad",               // no room for a jar name
    };
    for (const std::string& name : names) {
        // jar_name_of("g.jad") is "g.jar", so this case uses "g.jar" as the archive to make the
        // jar output land on it.
        std::string archive = name == "g.jad" ? "g.jar" : "g.kjx";
        std::string bytes = archive_bytes(archive, 3, name, "abcJAR");
        spit(archive, bytes);
        EXPECT_EQ(broken_unpack(archive), archive + ": unsafe file name\n") << name;
        // Nor does the packer store such a name, with the same failure (the archive as the
        // jad is an input it would overwrite, refused as such).
        if (name == "g.jad") spit(name, "jad");
        testing::internal::CaptureStdout();
        if (name == "g.kjx") {
            EXPECT_THROW(kjx_pack(archive, name, "a.jar"), PackRefused);
        } else {
            EXPECT_THROW(kjx_pack(archive, name, "a.jar"), BrokenDescriptionFile) << name;
        }
        const std::string said = testing::internal::GetCapturedStdout();
        if (name != "g.kjx") {
            // For "g.jad" the unsafe name is the jar name it leads to, which the message gives as
            // the archive's.
            EXPECT_EQ(said, (name == "g.jad" ? archive : name) + ": unsafe file name\n");
        }
        if (name == "g.jad") fs::remove(name);
        EXPECT_EQ(slurp(archive), bytes) << name;
        // Only "work" in "outer" shows that no file was written outside the current folder.
        EXPECT_EQ(entries(outer), std::vector<std::string>{"work"}) << name;
        EXPECT_EQ(entries("."), (std::vector<std::string>{"a.jar", archive})) << name;
        fs::remove(archive);
    }
    EXPECT_FALSE(fs::exists("/tmp/zelmic-kjx-evil.jad"));
    EXPECT_EQ(slurp("a.jar"), "existing");
}

TEST(KjxNames, SafeNamesAndJarNames) {
    // Only "x/.../" is unsafe among these; "a..b" and a leading "./" pass.
    for (const char* n : {"g.jad", "sub/g.jad", "a\\b.jad", "./g.jad", ".hidden.jad", "a..b.jad", "x/.../"})
        EXPECT_EQ(is_safe_member_name(n), std::string(n) != "x/.../") << n;
    for (const char* n : {"g.jad", "sub/g.jad", "abcd", "g.jar.jad"}) EXPECT_TRUE(is_storable_jad_name(n)) << n;
    // Names shorter than four characters, names ending in ".jar" in any case, paths leaving the
    // folder and device names cannot be stored.
    for (const char* n : {"a", "abc", "g.jar", "G.Jar", "../g.jad", "/g.jad", "CON.jad", "sub/nul"})
        EXPECT_FALSE(is_storable_jad_name(n)) << n;
    EXPECT_EQ(jar_name_of("app.jad"), "app.jar");
    EXPECT_EQ(jar_name_of("app.txt"), "app.jar");
    // "abcd" keeps none of its characters, since all four are replaced.
    EXPECT_EQ(jar_name_of("abcd"), ".jar");
    EXPECT_THROW(jar_name_of("abc"), Io::Error);
}

TEST_F(Kjx, FileHelpers) {
    spit("empty", "");
    spit("five", "12345");
    EXPECT_EQ(file_size("empty"), 0);
    EXPECT_EQ(file_size("five"), 5);
    try {
        file_size("missing");
        FAIL() << "no failure";
    } catch (const SystemError& e) {
        EXPECT_EQ(e.message, "missing: No such file or directory");
    }
    std::FILE* f = std::fopen("five", "rb");
    EXPECT_EQ(read_string(f, 0), "");
    // read_string reads on from the stream's current place: after "12" only three bytes are left,
    // so asking for four fails.
    EXPECT_EQ(read_string(f, 2), "12");
    EXPECT_THROW(read_string(f, 4), EndOfFile);
    std::fclose(f);
}

}  // namespace
