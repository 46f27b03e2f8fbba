/*
 * Tests the byte channels. Big-endian u2, u4 and u8 values are written to an in-memory out_channel
 * and read back from an in_channel. A failed read leaves the position where it was, and 16-bit
 * writes are range-checked before any byte goes out. File access goes through open_file, read_file
 * with an optional size limit, and read_rest, which appends a FILE's remaining bytes to a string
 * up to a limit.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/run_program.hpp"
#include "toolkit/fileio.hpp"

using namespace Fileio;

namespace {

TEST(FileioTest, BigEndianValuesRoundTrip) {
    out_channel out;
    write_u2(out, 0);
    write_u2(out, 0xCAFE);
    write_u2(out, 65535);
    // write_u4 takes a signed value, so -2 goes out as FF FF FF FE, and read_u4 gives -2 back
    // rather than 4294967294.
    write_u4(out, -2);
    write_u4(out, 0x01020304);
    write_u8(out, INT64_MIN);
    write_u8(out, 0x0102030405060708LL);
    write_bytes(out, std::vector<int>{0x1FF, 7});  // low 8 bits of each element
    // Thirty-two bytes: three u2 values (6), two u4 (8), two u8 (16) and two single bytes. The
    // explicit length keeps the embedded zeros.
    EXPECT_EQ(out.bytes(), std::string("\x00\x00\xCA\xFE\xFF\xFF"
                                       "\xFF\xFF\xFF\xFE\x01\x02\x03\x04"
                                       "\x80\x00\x00\x00\x00\x00\x00\x00"
                                       "\x01\x02\x03\x04\x05\x06\x07\x08"
                                       "\xFF\x07",
                                       32));
    in_channel in(out.bytes());
    EXPECT_EQ(read_u2(in), 0);
    EXPECT_EQ(read_u2(in), 0xCAFE);
    EXPECT_EQ(read_u2(in), 65535);
    EXPECT_EQ(read_u4(in), -2);
    EXPECT_EQ(read_u4(in), 0x01020304);
    EXPECT_EQ(read_u8(in), INT64_MIN);
    EXPECT_EQ(read_u8(in), 0x0102030405060708LL);
    EXPECT_EQ(read_bytes(in, 2), (std::vector<std::uint8_t>{0xFF, 7}));
    EXPECT_EQ(in.remaining(), 0u);
}

TEST(FileioTest, ReadingPastTheEndFailsWithoutConsuming) {
    in_channel in(std::string("\x01\x02\x03", 3));
    EXPECT_THROW(read_u4(in), EndOfFile);
    // The failed four-byte read consumed nothing, so the three bytes are still there for the reads
    // that follow.
    EXPECT_EQ(in.position(), 0u);
    EXPECT_THROW(read_u8(in), EndOfFile);
    EXPECT_THROW(read_bytes(in, 4), EndOfFile);
    EXPECT_THROW(read_bytes(in, SIZE_MAX), EndOfFile);  // a huge count is refused, not allocated
    EXPECT_EQ(read_u2(in), 0x0102);
    EXPECT_THROW(read_u2(in), EndOfFile);
    EXPECT_EQ(in.input_byte(), 3);
    EXPECT_THROW(in.input_byte(), EndOfFile);
    // A zero-length read succeeds even at the end of input.
    EXPECT_TRUE(read_bytes(in, 0).empty());
}

TEST(FileioTest, U2ValuesThatDoNotFitAreRefused) {
    // 65536 is one past the top, -1 is below zero and 2^40 is far outside. Each must throw before
    // any byte is written, as the empty-output check confirms.
    for (std::int64_t bad : {65536LL, -1LL, 1LL << 40}) {
        out_channel out;
        try {
            write_u2(out, bad, "max_stack");
            FAIL() << bad;
        } catch (const ValueOutOfRange& e) {
            // The third argument names the value in the message.
            EXPECT_EQ(e.message, "max_stack " + std::to_string(bad) + " does not fit in 16 bits");
        }
        EXPECT_TRUE(out.bytes().empty());
    }
}

TEST(FileioTest, FilesAreReadWholeAndWrittenAtClose) {
    std::string dir = test_support::make_temp_folder("fileio");
    std::string path = dir + "/a.bin";
    {
        out_channel out = out_channel::open_file(path);
        EXPECT_EQ(test_support::read_file(path), "");  // created at once
        out.output_bytes(std::string("A\0B", 3));
        out.close();
    }
    EXPECT_EQ(read_file(path), std::string("A\0B", 3));
    {
        // Destroyed without close (as when a failure unwinds): the bytes still arrive.
        out_channel out = out_channel::open_file(path);
        out.output_byte('Z');
    }
    // Reopening for output truncates: only the new byte remains, with nothing of A\0B left.
    EXPECT_EQ(in_channel::open_file(path).bytes(), "Z");

    try {
        read_file(dir + "/missing.class");
        FAIL();
    } catch (const SystemError& e) {
        EXPECT_EQ(e.message, dir + "/missing.class: No such file or directory");
    }
    EXPECT_THROW(out_channel::open_file(dir + "/no/such/folder.class"), SystemError);
    EXPECT_THROW(read_file(dir), SystemError);  // a folder is no file
    // At most the limit, or the file is refused unread.
    EXPECT_EQ(read_file(path, 1), "Z");
    try {
        read_file(path, 0);
        FAIL();
    } catch (const SystemError& e) {
        EXPECT_EQ(e.message, path + ": File too large");
    }
    std::remove(path.c_str());
    std::remove(dir.c_str());
}

TEST(FileioTest, ReadRestStopsAtTheLimitAndAppends) {
    // Larger than one read, so that the limit is met inside a later read.
    const std::string big(100000, 'x');
    struct Case {
        std::size_t limit;
        read_result result;
    };
    // A limit equal to the size completes, one less or zero reports too_long, and the largest
    // size_t leaves no practical bound.
    const Case cases[] = {
        {big.size(), read_result::complete},
        {big.size() - 1, read_result::too_long},
        {0, read_result::too_long},
        {static_cast<std::size_t>(-1), read_result::complete},
    };
    for (const Case& c : cases) {
        std::FILE* f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        std::fwrite(big.data(), 1, big.size(), f);
        std::rewind(f);
        // read_rest appends to what the string already holds, so the five-byte prefix must survive
        // and is subtracted before comparing with the limit.
        std::string out = "kept:";
        EXPECT_EQ(read_rest(f, out, c.limit), c.result) << c.limit;
        if (c.result == read_result::complete) {
            EXPECT_EQ(out, "kept:" + big);
        }
        // Even on too_long, no more than limit bytes were appended.
        EXPECT_LE(out.size() - 5, c.limit);
        std::fclose(f);
    }
    std::string empty;
    std::FILE* f = std::tmpfile();
    // An empty file completes even with limit 0, since nothing exceeds it.
    EXPECT_EQ(read_rest(f, empty, 0), read_result::complete);
    std::fclose(f);
}

}  // namespace
