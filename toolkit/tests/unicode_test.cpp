/*
 * Tests conversion between Shift_JIS byte pairs and UTF-16 text: of_string decodes, to_sjis
 * encodes, and jis0208_table holds the 94 by 94 JIS X 0208 cells row by row. Empty cells decode to
 * NUL and stray bytes are dropped. Encoding follows the table, with special cases for the
 * backslash, yen and overline characters and for characters listed twice. The last test reruns the
 * table generator and compares its output with the committed include file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/run_program.hpp"
#include "toolkit/unicode.hpp"

using Unicode::of_string;
using Unicode::to_sjis;

namespace {

struct UnicodeTest : ::testing::Test {
    // Runs once before the first test, so each test can use the conversion tables.
    static void SetUpTestSuite() { Unicode::start(); }
};

TEST_F(UnicodeTest, DecodesAndEncodes) {
    struct Case {
        std::string sjis;
        std::u16string text;
    };
    // Cells without a character, such as those of the IBM extension rows or of rows past 94,
    // decode to NUL, while lone lead bytes and zero bytes are dropped. Both 0x5C and 0x81 0x5F
    // decode to the backslash.
    const Case cases[] = {
        {"\x82\xa0", u"\u3042"},
        {"\x81\x5f", u"\\"},
        {"\x5c", u"\\"},
        {"\x7f", u"\x7f"},
        {"\xed\x40", std::u16string(1, u'\0')},  // NEC-selected IBM extension
        {"\xf0\x40", std::u16string(1, u'\0')},  // outside rows 1 to 94
        {"ab\x81", u"ab"},                      // lead byte at the end is dropped
        {"\x81\x20", u" "},                     // lead byte before a non-trail byte
        {std::string("a\0b", 3), u"ab"},        // zero bytes are dropped
        {"\xb1", u"\uff71"},                     // half-width katakana
        {"\x80\xa0\xfd\xfe\xff", u""},
    };
    for (const Case& c : cases) EXPECT_EQ(of_string(c.sjis), c.text) << c.sjis;
}

TEST_F(UnicodeTest, EncodesByTheTableAndItsExceptions) {
    struct Case {
        char16_t c;
        std::string sjis;
    };
    const Case cases[] = {
        {u'\u3042', "\x82\xa0"}, {u'\\', "\x5c"},        {u'\u00a5', "\x5c"},
        {u'\u203e', "\x7e"},     {u'\uff3c', std::string(1, '\0')}, {u'\uff5e', std::string(1, '\0')},
        {u'\u221a', "\x87\x95"}, {u'\u007f', std::string(1, '\0')}, {u'\uffe5', "\x81\x8f"},
        {u'\uffe6', std::string(1, '\0')}, {u'\uff61', "\xa1"},  {u'\u0000', std::string(1, '\0')},
    };
    // Characters with no code, U+0000 and U+007F among them, encode as a single zero byte.
    for (const Case& c : cases) EXPECT_EQ(to_sjis(std::u16string(1, c.c)), c.sjis) << int(c.c);
    // 0x81 0xE3 also decodes to the square root, which encodes to row 13.
    EXPECT_EQ(of_string("\x81\xe3"), u"\u221a");
}

TEST_F(UnicodeTest, DoubledCharactersEncodeToRow13) {
    const char16_t doubled[] = {0x2252, 0x2261, 0x222B, 0x221A, 0x22A5, 0x2220, 0x2235, 0x2229, 0x222A};
    const char* sjis[] = {"\x87\x90", "\x87\x91", "\x87\x92", "\x87\x95", "\x87\x96",
                          "\x87\x97", "\x87\x9a", "\x87\x9b", "\x87\x9c"};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(to_sjis(std::u16string(1, doubled[i])), sjis[i]);
}

TEST_F(UnicodeTest, HexForm) {
    EXPECT_EQ(Unicode::to_hex(u"A\u30a2"), "[0041][30a2]");
    EXPECT_EQ(Unicode::to_hex(u""), "");
}

TEST_F(UnicodeTest, TableStatistics) {
    int total = 0, smallest = 0x10000, largest = 0;
    // Slot 0 stays unused so per_row[r] matches the row number 1 to 94.
    int per_row[95] = {};
    for (int r = 1; r <= 94; ++r)
        for (int c = 1; c <= 94; ++c) {
            // Cells are stored row-major from row 1, column 1, so row 2, column 1 is index 94.
            int u = Unicode::jis0208_table[(r - 1) * 94 + c - 1];
            if (!u) continue;
            ++total;
            ++per_row[r];
            smallest = std::min(smallest, u);
            largest = std::max(largest, u);
        }
    // The per-row counts below add up to this: 524 in rows 1 to 8, 83 in row 13, 67 * 94 + 51 =
    // 6349 in rows 16 to 83, and 6 in row 84.
    EXPECT_EQ(total, 6962);
    const int first_rows[] = {94, 53, 62, 83, 86, 48, 66, 32};
    for (int r = 1; r <= 8; ++r) EXPECT_EQ(per_row[r], first_rows[r - 1]) << r;
    for (int r : {9, 10, 11, 12, 14, 15}) EXPECT_EQ(per_row[r], 0) << r;
    EXPECT_EQ(per_row[13], 83);
    for (int r = 16; r <= 83; ++r) EXPECT_EQ(per_row[r], r == 47 ? 51 : 94) << r;
    EXPECT_EQ(per_row[84], 6);
    for (int r = 85; r <= 94; ++r) EXPECT_EQ(per_row[r], 0) << r;
    EXPECT_EQ(smallest, 0x5C);
    EXPECT_EQ(largest, 0xFFE5);
}

// Every non-empty cell round-trips through the byte arithmetic, except the nine characters
// of row 2 that encode to row 13.
TEST_F(UnicodeTest, EveryCellRoundTrips) {
    int others = 0;
    for (int r = 1; r <= 94; ++r)
        for (int c = 1; c <= 94; ++c) {
            char16_t u = Unicode::jis0208_table[(r - 1) * 94 + c - 1];
            if (!u) continue;
            // jis_to_sjis takes the JIS bytes, row and column plus 0x20, so row 1, column 1 is the
            // pair 0x21, 0x21.
            auto [lead, trail] = Unicode::jis_to_sjis(r + 0x20, c + 0x20);
            std::string pair{char(lead), char(trail)};
            ASSERT_EQ(of_string(pair), std::u16string(1, u));
            if (to_sjis(std::u16string(1, u)) != pair) ++others;
        }
    // The nine doubled characters, and U+005C of 1-32 which encodes as one byte.
    EXPECT_EQ(others, 10);
}

// The committed table is what the generator derives from the system's iconv today.
TEST_F(UnicodeTest, TableMatchesIconv) {
    // The generator's standard output must equal the include file byte for byte. The file is read
    // in binary so no line endings are translated, and the test needs python3 to be on the path.
    std::string cmd = std::string("python3 ") + ZELMIC_SOURCE_DIR + "/toolkit/tools/gen_jis0208.py";
    test_support::program_result generated = test_support::run_shell(cmd);
    ASSERT_EQ(generated.status, 0) << generated.err;
    std::ifstream in(std::string(ZELMIC_SOURCE_DIR) + "/toolkit/jis0208_table.inc", std::ios::binary);
    std::stringstream committed;
    committed << in.rdbuf();
    EXPECT_EQ(generated.out, committed.str());
}

}  // namespace
