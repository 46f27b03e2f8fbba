// zelmicui, the front end: its application object, main dialog and about box.
#pragma once

#include <string>

#include "front_end/registry_reads.hpp"
#include "front_end/text.hpp"
#include "front_end/win/dialog_layer.hpp"

namespace Zelmicui {

// Values read once at start, before the main dialog shows, and kept by it.
struct Process_values {
  std::string jdk_home;
  std::string jar_tool_path;   // JDK home + "\bin\jar.exe"
  std::string program_folder;  // the program file's folder, ending with "\"
  Front_end::Shell_folders shell_folders;
};

}  // namespace Zelmicui

class CAboutDlg : public Win::Dialog {
 public:
  explicit CAboutDlg(HWND parent);
};

class CZelmicUiDlg : public Win::Dialog {
 public:
  CZelmicUiDlg();

  // What a compression reads from the dialog.
  Front_end::Target target() const;
  bool normal_level() const;  // "標準" rather than "高"
  std::string descriptor_path() const;
  Win::Progress_bar& progress() { return progress_bar; }
  // The values the application read at start; filled in before do_modal.
  Zelmicui::Process_values& process() { return process_values; }
  const Zelmicui::Process_values& process() const { return process_values; }

 protected:
  bool on_init_dialog() override;
  bool on_command(int id, int notification) override;
  bool on_sys_command(WPARAM command) override;
  bool on_paint() override;
  HICON on_query_drag_icon() override { return icon; }

 private:
  void on_choose_application();
  void on_descriptor_edit_change();
  // The compress button's handler: runs the compression of the chosen
  // application (compress.cpp).
  void on_compress();

  HICON icon;
  HICON small_icon;
  bool compress_enabled = false;
  // A compression is running: messages are answered while a tool runs, and a
  // click among them must not start a second one.
  bool compressing = false;
  Win::Progress_bar progress_bar;
  Zelmicui::Process_values process_values;
};

class CZelmicUiApp : public Win::Application {
 public:
  CZelmicUiApp() : Win::Application("zelmicui") {}

 protected:
  void init_instance() override;
};
