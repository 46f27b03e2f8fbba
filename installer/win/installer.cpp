/*
 * The installer's dialog and application. init_instance starts COM, reads the shell folders and
 * the program files folder into the dialog's Process_values, then runs the dialog modally. The
 * dialog offers a destination built from those values. Its install button writes each carried
 * program in table order, then makes the Programs and desktop shortcuts. The dialog ends only when
 * all of that succeeds; any failure leaves it open after a warning.
 */
#include "installer/win/installer.hpp"

#include <objbase.h>

#include "front_end/win/helpers.hpp"
#include "installer/install_plan.hpp"
#include "installer/win/resource.h"

namespace Installer {

namespace {

// Errors reading the local machine key are passed to Front_end::show_error_code.
std::string read_program_files_dir() {
  Front_end::System_registry_key local_machine(HKEY_LOCAL_MACHINE);
  return find_program_files_dir(local_machine, Front_end::show_error_code);
}

}  // namespace

}  // namespace Installer

using namespace Installer;

CInstallerDlg::CInstallerDlg() : Win::Dialog(IDD_INSTALLER_DIALOG) {
  icon = LoadIconA(Win::Application::instance(), MAKEINTRESOURCEA(IDR_MAINFRAME));
  small_icon = static_cast<HICON>(LoadImageA(Win::Application::instance(), MAKEINTRESOURCEA(IDR_MAINFRAME),
                                             IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                             GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
}

bool CInstallerDlg::on_init_dialog() {
  SendMessageA(handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageA(handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon ? small_icon : icon));
  // program_files_dir is filled in before do_modal, so it is set by the time the dialog
  // initialises.
  set_item_text(IDC_DESTINATION, default_destination(process_values.program_files_dir));
  return true;
}

bool CInstallerDlg::on_command(int id, int notification) {
  if (id == IDC_INSTALL && notification == BN_CLICKED) {
    on_install();
    return true;
  }
  return false;
}

bool CInstallerDlg::on_paint() {
  // Draws only while minimised; otherwise returning false leaves painting to the default handling.
  if (!IsIconic(handle())) return false;
  Win::paint_minimised_icon(handle(), icon);
  return true;
}

void CInstallerDlg::on_install() {
  // If destination_of rejects the entry, the empty-field warning is shown and nothing is written.
  auto destination = destination_of(item_text(IDC_DESTINATION, 1024));
  if (!destination) {
    Win::message_box("フォルダーが入力されていません。", MB_ICONWARNING, handle());
    return;
  }
  for (const auto& file : embedded_files) {
    if (!write_resource_file(handle(), destination->folder, file.resource_id, file.file_name)) return;
  }
  // The shortcut in the Programs menu first, then the one on the desktop.
  std::string target = destination->folder + front_end_file;
  // An empty shell folder gives no shortcut path. It is marked skipped so completion_message can
  // mention it.
  bool skipped[2] = {false, false};
  const std::string* folders[2] = {&process_values.shell_folders.programs,
                                   &process_values.shell_folders.desktop};
  for (int i = 0; i < 2; ++i) {
    auto shortcut = shortcut_path(*folders[i]);
    if (!shortcut) {
      skipped[i] = true;
    } else if (!create_shortcut(target, destination->working_folder, *shortcut)) {
      Win::message_box(shortcut_failure_message(*shortcut), MB_ICONWARNING, handle());
      return;
    }
  }
  Win::message_box(completion_message(skipped[0], skipped[1]), MB_ICONINFORMATION, handle());
  // Reached only after every write succeeded; each failure returns earlier and keeps the dialog
  // open.
  end(IDOK);
}

void CInstallerApp::init_instance() {
  CInstallerDlg dialog;
  // COM serves the shortcuts; it is set up here on its own, whatever the
  // registry reads below find.
  HRESULT com = CoInitialize(nullptr);
  dialog.process().shell_folders = Front_end::read_shell_folders();
  dialog.process().program_files_dir = read_program_files_dir();
  dialog.do_modal();
  // COM is released only if this call started it.
  if (SUCCEEDED(com)) CoUninitialize();
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  CInstallerApp application;
  return application.run();
}
