// Small file helpers of module Io: opening an input, the size of a file and reading a
// counted run of bytes from an open binary input.
#pragma once

#include <cstdint>
#include <compare>
#include <cstdio>
#include <optional>
#include <string>

namespace Io {

// The most that the tools read of one input, each the bound of what its format can hold:
// a class file no Java virtual machine would read past 2 GiB (its lengths are counted in
// signed 32-bit integers there); a descriptor of a few kilobytes on the phones (16 MiB is
// far beyond any); a jar without the 64-bit extension of its zip format ends within 4 GiB.
inline constexpr std::uint64_t class_file_limit = 0x7FFFFFFF;
inline constexpr std::uint64_t descriptor_limit = std::uint64_t{16} << 20;
inline constexpr std::uint64_t jar_limit = 0xFFFFFFFF;
inline constexpr std::uint64_t no_limit = static_cast<std::uint64_t>(-1);

// An input opened for reading in binary mode, closed when it goes. It must be a regular
// file once links are followed: a device or a pipe could be read for ever or never answer
// (a pipe is opened without waiting for a writer), and it is checked on the opened file,
// so nothing can be put in its place between the check and the reading. `SystemError`
// naming the path otherwise: the system's text for a missing or unreadable file, "Is a
// directory" for a folder, "not a regular file, not read" for a device, a pipe or anything
// else (on Windows a device name such as "CON" or "nul.jad" too), "File too large" for a
// file longer than `limit`.
class input_file {
public:
    input_file(const std::string& path, std::uint64_t limit);
    ~input_file();
    input_file(const input_file&) = delete;
    input_file& operator=(const input_file&) = delete;
    std::FILE* get() const { return f_; }
    // The file's length when it was opened.
    std::uint64_t size() const { return size_; }

private:
    std::FILE* f_ = nullptr;
    std::uint64_t size_ = 0;
};

// The length of the file in bytes. The file is opened as an input (never created or
// truncated), measured and closed. A missing or unreadable file, a folder or anything
// but a regular file fails with `SystemError` (the path, ": " and the system's text).
std::int64_t file_size(const std::string& path);

// Reads exactly n bytes, in order. Fewer than n bytes left fails with `EndOfFile`; a read
// error fails with `SystemError` (the system's text). Count 0 reads nothing.
std::string read_string(std::FILE* in, std::size_t n);

// What tells two paths of one file apart from paths of two files: (device, file number).
struct file_id {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    bool operator==(const file_id&) const = default;
    auto operator<=>(const file_id&) const = default;
};

// The identity of the file at `path` (a link followed); none when there is no such file.
std::optional<file_id> identity(const std::string& path);

// The text of the system's error `errnum`, as `SystemError` carries it.
std::string system_text(int errnum);

}  // namespace Io
