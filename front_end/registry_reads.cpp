/*
 * Reads text values through the Registry_key interface. open_nonempty opens a subkey and insists
 * that it has entries, and for_each_text_value walks a key's values by index until
 * error_no_more_items, passing on only those whose name and text fit registry_buffer_size.
 * find_jdk_home runs both over every version subkey, and read_named_texts over one key. Failures
 * go to the caller's Error_report with a place id, and each loop then either goes on or stops.
 */
#include "front_end/registry_reads.hpp"

namespace Front_end {

namespace {

const char* const jdk_key = "Software\\JavaSoft\\Java Development Kit";
const char* const shell_folders_key = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Calls `take`(name, text) for each value of `key` whose name and text fit their
// buffers. Ends at the last value; any other failure is reported at `place`.
template <typename Take>
void for_each_text_value(Registry_key& key, const Error_report& report, int place, Take take) {
  for (unsigned long index = 0;; ++index) {
    std::string name, data;
    long result = key.value_at(index, name, data);
    if (result == error_no_more_items) return;
    // A value too long for its buffers is skipped, and the walk goes on at the next index.
    if (result == error_more_data) continue;
    if (result != error_success) {
      report(result, place);
      return;
    }
    if (name.size() >= registry_buffer_size) continue;
    if (auto text = registry_text(data)) take(name, *text);
  }
}

// Opens `path` under `root` and checks that it holds entries (subkeys when
// `want_subkeys`, values otherwise); reports a failure at `open_place` or
// `count_place` and gives nothing.
std::unique_ptr<Registry_key> open_nonempty(Registry_key& root, const std::string& path, bool want_subkeys,
                                            const Error_report& report, int open_place, int count_place) {
  std::unique_ptr<Registry_key> key;
  long result = root.open_subkey(path, key);
  if (result != error_success || !key) {
    report(result, open_place);
    return nullptr;
  }
  unsigned long subkeys = 0, values = 0;
  result = key->count_entries(subkeys, values);
  if (result != error_success || (want_subkeys ? subkeys : values) == 0) {
    // The key is closed before the report is shown. A key with no entries of the wanted kind is
    // reported with the code error_success.
    key.reset();
    report(result, count_place);
    return nullptr;
  }
  return key;
}

}  // namespace

std::optional<std::string> registry_text(std::string_view data) {
  auto end = data.find('\0');
  auto text = data.substr(0, end);
  // Data "C:\jdk" followed by NULs gives "C:\jdk"; a text of 255 bytes is kept, one of 256 is not.
  if (text.size() >= registry_buffer_size) return std::nullopt;
  return std::string(text);
}

bool compare_version_names(std::string_view best, std::string_view candidate) {
  for (std::size_t i = 0; i < 10; ++i) {
    // As signed bytes, any byte from 0x80 up compares below digits and letters. Candidate "1.4.2"
    // beats best "1.4.1" at index 4, and any non-empty name beats the empty best the search starts
    // with.
    auto b = static_cast<signed char>(i < best.size() ? best[i] : 0);
    auto c = static_cast<signed char>(i < candidate.size() ? candidate[i] : 0);
    if (b != c) return c > b;
    if (b == 0) return false;  // both texts end here
  }
  return false;
}

std::string find_jdk_home(Registry_key& local_machine, const Error_report& report) {
  auto jdk = open_nonempty(local_machine, jdk_key, true, report, 1001, 1002);
  if (!jdk) return {};
  std::string best, home;
  for (unsigned long index = 0;; ++index) {
    std::string version;
    long result = jdk->subkey_name(index, version);
    if (result == error_no_more_items) break;
    if (result != error_success) {
      report(result, 1003);
      // The versions met before this failure still count; home keeps the best found so far.
      break;
    }
    auto subkey = open_nonempty(*jdk, version, false, report, 1004, 1005);
    if (!subkey) continue;
    for_each_text_value(*subkey, report, 1006, [&](const std::string& name, const std::string& text) {
      if (name == "JavaHome" && compare_version_names(best, version)) {
        best = version;
        home = text;
      }
    });
  }
  return home;
}

std::vector<std::string> read_named_texts(Registry_key& root, const std::string& path,
                                          const std::vector<std::string>& names, const Error_report& report,
                                          int first_place) {
  std::vector<std::string> texts(names.size());
  auto key = open_nonempty(root, path, false, report, first_place, first_place + 1);
  if (!key) return texts;
  for_each_text_value(*key, report, first_place + 2, [&](const std::string& name, const std::string& text) {
    for (std::size_t i = 0; i < names.size(); ++i)
      if (name == names[i]) texts[i] = text;
  });
  return texts;
}

Shell_folders read_shell_folders(Registry_key& current_user, const Error_report& report) {
  // Places 1007, 1008 and 1009 go to the open, the entry count and the enumeration.
  auto texts = read_named_texts(current_user, shell_folders_key, {"Programs", "Desktop"}, report, 1007);
  return {texts[0], texts[1]};
}

}  // namespace Front_end
