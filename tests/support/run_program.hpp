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

// Runs `program` with `args` in folder `cwd` (empty: the current one).
program_result run_program(const std::string& program, const std::vector<std::string>& args,
                           const std::string& cwd = "");

// Runs `command` with /bin/sh -c, for pipelines and redirections.
program_result run_shell(const std::string& command);

// A fresh empty folder under the system's temporary folder, named after `tag`; the caller
// removes it.
std::string make_temp_folder(const std::string& tag);

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);

}  // namespace test_support
