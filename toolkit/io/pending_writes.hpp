// All the files one run writes, replaced together or not at all.
//
// Every tool that writes files the user already has (class files over their inputs, the
// descriptor, an archive, an unpacked jad and jar) collects its outputs in one
// `pending_writes`:
//
//     Io::pending_writes out;
//     out.add("a.class", bytes_of_a);       // written to a temporary beside a.class now
//     out.add("app.jam", descriptor_bytes); // the same; a.class is still the old one
//     out.make_folders("mt/Game.class");    // a missing package folder, removed on failure
//     out.add("mt/Game.class", game_bytes);
//     out.remove_on_commit("Main.class");   // an input the run replaces by other files
//     out.commit();                         // every temporary renamed over its destination
//
// `add` checks the destination first, then writes the bytes to a new temporary file in
// the destination's own folder, flushes and closes it and checks its size; nothing the
// user has is touched. `commit` checks every destination again (and the folders of the
// consumed files), gives every file it will replace or remove a second name (a hidden
// backup beside it), and only then renames the temporaries over the destinations (a rename
// replaces a file whole: no reader ever sees a cut file) and removes the consumed files.
// When one of these steps fails, the steps already done are undone from the backups, so
// that every destination and every consumed file is again the file it was; the backups go
// once every step has succeeded. A failure in `add` or `commit` raises `SystemError`;
// then, and whenever the object is destroyed without a commit, the temporaries are removed
// and every original stays as it was.
//
// Every folder the run writes into is opened once, when it is first checked, and held (see
// held_folders.hpp): the temporaries, hidden names, renames and deletions go to the folder
// that was checked, whatever is renamed or linked on the way meanwhile.
//
// Before the first rename, the commit writes down what it will do in every folder it touches
// (commit_journal.hpp). A run killed in its commit leaves that record, and the next run of any
// tool in one of those folders puts the dead commit right before it reads anything
// (commit_recovery.hpp); a folder written here that the run did not hold from its start is
// put right the first time it is used. A run that is asked to stop (Ctrl-C, SIGTERM, ...)
// waits for its commit to end (interruptions.hpp).
//
// Temporaries, backups, records and locks are named ".~zelmic-" + the run's name (its process
// number and a random part) + "-" + counter + ".tmp", ".old", ".jnl" or ".lck". After a successful commit, the run removes
// the files of that pattern in the folders it wrote to that dead runs left behind and no
// unfinished commit needs: a run that fails removes nothing but its own files.
//
// An input the run read and now replaces or deletes must be the file that was read
// (`expect_unchanged`): one changed or gone since (another size, time or file in its place,
// or none) fails the commit with its name, and every file stays as it was.
//
// Destinations are refused, with `SystemError` naming the culprit, when
// - a component of the path is longer than the file system takes, or the whole path is;
// - a folder on the way is a file, or the destination's folder may not be written;
// - the destination is a symbolic link (or a Windows reparse point), or a folder named on
//   its way is a link that leads anywhere but to a folder the user is in: the folder the
//   process started in, its working folder, the user's home folder or a folder holding one
//   of them (a working folder reached through a link is not refused);
// - the destination is a folder, or an existing file that may not be written (read-only),
//   or one this user may not replace (another user's file in a folder with the sticky bit);
// - a component of the path is a Windows device name ("CON", "nul.txt", "COM1", ...), on
//   every system, so that a run behaves the same wherever it runs.
//   Folders that exist already are the user's and are not judged so, only the folders a run
//   makes and the files it writes;
// A relative path and a full one ("/home/u/app/a.class", "C:\app\a.class") are checked
// alike, every folder named on the way looked at, so that both names of a file get the
// same answer. A file the run deletes (an input it consumes) is one it writes too, and is
// refused alike, device names apart.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/io/held_folders.hpp"

namespace Io {

// True for a file-name component that Windows reserves for a device whatever its case and
// extension: CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9 ("con", "Nul.txt", "com1.jad";
// trailing dots and blanks before the extension are ignored as Windows ignores them).
bool is_device_name(std::string_view component);

// The first component of the relative path that is a device name; empty when none is.
std::string device_component(std::string_view path);

class pending_writes {
public:
    // What `add_streamed` hands its filler: each `write` appends bytes to the temporary.
    class sink {
    public:
        virtual ~sink() = default;
        virtual void write(std::string_view bytes) = 0;
    };

    pending_writes();
    pending_writes(const pending_writes&) = delete;
    pending_writes& operator=(const pending_writes&) = delete;
    // Removes the temporaries of a run that did not commit.
    ~pending_writes();

    // Writes the bytes to a temporary beside `path`. A path given twice keeps the last bytes.
    void add(const std::string& path, std::string_view bytes);
    // The same for output too large to hold in memory: `fill` writes it through the sink.
    // A failure that `fill` raises removes the temporary and passes on unchanged.
    void add_streamed(const std::string& path, const std::function<void(sink&)>& fill);
    // Makes the missing folders on the way to `path` (a class in its package's folder), after
    // checking the path as `add` does. Folders made here are removed again, when empty, if
    // the run does not commit.
    void make_folders(const std::string& path);
    // A file removed once every destination has been replaced (an input the run consumes).
    // Ignored when it is one of the destinations or no longer exists then; checked with
    // `check_consumed` at the commit.
    void remove_on_commit(const std::string& path);
    // The file at `path` was read when it had the stamp `read` (taken before reading it); if
    // the commit replaces or removes it, it must still be that file.
    void expect_unchanged(const std::string& path, const file_stamp& read);
    // The same for a file about to be read now (with `stamp_before_reading`); nothing when
    // there is no file there.
    void expect_unchanged_from_now(const std::string& path);

    // Replaces the destinations in the order added, then removes the consumed files.
    void commit();
    // Removes every temporary; the destinations stay as they were. Never fails.
    void abandon() noexcept;

    // The destinations in the order added.
    std::vector<std::string> destinations() const;

    // Called with the path before each step of `commit` that the user can see (a rename
    // over a destination, the removal of a consumed file); a failure it raises fails that
    // step. Lets the tests make a late step fail as a full disk or a race would.
    std::function<void(const std::string&)> before_step;

private:
    struct folder_use;
    struct pending {
        std::string path;
        std::size_t folder = 0;
        std::string name;
        std::string temporary;  // empty once renamed over its destination
        file_id made;
    };
    struct made_folder {
        std::size_t parent = 0;
        std::string name;
        std::string path;
        file_id id;
    };
    std::vector<std::unique_ptr<folder_use>> folders_;
    std::map<std::string, std::size_t> folder_index_;
    std::vector<pending> pending_;
    std::vector<std::string> removals_;
    std::vector<made_folder> made_folders_;  // in the order made
    std::set<std::pair<std::size_t, std::string>> temporaries_;  // every temporary not yet renamed
    std::map<std::string, file_stamp> expected_;
    int cleaner_ = -1;
    bool committed_ = false;

    // The folder held for a run's files there: opened (links judged), locked and cleared of
    // dead runs' unfinished commits the first time.
    std::size_t use_folder(const std::string& folder);
    const held_folder& folder(std::size_t k) const;
    void remove_temporary(std::size_t folder, const std::string& name) noexcept;
    void release_folders() noexcept;
};

// Checks a destination as `add` does, without writing anything: `SystemError` for a
// symbolic link on its path (but a link to a folder the user is in), a file in place of a
// folder on it, a name too long, a folder, a read-only file or folder, a file this user may
// not replace, or a device name.
void check_destination(const std::string& path);

// Checks a file that the run will delete as `check_destination` checks a destination (a
// device name apart): a symbolic link in its place or in place of a folder on its path (as
// above), a read-only file or one this user may not remove, a folder that may not be
// written. A missing file passes. The tools that
// consume their inputs check each one when they read it, before any work is done.
void check_consumed(const std::string& path);

// The stamp of a file the run is about to read, for `expect_unchanged`; none when there is
// no file.
std::optional<file_stamp> stamp_before_reading(const std::string& path);


// Ignores the signal of a file-size limit (SIGXFSZ), so that a write over the limit fails
// with an error the run reports instead of killing the process halfway through a file.
// Every console tool does this at start-up; nothing happens where the signal does not exist.
void ignore_file_size_signal();

}  // namespace Io
