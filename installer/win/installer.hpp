// The installer: its application object and its one dialog, which writes the
// suite's programs into the chosen folder and makes the shortcuts to the
// front end.
#pragma once

#include <string>

#include "front_end/registry_reads.hpp"
#include "front_end/win/dialog_layer.hpp"

namespace Installer {

// Values read once at start, before the dialog shows, and kept by it.
struct Process_values {
  Front_end::Shell_folders shell_folders;
  std::string program_files_dir;
};

// Writes the program carried as resource `resource_id` of type "Binary" to
// `folder` (ending with "\") + `file_name`, creating the missing folders. A
// failure is shown in a message box owned by `owner`.
bool write_resource_file(HWND owner, const std::string& folder, int resource_id, const std::string& file_name);

// Writes `count` bytes to `path`, replacing a file there.
bool write_bytes_file(const void* bytes, unsigned long count, const std::string& path);

// Makes the shortcut file `shortcut` to `target` with the working folder
// `working_folder` and the description "Shortcut to <target>"; false when
// the system could not make or save it.
bool create_shortcut(const std::string& target, const std::string& working_folder, const std::string& shortcut);

}  // namespace Installer

class CInstallerDlg : public Win::Dialog {
 public:
  CInstallerDlg();

  // The values the application read at start; filled in before do_modal.
  Installer::Process_values& process() { return process_values; }

 protected:
  bool on_init_dialog() override;
  bool on_command(int id, int notification) override;
  bool on_paint() override;
  HICON on_query_drag_icon() override { return icon; }

 private:
  // The install button's handler.
  void on_install();

  HICON icon;
  HICON small_icon;
  Installer::Process_values process_values;
};

class CInstallerApp : public Win::Application {
 public:
  CInstallerApp() : Win::Application("installer") {}

 protected:
  void init_instance() override;
};
