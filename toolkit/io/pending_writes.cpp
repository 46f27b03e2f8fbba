#include "toolkit/io/pending_writes.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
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
#include <signal.h>
#include <unistd.h>
#endif

namespace Io {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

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

std::uint64_t current_process() {
#ifdef _WIN32
    return static_cast<std::uint64_t>(_getpid());
#else
    return static_cast<std::uint64_t>(getpid());
#endif
}

constexpr std::string_view private_prefix = ".~zelmic-";

// A new name of the private pattern in `folder` ("" or ending in a separator); whether a
// file has it is for the caller to find out. The number is taken atomically: writers on
// several threads of one process must never be handed the same name.
std::string private_name(const std::string& folder, std::string_view suffix) {
    static std::atomic<unsigned> counter{0};
    return folder + std::string(private_prefix) + std::to_string(current_process()) + "-" +
           std::to_string(counter.fetch_add(1, std::memory_order_relaxed)) + std::string(suffix);
}

// A new temporary file beside the destination, created exclusively.
struct temporary_file {
    std::string path;
    int fd = -1;
};

temporary_file create_temporary(const std::string& destination) {
    const std::string folder = folder_of(destination);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary_file t;
        t.path = private_name(folder, ".tmp");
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

// A path the system would refuse for its length fails here, before anything is written,
// and not at the rename of a run's last file.
void check_length(const std::string& path) {
    std::size_t longest_component = 255;
    bool too_long = false;
#ifdef _WIN32
    // The ANSI functions take MAX_PATH characters at most, the whole path counted.
    char full[MAX_PATH];
    const DWORD n = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    too_long = n == 0 ? path.size() >= MAX_PATH : n >= MAX_PATH;
#else
    too_long = path.size() >= PATH_MAX;
    const std::string folder = folder_of(path);
    const long n = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    if (n > 0) longest_component = static_cast<std::size_t>(n);
#endif
    for (const std::string& part : components(path))
        if (part.size() > longest_component) too_long = true;
    if (too_long) throw SystemError(path + ": " + system_text(ENAMETOOLONG));
}

// A file is made, replaced or removed in a folder only where the folder may be written (a
// read-only mount refuses even the administrator). `name` is the path the failure names.
void check_folder_writable(const std::string& path, const std::string& name) {
#ifdef _WIN32
    (void)path;
    (void)name;  // the read-only attribute of a Windows folder does not keep files out
#else
    const std::string folder = folder_of(path);
    const char* f = folder.empty() ? "." : folder.c_str();
    struct stat st;
    if (stat(f, &st) != 0 || !S_ISDIR(st.st_mode)) return;  // a folder still to make
    if (access(f, W_OK | X_OK) != 0) throw SystemError(name + ": " + system_text(errno));
#endif
}

bool process_runs(std::uint64_t pid) {
#ifdef _WIN32
    if (pid > 0xFFFFFFFFu) return false;
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!h) return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool runs = GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
    CloseHandle(h);
    return runs;
#else
    if (pid == 0 || pid > static_cast<std::uint64_t>(INT_MAX)) return false;
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#endif
}

// A file the commit replaces or removes, and the second name that keeps it until every
// step has succeeded.
struct original {
    std::string path;
    std::string backup;   // empty when there is no file at `path`
    bool linked = false;  // the backup is a second link; else the file moves there at its step
};

// Gives the file at `path` a backup name beside it. Where the file system has no second
// names, a free name is reserved (an empty file) for the file to move to at its step.
original keep_aside(const std::string& path) {
    const std::string folder = folder_of(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        original o{path, private_name(folder, ".old")};
        const int err = make_link(path, o.backup);
        if (err == 0) {
            o.linked = true;
            return o;
        }
        if (err == EEXIST) continue;
        const int fd = create_new_file(o.backup);
        if (fd >= 0) {
            close_fd(fd);
            return o;
        }
        if (errno != EEXIST) throw SystemError(path + ": " + system_text(errno));
    }
    throw SystemError(path + ": " + system_text(EEXIST));
}

}  // namespace

bool is_private_name(std::string_view name, std::uint64_t& pid) {
    if (name.substr(0, private_prefix.size()) != private_prefix) return false;
    name.remove_prefix(private_prefix.size());
    // Digits, "-", digits, then the suffix and nothing more.
    auto digits = [&name](std::uint64_t& value) {
        std::size_t n = 0;
        value = 0;
        while (n < name.size() && n < 10 && name[n] >= '0' && name[n] <= '9') value = value * 10 + (name[n++] - '0');
        name.remove_prefix(n);
        return n > 0;
    };
    std::uint64_t counter = 0;
    if (!digits(pid) || name.empty() || name[0] != '-') return false;
    name.remove_prefix(1);
    if (!digits(counter)) return false;
    return name == ".tmp" || name == ".old";
}

void remove_stale_files(const std::string& folder) noexcept {
    try {
        std::string prefix = folder;
        if (!prefix.empty() && find_last_separator(prefix) + 1 != prefix.size()) prefix += '/';
        const std::uint64_t own = current_process();
        for (const std::string& name : list_folder(folder)) {
            std::uint64_t pid = 0;
            // Another object of this process may be writing there: its own files stay.
            if (!is_private_name(name, pid) || pid == own || process_runs(pid)) continue;
            const std::string path = prefix + name;
            bool writable = true;
            if (look_at(path, writable) != path_kind::file) continue;  // never a link or a folder
            std::string ignored;
            remove_file(path, ignored);
        }
    } catch (...) {
    }
}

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

namespace {

bool is_separator(char c) { return path_separators.find(c) != std::string_view::npos; }

// The length of the root of a full path ("/", "C:\", "\\server\share\"); 0 for a relative one.
std::size_t root_length(const std::string& path) {
    std::size_t n = 0;
#ifdef _WIN32
    if (path.size() >= 2 && path[1] == ':') {
        n = 2;
    } else if (path.size() >= 2 && is_separator(path[0]) && is_separator(path[1])) {
        // The server and the share belong to the root.
        n = 2;
        for (int part = 0; part < 2 && n < path.size(); ++part) {
            n = find_separator(path, n);
            if (n == std::string::npos) return path.size();
            while (n < path.size() && is_separator(path[n])) ++n;
        }
        return n;
    }
#endif
    while (n < path.size() && is_separator(path[n])) ++n;
    return n;
}

// A folder on the way to a path's last component: the path up to it as the user wrote it,
// and the name a message gives it (without the "./" a relative path may start with).
struct folder_on_the_way {
    std::string path;
    std::string shown;
};

// The folders named on the way to the last component of `path`, outermost first; its root
// and its "." components are none.
std::vector<folder_on_the_way> folders_on_the_way(const std::string& path) {
    std::vector<folder_on_the_way> out;
    const std::size_t root = root_length(path);
    std::size_t start = root, shown_from = 0;
    bool leading = root == 0;
    for (std::size_t cut = find_separator(path, start); cut != std::string::npos; cut = find_separator(path, start)) {
        const std::string_view part(path.data() + start, cut - start);
        start = cut + 1;
        if (part.empty() || part == ".") {
            if (leading) shown_from = start;
            continue;
        }
        leading = false;
        out.push_back({path.substr(0, cut), path.substr(shown_from, cut - shown_from)});
    }
    return out;
}

// The folders that a link on the way to a file may lead to: the one the run started in, its
// work folder, the user's home folder, and every folder that holds one of them. The user
// already stands there; any other link could take a write anywhere.
std::set<file_id> folders_the_user_is_in() {
#ifdef _WIN32
    const char* home = std::getenv("USERPROFILE");
    const std::string home_folder = home ? home : "";
#else
    // The folders holding the home folder are those holding it once its links are resolved,
    // as the working folder is known.
    std::string home_folder;
    if (const char* home = std::getenv("HOME"))
        if (char* resolved = realpath(home, nullptr)) {
            home_folder = resolved;
            std::free(resolved);
        }
#endif
    std::set<file_id> out;
    for (const std::string& folder : {starting_folder(), current_folder(), home_folder}) {
        const std::size_t root = root_length(folder);
        if (root == 0) continue;  // unknown, or not a full path
        std::vector<std::string> chain = {folder.substr(0, root), folder};
        for (folder_on_the_way& f : folders_on_the_way(folder)) chain.push_back(std::move(f.path));
        for (const std::string& f : chain)
            if (std::optional<file_id> id = identity(f)) out.insert(*id);
    }
    return out;
}

// False for an existing file that the permissions let this user write but not replace or
// delete: another user's file in a folder with the sticky bit (mode 1777, as /tmp), where
// only the file's owner, the folder's owner and the administrator may rename or remove it.
bool may_replace(const std::string& path) {
#ifdef _WIN32
    (void)path;
    return true;
#else
    const uid_t user = geteuid();
    if (user == 0) return true;
    const std::string folder = folder_of(path);
    struct stat file, in;
    if (lstat(path.c_str(), &file) != 0 || stat(folder.empty() ? "." : folder.c_str(), &in) != 0) return true;
    return (in.st_mode & S_ISVTX) == 0 || file.st_uid == user || in.st_uid == user;
#endif
}

// A destination, or with `consumed` a file the run deletes: the deletion is refused where a
// write would be, except that a name that is a device on Windows is one no file there has.
// A relative path and a full one are walked alike, every folder named on the way looked at.
void check_path(const std::string& path, bool consumed) {
    if (path.empty()) throw SystemError(path + ": " + system_text(ENOENT));
    if (std::string device = device_component(path); !device.empty() && !consumed)
        throw SystemError(path + ": " + device + " is a device name, not written");
    check_length(path);
    bool writable = true;
    std::optional<std::set<file_id>> trusted;  // looked up at the first link met
    for (const folder_on_the_way& f : folders_on_the_way(path)) {
        const path_kind k = look_at(f.path, writable);
        if (k == path_kind::nothing) break;  // made later, with everything below it
        if (k == path_kind::link) {
            if (!trusted) trusted = folders_the_user_is_in();
            const std::optional<file_id> id = identity(f.path);
            if (!id || trusted->count(*id) == 0)
                throw SystemError(f.shown + ": is a symbolic link; nothing is written through it");
            continue;
        }
        if (k != path_kind::folder) throw SystemError(f.shown + ": " + system_text(ENOTDIR));
    }
    check_folder_writable(path, path);
    switch (look_at(path, writable)) {
        case path_kind::nothing: return;
        case path_kind::link: throw SystemError(path + ": is a symbolic link; nothing is written through it");
        case path_kind::folder: throw SystemError(path + ": " + system_text(EISDIR));
        case path_kind::other: throw SystemError(path + ": not a regular file, not replaced");
        case path_kind::file:
            if (!writable || !may_replace(path)) throw SystemError(path + ": " + system_text(EACCES));
            return;
    }
}

}  // namespace

void check_destination(const std::string& path) { check_path(path, false); }

void check_consumed(const std::string& path) { check_path(path, true); }

pending_writes::~pending_writes() {
    if (!committed_) abandon();
}

void pending_writes::sweep(const std::string& folder) {
    if (std::find(swept_folders_.begin(), swept_folders_.end(), folder) != swept_folders_.end()) return;
    remove_stale_files(folder);
    swept_folders_.push_back(folder);
}

void pending_writes::add(const std::string& path, std::string_view bytes) {
    add_streamed(path, [&](sink& s) { s.write(bytes); });
}

void pending_writes::add_streamed(const std::string& path, const std::function<void(sink&)>& fill) {
    check_destination(path);
    sweep(folder_of(path));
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
    // Each folder from the outermost on, made when missing; a link on the way passed the check.
    for (const folder_on_the_way& f : folders_on_the_way(path)) {
        bool writable = true;
        const path_kind k = look_at(f.path, writable);
        if (k == path_kind::nothing) {
            std::string error;
            if (!make_folder(f.path, error)) throw SystemError(f.shown + ": " + error);
            made_folders_.push_back(f.path);
        } else if (k != path_kind::folder && k != path_kind::link) {
            throw SystemError(f.shown + ": " + system_text(ENOTDIR));
        }
    }
}

void pending_writes::remove_on_commit(const std::string& path) { removals_.push_back(path); }

void pending_writes::commit() {
    // What the user can see changes only in the renames and removals below; each one done
    // is written down with how to undo it: a displaced file comes back from its backup (a
    // rename over whatever is at its path now), a file that was not there goes again.
    struct done {
        std::size_t original;  // index into `originals`; npos for a file that is new
        std::string path;
    };
    std::vector<original> originals;
    std::vector<done> steps;
    auto step = [this](const std::string& path) {
        if (before_step) before_step(path);
    };
    try {
        // The folders and files may have changed since the temporaries were written.
        for (const pending& p : pending_) check_destination(p.path);
        // On a case-blind file system "A.class" and "a.class" are one file: a consumed file
        // that is one of the destinations stays, and one named twice goes once.
        std::set<file_id> seen;
        for (const pending& p : pending_)
            if (std::optional<file_id> id = identity(p.path)) seen.insert(*id);
        std::vector<std::string> consumed;
        for (const std::string& r : removals_) {
            std::optional<file_id> id = identity(r);
            if (!id || !seen.insert(*id).second) continue;
            check_consumed(r);
            consumed.push_back(r);
        }
        // A deletion is a write into the consumed file's folder: what dead runs left there goes.
        for (const std::string& r : consumed) sweep(folder_of(r));
        // Every file the commit replaces or removes gets its backup first.
        std::vector<std::size_t> replaced(pending_.size(), std::string::npos);
        for (std::size_t k = 0; k < pending_.size(); ++k) {
            bool writable = true;
            if (look_at(pending_[k].path, writable) == path_kind::nothing) continue;
            replaced[k] = originals.size();
            originals.push_back(keep_aside(pending_[k].path));
        }
        const std::size_t first_consumed = originals.size();
        for (const std::string& r : consumed) originals.push_back(keep_aside(r));

        // The commit window: renames, then removals, nothing else.
        for (std::size_t k = 0; k < pending_.size(); ++k) {
            pending& p = pending_[k];
            std::string error;
            step(p.path);
            const std::size_t o = replaced[k];
            if (o != std::string::npos && !originals[o].linked) {
                if (!rename_over(p.path, originals[o].backup, error)) throw SystemError(p.path + ": " + error);
                steps.push_back({o, p.path});
            }
            if (!rename_over(p.temporary, p.path, error)) throw SystemError(p.path + ": " + error);
            p.temporary.clear();
            if (o == std::string::npos || originals[o].linked) steps.push_back({o, p.path});
        }
        for (std::size_t o = first_consumed; o < originals.size(); ++o) {
            const original& r = originals[o];
            std::string error;
            step(r.path);
            const bool ok = r.linked ? remove_file(r.path, error) : rename_over(r.path, r.backup, error);
            if (!ok) throw SystemError(r.path + ": " + error);
            steps.push_back({o, r.path});
        }
    } catch (...) {
        // Undone in reverse; a backup whose file could not be put back stays, the only copy.
        std::vector<bool> keep(originals.size(), false);
        for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
            std::string error;
            if (it->original == std::string::npos) {
                remove_file(it->path, error);
            } else if (!rename_over(originals[it->original].backup, it->path, error)) {
                keep[it->original] = true;
            } else {
                originals[it->original].backup.clear();
            }
        }
        for (std::size_t o = 0; o < originals.size(); ++o)
            if (!keep[o] && !originals[o].backup.empty()) discard(originals[o].backup);
        abandon();
        throw;
    }
    committed_ = true;
    for (const original& o : originals)
        if (!o.backup.empty()) discard(o.backup);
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
