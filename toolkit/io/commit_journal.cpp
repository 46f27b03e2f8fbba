#include "toolkit/io/commit_journal.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <mutex>
#include <set>
#include <thread>

#include "toolkit/failures.hpp"
#include "toolkit/io/interruptions.hpp"

#ifdef _WIN32
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace Io {

namespace {

constexpr std::string_view prefix = ".~zelmic-";
constexpr std::string_view magic = "zelmic commit record 1\n";
// A record names a few thousand files at most; anything longer is no record of ours.
constexpr std::size_t record_limit = std::size_t{64} << 20;

// FNV-1a over the record's bytes: a record cut short, or with bytes of another file at its
// end, fails the check.
std::uint64_t check_sum(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

void put_number(std::string& out, std::uint64_t n) {
    out += std::to_string(n);
    out += ' ';
}

void put_text(std::string& out, std::string_view s) {
    put_number(out, s.size());
    out.append(s);
    out += ' ';
}

void put_id(std::string& out, const file_id& id) {
    put_number(out, id.volume);
    put_number(out, id.index);
}

struct reader {
    std::string_view rest;
    bool ok = true;

    std::uint64_t number() {
        std::uint64_t n = 0;
        std::size_t k = 0;
        while (k < rest.size() && k < 20 && rest[k] >= '0' && rest[k] <= '9') n = n * 10 + (rest[k++] - '0');
        if (k == 0 || k >= rest.size() || rest[k] != ' ') ok = false;
        rest.remove_prefix(ok ? k + 1 : rest.size());
        return n;
    }
    std::string text() {
        const std::uint64_t n = number();
        if (!ok || n + 1 > rest.size() || rest[n] != ' ') {
            ok = false;
            return std::string();
        }
        std::string s(rest.substr(0, n));
        rest.remove_prefix(n + 1);
        return s;
    }
    file_id id() {
        file_id f;
        f.volume = number();
        f.index = number();
        return f;
    }
};

bool is_component(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

#ifndef _WIN32
bool process_runs(std::uint64_t pid) {
    if (pid == 0 || pid > static_cast<std::uint64_t>(INT_MAX)) return false;
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}
#else
bool process_runs(std::uint64_t pid) {
    if (pid > 0xFFFFFFFFu) return false;
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!h) return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool runs = GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
    CloseHandle(h);
    return runs;
}
#endif

// Takes the lock of a lock file without waiting; false when another process holds it.
bool try_lock(int fd) {
#ifdef _WIN32
    OVERLAPPED at{};
    return LockFileEx(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY,
                      0, 1, 0, &at) != 0;
#else
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // A file system without locks: no one can hold one there either.
        return errno != EWOULDBLOCK;
    }
    return true;
#endif
}

// The lock of a dead run's lock file, held while its commit is put back, so that two runs
// never put back one commit together. Waits a moment for another run doing so.
class dead_lock {
public:
    dead_lock(const held_folder& folder, const std::string& name) {
        if (!is_component(name)) return;
        for (int attempt = 0; attempt < 40; ++attempt) {
            fd_ = folder.open_existing(name);
            if (fd_ < 0) return;
            if (try_lock(fd_)) {
                // Still the file of that name: a run that ended removes its file after
                // letting the lock go.
                if (folder.look(name).kind == path_kind::file) return;
                close_fd(std::exchange(fd_, -1));
                return;
            }
            close_fd(std::exchange(fd_, -1));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        held_ = true;
    }
    ~dead_lock() {
        if (fd_ >= 0) close_fd(fd_);
    }
    dead_lock(const dead_lock&) = delete;
    dead_lock& operator=(const dead_lock&) = delete;
    // Another process holds it: the run lives, or another run is putting it back.
    bool held_elsewhere() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace

std::uint64_t current_process() {
#ifdef _WIN32
    return static_cast<std::uint64_t>(_getpid());
#else
    return static_cast<std::uint64_t>(getpid());
#endif
}

std::string new_run_file_name(std::string_view suffix) {
    static std::atomic<unsigned> counter{0};
    return std::string(prefix) + std::to_string(current_process()) + "-" +
           std::to_string(counter.fetch_add(1, std::memory_order_relaxed)) + std::string(suffix);
}

bool is_run_file(std::string_view name, std::uint64_t& pid, std::string_view& suffix) {
    if (name.substr(0, prefix.size()) != prefix) return false;
    name.remove_prefix(prefix.size());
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
    if (name != ".tmp" && name != ".old" && name != ".jnl" && name != ".lck") return false;
    suffix = name;
    return true;
}

std::string encode_journal(const journal& j) {
    std::string out(magic);
    put_number(out, j.process);
    put_number(out, j.done ? 1 : 0);
    put_number(out, j.folders.size());
    for (const journal_folder& f : j.folders) {
        put_text(out, f.full_path);
        put_id(out, f.id);
        put_text(out, f.lock);
        put_text(out, f.journal);
    }
    put_number(out, j.entries.size());
    for (const journal_entry& e : j.entries) {
        out += static_cast<char>(e.what);
        out += ' ';
        put_number(out, e.folder);
        put_text(out, e.name);
        put_text(out, e.hidden);
        put_text(out, e.temporary);
        put_id(out, e.original);
        put_id(out, e.made);
    }
    const std::uint64_t sum = check_sum(out);
    out += "end ";
    put_number(out, sum);
    out += '\n';
    return out;
}

std::optional<journal> decode_journal(std::string_view bytes) {
    if (bytes.substr(0, magic.size()) != magic) return std::nullopt;
    const std::size_t end = bytes.rfind("end ");
    if (end == std::string_view::npos || bytes.back() != '\n') return std::nullopt;
    reader tail{bytes.substr(end + 4, bytes.size() - end - 5)};
    const std::uint64_t sum = tail.number();
    if (!tail.ok || !tail.rest.empty() || sum != check_sum(bytes.substr(0, end))) return std::nullopt;

    reader r{bytes.substr(magic.size(), end - magic.size())};
    journal j;
    j.process = r.number();
    j.done = r.number() == 1;
    const std::uint64_t folders = r.number();
    for (std::uint64_t k = 0; r.ok && k < folders && k < 1'000'000; ++k) {
        journal_folder f;
        f.full_path = r.text();
        f.id = r.id();
        f.lock = r.text();
        f.journal = r.text();
        j.folders.push_back(std::move(f));
    }
    const std::uint64_t entries = r.number();
    for (std::uint64_t k = 0; r.ok && k < entries && k < 10'000'000; ++k) {
        journal_entry e;
        if (r.rest.size() < 2 || r.rest[1] != ' ') return std::nullopt;
        const char kind = r.rest[0];
        if (kind != 'R' && kind != 'N' && kind != 'C' && kind != 'F') return std::nullopt;
        e.what = static_cast<journal_entry::kind>(kind);
        r.rest.remove_prefix(2);
        e.folder = r.number();
        e.name = r.text();
        e.hidden = r.text();
        e.temporary = r.text();
        e.original = r.id();
        e.made = r.id();
        if (e.folder >= j.folders.size()) return std::nullopt;
        j.entries.push_back(std::move(e));
    }
    if (!r.ok || !r.rest.empty() || j.folders.size() != folders || j.entries.size() != entries) return std::nullopt;
    return j;
}

bool undo_step(const journal_entry& e, const held_folder& f) {
    const entry now = f.look(e.name);
    bool whole = true;
    switch (e.what) {
        case journal_entry::kind::replaced: {
            const entry backup = f.look(e.hidden);
            const bool backup_is_original = backup.kind == path_kind::file && backup.stamp.id == e.original;
            if (now.kind == path_kind::file && now.stamp.id == e.original) {
                // Not replaced yet: the backup is a second name of it or an empty reserved name.
                if (backup.kind == path_kind::file) f.remove(e.hidden);
            } else if (backup_is_original &&
                       (now.kind == path_kind::nothing || (now.kind == path_kind::file && now.stamp.id == e.made))) {
                whole = f.rename(e.hidden, e.name) == 0;
            }
            break;
        }
        case journal_entry::kind::created:
            if (now.kind == path_kind::file && now.stamp.id == e.made) whole = f.remove(e.name) == 0;
            break;
        case journal_entry::kind::consumed: {
            const entry moved = f.look(e.hidden);
            const bool moved_is_original = moved.kind == path_kind::file && moved.stamp.id == e.original;
            if (moved_is_original && now.kind == path_kind::nothing)
                whole = f.rename(e.hidden, e.name, false) == 0;
            else if (moved.kind == path_kind::file && (!moved_is_original || now.stamp.id == e.original))
                f.remove(e.hidden);  // the empty reserved name, or a second name of the file
            break;
        }
        case journal_entry::kind::folder:
            if (now.kind == path_kind::folder && now.stamp.id == e.original) f.remove_folder(e.name);
            break;
    }
    if (!e.temporary.empty()) {
        const entry t = f.look(e.temporary);
        if (t.kind == path_kind::file && t.stamp.id == e.made) f.remove(e.temporary);
    }
    return whole;
}

run_lock::run_lock(const held_folder& folder) : folder_(folder) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name_ = new_run_file_name(".lck");
        fd_ = folder.create_new(name_);
        if (fd_ >= 0) break;
        if (errno != EEXIST) throw SystemError(folder.path() + name_ + ": " + system_text(errno));
    }
    if (fd_ < 0) throw SystemError(folder.path() + name_ + ": " + system_text(EEXIST));
    // A file system without locks: the lock file still tells the run's number, and a run
    // counts as living while a process of that number runs.
    try_lock(fd_);
}

run_lock::~run_lock() {
#ifdef _WIN32
    // An open file cannot be removed there; the run has no other file in the folder by now.
    close_fd(fd_);
    folder_.remove(name_);
#else
    // The file goes first, then the lock: whoever finds the file unlocked finds a dead run.
    folder_.remove(name_);
    close_fd(fd_);
#endif
}

bool run_lives(const held_folder& folder, std::uint64_t process, const std::vector<std::string>& names) {
    bool any_lock = false;
    for (const std::string& name : names) {
        std::uint64_t pid = 0;
        std::string_view suffix;
        if (!is_run_file(name, pid, suffix) || pid != process || suffix != ".lck") continue;
        const int fd = folder.open_existing(name);
        if (fd < 0) continue;
        any_lock = true;
        const bool free = try_lock(fd);
        close_fd(fd);
        if (!free) return true;
    }
    return !any_lock && process_runs(process);
}

namespace {

// The lock files of the dead run go once nothing of its commit is left in the folder.
void remove_lock_file(const held_folder& f, const journal_folder& jf) {
    if (is_component(jf.lock) && f.look(jf.journal).kind == path_kind::nothing) f.remove(jf.lock);
}

void put_back(const held_folder& found, const std::string& record_name) {
    const std::optional<std::string> bytes = found.read(record_name, record_limit);
    if (!bytes) return;
    const std::optional<journal> record = decode_journal(*bytes);
    if (!record) {
        // Cut short while it was written, before the commit's first step: nothing to undo.
        found.remove(record_name);
        return;
    }
    const journal& j = *record;
    // The folders of the record: the one it was found in as it is held, the others by the
    // full paths written down, each only while it is still the folder it was.
    std::vector<std::optional<held_folder>> reopened(j.folders.size());
    std::vector<const held_folder*> folders(j.folders.size(), nullptr);
    std::size_t here = j.folders.size();
    for (std::size_t k = 0; k < j.folders.size(); ++k) {
        if (j.folders[k].id == found.id() && j.folders[k].journal == record_name) {
            folders[k] = &found;
            here = k;
            continue;
        }
        reopened[k] = held_folder::reopen(j.folders[k].full_path, j.folders[k].id);
        if (reopened[k]) folders[k] = &*reopened[k];
    }
    if (here == j.folders.size()) return;  // not the record it says it is
    std::vector<std::unique_ptr<dead_lock>> locks;
    for (std::size_t k = 0; k < j.folders.size(); ++k) {
        if (!folders[k]) continue;
        locks.push_back(std::make_unique<dead_lock>(*folders[k], j.folders[k].lock));
        if (locks.back()->held_elsewhere()) return;
    }
    // What the first folder's record says decides: finished, unfinished, or gone.
    std::optional<journal> first;
    bool first_there = false;
    if (here == 0) {
        first = record;
        first_there = true;
    } else if (folders[0]) {
        first_there = folders[0]->look(j.folders[0].journal).kind == path_kind::file;
        if (first_there)
            if (std::optional<std::string> b = folders[0]->read(j.folders[0].journal, record_limit)) first = decode_journal(*b);
    }
    if (here != 0 && folders[0] && !first_there) {
        // The commit had ended (or never began): its record here is all that is left.
        found.remove(record_name);
        remove_lock_file(found, j.folders[here]);
        return;
    }
    if (first && first->done) {
        // Every step was made: the hidden names and records go, as the run would have done.
        for (const journal_entry& e : j.entries) {
            if (!folders[e.folder] || e.hidden.empty()) continue;
            const entry hidden = folders[e.folder]->look(e.hidden);
            if (hidden.kind == path_kind::file && (hidden.stamp.id == e.original || hidden.stamp.size == 0))
                folders[e.folder]->remove(e.hidden);
        }
        for (std::size_t k = j.folders.size(); k-- > 0;) {
            if (!folders[k]) continue;
            folders[k]->remove(j.folders[k].journal);
            remove_lock_file(*folders[k], j.folders[k]);
        }
        return;
    }
    // Unfinished: the whole commit where its first folder is found; this folder alone otherwise.
    std::vector<bool> undone(j.folders.size(), false);
    for (std::size_t k = 0; k < j.folders.size(); ++k) undone[k] = folders[k] && (folders[0] || k == here);
    bool all = true;
    for (auto it = j.entries.rbegin(); it != j.entries.rend(); ++it)
        if (undone[it->folder] && !undo_step(*it, *folders[it->folder])) all = false;
    if (!all) return;  // tried again by the next run
    for (std::size_t k = 1; k < j.folders.size(); ++k) {
        if (!undone[k]) {
            all = false;
            continue;
        }
        folders[k]->remove(j.folders[k].journal);
        remove_lock_file(*folders[k], j.folders[k]);
    }
    // The first record stays while a folder of the commit could not be put back: its own
    // record then finds the commit unfinished.
    if (undone[0] && all) {
        folders[0]->remove(j.folders[0].journal);
        remove_lock_file(*folders[0], j.folders[0]);
    }
}

std::mutex& recovered_lock() {
    static std::mutex m;
    return m;
}

// The folders looked at, with the time each was last changed then: a folder changed since (a
// test working in one folder after another, whose numbers the system gives again) is looked
// at again.
std::set<std::pair<file_id, std::int64_t>>& recovered_folders() {
    static std::set<std::pair<file_id, std::int64_t>> s;
    return s;
}

}  // namespace

void recover_dead_commits(const held_folder& folder) noexcept {
    try {
        {
            std::lock_guard<std::mutex> hold(recovered_lock());
            const entry now = folder.look(".");
            if (!recovered_folders().insert({folder.id(), now.stamp.modified}).second) return;
        }
        const std::vector<std::string> names = folder.names();
        const std::uint64_t own = current_process();
        for (const std::string& name : names) {
            std::uint64_t pid = 0;
            std::string_view suffix;
            if (!is_run_file(name, pid, suffix) || suffix != ".jnl" || pid == own) continue;
            if (run_lives(folder, pid, names)) continue;
            commit_section section;
            put_back(folder, name);
        }
    } catch (...) {
    }
}

void recover_folder_of(const std::string& path) noexcept {
    try {
        // A folder looked at already, unchanged since, is not opened again: a run reads
        // thousands of classes from one folder.
        const std::string folder = folder_of(path);
        if (const std::optional<file_stamp> now = stamp_of(folder.empty() ? std::string(".") : folder)) {
            std::lock_guard<std::mutex> hold(recovered_lock());
            if (recovered_folders().count({now->id, now->modified})) return;
        }
        held_folder f = held_folder::open(folder);
        recover_dead_commits(f);
    } catch (...) {
    }
}

}  // namespace Io
