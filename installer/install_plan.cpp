/*
 * Holds the installer's plan as functions over strings: the table of embedded programs, the
 * destination and working folders derived from the typed folder, the shortcut paths and
 * description, and the message texts. Only find_program_files_dir reads a registry, and it does so
 * through any Registry_key it is given, so nothing here touches files.
 */
#include "installer/install_plan.hpp"

#include "front_end/text.hpp"

namespace Installer {

// The test expects 18 distinct ids and names with the front end last; adding an entry means
// changing the size here and in the header.
const std::array<Embedded_file, 18> embedded_files = {{
    {130, "zelmic.exe"},
    {134, "zelmic504.exe"},
    {137, "zelmic505.exe"},
    {140, "zelmicp25.exe"},
    {141, "zelmicp30.exe"},
    {132, "corlet.exe"},
    {135, "corlet504.exe"},
    {138, "corlet505.exe"},
    {144, "corletp25.exe"},
    {145, "corletp30.exe"},
    {131, "brevix.exe"},
    {136, "brevix504.exe"},
    {139, "brevix505.exe"},
    {146, "brevixp25.exe"},
    {147, "brevixp30.exe"},
    {142, "kapsor.exe"},
    {143, "unkapsor.exe"},
    {133, "zelmicui.exe"},
}};

namespace {

bool ends_with_backslash(std::string_view path) {
  // last_backslash is used rather than the last byte, so a "\" that is the second byte of a
  // double-byte character does not count.
  return !path.empty() && Front_end::last_backslash(path) == path.size() - 1;
}

// "X:" alone: a drive without a folder.
bool is_drive(std::string_view path) { return path.size() == 2 && path[1] == ':'; }

}  // namespace

std::optional<Destination> destination_of(std::string_view typed) {
  if (typed.empty()) return std::nullopt;
  Destination destination;
  std::string folder(typed);
  std::string working(typed);
  // Example: "C:" gives the folder "C:\", and its working "C:" is a drive, so it becomes "C:\"
  // again; "\" leaves working empty, which also becomes "\".
  if (ends_with_backslash(folder)) {
    working.pop_back();
  } else {
    folder += '\\';
  }
  if (working.empty() || is_drive(working)) working += '\\';
  destination.folder = std::move(folder);
  destination.working_folder = std::move(working);
  return destination;
}

std::optional<std::string> shortcut_path(std::string_view shell_folder) {
  if (shell_folder.empty()) return std::nullopt;
  // The "\" is always inserted, so a shell folder that already ends with "\" gives a doubled
  // separator.
  return std::string(shell_folder) + "\\" + shortcut_name;
}

std::string shortcut_description(std::string_view target) { return "Shortcut to " + std::string(target); }

std::string completion_message(bool programs_skipped, bool desktop_skipped) {
  std::string message = "インストールは正常に行われました。";
  if (programs_skipped)
    message += "\nプログラム メニューのフォルダーが見つからないため、プログラム メニューのショートカットは作成していません。";
  if (desktop_skipped)
    message += "\nデスクトップのフォルダーが見つからないため、デスクトップのショートカットは作成していません。";
  return message;
}

std::string shortcut_failure_message(std::string_view path) {
  return "ショートカット " + std::string(path) + " を作成できません。";
}

std::string find_program_files_dir(Front_end::Registry_key& local_machine, const Front_end::Error_report& report) {
  // Index 0 is the text for the single name requested; the places from 1010 onward are reported by
  // read_named_texts.
  return Front_end::read_named_texts(local_machine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
                                     {"ProgramFilesDir"}, report, 1010)[0];
}

std::string default_destination(std::string_view program_files) {
  // An empty program_files is not checked, so it gives "\Java Zelmic".
  return std::string(program_files) + "\\Java Zelmic";
}

}  // namespace Installer
