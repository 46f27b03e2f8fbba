#include "toolkit/io/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>

#include "toolkit/failures.hpp"
#include "toolkit/io/byte_paths.hpp"
#include "toolkit/io/pending_writes.hpp"

namespace Io {

std::string system_text(int errnum) { return std::strerror(errnum); }

namespace {

[[noreturn]] void refuse(const std::string& path, int err) { throw SystemError(path + ": " + system_text(err)); }

[[noreturn]] void refuse_not_regular(const std::string& path) {
    throw SystemError(path + ": not a regular file, not read");
}

[[noreturn]] void refuse_kind(const std::string& path, unsigned mode) {
    // A folder opens for reading on some systems but has no contents to read.
    if ((mode & S_IFMT) == S_IFDIR) refuse(path, EISDIR);
    refuse_not_regular(path);
}

}  // namespace

input_file::input_file(const std::string& path, std::uint64_t limit) {
#ifdef _WIN32
    // A device name opens the device in any folder, and the system may not even describe it
    // ("nul.jad" is no file): refused by its name before anything is asked.
    if (!device_component(path).empty()) refuse_not_regular(path);
    struct _stat64 st;
    if (_stat64(path.c_str(), &st) != 0) refuse(path, errno);
    if ((st.st_mode & S_IFMT) != S_IFREG) refuse_kind(path, st.st_mode);
    f_ = open_file(path, "rb");
    if (!f_) refuse(path, errno);
    // Opened by a name that the check above did not see as a device or a pipe ("CON",
    // "nul.jad" in any folder): only a file on a disk is read.
    const bool on_disk = GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f_)))) == FILE_TYPE_DISK;
    if (!on_disk || _fstat64(_fileno(f_), &st) != 0 || (st.st_mode & S_IFMT) != S_IFREG) {
        std::fclose(f_);
        refuse_not_regular(path);
    }
#else
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) refuse(path, errno);
    struct stat st;
    if (fstat(fd, &st) != 0) {
        const int err = errno;
        close(fd);
        refuse(path, err);
    }
    if (!S_ISREG(st.st_mode)) {
        close(fd);
        refuse_kind(path, st.st_mode);
    }
    f_ = fdopen(fd, "rb");
    if (!f_) {
        const int err = errno;
        close(fd);
        refuse(path, err);
    }
#endif
    size_ = static_cast<std::uint64_t>(st.st_size);
    if (size_ > limit) {
        std::fclose(f_);
        refuse(path, EFBIG);
    }
}

input_file::~input_file() { std::fclose(f_); }

std::int64_t file_size(const std::string& path) {
    return static_cast<std::int64_t>(input_file(path, no_limit).size());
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
