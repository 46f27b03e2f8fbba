// File-system operations on paths as the bytes the user gave them.
//
// A path here is a narrow string just as it came from the command line, a response file
// or a descriptor. On Windows it is text in the system's ANSI code page (on a Japanese
// system code page 932, Shift_JIS, where the second byte of a double-byte character may
// be "\" or another separator byte); every operation hands it to the ANSI functions of the
// system unchanged, and every search for a separator steps over double-byte characters.
// Elsewhere a path is plain bytes, used as they are. Nothing here converts paths as UTF-8
// or through the C library's locale (as std::filesystem does), so a folder named
// "C:\ソフト\表示" works wherever the system itself accepts it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace Io {

// The separators of the system's paths: "/" and "\" on Windows, "/" elsewhere.
#ifdef _WIN32
inline constexpr std::string_view path_separators = "/\\";
#else
inline constexpr std::string_view path_separators = "/";
#endif

// The first byte at or after `from` that is one of `separators` and not the second byte of
// a double-byte character; npos when there is none.
std::size_t find_separator(std::string_view path, std::size_t from = 0,
                           std::string_view separators = path_separators);

// The last such byte; npos when there is none.
std::size_t find_last_separator(std::string_view path, std::string_view separators = path_separators);

// The parts of a path between its separators, in order, empty ones included.
std::vector<std::string_view> split_path(std::string_view path, std::string_view separators = path_separators);

// Makes `path` the working folder; failing, `SystemError` (the path, ": " and the system's
// text, "No such file or directory" for a missing folder). The first call remembers the
// folder the process started in (`starting_folder`).
void change_folder(const std::string& path);

// The working folder as a full path, links resolved where the system resolves them (on
// Windows as the process named it); empty when the system cannot tell.
std::string current_folder();

// The working folder the process had before its first `change_folder`; empty before one.
std::string starting_folder();

// What is found at a path without following a final link.
enum class path_kind { nothing, file, folder, link, other };

// `writable` is false for a file that may not be written (read-only: no write permission
// for anyone, or none for this user); true otherwise.
path_kind look_at(const std::string& path, bool& writable);

// Makes one folder; false and the system's text in `error` when it cannot.
bool make_folder(const std::string& path, std::string& error);

// Removes an empty folder; false when it cannot.
bool remove_folder(const std::string& path) noexcept;

// Removes a file; false and the system's text in `error` when it cannot.
bool remove_file(const std::string& path, std::string& error);

// Renames `from` over `to`, replacing a file there; false and the system's text in `error`
// when it cannot.
bool rename_over(const std::string& from, const std::string& to, std::string& error);

// Gives the file at `existing` a second name `name`, which must not exist yet: 0, or the
// system's error number (EEXIST when `name` is taken; another one where the file system has
// no second names for a file, as FAT has none).
int make_link(const std::string& existing, const std::string& name);

// The names in a folder ("." and ".." left out), in the system's order; empty when the
// folder cannot be read.
std::vector<std::string> list_folder(const std::string& folder);

// std::fopen on the path's bytes (the C library hands them to the system's ANSI functions).
std::FILE* open_file(const std::string& path, const char* mode);

// Creates a new file for writing, failing when a file of that name exists; the descriptor,
// or -1 with errno set.
int create_new_file(const std::string& path);

}  // namespace Io
