// Reading and writing jam and jad descriptors.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/run_program.hpp"
#include "toolkit/failures.hpp"
#include "toolkit/io/descriptors.hpp"

namespace {

using namespace Io;
namespace fs = std::filesystem;

using Entries = std::vector<descriptor_entry>;

// Builders for expected results: jam puts the main class in Jam_main, jad the MIDlet entries in
// Jad_midlets; both carry the remaining entries in e.
app_descriptor jam(name_path c, Entries e = {}) { return {Jam_main{std::move(c)}, std::move(e)}; }
app_descriptor jad(std::vector<midlet_entry> m, Entries e = {}) { return {Jad_midlets{std::move(m)}, std::move(e)}; }

// Parses, expecting a broken descriptor; returns what was written to standard output.
std::string broken_output(const std::string& text) {
    // A broken descriptor prints its check line to standard output before raising
    // BrokenDescriptionFile; after that exception or none, the capture is ended, so a parse that
    // does not raise still yields its output and fails only the expectation. Any other exception
    // escapes and fails the calling test.
    testing::internal::CaptureStdout();
    bool raised = false;
    try {
        parse_descriptor(text);
    } catch (const BrokenDescriptionFile&) {
        raised = true;
    }
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(raised) << text;
    return out;
}

struct ReadCase {
    const char* what;
    std::string text;
    app_descriptor expected;
};

TEST(Descriptor, ReadsEntries) {
    // Traced from the cases: MIDlet entries are kept last first while other entries keep file
    // order, and "MIDlet-" with no digits is an ordinary entry; a MIDlet value splits into the
    // text through the comma before the class and the class name, which drops blanks and takes '/'
    // as a separator; a key line with no separator joins the next line, so "Key" and "Other: v"
    // give "KeyOther".
    const ReadCase cases[] = {
        {"jam with its main class first", "AppClass = game.Main\nAppName = Game\n",
         jam({"game", "Main"}, {{"AppName", "Game"}})},
        {"jam with its main class last, no final line feed", "AppName=Game\nAppSize: 12\nAppClass = Main",
         jam({"Main"}, {{"AppName", "Game"}, {"AppSize", "12"}})},
        {"MIDlet entries reversed, other entries in file order",
         "MIDlet-Name: G\nMIDlet-1: A, /a.png, a.A\nMIDlet-Jar-Size: 1234\nMIDlet-2: B, /b.png, b.B\nMIDlet-: x\n",
         jad({{"MIDlet-2", "B, /b.png,", {"b", "B"}}, {"MIDlet-1", "A, /a.png,", {"a", "A"}}},
             {{"MIDlet-Name", "G"}, {"MIDlet-Jar-Size", "1234"}, {"MIDlet-", "x"}})},
        {"MIDlet key of two digits, class in internal form with blanks", "MIDlet-12: N,, com/ a .Z\n",
         jad({{"MIDlet-12", "N,,", {"com", "a", "Z"}}})},
        {"blank lines, comment lines, blanks before keys",
         "\n   \n# comment: AppClass = No\n\t AppClass = A\n  # another\n\nK = v\n# trailing comment",
         jam({"A"}, {{"K", "v"}})},
        {"key continued on the next line", "AppClass\n: X\nKey\nOther: v\n",
         jam({"X"}, {{"KeyOther", "v"}})},
        {"comment inside a key skips its line", "Ke#y = not a value\ny = v\nAppClass=A\n",
         jam({"A"}, {{"Key", "v"}})},
        {"values keep inner and trailing blanks, '#' and bytes above 127",
         "AppClass = A\nName =  \x83Q\x81[\x83\x80 # 1 \t\nEmpty =\n",
         jam({"A"}, {{"Name", "\x83Q\x81[\x83\x80 # 1 \t"}, {"Empty", ""}})},
        {"a lone CR ends a line as LF does", "AppClass = Main\rAppName=t\r\rK = a\rb = c",
         jam({"Main"}, {{"AppName", "t"}, {"K", "a"}, {"b", "c"}})},
        {"signs between Z and a are key characters; the empty key is a key", "A_[]^`z-9: 1\n: 2\nAppClass: A\n",
         jam({"A"}, {{"A_[]^`z-9", "1"}, {"", "2"}})},
        {"a later AppClass replaces an earlier one; repeated keys are kept", "AppClass=A\nK=1\nAppClass=b.B\nK=2\n",
         jam({"b", "B"}, {{"K", "1"}, {"K", "2"}})},
        {"the empty class name", "AppClass =\n", jam({""})},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(parse_descriptor(c.text), c.expected) << c.what;
        // The same file with CR LF line ends reads alike.
        std::string crlf;
        // Every LF becomes CR LF; a text with no LF, such as the lone CR case, stays as it was.
        for (char ch : c.text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        EXPECT_EQ(parse_descriptor(crlf), c.expected) << c.what << " (CR LF)";
    }
}

TEST(Descriptor, BrokenFilesWriteTheirCheckLine) {
    // From the cases: a dot or a byte above 127 in a key, or a key the end of the text cuts,
    // prints check 1; a blank inside a key or between it and its separator, check 2; AppClass with
    // MIDlet entries in either order, check 3; no main entry, or a MIDlet value without its name
    // and icon fields, check 4.
    const std::pair<std::string, const char*> cases[] = {
        {"App.Class = X\n", "check 1\n"},
        {"AppClass = A\nK\xe3y = v\n", "check 1\n"},
        {"AppClass = A\nTrailing", "check 1\n"},
        {"App Class = X\n", "check 2\n"},
        {"AppClass \n: X\n", "check 2\n"},
        {"AppClass\n", "check 1\n"},  // the line feed continues the key, which the end cuts
        {"AppClass ", "check 2\n"},
        {"AppClass = A\nKey \n", "check 2\n"},
        {"AppClass = A\nMIDlet-1: A, /a.png, a.A\n", "check 3\n"},
        {"MIDlet-1: A, /a.png, a.A\nAppClass = A\n", "check 3\n"},
        {"", "check 4\n"},
        {"\n# only a comment\n  \n", "check 4\n"},
        {"MIDlet-Name: G\nMIDlet-Jar-Size: 1\n", "check 4\n"},
        // A MIDlet value needs its name and icon fields before the class.
        {"MIDlet-1: A, a.A\n", "check 4\n"},
        {"MIDlet-1: a.A\n", "check 4\n"},
    };
    for (const auto& [text, line] : cases) EXPECT_EQ(broken_output(text), line) << text;
}

// Writing uses CR LF line ends: a jam as "key = value" with AppClass first, a jad as "key: value"
// with the MIDlet entries first in list order, the value's prefix joined to the dotted class with
// no blank, so b/B is written b.B.
TEST(Descriptor, WritesMainEntriesFirstInTheKindsStyle) {
    // A jam written back with " = " whatever the separator read, AppClass first.
    EXPECT_EQ(format_descriptor(parse_descriptor("AppName: Game\nAppClass=game.Main\nAppSize:1\n")),
              "AppClass = game.Main\r\nAppName = Game\r\nAppSize = 1\r\n");
    // A jad: MIDlet entries in list order (reversed), no blank before the class, ": ".
    EXPECT_EQ(format_descriptor(parse_descriptor(
                  "MIDlet-1: A, /a.png, a.A\nMIDlet-2: B, /b.png, b/B\nMIDlet-Jar-Size = 1234\n")),
              "MIDlet-2: B, /b.png,b.B\r\nMIDlet-1: A, /a.png,a.A\r\nMIDlet-Jar-Size: 1234\r\n");
}

TEST(Descriptor, TwoPassesRestoreTheMidletOrder) {
    std::string original = "MIDlet-1: A, /a.png,a.A\r\nMIDlet-2: B, /b.png,b.B\r\nMIDlet-3: C,,C\r\nX: y\r\n";
    // The original is already in the written style, so one pass changes only the MIDlet order,
    // reversed on reading; a second pass reverses it again.
    std::string once = format_descriptor(parse_descriptor(original));
    EXPECT_NE(once, original);
    EXPECT_EQ(format_descriptor(parse_descriptor(once)), original);
}

class DescriptorFile : public testing::Test {
protected:
    // Each test gets a fresh folder; TearDown removes it even when an expectation fails.
    void SetUp() override {
        dir = test_support::make_temp_folder("descriptor");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(DescriptorFile, WriteThenReadFromDisk) {
    std::string path = (dir / "g.jad").string();
    app_descriptor d = jad({{"MIDlet-1", "A, /a.png,", {"a", "A"}}}, {{"MIDlet-Name", "\x83Q"}});
    write_descriptor(path, d);
    std::ifstream in(path, std::ios::binary);
    // The bytes on disk are exact: the byte above 127 in the value is written unchanged.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "MIDlet-1: A, /a.png,a.A\r\nMIDlet-Name: \x83Q\r\n");
    EXPECT_EQ(read_descriptor(path), d);
}

TEST_F(DescriptorFile, FilesThatCannotBeOpened) {
    std::string missing = (dir / "missing.jam").string();
    // The message is the path, then the system's text for the failure.
    try {
        read_descriptor(missing);
        FAIL() << "no failure";
    } catch (const SystemError& e) {
        EXPECT_EQ(e.message, missing + ": No such file or directory");
    }
    // Writing into a missing folder fails without making it.
    EXPECT_THROW(write_descriptor((dir / "no" / "g.jam").string(), jam({"A"})), SystemError);
    EXPECT_FALSE(fs::exists(dir / "no"));
}

TEST(Descriptor, MidletKeysAndValues) {
    // A MIDlet key is "MIDlet-" followed by one or more digits and nothing else, case included;
    // leading zeros pass.
    for (const char* k : {"MIDlet-1", "MIDlet-12", "MIDlet-007"}) EXPECT_TRUE(is_midlet_key(k)) << k;
    for (const char* k : {"MIDlet-", "MIDlet-Jar-Size", "MIDlet-Name", "MIDlet-1a", "midlet-1", "MIDlet1", "xMIDlet-1"})
        EXPECT_FALSE(is_midlet_key(k)) << k;
    // The value splits after its second comma, keeping the blank before the class; with a single
    // comma there is no split.
    auto split = split_midlet_value("Game, /icon.png, game.Game");
    ASSERT_TRUE(split);
    EXPECT_EQ(split->first, "Game, /icon.png,");
    EXPECT_EQ(split->second, " game.Game");
    EXPECT_FALSE(split_midlet_value("Game, game.Game"));
}

TEST(Descriptor, ManyMidletsReadInFileOrderReversed) {
    // 100,000 MIDlet lines: read in linear time, kept last first, written back in that order.
    constexpr int n = 100000;
    std::string text;
    // Line k is "MIDlet-k: M, ,ck", giving prefix "M, ," and class ck, so the front entry comes
    // from the last line.
    for (int k = 1; k <= n; ++k) text += "MIDlet-" + std::to_string(k) + ": M, ,c" + std::to_string(k) + "\r\n";
    app_descriptor d = parse_descriptor(text);
    const auto& midlets = std::get<Jad_midlets>(d.main).midlets;
    ASSERT_EQ(midlets.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(midlets.front(), (midlet_entry{"MIDlet-100000", "M, ,", {"c100000"}}));
    EXPECT_EQ(midlets.back(), (midlet_entry{"MIDlet-1", "M, ,", {"c1"}}));
    // The same text with CR-only line ends reads alike.
    std::string cr;
    // Dropping every LF leaves CR as the only line end.
    for (char c : text)
        if (c != '\n') cr.push_back(c);
    EXPECT_EQ(parse_descriptor(cr), d);
}

}  // namespace
