// Drives zelmicui's windows from outside, as a user would, for the tests that
// run under wine: starts the program, finds its message boxes and dialogs,
// reads and sets control texts and clicks buttons with posted messages.
//
// Usage: zelmicui_wine_driver ZELMICUI.EXE SCENARIO [ARGUMENT]
// Each check prints "ok - ..." or "FAIL - ..."; the last line is
// "N passed, N failed" and the exit status is 1 when a check failed.
// The registry and files each scenario needs are set up by wine_tests.sh.

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "front_end/descriptor_update.hpp"
#include "tests/support/window_driving.hpp"

using namespace test_support;

namespace {

const char* const main_caption = "Java Zelmic 1.19a";
const char* const about_caption = "Java Zelmicのﾊﾞｰｼﾞｮﾝ情報";
const char* const no_jdk = "Sun JDK が見つかりません。Sun JDK をインストールしてから利用してください。";
const char* const no_jar = "JAR.EXE が見つかりません。Sun JDK をインストールしてから利用してください。";
const char* const no_windows = "Windows ディレクトリが見つかりません。";
const char* const jam_filter = "JAM ファイル (*.jam)";
const char* const jad_filter = "JAD ファイル (*.jad)";

// An item of another process's combo box, read in UTF-16 (whose transfer
// between processes the system handles) and converted to the ANSI code page.
std::string combo_item(HWND combo, LRESULT index) {
  if (index < 0) return {};
  LRESULT length = send_message(combo, CB_GETLBTEXTLEN, index, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
  send_message(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(wide.data()));
  char text[1024] = "";
  int bytes = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(length), text, sizeof text, nullptr, nullptr);
  return std::string(text, bytes > 0 ? bytes : 0);
}

// Start-up that must stop: the message boxes in order, each confirmed, then the
// program ends without its dialog.
// Removes the Shell Folders key (or leaves it without values) once the
// prefix's desktop is up: the desktop writes its own folder into the key as it
// starts, and it starts with the first window after the last program of the
// prefix has gone. With the desktop already up while the program runs, nothing
// writes the key between this and the program's read.
bool clear_shell_folders(bool keep_empty_key) {
  const char* key = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
  if (!check(desktop_ready(), "the desktop has started")) return false;
  LONG deleted = RegDeleteKeyA(HKEY_CURRENT_USER, key);
  if (!check(deleted == ERROR_SUCCESS || deleted == ERROR_FILE_NOT_FOUND, "Shell Folders key removed (%ld)", deleted))
    return false;
  if (!keep_empty_key) return true;
  HKEY made = nullptr;
  LONG created = RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_WRITE, nullptr, &made, nullptr);
  if (made) RegCloseKey(made);
  return check(created == ERROR_SUCCESS, "empty Shell Folders key made (%ld)", created);
}

void expect_start_messages(const std::string& exe, const char* name, const std::vector<std::string>& messages) {
  Program program(exe);
  if (!check(program.started, "%s: program starts", name)) return;
  bool dialog_shown = false;
  for (std::size_t i = 0; i < messages.size(); ++i) {
    HWND box = program.wait_dialog([](HWND) { return true; });
    if (box && has_caption(box, main_caption)) {
      dialog_shown = true;
      box = nullptr;
    }
    if (!check(box != nullptr, "%s: message %zu appears", name, i + 1)) break;
    std::string text = message_text(box);
    check(text == messages[i], "%s: message %zu is \"%s\" (expected \"%s\")", name, i + 1, text.c_str(),
          messages[i].c_str());
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    wait_until([&] { return !IsWindow(box) || !IsWindowVisible(box); });
  }
  bool ended = wait_until(
      [&] {
        for (HWND window : program.dialogs())
          if (has_caption(window, main_caption)) dialog_shown = true;
        return !program.running();
      });
  check(ended && !dialog_shown, "%s: program ends without its dialog after %zu message(s)", name, messages.size());
}

// Start-up that passes: the main dialog is the first window shown, and still
// the only one once the program has settled with it.
HWND expect_dialog(Program& program, const char* name) {
  if (!check(program.started, "%s: program starts", name)) return nullptr;
  HWND first = program.wait_dialog([](HWND) { return true; });
  if (first && !has_caption(first, main_caption)) {
    check(false, "%s: dialog opens, but a message came first: \"%s\"", name, message_text(first).c_str());
    return nullptr;
  }
  bool settled = first && settle(first);
  for (HWND window : settled ? program.dialogs() : std::vector<HWND>{}) {
    if (window == first) continue;
    check(false, "%s: dialog opens, but a message came with it: \"%s\"", name, message_text(window).c_str());
    return nullptr;
  }
  check(settled, "%s: dialog \"%s\" opens with no message before it", name, main_caption);
  return settled ? first : nullptr;
}

void close_dialog(Program& program, HWND dialog, const char* name) {
  click(dialog, IDOK);
  check(program.wait_exit(), "%s: \"閉じる\" ends the program", name);
}

void scenario_opens(const std::string& exe, const char* name) {
  Program program(exe);
  if (HWND dialog = expect_dialog(program, name)) close_dialog(program, dialog, name);
}

// The open-file dialog that the chooser button opens, owned by the main
// dialog, once it has settled.
HWND open_chooser(Program& program, HWND dialog) {
  click(dialog, 1009);
  HWND chooser =
      program.wait_dialog([&](HWND window) { return window != dialog && GetWindow(window, GW_OWNER) == dialog; });
  return chooser && settle(chooser) ? chooser : nullptr;
}

void close_and_wait(HWND window, int command) {
  PostMessageA(window, WM_COMMAND, command, 0);
  wait_until([&] { return !IsWindow(window) || !IsWindowVisible(window); });
}

void check_controls(HWND dialog) {
  struct Control {
    int id;
    const char* class_name;
    const char* text;
    LONG kind;  // button style, -1 for other controls
    bool group;
  } controls[] = {
      {1008, "Edit", "", -1, false},
      {1009, "Button", "アプリを選ぶ", BS_PUSHBUTTON, false},
      {1015, "Button", "高", BS_AUTORADIOBUTTON, true},
      {1012, "Button", "標準", BS_AUTORADIOBUTTON, false},
      {1010, "Button", "標準", BS_AUTORADIOBUTTON, true},
      {1016, "Button", "504i", BS_AUTORADIOBUTTON, false},
      {1017, "Button", "505i", BS_AUTORADIOBUTTON, false},
      {1018, "Button", "Phase2.5", BS_AUTORADIOBUTTON, false},
      {1019, "Button", "Phase3", BS_AUTORADIOBUTTON, false},
      {1013, "Button", "圧縮", BS_PUSHBUTTON, false},
      {1, "Button", "閉じる", BS_DEFPUSHBUTTON, false},
      {1002, "msctls_progress32", "", -1, false},
  };
  for (const auto& c : controls) {
    HWND control = GetDlgItem(dialog, c.id);
    if (!check(control != nullptr, "control %d exists", c.id)) continue;
    LONG style = GetWindowLongA(control, GWL_STYLE);
    bool kind_ok = c.kind < 0 || (style & BS_TYPEMASK) == c.kind;
    bool group_ok = !c.group || (style & WS_GROUP);
    check(lstrcmpiA(class_of(control).c_str(), c.class_name) == 0 && text_of(control) == c.text && kind_ok &&
              group_ok,
          "control %d is a %s \"%s\" (found %s \"%s\", style %08lx)", c.id, c.class_name, c.text,
          class_of(control).c_str(), text_of(control).c_str(), static_cast<unsigned long>(style));
  }
  check(child_with_text(dialog, "Static", "アプリ") && child_with_text(dialog, "Static", "圧縮率"),
        "labels \"アプリ\" and \"圧縮率\"");
  HWND progress = GetDlgItem(dialog, 1002);
  check(send_message(progress, PBM_GETRANGE, TRUE, 0) == 0 && send_message(progress, PBM_GETRANGE, FALSE, 0) == 100 &&
            send_message(progress, PBM_GETPOS, 0, 0) == 0,
        "progress bar 1002 at 0 of 0..100");
}

// A button's check state (BST_CHECKED or BST_UNCHECKED), -1 when the program
// does not answer.
int check_state(HWND dialog, int id) {
  DWORD_PTR state = 0;
  if (!SendMessageTimeoutW(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0, SMTO_NORMAL, wine_deadline(), &state))
    return -1;
  return static_cast<int>(state);
}

void check_initial_states(HWND dialog) {
  for (int id : {1012, 1010})
    check(check_state(dialog, id) == BST_CHECKED, "%d checked at start", id);
  for (int id : {1015, 1016, 1017, 1018, 1019})
    check(check_state(dialog, id) == BST_UNCHECKED, "%d not checked at start", id);
  check(!IsWindowEnabled(GetDlgItem(dialog, 1013)), "compress button 1013 disabled at start");
  check(IsWindowEnabled(GetDlgItem(dialog, 1009)) && IsWindowEnabled(GetDlgItem(dialog, 1)),
        "buttons 1009 and 1 enabled");
}

// The compress button follows the text of field 1008, typed or set.
void check_compress_enabling(HWND dialog) {
  HWND edit = GetDlgItem(dialog, 1008);
  HWND compress = GetDlgItem(dialog, 1013);
  auto enabled = [&] { return IsWindowEnabled(compress) != 0; };
  PostMessageA(edit, WM_CHAR, 'a', 0);
  check(wait_until(enabled), "typing into 1008 enables 1013");
  PostMessageA(edit, WM_CHAR, 'b', 0);
  check(wait_until([&] { return text_of(edit) == "ab"; }) && enabled(), "typing more keeps 1013 enabled");
  PostMessageA(edit, WM_CHAR, VK_BACK, 0);
  PostMessageA(edit, WM_CHAR, VK_BACK, 0);
  check(wait_until([&] { return !enabled() && text_of(edit).empty(); }), "clearing 1008 disables 1013");
  set_text_of(edit, "C:\\apps\\game.jam");
  check(wait_until(enabled), "setting a path into 1008 enables 1013");
  set_text_of(edit, "");
  check(wait_until([&] { return !enabled(); }), "setting 1008 empty disables 1013");
}

void select_target(HWND dialog, int id) {
  PostMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
  wait_until([&] { return check_state(dialog, id) == BST_CHECKED; });
}

void check_filters(Program& program, HWND dialog) {
  struct {
    int target;
    const char* filter;
  } cases[] = {{1010, jam_filter}, {1016, jam_filter}, {1017, jam_filter}, {1018, jad_filter}, {1019, jad_filter}};
  for (const auto& c : cases) {
    select_target(dialog, c.target);
    HWND chooser = open_chooser(program, dialog);
    if (!check(chooser != nullptr, "target %d: the chooser opens", c.target)) continue;
    HWND types = GetDlgItem(chooser, 0x470);  // the file type list
    LRESULT count = send_message(types, CB_GETCOUNT, 0, 0);
    std::string shown = combo_item(types, send_message(types, CB_GETCURSEL, 0, 0));
    check(count == 1 && shown == c.filter, "target %d: the chooser offers only \"%s\" (found %ld: \"%s\")", c.target,
          c.filter, static_cast<long>(count), shown.c_str());
    close_and_wait(chooser, IDCANCEL);
    settle(dialog);
    check(text_of(GetDlgItem(dialog, 1008)).empty() && !IsWindowEnabled(GetDlgItem(dialog, 1013)),
          "target %d: cancelling leaves 1008 empty and 1013 disabled", c.target);
  }
  select_target(dialog, 1010);
}

// Choosing a file writes its full path into 1008 and enables the compress button.
void check_choice(Program& program, HWND dialog, const std::string& path) {
  select_target(dialog, 1019);
  HWND chooser = open_chooser(program, dialog);
  if (!check(chooser != nullptr, "chooser opens for a choice")) return;
  HWND name = nullptr;
  for (int id : {0x47c, 0x480})  // the file name field: an edit, or an edit inside a combo box
    if (!name) name = GetDlgItem(chooser, id);
  while (name && class_of(name) != "Edit") {
    HWND inner = GetWindow(name, GW_CHILD);
    while (inner && class_of(inner) != "Edit" && !GetWindow(inner, GW_CHILD)) inner = GetWindow(inner, GW_HWNDNEXT);
    name = inner;
  }
  if (!check(name != nullptr, "the chooser has a file name field")) return;
  set_text_of(name, path);
  std::string typed = text_of(name);
  close_and_wait(chooser, IDOK);
  check(!IsWindow(chooser) || !IsWindowVisible(chooser), "the chooser closes on its OK button (file name field \"%s\")",
        typed.c_str());
  std::string chosen;
  wait_until([&] { return !(chosen = text_of(GetDlgItem(dialog, 1008))).empty(); });
  check(chosen == path, "the chosen file's path \"%s\" is in 1008 (found \"%s\")", path.c_str(), chosen.c_str());
  check(IsWindowEnabled(GetDlgItem(dialog, 1013)), "choosing a file enables 1013");
  set_text_of(GetDlgItem(dialog, 1008), "");
  select_target(dialog, 1010);
}

void check_about(Program& program, HWND dialog, const std::string& exe) {
  HMODULE resources = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  char entry[256] = "";
  if (resources) LoadStringA(resources, 101, entry, sizeof entry);
  check(std::strcmp(entry, "Java Zelmic のﾊﾞｰｼﾞｮﾝ情報(&A)...") == 0, "string 101 is the about entry (found \"%s\")",
        entry);
  // The dialog's icon (wine does not pass WM_GETICON between processes, so the
  // resource is checked): icon 128 in its big and small size.
  bool icons = resources;
  for (int size : {32, 16})
    icons = icons && LoadImageA(resources, MAKEINTRESOURCEA(128), IMAGE_ICON, size, size, 0) != nullptr;
  check(icons, "icon 128 loads at 32x32 and 16x16");
  if (resources) FreeLibrary(resources);

  PostMessageA(dialog, WM_SYSCOMMAND, 0x10, 0);
  HWND about = program.wait_dialog([](HWND window) { return has_caption(window, about_caption); });
  if (!check(about != nullptr, "system command 0x10 opens \"%s\"", about_caption)) return;
  HWND icon = nullptr;
  for (HWND child = GetWindow(about, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (class_of(child) == "Static" && (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) icon = child;
  check(child_with_text(about, "Static", "Java Zelmic version 1.19a") && child_with_text(about, "Button", "OK") && icon,
        "about box shows its icon, \"Java Zelmic version 1.19a\" and \"OK\"");
  close_and_wait(about, IDOK);
  check(!IsWindow(about) || !IsWindowVisible(about), "\"OK\" closes the about box");
}

void check_minimised(HWND dialog) {
  PostMessageA(dialog, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  bool minimised = wait_until([&] { return IsIconic(dialog) != 0; });
  PostMessageA(dialog, WM_SYSCOMMAND, SC_RESTORE, 0);
  bool restored = wait_until([&] { return !IsIconic(dialog); });
  check(minimised && restored, "the dialog minimises and is restored");
}

void scenario_dialog(const std::string& exe, const std::string& chosen_path) {
  Program program(exe);
  HWND dialog = expect_dialog(program, "dialog");
  if (!dialog) return;
  check_controls(dialog);
  check_initial_states(dialog);
  check_compress_enabling(dialog);
  check_filters(program, dialog);
  if (!chosen_path.empty()) check_choice(program, dialog, chosen_path);
  check_about(program, dialog, exe);
  check_minimised(dialog);
  check(program.running(), "the program is still running");
  close_dialog(program, dialog, "dialog");
}

// Pictures of the dialog (with a path filled in) and of the about box.
void scenario_screenshot(const std::string& exe, const std::string& prefix) {
  Program program(exe);
  HWND dialog = expect_dialog(program, "screenshot");
  if (!dialog) return;
  set_text_of(GetDlgItem(dialog, 1008), "C:\\ソフト\\game.jam");
  SetForegroundWindow(dialog);
  settle(dialog);
  check(save_window_image(dialog, prefix + "-dialog.bmp"), "dialog picture written");
  PostMessageA(dialog, WM_SYSCOMMAND, 0x10, 0);
  HWND about = program.wait_dialog([](HWND window) { return has_caption(window, about_caption); });
  if (about && settle(about)) {
    check(save_window_image(about, prefix + "-about.bmp"), "about box picture written");
    close_and_wait(about, IDOK);
  }
  close_dialog(program, dialog, "screenshot");
}

std::string file_bytes(const std::string& path) {
  std::string bytes;
  if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, count);
    std::fclose(in);
  }
  return bytes;
}

// The descriptor update on the system's files: the new text replaces the
// existing descriptor (in a folder whose name holds a 0x5C byte) and nothing
// is left beside it.
void scenario_descriptor_update() {
  char temporary[MAX_PATH] = "";
  GetTempPathA(sizeof temporary, temporary);
  std::string folder = std::string(temporary) + "ソフト";
  CreateDirectoryA(folder.c_str(), nullptr);
  std::string path = folder + "\\game.jam";
  if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
    std::fputs("AppName = Game\r\nAppSize = 1000\r\nLastModified = Mon, 01 Jan 2001 00:00:00\r\nAppClass = a\r\n", out);
    std::fclose(out);
  }
  bool done = Front_end::rewrite_descriptor(path, 23456, "Fri, 01 Apr 2005 09:05:07");
  std::string bytes = file_bytes(path);
  check(done && bytes == "AppName = Game\nAppSize = 23456\nLastModified = Fri, 01 Apr 2005 09:05:07\nAppClass = a\n",
        "the descriptor is rewritten in place (found \"%s\")", bytes.c_str());
  check(GetFileAttributesA((path + ".tmp").c_str()) == INVALID_FILE_ATTRIBUTES, "nothing is left beside it");
  DeleteFileA(path.c_str());
  RemoveDirectoryA(folder.c_str());
}

// The number of handles `process_id` holds, from the system's handle table
// (GetProcessHandleCount is not implemented by wine); 0 when it cannot be read.
unsigned long handle_count(DWORD process_id) {
  struct Handle_entry {
    ULONG owner;
    BYTE type;
    BYTE flags;
    USHORT value;
    PVOID object;
    ULONG access;
  };
  using Query = LONG(WINAPI*)(int, PVOID, ULONG, PULONG);
  auto query = reinterpret_cast<Query>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
  if (!query) return 0;
  std::vector<char> buffer(1 << 16);
  for (int attempt = 0; attempt < 12; ++attempt) {
    ULONG needed = 0;
    LONG status = query(16 /* SystemHandleInformation */, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
    if (status == 0) {
      ULONG count = *reinterpret_cast<ULONG*>(buffer.data());
      auto* entries = reinterpret_cast<Handle_entry*>(buffer.data() + sizeof(void*));
      unsigned long mine = 0;
      for (ULONG i = 0; i < count; ++i) mine += entries[i].owner == process_id;
      return mine;
    }
    buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed + 4096));
  }
  return 0;
}

int progress_of(HWND dialog) {
  DWORD_PTR position = 0;
  if (!SendMessageTimeoutA(GetDlgItem(dialog, 1002), PBM_GETPOS, 0, 0, SMTO_NORMAL, wine_deadline(), &position))
    return -1;
  return static_cast<int>(position);
}

// The pixels of a screen area (or of `icon` drawn over `background` when given)
// as 32-bit values, row by row.
std::vector<DWORD> area_pixels(const RECT& area, HICON icon = nullptr, COLORREF background = 0) {
  int width = area.right - area.left, height = area.bottom - area.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  if (icon) {
    RECT all{0, 0, width, height};
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(memory, &all, brush);
    DeleteObject(brush);
    DrawIconEx(memory, 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
  } else {
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
  }
  SelectObject(memory, old);
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = -height;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  std::vector<DWORD> pixels(static_cast<std::size_t>(width) * height);
  GetDIBits(memory, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

// Which of the system's icons a message box shows: its icon control's pixels
// on the screen compared with each icon drawn over the box's background (the
// icon itself cannot be read from another process).
const char* icon_of(HWND box) {
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (class_of(child) != "Static" || (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) continue;
    RECT area;
    GetWindowRect(child, &area);
    HDC screen = GetDC(nullptr);
    COLORREF background = GetPixel(screen, area.left - 2, area.top + 1);
    ReleaseDC(nullptr, screen);
    auto shown = area_pixels(area);
    const char* best = "other";
    std::size_t fewest = shown.size() / 10 + 1;  // at most a tenth may differ
    struct {
      const char* name;
      LPCSTR icon;
    } candidates[] = {{"information", IDI_INFORMATION}, {"warning", IDI_WARNING}, {"error", IDI_ERROR}};
    for (const auto& candidate : candidates) {
      auto drawn = area_pixels(area, LoadIconA(nullptr, candidate.icon), background);
      std::size_t differing = 0;
      for (std::size_t i = 0; i < shown.size(); ++i) differing += (shown[i] & 0xFFFFFF) != (drawn[i] & 0xFFFFFF);
      if (differing < fewest) {
        fewest = differing;
        best = candidate.name;
      }
    }
    return best;
  }
  return "none";
}

// A picture of the dialog and, when it is shown, the message box over it.
bool save_dialog_image(HWND dialog, HWND box, const std::string& path) {
  RECT area, other;
  GetWindowRect(dialog, &area);
  if (box && GetWindowRect(box, &other)) UnionRect(&area, &area, &other);
  return save_screen_image(area, path);
}

// Presses the compress button for DESCRIPTOR with the target and level buttons
// given, and reports for each run the message shown ("message: "), its icon,
// the progress position while it is shown and after it is confirmed, and the
// program's handle count. Options: runs=N (compressions in a row), lock=PATH
// (a file held open without sharing while it runs), pictures=PREFIX (pictures
// of the dialog during and after the first run, PREFIX-compressing.bmp and
// PREFIX-finished.bmp; a program that tool_shim holds, ZELMIC_SHIM_HOLD, is
// let go once the first is taken).
void scenario_compress(const std::string& exe, const std::vector<std::string>& arguments) {
  if (!check(arguments.size() >= 3, "compress: DESCRIPTOR TARGET LEVEL given")) return;
  int runs = 1;
  std::string lock, pictures;
  for (std::size_t i = 3; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (option.rfind("runs=", 0) == 0) runs = std::atoi(option.c_str() + 5);
    if (option.rfind("lock=", 0) == 0) lock = option.substr(5);
    if (option.rfind("pictures=", 0) == 0) pictures = option.substr(9);
  }
  Program program(exe);
  HWND dialog = expect_dialog(program, "compress");
  if (!dialog) return;
  set_text_of(GetDlgItem(dialog, 1008), arguments[0]);
  select_target(dialog, std::atoi(arguments[1].c_str()));
  select_target(dialog, std::atoi(arguments[2].c_str()));
  HANDLE locked = INVALID_HANDLE_VALUE;
  if (!lock.empty())
    locked = CreateFileA(lock.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
  if (!lock.empty()) check(locked != INVALID_HANDLE_VALUE, "compress: %s held open", lock.c_str());
  HANDLE release = nullptr;
  if (!pictures.empty()) {
    SetForegroundWindow(dialog);
    release = CreateEventA(nullptr, TRUE, FALSE, "zelmic_shim_release");
  }
  for (int run = 1; run <= runs; ++run) {
    click(dialog, 1013);
    if (run == 1 && !pictures.empty()) {
      bool during = wait_until([&] { return progress_of(dialog) >= 70; }) && settle(dialog);
      check(during && save_dialog_image(dialog, nullptr, pictures + "-compressing.bmp"),
            "compress: picture during the compression");
      if (release) SetEvent(release);
    }
    // A compression runs five programs: it may take a few deadlines' time.
    HWND box = program.wait_dialog(
        [&](HWND window) { return window != dialog && GetWindow(window, GW_OWNER) == dialog; }, wine_deadline(3));
    if (!check(box != nullptr, "compress: run %d ends with a message", run)) break;
    std::printf("message: %s\n", message_text(box).c_str());
    // The box may still be painting: look again until one icon matches.
    const char* icon = "none";
    settle(box);
    wait_until([&] { return std::strcmp(icon = icon_of(box), "other") != 0; });
    std::printf("icon: %s\n", icon);
    std::printf("progress shown with the message: %d\n", progress_of(dialog));
    if (run == 1 && !pictures.empty()) {
      check(save_dialog_image(dialog, box, pictures + "-finished.bmp"), "compress: picture of the end");
    }
    close_and_wait(box, IDOK);
    wait_until([&] { return progress_of(dialog) == 0; });
    settle(dialog);
    std::printf("progress after: %d\n", progress_of(dialog));
    std::printf("handles: %lu\n", handle_count(program.info.dwProcessId));
    std::fflush(stdout);
  }
  if (locked != INVALID_HANDLE_VALUE) CloseHandle(locked);
  if (release) CloseHandle(release);
  check(program.running(), "compress: the program is still running");
  close_dialog(program, dialog, "compress");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::printf("usage: zelmicui_wine_driver ZELMICUI.EXE SCENARIO [ARGUMENT]\n");
    return 2;
  }
  std::string exe = argv[1], scenario = argv[2], argument = argc > 3 ? argv[3] : "";
  if (scenario == "desktop-ready") {
    check(desktop_ready(), "the desktop has started");
  } else if (scenario == "code-page") {
    check(GetACP() == 932, "the ANSI code page is 932 (found %u)", GetACP());
  } else if (scenario == "no-jdk-key") {
    expect_start_messages(exe, "no JDK key", {error_message(1001, ERROR_FILE_NOT_FOUND), no_jdk});
  } else if (scenario == "jdk-without-versions") {
    expect_start_messages(exe, "JDK key without versions", {error_message(1002, ERROR_SUCCESS), no_jdk});
  } else if (scenario == "jdk-without-home") {
    expect_start_messages(exe, "versions without JavaHome", {error_message(1005, ERROR_SUCCESS), no_jdk});
  } else if (scenario == "no-jar") {
    expect_start_messages(exe, "chosen JDK without jar.exe", {no_jar});
  } else if (scenario == "no-shell-folders") {
    if (clear_shell_folders(false))
      expect_start_messages(exe, "no Shell Folders key", {error_message(1007, ERROR_FILE_NOT_FOUND), no_windows});
  } else if (scenario == "empty-shell-folders") {
    if (clear_shell_folders(true))
      expect_start_messages(exe, "empty Shell Folders key", {error_message(1008, ERROR_SUCCESS), no_windows});
  } else if (scenario == "no-programs") {
    expect_start_messages(exe, "no Programs folder", {no_windows});
  } else if (scenario == "opens") {
    scenario_opens(exe, argument.empty() ? "start" : argument.c_str());
  } else if (scenario == "dialog") {
    scenario_dialog(exe, argument);
  } else if (scenario == "descriptor-update") {
    scenario_descriptor_update();
  } else if (scenario == "short-path") {
    char shortened[1024] = "";
    GetShortPathNameA(argument.c_str(), shortened, sizeof shortened);
    std::printf("short path: %s\n", shortened);
  } else if (scenario == "compress") {
    scenario_compress(exe, std::vector<std::string>(argv + 3, argv + argc));
  } else if (scenario == "screenshot") {
    scenario_screenshot(exe, argument);
  } else {
    std::printf("unknown scenario %s\n", scenario.c_str());
    return 2;
  }
  return check_summary();
}
