// Writing a tool's results without losing the user's files: every output is built in memory
// first, then written through `pending_writes` (toolkit/io/pending_writes.hpp): under
// temporary names beside their targets, renamed over them only when all were written, never
// through a symbolic link, to a folder, a read-only file or a device name; the inputs that no
// output replaced are deleted last. A failure before the renames leaves every existing file
// as it was.
#pragma once

#include <string>
#include <vector>

namespace Io {

struct output_file {
    std::string path;
    std::string bytes;
};

// Writes every file: all to temporary files first (a failure removes them again and is
// reported with the output's own path, for example a missing package folder as
// "p/A.class: No such file or directory", `SystemError`), then each renamed over its target.
// No folder is created. A tool that writes outputs as it makes them uses `pending_writes`
// itself.
void write_output_files(const std::vector<output_file>& outputs);

// Deletes the input files, except a file that is one of the outputs (compared by file
// identity: on a case-blind file system "A.class" and "a.class" are one file). A file named
// twice, or already gone, is skipped. `SystemError` when a deletion fails.
void delete_replaced_inputs(const std::vector<std::string>& inputs, const std::vector<output_file>& outputs);

}  // namespace Io
