/*
 * Opens a folder by walking its path one folder at a time from its root or the working folder, and
 * keeps it open as a `held_folder`. Each step checks that what was opened is the same folder that
 * was looked at, and it follows a link only where the caller's rule allows. On POSIX only one
 * `O_PATH` descriptor of the last folder is kept, and every later operation names entries relative
 * to it with the `*at` calls, so a rename on the way does not redirect them. On Windows a handle
 * on every folder of the way stays open without share-delete, and entries are named by path. Only
 * `open` throws; the operations return an errno value, -1, false, an empty entry or none. The file
 * also holds the path helpers that `open` uses: the root, the folders on the way, the folder and
 * the leaf.
 */
#include "toolkit/io/held_folders.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include "toolkit/failures.hpp"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace Io {

namespace {

bool is_separator(char c) { return path_separators.find(c) != std::string_view::npos; }

[[noreturn]] void refuse(const std::string& name, int err) { throw SystemError(name + ": " + system_text(err)); }

[[noreturn]] void refuse_link(const std::string& name) {
    throw SystemError(name + ": is a symbolic link; nothing is written through it");
}

#ifdef _WIN32
// Maps the Windows codes that these operations meet onto errno values, so callers on both systems
// test one set; any other code becomes EIO.
int errno_of(DWORD code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return ENOENT;
        case ERROR_ALREADY_EXISTS:
        case ERROR_FILE_EXISTS: return EEXIST;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return EACCES;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return ENOSPC;
        case ERROR_DIRECTORY: return ENOTDIR;
        case ERROR_DIR_NOT_EMPTY: return ENOTEMPTY;
        case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
        default: return EIO;
    }
}

// The 64-bit count of a FILETIME, high word above low, kept raw as a stamp to compare.
std::int64_t filetime_value(const FILETIME& t) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
}

// What is at a path, a final reparse point not followed unless `follow`.
entry look_at_path(const std::string& path, bool follow) {
    entry e;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // A path with no attributes is taken as nothing there, and the entry stays as default-built.
    if (attributes == INVALID_FILE_ATTRIBUTES) return e;
    DWORD flags = FILE_FLAG_BACKUP_SEMANTICS;
    if (!follow) flags |= FILE_FLAG_OPEN_REPARSE_POINT;
    HANDLE h = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, flags, nullptr);
    // Present but not openable is reported as `other` rather than nothing, because something is
    // there.
    if (h == INVALID_HANDLE_VALUE) {
        e.kind = path_kind::other;
        return e;
    }
    BY_HANDLE_FILE_INFORMATION info;
    const BOOL ok = GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    if (!ok) {
        e.kind = path_kind::other;
        return e;
    }
    // Without `follow`, a reparse point is reported as a link whatever it points to; with `follow`
    // the handle is the target's, so the target's attributes decide.
    if (!follow && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        e.kind = path_kind::link;
    else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        e.kind = path_kind::folder;
    else
        e.kind = path_kind::file;
    e.stamp.id = file_id{info.dwVolumeSerialNumber,
                         (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
    e.stamp.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    e.stamp.modified = filetime_value(info.ftLastWriteTime);
    return e;
}

// Holds the folder open without share-delete: no one may rename or remove it meanwhile.
HANDLE hold(const std::string& path, bool follow) {
    DWORD flags = FILE_FLAG_BACKUP_SEMANTICS;
    if (!follow) flags |= FILE_FLAG_OPEN_REPARSE_POINT;
    return CreateFileA(path.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, flags, nullptr);
}
#else
entry entry_of(const struct stat& st) {
    entry e;
    if (S_ISLNK(st.st_mode))
        e.kind = path_kind::link;
    else if (S_ISDIR(st.st_mode))
        e.kind = path_kind::folder;
    else if (S_ISREG(st.st_mode))
        e.kind = path_kind::file;
    else
        e.kind = path_kind::other;
    e.stamp.id = file_id{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    e.stamp.size = static_cast<std::uint64_t>(st.st_size);
    // Seconds and nanoseconds joined into one count, so two stamps compare as integers: 3 s and
    // 250 ns give 3000000250.
    e.stamp.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    // Only the permission, set-id and sticky bits; the kind is already in `kind`.
    e.mode = static_cast<unsigned>(st.st_mode & 07777);
    e.owner = static_cast<std::uint64_t>(st.st_uid);
    e.group = static_cast<std::uint64_t>(st.st_gid);
    return e;
}

file_id id_of(const struct stat& st) {
    return file_id{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// One step down from the open folder `at`: the folder `name`, a link followed only where the
// rule allows. The descriptor, opened without reading rights (the folder needs only to be
// searchable, as for a path).
int step_down(int at, const std::string& name, const std::string& shown, const held_folder::link_rule& follow) {
    constexpr int flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    // Up to eight tries. Each looks at the name without following it, opens it, and keeps the
    // descriptor only when it is a folder with the identity seen in the look. A name swapped in
    // between makes the next try look again, and eight such tries end in EAGAIN.
    for (int attempt = 0; attempt < 8; ++attempt) {
        struct stat st;
        if (fstatat(at, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) refuse(shown, errno);
        int fd = -1;
        file_id expected = id_of(st);
        // A link is followed only when its target can be looked at and the rule accepts the
        // target's identity; an empty rule accepts every link.
        if (S_ISLNK(st.st_mode)) {
            struct stat target;
            if (fstatat(at, name.c_str(), &target, 0) != 0) refuse_link(shown);
            if (follow && !follow(id_of(target))) refuse_link(shown);
            expected = id_of(target);
            fd = openat(at, name.c_str(), flags);
        } else {
            if (!S_ISDIR(st.st_mode)) refuse(shown, ENOTDIR);
            // `O_NOFOLLOW`: a link put in its place since the look is not followed, so it fails to
            // open or fails the identity check below.
            fd = openat(at, name.c_str(), flags | O_NOFOLLOW);
        }
        if (fd < 0) {
            if (errno == ENOTDIR || errno == ELOOP || errno == ENOENT) continue;  // changed meanwhile: look again
            // Any other error, such as EACCES, refuses at once without another try.
            refuse(shown, errno);
        }
        struct stat opened;
        if (fstat(fd, &opened) == 0 && S_ISDIR(opened.st_mode) && id_of(opened) == expected) return fd;
        close(fd);  // something else took its place between the look and the opening: look again
    }
    refuse(shown, EAGAIN);
}

// renameat2 by its system call, so that every rename of a run is one call of one kind,
// replacing or not; a system without it renames as before (without NOREPLACE, by a second
// name and the removal of the first).
int rename_at(int fd, const char* from, const char* to, bool replace) {
#ifdef SYS_renameat2
    // A failure other than ENOSYS or EINVAL is the rename's own answer; those two fall through to
    // the older calls.
    if (syscall(SYS_renameat2, fd, from, fd, to, replace ? 0u : 1u /* RENAME_NOREPLACE */) == 0) return 0;
    if (errno != ENOSYS && errno != EINVAL) return errno;
#endif
    if (replace) return renameat(fd, from, fd, to) == 0 ? 0 : errno;
    // Without replacing: the link fails with EEXIST where the new name is taken, and then the old
    // name is removed; between the two calls the file has both names.
    if (linkat(fd, from, fd, to, 0) != 0) return errno;
    return unlinkat(fd, from, 0) == 0 ? 0 : errno;
}
#endif

}  // namespace

// The leading bytes that form the root, which is never walked. "/usr" gives 1, and on Windows
// "C:\a" gives 3 (the drive, then the separators after it). "\\srv\share\x" gives 12, because the
// server, the share and the separators after them all belong to the root.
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

// Each folder named before the path's last separator, in order, as (full prefix, shown form).
// Empty and "." parts add nothing, and leading ones are left out of the shown form. For "./a//b/x"
// the way is ("./a", "a") then ("./a//b", "a//b"); the leaf "x" is not a folder on the way, and
// ".." counts as a folder.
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

// Keeps the last separator, so "a/b" gives "a/" and a bare name gives "".
std::string folder_of(const std::string& path) {
    const std::size_t cut = find_last_separator(path);
    if (cut == std::string::npos) return std::string();
    return path.substr(0, cut + 1);
}

std::string leaf_of(const std::string& path) {
    const std::size_t cut = find_last_separator(path);
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

void close_fd(int fd) {
#ifdef _WIN32
    _close(fd);
#else
    close(fd);
#endif
}

std::optional<file_stamp> stamp_of(const std::string& path) {
#ifdef _WIN32
    entry e = look_at_path(path, true);
    if (e.kind == path_kind::nothing || e.kind == path_kind::other) return std::nullopt;
    return e.stamp;
#else
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return std::nullopt;
    return entry_of(st).stamp;
#endif
}

held_folder::held_folder(held_folder&& other) noexcept { *this = std::move(other); }

held_folder& held_folder::operator=(held_folder&& other) noexcept {
    if (this != &other) {
        close_all();
        path_ = std::move(other.path_);
        id_ = other.id_;
#ifdef _WIN32
        handles_ = std::move(other.handles_);
        other.handles_.clear();
#else
        // The moved-from folder is left with -1, so its destructor closes nothing and the
        // descriptor is closed once.
        fd_ = std::exchange(other.fd_, -1);
#endif
    }
    return *this;
}

held_folder::~held_folder() { close_all(); }

void held_folder::close_all() noexcept {
#ifdef _WIN32
    for (void* h : handles_) CloseHandle(static_cast<HANDLE>(h));
    handles_.clear();
#else
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
#endif
}

bool held_folder::is_open() const {
#ifdef _WIN32
    return !handles_.empty();
#else
    return fd_ >= 0;
#endif
}

held_folder held_folder::open(const std::string& folder, const link_rule& follow) {
    held_folder h;
    h.path_ = folder;
    // `path_` is made to end in a separator (or ':' on Windows), or stays empty for the working
    // folder: "out" becomes "out/".
    if (!h.path_.empty() && !is_separator(h.path_.back())
#ifdef _WIN32
        && h.path_.back() != ':'
#endif
    )
        h.path_ += '/';
    const std::size_t root = root_length(h.path_);
    // The added "x" makes the held folder itself the last folder on the way: "out/x" gives the way
    // ("out"), and "" gives an empty way that holds "." itself.
    const std::vector<folder_on_the_way> way = folders_on_the_way(h.path_ + "x");
#ifdef _WIN32
    // The folder the way starts in is held too: a relative way starts in the working folder.
    const std::string start = root ? h.path_.substr(0, root) : std::string(".");
    HANDLE first = hold(start, true);
    if (first == INVALID_HANDLE_VALUE) refuse(root ? start : std::string("."), errno_of(GetLastError()));
    // Every handle stays open until `close_all`, so that no folder on the way can be renamed or
    // removed while it is held.
    h.handles_.push_back(first);
    for (const folder_on_the_way& f : way) {
        const DWORD attributes = GetFileAttributesA(f.path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) refuse(f.shown, errno_of(GetLastError()));
        const bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        // A reparse point is held through to its target only when the target exists and the rule
        // accepts it.
        if (link) {
            const std::optional<file_id> target = identity(f.path);
            if (!target || (follow && !follow(*target))) refuse_link(f.shown);
        } else if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            refuse(f.shown, ENOTDIR);
        }
        HANDLE next = hold(f.path, link);
        if (next == INVALID_HANDLE_VALUE) refuse(f.shown, errno_of(GetLastError()));
        h.handles_.push_back(next);
        BY_HANDLE_FILE_INFORMATION info;
        const bool folder_now = GetFileInformationByHandle(next, &info) &&
                                (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                                (link || !(info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT));
        if (!folder_now) refuse_link(f.shown);  // a link put in its place since the look
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(static_cast<HANDLE>(h.handles_.back()), &info)) refuse(h.path_, EIO);
    h.id_ = file_id{info.dwVolumeSerialNumber,
                    (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
#else
    const std::string start = root ? h.path_.substr(0, root) : std::string(".");
    int fd = ::open(start.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) refuse(root ? start : std::string("."), errno);
    // Each earlier descriptor is closed once the next one is open; on a throw the current one is
    // closed first, so none is left open.
    for (const folder_on_the_way& f : way) {
        int next = -1;
        try {
            next = step_down(fd, leaf_of(f.path), f.shown, follow);
        } catch (...) {
            close(fd);
            throw;
        }
        close(fd);
        fd = next;
    }
    h.fd_ = fd;
    struct stat st;
    if (fstat(fd, &st) != 0) refuse(h.path_, errno);
    h.id_ = id_of(st);
#endif
    return h;
}

// With a rule that refuses every link, a folder is found again only by a path with no links on the
// way and only with the same identity. A `SystemError` or a different folder gives none.
std::optional<held_folder> held_folder::reopen(const std::string& full_path, const file_id& expected) {
    try {
        held_folder h = open(full_path, [](const file_id&) { return false; });
        if (h.id() == expected) return h;
    } catch (const SystemError&) {
    }
    return std::nullopt;
}

std::string held_folder::full_path() const {
#ifdef _WIN32
    char full[MAX_PATH];
    const std::string p = path_.empty() ? std::string(".") : path_;
    // Built from `path_` and the working folder; "" when the full path does not fit in MAX_PATH.
    const DWORD n = GetFullPathNameA(p.c_str(), MAX_PATH, full, nullptr);
    if (n == 0 || n >= MAX_PATH) return std::string();
    return std::string(full, n);
#else
    std::string out(PATH_MAX, '\0');
    // The path the held descriptor has now, after any rename on the way; it is taken only when it
    // is absolute and fits the buffer.
    const std::string link = "/proc/self/fd/" + std::to_string(fd_);
    const ssize_t n = readlink(link.c_str(), out.data(), out.size());
    if (n > 0 && static_cast<std::size_t>(n) < out.size() && out[0] == '/') {
        out.resize(static_cast<std::size_t>(n));
        return out;
    }
    // Otherwise the stored path is resolved; "" when neither works.
    if (char* resolved = realpath(path_.empty() ? "." : path_.c_str(), nullptr)) {
        out = resolved;
        std::free(resolved);
        return out;
    }
    return std::string();
#endif
}

entry held_folder::look(const std::string& name) const {
#ifdef _WIN32
    return look_at_path(at(name), false);
#else
    struct stat st;
    // The name itself, a link not followed; any failure to look gives a default entry.
    if (fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return entry{};
    return entry_of(st);
#endif
}

int held_folder::open_existing(const std::string& name) const {
#ifdef _WIN32
    HANDLE h = CreateFileA(at(name).c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) return -1;
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), 0);
    if (fd < 0) CloseHandle(h);
    return fd;
#else
    // `O_NONBLOCK`: a pipe opens without waiting for a writer. `O_NOFOLLOW`: a link is not opened.
    // The result is -1 with errno set on failure.
    return openat(fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
#endif
}

int held_folder::create_new(const std::string& name) const {
#ifdef _WIN32
    return create_new_file(at(name));
#else
    // `O_EXCL` with `O_NOFOLLOW`: a name already taken, even by a link that points nowhere, fails
    // with EEXIST.
    return openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
#endif
}

int held_folder::rename(const std::string& from, const std::string& to, bool replace) const {
#ifdef _WIN32
    const std::string source = at(from), target = at(to);
    if (!MoveFileExA(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0)))
        return errno_of(GetLastError());
    // A file replaced under another case ("B.class" by "b.class") may keep its old name; the
    // new file takes the name it was written under (a jar's names are case-exact).
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA(target.c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
        FindClose(h);
        // When the stored name differs in case, the file is moved back to the source and again to
        // the target, which stores the new case. If the second move fails, a replacing move puts
        // it at the target again.
        if (to != found.cFileName && MoveFileA(target.c_str(), source.c_str()) && !MoveFileA(source.c_str(), target.c_str()))
            MoveFileExA(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING);
    }
    return 0;
#else
    return rename_at(fd_, from.c_str(), to.c_str(), replace);
#endif
}

int held_folder::link(const std::string& existing, const std::string& name) const {
#ifdef _WIN32
    return make_link(at(existing), at(name));
#else
    return linkat(fd_, existing.c_str(), fd_, name.c_str(), 0) == 0 ? 0 : errno;
#endif
}

int held_folder::remove(const std::string& name) const {
#ifdef _WIN32
    if (DeleteFileA(at(name).c_str())) return 0;
    return errno_of(GetLastError());
#else
    return unlinkat(fd_, name.c_str(), 0) == 0 ? 0 : errno;
#endif
}

int held_folder::make_folder(const std::string& name) const {
#ifdef _WIN32
    if (CreateDirectoryA(at(name).c_str(), nullptr)) return 0;
    return errno_of(GetLastError());
#else
    return mkdirat(fd_, name.c_str(), 0777) == 0 ? 0 : errno;
#endif
}

bool held_folder::remove_folder(const std::string& name) const {
#ifdef _WIN32
    return RemoveDirectoryA(at(name).c_str()) != 0;
#else
    return unlinkat(fd_, name.c_str(), AT_REMOVEDIR) == 0;
#endif
}

std::vector<std::string> held_folder::names() const {
#ifdef _WIN32
    return list_folder(path_);
#else
    std::vector<std::string> out;
    // An `O_PATH` descriptor cannot list its entries, so the folder is opened again for reading
    // through ".".
    const int d = openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d < 0) return out;
    DIR* dir = fdopendir(d);
    if (!dir) {
        close(d);
        return out;
    }
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        // Every name but "." and "..", in the order the system gives them; a folder that cannot be
        // opened or listed gives an empty list.
        if (name != "." && name != "..") out.push_back(std::move(name));
    }
    closedir(dir);
    return out;
#endif
}

// None for a missing name, a link, anything but a regular file, a read error, or more than `limit`
// bytes.
std::optional<std::string> held_folder::read(const std::string& name, std::size_t limit) const {
    std::string bytes;
#ifdef _WIN32
    if (look(name).kind != path_kind::file) return std::nullopt;
    std::FILE* f = open_file(at(name), "rb");
    if (!f) return std::nullopt;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        bytes.append(buffer, n);
        if (bytes.size() > limit) break;
    }
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed || bytes.size() > limit) return std::nullopt;
#else
    const int fd = openat(fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st;
    // The size is checked before reading, and the count again while reading, because the file may
    // grow meanwhile.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) > limit) {
        close(fd);
        return std::nullopt;
    }
    char buffer[4096];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read cut short by a signal is repeated rather than taken as an error.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            close(fd);
            if (n < 0) return std::nullopt;
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (bytes.size() > limit) {
            close(fd);
            return std::nullopt;
        }
    }
#endif
    return bytes;
}

}  // namespace Io
