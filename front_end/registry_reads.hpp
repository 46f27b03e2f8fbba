// The registry reads of the windowed programs' start: the JDK's home folder
// and the user's shell folders. They work on a narrow view of a read-only
// registry key, so the same code runs on the system's registry and on a table.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Front_end {

// System error codes the reads act on.
constexpr long error_success = 0;
constexpr long error_file_not_found = 2;
constexpr long error_more_data = 234;
constexpr long error_no_more_items = 259;

// Names and data are read into buffers of this many bytes; a text of them holds
// at most one byte less, for its terminator.
constexpr std::size_t registry_buffer_size = 256;

// One registry key opened for reading; the key is closed when the object goes.
// Every call returns the system's result code.
class Registry_key {
 public:
  virtual ~Registry_key() = default;
  virtual long open_subkey(const std::string& name, std::unique_ptr<Registry_key>& subkey) = 0;
  virtual long count_entries(unsigned long& subkeys, unsigned long& values) = 0;
  // Name of the subkey at `index`; error_no_more_items past the last one.
  virtual long subkey_name(unsigned long index, std::string& name) = 0;
  // Name and raw data bytes of the value at `index` as the system stored them;
  // error_more_data when either does not fit its buffer, error_no_more_items
  // past the last one.
  virtual long value_at(unsigned long index, std::string& name, std::string& data) = 0;
};

// Shows "Error (code = ...)" for a failed read: the system's code and the place id.
using Error_report = std::function<void(long code, int place)>;

// The text that raw registry data holds: the bytes up to the first NUL, or all of
// them when there is none. Data whose text would not fit a buffer of
// registry_buffer_size bytes with its terminator gives nothing.
std::optional<std::string> registry_text(std::string_view data);

// Whether `candidate` is a greater version name than `best`: their first 10
// bytes compared as signed bytes, an end of text reading as 0; equal ones are
// not greater, so among names equal there the first one met stays.
bool compare_version_names(std::string_view best, std::string_view candidate);

// The JavaHome of the greatest version subkey of "Software\JavaSoft\Java
// Development Kit" under `local_machine`; empty when none is found.
std::string find_jdk_home(Registry_key& local_machine, const Error_report& report);

// The texts of the values named in `names` of the key `path` under `root`, in
// the order of `names`; a text stays empty where its value is missing or too
// long. A failed open is reported at `first_place`, a key without values at
// `first_place` + 1 and any other failure of the enumeration at `first_place` + 2.
std::vector<std::string> read_named_texts(Registry_key& root, const std::string& path,
                                          const std::vector<std::string>& names, const Error_report& report,
                                          int first_place);

struct Shell_folders {
  std::string programs;
  std::string desktop;
};

// The "Programs" and "Desktop" shell folders under `current_user`; found when
// `programs` is not empty.
Shell_folders read_shell_folders(Registry_key& current_user, const Error_report& report);

}  // namespace Front_end
