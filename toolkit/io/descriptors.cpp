#include "toolkit/io/descriptors.hpp"

#include <cerrno>
#include <cstdio>

#include "toolkit/assembler/descriptors.hpp"
#include "toolkit/console.hpp"
#include "toolkit/failures.hpp"
#include "toolkit/fileio.hpp"
#include "toolkit/io/byte_paths.hpp"
#include "toolkit/io/files.hpp"
#include "toolkit/io/pending_writes.hpp"
#include "toolkit/java/printers.hpp"

namespace Io {

namespace {

constexpr int end = descriptor_reader::end;

bool is_blank(int c) { return c == ' ' || c == '\t' || c == '\r' || c == 0; }
// "-", the digits and every byte from "A" to "z" (the six signs between "Z" and "a" too).
bool is_key_char(int c) { return c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'z'); }
bool is_separator(int c) { return c == ':' || c == '='; }

// Writes the diagnostic line before a broken descriptor and fails.
[[noreturn]] void broken(const char* check_line) {
    Console::out(check_line);
    Console::out("\n");
    Console::flush_all();
    throw BrokenDescriptionFile();
}

void skip_blanks(descriptor_reader& r) {
    while (is_blank(r.next())) {
    }
    r.push_back();
}

// Skips the rest of a line, its line feed included.
void skip_line(descriptor_reader& r) {
    for (int c = r.next(); c != '\n' && c != end; c = r.next()) {
    }
}

// The bytes with every line end as one line feed: CR LF (as a text-mode read on the
// target delivers it) and a lone CR (as older editors end lines) alike.
std::string text_mode(std::string bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
            out.push_back('\n');
            continue;
        }
        out.push_back(bytes[i]);
    }
    return out;
}

}  // namespace

int descriptor_reader::next() {
    if (pos_ >= text_.size()) {
        last_was_end_ = true;
        return end;
    }
    last_was_end_ = false;
    return static_cast<unsigned char>(text_[pos_++]);
}

void descriptor_reader::push_back() {
    if (!last_was_end_ && pos_ > 0) --pos_;
    last_was_end_ = false;
}

std::optional<descriptor_entry> read_entry(descriptor_reader& r) {
    skip_blanks(r);
    int c = r.next();
    if (c == end) return std::nullopt;
    r.push_back();

    // The key. Line feeds and comment lines before the separator are passed over, so a key
    // may continue on a later line.
    std::string key;
    for (;;) {
        c = r.next();
        if (is_key_char(c)) {
            key.push_back(static_cast<char>(c));
        } else if (c == ' ' || c == '\t') {
            break;
        } else if (is_separator(c)) {
            r.push_back();
            break;
        } else if (c == '\n') {
            skip_blanks(r);
        } else if (c == '#') {
            skip_line(r);
            skip_blanks(r);
        } else if (c == end && key.empty()) {
            return std::nullopt;
        } else {
            broken("check 1");
        }
    }

    skip_blanks(r);
    if (!is_separator(r.next())) broken("check 2");

    skip_blanks(r);
    std::string value;
    for (c = r.next(); c != '\n' && c != end; c = r.next())
        if (c != '\r') value.push_back(static_cast<char>(c));
    return descriptor_entry{std::move(key), std::move(value)};
}

bool is_midlet_key(std::string_view key) {
    if (key.size() < 8 || key.substr(0, 7) != "MIDlet-") return false;
    for (char c : key.substr(7))
        if (c < '0' || c > '9') return false;
    return true;
}

std::optional<std::pair<std::string, std::string>> split_midlet_value(std::string_view value) {
    std::size_t first = value.find(',');
    if (first == std::string_view::npos) return std::nullopt;
    std::size_t second = value.find(',', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    return std::pair<std::string, std::string>(value.substr(0, second + 1), value.substr(second + 1));
}

app_descriptor parse_descriptor(std::string bytes) {
    descriptor_reader r(text_mode(std::move(bytes)));
    std::optional<descriptor_main> main;
    std::vector<descriptor_entry> entries;
    // MIDlet entries in file order; the descriptor keeps them reversed.
    std::vector<midlet_entry> midlets;
    while (std::optional<descriptor_entry> e = read_entry(r)) {
        auto& [key, value] = *e;
        if (key == "AppClass") {
            if (main && std::holds_alternative<Jad_midlets>(*main)) broken("check 3");
            main = Jam_main{Assembler::split_class_name(value)};
        } else if (is_midlet_key(key)) {
            if (main && std::holds_alternative<Jam_main>(*main)) broken("check 3");
            // A MIDlet value without its name and icon fields names no class that could be
            // written back in the same form.
            auto split = split_midlet_value(value);
            if (!split) broken("check 4");
            if (!main) main = Jad_midlets{};
            midlets.push_back(midlet_entry{key, split->first, Assembler::split_class_name(split->second)});
        } else {
            entries.push_back(std::move(*e));
        }
    }
    if (!main) broken("check 4");
    if (auto* jad = std::get_if<Jad_midlets>(&*main)) jad->midlets.assign(midlets.rbegin(), midlets.rend());
    return app_descriptor{std::move(*main), std::move(entries)};
}

std::string format_descriptor(const app_descriptor& d) {
    std::string out;
    const char* separator;
    if (const auto* jam = std::get_if<Jam_main>(&d.main)) {
        out += "AppClass = " + Java::string_of_class_name(jam->class_name) + "\n";
        separator = " = ";
    } else {
        for (const midlet_entry& m : std::get<Jad_midlets>(d.main).midlets)
            out += m.key + ": " + m.prefix + Java::string_of_class_name(m.class_name) + "\n";
        separator = ": ";
    }
    for (const auto& [key, value] : d.entries) out += key + separator + value + "\n";
    // Line ends are CR LF on every system, as a text-mode write on the target gives them.
    std::string crlf;
    crlf.reserve(out.size() + out.size() / 16);
    for (char c : out) {
        if (c == '\n') crlf.push_back('\r');
        crlf.push_back(c);
    }
    return crlf;
}

app_descriptor read_descriptor(const std::string& path) {
    return parse_descriptor(Fileio::read_file(path, descriptor_limit));
}

void write_descriptor(const std::string& path, const app_descriptor& d) {
    pending_writes out;
    out.add(path, format_descriptor(d));
    out.commit();
}

}  // namespace Io
