/*
 * Implements the binary channels and big-endian primitives. Input files are read whole through
 * read_file, which is bounded by read_rest, into an in_channel. Every read_uN and read_bytes goes
 * through take, which checks the bytes left before it advances. Output collects in an
 * out_channel's buffer and reaches its file only in close, which the move assignment and the
 * destructor also call while dropping any failure.
 */
#include "toolkit/fileio.hpp"

#include <cerrno>
#include <cstring>
#include <utility>

#include "toolkit/io/byte_paths.hpp"
#include "toolkit/io/files.hpp"

namespace Fileio {

namespace {

// The system's text for an errno value, the part after "path: " in SystemError messages.
std::string system_text(int err) { return std::strerror(err); }

}  // namespace

in_channel in_channel::open_file(const std::string& path) { return in_channel(read_file(path, Io::class_file_limit)); }

int in_channel::input_byte() {
    if (pos_ >= bytes_.size()) throw EndOfFile();
    // Cast through unsigned char so that bytes above 0x7F give 128..255, not negative values.
    return static_cast<unsigned char>(bytes_[pos_++]);
}

void in_channel::require(std::size_t n) const {
    // Compared with remaining() rather than pos_ + n, so a huge n cannot overflow the sum and
    // pass.
    if (n > remaining()) throw EndOfFile();
}

std::string_view in_channel::take(std::size_t n) {
    require(n);
    std::string_view v(bytes_.data() + pos_, n);
    pos_ += n;
    return v;
}

out_channel out_channel::open_file(const std::string& path) {
    std::FILE* f = Io::open_file(path, "wb");
    if (!f) throw SystemError(path + ": " + system_text(errno));
    out_channel ch;
    ch.file_ = f;
    ch.path_ = path;
    return ch;
}

// The source's file_ becomes null so that only this channel closes the file.
out_channel::out_channel(out_channel&& other) noexcept
    : bytes_(std::move(other.bytes_)), file_(std::exchange(other.file_, nullptr)), path_(std::move(other.path_)) {}

out_channel& out_channel::operator=(out_channel&& other) noexcept {
    if (this != &other) {
        // The file held now gets its bytes and is closed before being replaced; failures are
        // dropped because the operator is noexcept.
        if (file_) {
            try {
                close();
            } catch (...) {
            }
        }
        bytes_ = std::move(other.bytes_);
        file_ = std::exchange(other.file_, nullptr);
        path_ = std::move(other.path_);
    }
    return *this;
}

out_channel::~out_channel() {
    if (file_) {
        try {
            close();
        } catch (...) {
        }
    }
}

void out_channel::close() {
    if (!file_) return;
    // file_ is cleared first, so a close that throws is not repeated by the destructor.
    std::FILE* f = std::exchange(file_, nullptr);
    bool ok = bytes_.empty() || std::fwrite(bytes_.data(), 1, bytes_.size(), f) == bytes_.size();
    // errno is kept right after fwrite because fclose may change it; when both fail, the write's
    // error is the one reported.
    int err = errno;
    bytes_.clear();
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) throw SystemError(system_text(err));
}

void write_u2(out_channel& ch, std::int64_t value, const char* what) {
    // For example, what "max_stack" with 70000, which is above 0xFFFF, throws "max_stack 70000
    // does not fit in 16 bits".
    if (value < 0 || value > 0xFFFF)
        throw ValueOutOfRange(std::string(what) + " " + std::to_string(value) + " does not fit in 16 bits");
    // output_byte keeps the low 8 bits, so 0x1234 writes 0x12 then 0x34.
    ch.output_byte(static_cast<int>(value >> 8));
    ch.output_byte(static_cast<int>(value));
}

void write_u4(out_channel& ch, std::int32_t value) {
    // A negative value goes out as two's complement: -1 writes FF FF FF FF.
    auto u = static_cast<std::uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8) ch.output_byte(static_cast<int>(u >> shift));
}

void write_u8(out_channel& ch, std::int64_t value) {
    auto u = static_cast<std::uint64_t>(value);
    for (int shift = 56; shift >= 0; shift -= 8) ch.output_byte(static_cast<int>(u >> shift));
}

int read_u2(in_channel& ch) {
    std::string_view b = ch.take(2);
    return (static_cast<unsigned char>(b[0]) << 8) | static_cast<unsigned char>(b[1]);
}

std::int32_t read_u4(in_channel& ch) {
    std::string_view b = ch.take(4);
    std::uint32_t u = 0;
    for (char c : b) u = (u << 8) | static_cast<unsigned char>(c);
    // Built unsigned, then cast, so FF FF FF FF reads back as -1.
    return static_cast<std::int32_t>(u);
}

std::int64_t read_u8(in_channel& ch) {
    std::string_view b = ch.take(8);
    std::uint64_t u = 0;
    for (char c : b) u = (u << 8) | static_cast<unsigned char>(c);
    return static_cast<std::int64_t>(u);
}

std::vector<std::uint8_t> read_bytes(in_channel& ch, std::size_t n) {
    std::string_view b = ch.take(n);
    return std::vector<std::uint8_t>(b.begin(), b.end());
}

read_result read_rest(std::FILE* f, std::string& out, std::size_t limit) {
    char buf[65536];
    std::size_t n;
    std::size_t left = limit;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        // A chunk that would pass the limit is not appended: with limit 10 and a chunk of 12,
        // nothing of it is kept.
        if (n > left) return read_result::too_long;
        left -= n;
        out.append(buf, n);
    }
    return std::ferror(f) != 0 ? read_result::failed : read_result::complete;
}

std::string read_file(const std::string& path, std::uint64_t limit) {
    Io::input_file in(path, limit);
    std::string data;
    data.reserve(static_cast<std::size_t>(in.size()));
    // Bounded while read: a file that grows meanwhile is cut off at the limit all the same.
    const std::size_t most = limit > static_cast<std::uint64_t>(static_cast<std::size_t>(-1))
                                 ? static_cast<std::size_t>(-1)
                                 : static_cast<std::size_t>(limit);
    // `most` saturates a 64-bit limit at size_t's maximum instead of wrapping to a small value
    // where size_t is narrower.
    switch (read_rest(in.get(), data, most)) {
        case read_result::complete: return data;
        // A file that grew past the limit is reported with the EFBIG text.
        case read_result::too_long: throw SystemError(path + ": " + system_text(EFBIG));
        case read_result::failed: break;
    }
    // errno as the failed read left it.
    throw SystemError(path + ": " + system_text(errno));
}

}  // namespace Fileio
