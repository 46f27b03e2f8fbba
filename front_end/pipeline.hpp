// The window-free part of the compression pipeline: the tools of each target,
// the messages for their exit statuses, the child command lines with their
// limits and response files, and the path checks of the work folder. Texts are
// code page 932.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "front_end/text.hpp"

namespace Front_end {

// The three tools of a target, in the order they run (phase 1, 2, 3).
enum class Tool { name_shortener, class_merger, stack_map_tool };

// The program file name of `tool` for `target`, e.g. "zelmicp30.exe".
std::string tool_program(Target target, Tool tool);

// The message for a tool's exit status 1 to 15; any other status (a status that
// could not be read, a child that did not start) gets the text of status 15.
std::string exit_code_message(int status);

// "%s(Phase = %d)" with exit_code_message(status) and the phase.
std::string phase_error_text(int phase, int status);

// Whether the packing step packs a file of this name: its last four
// characters are none of ".jar", ".jam", ".jad", ".kjx", compared without
// regard to case.
bool is_packed(std::string_view name);

// The path of a descriptor's jar: `descriptor` with its last character
// replaced by "r".
std::string jar_path_of(std::string_view descriptor);

// The part of `path` after its last "\" (all of it when it holds none).
std::string file_name_of(std::string_view path);

// Whether `path` is `folder` or lies below it; ASCII letters compare without
// regard to case, the second bytes of double-byte characters as they are.
// Both are full paths without "." or ".." parts.
bool is_inside(std::string_view folder, std::string_view path);

// The limits a child's command line is built for.
constexpr std::size_t max_tool_arguments = 256;    // words after the program
constexpr std::size_t max_command_line = 8192;     // bytes, the terminator included

// The command line of a child: the program and every argument, each in double
// quotes, separated by blanks; nothing inside is escaped.
std::string command_line(std::string_view program, const std::vector<std::string>& arguments);

// Whether `program` with `arguments` stays within the limits above.
bool fits_limits(std::string_view program, const std::vector<std::string>& arguments);

// The text of a response file that lists `files` for a console tool: one file a
// line in double quotes (the tools' frame reads it as one word each).
std::string tool_response_text(const std::vector<std::string>& files);

// The text of a response file that lists `files` (paths relative to the work
// folder) for the jar tool: one file a line, with "/" between its folders, in
// double quotes only when it holds a blank, "#" or "'".
std::string jar_response_text(const std::vector<std::string>& files);

}  // namespace Front_end
