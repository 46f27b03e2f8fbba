// Small file helpers of module Io that the KJX archive code needs: the size of a file and
// reading a counted run of bytes from an open binary input.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace Io {

// The length of the file in bytes. The file is opened for reading (never created or
// truncated), measured and closed. A missing or unreadable file, or a folder, fails with
// `SystemError` (the path, ": " and the system's text).
std::int64_t file_size(const std::string& path);

// Reads exactly n bytes, in order. Fewer than n bytes left fails with `EndOfFile`; a read
// error fails with `SystemError` (the system's text). Count 0 reads nothing.
std::string read_string(std::FILE* in, std::size_t n);

// The text of the system's error `errnum`, as `SystemError` carries it.
std::string system_text(int errnum);

}  // namespace Io
