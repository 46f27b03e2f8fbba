// Stands in the program folder in place of one of the programs that zelmicui
// starts (a tool or the jar tool), for the front end's tests under wine: it
// appends one line about its run to the file named by ZELMIC_SHIM_LOG, then
// runs the real program of its own name from the folder "real" beside it with
// the same arguments in the same folder, and ends with its status.
//
// Log line: name|progress|current folder|command line, where progress is the
// position of zelmicui's progress bar while the program runs.
//
// ZELMIC_SHIM_STATUS=name:status makes the program of that name end with the
// status at once, without running the real one ("name word:status" only when
// its first argument is that word); ZELMIC_SHIM_HOLD=name makes it wait
// before running it until the event "zelmic_shim_release" is set (the wine
// driver sets it once it has taken its picture of the dialog during the run),
// at most the wine deadline.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/wine_deadline.hpp"

namespace {

std::string environment(const char* name) {
  char value[2048] = "";
  DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
  return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

// The number after "name:" or "name word:" in a setting for this program run
// (`run` is its name, a blank and its first argument).
bool setting_for(const std::string& setting, const std::string& name, const std::string& run,
                 unsigned long& number) {
  auto colon = setting.rfind(':');
  if (colon == std::string::npos) return false;
  std::string key = setting.substr(0, colon);
  if (lstrcmpiA(key.c_str(), name.c_str()) != 0 && lstrcmpiA(key.c_str(), run.c_str()) != 0) return false;
  number = std::strtoul(setting.c_str() + colon + 1, nullptr, 0);
  return true;
}

int progress_position() {
  HWND dialog = FindWindowA(nullptr, "Java Zelmic 1.19a");
  HWND bar = dialog ? GetDlgItem(dialog, 1002) : nullptr;
  DWORD_PTR position = 0;
  if (!bar || !SendMessageTimeoutA(bar, PBM_GETPOS, 0, 0, SMTO_NORMAL, test_support::wine_deadline(), &position))
    return -1;
  return static_cast<int>(position);
}

// The command line after the program's own word.
std::string arguments_part(const char* line) {
  std::string text = line;
  std::size_t at = 0;
  if (!text.empty() && text[0] == '"') {
    at = text.find('"', 1);
    at = at == std::string::npos ? text.size() : at + 1;
  } else {
    at = text.find_first_of(" \t");
    if (at == std::string::npos) at = text.size();
  }
  return text.substr(at);
}

}  // namespace

int main() {
  char own[MAX_PATH * 2] = "";
  GetModuleFileNameA(nullptr, own, sizeof own);
  std::string own_path = own;
  auto slash = own_path.find_last_of('\\');
  std::string folder = own_path.substr(0, slash + 1), name = own_path.substr(slash + 1);
  char current[MAX_PATH * 2] = "";
  GetCurrentDirectoryA(sizeof current, current);

  std::string log = environment("ZELMIC_SHIM_LOG");
  if (!log.empty()) {
    if (std::FILE* out = std::fopen(log.c_str(), "ab")) {
      std::fprintf(out, "%s|%d|%s|%s\n", name.c_str(), progress_position(), current, GetCommandLineA());
      std::fclose(out);
    }
  }
  std::string first = arguments_part(GetCommandLineA());
  first = first.substr(first.find_first_not_of(" \t") == std::string::npos ? first.size()
                                                                          : first.find_first_not_of(" \t"));
  if (!first.empty() && first[0] == '"') first = first.substr(1, first.find('"', 1) - 1);
  else first = first.substr(0, first.find_first_of(" \t"));
  std::string run = name + " " + first;
  unsigned long number = 0;
  if (setting_for(environment("ZELMIC_SHIM_STATUS"), name, run, number)) return static_cast<int>(number);
  std::string hold = environment("ZELMIC_SHIM_HOLD");
  if (!hold.empty() && (lstrcmpiA(hold.c_str(), name.c_str()) == 0 || lstrcmpiA(hold.c_str(), run.c_str()) == 0)) {
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, "zelmic_shim_release");
    if (release) {
      WaitForSingleObject(release, test_support::wine_deadline());
      CloseHandle(release);
    }
  }

  std::string real = folder + "real\\" + name;
  std::string command = "\"" + real + "\"" + arguments_part(GetCommandLineA());
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessA(real.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
    std::fprintf(stderr, "tool_shim: cannot start %s\n", real.c_str());
    return 97;
  }
  WaitForSingleObject(info.hProcess, INFINITE);
  DWORD status = 98;
  GetExitCodeProcess(info.hProcess, &status);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return static_cast<int>(status);
}
