// Class files named after their classes, and the generator of short names.
//
// `path_to_file` gives the relative path of a class file from its class name; since class
// names come from class files, which are outside input, a name that would leave the working
// folder or name no file there is refused. `save_class` assembles the whole class in memory
// and writes it through `pending_writes`, so a class that cannot be written leaves an
// existing file as it was. The size of a file and counted reads (`file_size`, `read_string`) are in
// toolkit/io/files.hpp, included here.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "toolkit/failures.hpp"
#include "toolkit/io/files.hpp"
#include "toolkit/java/model.hpp"
#include "toolkit/name_path.hpp"

namespace Io {

// The components joined with "/" and followed by ".class": a.B gives "a/B.class". Fails with
// Io::Error "path_to_file" for the empty name. A name read from a class file that would
// leave the working folder or name a device fails with Classfile::ClassFormatError
// "unsafe class name " and the dotted name: a component that is empty, "." or "..", holds
// "/", "\", ":" or a control character (Shift_JIS aware: the second byte of a double-byte
// character is no separator), or is a Windows device name ("CON", "aux", "COM1", ...).
// Nothing is checked on disk.
std::string path_to_file(const name_path& name);

// Reads the class file at the path and disassembles it; the failures of both pass through.
Java::java_class load_class(const std::string& path);

// Assembles the class and writes it to the path through `pending_writes` (a temporary
// renamed over the file): a failure in assembly or in writing leaves the file untouched.
// `SystemError` when the file cannot be written (a missing folder is not made, a symbolic
// link on the path is refused).
void save_class(const std::string& path, const Java::java_class& c);

// The class files of a command line, taken in its order: a file named twice (under any
// of its names) is read once, and two files that define one class are refused before
// anything is written, since both would be written to one file.
class command_line_classes {
public:
    // True the first time the file is met; false for a file met already. A path that names
    // no file (no identity) is always new: reading it reports the failure.
    bool first_time(const std::optional<file_id>& id);
    bool first_time(const std::string& path) { return first_time(identity(path)); }
    // Records that the file at `path` defines the class; Classfile::ClassFormatError
    // "class " + dotted name + " defined by both " + the earlier path + " and " + `path`
    // when a file met before defines it too.
    void define(const name_path& name, const std::string& path);

private:
    std::set<file_id> read_;
    std::map<name_path, std::string> defined_;
};

// The n-th short name (n >= 0): a ... z, A ... Z, aa, ab, ..., aZ, ba, ..., ZZ, aaa, ...
// (bijective base 52, lower case before upper case). Io::Error "short_name" for n < 0.
std::string short_name(std::int64_t n);

}  // namespace Io
