/*
 * Tests the constant-pool codec in both directions. input_constant reads each pool_entry kind from
 * a tag byte and big-endian fields, and output_constant writes it back. Utf8 payloads go through
 * the modified UTF-8 pair encode_utf8 and decode_utf8. The pool accessors resolve an index through
 * chains of entries. Failures are compared by their FormatError message text through
 * format_error_of, so each message string here is part of what is tested, and Unicode::start runs
 * once before any test.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "toolkit/constant.hpp"

using namespace Constant;
using Xint::xint32;
using Xint::xint64;
using namespace std::string_literals;

namespace {

struct ConstantTest : ::testing::Test {
    // Runs once before the first test of the suite, so each test can use the Unicode conversions
    // without starting them itself.
    static void SetUpTestSuite() { Unicode::start(); }
};

// Each int is narrowed to char, so bytes 0x80 to 0xFF can be written as plain numbers; for example
// {0xC0, 0x80} gives a two-character string whose first byte is 0xC0.
std::string bytes(std::initializer_list<int> b) {
    std::string s;
    for (int x : b) s += static_cast<char>(x);
    return s;
}

// The EXPECT on remaining() fails the test when the bytes hold more than one entry, which catches
// a reader that stops before the end of its entry.
pool_entry read_one(const std::string& b) {
    Fileio::in_channel in(b);
    pool_entry e = input_constant(in);
    EXPECT_EQ(in.remaining(), 0u);
    return e;
}

std::string write_one(const pool_entry& e) {
    Fileio::out_channel out;
    output_constant(out, e);
    return out.bytes();
}

// Returns the FormatError message, or the marker "(no failure)" when f returns normally, so one
// EXPECT_EQ covers both whether it threw and what it said. Any other exception type propagates and
// fails the test.
template <class F>
std::string format_error_of(F f) {
    try {
        f();
    } catch (const FormatError& e) {
        return e.message;
    }
    return "(no failure)";
}

TEST_F(ConstantTest, ModifiedUtf8BothWays) {
    const ustring text = u"\u0000A\u3042"s;
    // NUL takes the two-byte form C0 80 rather than a zero byte, so the three characters encode to
    // 2 + 1 + 3 = 6 bytes, the value utf8_length reports.
    const std::string encoded = bytes({0xC0, 0x80, 0x41, 0xE3, 0x81, 0x82});
    EXPECT_EQ(encode_utf8(text), encoded);
    EXPECT_EQ(utf8_length(text), 6u);
    Fileio::in_channel in(encoded);
    EXPECT_EQ(decode_utf8(in, 6), text);
    // Boundaries of the one-, two- and three-byte forms.
    EXPECT_EQ(encode_utf8(u"\u007f\u0080\u07ff\u0800\uffff"),
              bytes({0x7F, 0xC2, 0x80, 0xDF, 0xBF, 0xE0, 0xA0, 0x80, 0xEF, 0xBF, 0xBF}));
    // A zero byte, overlong forms and a surrogate half are taken as the arithmetic gives.
    Fileio::in_channel odd(bytes({0x00, 0xC0, 0x80, 0xE0, 0x80, 0x80, 0xED, 0xA0, 0x80}));
    // Nine bytes give four characters: 0x00, C0 80 and E0 80 80 all yield 0, and ED A0 80 yields
    // (0xD << 12) | (0x20 << 6) | 0 = 0xD800.
    EXPECT_EQ(decode_utf8(odd, 9), (ustring{0, 0, 0, 0xD800}));
}

TEST_F(ConstantTest, MalformedUtf8Fails) {
    struct Case {
        std::string bytes;
        std::size_t n;
        std::size_t consumed;  // bytes read before failing
    };
    // n is how many bytes the decoder may use, and consumed is where the channel stands after the
    // throw. For E3 81 82 with n = 2, the lead byte needs three bytes but only two are allowed, so
    // decoding fails after reading just the lead byte.
    const Case cases[] = {
        {bytes({0xC3, 0xA9}), 1, 1},        // two-byte form cut by the length: the next byte is not read
        {bytes({0xE3, 0x81, 0x82}), 2, 1},  // three-byte form cut by the length
        {bytes({0xC3, 0x41}), 2, 2},        // bad continuation byte
        {bytes({0xE3, 0x81, 0x41}), 3, 3},
        {bytes({0x80}), 1, 1},              // lone continuation byte
        {bytes({0xF0, 0x80, 0x80, 0x80}), 4, 1},
        {bytes({0xFF}), 1, 1},
    };
    for (const Case& c : cases) {
        Fileio::in_channel in(c.bytes);
        EXPECT_EQ(format_error_of([&] { decode_utf8(in, c.n); }), "invalid UTF format");
        // Checking the position as well as the message catches a decoder that reads further bytes
        // before rejecting the lead byte.
        EXPECT_EQ(in.position(), c.consumed);
    }
    Fileio::in_channel short_input(bytes({0x41}));
    // Running out of input before n bytes are read is a different failure, EndOfFile, not a
    // FormatError.
    EXPECT_THROW(decode_utf8(short_input, 3), EndOfFile);
}

TEST_F(ConstantTest, EveryKindReadsAndWritesBack) {
    struct Case {
        std::string bytes;
        pool_entry entry;
    };
    // Each case is checked both ways: the bytes must decode to the entry, and the entry must
    // encode to the same bytes. Integers and Longs from -15 to 15 decode to the small form and
    // others to the wide form; for example 0xFFFFFFF1 is -15 and gives small, while 0xFFFFFFF0 is
    // -16 and gives wide.
    const Case cases[] = {
        {bytes({1, 0, 3, 0x41, 0xC0, 0x80}), Utf8{u"A\u0000"s}},
        {bytes({1, 0, 0}), Utf8{u""}},
        {bytes({3, 0xFF, 0xFF, 0xFF, 0xF0}), Integer{xint32::wide(-16)}},
        {bytes({3, 0xFF, 0xFF, 0xFF, 0xF1}), Integer{xint32::small(-15)}},
        {bytes({3, 0, 0, 0, 15}), Integer{xint32::small(15)}},
        {bytes({3, 0, 0, 0, 16}), Integer{xint32::wide(16)}},
        {bytes({3, 0x80, 0, 0, 0}), Integer{xint32::wide(INT32_MIN)}},
        {bytes({4, 0x3F, 0x80, 0, 0}), Float{{0x3F, 0x80, 0, 0}}},
        {bytes({4, 0x7F, 0xC0, 0, 1}), Float{{0x7F, 0xC0, 0, 1}}},  // a NaN keeps its bits
        {bytes({5, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0}), Long{xint64::wide(-16)}},
        {bytes({5, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF1}), Long{xint64::small(-15)}},
        {bytes({5, 0, 0, 0, 0, 0, 0, 0, 15}), Long{xint64::small(15)}},
        {bytes({5, 0, 0, 0, 0, 0, 0, 0, 16}), Long{xint64::wide(16)}},
        {bytes({5, 0, 0, 0, 1, 0, 0, 0, 0}), Long{xint64::wide(1LL << 32)}},
        {bytes({6, 0x3F, 0xF0, 0, 0, 0, 0, 0, 1}), Double{{0x3F, 0xF0, 0, 0, 0, 0, 0, 1}}},
        {bytes({7, 0x12, 0x34}), Class{0x1234}},
        {bytes({8, 0, 7}), String{7}},
        {bytes({9, 0, 1, 0xFF, 0xFF}), Fieldref{1, 65535}},
        {bytes({10, 0, 2, 0, 3}), Methodref{2, 3}},
        {bytes({11, 0, 4, 0, 5}), InterfaceMethodref{4, 5}},
        {bytes({12, 0, 6, 0, 7}), NameAndType{6, 7}},
    };
    for (const Case& c : cases) {
        // The entry's image is attached to a failure so the failing case can be told apart.
        EXPECT_EQ(read_one(c.bytes), c.entry) << constant_to_string(c.entry);
        EXPECT_EQ(write_one(c.entry), c.bytes) << constant_to_string(c.entry);
    }
    // Built by hand in the other form, a value is written with the same bytes.
    EXPECT_EQ(write_one(Integer{xint32::wide(5)}), write_one(Integer{xint32::small(5)}));
    // small(-1) still writes all eight value bytes, so the form does not change the encoding.
    EXPECT_EQ(write_one(Long{xint64::small(-1)}), bytes({5, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

// Small and wide forms of the same number are unequal and hash apart. The set receives four
// values, one a repeat of small, and keeps three.
TEST_F(ConstantTest, FormsAreDifferentConstants) {
    pool_entry small = Integer{xint32::small(5)}, wide = Integer{xint32::wide(5)};
    EXPECT_NE(small, wide);
    EXPECT_NE(Long{xint64::small(5)}, Long{xint64::wide(5)});
    EXPECT_NE(xint32::small(5), xint32::wide(5));
    std::unordered_set<pool_entry> set{small, wide, Long{xint64::small(5)}, small};
    EXPECT_EQ(set.size(), 3u);
    // Printing ignores the form and gives the plain decimal, including the most negative 64-bit
    // value.
    EXPECT_EQ(Xint::string_of_xint32(xint32::wide(-16)), "-16");
    EXPECT_EQ(Xint::string_of_xint64(xint64::wide(INT64_MIN)), "-9223372036854775808");
}

TEST_F(ConstantTest, BadTagsAndShortEntriesFail) {
    // Eight bytes follow each tag, enough for any entry, so the failure comes from the tag and not
    // from short input.
    for (int tag : {0, 2, 13, 255})
        EXPECT_EQ(format_error_of([&] { read_one(bytes({tag, 0, 0, 0, 0, 0, 0, 0, 0})); }),
                  "invalid tag in constant pool")
            << tag;
    // Each input stops inside an entry: empty input, a Utf8 promising five bytes with one present,
    // a Long with three of eight, a Double with one, and a Fieldref with three of four index
    // bytes.
    for (const std::string& cut : {bytes({}), bytes({1, 0, 5, 0x41}), bytes({5, 0, 0, 0}), bytes({6, 1}),
                                   bytes({9, 0, 1, 0})}) {
        Fileio::in_channel in(cut);
        EXPECT_THROW(input_constant(in), EndOfFile);
    }
}

TEST_F(ConstantTest, Utf8TooLongToWrite) {
    // 65,535 one-byte characters is the largest text whose length fits the two-byte field, giving
    // one tag byte, two length bytes and the text.
    EXPECT_EQ(write_one(Utf8{ustring(65535, u'a')}).size(), 3u + 65535u);
    // 21,846 three-byte characters take 65,538 bytes; 32,768 two-byte ones 65,536.
    for (const ustring& text : {ustring(21846, u'\u3042'), ustring(32768, u'\u0000')}) {
        // A fresh channel for each text lets the bytes left by that failed write be checked on
        // their own.
        Fileio::out_channel out;
        EXPECT_EQ(format_error_of([&] { output_constant(out, Utf8{text}); }), "invalid UTF format");
        EXPECT_EQ(out.bytes(), bytes({1}));  // the tag byte is already out
    }
}

TEST_F(ConstantTest, Images) {
    struct Case {
        pool_entry entry;
        std::string image;
    };
    // Utf8 images are quoted and carry the text in the Unicode module's byte encoding, not UTF-8.
    // Float and Double images list their raw bytes in decimal with dots between them, and
    // reference kinds print their indexes in brackets.
    const Case cases[] = {
        {Utf8{u"a\u3042"}, "\"a\x82\xa0\""},
        {Integer{xint32::wide(-40000)}, "-40000"},
        {Long{xint64::small(3)}, "3"},
        {Float{{63, 128, 0, 0}}, "63.128.0.0"},
        {Double{{64, 9, 33, 251, 84, 68, 45, 24}}, "64.9.33.251.84.68.45.24"},
        {Class{3}, "class[3]"},
        {String{7}, "string[7]"},
        {Fieldref{1, 2}, "fieldref[1,2]"},
        {Methodref{3, 4}, "methodref[3,4]"},
        {InterfaceMethodref{5, 6}, "interfacemthodref[5,6]"},
        {NameAndType{7, 8}, "nameandtype[7,8]"},
    };
    for (const Case& c : cases) EXPECT_EQ(constant_to_string(c.entry), c.image);
}

TEST_F(ConstantTest, Accessors) {
    // Index 0 holds filler(), so entries start at 1 as the trailing comments number them; entries
    // 10 to 13 serve the failure cases below.
    const pool p = {
        filler(),                    // 0
        Utf8{u"pkg/C"},              // 1
        Class{1},                    // 2
        Utf8{u"f\u3042"},            // 3
        Utf8{u"I"},                  // 4
        NameAndType{3, 4},           // 5
        Fieldref{2, 5},              // 6
        String{7},                   // 7
        Methodref{2, 5},             // 8
        InterfaceMethodref{2, 5},    // 9
        Class{7},                    // 10: its name is no Utf8
        NameAndType{2, 99},          // 11: name no Utf8, descriptor outside the pool
        NameAndType{99, 2},          // 12: name outside the pool, descriptor no Utf8
        Fieldref{2, 11},             // 13
    };
    EXPECT_EQ(get_utf8(p, 1), u"pkg/C");
    // get_class_name follows Class 2 to Utf8 1 and returns a std::string, while get_utf8 returns
    // the ustring itself.
    EXPECT_EQ(get_class_name(p, 2), "pkg/C");
    EXPECT_EQ(get_name_and_type(p, 5), (std::pair<ustring, std::string>{u"f\u3042", "I"}));
    // Fieldref 6 resolves in two hops, Class 2 for the class name and NameAndType 5 for name and
    // descriptor. Methodref 8 and InterfaceMethodref 9 point at the same entries, and
    // get_methodref accepts both kinds.
    const member_ref ref{"pkg/C", u"f\u3042", "I"};
    EXPECT_EQ(get_fieldref(p, 6), ref);
    EXPECT_EQ(get_methodref(p, 8), ref);
    EXPECT_EQ(get_methodref(p, 9), ref);

    struct Bad {
        std::function<void()> call;
        std::string message;
    };
    // Messages name the accessor that failed, and for get_class_name they add the image of the
    // entry met. Index 10 reports string[7] because Class 10 leads to entry 7, a String where a
    // Utf8 was needed.
    const Bad bad[] = {
        {[&] { get_utf8(p, 2); }, "get_utf8"},
        {[&] { get_class_name(p, 7); }, "get_class_name: string[7]"},
        {[&] { get_class_name(p, 10); }, "get_class_name: string[7]"},
        {[&] { get_class_name(p, 0); }, "get_class_name: 0"},
        {[&] { get_name_and_type(p, 6); }, "get_name_and_type"},
        {[&] { get_name_and_type(p, 12); }, "get_utf8"},  // the descriptor is fetched first
        {[&] { get_fieldref(p, 8); }, "get_fieldref"},
        {[&] { get_methodref(p, 6); }, "get_methodref"},
    };
    for (const Bad& b : bad) EXPECT_EQ(format_error_of(b.call), b.message);

    // Indexes outside the pool: a failure of its own kind, never a read outside the array.
    EXPECT_THROW(get_utf8(p, 14), PoolIndexError);
    EXPECT_THROW(get_utf8(p, -1), PoolIndexError);
    EXPECT_THROW(get_name_and_type(p, 11), PoolIndexError);  // descriptor first, so not "get_utf8"
    EXPECT_THROW(get_fieldref(p, 13), PoolIndexError);       // name-and-type before the class
    // An empty pool has no index 0, so even the filler slot is out of range.
    EXPECT_THROW(get_class_name(pool{}, 0), PoolIndexError);
}

}  // namespace
