// The installer's writes: the carried programs and the shortcuts.
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "front_end/win/helpers.hpp"
#include "installer/install_plan.hpp"
#include "installer/win/installer.hpp"

namespace Installer {

// Makes the folders first, then writes the resource. Each failure shows its own warning and
// returns false, so on_install stops at the first failing program and later programs are not
// written.
bool write_resource_file(HWND owner, const std::string& folder, int resource_id, const std::string& file_name) {
  std::string path = folder + file_name;
  if (!Front_end::make_folders(path)) {
    Win::message_box("フォルダーを作成できません。", MB_ICONWARNING, owner);
    return false;
  }
  // The program is read from the running module's own resources.
  HMODULE self = Win::Application::instance();
  HRSRC found = FindResourceA(self, MAKEINTRESOURCEA(resource_id), "Binary");
  HGLOBAL loaded = found ? LoadResource(self, found) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  // A program missing from the installer's file cannot be written either.
  if (!bytes || !write_bytes_file(bytes, SizeofResource(self, found), path)) {
    Win::message_box("ファイルを作成できません。", MB_ICONWARNING, owner);
    return false;
  }
  return true;
}

// CREATE_ALWAYS truncates an existing file. A short write or a failed close deletes the path and
// returns false.
bool write_bytes_file(const void* bytes, unsigned long count, const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool whole = WriteFile(file, bytes, count, &written, nullptr) && written == count;
  bool closed = CloseHandle(file) != 0;
  // A cut-off program must not stay behind looking installed.
  if (!whole || !closed) {
    DeleteFileA(path.c_str());
    return false;
  }
  return true;
}

namespace {

// Releases a COM interface when it goes out of scope.
template <typename Interface>
struct Released {
  // Filled through its address by CoCreateInstance or QueryInterface.
  Interface* pointer = nullptr;
  ~Released() {
    if (pointer) pointer->Release();
  }
};

}  // namespace

// Every failing step returns false, and the Released holders release whichever interfaces were
// obtained on each path.
bool create_shortcut(const std::string& target, const std::string& working_folder, const std::string& shortcut) {
  Released<IShellLinkA> link;
  Released<IPersistFile> file;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&link.pointer))) ||
      FAILED(link.pointer->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file.pointer))))
    return false;
  if (FAILED(link.pointer->SetPath(target.c_str())) ||
      FAILED(link.pointer->SetDescription(shortcut_description(target).c_str())) ||
      FAILED(link.pointer->SetWorkingDirectory(working_folder.c_str())))
    return false;
  // A shortcut path too long for the buffer makes the conversion return 0, so nothing is saved.
  wchar_t wide[1025];
  int length = MultiByteToWideChar(CP_ACP, 0, shortcut.c_str(), -1, wide, 1025);
  if (length == 0) return false;
  // TRUE makes the saved file the link object's current file.
  return SUCCEEDED(file.pointer->Save(wide, TRUE));
}

}  // namespace Installer
