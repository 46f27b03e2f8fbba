#include "toolkit/io/byte_paths.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "toolkit/failures.hpp"
#include "toolkit/io/files.hpp"

#ifdef _WIN32
#include <direct.h>
#include <io.h>
#include <windows.h>
#else
#include <dirent.h>
#include <unistd.h>
#endif

namespace Io {

namespace {

// True when the byte at i starts a double-byte character of the system's code page.
bool starts_double_byte(std::string_view path, std::size_t i) {
#ifdef _WIN32
    return i + 1 < path.size() && IsDBCSLeadByte(static_cast<BYTE>(path[i]));
#else
    (void)path;
    (void)i;
    return false;
#endif
}

#ifdef _WIN32
// The system's text for a Windows error code, in the words of the C library where one fits.
std::string windows_error_text(DWORD code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return system_text(ENOENT);
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION: return system_text(EACCES);
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return system_text(ENOSPC);
        case ERROR_ALREADY_EXISTS:
        case ERROR_FILE_EXISTS: return system_text(EEXIST);
        default: return "Windows error " + std::to_string(code);
    }
}
#endif

}  // namespace

std::size_t find_separator(std::string_view path, std::size_t from, std::string_view separators) {
    // A double-byte character is only known from its first byte: the scan starts at the
    // beginning of the path whatever `from` is.
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (starts_double_byte(path, i)) {
            ++i;
            continue;
        }
        if (i >= from && separators.find(path[i]) != std::string_view::npos) return i;
    }
    return std::string_view::npos;
}

std::size_t find_last_separator(std::string_view path, std::string_view separators) {
    std::size_t last = std::string_view::npos;
    for (std::size_t i = find_separator(path, 0, separators); i != std::string_view::npos;
         i = find_separator(path, i + 1, separators))
        last = i;
    return last;
}

std::vector<std::string_view> split_path(std::string_view path, std::string_view separators) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = find_separator(path, 0, separators); i != std::string_view::npos;
         i = find_separator(path, i + 1, separators)) {
        parts.push_back(path.substr(start, i - start));
        start = i + 1;
    }
    parts.push_back(path.substr(start));
    return parts;
}

namespace {

// Written once, by the first `change_folder`, while the process has a single thread.
std::string& first_folder() {
    static std::string folder;
    return folder;
}

}  // namespace

std::string current_folder() {
#ifdef _WIN32
    const DWORD n = GetCurrentDirectoryA(0, nullptr);
    if (n == 0) return std::string();
    std::string folder(n, '\0');
    const DWORD written = GetCurrentDirectoryA(n, folder.data());
    if (written == 0 || written >= n) return std::string();
    folder.resize(written);
    return folder;
#else
    std::string folder(256, '\0');
    while (!getcwd(folder.data(), folder.size())) {
        if (errno != ERANGE || folder.size() > (1u << 20)) return std::string();
        folder.resize(folder.size() * 2);
    }
    folder.resize(folder.find('\0'));
    return folder;
#endif
}

std::string starting_folder() { return first_folder(); }

void change_folder(const std::string& path) {
    if (first_folder().empty()) first_folder() = current_folder();
#ifdef _WIN32
    const int r = _chdir(path.c_str());
#else
    const int r = chdir(path.c_str());
#endif
    if (r != 0) throw SystemError(path + ": " + system_text(errno));
}

path_kind look_at(const std::string& path, bool& writable) {
    writable = true;
#ifdef _WIN32
    DWORD a = GetFileAttributesA(path.c_str());
    if (a == INVALID_FILE_ATTRIBUTES) return path_kind::nothing;
    if (a & FILE_ATTRIBUTE_REPARSE_POINT) return path_kind::link;
    if (a & FILE_ATTRIBUTE_DIRECTORY) return path_kind::folder;
    writable = (a & FILE_ATTRIBUTE_READONLY) == 0;
    return path_kind::file;
#else
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return path_kind::nothing;
    if (S_ISLNK(st.st_mode)) return path_kind::link;
    if (S_ISDIR(st.st_mode)) return path_kind::folder;
    if (!S_ISREG(st.st_mode)) return path_kind::other;
    // The administrator may write any file: a file without any write permission is
    // read-only for every user, as its owner meant it to be.
    writable = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && access(path.c_str(), W_OK) == 0;
    return path_kind::file;
#endif
}

bool make_folder(const std::string& path, std::string& error) {
#ifdef _WIN32
    if (CreateDirectoryA(path.c_str(), nullptr)) return true;
    error = windows_error_text(GetLastError());
#else
    if (mkdir(path.c_str(), 0777) == 0) return true;
    error = system_text(errno);
#endif
    return false;
}

bool remove_folder(const std::string& path) noexcept {
#ifdef _WIN32
    return RemoveDirectoryA(path.c_str()) != 0;
#else
    return rmdir(path.c_str()) == 0;
#endif
}

bool remove_file(const std::string& path, std::string& error) {
    if (std::remove(path.c_str()) == 0) return true;
    error = system_text(errno);
    return false;
}

bool rename_over(const std::string& from, const std::string& to, std::string& error) {
#ifdef _WIN32
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        // A file replaced under another case ("B.class" by "b.class") may keep its old name;
        // the new file takes the name it was written under (a jar's names are case-exact).
        WIN32_FIND_DATAA found;
        HANDLE h = FindFirstFileA(to.c_str(), &found);
        if (h != INVALID_HANDLE_VALUE) {
            FindClose(h);
            const std::size_t cut = find_last_separator(to);
            const std::string leaf = cut == std::string::npos ? to : to.substr(cut + 1);
            // Moved away under the first name (now free) and back: a rename to the same name
            // in another case may leave the name as it was.
            if (leaf != found.cFileName && MoveFileA(to.c_str(), from.c_str()) && !MoveFileA(from.c_str(), to.c_str()))
                MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING);
        }
        return true;
    }
    error = windows_error_text(GetLastError());
    return false;
#else
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    error = system_text(errno);
    return false;
#endif
}

int make_link(const std::string& existing, const std::string& name) {
#ifdef _WIN32
    if (CreateHardLinkA(name.c_str(), existing.c_str(), nullptr)) return 0;
    const DWORD code = GetLastError();
    return code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS ? EEXIST : EPERM;
#else
    return link(existing.c_str(), name.c_str()) == 0 ? 0 : errno;
#endif
}

std::vector<std::string> list_folder(const std::string& folder) {
    std::vector<std::string> names;
#ifdef _WIN32
    std::string pattern = folder;
    if (pattern.empty()) pattern = ".";
    if (find_last_separator(pattern) + 1 != pattern.size() && pattern.back() != ':') pattern += '\\';
    pattern += '*';
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA(pattern.c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
        std::string name = data.cFileName;
        if (name != "." && name != "..") names.push_back(std::move(name));
    } while (FindNextFileA(h, &data));
    FindClose(h);
#else
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return names;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(std::move(name));
    }
    closedir(dir);
#endif
    return names;
}

std::FILE* open_file(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

int create_new_file(const std::string& path) {
#ifdef _WIN32
    return _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
#endif
}

}  // namespace Io
