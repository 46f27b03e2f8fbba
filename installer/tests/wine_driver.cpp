// Drives the installer's dialog from outside, as a user would, for the tests
// that run under wine: sets the destination folder, presses the buttons,
// answers the message boxes and checks the written files and shortcuts.
//
// Usage: installer_wine_driver INSTALLER.EXE SCENARIO [ARGUMENTS]
//   code-page
//   dialog DEFAULT           the controls, resources and the field's DEFAULT text;
//                            "中止" ends the program without writing anything
//   install FIELD FOLDER WORKING [OFFERED]
//                            FIELD typed ("=" keeps the offered one, which is
//                            OFFERED when given), the install succeeds: the
//                            programs are in FOLDER (in the table's order when
//                            FOLDER existed before) and the shortcuts have
//                            WORKING as working folder
//   fails FIELD MESSAGE WRITTEN FOLDER
//                            the install stops with MESSAGE ("empty", "folder",
//                            "file" or "shortcut:PATH") after writing the first
//                            WRITTEN programs into FOLDER; the dialog stays open
//   front-end PROGRAM        PROGRAM (an installed zelmicui) shows its dialog
//   screenshot PREFIX        writes the dialog's picture to PREFIX-dialog.bmp
// The programs as built are in C:\built; the registry and files each scenario
// needs are set up by wine_tests.sh. Prints "N passed, N failed" last.

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "installer/install_plan.hpp"
#include "tests/support/window_driving.hpp"

using namespace test_support;

namespace {

// The caption that wait_main_dialog matches to pick the installer's main window out of the
// program's dialogs.
const char* const main_caption = "Java Zelmic Installer";
// The folder holding the programs as built. It ends with a backslash so that a table file name can
// be appended directly. check_installed compares installed bytes with these files, and
// scenario_dialog compares resource sizes with them.
const char* const built_folder = "C:\\built\\";

// Reads the whole file in 64 KiB chunks until ReadFile fails or reports zero bytes. `found` is
// needed because an absent or unopenable file and an empty file both return an empty string.
std::string file_bytes(const std::string& path, bool& found) {
  std::string bytes;
  found = false;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  found = true;
  char buffer[65536];
  DWORD count = 0;
  while (ReadFile(file, buffer, sizeof buffer, &count, nullptr) && count > 0) bytes.append(buffer, count);
  CloseHandle(file);
  return bytes;
}

// True only for an existing entry that is not a folder, so a folder carrying a program's name
// counts as not written.
bool is_file(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Reads a shell folder path such as "Programs" or "Desktop" from the current user's Shell Folders
// key. A missing value or a failed read yields an empty string. That empty string is passed on
// unchanged to completion_message and shortcut_path.
std::string shell_folder(const char* name) {
  char data[1024] = "";
  DWORD size = sizeof data;
  if (RegGetValueA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", name,
                   RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS)
    return {};
  return data;
}

// Records the files added or changed in a folder, each once, in the order the
// system reports them first.
class Folder_watch {
 public:
  // Opens the folder for overlapped reading of its changes. If the folder cannot be opened, the
  // object stays inactive and names() returns an empty list, so the watch only works on a folder
  // that exists before the install.
  explicit Folder_watch(const std::string& folder) {
    directory = CreateFileA(folder.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
    if (directory == INVALID_HANDLE_VALUE) return;
    // Manual-reset event: it stays signalled until names() has taken the batch and resets it.
    overlapped.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // The first read is queued here, so writes made before names() is called are still collected.
    watching = request();
  }
  // CancelIo stops the pending read before the event and the buffer it fills are released with
  // this object.
  ~Folder_watch() {
    if (directory == INVALID_HANDLE_VALUE) return;
    CancelIo(directory);
    CloseHandle(overlapped.hEvent);
    CloseHandle(directory);
  }
  bool active() const { return watching; }

  // Collects what is reported until every name of `expected` has been, or the
  // deadline passes.
  std::vector<std::string> names(const std::vector<std::string>& expected) {
    // The wait is complete once each expected name is in `seen`; extra reported names do not delay
    // it.
    auto complete = [&] {
      for (const auto& name : expected)
        if (!seen.count(name)) return false;
      return true;
    };
    // The deadline bounds the whole collection, not each wait. With a 5000 ms limit and 3000 ms
    // already spent, the next wait gets 2000 ms.
    DWORD start = GetTickCount(), deadline = wine_deadline();
    while (watching && !complete()) {
      // Unsigned subtraction still gives the elapsed time across a GetTickCount wrap.
      DWORD elapsed = GetTickCount() - start;
      if (elapsed >= deadline || WaitForSingleObject(overlapped.hEvent, deadline - elapsed) != WAIT_OBJECT_0) break;
      DWORD bytes = 0;
      // Non-waiting call: the event has signalled, so the read is finished and `bytes` is how much
      // of the buffer was filled.
      if (!GetOverlappedResult(directory, &overlapped, &bytes, FALSE)) break;
      // Walks the chained records: NextEntryOffset leads to the next record and zero ends the
      // batch. A batch of zero bytes is skipped.
      for (std::size_t at = 0; bytes > 0;) {
        auto* entry = reinterpret_cast<FILE_NOTIFY_INFORMATION*>(buffer + at);
        char name[1024] = "";
        // FileNameLength counts bytes and the name has no terminator, so it is divided by the wide
        // character size. The name is converted to the ANSI code page so it compares with the
        // table's names.
        int length = WideCharToMultiByte(CP_ACP, 0, entry->FileName, entry->FileNameLength / sizeof(wchar_t), name,
                                         sizeof name, nullptr, nullptr);
        // A failed conversion returns 0 and leaves an empty name rather than a negative length.
        std::string text(name, length > 0 ? length : 0);
        // Removals are ignored, and a name is recorded only on its first report. Later size and
        // write notices for the same file therefore keep its first position.
        if (entry->Action != FILE_ACTION_REMOVED && seen.insert(text).second) order.push_back(text);
        if (entry->NextEntryOffset == 0) break;
        at += entry->NextEntryOffset;
      }
      // Reset before the next request, so the next wait returns only for a new batch.
      ResetEvent(overlapped.hEvent);
      // If the new request fails, the loop ends and the names already gathered are kept.
      watching = request();
    }
    return order;
  }

 private:
  // Non-recursive: only direct entries of the folder are reported, for new names, size changes and
  // write times.
  bool request() {
    return ReadDirectoryChangesW(directory, buffer, sizeof buffer, FALSE,
                                 FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE,
                                 nullptr, &overlapped, nullptr) != 0;
  }

  HANDLE directory = INVALID_HANDLE_VALUE;
  OVERLAPPED overlapped{};
  // FILE_NOTIFY_INFORMATION records must be DWORD-aligned, so the buffer is too.
  alignas(DWORD) char buffer[65536];
  bool watching = false;
  // `seen` rejects duplicates; `order` keeps the order of first reports for check_order.
  std::set<std::string> seen;
  std::vector<std::string> order;
};

// Returns null when no window of the program with main_caption appears.
HWND wait_main_dialog(Program& program) {
  return program.wait_dialog([](HWND window) { return has_caption(window, main_caption); });
}

// The next message box of the program (a dialog other than `dialog`), its text
// checked and then confirmed.
void expect_message(Program& program, HWND dialog, const std::string& expected, const char* what) {
  // Any dialog of the program other than the main one is taken as the message box.
  HWND box = program.wait_dialog([&](HWND window) { return window != dialog; });
  // When no box appears, nothing else is checked and nothing is confirmed.
  if (!check(box != nullptr, "%s: a message appears", what)) return;
  std::string text = message_text(box);
  check(text == expected, "%s: the message is \"%s\" (found \"%s\")", what, expected.c_str(), text.c_str());
  // Posts the OK command as pressing the button would. It then waits until the box is destroyed or
  // hidden, so the next step sees the installer after the box.
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  wait_until([&] { return !IsWindow(box) || !IsWindowVisible(box); });
}

// Every program is installed in `folder` with the bytes it was built with.
void check_installed(const std::string& folder, std::size_t count) {
  // The first `count` programs of the table must match the built files byte for byte and be
  // non-empty, and the rest must be absent. For example, count 2 with five programs checks two
  // written files and three absent ones.
  std::size_t index = 0;
  for (const auto& file : Installer::embedded_files) {
    bool found_built = false, found = false;
    // `folder` must end with a separator, since the file name is appended to it directly.
    std::string built = file_bytes(built_folder + std::string(file.file_name), found_built);
    std::string installed = file_bytes(folder + file.file_name, found);
    if (index++ < count) {
      check(found_built && found && installed == built && !built.empty(),
            "%s%s is written as built (%zu bytes, built %zu)", folder.c_str(), file.file_name, installed.size(),
            built.size());
    } else {
      check(!is_file(folder + file.file_name), "%s%s is not written", folder.c_str(), file.file_name);
    }
  }
}

// The table's file names in table order. They serve as the names the watch waits for and as the
// expected write order.
std::vector<std::string> program_names() {
  std::vector<std::string> names;
  for (const auto& file : Installer::embedded_files) names.push_back(file.file_name);
  return names;
}

// Exact equality: a different order or any extra reported file fails. The reported names are
// joined with spaces for the message.
void check_order(const std::vector<std::string>& reported) {
  std::vector<std::string> expected = program_names();
  std::string seen;
  for (const auto& name : reported) seen += name + " ";
  check(reported == expected, "the programs are written in the table's order (reported: %s)", seen.c_str());
}

// The shortcut read back through the shell's link object.
void check_shortcut(const std::string& path, const std::string& target, const std::string& working) {
  IShellLinkA* link = nullptr;
  IPersistFile* file = nullptr;
  bool loaded = false;
  // The buffers start empty, so a value that was never read compares as an empty string.
  char got_target[2048] = "", got_working[2048] = "", got_description[2048] = "";
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                 reinterpret_cast<void**>(&link))) &&
      SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    wchar_t wide[2048];
    // Load takes a wide path, so the ANSI path is converted with the current code page.
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, 2048);
    // The link's values are read only after a successful load. Otherwise only the existence check
    // runs.
    loaded = SUCCEEDED(file->Load(wide, STGM_READ));
    if (loaded) {
      // SLGP_RAWPATH returns the target as stored, with no expansion, so it compares with the
      // exact path the installer set.
      link->GetPath(got_target, sizeof got_target, nullptr, SLGP_RAWPATH);
      link->GetWorkingDirectory(got_working, sizeof got_working);
      link->GetDescription(got_description, sizeof got_description);
    }
  }
  // Both interfaces are released before the checks, whichever step stopped creation.
  if (file) file->Release();
  if (link) link->Release();
  if (!check(loaded, "shortcut %s exists", path.c_str())) return;
  // The expected description comes from the same function the installer passes to SetDescription.
  std::string description = Installer::shortcut_description(target);
  check(target == got_target, "%s: target %s (found %s)", path.c_str(), target.c_str(), got_target);
  check(working == got_working, "%s: working folder %s (found %s)", path.c_str(), working.c_str(), got_working);
  check(description == got_description, "%s: description \"%s\" (found \"%s\")", path.c_str(), description.c_str(),
        got_description);
}

// Returns null if the program did not start, no main dialog appeared, or the dialog did not
// settle. Each of these fails one check.
HWND start_dialog(Program& program) {
  if (!check(program.started, "the installer starts")) return nullptr;
  HWND dialog = wait_main_dialog(program);
  if (dialog && !settle(dialog)) dialog = nullptr;
  check(dialog != nullptr, "the dialog \"%s\" opens", main_caption);
  return dialog;
}

// "=" leaves the offered text as it is. Otherwise edit control 1000 gets the text, and the driver
// waits until it reads back so the next click sees it.
void set_field(HWND dialog, const std::string& field) {
  if (field == "=") return;
  set_text_of(GetDlgItem(dialog, 1000), field);
  wait_until([&] { return text_of(GetDlgItem(dialog, 1000)) == field; });
}

void close_installer(Program& program, HWND dialog) {
  // Clicks control id 2, which is IDCANCEL, and expects the process to exit.
  click(dialog, 2);
  check(program.wait_exit(), "\"中止\" ends the installer");
}

void scenario_dialog(const std::string& exe, const std::string& offered) {
  // Loads the installer only as a resource image, without running its code, to inspect its icon,
  // bitmap and carried programs.
  HMODULE resources = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  // The icon check passes only if the module loaded and both sizes load.
  bool icons = resources;
  for (int size : {32, 16})
    icons = icons && LoadImageA(resources, MAKEINTRESOURCEA(128), IMAGE_ICON, size, size, 0) != nullptr;
  check(icons, "icon 128 loads at 32x32 and 16x16");
  check(resources && LoadImageA(resources, MAKEINTRESOURCEA(129), IMAGE_BITMAP, 0, 0, 0) != nullptr,
        "bitmap 129 loads");
  for (const auto& file : Installer::embedded_files) {
    HRSRC found = resources ? FindResourceA(resources, MAKEINTRESOURCEA(file.resource_id), "Binary") : nullptr;
    bool same_size = false;
    bool built_found = false;
    // Only the size is compared with the built file. A missing built file gives size 0 and
    // built_found false, and both fail the check.
    if (found) same_size = SizeofResource(resources, found) == file_bytes(built_folder + std::string(file.file_name), built_found).size();
    check(found && same_size && built_found, "resource %d of type Binary holds %s", file.resource_id, file.file_name);
  }
  if (resources) FreeLibrary(resources);

  Program program(exe);
  HWND dialog = start_dialog(program);
  if (!dialog) return;
  // Expected controls. A kind of -1 skips the style check, as the edit control has no button
  // style.
  struct Control {
    int id;
    const char* class_name;
    std::string text;
    LONG kind;  // button style, -1 for other controls
  } controls[] = {
      {1000, "Edit", offered, -1},
      {1002, "Button", "インストール", BS_DEFPUSHBUTTON},
      {2, "Button", "中止", BS_PUSHBUTTON},
  };
  for (const auto& c : controls) {
    HWND control = GetDlgItem(dialog, c.id);
    if (!check(control != nullptr, "control %d exists", c.id)) continue;
    LONG style = GetWindowLongA(control, GWL_STYLE);
    // The class name is compared case-insensitively. For buttons only the style's type bits are
    // compared, which tells a default push button from a plain one.
    check(lstrcmpiA(class_of(control).c_str(), c.class_name) == 0 && text_of(control) == c.text &&
              (c.kind < 0 || (style & BS_TYPEMASK) == c.kind),
          "control %d is a %s \"%s\" (found %s \"%s\", style %08lx)", c.id, c.class_name, c.text.c_str(),
          class_of(control).c_str(), text_of(control).c_str(), static_cast<unsigned long>(style));
  }
  HWND group = child_with_text(dialog, "Button", "インストール先のフォルダー");
  check(group && (GetWindowLongA(group, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX,
        "group box \"インストール先のフォルダー\"");
  check(child_with_text(dialog, "Static", "Java Zelmic 1.19a のインストールを行います。") != nullptr,
        "greeting \"Java Zelmic 1.19a のインストールを行います。\"");
  HWND picture = nullptr;
  // Keeps the last static bitmap among the dialog's direct children.
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (class_of(child) == "Static" && (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP) picture = child;
  // A non-zero STM_GETIMAGE result means a bitmap is set on the picture.
  check(picture && send_message(picture, STM_GETIMAGE, IMAGE_BITMAP, 0) != 0, "the picture shows a bitmap");
  close_installer(program, dialog);
  // After cancelling, the offered folder must not exist at all.
  check(GetFileAttributesA(offered.c_str()) == INVALID_FILE_ATTRIBUTES, "nothing is written (%s does not exist)",
        offered.c_str());
}

void scenario_install(const std::string& exe, const std::string& field, const std::string& folder,
                      const std::string& working, const std::string& offered) {
  // Read before the install, so the expected message and shortcut places match what the installer
  // reads at its start.
  std::string programs = shell_folder("Programs"), desktop = shell_folder("Desktop");
  std::vector<std::string> stale;
  // Shortcuts already present at a drive root are noted first, so the root check also fails on one
  // that existed before the install.
  for (const char* root : {"C:\\", "\\"})
    if (is_file(std::string(root) + Installer::shortcut_name)) stale.push_back(root);

  Program program(exe);
  HWND dialog = start_dialog(program);
  if (!dialog) return;
  // An empty OFFERED skips the check of the field's initial text.
  if (!offered.empty()) {
    std::string shown = text_of(GetDlgItem(dialog, 1000));
    check(shown == offered, "the offered folder is \"%s\" (found \"%s\")", offered.c_str(), shown.c_str());
  }
  set_field(dialog, field);
  // The watch starts after the field is set and before the click, so every write of the install
  // falls within it.
  Folder_watch watch(folder);
  click(dialog, 1002);
  // Which completion message is expected depends on which shell folders are empty.
  expect_message(program, dialog, Installer::completion_message(programs.empty(), desktop.empty()), "install");
  check(program.wait_exit(), "the installer ends after its message");
  // Waits for every table name or the deadline. The order is checked only when the watch could
  // open FOLDER, which requires FOLDER to have existed before the install.
  auto reported = watch.names(program_names());
  check_installed(folder, Installer::embedded_files.size());
  if (watch.active()) check_order(reported);

  std::string target = folder + Installer::front_end_file;
  for (const std::string& shell : {programs, desktop}) {
    // A shell folder for which shortcut_path gives no path is not checked.
    if (auto path = Installer::shortcut_path(shell)) check_shortcut(*path, target, working);
  }
  // When a shell folder is empty, no shortcut may appear at the drive root, either before or after
  // the install.
  if (programs.empty() || desktop.empty())
    check(stale.empty() && !is_file(std::string("C:\\") + Installer::shortcut_name),
          "no shortcut is made at the root of the drive");
}

// Maps the scenario keyword to the installer's text. "shortcut:" followed by a path asks for that
// path's failure message; for example, "shortcut:C:\x\y.lnk" passes "C:\x\y.lnk". Any other kind
// is used as the literal message.
std::string failure_message(const std::string& kind) {
  if (kind == "empty") return "フォルダーが入力されていません。";
  if (kind == "folder") return "フォルダーを作成できません。";
  if (kind == "file") return "ファイルを作成できません。";
  if (kind.rfind("shortcut:", 0) == 0) return Installer::shortcut_failure_message(kind.substr(9));
  return kind;
}

void scenario_fails(const std::string& exe, const std::string& field, const std::string& kind, std::size_t written,
                    const std::string& folder) {
  Program program(exe);
  HWND dialog = start_dialog(program);
  if (!dialog) return;
  set_field(dialog, field);
  click(dialog, 1002);
  expect_message(program, dialog, failure_message(kind), "failed install");
  // Settled after the message, the installer would be showing any further one.
  check(settle(dialog) && program.running() && IsWindowVisible(dialog) && IsWindowEnabled(dialog) &&
            program.dialogs().size() == 1,
        "the dialog stays open without a further message");
  // The failed install must leave the typed text in the field.
  check(text_of(GetDlgItem(dialog, 1000)) == field, "the field keeps \"%s\"", field.c_str());
  // Only the first `written` programs may exist in FOLDER.
  check_installed(folder, written);
  // Closing afterwards also checks that the installer still ends on cancel after the failure.
  close_installer(program, dialog);
}

void scenario_front_end(const std::string& exe) {
  Program program(exe);
  if (!check(program.started, "%s starts", exe.c_str())) return;
  // The front end is found by its own caption, not the installer's.
  HWND dialog = program.wait_dialog([](HWND window) { return has_caption(window, "Java Zelmic 1.19a"); });
  if (!check(dialog != nullptr, "the installed front end shows its dialog \"Java Zelmic 1.19a\"")) return;
  // Clicks the IDOK control, which is expected to close the front end.
  click(dialog, IDOK);
  check(program.wait_exit(), "\"閉じる\" ends the front end");
}

void scenario_screenshot(const std::string& exe, const std::string& prefix) {
  Program program(exe);
  HWND dialog = start_dialog(program);
  if (!dialog) return;
  // Brought to the front and settled so the picture is neither covered nor caught mid-paint.
  SetForegroundWindow(dialog);
  settle(dialog);
  check(save_window_image(dialog, prefix + "-dialog.bmp"), "dialog picture written");
  close_installer(program, dialog);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::printf("usage: installer_wine_driver INSTALLER.EXE SCENARIO [ARGUMENTS]\n");
    return 2;
  }
  CoInitialize(nullptr);
  // The arguments after SCENARIO are padded to four, so missing ones become empty strings and
  // every scenario can index them. An omitted OFFERED therefore skips its check.
  std::vector<std::string> args(argv + 3, argv + argc);
  args.resize(4);
  std::string exe = argv[1], scenario = argv[2];
  // This scenario and code-page do not use INSTALLER.EXE.
  if (scenario == "desktop-ready") {
    check(desktop_ready(), "the desktop has started");
  } else if (scenario == "code-page") {
    check(GetACP() == 932, "the ANSI code page is 932 (found %u)", GetACP());
  } else if (scenario == "dialog") {
    scenario_dialog(exe, args[0]);
  } else if (scenario == "install") {
    scenario_install(exe, args[0], args[1], args[2], args[3]);
  } else if (scenario == "fails") {
    // WRITTEN is parsed as a decimal number; text that is not a number gives 0.
    scenario_fails(exe, args[0], args[1], std::strtoul(args[2].c_str(), nullptr, 10), args[3]);
  } else if (scenario == "screenshot") {
    scenario_screenshot(exe, args[0]);
  } else if (scenario == "front-end") {
    // The program comes from the argument, not from INSTALLER.EXE.
    scenario_front_end(args[0]);
  } else {
    // An unknown scenario exits with 2, like wrong usage, and prints no summary.
    std::printf("unknown scenario %s\n", scenario.c_str());
    return 2;
  }
  // The exit status comes from check_summary, which prints the counts last.
  int status = check_summary();
  CoUninitialize();
  return status;
}
