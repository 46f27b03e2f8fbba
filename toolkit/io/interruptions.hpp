// Ctrl-C, Ctrl-Break, closing the console, SIGINT, SIGTERM and SIGHUP.
//
// A run that is asked to stop before its commit ends as a failure that leaves every file as
// it was: the temporaries and folders it made go, then the process ends with status 10 and
// "interrupted". Asked during a commit (or while it puts back a dead run's files), it waits
// until that is over, the files being the original or the complete result, and then ends so.
//
// The files a run makes are registered here while it makes them, under the same lock that a
// commit holds for its whole length; whoever ends the process takes that lock first.
#pragma once

#include <functional>
#include <mutex>

namespace Io {

// Starts handling the requests to stop. Called once by every console tool at start-up,
// before any other thread is started.
void handle_interruptions();

// True once the run was asked to stop.
bool interruption_requested();

// Ends the process as an interrupted run (see above); a commit that was asked to stop before
// it began calls this instead of beginning.
[[noreturn]] void end_interrupted();

// Held while a commit (or the undoing of a dead run's commit) runs, and while a file is made
// and registered: an interruption waits for it.
std::recursive_mutex& commit_lock();

// A commit, or the putting back of a dead run's commit: holds the commit lock for its length.
// A request to stop that came meanwhile ends the run (as `end_interrupted`) as soon as the
// outermost section is over, in the thread that ran it, so that the tool never goes on to
// end as if it had not been asked.
class commit_section {
public:
    commit_section();
    ~commit_section();
    commit_section(const commit_section&) = delete;
    commit_section& operator=(const commit_section&) = delete;
};

// What an interruption removes before the process ends: each registered cleaner runs with
// the commit lock held. `add_cleaner` returns a number for `remove_cleaner`.
int add_cleaner(std::function<void()> clean);
void remove_cleaner(int number);

}  // namespace Io
