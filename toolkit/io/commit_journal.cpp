#include "toolkit/io/commit_journal.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <random>

#include "toolkit/failures.hpp"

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
constexpr std::string_view magic = "zelmic commit record 2\n";
// The records of the version before, which named a run by its process number alone.
constexpr std::string_view magic_1 = "zelmic commit record 1\n";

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

// One name in its own folder: no separator, no "." or "..", no drive ("C:x"), no NUL.
bool is_component(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("/\\:\0", 4)) == std::string::npos;
}

// A name of a file of the run `run` with the suffix.
bool is_file_of(const std::string& name, std::string_view run, std::string_view want) {
    std::string_view r, suffix;
    return is_component(name) && is_run_file(name, r, suffix) && r == run && suffix == want;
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

enum class lock_taken { yes, held_elsewhere, unsupported };

// Takes the lock of a lock file without waiting.
lock_taken take_lock(int fd) {
#ifdef _WIN32
    OVERLAPPED at{};
    if (LockFileEx(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1,
                   0, &at) != 0)
        return lock_taken::yes;
    return GetLastError() == ERROR_LOCK_VIOLATION || GetLastError() == ERROR_IO_PENDING ? lock_taken::held_elsewhere
                                                                                        : lock_taken::unsupported;
#else
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        return errno == EWOULDBLOCK ? lock_taken::held_elsewhere : lock_taken::unsupported;
    }
    return lock_taken::yes;
#endif
}

std::uint64_t current_process() {
#ifdef _WIN32
    return static_cast<std::uint64_t>(_getpid());
#else
    return static_cast<std::uint64_t>(getpid());
#endif
}

}  // namespace

// A file system without locks counts as free: no one can hold one there either.
bool try_lock_file(int fd) { return take_lock(fd) != lock_taken::held_elsewhere; }

const std::string& current_run() {
    static const std::string name = [] {
        // Drawn once a process: no other run, whatever number the system gave it, has it.
        std::random_device device;
        std::uint64_t r = (static_cast<std::uint64_t>(device()) << 32) ^ device();
        r ^= static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        r ^= static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) * 0x9E3779B97F4A7C15ull;
        return std::to_string(current_process()) + "-" + std::to_string(r % 1'000'000'000u);
    }();
    return name;
}

std::string new_run_file_name(std::string_view suffix) {
    static std::atomic<unsigned> counter{0};
    return std::string(prefix) + current_run() + "-" + std::to_string(counter.fetch_add(1, std::memory_order_relaxed)) +
           std::string(suffix);
}

bool is_run_file(std::string_view name, std::string_view& run, std::string_view& suffix) {
    if (name.substr(0, prefix.size()) != prefix) return false;
    name.remove_prefix(prefix.size());
    // Two groups of digits joined by "-" ("PID-N", an older version's) or three
    // ("PID-RUN-N"), then the suffix.
    std::size_t ends[3] = {};
    std::size_t groups = 0, at = 0;
    for (;;) {
        std::size_t n = 0;
        while (at + n < name.size() && n < 10 && name[at + n] >= '0' && name[at + n] <= '9') ++n;
        if (n == 0) return false;
        at += n;
        ends[groups++] = at;
        if (groups == 3 || at >= name.size() || name[at] != '-') break;
        ++at;
    }
    if (groups < 2) return false;
    const std::string_view rest = name.substr(at);
    if (rest != ".tmp" && rest != ".old" && rest != ".jnl" && rest != ".lck") return false;
    suffix = rest;
    run = name.substr(0, ends[groups - 2]);
    return true;
}

std::string encode_journal(const journal& j) {
    std::string out(magic);
    put_text(out, j.run);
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

namespace {

// Every name of the record is one component of its folder, and the hidden names,
// temporaries, locks and records are files of the run the record names: a record can move
// and remove nothing but that run's own files and the user's files it names.
bool names_are_sound(const journal& j) {
    // The run's name is one that its files can carry.
    std::string_view r, suffix;
    if (!is_run_file(std::string(prefix) + j.run + "-0.tmp", r, suffix) || r != j.run) return false;
    if (j.folders.empty()) return false;
    for (const journal_folder& f : j.folders)
        if (!is_file_of(f.lock, j.run, ".lck") || !is_file_of(f.journal, j.run, ".jnl")) return false;
    for (const journal_entry& e : j.entries) {
        if (!is_component(e.name)) return false;
        const bool hidden = !e.hidden.empty(), temporary = !e.temporary.empty();
        if (hidden && !is_file_of(e.hidden, j.run, ".old")) return false;
        if (temporary && !is_file_of(e.temporary, j.run, ".tmp")) return false;
        switch (e.what) {
            case journal_entry::kind::replaced:
                if (!hidden || !temporary) return false;
                break;
            case journal_entry::kind::created:
                if (hidden || !temporary) return false;
                break;
            case journal_entry::kind::consumed:
                if (!hidden || temporary) return false;
                break;
            case journal_entry::kind::folder:
                if (hidden || temporary) return false;
                break;
        }
    }
    return true;
}

}  // namespace

std::optional<journal> decode_journal(std::string_view bytes) {
    const bool older = bytes.substr(0, magic_1.size()) == magic_1;
    if (!older && bytes.substr(0, magic.size()) != magic) return std::nullopt;
    const std::size_t end = bytes.rfind("end ");
    if (end == std::string_view::npos || end < magic.size() || bytes.back() != '\n') return std::nullopt;
    reader tail{bytes.substr(end + 4, bytes.size() - end - 5)};
    const std::uint64_t sum = tail.number();
    if (!tail.ok || !tail.rest.empty() || sum != check_sum(bytes.substr(0, end))) return std::nullopt;

    reader r{bytes.substr(magic.size(), end - magic.size())};
    journal j;
    j.run = older ? std::to_string(r.number()) : r.text();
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
    if (!names_are_sound(j)) return std::nullopt;
    return j;
}

bool is_cut_short(std::string_view bytes) {
    // The start of either version's record...
    const std::string_view start = bytes.substr(0, magic.size());
    if (start != magic.substr(0, start.size()) && start != magic_1.substr(0, start.size())) return false;
    // ...that does not end in a check sum line: "end " digits "\n".
    const std::size_t end = bytes.rfind("end ");
    if (end == std::string_view::npos || end < magic.size() || bytes.back() != '\n') return true;
    reader tail{bytes.substr(end + 4, bytes.size() - end - 5)};
    tail.number();
    return !tail.ok || !tail.rest.empty();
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
    try_lock_file(fd_);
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

bool run_lives(const held_folder& folder, std::string_view run, const std::vector<std::string>& names) {
    bool any_lock = false, unsupported = false;
    for (const std::string& name : names) {
        std::string_view r, suffix;
        if (!is_run_file(name, r, suffix) || r != run || suffix != ".lck") continue;
        const int fd = folder.open_existing(name);
        if (fd < 0) continue;
        any_lock = true;
        const lock_taken taken = take_lock(fd);
        close_fd(fd);
        if (taken == lock_taken::held_elsewhere) return true;
        if (taken == lock_taken::unsupported) unsupported = true;
    }
    // Without a lock to go by (an older version's run, a file system without locks), the
    // process number is all there is.
    const bool older = run.find('-') == std::string_view::npos;
    if ((older && !any_lock) || unsupported) {
        std::uint64_t pid = 0;
        for (char c : run.substr(0, run.find('-'))) pid = pid * 10 + static_cast<std::uint64_t>(c - '0');
        return process_runs(pid);
    }
    return false;
}

}  // namespace Io
