#include "toolkit/io/files.hpp"

#include <sys/stat.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <cerrno>
#include <cstring>

#include "toolkit/failures.hpp"
#include "toolkit/io/byte_paths.hpp"

namespace Io {

std::string system_text(int errnum) { return std::strerror(errnum); }

std::int64_t file_size(const std::string& path) {
    std::FILE* f = open_file(path, "rb");
    if (!f) throw SystemError(path + ": " + system_text(errno));
#ifdef _WIN32
    struct _stat64 st;
    int r = _fstat64(_fileno(f), &st);
#else
    struct stat st;
    int r = fstat(fileno(f), &st);
#endif
    int saved = errno;
    std::fclose(f);
    if (r != 0) throw SystemError(path + ": " + system_text(saved));
    // A folder opens for reading on some systems but has no contents to measure.
    if ((st.st_mode & S_IFMT) == S_IFDIR) throw SystemError(path + ": " + system_text(EISDIR));
    return static_cast<std::int64_t>(st.st_size);
}

std::optional<file_id> identity(const std::string& path) {
#ifdef _WIN32
    HANDLE h = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info;
    BOOL ok = GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    if (!ok) return std::nullopt;
    return file_id{info.dwVolumeSerialNumber,
                   (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
#else
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return std::nullopt;
    return file_id{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
#endif
}

std::string read_string(std::FILE* in, std::size_t n) {
    std::string s(n, '\0');
    std::size_t got = n == 0 ? 0 : std::fread(s.data(), 1, n, in);
    if (got < n) {
        if (std::ferror(in)) throw SystemError(system_text(errno));
        throw EndOfFile();
    }
    return s;
}

}  // namespace Io
