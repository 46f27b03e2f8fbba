// Drives a windowed program's windows from outside, as a user would, for the
// test drivers that run under wine: starts the program, finds its dialogs and
// message boxes, reads control texts and clicks buttons with posted messages.
// Each check prints "ok - ..." or "FAIL - ..." and is counted. Every wait
// ends as soon as its condition holds, at the latest after the wine deadline
// (wine_deadline.hpp). Windows only; texts are in the ANSI code page.
#pragma once

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/wine_deadline.hpp"

namespace test_support {

struct Check_counts {
  int passed = 0;
  int failed = 0;
};

inline Check_counts& check_counts() {
  static Check_counts counts;
  return counts;
}

// Prints the check's line (line ends shown as \r and \n) and counts it.
inline bool check(bool condition, const char* format, ...) {
  char text[4096];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  std::string line;
  for (const char* c = text; *c; ++c)
    line += *c == '\r' ? std::string("\\r") : *c == '\n' ? std::string("\\n") : std::string(1, *c);
  std::printf("%s - %s\n", condition ? "ok" : "FAIL", line.c_str());
  std::fflush(stdout);
  (condition ? check_counts().passed : check_counts().failed)++;
  return condition;
}

// Prints "N passed, N failed"; the driver's exit status.
inline int check_summary() {
  std::printf("%d passed, %d failed\n", check_counts().passed, check_counts().failed);
  return check_counts().failed == 0 ? 0 : 1;
}

// A message sent to another process's window and its answer (0 when none came
// before the deadline): the program under test may take long to answer on a
// busy machine, but a driver never waits for it for ever.
inline LRESULT send_message(HWND window, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, message, wparam, lparam, SMTO_NORMAL, wine_deadline(), &result)) return 0;
  return static_cast<LRESULT>(result);
}

// Waits until the window's thread is back in its message loop with nothing
// left to do: a message sent to it is answered, twice, since a dialog or a
// message box being opened is shown only when its loop first finds no
// message, and pending painting is done before the second answer. What the
// program does in answer to what came before it is then done and shown.
inline bool settle(HWND window) {
  DWORD_PTR result = 0;
  for (int round = 0; round < 2; ++round)
    if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, wine_deadline(), &result)) return false;
  return true;
}

// Waits until the prefix's desktop (the explorer process the first window
// starts) has finished starting: it writes the desktop's shell folder into
// the registry on its way, which a check of the shell folders must not meet.
inline bool desktop_ready() { return settle(GetDesktopWindow()); }

// The window's text, asked of the window itself: for another process's window
// GetWindowText gives only the title the system keeps, which an edit control
// does not update. Read in UTF-16 and converted to the ANSI code page.
inline std::string text_of(HWND window) {
  wchar_t wide[2048] = L"";
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, 2048, reinterpret_cast<LPARAM>(wide), SMTO_NORMAL, wine_deadline(),
                           &length))
    return {};
  char text[4096] = "";
  int bytes = WideCharToMultiByte(CP_ACP, 0, wide, static_cast<int>(length), text, sizeof text, nullptr, nullptr);
  return std::string(text, bytes > 0 ? bytes : 0);
}

// Sets the window's text, handed over in UTF-16 (whose transfer between
// processes the system handles).
inline void set_text_of(HWND window, const std::string& text) {
  std::vector<wchar_t> wide(text.size() + 1, L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
  send_message(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.data()));
}

inline std::string class_of(HWND window) {
  char name[256] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

// Whether the condition came to hold before `milliseconds` passed; it is
// looked at every 50 ms.
inline bool wait_until(const std::function<bool()>& condition, DWORD milliseconds = wine_deadline()) {
  DWORD start = GetTickCount();
  for (;;) {
    if (condition()) return true;
    if (GetTickCount() - start >= milliseconds) return condition();
    Sleep(50);
  }
}

// The program under test, ended when the scenario is over.
struct Program {
  PROCESS_INFORMATION info{};
  bool started = false;

  explicit Program(const std::string& path) {
    std::string command = "\"" + path + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    started = CreateProcessA(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &info) != 0;
  }
  ~Program() {
    if (!started) return;
    if (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info.hProcess, 99);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool running() const { return WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT; }
  bool wait_exit(DWORD milliseconds = wine_deadline()) { return WaitForSingleObject(info.hProcess, milliseconds) == WAIT_OBJECT_0; }

  // The visible dialog-class windows of the program.
  std::vector<HWND> dialogs() const {
    struct Search {
      DWORD process;
      std::vector<HWND> found;
    } search{info.dwProcessId, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
          auto* search = reinterpret_cast<Search*>(data);
          DWORD process = 0;
          GetWindowThreadProcessId(window, &process);
          if (process == search->process && IsWindowVisible(window) && class_of(window) == "#32770")
            search->found.push_back(window);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
  }

  // A wanted dialog once one is shown; none when the program ends or the
  // deadline passes first.
  HWND wait_dialog(const std::function<bool(HWND)>& wanted, DWORD milliseconds = wine_deadline()) const {
    HWND found = nullptr;
    wait_until(
        [&] {
          for (HWND window : dialogs())
            if (wanted(window)) found = window;
          return found != nullptr || !running();
        },
        milliseconds);
    return found;
  }
};

inline bool has_caption(HWND window, const char* caption) { return text_of(window) == caption; }

// The text of a message box: its static text control (0xFFFF on Windows, 100 in
// wine), else its longest static text.
inline std::string message_text(HWND box) {
  for (int id : {0xFFFF, 100}) {
    HWND text = GetDlgItem(box, id);
    if (text && class_of(text) == "Static" && !text_of(text).empty()) return text_of(text);
  }
  std::string longest;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (class_of(child) == "Static" && text_of(child).size() > longest.size()) longest = text_of(child);
  return longest;
}

inline HWND child_with_text(HWND parent, const char* class_name, const std::string& text) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (lstrcmpiA(class_of(child).c_str(), class_name) == 0 && text_of(child) == text) return child;
  return nullptr;
}

// "Error (code = <place>:<code>): <system text>", as the windowed programs show
// a failed registry read.
inline std::string error_message(int place, long code) {
  char system_text[1001] = "";
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                static_cast<DWORD>(code), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), system_text,
                                sizeof system_text, nullptr);
  system_text[length] = '\0';
  char text[1200];
  std::snprintf(text, sizeof text, "Error (code = %d:%ld): %s", place, code, system_text);
  return text;
}

// The screen's pixels in the rectangle, as the rows of a 24-bit BMP.
inline std::vector<char> screen_pixels(const RECT& rect, BITMAPINFOHEADER& header) {
  int width = rect.right - rect.left, height = rect.bottom - rect.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  SelectObject(memory, old);
  header = BITMAPINFOHEADER{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  int stride = (width * 3 + 3) & ~3;
  std::vector<char> pixels(static_cast<std::size_t>(stride) * height);
  GetDIBits(memory, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

// Writes the screen image of the rectangle as a 24-bit BMP, once two looks
// 200 ms apart find the same pixels: what a window has drawn reaches the
// screen a little later under wine.
inline bool save_screen_image(const RECT& rect, const std::string& path) {
  BITMAPINFOHEADER header;
  std::vector<char> pixels = screen_pixels(rect, header);
  wait_until([&] {
    Sleep(200);
    std::vector<char> again = screen_pixels(rect, header);
    bool same = again == pixels;
    pixels = std::move(again);
    return same;
  });
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = file.bfOffBits + pixels.size();
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  std::fwrite(&file, sizeof file, 1, out);
  std::fwrite(&header, sizeof header, 1, out);
  std::fwrite(pixels.data(), 1, pixels.size(), out);
  return std::fclose(out) == 0;
}

// Writes the window's screen image as a 24-bit BMP.
inline bool save_window_image(HWND window, const std::string& path) {
  RECT rect;
  GetWindowRect(window, &rect);
  return save_screen_image(rect, path);
}

inline void click(HWND dialog, int id) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

}  // namespace test_support
