// KJX archives: one file holding a jad descriptor and its jar behind a short header.
//
//   "KJX", header length (8 + L1 + L2), L1, archive name (L1 bytes),
//   jad size S (2 bytes, big-endian), L2, jad name (L2 bytes), the S jad bytes,
//   the jar bytes to the end of the file.
//
// The stored names are the paths as given to the packer; the jar's name is not stored but
// derived from the jad's by replacing its last four characters with ".jar".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "toolkit/failures.hpp"

namespace Io {

// Input that the packer refuses before it creates or truncates anything: names too long
// for the header, a jad too large for its two-byte size, an archive path that names one of
// the inputs. Outside the failure table: the tool reports it as an uncaught failure.
struct PackRefused : TextFailure {
    using TextFailure::TextFailure;
    std::string name() const override { return "Io.PackRefused"; }
};

// The format's limits.
inline constexpr std::size_t kjx_max_names = 247;  // L1 + L2
inline constexpr std::size_t kjx_max_jad = 65535;

struct kjx_names {
    std::string archive_name;
    std::string jad_name;
    std::string jar_name;
};

// Writes the archive at `archive_path` from the two files. Everything is checked before the
// archive is created: an input that is missing or no regular file fails with `SystemError`
// (a jar longer than `jar_limit` with "File too large"); the format's limits fail with
// `PackRefused`; a jad name that `kjx_unpack` would refuse (`is_storable_jad_name`), or
// whose jar name is the archive's, writes the line "%s: unsafe file name" (the jad's path,
// or the archive's) and fails with `BrokenDescriptionFile`, as unpacking would. The archive
// is written to a temporary beside it and renamed over an old archive only when complete,
// so a failure while writing leaves the old archive (or none) in place.
void kjx_pack(const std::string& archive_path, const std::string& jad_path, const std::string& jar_path);

// Writes the stored jad and the jar derived from its name, and returns the three names.
// A broken archive writes its line to standard output ("check 5" for a wrong magic, the
// archive path and ": unexpected end of file" for a header cut short, the system's text
// for a file that cannot be opened or created or written, the archive path and
// ": unsafe file name" for a stored name that would write outside the current folder or
// over the archive) and fails with `BrokenDescriptionFile`; so does an archive that is no
// regular file (its path and "not a regular file, not read"). An archive cut short inside
// its jad fails with `EndOfFile`. Both files are written to temporaries and replace files of
// those names only when both are complete: a failed unpack leaves every file as it was. A
// stored name reaching through a symbolic link, or naming a device, is refused.
kjx_names kjx_unpack(const std::string& archive_path);

// True when a stored jad name stays inside the current folder: relative, not empty, no
// ".." component ("/" and "\" both separate components), no drive or stream ":", no zero
// byte, no Windows device name as a component ("CON", "nul.jad", "COM1", ...).
bool is_safe_member_name(std::string_view name);
// The one rule for the jad names of an archive, which the packer stores only when the
// unpacker will write them: a safe member name of four characters at least whose jar name
// is not the jad name itself in any case ("app.jar" as the jad).
bool is_storable_jad_name(std::string_view jad_name);
// The jar's name: the jad name without its last four characters, then ".jar". The name
// must have at least four characters.
std::string jar_name_of(std::string_view jad_name);

}  // namespace Io
