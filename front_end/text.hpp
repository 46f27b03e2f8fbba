// Code page 932 text as the front end holds it: scans that step over
// double-byte characters, the file chooser's filter and folder parts of paths.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Front_end {

// True for a byte that starts a double-byte character in code page 932.
// Its second byte may be any of 0x40..0xFC, "\" (0x5C) and "|" (0x7C) included.
bool is_lead_byte(unsigned char byte);

// Offsets of every single-byte `c` in `text`, skipping the second bytes of
// double-byte characters.
std::vector<std::size_t> positions_of(std::string_view text, char c);

// Offset of the last single-byte "\" in `path`, or npos.
std::size_t last_backslash(std::string_view path);

// `path` cut after its last "\" (empty when it holds none).
std::string folder_of(std::string_view path);

// The parts of `path` before each of its "\", from the left, leaving out those
// that end with ":" (a drive): the folders that must exist before the file can
// be written. The part after the last "\" is not among them.
std::vector<std::string> folders_above(std::string_view path);

// Target phones in the order of the dialog's target buttons.
enum class Target { standard, docomo_504i, docomo_505i, kddi_phase25, kddi_phase30 };

// Whether the target reads jad descriptors (the two KDDI targets) rather than jam.
bool uses_jad(Target target);

// The chooser's filter for the target in its "|"-separated form.
std::string application_filter(Target target);

// A "|"-separated filter turned into the system's form: every "|" becomes a NUL,
// so the result ends with two NULs when the filter ends with "||".
std::string system_filter(std::string_view filter);

}  // namespace Front_end
