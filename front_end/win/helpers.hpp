// Helpers the two windowed programs (zelmicui and the installer) share: error
// messages for failed system calls, the user's shell folders and folder
// creation. Texts are code page 932.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "front_end/registry_reads.hpp"

namespace Front_end {

// The system's message text for `code` in the user's default language (at most
// 1000 characters); empty when the system has none.
std::string system_error_text(long code);

// Shows "Error (code = <place>:<code>): <system text>" with the warning icon.
void show_error_code(long code, int place);

// A registry key of the system, opened for reading only.
class System_registry_key : public Registry_key {
 public:
  // Wraps a predefined root key such as HKEY_LOCAL_MACHINE (never closed).
  explicit System_registry_key(HKEY root) : key(root), owned(false) {}
  ~System_registry_key() override;
  long open_subkey(const std::string& name, std::unique_ptr<Registry_key>& subkey) override;
  long count_entries(unsigned long& subkeys, unsigned long& values) override;
  long subkey_name(unsigned long index, std::string& name) override;
  long value_at(unsigned long index, std::string& name, std::string& data) override;

 private:
  System_registry_key(HKEY opened, bool owned) : key(opened), owned(owned) {}
  HKEY key;
  bool owned;
};

// The JDK's home folder from the system's registry; empty when not found.
// Failed reads are shown with show_error_code.
std::string find_jdk_home();

// The user's "Programs" and "Desktop" shell folders from the system's registry;
// failed reads are shown with show_error_code.
Shell_folders read_shell_folders();

// Whether `path` names an existing folder.
bool is_directory(const std::string& path);

// Creates every missing folder above the file `path` (the part after its last
// "\" is not created). Returns false when a creation fails.
bool make_folders(const std::string& path);

}  // namespace Front_end
