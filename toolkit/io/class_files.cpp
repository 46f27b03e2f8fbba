#include "toolkit/io/class_files.hpp"

#include <algorithm>

#include "toolkit/assembler/assembly.hpp"
#include "toolkit/assembler/disassembly.hpp"
#include "toolkit/classfile.hpp"
#include "toolkit/failures.hpp"
#include "toolkit/fileio.hpp"
#include "toolkit/io/pending_writes.hpp"
#include "toolkit/java/printers.hpp"

namespace Io {

namespace {

bool is_sjis_lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// A component names one entry inside its folder: not empty, not "." or "..", no separator,
// drive colon or control character outside the second byte of a double-byte character, and
// no double-byte character cut off at its end.
bool is_safe_component(const std::string& part) {
    if (part.empty() || part == "." || part == "..") return false;
    for (std::size_t k = 0; k < part.size(); ++k) {
        auto b = static_cast<unsigned char>(part[k]);
        if (is_sjis_lead(b)) {
            if (k + 1 >= part.size()) return false;
            ++k;
            continue;
        }
        if (b < 0x20 || b == 0x7F || b == '/' || b == '\\' || b == ':') return false;
    }
    return true;
}

}  // namespace

std::string path_to_file(const name_path& name) {
    if (name.empty()) throw Io::Error("path_to_file");
    std::string path;
    for (std::size_t k = 0; k < name.size(); ++k) {
        // The last component gets ".class": "CON.class" names the device on Windows too.
        if (!is_safe_component(name[k]) || is_device_name(name[k]))
            throw Classfile::ClassFormatError("unsafe class name " + Java::string_of_class_name(name));
        if (k > 0) path += '/';
        path += name[k];
    }
    return path + ".class";
}

Java::java_class load_class(const std::string& path) {
    Classfile::raw_classfile raw = Classfile::load_classfile(path);
    return Assembler::disassemble_class(raw);
}

void save_class(const std::string& path, const Java::java_class& c) {
    Classfile::raw_classfile raw = Assembler::assemble_class(c);
    Fileio::out_channel bytes;
    Classfile::write_classfile(bytes, raw);
    pending_writes out;
    out.add(path, bytes.bytes());
    out.commit();
}

bool command_line_classes::first_time(const std::optional<file_id>& id) { return !id || read_.insert(*id).second; }

void command_line_classes::define(const name_path& name, const std::string& path) {
    auto [at, fresh] = defined_.emplace(name, path);
    if (!fresh)
        throw Classfile::ClassFormatError("class " + Java::string_of_class_name(name) + " defined by both " +
                                          at->second + " and " + path);
}

std::string short_name(std::int64_t n) {
    if (n < 0) throw Io::Error("short_name");
    auto letter = [](std::int64_t d) { return static_cast<char>(d < 26 ? 'a' + d : 'A' + (d - 26)); };
    // The last letter is formed first, then the rest: n < 52 is one letter, else
    // short_name(n / 52 - 1) followed by the letter of n mod 52.
    std::string reversed;
    while (true) {
        reversed += letter(n % 52);
        if (n < 52) break;
        n = n / 52 - 1;
    }
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

}  // namespace Io
