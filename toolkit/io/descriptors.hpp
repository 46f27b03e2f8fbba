// Application descriptors: jam files (main class under "AppClass") and jad files (one MIDlet
// class under each "MIDlet-<n>" key). The reader keeps the main-class entries apart from the
// other entries; the writer puts the main-class entries first, then the other entries in
// file order, with the separator style of the descriptor's kind and CR LF line ends.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "toolkit/name_path.hpp"

namespace Io {

// The class named by "AppClass".
struct Jam_main {
    name_path class_name;
    bool operator==(const Jam_main&) const = default;
};

// One "MIDlet-<n>" entry: the whole key, the value up to and including its second comma
// (display name and icon, kept byte for byte), and the class named by the rest.
struct midlet_entry {
    std::string key;
    std::string prefix;
    name_path class_name;
    bool operator==(const midlet_entry&) const = default;
};

// The MIDlet entries in the REVERSE of their order in the file (the entry read last comes
// first); the writer writes them in list order.
struct Jad_midlets {
    std::vector<midlet_entry> midlets;
    bool operator==(const Jad_midlets&) const = default;
};

using descriptor_main = std::variant<Jam_main, Jad_midlets>;
using descriptor_entry = std::pair<std::string, std::string>;

struct app_descriptor {
    descriptor_main main;
    // Every other entry as (key, value), in file order; a repeated key is kept twice.
    std::vector<descriptor_entry> entries;
    bool operator==(const app_descriptor&) const = default;
};

// Delivers the bytes of a descriptor one at a time with one byte of look-ahead. The end of
// the text is a distinct value, delivered again on every further read.
class descriptor_reader {
public:
    static constexpr int end = -1;
    explicit descriptor_reader(std::string text) : text_(std::move(text)) {}
    int next();
    // Pushes the byte last delivered back, so that `next` delivers it again.
    void push_back();

private:
    std::string text_;
    std::size_t pos_ = 0;
    bool last_was_end_ = false;
};

// Reads the descriptor at `path`. A lexical error ("check 1", "check 2"), a jam and jad mix
// ("check 3"), no main class or a MIDlet value without its two commas ("check 4") write
// their line to standard output and fail with `Io::BrokenDescriptionFile`; a file that
// cannot be opened, or is no regular file, or holds more than `descriptor_limit` bytes
// (toolkit/io/files.hpp), fails with `SystemError`. CR LF, LF and a lone CR end lines alike.
app_descriptor read_descriptor(const std::string& path);
// Writes the descriptor (every line ending with CR LF) to a temporary beside the file and
// renames it over the file (Io::pending_writes): a failure leaves the old descriptor whole.
void write_descriptor(const std::string& path, const app_descriptor& d);

// The same on bytes in memory. `parse_descriptor` takes the file's bytes as stored (CR LF
// pairs and lone CRs are read as line feeds); `format_descriptor` gives the bytes to store.
app_descriptor parse_descriptor(std::string bytes);
std::string format_descriptor(const app_descriptor& d);

// The next (key, value) entry, or none when only blanks, blank lines and comment lines are
// left. Lexical errors as for `read_descriptor`.
std::optional<descriptor_entry> read_entry(descriptor_reader& r);
// True for "MIDlet-" followed by one or more decimal digits.
bool is_midlet_key(std::string_view key);
// Splits a MIDlet value after its second comma into (prefix with both commas, rest); none
// when the value has fewer than two commas.
std::optional<std::pair<std::string, std::string>> split_midlet_value(std::string_view value);

}  // namespace Io
