// Runs a program as a child process and collects its exit status and the bytes it wrote
// to standard output and standard error. For the end-to-end tests of the console tools.
#pragma once

#include <string>
#include <vector>

namespace test_support {

struct program_result {
    int status = -1;
    std::string out;
    std::string err;
};

// Limits set on the child before it starts (setrlimit); -1 leaves a limit as it is.
struct program_limits {
    long long file_size = -1;      // bytes any one file may grow to (RLIMIT_FSIZE)
    long long address_space = -1;  // bytes of virtual memory (RLIMIT_AS)
    long long cpu_seconds = -1;    // processor time before the child is killed (RLIMIT_CPU)
    // Seconds of real time before the child is killed (status 128 + 9), for a run that could
    // wait for ever (on a pipe) without using the processor.
    long long wall_seconds = -1;
};

// Runs `program` with `args` in folder `cwd` (empty: the current one).
program_result run_program(const std::string& program, const std::vector<std::string>& args,
                           const std::string& cwd = "", const program_limits& limits = {});

// Runs `command` with /bin/sh -c, for pipelines and redirections.
program_result run_shell(const std::string& command);

// A fresh empty folder under the system's temporary folder, named after `tag`; the caller
// removes it.
std::string make_temp_folder(const std::string& tag);

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);

}  // namespace test_support
