// What a commit says it is doing before it starts, and the next run that reads it.
//
// Before the first file the user can see is renamed or deleted, a commit writes one record of
// every step it will make into each folder it touches (".~zelmic-PID-N.jnl"): which hidden
// name holds which file, which names are new, which temporaries will replace what, which
// folders it made, and where the other folders are. A run killed in its commit (kill -9, a
// machine stop) leaves these records; the first run of any tool that then reads or writes
// in one of those folders puts every file of the dead commit back as it was before it, in
// every folder the commit touched, and only then does its own work. A record that was cut
// short (the run died while writing it, before any step) is recognised by its check sum
// and only removed: nothing had been changed yet.
//
// Which record decides: the commit's first folder holds its record last written and last
// removed. Once every step is made, that record is replaced by one that says so; then the
// hidden names go, then the records. A next run that finds the first record saying so
// finishes the removals; finding it not saying so, it undoes everything; finding it gone
// (the commit never began), it removes the record it found. A folder whose first folder
// cannot be found again (moved away since) is put back on its own.
//
// A run holds a lock on a file of its own (".~zelmic-PID-N.lck") in every folder where it
// makes files, for as long as it lives. A run is dead when none of the locks of its process
// number is held: this holds across process-number namespaces (a container sharing the
// folder) and whatever number the system gives again. Files of a process number with no
// lock file at all (left by an older version of the tools) are dead when no process of that
// number runs.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/io/held_folders.hpp"

namespace Io {

struct journal_entry {
    enum class kind : char { replaced = 'R', created = 'N', consumed = 'C', folder = 'F' };
    kind what = kind::created;
    std::size_t folder = 0;  // index into the record's folders
    std::string name;        // the user's file, or the folder the run made
    std::string hidden;      // replaced: its backup; consumed: the name it moves to
    std::string temporary;   // replaced, created: the new file until its rename
    file_id original;        // replaced, consumed, folder: what was there
    file_id made;            // replaced, created: the new file
    bool operator==(const journal_entry&) const = default;
};

struct journal_folder {
    std::string full_path;
    file_id id;
    std::string lock;     // the run's lock file there
    std::string journal;  // the record's own name there
    bool operator==(const journal_folder&) const = default;
};

struct journal {
    std::uint64_t process = 0;
    // Every step was made: only the hidden names and records are left to remove.
    bool done = false;
    std::vector<journal_folder> folders;
    std::vector<journal_entry> entries;
    bool operator==(const journal&) const = default;
};

std::string encode_journal(const journal& j);
// None when the bytes are no whole record (cut short, or not one at all).
std::optional<journal> decode_journal(std::string_view bytes);

// Puts one step of a commit back, judged by what is at its names now: a file is moved back
// only over the run's own new file or over nothing, never over a file someone put there
// since; a temporary or hidden name goes only while it is still the run's. False when the
// step could not be put back (its backup is then kept).
bool undo_step(const journal_entry& e, const held_folder& f);

// The lock a run holds in one folder while it lives; the lock file goes with the object.
class run_lock {
public:
    explicit run_lock(const held_folder& folder);
    ~run_lock();
    run_lock(const run_lock&) = delete;
    run_lock& operator=(const run_lock&) = delete;
    const std::string& name() const { return name_; }

private:
    const held_folder& folder_;
    std::string name_;
    int fd_ = -1;
};

// True for a process number whose run still lives, as the lock files in the folder tell.
bool run_lives(const held_folder& folder, std::uint64_t process, const std::vector<std::string>& names);

// Puts back the files of every dead run's unfinished commit that left a record in the
// folder, in every folder that commit touched. Done once a folder for the whole process
// (a later call for the same folder returns at once). Never fails: what cannot be put back
// stays as it is.
void recover_dead_commits(const held_folder& folder) noexcept;

// The same for the folder of a file the run is about to read (links followed, as the read
// follows them); nothing when the folder cannot be opened.
void recover_folder_of(const std::string& path) noexcept;

// The process number of this process.
std::uint64_t current_process();

// True for the name of a file of a run (".~zelmic-123-4.tmp", ".old", ".jnl" or ".lck"); its
// process number in `pid`, its suffix in `suffix`.
bool is_run_file(std::string_view name, std::uint64_t& pid, std::string_view& suffix);

// A new name of a run's files for the suffix (".tmp", ".old", ".jnl", ".lck"); whether a
// file has it already is for the caller to find out.
std::string new_run_file_name(std::string_view suffix);

}  // namespace Io
