// A registry held in memory for the tests of the windowed programs' registry
// reads: a tree of keys and values behind the Registry_key view they read.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "front_end/registry_reads.hpp"

namespace test_support {

using Front_end::error_file_not_found;
using Front_end::error_more_data;
using Front_end::error_no_more_items;
using Front_end::error_success;
using Front_end::Registry_key;
using Front_end::registry_buffer_size;

// A registry key held in memory; subkeys and values are enumerated in the order
// they were added. `fail_open` makes opening it fail, `fail_value_at` makes the
// value enumeration fail at that index.
struct Table {
  std::vector<std::pair<std::string, Table>> subkeys;
  std::vector<std::pair<std::string, std::string>> values;
  long fail_open = error_success;
  long fail_value_at = -1;

  Table& key(const std::string& name) {
    for (auto& [n, t] : subkeys)
      if (n == name) return t;
    return subkeys.emplace_back(name, Table{}).second;
  }
  Table& value(const std::string& name, const std::string& data) {
    values.emplace_back(name, data);
    return *this;
  }
};

class Table_key : public Registry_key {
 public:
  explicit Table_key(const Table& table) : table(table) {}
  long open_subkey(const std::string& path, std::unique_ptr<Registry_key>& subkey) override {
    const Table* at = &table;
    for (std::size_t start = 0; start <= path.size();) {
      auto end = path.find('\\', start);
      if (end == std::string::npos) end = path.size();
      auto part = path.substr(start, end - start);
      const Table* next = nullptr;
      for (auto& [n, t] : at->subkeys)
        if (n == part) next = &t;
      if (!next) return error_file_not_found;
      at = next;
      start = end + 1;
    }
    if (at->fail_open != error_success) return at->fail_open;
    subkey = std::make_unique<Table_key>(*at);
    return error_success;
  }
  long count_entries(unsigned long& subkeys, unsigned long& values) override {
    subkeys = table.subkeys.size();
    values = table.values.size();
    return error_success;
  }
  long subkey_name(unsigned long index, std::string& name) override {
    if (index >= table.subkeys.size()) return error_no_more_items;
    name = table.subkeys[index].first;
    return error_success;
  }
  long value_at(unsigned long index, std::string& name, std::string& data) override {
    if (static_cast<long>(index) == table.fail_value_at) return 5;
    if (index >= table.values.size()) return error_no_more_items;
    const auto& [n, d] = table.values[index];
    if (n.size() >= registry_buffer_size || d.size() > registry_buffer_size) return error_more_data;
    name = n;
    data = d;
    return error_success;
  }

 private:
  const Table& table;
};

// Registry data as the system stores a text: with its terminating NUL.
inline std::string z(const std::string& text) { return text + std::string(1, '\0'); }

}  // namespace test_support
