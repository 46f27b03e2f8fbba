// The compress button: shrinks the application named in the dialog with the
// chosen target's tools in the work folder. The descriptor and its jar are
// copied there, the jar is unpacked with the JDK's jar tool, the name
// shortener, the class merger and the stack map tool run one after the other,
// the result is packed again and copied back over the user's files, and the
// descriptor's size and time entries are rewritten.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "front_end/descriptor_update.hpp"
#include "front_end/pipeline.hpp"
#include "front_end/win/helpers.hpp"
#include "front_end/win/zelmicui.hpp"

namespace Zelmicui {

namespace {

using Front_end::Target;
using Front_end::Tool;

// What a child process reports when it could not be started or its status
// could not be read; both are outside the tools' statuses 1 to 15.
constexpr int tool_not_started = -1;
constexpr int status_unreadable = 999;

// The folder and its subfolders' files: with `class_files_only`, only those
// whose name is longer than 6 characters and ends in ".class". A folder's
// files come first, in the reverse of the system's listing order, then the
// lists of its subfolders in listing order. A folder that cannot be listed
// gives nothing.
std::vector<std::string> list_files(const std::string& folder, bool class_files_only) {
  std::vector<std::string> files, below;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*.*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return files;
  do {
    std::string name = found.cFileName;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (name == "." || name == "..") continue;
      auto sub = list_files(folder + "\\" + name, class_files_only);
      below.insert(below.end(), sub.begin(), sub.end());
    } else if (!class_files_only ||
               (name.size() > 6 && lstrcmpiA(name.c_str() + name.size() - 6, ".class") == 0)) {
      files.insert(files.begin(), folder + "\\" + name);
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
  files.insert(files.end(), below.begin(), below.end());
  return files;
}

std::vector<std::string> list_class_files(const std::string& folder) { return list_files(folder, true); }

std::vector<std::string> list_all_files(const std::string& folder) { return list_files(folder, false); }

// Deletes everything inside `folder`; false at the first file or folder that
// cannot be removed. A folder that cannot be listed counts as cleared.
bool clear_folder(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*.*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return true;
  bool cleared = true;
  do {
    std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    std::string path = folder + "\\" + name;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      clear_folder(path);
      cleared = RemoveDirectoryA(path.c_str()) != 0;
    } else {
      cleared = DeleteFileA(path.c_str()) != 0;
    }
  } while (cleared && FindNextFileA(search, &found));
  FindClose(search);
  return cleared;
}

std::string formatted(const char* format, const std::string& first, const std::string& second) {
  std::vector<char> text(std::strlen(format) + first.size() + second.size() + 1);
  std::snprintf(text.data(), text.size(), format, first.c_str(), second.c_str());
  return text.data();
}

// `path` made full against the current folder (unchanged when that fails).
std::string full_path(const std::string& path) {
  char full[MAX_PATH * 4] = "";
  DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
  return length > 0 && length < sizeof full ? std::string(full, length) : path;
}

// An existing full path with its short (8.3) names spelt out, so that two
// spellings of one folder compare equal; unchanged when it does not exist.
std::string long_path(const std::string& path) {
  char spelt[MAX_PATH * 4] = "";
  DWORD length = GetLongPathNameA(path.c_str(), spelt, sizeof spelt);
  return length > 0 && length < sizeof spelt ? std::string(spelt, length) : path;
}

bool write_whole_file(const std::string& path, const std::string& bytes) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  return std::fclose(out) == 0 && written;
}

// A started child process; its handles are closed when it goes.
class Child {
 public:
  explicit Child(const PROCESS_INFORMATION& info) : info(info) {}
  ~Child() {
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  HANDLE process() const { return info.hProcess; }

 private:
  PROCESS_INFORMATION info;
};

class Compression {
 public:
  Compression(CZelmicUiDlg& dialog, Target target)
      : dialog(dialog),
        target(target),
        work_folder(dialog.process().program_folder + "work"),
        list_path(dialog.process().program_folder + "work-files.txt") {}

  void run();

 private:
  void progress(int position) { dialog.progress().set_pos(position); }
  void warn(const std::string& text) { Win::message_box(text, MB_ICONWARNING, dialog.handle()); }

  void compress(const char* kind);
  bool copy_back(const std::string& kind_copy_message, const std::string& descriptor,
                 const std::string& work_descriptor, const std::string& jar, const std::string& work_jar);
  bool run_pipeline(const std::string& work_descriptor, const std::string& work_jar);
  int run_tool(const std::string& program, const std::vector<std::string>& arguments);
  int run_tool_on_files(const std::string& program, std::vector<std::string> arguments,
                        const std::vector<std::string>& files, bool jar_tool);
  std::optional<PROCESS_INFORMATION> start_tool(const std::string& program,
                                                const std::vector<std::string>& arguments);
  int poll_tool(HANDLE child);
  void show_phase_error(int phase, int status) { warn(Front_end::phase_error_text(phase, status)); }
  std::string tool_path(Tool tool) const {
    return dialog.process().program_folder + Front_end::tool_program(target, tool);
  }

  CZelmicUiDlg& dialog;
  Target target;
  std::string work_folder;
  std::string list_path;  // the response file, beside the work folder so it is never packed
};

void Compression::run() {
  if (!Front_end::make_folders(work_folder + "\\.") || !SetCurrentDirectoryA(work_folder.c_str())) {
    warn("作業用ディレクトリを作成できません。");
    return;
  }
  // The descriptor is taken relative to the work folder; one inside it would
  // be deleted by the clearing below, so it is refused first.
  const char* kind = Front_end::uses_jad(target) ? "JAD" : "JAM";
  std::string descriptor = dialog.descriptor_path();
  std::string full_descriptor = full_path(descriptor);
  if (Front_end::is_inside(long_path(work_folder), long_path(full_descriptor))) {
    std::string format = std::string(kind) + " ファイルを %s から %s へコピーできません。";
    warn(formatted(format.c_str(), descriptor,
                   work_folder + "\\" + Front_end::file_name_of(full_descriptor)));
    return;
  }
  if (!clear_folder(work_folder)) {
    warn("作業用ディレクトリに削除できないファイルがあります。");
    return;
  }
  progress(10);
  compress(kind);
}

// compress_jam and compress_jad: they differ only in the first word of the
// copy message.
void Compression::compress(const char* kind) {
  std::string copy_message = std::string(kind) + " ファイルを %s から %s へコピーできません。";
  std::string descriptor = dialog.descriptor_path();
  std::string full_descriptor = full_path(descriptor);
  std::string work_descriptor = work_folder + "\\" + Front_end::file_name_of(full_descriptor);
  std::string jar = Front_end::jar_path_of(full_descriptor);
  std::string work_jar = Front_end::jar_path_of(work_descriptor);

  if (!CopyFileA(full_descriptor.c_str(), work_descriptor.c_str(), FALSE)) {
    warn(formatted(copy_message.c_str(), descriptor, work_descriptor));
    return;
  }
  progress(20);
  if (!CopyFileA(jar.c_str(), work_jar.c_str(), FALSE)) {
    warn("JAR ファイルをコピーできません。");
    return;
  }
  progress(30);
  if (!run_pipeline(work_descriptor, work_jar)) return;
  if (!copy_back(copy_message, full_descriptor, work_descriptor, jar, work_jar)) return;

  WIN32_FILE_ATTRIBUTE_DATA attributes;
  std::int64_t size = 0;
  std::string time_text;
  if (GetFileAttributesExA(jar.c_str(), GetFileExInfoStandard, &attributes)) {
    size = (static_cast<std::int64_t>(attributes.nFileSizeHigh) << 32) | attributes.nFileSizeLow;
    SYSTEMTIME utc, local;
    if (FileTimeToSystemTime(&attributes.ftLastWriteTime, &utc) &&
        SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local))
      time_text = Front_end::descriptor_time_text(local.wDayOfWeek, local.wDay, local.wMonth, local.wYear,
                                                  local.wHour, local.wMinute, local.wSecond);
  }
  Front_end::rewrite_descriptor(full_descriptor, size, time_text);
  char done[256];
  std::snprintf(done, sizeof done, "圧縮終了(ファイルサイズ %lld バイト)", static_cast<long long>(size));
  Win::message_box(done, MB_ICONINFORMATION, dialog.handle());
}

// Copies the results over the user's files so that a new descriptor never
// stands beside an old jar: the jar is first copied beside the user's jar
// under a temporary name, then the descriptor is replaced and the jar renamed
// over the old one. When the rename fails the old descriptor is put back.
bool Compression::copy_back(const std::string& copy_message, const std::string& descriptor,
                            const std::string& work_descriptor, const std::string& jar, const std::string& work_jar) {
  std::string new_jar = jar + ".tmp";
  if (!CopyFileA(work_jar.c_str(), new_jar.c_str(), FALSE)) {
    DeleteFileA(new_jar.c_str());
    warn("JAR ファイルをコピーできません。");
    return false;
  }
  auto old_descriptor = Front_end::read_descriptor(descriptor);
  if (!old_descriptor || !CopyFileA(work_descriptor.c_str(), descriptor.c_str(), FALSE)) {
    DeleteFileA(new_jar.c_str());
    warn(formatted(copy_message.c_str(), work_descriptor, descriptor));
    return false;
  }
  if (!MoveFileExA(new_jar.c_str(), jar.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED)) {
    DeleteFileA(new_jar.c_str());
    write_whole_file(descriptor, *old_descriptor);
    warn("JAR ファイルをコピーできません。");
    return false;
  }
  return true;
}

bool Compression::run_pipeline(const std::string& work_descriptor, const std::string& work_jar) {
  if (run_tool(dialog.process().jar_tool_path, {"xf", work_jar}) != 0) {
    warn("JAR ファイルが壊れています。");
    return false;
  }
  progress(40);
  // The class files are listed afresh before each tool: the name shortener and
  // the class merger delete the files they read and write others.
  int status = run_tool_on_files(tool_path(Tool::name_shortener), {work_folder, work_descriptor},
                                 list_class_files(work_folder), false);
  if (status != 0) {
    show_phase_error(1, status);
    return false;
  }
  progress(50);
  const char* level = dialog.normal_level() ? "-normal" : "-strong";
  status = run_tool_on_files(tool_path(Tool::class_merger), {work_folder, level, work_descriptor},
                             list_class_files(work_folder), false);
  if (status != 0) {
    show_phase_error(2, status);
    return false;
  }
  progress(70);
  status = run_tool_on_files(tool_path(Tool::stack_map_tool), {work_folder}, list_class_files(work_folder), false);
  if (status != 0) {
    show_phase_error(3, status);
    return false;
  }
  progress(90);
  std::vector<std::string> packed;
  for (const auto& file : list_all_files(work_folder))
    if (Front_end::is_packed(file)) packed.push_back(file.substr(work_folder.size() + 1));
  if (run_tool_on_files(dialog.process().jar_tool_path, {"cfM", work_jar}, packed, true) != 0) {
    warn("JAR ファイルを作成できません。");
    return false;
  }
  progress(100);
  return true;
}

// Runs `program` with `arguments` followed by `files`. When they do not fit a
// command line the files are passed in a response file ("@" and its path)
// written beside the work folder and deleted afterwards; a response file that
// cannot be written gives status 10, the tools' file error.
int Compression::run_tool_on_files(const std::string& program, std::vector<std::string> arguments,
                                   const std::vector<std::string>& files, bool jar_tool) {
  std::vector<std::string> all = arguments;
  all.insert(all.end(), files.begin(), files.end());
  if (Front_end::fits_limits(program, all)) return run_tool(program, all);
  std::string text = jar_tool ? Front_end::jar_response_text(files) : Front_end::tool_response_text(files);
  if (!write_whole_file(list_path, text)) {
    DeleteFileA(list_path.c_str());
    return 10;
  }
  arguments.push_back("@" + list_path);
  int status = run_tool(program, arguments);
  DeleteFileA(list_path.c_str());
  return status;
}

int Compression::run_tool(const std::string& program, const std::vector<std::string>& arguments) {
  auto started = start_tool(program, arguments);
  if (!started) return tool_not_started;
  Child child(*started);
  int status;
  do {
    status = poll_tool(child.process());
  } while (status == STILL_ACTIVE);
  return status;
}

std::optional<PROCESS_INFORMATION> Compression::start_tool(const std::string& program,
                                                           const std::vector<std::string>& arguments) {
  std::string command = Front_end::command_line(program, arguments);
  STARTUPINFOA startup;
  GetStartupInfoA(&startup);
  PROCESS_INFORMATION info{};
  if (!CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &info))
    return std::nullopt;
  return info;
}

// Waits up to 100 ms for the child and reads its status: STILL_ACTIVE while it
// runs. A child that has ended with the status STILL_ACTIVE itself is reported
// as status_unreadable, so that it is not waited for again. Meanwhile the
// dialog repaints and answers messages sent to it, but takes no input.
int Compression::poll_tool(HANDLE child) {
  DWORD waited = WaitForSingleObject(child, 100);
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT | PM_QS_SENDMESSAGE))
    DispatchMessageA(&message);
  DWORD status;
  if (!GetExitCodeProcess(child, &status)) return status_unreadable;
  if (status == STILL_ACTIVE && waited != WAIT_TIMEOUT) return status_unreadable;
  return static_cast<int>(status);
}

}  // namespace

}  // namespace Zelmicui

void CZelmicUiDlg::on_compress() {
  using namespace Zelmicui;
  // Messages sent from other programs are answered while a tool runs; a click
  // sent among them does not start a second compression.
  if (compressing) return;
  compressing = true;
  Compression(*this, target()).run();
  progress().set_pos(0);
  compressing = false;
}
