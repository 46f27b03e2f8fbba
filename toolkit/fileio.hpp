// Binary channels and the big-endian integer primitives of class files.
//
// Input is read whole into memory first and then parsed from an `in_channel`, whose every
// read is checked against the bytes that are left: reading past the end raises `EndOfFile`
// and never touches memory outside the buffer. Output goes to an `out_channel`, a byte
// buffer that may be tied to a file, written when the channel is closed.
//
// Every write checks that the value fits its field: a value outside 0..65,535 given to
// `write_u2` raises `Fileio::ValueOutOfRange` instead of writing its low bits, so a class
// file that cannot be represented is never written as if it were fine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/failures.hpp"

namespace Fileio {

// A value too large (or negative) for the field it is written to. Outside the failure
// table: a tool ends with the uncaught-failure report and status 2.
struct ValueOutOfRange : TextFailure {
    using TextFailure::TextFailure;
    std::string name() const override { return "Fileio.ValueOutOfRange"; }
};

// Bytes read from memory, front to back, each read bounds-checked.
class in_channel {
public:
    in_channel() = default;
    explicit in_channel(std::string bytes) : bytes_(std::move(bytes)) {}

    // The whole file at the path, a class file of at most `Io::class_file_limit` bytes;
    // `SystemError` (path + ": " + system text) when it cannot be opened or read.
    static in_channel open_file(const std::string& path);

    // One byte 0..255; `EndOfFile` when none is left.
    int input_byte();
    // The next n bytes; `EndOfFile` (and nothing consumed) when fewer than n are left.
    std::string_view take(std::size_t n);
    // Raises `EndOfFile` unless at least n bytes are left; consumes nothing.
    void require(std::size_t n) const;

    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return bytes_.size() - pos_; }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
    std::size_t pos_ = 0;
};

// Bytes written to memory; when opened on a file, the file is created (or truncated) at
// once and receives the bytes at `close` (or, ignoring failures, when the channel is
// destroyed without being closed).
class out_channel {
public:
    out_channel() = default;
    // Creates or truncates the file now; `SystemError` when that fails.
    static out_channel open_file(const std::string& path);
    out_channel(out_channel&& other) noexcept;
    out_channel& operator=(out_channel&& other) noexcept;
    out_channel(const out_channel&) = delete;
    out_channel& operator=(const out_channel&) = delete;
    ~out_channel();

    void output_byte(int b) { bytes_.push_back(static_cast<char>(b & 0xFF)); }
    void output_bytes(std::string_view b) { bytes_.append(b); }
    // The bytes written so far (those not yet handed to the file).
    const std::string& bytes() const { return bytes_; }
    // Writes the bytes to the file and closes it; `SystemError` (the system's text) when
    // writing fails. Nothing happens for a memory channel.
    void close();

private:
    std::string bytes_;
    std::FILE* file_ = nullptr;
    std::string path_;
};

// Big-endian primitives. `write_u2` fails with `ValueOutOfRange` for a value outside
// 0..65,535; `what` names the field in that failure's message ("max_stack 70000 does not
// fit in 16 bits").
void write_u2(out_channel& ch, std::int64_t value, const char* what = "u2 value");
void write_u4(out_channel& ch, std::int32_t value);
void write_u8(out_channel& ch, std::int64_t value);
// One byte per element (its low 8 bits), in order.
template <typename Bytes>
void write_bytes(out_channel& ch, const Bytes& bytes) {
    for (auto b : bytes) ch.output_byte(static_cast<int>(b));
}

// Each raises `EndOfFile` when the bytes end first.
int read_u2(in_channel& ch);             // 0..65,535
std::int32_t read_u4(in_channel& ch);    // signed
std::int64_t read_u8(in_channel& ch);    // signed
std::vector<std::uint8_t> read_bytes(in_channel& ch, std::size_t n);

// The whole contents of a file, which must be a regular file (`Io::input_file`) of at most
// `limit` bytes; `SystemError` naming the path when it is not, or cannot be opened or read,
// or grows past the limit while it is read.
std::string read_file(const std::string& path, std::uint64_t limit = static_cast<std::uint64_t>(-1));

// What read_rest found.
enum class read_result { complete, too_long, failed };

// Appends every byte left in `f` to `out`: complete at its end; too_long once more than
// `limit` bytes would have been appended (a file that grows while it is read is cut off all
// the same; what was appended before stays); failed on a read error, errno as it left it.
read_result read_rest(std::FILE* f, std::string& out, std::size_t limit = static_cast<std::size_t>(-1));

}  // namespace Fileio
