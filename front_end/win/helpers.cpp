/*
 * Connects the shared front-end readers to the real registry and file system. System_registry_key
 * implements Registry_key with read-only registry calls and returns the system's result code from
 * each of them; find_jdk_home and read_shell_folders pass a root key and show_error_code to the
 * table-driven readers, so each failed read becomes a warning box that shows its place number. The
 * folder helpers test for and create directories.
 */
#include "front_end/win/helpers.hpp"

#include <cstdio>
#include <vector>

#include "front_end/text.hpp"
#include "front_end/win/dialog_layer.hpp"

namespace Front_end {

std::string system_error_text(long code) {
  // Room for 1000 characters plus the NUL. A zero length from FormatMessageA gives an empty
  // string, and any line break that ends the system's text is kept.
  char text[1001] = "";
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                static_cast<DWORD>(code), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text,
                                sizeof text, nullptr);
  return std::string(text, length);
}

void show_error_code(long code, int place) {
  std::string text = system_error_text(code);
  // Sixty-four extra bytes hold the fixed words and both numbers; snprintf truncates rather than
  // write past the buffer.
  std::vector<char> message(text.size() + 64);
  std::snprintf(message.data(), message.size(), "Error (code = %d:%ld): %s", place, code, text.c_str());
  Win::message_box(message.data(), MB_ICONWARNING);
}

System_registry_key::~System_registry_key() {
  // Only keys opened by open_subkey are closed; root keys wrapped by the public constructor are
  // left open.
  if (owned) RegCloseKey(key);
}

long System_registry_key::open_subkey(const std::string& name, std::unique_ptr<Registry_key>& subkey) {
  HKEY opened;
  long result = RegOpenKeyExA(key, name.c_str(), 0, KEY_READ, &opened);
  // On success the new wrapper owns the handle; on failure subkey is left as it was.
  if (result == ERROR_SUCCESS) subkey.reset(new System_registry_key(opened, true));
  return result;
}

long System_registry_key::count_entries(unsigned long& subkeys, unsigned long& values) {
  DWORD subkey_count = 0, value_count = 0;
  long result = RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subkey_count, nullptr, nullptr, &value_count,
                                 nullptr, nullptr, nullptr, nullptr);
  // Both counts are copied whatever the result, so callers must check the result before using
  // them.
  subkeys = subkey_count;
  values = value_count;
  return result;
}

long System_registry_key::subkey_name(unsigned long index, std::string& name) {
  char buffer[registry_buffer_size];
  DWORD length = sizeof buffer;
  long result = RegEnumKeyExA(key, index, buffer, &length, nullptr, nullptr, nullptr, nullptr);
  // On success the length excludes the NUL, and the clamp keeps the assigned size inside the
  // buffer.
  if (result == ERROR_SUCCESS) name.assign(buffer, length < sizeof buffer ? length : sizeof buffer - 1);
  return result;
}

long System_registry_key::value_at(unsigned long index, std::string& name, std::string& data) {
  char name_buffer[registry_buffer_size];
  BYTE data_buffer[registry_buffer_size];
  DWORD name_length = sizeof name_buffer, data_length = sizeof data_buffer, type = 0;
  // Data longer than the buffer makes RegEnumValueA return a failure code, which is passed back.
  // For string values the data length counts the terminating NUL, so data ends with it.
  long result = RegEnumValueA(key, index, name_buffer, &name_length, nullptr, &type, data_buffer, &data_length);
  if (result != ERROR_SUCCESS) return result;
  // The lengths come from the system; keep them within the buffers all the same.
  if (name_length >= sizeof name_buffer || data_length > sizeof data_buffer) return ERROR_MORE_DATA;
  name.assign(name_buffer, name_length);
  data.assign(reinterpret_cast<const char*>(data_buffer), data_length);
  return result;
}

std::string find_jdk_home() {
  System_registry_key local_machine(HKEY_LOCAL_MACHINE);
  // The root key is not owned, so nothing is closed when local_machine goes out of scope.
  return find_jdk_home(local_machine, show_error_code);
}

Shell_folders read_shell_folders() {
  System_registry_key current_user(HKEY_CURRENT_USER);
  return read_shell_folders(current_user, show_error_code);
}

bool is_directory(const std::string& path) {
  WIN32_FIND_DATAA found;
  // Looks up the path's own directory entry; a missing path gives false.
  HANDLE search = FindFirstFileA(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool make_folders(const std::string& path) {
  // Goes through the folders in the order folders_above gives them. Folders that already exist are
  // skipped, so a repeated install succeeds; the first failed CreateDirectoryA stops the loop.
  for (const auto& folder : folders_above(path)) {
    if (!is_directory(folder) && !CreateDirectoryA(folder.c_str(), nullptr)) return false;
  }
  return true;
}

}  // namespace Front_end
