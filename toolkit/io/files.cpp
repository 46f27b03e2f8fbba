#include "toolkit/io/files.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "toolkit/failures.hpp"

namespace Io {

std::string system_text(int errnum) { return std::strerror(errnum); }

std::int64_t file_size(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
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
