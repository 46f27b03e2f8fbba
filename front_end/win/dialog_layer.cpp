/*
 * Wraps the code-page Win32 calls that the windowed programs use. Application keeps the title that
 * message boxes show as their caption, and its run sets up the common controls before calling
 * init_instance. Dialog::do_modal passes the object's address to DialogBoxParamA; procedure stores
 * it in the window's DWLP_USER slot on WM_INITDIALOG and routes every later message through
 * handle_message to the virtual handlers. The item helpers use the window handle set there, which
 * is null until then. Progress_bar, the minimised-icon painter and the file-open dialog are
 * free-standing helpers for dialog subclasses.
 */
#include "front_end/win/dialog_layer.hpp"

#include <commctrl.h>
#include <commdlg.h>

#include <vector>

#include "front_end/text.hpp"

namespace Win {

namespace {

// Shared by message_box and Application::title; the most recently constructed Application replaces
// it.
const char* application_title = "";

}  // namespace

// Only the pointer is stored, so the title must outlive every message box; the subclass passes a
// string literal.
Application::Application(const char* title) { application_title = title; }

int Application::run() {
  // Registers the progress bar and standard control classes before any dialog resource that uses
  // them is created.
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  init_instance();
  // The exit code is 0 whatever init_instance does.
  return 0;
}

// A null name gives the executable's own module, from which the dialog, icon and string resources
// are loaded.
HINSTANCE Application::instance() { return GetModuleHandleA(nullptr); }

const char* Application::title() { return application_title; }

int message_box(const std::string& text, UINT icon, HWND owner) {
  return MessageBoxA(owner, text.c_str(), application_title, MB_OK | icon);
}

Dialog::Dialog(int resource_id, HWND parent) : resource_id(resource_id), parent(parent) {}

// Blocks until end() runs. The this pointer travels as the init parameter so procedure can find
// the object, and the value given to end is returned; for OK and Cancel that value is the button's
// id.
INT_PTR Dialog::do_modal() {
  return DialogBoxParamA(Application::instance(), MAKEINTRESOURCEA(resource_id), parent, procedure,
                         reinterpret_cast<LPARAM>(this));
}

void Dialog::end(INT_PTR result) { EndDialog(window, result); }

std::string Dialog::item_text(int id, std::size_t limit) const {
  // The buffer holds limit bytes plus the terminating NUL, so with limit 1000 at most 1000 bytes
  // come back; a zero or negative length gives an empty string.
  std::vector<char> text(limit + 1, '\0');
  int length = GetDlgItemTextA(window, id, text.data(), static_cast<int>(text.size()));
  return std::string(text.data(), length > 0 ? length : 0);
}

void Dialog::set_item_text(int id, const std::string& text) { SetDlgItemTextA(window, id, text.c_str()); }

bool Dialog::is_checked(int id) const { return IsDlgButtonChecked(window, id) == BST_CHECKED; }

void Dialog::check(int id, bool on) { CheckDlgButton(window, id, on ? BST_CHECKED : BST_UNCHECKED); }

void Dialog::enable(int id, bool on) { EnableWindow(item(id), on ? TRUE : FALSE); }

// Messages that arrive before WM_INITDIALOG find no pointer in DWLP_USER yet, and they return
// FALSE, which leaves them to the default handling.
INT_PTR CALLBACK Dialog::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    auto* dialog = reinterpret_cast<Dialog*>(lparam);
    // The pointer is stored first so that messages sent during on_init_dialog already reach the
    // object.
    SetWindowLongPtrA(window, DWLP_USER, lparam);
    // This is set before handle_message so that on_init_dialog can use handle() and the item
    // helpers.
    dialog->window = window;
    return dialog->handle_message(message, wparam, lparam);
  }
  auto* dialog = reinterpret_cast<Dialog*>(GetWindowLongPtrA(window, DWLP_USER));
  return dialog ? dialog->handle_message(message, wparam, lparam) : FALSE;
}

INT_PTR Dialog::handle_message(UINT message, WPARAM wparam, LPARAM /*lparam*/) {
  switch (message) {
    case WM_INITDIALOG:
      return on_init_dialog() ? TRUE : FALSE;
    case WM_COMMAND: {
      int id = LOWORD(wparam);
      // A subclass's handler takes precedence; only an OK or Cancel that no handler took ends the
      // dialog.
      if (on_command(id, HIWORD(wparam))) return TRUE;
      if (id == IDOK || id == IDCANCEL) {
        end(id);
        return TRUE;
      }
      return FALSE;
    }
    case WM_SYSCOMMAND:
      return on_sys_command(wparam) ? TRUE : FALSE;
    case WM_PAINT:
      return on_paint() ? TRUE : FALSE;
    case WM_QUERYDRAGICON:
      // One of the messages whose result the dialog procedure returns directly.
      return reinterpret_cast<INT_PTR>(on_query_drag_icon());
    default:
      return FALSE;
  }
}

void Progress_bar::set_pos(int position) {
  // Until bind gives it a control, an update is dropped.
  if (window) SendMessageA(window, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

void paint_minimised_icon(HWND window, HICON icon) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  // The system erases the icon's background in the device context before the icon is drawn.
  SendMessageA(window, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  RECT client;
  GetClientRect(window, &client);
  // Centres the icon: a client width of 36 and an icon width of 32 give (36 - 32 + 1) / 2 = 2.
  int x = (client.right - client.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
  int y = (client.bottom - client.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
  DrawIcon(dc, x, y, icon);
  EndPaint(window, &paint);
}

std::optional<std::string> choose_file_to_open(HWND owner, const std::string& filter) {
  std::string system_form = Front_end::system_filter(filter);
  system_form.push_back('\0');  // the filter list ends with two NULs in any case
  // The path starts empty, so the dialog offers no initial name. nMaxFile covers all 1024 bytes,
  // and a chosen path that does not fit makes GetOpenFileNameA fail.
  char path[1024] = "";
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = system_form.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path;
  dialog.nMaxFile = sizeof path;
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  // Cancel and failure both give nullopt.
  if (!GetOpenFileNameA(&dialog)) return std::nullopt;
  return std::string(path);
}

}  // namespace Win
