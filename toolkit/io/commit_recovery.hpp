// What a run does before it looks at any input: it holds every folder it will read or write,
// waits for any other run working in one of them, and puts right every commit that a killed
// run left there.
//
// A killed commit is put right by its records (commit_journal.hpp). The record of its first
// folder decides: saying that every step was made, the hidden names and records go, as the
// run would have removed them; saying otherwise, every step is undone in every folder of the
// commit; gone, the commit never began or had ended, and the record found is all that is left.
// The folders of the commit are found again by their full paths, or, after the project folder
// has moved or been renamed, by their places relative to the folder the record was found in;
// either way only while each is still the folder it was. Where the outcome cannot be learned
// (the first folder cannot be found) or a step would be undone in a folder that cannot be
// found, nothing is changed: the run refuses and says which folder to put back.
//
// A record is outside input. The run refuses, naming it, a record that is not cut short and
// still cannot be followed (a name outside its folder, a folder without a record of the same
// run), and a record or a dead run's lock that belongs to another user.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/io/held_folders.hpp"

namespace Io {

// Puts right every dead run's commit that left a record in the folder, in every folder that
// commit touched. Done once for a folder that `run_folders` holds, or that has not changed
// since it was last looked at. True when anything was changed. Throws `SystemError` for a
// record the run may not follow or a commit whose outcome cannot be learned; nothing is then
// changed.
bool recover_dead_commits(const held_folder& folder);

// Removes the files that dead runs of this user left in the folder and that no unfinished
// commit needs (no record of their run is there). Never fails.
void sweep_dead_runs(const held_folder& folder) noexcept;

// The folders of a run that works in `work` ("." or the folder it changes to) on the files
// `paths` (named from there), and `work` itself, named from the folder the process started
// in: "" or ending in a separator.
std::vector<std::string> folders_of_run(const std::string& work, const std::vector<std::string>& paths);

// The folders of one run, held from before it reads its first input until it ends. No two
// runs of the tools work in one folder at once: a run that finds another working in one of
// its folders waits for it to end, after saying so through `waiting` (the folder's path).
class run_folders {
public:
    // `folders` as a run names them ("" for the working folder, or ending in a separator);
    // a folder that does not exist yet is left out, and one named twice is held once.
    explicit run_folders(const std::vector<std::string>& folders,
                         const std::function<void(const std::string&)>& waiting = nullptr);
    ~run_folders();
    run_folders(const run_folders&) = delete;
    run_folders& operator=(const run_folders&) = delete;

    // True when a dead run's commit was put right in them: what the folders list has changed.
    bool put_back_any() const { return changed_; }

private:
    struct held;
    std::vector<std::unique_ptr<held>> held_;
    bool changed_ = false;
};

}  // namespace Io
