/*
 * Runs the front end. CZelmicUiApp::init_instance finds the JDK, its jar tool and the user's shell
 * folders, stops with a warning if any of them is missing, and records them in the dialog's
 * Process_values before showing the main dialog modally. On init the dialog sets its icons, the
 * about entry and the default choices. It then keeps the compress button enabled only while the
 * descriptor field holds text, mirrored in compress_enabled. target, normal_level and
 * descriptor_path give the compression its choices.
 */
#include "front_end/win/zelmicui.hpp"

#include "front_end/win/helpers.hpp"
#include "front_end/win/resource.h"

namespace Zelmicui {

namespace {

// The folder of the running program, ending with "\".
std::string find_program_folder() {
  // A failure, or a length that fills the buffer (a truncated path), gives an empty folder.
  char program[MAX_PATH * 2] = "";
  DWORD length = GetModuleFileNameA(nullptr, program, sizeof program);
  if (length == 0 || length >= sizeof program) return {};
  char full[MAX_PATH * 2] = "";
  // Makes the module path full before folder_of cuts off the file name.
  length = GetFullPathNameA(program, sizeof full, full, nullptr);
  if (length == 0 || length >= sizeof full) return {};
  return Front_end::folder_of(full);
}

void warn(const char* text) { Win::message_box(text, MB_ICONWARNING); }

}  // namespace

}  // namespace Zelmicui

using namespace Zelmicui;

CAboutDlg::CAboutDlg(HWND parent) : Win::Dialog(IDD_ABOUTBOX, parent) {}

CZelmicUiDlg::CZelmicUiDlg() : Win::Dialog(IDD_ZELMICUI_DIALOG) {
  icon = LoadIconA(Win::Application::instance(), MAKEINTRESOURCEA(IDR_MAINFRAME));
  // The small icon is loaded at the system's small-icon size; if this fails, on_init_dialog falls
  // back to the big icon.
  small_icon = static_cast<HICON>(LoadImageA(Win::Application::instance(), MAKEINTRESOURCEA(IDR_MAINFRAME),
                                             IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                             GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
}

bool CZelmicUiDlg::on_init_dialog() {
  HMENU system_menu = GetSystemMenu(handle(), FALSE);
  char about[256] = "";
  LoadStringA(Win::Application::instance(), IDS_ABOUTBOX, about, sizeof about);
  // The about entry is added only when both the system menu and the string resource are available.
  if (system_menu && about[0] != '\0') {
    AppendMenuA(system_menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(system_menu, MF_STRING, IDM_ABOUTBOX, about);
  }
  SendMessageA(handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageA(handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon ? small_icon : icon));
  progress_bar.bind(item(IDC_PROGRESS));
  // Defaults are the normal level and the standard target. Compress starts disabled, and the flag
  // is kept in step with the button.
  check(IDC_LEVEL_NORMAL);
  check(IDC_TARGET_STANDARD);
  enable(IDC_COMPRESS, false);
  compress_enabled = false;
  return true;
}

bool CZelmicUiDlg::on_command(int id, int notification) {
  if (id == IDC_CHOOSE_APPLICATION && notification == BN_CLICKED) {
    on_choose_application();
    return true;
  }
  if (id == IDC_DESCRIPTOR && notification == EN_CHANGE) {
    on_descriptor_edit_change();
    return true;
  }
  if (id == IDC_COMPRESS && notification == BN_CLICKED) {
    on_compress();
    return true;
  }
  return false;
}

bool CZelmicUiDlg::on_sys_command(WPARAM command) {
  // The low four bits of a system command are masked off before comparing, so IDM_ABOUTBOX must
  // keep them clear.
  if ((command & 0xFFF0) != IDM_ABOUTBOX) return false;
  // A temporary about box, modal over the main dialog, which its OK or Cancel ends through the
  // default handling.
  CAboutDlg(handle()).do_modal();
  return true;
}

bool CZelmicUiDlg::on_paint() {
  // Draws only while the dialog is minimised; otherwise false leaves painting to the default
  // handling.
  if (!IsIconic(handle())) return false;
  Win::paint_minimised_icon(handle(), icon);
  return true;
}

Front_end::Target CZelmicUiDlg::target() const {
  using Front_end::Target;
  // The first checked button in this order decides; when none of these four is checked, the target
  // is standard.
  if (is_checked(IDC_TARGET_PHASE30)) return Target::kddi_phase30;
  if (is_checked(IDC_TARGET_PHASE25)) return Target::kddi_phase25;
  if (is_checked(IDC_TARGET_505I)) return Target::docomo_505i;
  if (is_checked(IDC_TARGET_504I)) return Target::docomo_504i;
  return Target::standard;
}

bool CZelmicUiDlg::normal_level() const { return is_checked(IDC_LEVEL_NORMAL); }

std::string CZelmicUiDlg::descriptor_path() const { return item_text(IDC_DESCRIPTOR, 1000); }

void CZelmicUiDlg::on_choose_application() {
  // The filter follows the currently selected target. Cancelling leaves the field and the button
  // unchanged.
  auto chosen = Win::choose_file_to_open(handle(), Front_end::application_filter(target()));
  if (!chosen) return;
  set_item_text(IDC_DESCRIPTOR, *chosen);
  if (!compress_enabled) {
    enable(IDC_COMPRESS, true);
    compress_enabled = true;
  }
}

void CZelmicUiDlg::on_descriptor_edit_change() {
  // Uses the same 1000-byte limit as descriptor_path. Comparing with the flag calls EnableWindow
  // only when the state actually changes.
  bool empty = item_text(IDC_DESCRIPTOR, 1000).empty();
  if (empty && compress_enabled) {
    enable(IDC_COMPRESS, false);
    compress_enabled = false;
  } else if (!empty && !compress_enabled) {
    enable(IDC_COMPRESS, true);
    compress_enabled = true;
  }
}

void CZelmicUiApp::init_instance() {
  CZelmicUiDlg dialog;
  // Filled before do_modal, so every handler sees these values.
  Process_values& process = dialog.process();

  process.jdk_home = Front_end::find_jdk_home();
  // Each missing prerequisite returns before the dialog shows, and run still returns 0.
  if (process.jdk_home.empty()) {
    warn("Sun JDK が見つかりません。Sun JDK をインストールしてから利用してください。");
    return;
  }
  process.jar_tool_path = process.jdk_home + "\\bin\\jar.exe";
  // Checks only that something exists at that path.
  if (GetFileAttributesA(process.jar_tool_path.c_str()) == INVALID_FILE_ATTRIBUTES) {
    warn("JAR.EXE が見つかりません。Sun JDK をインストールしてから利用してください。");
    return;
  }
  process.shell_folders = Front_end::read_shell_folders();
  if (process.shell_folders.programs.empty()) {
    warn("Windows ディレクトリが見つかりません。");
    return;
  }
  // Not checked here, and empty when the program's path could not be read.
  process.program_folder = find_program_folder();

  dialog.do_modal();
}

// The parameters go unused because Application::instance fetches the module handle itself.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  CZelmicUiApp application;
  return application.run();
}
