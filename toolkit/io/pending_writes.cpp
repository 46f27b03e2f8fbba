#include "toolkit/io/pending_writes.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <set>
#include <utility>

#include "toolkit/failures.hpp"
#include "toolkit/io/byte_paths.hpp"
#include "toolkit/io/files.hpp"

#ifdef _WIN32
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace Io {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool is_absolute(const std::string& path) {
    if (path.empty()) return false;
    if (path[0] == '/' || path[0] == '\\') return true;
#ifdef _WIN32
    if (path.size() >= 2 && path[1] == ':') return true;
#endif
    return false;
}

// The components of a path, in order, without "." and empty ones.
std::vector<std::string> components(std::string_view path) {
    std::vector<std::string> out;
    for (std::string_view part : split_path(path))
        if (!part.empty() && part != ".") out.emplace_back(part);
    return out;
}

std::string folder_of(const std::string& path) {
    const std::size_t cut = find_last_separator(path);
    if (cut == std::string::npos) return std::string();
    return path.substr(0, cut + 1);
}

// A new temporary file beside the destination, created exclusively.
struct temporary_file {
    std::string path;
    int fd = -1;
};

temporary_file create_temporary(const std::string& destination) {
    static unsigned counter = 0;
#ifdef _WIN32
    const int pid = _getpid();
#else
    const int pid = static_cast<int>(getpid());
#endif
    const std::string folder = folder_of(destination);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary_file t;
        t.path = folder + ".~zelmic-" + std::to_string(pid) + "-" + std::to_string(counter++) + ".tmp";
        t.fd = create_new_file(t.path);
        if (t.fd >= 0) return t;
        if (errno != EEXIST) throw SystemError(destination + ": " + system_text(errno));
    }
    throw SystemError(destination + ": " + system_text(EEXIST));
}

void close_fd(int fd) {
#ifdef _WIN32
    _close(fd);
#else
    close(fd);
#endif
}

// The sink over a temporary: every write is checked; a failure names the destination.
class file_sink : public pending_writes::sink {
public:
    file_sink(int fd, const std::string& destination) : fd_(fd), destination_(destination) {}
    void write(std::string_view bytes) override {
        while (!bytes.empty()) {
            const unsigned chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<unsigned>(bytes.size());
#ifdef _WIN32
            int n = _write(fd_, bytes.data(), chunk);
#else
            ssize_t n = ::write(fd_, bytes.data(), chunk);
#endif
            if (n < 0) {
                if (errno == EINTR) continue;
                fail(errno);
            }
            if (n == 0) fail(ENOSPC);
            bytes.remove_prefix(static_cast<std::size_t>(n));
            written_ += static_cast<std::uint64_t>(n);
        }
    }
    std::uint64_t written() const { return written_; }
    [[noreturn]] void fail(int err) const { throw SystemError(destination_ + ": " + system_text(err)); }

private:
    int fd_;
    const std::string& destination_;
    std::uint64_t written_ = 0;
};

// Flushes the temporary to the system and closes it; then its size must be what was written.
void finish_temporary(temporary_file& t, const file_sink& sink) {
    int fd = std::exchange(t.fd, -1);
#ifdef _WIN32
    bool ok = _commit(fd) == 0;
    int err = errno;
    if (_close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) sink.fail(err);
    struct _stat64 st;
    if (_stat64(t.path.c_str(), &st) != 0) sink.fail(errno);
#else
    // Flushed to the system and checked; not forced to the disk, which would cost a disk
    // round trip per file: a rename replaces a file only with a whole temporary.
    bool ok = true;
    int err = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) sink.fail(err);
    struct stat st;
    if (stat(t.path.c_str(), &st) != 0) sink.fail(errno);
#endif
    if (static_cast<std::uint64_t>(st.st_size) != sink.written()) sink.fail(EIO);
}

void discard(const std::string& path) noexcept {
    try {
        std::string ignored;
        remove_file(path, ignored);
    } catch (...) {
    }
}

// Gives the new file the permissions of the file it replaces.
void keep_mode(const std::string& destination, int fd) {
#ifdef _WIN32
    (void)destination;
    (void)fd;
#else
    struct stat st;
    if (stat(destination.c_str(), &st) == 0 && S_ISREG(st.st_mode)) fchmod(fd, st.st_mode & 07777);
#endif
}

}  // namespace

bool is_device_name(std::string_view component) {
    // The part before the first dot, without the dots and blanks Windows drops at its end.
    std::string_view base = component.substr(0, component.find('.'));
    while (!base.empty() && (base.back() == ' ' || base.back() == '.')) base.remove_suffix(1);
    std::string b;
    for (char c : base) b.push_back(lower(c));
    if (b == "con" || b == "prn" || b == "aux" || b == "nul") return true;
    if (b.size() == 4 && (b.compare(0, 3, "com") == 0 || b.compare(0, 3, "lpt") == 0) && b[3] >= '1' && b[3] <= '9')
        return true;
    // "CONIN$" and "CONOUT$" name the console too.
    return b == "conin$" || b == "conout$";
}

std::string device_component(std::string_view path) {
    // Both separators on every system, so that a run is refused the same wherever it runs.
    for (std::string_view part : split_path(path, "/\\"))
        if (is_device_name(part)) return std::string(part);
    return std::string();
}

void check_destination(const std::string& path) {
    if (path.empty()) throw SystemError(path + ": " + system_text(ENOENT));
    if (std::string device = device_component(path); !device.empty())
        throw SystemError(path + ": " + device + " is a device name, not written");
    bool writable = true;
    if (!is_absolute(path)) {
        // Every folder between the working folder and the destination.
        std::vector<std::string> parts = components(path);
        std::string prefix;
        for (std::size_t k = 0; k + 1 < parts.size(); ++k) {
            prefix += parts[k];
            if (look_at(prefix, writable) == path_kind::link)
                throw SystemError(prefix + ": is a symbolic link; nothing is written through it");
            prefix += '/';
        }
    }
    switch (look_at(path, writable)) {
        case path_kind::nothing: return;
        case path_kind::link: throw SystemError(path + ": is a symbolic link; nothing is written through it");
        case path_kind::folder: throw SystemError(path + ": " + system_text(EISDIR));
        case path_kind::other: throw SystemError(path + ": not a regular file, not replaced");
        case path_kind::file:
            if (!writable) throw SystemError(path + ": " + system_text(EACCES));
            return;
    }
}

pending_writes::~pending_writes() {
    if (!committed_) abandon();
}

void pending_writes::add(const std::string& path, std::string_view bytes) {
    add_streamed(path, [&](sink& s) { s.write(bytes); });
}

void pending_writes::add_streamed(const std::string& path, const std::function<void(sink&)>& fill) {
    check_destination(path);
    temporary_file t = create_temporary(path);
    try {
        keep_mode(path, t.fd);
        file_sink s(t.fd, path);
        fill(s);
        finish_temporary(t, s);
    } catch (...) {
        if (t.fd >= 0) close_fd(t.fd);
        discard(t.path);
        throw;
    }
    for (pending& p : pending_)
        if (p.path == path) {
            discard(p.temporary);
            p.temporary = std::move(t.path);
            return;
        }
    pending_.push_back({path, std::move(t.path)});
}

void pending_writes::make_folders(const std::string& path) {
    check_destination(path);
    const std::string folder = folder_of(path);
    if (folder.empty()) return;
    // Each folder from the outermost on, made when missing.
    std::string prefix = is_absolute(folder) && path_separators.find(folder[0]) != std::string_view::npos ? std::string(1, folder[0]) : std::string();
    for (const std::string& part : components(folder)) {
        prefix += part;
        bool writable = true;
        path_kind f = look_at(prefix, writable);
        if (f == path_kind::nothing) {
            std::string error;
            if (!make_folder(prefix, error)) throw SystemError(prefix + ": " + error);
            made_folders_.push_back(prefix);
        } else if (f != path_kind::folder && !(is_absolute(folder) && f == path_kind::link)) {
            throw SystemError(prefix + ": " + system_text(ENOTDIR));
        }
        prefix += '/';
    }
}

void pending_writes::remove_on_commit(const std::string& path) { removals_.push_back(path); }

void pending_writes::commit() {
    try {
        // The folders and files may have changed since the temporaries were written.
        for (const pending& p : pending_) check_destination(p.path);
        for (pending& p : pending_) {
            std::string error;
            if (!rename_over(p.temporary, p.path, error)) throw SystemError(p.path + ": " + error);
            p.temporary.clear();
        }
    } catch (...) {
        abandon();
        throw;
    }
    committed_ = true;
    // On a case-blind file system "A.class" and "a.class" are one file: a consumed input
    // that is now one of the destinations stays.
    std::set<file_id> written;
    for (const pending& p : pending_)
        if (std::optional<file_id> id = identity(p.path)) written.insert(*id);
    for (const std::string& r : removals_) {
        std::optional<file_id> id = identity(r);
        if (!id || written.count(*id)) continue;  // named twice and gone, or written
        std::string error;
        if (!remove_file(r, error)) throw SystemError(r + ": " + error);
        written.insert(*id);
    }
}

void pending_writes::abandon() noexcept {
    for (pending& p : pending_)
        if (!p.temporary.empty()) discard(p.temporary);
    pending_.clear();
    removals_.clear();
    // Folders made for the run, innermost first; a folder something else filled stays.
    for (auto it = made_folders_.rbegin(); it != made_folders_.rend(); ++it) {
        remove_folder(*it);
    }
    made_folders_.clear();
}

std::vector<std::string> pending_writes::destinations() const {
    std::vector<std::string> out;
    for (const pending& p : pending_) out.push_back(p.path);
    return out;
}

void ignore_file_size_signal() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace Io
