#include "toolkit/io/pending_writes.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include "toolkit/failures.hpp"
#include "toolkit/io/byte_paths.hpp"
#include "toolkit/io/commit_journal.hpp"
#include "toolkit/io/commit_recovery.hpp"
#include "toolkit/io/files.hpp"
#include "toolkit/io/interruptions.hpp"

#ifdef _WIN32
#include <io.h>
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

[[noreturn]] void fail(const std::string& path, int err) { throw SystemError(path + ": " + system_text(err)); }

[[noreturn]] void fail_changed(const std::string& path) {
    throw SystemError(path + ": changed since it was read; every file is left as it was");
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
                fail(destination_, errno);
            }
            if (n == 0) fail(destination_, ENOSPC);
            bytes.remove_prefix(static_cast<std::size_t>(n));
            written_ += static_cast<std::uint64_t>(n);
        }
    }
    std::uint64_t written() const { return written_; }

private:
    int fd_;
    std::string destination_;  // a copy: callers pass the path built in the call
    std::uint64_t written_ = 0;
};

// Flushes the temporary to the system, checks its size and closes it; its identity, which
// the record of the commit names it by.
file_id finish_temporary(int fd, const file_sink& sink, const std::string& destination) {
    // Flushed to the system and checked; not forced to the disk, which would cost a disk
    // round trip per file: a rename replaces a file only with a whole temporary.
#ifdef _WIN32
    if (_commit(fd) != 0) {
        const int err = errno;
        _close(fd);
        fail(destination, err);
    }
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = GetFileInformationByHandle(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), &info) != 0;
    const std::uint64_t size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    const file_id id{info.dwVolumeSerialNumber, (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
    const int closed = _close(fd);
    if (closed != 0) fail(destination, errno);
    if (!known) fail(destination, EIO);
#else
    struct stat st;
    const bool known = fstat(fd, &st) == 0;
    const int err = errno;
    if (close(fd) != 0) fail(destination, errno);
    if (!known) fail(destination, err);
    const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
    const file_id id{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
#endif
    if (size != sink.written()) fail(destination, EIO);
    return id;
}

// Gives the new file the permissions of the file it replaces. The set-user-ID and
// set-group-ID bits stay only while the file keeps its owner (and group): a file that an
// administrator's run replaces becomes his, and must not carry them, as with cp and install.
void keep_mode(const held_folder& folder, const std::string& name, int fd) {
#ifdef _WIN32
    (void)folder;
    (void)name;
    (void)fd;
#else
    const entry before = folder.look(name);
    struct stat made;
    if (before.kind != path_kind::file || fstat(fd, &made) != 0) return;
    mode_t mode = static_cast<mode_t>(before.mode);
    if (before.owner != static_cast<std::uint64_t>(made.st_uid)) mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
    if (before.group != static_cast<std::uint64_t>(made.st_gid)) mode &= ~static_cast<mode_t>(S_ISGID);
    fchmod(fd, mode);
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
    // Device names are judged on the names the run gives: the file's own and those of the
    // folders it will make; a folder of the user's that exists already is no device.
    auto refuse_device = [&](const std::string& name) {
        if (std::string device = device_component(name); !device.empty() && !consumed)
            throw SystemError(path + ": " + device + " is a device name, not written");
    };
    refuse_device(leaf_of(path));
    check_length(path);
    bool writable = true;
    std::optional<std::set<file_id>> trusted;  // looked up at the first link met
    for (const folder_on_the_way& f : folders_on_the_way(path)) {
        const path_kind k = look_at(f.path, writable);
        if (k == path_kind::nothing) {
            // Made later, with everything below it.
            for (const folder_on_the_way& made : folders_on_the_way(path))
                if (made.path.size() >= f.path.size()) refuse_device(leaf_of(made.path));
            break;
        }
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

// What the held folder shows at a destination's name must agree with the check made by its
// path: the folder may have been exchanged since.
void check_held(const held_folder& f, const std::string& name, const std::string& path) {
    switch (f.look(name).kind) {
        case path_kind::nothing:
        case path_kind::file: return;
        case path_kind::link: throw SystemError(path + ": is a symbolic link; nothing is written through it");
        case path_kind::folder: fail(path, EISDIR);
        case path_kind::other: throw SystemError(path + ": not a regular file, not replaced");
    }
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

void check_destination(const std::string& path) { check_path(path, false); }

void check_consumed(const std::string& path) { check_path(path, true); }

std::optional<file_stamp> stamp_before_reading(const std::string& path) { return stamp_of(path); }

namespace {

}  // namespace

struct pending_writes::folder_use {
    held_folder folder;
    std::unique_ptr<run_lock> lock;
};

pending_writes::pending_writes() {
    cleaner_ = add_cleaner([this] { abandon(); });
}

pending_writes::~pending_writes() {
    if (!committed_) abandon();
    remove_cleaner(cleaner_);
    release_folders();
}

const held_folder& pending_writes::folder(std::size_t k) const { return folders_[k]->folder; }

std::size_t pending_writes::use_folder(const std::string& path) {
    if (auto it = folder_index_.find(path); it != folder_index_.end()) return it->second;
    std::optional<std::set<file_id>> trusted;
    held_folder f = held_folder::open(path, [&trusted](const file_id& target) {
        if (!trusted) trusted = folders_the_user_is_in();
        return trusted->count(target) > 0;
    });
    // One folder under two names ("" and "./") is one folder of the run.
    for (std::size_t k = 0; k < folders_.size(); ++k)
        if (folders_[k]->folder.id() == f.id()) {
            folder_index_.emplace(path, k);
            return k;
        }
    recover_dead_commits(f);
    auto use = std::make_unique<folder_use>();
    use->folder = std::move(f);
    std::lock_guard<std::recursive_mutex> hold(commit_lock());
    use->lock = std::make_unique<run_lock>(use->folder);
    folders_.push_back(std::move(use));
    folder_index_.emplace(path, folders_.size() - 1);
    return folders_.size() - 1;
}

void pending_writes::remove_temporary(std::size_t k, const std::string& name) noexcept {
    folder(k).remove(name);
    temporaries_.erase({k, name});
}

void pending_writes::add(const std::string& path, std::string_view bytes) {
    add_streamed(path, [&](sink& s) { s.write(bytes); });
}

void pending_writes::add_streamed(const std::string& path, const std::function<void(sink&)>& fill) {
    check_destination(path);
    bool writable = true;
    if (!folder_of(path).empty() && look_at(folder_of(path), writable) == path_kind::nothing) fail(path, ENOENT);
    const std::size_t k = use_folder(folder_of(path));
    const held_folder& f = folder(k);
    const std::string name = leaf_of(path);
    check_held(f, name, path);
    std::string temporary;
    int fd = -1;
    {
        // Made and registered at once: an interruption removes every temporary it knows.
        std::lock_guard<std::recursive_mutex> hold(commit_lock());
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            temporary = new_run_file_name(".tmp");
            fd = f.create_new(temporary);
            if (fd < 0 && errno != EEXIST) fail(path, errno);
        }
        if (fd < 0) fail(path, EEXIST);
        temporaries_.insert({k, temporary});
    }
    file_id made;
    try {
        keep_mode(f, name, fd);
        file_sink s(fd, path);
        fill(s);
        made = finish_temporary(std::exchange(fd, -1), s, path);
    } catch (...) {
        if (fd >= 0) close_fd(fd);
        std::lock_guard<std::recursive_mutex> hold(commit_lock());
        remove_temporary(k, temporary);
        // Nothing of the run left in its folders: its locks go too.
        if (temporaries_.empty() && made_folders_.empty()) release_folders();
        throw;
    }
    std::lock_guard<std::recursive_mutex> hold(commit_lock());
    for (pending& p : pending_)
        if (p.path == path) {
            remove_temporary(p.folder, p.temporary);
            p.temporary = std::move(temporary);
            p.made = made;
            return;
        }
    pending_.push_back({path, k, name, std::move(temporary), made});
}

void pending_writes::make_folders(const std::string& path) {
    check_destination(path);
    // Each folder from the outermost on, made when missing, in the folder that holds it; a
    // link on the way passed the check.
    for (const folder_on_the_way& f : folders_on_the_way(path)) {
        bool writable = true;
        const path_kind k = look_at(f.path, writable);
        if (k == path_kind::nothing) {
            const std::size_t parent = use_folder(folder_of(f.path));
            const std::string name = leaf_of(f.path);
            std::lock_guard<std::recursive_mutex> hold(commit_lock());
            if (const int err = folder(parent).make_folder(name); err != 0) fail(f.shown, err);
            made_folders_.push_back({parent, name, f.path, folder(parent).look(name).stamp.id});
        } else if (k != path_kind::folder && k != path_kind::link) {
            fail(f.shown, ENOTDIR);
        }
    }
}

void pending_writes::remove_on_commit(const std::string& path) { removals_.push_back(path); }

void pending_writes::expect_unchanged(const std::string& path, const file_stamp& read) {
    expected_.insert_or_assign(path, read);
}

void pending_writes::expect_unchanged_from_now(const std::string& path) {
    if (std::optional<file_stamp> stamp = stamp_before_reading(path)) expect_unchanged(path, *stamp);
}

void pending_writes::commit() {
    // An interruption from here on waits until the commit or its undoing is over; one that
    // came before ends the run now, before anything is replaced.
    commit_section section;
    if (interruption_requested()) end_interrupted();
    // What the user can see changes only in the renames below; before the first, every one
    // of them is written down (`steps`, and the record in every folder for the next run
    // should this one be killed). A failure undoes them from what is found at each name.
    std::vector<journal_entry> steps;
    std::vector<std::string> shown;  // the path of each step, for messages and `before_step`
    std::vector<std::pair<std::size_t, std::string>> records;  // folder, name
    journal record;
    // Expected stamps by the identity of the file that was read, for an input named otherwise.
    std::map<file_id, std::pair<std::string, file_stamp>> expected_by_id;
    for (const auto& [path, stamp] : expected_) expected_by_id.emplace(stamp.id, std::pair(path, stamp));
    auto check_unchanged = [&](const std::string& path, const entry& now) {
        auto it = expected_.find(path);
        if (it != expected_.end() && (now.kind != path_kind::file || now.stamp != it->second)) fail_changed(path);
        auto by_id = expected_by_id.find(now.stamp.id);
        if (now.kind == path_kind::file && by_id != expected_by_id.end() && now.stamp != by_id->second.second)
            fail_changed(path);
    };
    auto remove_records = [&]() noexcept {
        // The first folder's record decides and goes last.
        for (auto it = records.rbegin(); it != records.rend(); ++it) folder(it->first).remove(it->second);
        records.clear();
    };
    try {
        // The folders and files may have changed since the temporaries were written.
        for (const pending& p : pending_) {
            check_destination(p.path);
            check_held(folder(p.folder), p.name, p.path);
        }
        // On a case-blind file system "A.class" and "a.class" are one file: a consumed file
        // that is one of the destinations stays, and one named twice goes once.
        std::set<file_id> seen;
        std::vector<entry> before(pending_.size());
        for (std::size_t k = 0; k < pending_.size(); ++k) {
            before[k] = folder(pending_[k].folder).look(pending_[k].name);
            if (before[k].kind == path_kind::file) seen.insert(before[k].stamp.id);
        }
        struct consumed_file {
            std::string path;
            std::size_t folder;
            std::string name;
            entry now;
        };
        std::vector<consumed_file> consumed;
        for (const std::string& r : removals_) {
            bool writable = true;
            if (look_at(r, writable) == path_kind::nothing) {
                // An input that was read and is gone since: another run took it.
                if (expected_.count(r)) fail_changed(r);
                continue;
            }
            check_consumed(r);
            const std::size_t k = use_folder(folder_of(r));
            const std::string name = leaf_of(r);
            const entry now = folder(k).look(name);
            if (now.kind == path_kind::nothing || !seen.insert(now.stamp.id).second) continue;
            if (now.kind != path_kind::file) throw SystemError(r + ": is a symbolic link; nothing is written through it");
            consumed.push_back({r, k, name, now});
        }
        for (std::size_t k = 0; k < pending_.size(); ++k)
            if (before[k].kind == path_kind::file) check_unchanged(pending_[k].path, before[k]);
        for (const consumed_file& c : consumed) check_unchanged(c.path, c.now);

        // The folders the run made go first in the record, so that they are undone last.
        for (const made_folder& m : made_folders_) {
            journal_entry e;
            e.what = journal_entry::kind::folder;
            e.folder = m.parent;
            e.name = m.name;
            e.original = m.id;
            steps.push_back(e);
            shown.push_back(m.path);
        }
        // Every file the commit replaces gets a second, hidden name; where the file system has
        // none, a free name is reserved (an empty file) for the file to move to at its step.
        auto reserve = [&](const held_folder& f, const std::string& path) {
            for (int attempt = 0; attempt < 100; ++attempt) {
                std::string hidden = new_run_file_name(".old");
                const int err = f.link(leaf_of(path), hidden);
                if (err == 0) return std::pair(hidden, true);
                if (err == EEXIST) continue;
                const int fd = f.create_new(hidden);
                if (fd >= 0) {
                    close_fd(fd);
                    return std::pair(hidden, false);
                }
                if (errno != EEXIST) fail(path, errno);
            }
            fail(path, EEXIST);
        };
        const std::size_t first_file = steps.size();
        std::vector<bool> linked;
        for (std::size_t k = 0; k < pending_.size(); ++k) {
            const pending& p = pending_[k];
            journal_entry e;
            e.folder = p.folder;
            e.name = p.name;
            e.temporary = p.temporary;
            e.made = p.made;
            if (before[k].kind == path_kind::file) {
                e.what = journal_entry::kind::replaced;
                e.original = before[k].stamp.id;
                auto [hidden, is_link] = reserve(folder(p.folder), p.path);
                // The second name must be the file that was checked.
                if (is_link && folder(p.folder).look(hidden).stamp != before[k].stamp) {
                    folder(p.folder).remove(hidden);
                    fail_changed(p.path);
                }
                e.hidden = hidden;
                linked.push_back(is_link);
            } else {
                e.what = journal_entry::kind::created;
                linked.push_back(false);
            }
            steps.push_back(e);
            shown.push_back(p.path);
        }
        for (const consumed_file& c : consumed) {
            journal_entry e;
            e.what = journal_entry::kind::consumed;
            e.folder = c.folder;
            e.name = c.name;
            e.original = c.now.stamp.id;
            // A free name, not made now: moved to it at its step without replacing anything
            // (a rename over a file would make the file system write the input out first).
            for (int attempt = 0; attempt < 100 && e.hidden.empty(); ++attempt) {
                std::string hidden = new_run_file_name(".old");
                if (folder(c.folder).look(hidden).kind == path_kind::nothing) e.hidden = std::move(hidden);
            }
            if (e.hidden.empty()) fail(c.path, EEXIST);
            steps.push_back(e);
            shown.push_back(c.path);
        }

        // The record, in every folder of the run; the first folder's is written last.
        record.run = current_run();
        std::vector<int> record_files;
        auto close_records = [&record_files]() noexcept {
            for (int fd : record_files)
                if (fd >= 0) close_fd(fd);
            record_files.clear();
        };
        try {
            for (std::size_t k = 0; k < folders_.size(); ++k) {
                journal_folder jf;
                jf.full_path = folder(k).full_path();
                jf.id = folder(k).id();
                jf.lock = folders_[k]->lock->name();
                for (int attempt = 0; attempt < 100 && jf.journal.empty(); ++attempt) {
                    std::string name = new_run_file_name(".jnl");
                    const int fd = folder(k).create_new(name);
                    if (fd >= 0) {
                        record_files.push_back(fd);
                        jf.journal = std::move(name);
                        records.push_back({k, jf.journal});
                    } else if (errno != EEXIST) {
                        fail(folder(k).path() + name, errno);
                    }
                }
                if (jf.journal.empty()) fail(folder(k).path(), EEXIST);
                record.folders.push_back(std::move(jf));
            }
            record.entries = steps;
            const std::string bytes = encode_journal(record);
            for (std::size_t n = 1; n <= record_files.size(); ++n) {
                const std::size_t k = n % record_files.size();
                file_sink s(record_files[k], folder(records[k].first).path() + records[k].second);
                s.write(bytes);
            }
        } catch (...) {
            close_records();
            throw;
        }
        close_records();

        // The commit window: renames, nothing else.
        std::size_t link_index = 0;
        for (std::size_t n = first_file; n < steps.size(); ++n) {
            const journal_entry& e = steps[n];
            const held_folder& f = folder(e.folder);
            if (before_step) before_step(shown[n]);
            switch (e.what) {
                case journal_entry::kind::replaced: {
                    const bool is_link = linked[link_index++];
                    if (is_link) {
                        if (f.look(e.name).stamp.id != e.original) fail_changed(shown[n]);
                    } else {
                        if (const int err = f.rename(e.name, e.hidden); err != 0) fail(shown[n], err);
                        if (f.look(e.hidden).stamp.id != e.original) {
                            // Another file took its place meanwhile: it goes back, untouched.
                            f.rename(e.hidden, e.name, false);
                            fail_changed(shown[n]);
                        }
                    }
                    if (const int err = f.rename(e.temporary, e.name, is_link); err != 0) fail(shown[n], err);
                    temporaries_.erase({e.folder, e.temporary});
                    break;
                }
                case journal_entry::kind::created:
                    ++link_index;
                    if (const int err = f.rename(e.temporary, e.name, false); err != 0) fail(shown[n], err);
                    temporaries_.erase({e.folder, e.temporary});
                    break;
                case journal_entry::kind::consumed: {
                    if (const int err = f.rename(e.name, e.hidden, false); err != 0) fail(shown[n], err);
                    // What was moved aside must be the file that was checked (and read).
                    const entry moved = f.look(e.hidden);
                    if (moved.stamp.id != e.original) {
                        f.rename(e.hidden, e.name, false);
                        fail_changed(shown[n]);
                    }
                    check_unchanged(shown[n], moved);
                    break;
                }
                case journal_entry::kind::folder: break;
            }
        }
        // Every step is made: the first record says so (a new record renamed over it), so
        // that a run killed from here on is finished by the next one, not undone.
        if (!records.empty()) {
            record.done = true;
            const std::string said = encode_journal(record);
            const held_folder& first = folder(records.front().first);
            std::string name;
            int fd = -1;
            for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
                name = new_run_file_name(".jnl");
                fd = first.create_new(name);
                if (fd < 0 && errno != EEXIST) fail(first.path() + name, errno);
            }
            if (fd < 0) fail(first.path() + name, EEXIST);
            try {
                file_sink s(fd, first.path() + name);
                s.write(said);
            } catch (...) {
                close_fd(fd);
                first.remove(name);
                throw;
            }
            close_fd(fd);
            if (const int err = first.rename(name, records.front().second); err != 0) {
                first.remove(name);
                fail(first.path() + records.front().second, err);
            }
        }
    } catch (...) {
        // Undone in reverse, each step judged by what is at its names; a backup whose file
        // could not be put back stays, and so does the record, for the next run to finish.
        bool whole = true;
        for (auto it = steps.rbegin(); it != steps.rend(); ++it)
            if (it->what != journal_entry::kind::folder && !undo_step(*it, folder(it->folder))) whole = false;
        if (whole) remove_records();
        abandon();
        throw;
    }
    committed_ = true;
    // Then the backups go, and the records (the first one last), then what dead runs left.
    for (const journal_entry& e : steps)
        if (!e.hidden.empty()) folder(e.folder).remove(e.hidden);
    remove_records();
    made_folders_.clear();
    for (const auto& use : folders_) sweep_dead_runs(use->folder);
    release_folders();
}

void pending_writes::release_folders() noexcept {
    // The run has no file left in its folders: its locks there go, and the folders are let go.
    std::lock_guard<std::recursive_mutex> hold(commit_lock());
    folders_.clear();
    folder_index_.clear();
}

void pending_writes::abandon() noexcept {
    std::lock_guard<std::recursive_mutex> hold(commit_lock());
    for (auto it = temporaries_.begin(); it != temporaries_.end();) {
        folder(it->first).remove(it->second);
        it = temporaries_.erase(it);
    }
    pending_.clear();
    removals_.clear();
    // The run's locks go first: they are files in the folders it made.
    for (auto& use : folders_) use->lock.reset();
    // Folders made for the run, innermost first, each let go before it goes; a folder
    // something else filled stays.
    for (auto it = made_folders_.rbegin(); it != made_folders_.rend(); ++it) {
        for (auto& use : folders_)
            if (use->folder.is_open() && use->folder.id() == it->id) use->folder = held_folder();
        const held_folder& parent = folder(it->parent);
        if (!parent.is_open()) continue;
        const entry now = parent.look(it->name);
        if (now.kind == path_kind::folder && now.stamp.id == it->id) parent.remove_folder(it->name);
    }
    made_folders_.clear();
    release_folders();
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
