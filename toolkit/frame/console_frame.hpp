// The frame every console tool runs in: command-line expansion ("@" response files and
// wildcards), module start-up in a fixed order, the usage check, the failure table that
// turns the fifteen failure kinds into a message and an exit status, the report of an
// uncaught failure, and the exit step that flushes all output.
//
// Broken class files that the readers refuse with kinds of their own (a pool index outside
// the pool, code operands past the end of the code, a negative switch size, attributes
// nested too deep) end like the table's class format errors: "class format error: " and the
// reader's detail, status 2 for the pool and 1 for the others. A write over a file-size
// limit fails with its system error instead of killing the tool (the signal is ignored).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/hierarchy/hierarchy.hpp"

namespace Frame {

struct tool {
    // Text printed right after the program name when there are too few arguments.
    std::string usage;
    // Fewest arguments (words after the program name).
    std::size_t fewest_arguments = 0;
    // The stack map tool prints the verifier's failure code after "verification failure".
    bool print_verification_code = false;
    // Start-up of the modules after the toolkit's, if any.
    std::function<void()> start_modules;
    // The target library of the tool, from which the environment of the run is built (an
    // empty environment without one).
    const Hierarchy::library_data* library = nullptr;
    // The folders the run will read or write, from the expanded words (program name first),
    // as named from the folder the process started in ("" or ending in a separator). Before
    // the run looks at any input, each is held for the whole run, waited for while another
    // run works in it, and cleared of what killed runs left there (`Io::run_folders`).
    std::function<std::vector<std::string>(const std::vector<std::string>&)> folders_of_run;
    // The driver's run; gets the expanded words, program name first, and the environment.
    std::function<void(const std::vector<std::string>&, Hierarchy::environment&)> run;
};

// Expands the command line: "@file" words become the words of that file (expanded again),
// words with "*" or "?" that name no entry become the matching folder entries (or stay as
// written when nothing matches); a word that names an entry stays that entry. Throws expansion_failure when a response file cannot be opened or read as a
// regular file (a folder, a device such as /dev/zero, a pipe), when it is being expanded
// already (a file that names itself, directly or through others), when response files nest
// deeper than the limit and when the response files of one command line add up to more
// bytes than the budget (one huge file, or a few files naming each other over and over).
struct expansion_failure {
    std::string name;
};
inline constexpr int response_file_nesting_limit = 16;
// A list of every class of the largest application runs to some hundred kilobytes; 4 MiB is
// far past any real command line and still read in a moment.
inline constexpr std::size_t response_file_budget = 4u << 20;
std::vector<std::string> expand_arguments(const std::vector<std::string>& words);

// Splits the contents of a response file into words by the quoting rules.
std::vector<std::string> response_file_words(const std::string& contents);

// The whole life of a console tool process; never returns.
[[noreturn]] int console_main(int argc, char** argv, const tool& t);

// The exit step: flush everything, then end the process with the status.
[[noreturn]] void exit_step(int status);

}  // namespace Frame
