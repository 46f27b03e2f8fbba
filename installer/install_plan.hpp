// What an install writes and where: the embedded programs in their order, the
// destination and working folders taken from the typed folder, the shortcuts
// and the texts of the install's messages. Texts are code page 932.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "front_end/registry_reads.hpp"

namespace Installer {

// One program carried in the installer's file as a resource of type "Binary".
struct Embedded_file {
  int resource_id;
  const char* file_name;
};

// The programs in the order they are written; the front end comes last.
extern const std::array<Embedded_file, 18> embedded_files;

// The program the shortcuts start, and the name of both shortcuts.
constexpr const char* front_end_file = "zelmicui.exe";
constexpr const char* shortcut_name = "Java Zelmic.lnk";

struct Destination {
  std::string folder;          // where the files go, ending with "\"
  std::string working_folder;  // the shortcuts' working folder
  bool operator==(const Destination&) const = default;
};

// The destination of the folder typed into the dialog; nothing when it is empty.
// The folder gets a final "\" unless it has one (a "\" that is the second byte
// of a double-byte character does not count); the working folder is the typed
// one without its final "\", except that a drive's or the current drive's root
// keeps it ("C:\", "\"), since "C:" alone names the drive's current folder.
std::optional<Destination> destination_of(std::string_view typed);

// The shortcut file in a shell folder; nothing when the folder is unknown
// (empty), rather than a shortcut at the root of the current drive.
std::optional<std::string> shortcut_path(std::string_view shell_folder);

// The description of a shortcut to `target`: "Shortcut to <target>".
std::string shortcut_description(std::string_view target);

// The message of a finished install: "インストールは正常に行われました。", followed
// by a line for each shortcut that was left out for want of its folder.
std::string completion_message(bool programs_skipped, bool desktop_skipped);

// The message of a shortcut that could not be made.
std::string shortcut_failure_message(std::string_view path);

// The value "ProgramFilesDir" of "SOFTWARE\Microsoft\Windows\CurrentVersion"
// under `local_machine`; empty when it cannot be read (each failed read
// reported with place 1010 to 1012).
std::string find_program_files_dir(Front_end::Registry_key& local_machine, const Front_end::Error_report& report);

// The destination offered when the dialog opens: `program_files` + "\Java Zelmic".
std::string default_destination(std::string_view program_files);

}  // namespace Installer
