#include "toolkit/io/kjx.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "toolkit/console.hpp"
#include "toolkit/io/byte_paths.hpp"
#include "toolkit/io/files.hpp"
#include "toolkit/io/pending_writes.hpp"


namespace Io {

namespace {

constexpr std::size_t copy_chunk = 1 << 16;

bool same_file(const std::optional<file_id>& a, const std::string& path) {
    return a && identity(path) == a;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

int read_byte(std::FILE* in) { return static_cast<unsigned char>(read_string(in, 1)[0]); }

// Copies every byte left in `in` to `out`: at most `limit` bytes, or `SystemError` "File
// too large" naming `path` (a file that grows while it is copied ends all the same).
void copy_rest(std::FILE* in, pending_writes::sink& out, const std::string& path, std::uint64_t limit) {
    std::vector<char> buffer(copy_chunk);
    std::size_t got;
    std::uint64_t left = limit;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) {
        if (got > left) throw SystemError(path + ": " + system_text(EFBIG));
        left -= got;
        out.write(std::string_view(buffer.data(), got));
    }
    if (std::ferror(in)) throw SystemError(system_text(errno));
}

// The components of a path that name something ("." and empty ones left out), both
// separators on every system.
std::vector<std::string_view> named_components(std::string_view path) {
    std::vector<std::string_view> out;
    for (std::string_view part : split_path(path, "/\\"))
        if (!part.empty() && part != ".") out.push_back(part);
    return out;
}

// True when two paths as typed name one file wherever the archive is unpacked: the same
// components, in any case (a case-blind file system takes them for one).
bool same_path(std::string_view a, std::string_view b) {
    const std::vector<std::string_view> x = named_components(a), y = named_components(b);
    return std::equal(x.begin(), x.end(), y.begin(), y.end(), equal_ignoring_case);
}

// Writes the line before a broken archive and fails.
[[noreturn]] void broken(const std::string& line) {
    Console::out(line);
    Console::out("\n");
    Console::flush_all();
    throw BrokenDescriptionFile();
}

}  // namespace

bool is_safe_member_name(std::string_view name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i < name.size() && name[i] != '/' && name[i] != '\\') {
            // A drive ("C:") or an alternate stream ("a.jad:s"); a zero byte would cut the path.
            if (name[i] == ':' || name[i] == '\0') return false;
            continue;
        }
        // A device name would write to the device on Windows, whatever the system here.
        // A component of dots and blanks only, other than ".", may name the parent folder
        // (Windows drops trailing dots and blanks).
        std::string_view part = name.substr(start, i - start);
        if (part.size() > 1 && part.find_first_not_of(". ") == std::string_view::npos) return false;
        if (is_device_name(part)) return false;
        start = i + 1;
    }
    return true;
}

bool is_storable_jad_name(std::string_view jad_name) {
    // "app.jar" as the jad would make its jar the jad itself.
    return is_safe_member_name(jad_name) && jad_name.size() >= 4 && !equal_ignoring_case(jar_name_of(jad_name), jad_name);
}

std::string jar_name_of(std::string_view jad_name) {
    if (jad_name.size() < 4) throw Io::Error("jar_name_of");
    return std::string(jad_name.substr(0, jad_name.size() - 4)) + ".jar";
}

void kjx_pack(const std::string& archive_path, const std::string& jad_path, const std::string& jar_path) {
    // Every check comes before the archive is created, so that a wrong command line never
    // truncates a file.
    if (archive_path.size() + jad_path.size() > kjx_max_names)
        throw PackRefused("the archive and jad names have " + std::to_string(archive_path.size() + jad_path.size()) +
                          " bytes together, at most " + std::to_string(kjx_max_names) + " fit");
    // The jad is stored under the name typed and unpacked under it: a name that unpacking
    // refuses is refused here the same way.
    if (!is_storable_jad_name(jad_path)) broken(jad_path + ": unsafe file name");
    input_file jad(jad_path, no_limit);
    if (jad.size() > kjx_max_jad)
        throw PackRefused(jad_path + ": " + std::to_string(jad.size()) + " bytes, a jad may have at most " +
                          std::to_string(kjx_max_jad));
    input_file jar(jar_path, jar_limit);
    std::optional<file_id> archive_id = identity(archive_path);
    if (same_file(archive_id, jad_path) || same_file(archive_id, jar_path))
        throw PackRefused(archive_path + ": the archive would overwrite an input file");
    // Nor would unpacking write the jar over the archive it reads.
    const std::string jar_name = jar_name_of(jad_path);
    if (same_path(jar_name, archive_path) || same_file(archive_id, jar_name)) broken(archive_path + ": unsafe file name");

    const std::string jad_bytes = read_string(jad.get(), static_cast<std::size_t>(jad.size()));

    std::string header = "KJX";
    header.push_back(static_cast<char>(8 + archive_path.size() + jad_path.size()));
    header.push_back(static_cast<char>(archive_path.size()));
    header += archive_path;
    header.push_back(static_cast<char>(jad_bytes.size() >> 8));
    header.push_back(static_cast<char>(jad_bytes.size() & 0xFF));
    header.push_back(static_cast<char>(jad_path.size()));
    header += jad_path;

    // The archive is written beside its place and replaces an old one only when complete.
    pending_writes out;
    out.add_streamed(archive_path, [&](pending_writes::sink& archive) {
        archive.write(header);
        archive.write(jad_bytes);
        copy_rest(jar.get(), archive, jar_path, jar_limit);
    });
    out.commit();
}

kjx_names kjx_unpack(const std::string& archive_path) {
    std::optional<input_file> archive;
    try {
        archive.emplace(archive_path, no_limit);
    } catch (const SystemError& e) {
        broken(e.message);
    }
    std::FILE* in = archive->get();

    kjx_names names;
    std::size_t jad_size = 0;
    try {
        if (read_string(in, 3) != "KJX") broken("check 5");
        read_byte(in);  // the header length: the fields are found by their own lengths
        names.archive_name = read_string(in, read_byte(in));
        jad_size = static_cast<std::size_t>(read_byte(in)) << 8;
        jad_size |= static_cast<std::size_t>(read_byte(in));
        names.jad_name = read_string(in, read_byte(in));
    } catch (const EndOfFile&) {
        broken(archive_path + ": unexpected end of file");
    } catch (const SystemError& e) {
        broken(e.message);
    }

    // Files are written only inside the current folder, never over each other and never
    // over the archive being read.
    const std::string& jad_name = names.jad_name;
    if (!is_storable_jad_name(jad_name)) broken(archive_path + ": unsafe file name");
    names.jar_name = jar_name_of(jad_name);
    std::optional<file_id> archive_id = identity(archive_path);
    if (same_file(archive_id, jad_name) || same_file(archive_id, names.jar_name) ||
        same_file(identity(jad_name), names.jar_name))
        broken(archive_path + ": unsafe file name");

    // The jad is read whole before any file is created: an archive cut short inside it
    // fails with `EndOfFile` and writes nothing.
    std::string jad_bytes;
    try {
        jad_bytes = read_string(in, jad_size);
    } catch (const SystemError& e) {
        broken(e.message);
    }

    // Both files are written beside their places and replace existing files only when both
    // are complete; a failure leaves every file as it was.
    try {
        pending_writes out;
        out.add(jad_name, jad_bytes);
        out.add_streamed(names.jar_name,
                         [&](pending_writes::sink& jar) { copy_rest(in, jar, names.jar_name, jar_limit); });
        out.commit();
    } catch (const SystemError& e) {
        broken(e.message);
    }
    return names;
}

}  // namespace Io
