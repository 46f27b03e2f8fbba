// What a commit says it is doing before it starts, and what the next run makes of it.
//
// Before the first file the user can see is renamed or deleted, a commit writes one record of
// every step it will make into each folder it touches: which hidden name holds which file,
// which names are new, which temporaries will replace what, which folders it made, and where
// all of its folders were. A run killed in its commit (kill -9, a machine stop) leaves these
// records; the next run in one of those folders puts the dead commit right before it looks at
// any input (commit_recovery.hpp).
//
// Which record decides: the commit's first folder holds its record last written and last
// removed. Once every step is made, that record is replaced by one that says so; then the
// hidden names go, then the records.
//
// A run is named in its files by its process number and a random part drawn at its start
// (".~zelmic-PID-RUN-N.tmp", ".old", ".jnl", ".lck"), so that a later run given the same
// process number (a container started afresh, a new process-number namespace, Windows giving
// numbers again) never takes a dead run's files for its own. It holds a lock on a file of its
// own (".lck") in every folder where it makes files, for as long as it lives; a run is dead
// when none of its locks is held. Files named by the process number alone were left by an
// older version of the tools: that run is dead when it has no held lock and no process of
// that number runs.
//
// A record is outside input: anyone who may write in the folder may have put it there. It is
// followed only when every name in it is one component of its own folder, every hidden name,
// temporary, lock and record of it is a file of the run it names, and the folders it changes
// each hold a record of that same run.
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
    // The run's name in its files: "PID-RUN", or "PID" in a record of an older version.
    std::string run;
    // Every step was made: only the hidden names and records are left to remove.
    bool done = false;
    std::vector<journal_folder> folders;
    std::vector<journal_entry> entries;
    bool operator==(const journal&) const = default;
};

std::string encode_journal(const journal& j);
// None when the bytes are no whole record that can be followed: cut short, changed, or naming
// anything but single components of its own folders and the run's own files.
std::optional<journal> decode_journal(std::string_view bytes);
// True for the bytes of a record that its run did not finish writing: nothing (the file was
// just made) or the start of a record without its closing check sum. Such a run had made no
// step of its commit yet.
bool is_cut_short(std::string_view bytes);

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

// True for a run whose lock in the folder is held by a living process (`run` as
// `is_run_file` gives it); a run of an older version without a lock file lives while a
// process of its number runs.
bool run_lives(const held_folder& folder, std::string_view run, const std::vector<std::string>& names);

// Takes the lock of an open lock file without waiting; false when another process holds it.
bool try_lock_file(int fd);

// The name of this run in its files: its process number and a random part, "PID-RUN".
const std::string& current_run();

// True for the name of a file of a run (".~zelmic-123-4567-8.tmp", ".old", ".jnl" or
// ".lck"; an older version's ".~zelmic-123-8.tmp"); the run's name in `run` ("123-4567",
// "123"), its suffix in `suffix`.
bool is_run_file(std::string_view name, std::string_view& run, std::string_view& suffix);

// A new name of this run's files for the suffix (".tmp", ".old", ".jnl", ".lck"); whether a
// file has it already is for the caller to find out.
std::string new_run_file_name(std::string_view suffix);

}  // namespace Io
