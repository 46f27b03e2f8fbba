// A small layer over the Win32 API for the windowed programs: an application
// object, modal dialogs with their handlers, the file-open dialog, a progress
// bar and message boxes. Every text is code page 932 and every call is the
// code-page ("A") form of the system's function.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace Win {

// The program's application object: init_instance runs the program (showing
// its main dialog) and its result does not matter; run is called from WinMain.
class Application {
 public:
  explicit Application(const char* title);
  virtual ~Application() = default;
  int run();
  static HINSTANCE instance();
  static const char* title();

 protected:
  virtual void init_instance() = 0;
};

// Shows `text` in a message box owned by `owner` (the program's title as
// caption) with `icon` (MB_ICONWARNING, MB_ICONINFORMATION) and an OK button.
int message_box(const std::string& text, UINT icon, HWND owner = nullptr);

// A modal dialog from a dialog resource. Handlers return true when they have
// handled the message; otherwise the default handling applies (OK and Cancel
// end the dialog with their id).
class Dialog {
 public:
  Dialog(int resource_id, HWND parent = nullptr);
  virtual ~Dialog() = default;
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  INT_PTR do_modal();
  void end(INT_PTR result);
  HWND handle() const { return window; }
  HWND item(int id) const { return GetDlgItem(window, id); }

  // The item's text, at most `limit` bytes.
  std::string item_text(int id, std::size_t limit) const;
  void set_item_text(int id, const std::string& text);
  bool is_checked(int id) const;
  void check(int id, bool on = true);
  void enable(int id, bool on);

 protected:
  virtual bool on_init_dialog() { return true; }
  virtual bool on_command(int /*id*/, int /*notification*/) { return false; }
  virtual bool on_sys_command(WPARAM /*command*/) { return false; }
  virtual bool on_paint() { return false; }
  virtual HICON on_query_drag_icon() { return nullptr; }

 private:
  static INT_PTR CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  INT_PTR handle_message(UINT message, WPARAM wparam, LPARAM lparam);

  int resource_id;
  HWND parent;
  HWND window = nullptr;
};

// A progress bar control of a dialog (range 0 to 100).
class Progress_bar {
 public:
  void bind(HWND control) { window = control; }
  void set_pos(int position);

 private:
  HWND window = nullptr;
};

// Paints `icon` centred in the client area of a minimised `window`.
void paint_minimised_icon(HWND window, HICON icon);

// The open-file dialog with a "|"-separated filter; the chosen full path, or
// nothing when the user cancels.
std::optional<std::string> choose_file_to_open(HWND owner, const std::string& filter);

}  // namespace Win
