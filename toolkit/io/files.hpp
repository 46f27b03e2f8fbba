// Small file helpers of module Io that the KJX archive code needs: the size of a file and
// reading a counted run of bytes from an open binary input.
#pragma once

#include <cstdint>
#include <compare>
#include <cstdio>
#include <optional>
#include <string>

namespace Io {

// The length of the file in bytes. The file is opened for reading (never created or
// truncated), measured and closed. A missing or unreadable file, or a folder, fails with
// `SystemError` (the path, ": " and the system's text).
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
