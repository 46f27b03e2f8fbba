// Unicode text of the toolkit and its conversion to and from Shift_JIS (code page 932).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Unicode {

// One Unicode character, code point 0 to 65535.
using unicode_char = char16_t;
// Member names, Utf8 constants and string constants: immutable sequences of characters,
// compared code point by code point (a proper prefix first) and hashed by their code points.
using ustring = std::u16string;

// Builds the inverse table ahead of the first conversion (the first conversion would build
// it otherwise); called at start-up before any tool runs.
void start();

// Decodes Shift_JIS bytes; undecodable bytes are dropped, unmapped pairs give U+0000.
ustring of_string(std::string_view sjis);
// Encodes to Shift_JIS; characters without a form become the byte 0.
std::string to_sjis(const ustring& text);
// "[xxxx]" per character, four lower-case hexadecimal digits.
std::string to_hex(const ustring& text);

std::pair<int, int> sjis_to_jis(int lead, int trail);
std::pair<int, int> jis_to_sjis(int row, int cell);
unicode_char jis_to_unicode(int row, int cell);
// First element 0: one byte, the second element; otherwise row byte and cell byte.
std::pair<int, int> unicode_to_jis(unicode_char c);

// The JIS X 0208 plane as code page 932 fills it: 94 x 94 cells, row-major, 0 = empty.
extern const std::uint16_t jis0208_table[94 * 94];

}  // namespace Unicode

using Unicode::ustring;
