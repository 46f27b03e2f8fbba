/*
 * Finds single-byte characters in code page 932 text while stepping over double-byte ones. The
 * path and filter helpers look for "\" and "|" through positions_of, so a second byte that equals
 * either is never taken for it.
 */
#include "front_end/text.hpp"

namespace Front_end {

bool is_lead_byte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::vector<std::size_t> positions_of(std::string_view text, char c) {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A lead byte in the last position moves i to size(), so the loop ends without reading past
    // the text.
    if (is_lead_byte(static_cast<unsigned char>(text[i]))) {
      ++i;  // the second byte is part of the character, whatever its value
    } else if (text[i] == c) {
      found.push_back(i);
    }
  }
  return found;
}

std::size_t last_backslash(std::string_view path) {
  auto found = positions_of(path, '\\');
  return found.empty() ? std::string_view::npos : found.back();
}

std::string folder_of(std::string_view path) {
  auto at = last_backslash(path);
  // The cut keeps the backslash: "C:\a\b.jam" gives "C:\a\".
  return at == std::string_view::npos ? std::string() : std::string(path.substr(0, at + 1));
}

std::vector<std::string> folders_above(std::string_view path) {
  std::vector<std::string> folders;
  for (auto at : positions_of(path, '\\')) {
    auto part = path.substr(0, at);
    // For "C:\a\b\c.jar" this keeps "C:\a" and "C:\a\b", drops the drive "C:", and also drops the
    // empty part before a leading "\".
    if (!part.empty() && part.back() != ':') folders.emplace_back(part);
  }
  return folders;
}

bool uses_jad(Target target) {
  return target == Target::kddi_phase25 || target == Target::kddi_phase30;
}

std::string application_filter(Target target) {
  return uses_jad(target) ? "JAD ファイル (*.jad)|*.jad||" : "JAM ファイル (*.jam)|*.jam||";
}

std::string system_filter(std::string_view filter) {
  std::string result(filter);
  // Each replacement keeps the length, so "A|*.a||" becomes "A", NUL, "*.a", NUL, NUL, held whole
  // by std::string.
  for (auto at : positions_of(result, '|')) result[at] = '\0';
  return result;
}

}  // namespace Front_end
