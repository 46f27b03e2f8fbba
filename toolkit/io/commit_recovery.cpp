#include "toolkit/io/commit_recovery.hpp"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>

#include "toolkit/failures.hpp"
#include "toolkit/io/byte_paths.hpp"
#include "toolkit/io/commit_journal.hpp"
#include "toolkit/io/interruptions.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace Io {

namespace {

// A record names a few thousand files at most; anything longer is no record of ours.
constexpr std::size_t record_limit = std::size_t{64} << 20;

// True for a file of the user running (Windows keeps no owner the tools look at).
bool owned_by_user(const entry& e) {
#ifdef _WIN32
    (void)e;
    return true;
#else
    return e.owner == static_cast<std::uint64_t>(geteuid());
#endif
}

[[noreturn]] void refuse(const held_folder& f, const std::string& name, const std::string& why) {
    throw SystemError(f.path() + name + ": " + why);
}

[[noreturn]] void refuse_record(const held_folder& f, const std::string& name) {
    refuse(f, name, "not a record that can be followed; every file is left as it was");
}

// The lock of a dead run's lock file, held while its commit is put right, so that two runs
// never put one commit right together. Waits a moment for another run doing so.
class dead_lock {
public:
    dead_lock(const held_folder& folder, const std::string& name) {
        for (int attempt = 0; attempt < 40; ++attempt) {
            fd_ = folder.open_existing(name);
            if (fd_ < 0) return;
            if (try_lock_file(fd_)) {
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
    // Another process holds it: the run lives, or another run is putting it right.
    bool held_elsewhere() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

// The components of a full path after its root, and the root.
std::pair<std::string, std::vector<std::string>> split_full(const std::string& path) {
    const std::size_t root = root_length(path);
    std::vector<std::string> parts;
    for (std::string_view part : split_path(std::string_view(path).substr(root)))
        if (!part.empty() && part != ".") parts.emplace_back(part);
    return {path.substr(0, root), parts};
}

// Where the folder once at `then_to` is now, if it moved with the folder once at `then_from`
// and now at `now_from` (all full paths): the same place relative to it. Empty when the
// paths give none.
std::string moved_along(const std::string& then_from, const std::string& then_to, const std::string& now_from) {
    auto [from_root, from] = split_full(then_from);
    auto [to_root, to] = split_full(then_to);
    auto [now_root, now] = split_full(now_from);
    if (from_root.empty() || from_root != to_root || now_root.empty()) return std::string();
    std::size_t common = 0;
    while (common < from.size() && common < to.size() && from[common] == to[common]) ++common;
    for (std::size_t k = common; k < from.size(); ++k)
        if (from[k] == "..") return std::string();
    const std::size_t up = from.size() - common;
    if (up > now.size()) return std::string();
    std::string out = now_root;
    for (std::size_t k = 0; k < now.size() - up; ++k) out += now[k] + "/";
    for (std::size_t k = common; k < to.size(); ++k) {
        if (to[k] == "..") return std::string();
        out += to[k] + "/";
    }
    return out;
}

// A folder of a record found again: by its full path, or where it would be had it moved with
// the folder the record was found in; only while it is the folder it was, and no link on the
// way is followed.
std::optional<held_folder> find_again(const held_folder& found, const journal_folder& found_as, const journal_folder& wanted) {
    if (std::optional<held_folder> h = held_folder::reopen(wanted.full_path, wanted.id)) return h;
    const std::string now = found.full_path();
    if (now.empty() || now == found_as.full_path) return std::nullopt;
    const std::string place = moved_along(found_as.full_path, wanted.full_path, now);
    if (place.empty()) return std::nullopt;
    return held_folder::reopen(place, wanted.id);
}

// What a folder holds at a record's name: nothing, a record its run did not finish writing,
// or a whole record of this user's that can be followed (in `record`). Anything else refuses
// the run, naming the file.
enum class evidence { same, absent, cut_short };

evidence read_record(const held_folder& f, const std::string& name, std::optional<journal>& record) {
    const entry e = f.look(name);
    if (e.kind == path_kind::nothing) return evidence::absent;
    if (e.kind != path_kind::file) refuse_record(f, name);
    if (!owned_by_user(e)) refuse(f, name, "a record of another user's run; every file is left as it was");
    const std::optional<std::string> bytes = f.read(name, record_limit);
    if (!bytes) refuse_record(f, name);
    record = decode_journal(*bytes);
    if (record) return evidence::same;
    if (is_cut_short(*bytes)) return evidence::cut_short;
    refuse_record(f, name);
}

// What folder k of the commit `j` holds of it: the record of the same run (with `first`, the
// first folder's record, which may say by now that every step was made), none (its part of
// the commit was settled and the record removed), or one its run did not finish writing.
evidence evidence_in(const held_folder& f, const journal& j, std::size_t k, std::optional<journal>* first = nullptr) {
    const std::string& name = j.folders[k].journal;
    std::optional<journal> there;
    const evidence found = read_record(f, name, there);
    if (found != evidence::same) return found;
    if (there->run != j.run || there->folders != j.folders || there->entries != j.entries ||
        (k != 0 && there->done))
        refuse_record(f, name);
    if (first) *first = std::move(there);
    return evidence::same;
}

// The lock file of the dead run goes once nothing of its commit is left in the folder.
void remove_lock_file(const held_folder& f, const journal_folder& jf) {
    if (f.look(jf.journal).kind == path_kind::nothing && f.look(jf.lock).kind == path_kind::file) f.remove(jf.lock);
}

// Puts right the commit whose record `record_name` was found in `found`; false when the record
// is one this step leaves for later (a record that one in progress renames away).
bool put_back(const held_folder& found, const std::string& record_name, bool& changed) {
    std::optional<journal> record;
    switch (read_record(found, record_name, record)) {
        case evidence::absent: return true;  // put right with another of its records
        case evidence::cut_short:
            // Cut short while it was written, before the commit's first step: nothing to undo.
            found.remove(record_name);
            changed = true;
            return true;
        case evidence::same: break;
    }
    const journal& j = *record;
    std::string_view run, suffix;
    if (!is_run_file(record_name, run, suffix) || run != j.run) refuse_record(found, record_name);
    std::size_t here = j.folders.size();
    for (std::size_t k = 0; k < j.folders.size(); ++k)
        if (j.folders[k].journal == record_name) here = k;
    if (here == j.folders.size()) {
        // The record saying that every step was made, written beside the first one and not
        // yet renamed over it: the commit is settled by the first record; this one goes
        // once that is gone.
        if (!j.done || j.folders[0].id != found.id()) refuse_record(found, record_name);
        return false;
    }
    if (j.folders[here].id != found.id()) refuse_record(found, record_name);

    // The folders of the record: the one it was found in as it is held, the others found again.
    std::vector<std::optional<held_folder>> reopened(j.folders.size());
    std::vector<const held_folder*> folders(j.folders.size(), nullptr);
    for (std::size_t k = 0; k < j.folders.size(); ++k) {
        if (k == here) {
            folders[k] = &found;
            continue;
        }
        reopened[k] = find_again(found, j.folders[here], j.folders[k]);
        if (reopened[k]) folders[k] = &*reopened[k];
    }
    auto cannot_find = [&](std::size_t k) {
        refuse(found, record_name,
               "the killed run's commit that it records also changed the folder " + j.folders[k].full_path +
                   ", which cannot be found; put that folder back where it was and run again");
    };
    // What the first folder's record says decides: finished, unfinished, or gone.
    std::vector<evidence> seen(j.folders.size(), evidence::absent);
    seen[here] = evidence::same;
    std::optional<journal> first;
    if (here == 0) {
        first = j;
    } else {
        if (!folders[0]) cannot_find(0);
        seen[0] = evidence_in(*folders[0], j, 0, &first);
        if (seen[0] == evidence::absent) {
            // The commit had ended, or never began: its record here is all that is left.
            found.remove(record_name);
            remove_lock_file(found, j.folders[here]);
            changed = true;
            return true;
        }
    }
    for (std::size_t k = 1; k < j.folders.size(); ++k)
        if (k != here && folders[k]) seen[k] = evidence_in(*folders[k], j, k);

    std::vector<std::unique_ptr<dead_lock>> locks;
    for (std::size_t k = 0; k < j.folders.size(); ++k) {
        if (!folders[k]) continue;
        locks.push_back(std::make_unique<dead_lock>(*folders[k], j.folders[k].lock));
        if (locks.back()->held_elsewhere()) return true;
    }
    auto remove_records = [&] {
        // The first record goes last: until then it tells any later run what to do.
        for (std::size_t k = j.folders.size(); k-- > 0;) {
            if (!folders[k] || seen[k] == evidence::absent) continue;
            folders[k]->remove(j.folders[k].journal);
            remove_lock_file(*folders[k], j.folders[k]);
        }
    };
    changed = true;
    if (first && first->done) {
        // Every step was made: the hidden names and records go, as the run would have done.
        // A folder that cannot be found keeps its own; its record then finds the commit over.
        for (const journal_entry& e : j.entries) {
            if (!folders[e.folder] || seen[e.folder] != evidence::same || e.hidden.empty()) continue;
            const entry hidden = folders[e.folder]->look(e.hidden);
            if (hidden.kind == path_kind::file && (hidden.stamp.id == e.original || hidden.stamp.size == 0))
                folders[e.folder]->remove(e.hidden);
        }
        remove_records();
        return true;
    }
    // Unfinished: every step is undone, in every folder of the commit that still holds its
    // record; a folder that cannot be found would be left with the new files.
    for (std::size_t k = 0; k < j.folders.size(); ++k)
        if (!folders[k]) cannot_find(k);
    bool whole = true;
    for (auto it = j.entries.rbegin(); it != j.entries.rend(); ++it)
        if (seen[it->folder] == evidence::same && !undo_step(*it, *folders[it->folder])) whole = false;
    if (!whole)
        refuse(found, record_name,
               "the killed run's commit that it records could not be wholly put back; run again once its "
               "folders may be written");
    remove_records();
    return true;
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

// The folders that a `run_folders` holds: settled for as long as it lives.
std::multiset<file_id>& held_folders_of_run() {
    static std::multiset<file_id> s;
    return s;
}

}  // namespace

std::vector<std::string> folders_of_run(const std::string& work, const std::vector<std::string>& paths) {
    const bool here = work.empty() || work == ".";
    const char last = here ? '/' : work.back();
    const std::string base = here ? std::string() : work + (last == '/' || last == '\\' ? "" : "/");
    std::vector<std::string> out = {base};
    for (const std::string& p : paths) {
        const std::string folder = folder_of(root_length(p) > 0 ? p : base + p);
        if (std::find(out.begin(), out.end(), folder) == out.end()) out.push_back(folder);
    }
    return out;
}

bool recover_dead_commits(const held_folder& folder) {
    {
        std::lock_guard<std::mutex> hold(recovered_lock());
        if (held_folders_of_run().count(folder.id())) return false;
        const entry now = folder.look(".");
        if (recovered_folders().count({folder.id(), now.stamp.modified})) return false;
    }
    // Putting a commit right is a commit too: an interruption waits for its end.
    commit_section section;
    bool changed = false;
    const std::vector<std::string> names = folder.names();
    // What belongs to another user is never acted on: its record, or the lock of its dead run.
    // Its records first: they are what would be followed.
    for (const std::string_view kind : {".jnl", ".lck"})
        for (const std::string& name : names) {
            std::string_view run, suffix;
            if (!is_run_file(name, run, suffix) || run == current_run() || suffix != kind) continue;
            const entry e = folder.look(name);
            if (e.kind == path_kind::nothing || owned_by_user(e)) continue;
            if (suffix == ".jnl")
                refuse(folder, name, "a record of another user's run; every file is left as it was");
            if (!run_lives(folder, run, names))
                refuse(folder, name, "a lock of another user's run; every file is left as it was");
        }
    std::vector<std::string> later;
    for (const std::string& name : names) {
        std::string_view run, suffix;
        if (!is_run_file(name, run, suffix) || suffix != ".jnl" || run == current_run()) continue;
        if (run_lives(folder, run, names)) continue;
        if (!put_back(folder, name, changed)) later.push_back(name);
    }
    // A record saying every step was made that was never renamed over the first one: that
    // commit is settled now, and the record goes with the rest of it.
    for (const std::string& name : later) {
        std::optional<journal> j;
        if (read_record(folder, name, j) != evidence::same) continue;
        if (folder.look(j->folders[0].journal).kind != path_kind::nothing) continue;
        folder.remove(name);
        changed = true;
    }
    std::lock_guard<std::mutex> hold(recovered_lock());
    recovered_folders().insert({folder.id(), folder.look(".").stamp.modified});
    return changed;
}

void sweep_dead_runs(const held_folder& f) noexcept {
    try {
        const std::vector<std::string> names = f.names();
        // The runs whose files are looked at: not this one, and none of a commit still to be
        // put right (its record is there).
        std::set<std::string, std::less<>> dead, alive;
        for (const std::string& name : names) {
            std::string_view run, suffix;
            if (is_run_file(name, run, suffix) && suffix == ".jnl") alive.emplace(run);
        }
        for (const std::string& name : names) {
            std::string_view run, suffix;
            if (!is_run_file(name, run, suffix) || run == current_run() || alive.count(run)) continue;
            if (!dead.count(run)) {
                if (run_lives(f, run, names)) {
                    alive.emplace(run);
                    continue;
                }
                dead.emplace(run);
            }
            const entry e = f.look(name);
            // Never a link or a folder, nor another user's file.
            if (e.kind != path_kind::file || !owned_by_user(e)) continue;
            f.remove(name);
        }
    } catch (...) {
    }
}

// One folder of a run: held open, and locked against other runs for as long as the run lives.
struct run_folders::held {
    held_folder folder;
#ifdef _WIN32
    HANDLE mutex = nullptr;
#else
    int fd = -1;
#endif
    ~held() {
#ifdef _WIN32
        if (mutex) {
            ReleaseMutex(mutex);
            CloseHandle(mutex);
        }
#else
        if (fd >= 0) close_fd(fd);
#endif
    }

    // Takes the folder's lock; false when another run has it (`wait`: waits for it then).
    bool lock(bool wait) {
#ifdef _WIN32
        if (!mutex) {
            // Named after the folder's identity, the same whatever path leads to it.
            const std::string name = "zelmic-folder-" + std::to_string(folder.id().volume) + "-" +
                                     std::to_string(folder.id().index);
            mutex = CreateMutexA(nullptr, FALSE, ("Global\\" + name).c_str());
            if (!mutex) mutex = CreateMutexA(nullptr, FALSE, ("Local\\" + name).c_str());
            if (!mutex) return true;  // no lock to take: the run goes on as before
        }
        const DWORD r = WaitForSingleObject(mutex, wait ? INFINITE : 0);
        return r == WAIT_OBJECT_0 || r == WAIT_ABANDONED || r == WAIT_FAILED;
#else
        if (fd < 0) fd = folder.open_existing(".");
        if (fd < 0) return true;  // a folder that cannot be read: its files cannot be either
        while (flock(fd, wait ? LOCK_EX : LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) continue;
            return errno != EWOULDBLOCK;  // a file system without locks
        }
        return true;
#endif
    }
};

run_folders::run_folders(const std::vector<std::string>& folders, const std::function<void(const std::string&)>& waiting) {
    for (const std::string& path : folders) {
        held_folder f;
        try {
            // Links are followed, as the run's reading follows them.
            f = held_folder::open(path);
        } catch (const SystemError&) {
            continue;  // not there (yet): the run says so when it needs it
        }
        if (std::any_of(held_.begin(), held_.end(), [&f](const auto& h) { return h->folder.id() == f.id(); })) continue;
        auto h = std::make_unique<held>();
        h->folder = std::move(f);
        held_.push_back(std::move(h));
    }
    // Locked in one order by every run, so that two runs never wait for each other.
    std::sort(held_.begin(), held_.end(), [](const auto& a, const auto& b) { return a->folder.id() < b->folder.id(); });
    for (auto& h : held_) {
        if (h->lock(false)) continue;
        if (waiting) waiting(h->folder.path());
        h->lock(true);
    }
    // Each folder once, on this thread, before anything in them is read.
    for (auto& h : held_)
        if (recover_dead_commits(h->folder)) changed_ = true;
    std::lock_guard<std::mutex> hold(recovered_lock());
    for (auto& h : held_) held_folders_of_run().insert(h->folder.id());
}

run_folders::~run_folders() {
    std::lock_guard<std::mutex> hold(recovered_lock());
    for (auto& h : held_) {
        auto it = held_folders_of_run().find(h->folder.id());
        if (it != held_folders_of_run().end()) held_folders_of_run().erase(it);
    }
}

}  // namespace Io
