/*
 * Decodes Shift_JIS bytes into UTF-16 characters and encodes them back. Double-byte characters go
 * through JIS X 0208 row/cell pairs. jis0208_table maps a row/cell pair to a code point, and a
 * lazily built inverse table maps a code point back to a pair. Bytes 0x01-0x7F and the half-width
 * katakana bytes 0xA1-0xDF are converted by arithmetic alone, with no table.
 */
#include "toolkit/unicode.hpp"

#include <vector>

namespace Unicode {

const std::uint16_t jis0208_table[94 * 94] = {
#include "toolkit/jis0208_table.inc"
};

namespace {
// One more than the largest code point of jis0208_table (U+FFE5).
constexpr int inverse_size = 65510;

// The inverse of jis0208_table: code point -> 256 * (row + 0x20) + (cell + 0x20), 0 where
// no JIS character has the code point. Built once, on first use (thread-safe), and never
// changed afterwards.
const std::vector<std::uint16_t>& unicode_to_jis_table() {
    // Every one of the 94 x 94 cells is scanned. If two cells hold the same code point, the later
    // cell (higher row, then higher cell) overwrites the earlier in the inverse.
    static const std::vector<std::uint16_t> table = [] {
        std::vector<std::uint16_t> t(inverse_size, 0);
        for (int r = 1; r <= 94; ++r)
            for (int c = 1; c <= 94; ++c) {
                std::uint16_t u = jis0208_table[(r - 1) * 94 + (c - 1)];
                // Row 1, cell 1 is stored as 256 * 0x21 + 0x21 = 0x2121, the JIS row and cell
                // bytes.
                if (u != 0) t[u] = static_cast<std::uint16_t>(256 * (r + 0x20) + (c + 0x20));
            }
        return t;
    }();
    return table;
}
}  // namespace

void start() { unicode_to_jis_table(); }

std::pair<int, int> sjis_to_jis(int b, int t) {
    // Lead bytes 0xE0-0xFC move down by 64 to close the gap left by 0xA0-0xDF, and trail bytes
    // from 0x80 drop by one to skip 0x7F. Each lead byte covers two rows, and the trail decides
    // which: 0x88 0x9F gives t1 = 0x9E, so row = 2 * 7 + 0x21 + 1 = 0x30 and cell = 0x9E - 0x7D =
    // 0x21.
    int b1 = b >= 0xE0 ? b - 64 : b;
    int t1 = t >= 0x80 ? t - 1 : t;
    int row = 2 * (b1 - 0x81) + 0x21 + (t1 >= 0x9E ? 1 : 0);
    int cell = t1 >= 0x9E ? t1 - 0x7D : t1 - 0x1F;
    return {row, cell};
}

std::pair<int, int> jis_to_sjis(int j, int k) {
    // Inverse of sjis_to_jis. Odd rows take trails from k + 0x1F, even rows from k + 0x7D, and
    // trails from 0x7F step over 0x7F. Row 0x30, cell 0x21 gives lead 7 + 0x81 = 0x88 and trail
    // 0x9E + 1 = 0x9F.
    int lead = (j - 0x21) / 2 + 0x81;
    if (lead >= 0xA0) lead += 0x40;
    int trail = (j % 2 == 1) ? k + 0x1F : k + 0x7D;
    if (trail >= 0x7F) trail += 1;
    return {lead, trail};
}

unicode_char jis_to_unicode(int row, int cell) {
    // Outside 0x21-0x7E on either axis there is no cell, and the result is U+0000.
    if (row < 0x21 || row > 0x7E || cell < 0x21 || cell > 0x7E) return 0;
    return jis0208_table[(row - 0x21) * 94 + (cell - 0x21)];
}

std::pair<int, int> unicode_to_jis(unicode_char c) {
    unsigned u = c;
    if (u <= 0x7E) return {0, static_cast<int>(u)};
    // Half-width katakana U+FF61-U+FF9F become the single bytes 0xA1-0xDF, for example U+FF61 -
    // 0xFEC0 = 0xA1.
    if (u >= 0xFF61 && u <= 0xFF9F) return {0, static_cast<int>(u - 0xFEC0)};
    // Code points past the inverse table have no JIS form. The check also keeps the table index in
    // range.
    if (u >= static_cast<unsigned>(inverse_size)) return {0, 0};
    // U+00A5 and U+203E are sent to the single bytes 0x5C and 0x7E before the table is consulted.
    if (u == 0x00A5) return {0, 0x5C};
    if (u == 0x203E) return {0, 0x7E};
    std::uint16_t v = unicode_to_jis_table()[u];
    if (v == 0) return {0, 0};
    return {v >> 8, v & 0xFF};
}

ustring of_string(std::string_view s) {
    ustring out;
    // The leading bytes 0x01-0x7F stand for themselves: copied in one go.
    std::size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) - 1u < 0x7Fu) ++i;
    out.resize(i);
    for (std::size_t k = 0; k < i; ++k) out[k] = static_cast<unicode_char>(s[k]);
    if (i == s.size()) return out;
    out.reserve(s.size());
    while (i < s.size()) {
        int b = static_cast<unsigned char>(s[i]);
        if (b >= 0x01 && b <= 0x7F) {
            out.push_back(static_cast<unicode_char>(b));
            i += 1;
        } else if (b >= 0xA1 && b <= 0xDF) {
            out.push_back(static_cast<unicode_char>(b + 0xFEC0));
            i += 1;
        } else if (((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) && i + 1 < s.size()) {
            int t = static_cast<unsigned char>(s[i + 1]);
            if (t >= 0x40 && t <= 0xFC && t != 0x7F) {
                auto [row, cell] = sjis_to_jis(b, t);
                out.push_back(jis_to_unicode(row, cell));
                i += 2;
            } else {
                i += 1;
            }
        } else {
            i += 1;
        }
    }
    return out;
}

std::string to_sjis(const ustring& text) {
    // The leading characters up to U+007E are their own bytes: copied in one go.
    std::size_t i = 0;
    while (i < text.size() && text[i] <= 0x7E) ++i;
    std::string out;
    out.resize(i);
    for (std::size_t k = 0; k < i; ++k) out[k] = static_cast<char>(text[k]);
    if (i == text.size()) return out;
    out.reserve(text.size() * 2);
    for (unicode_char c : std::u16string_view(text).substr(i)) {
        auto [first, second] = unicode_to_jis(c);
        // A first element of 0 means one byte. Unmapped characters arrive here as {0, 0} and
        // become byte 0.
        if (first == 0) {
            out.push_back(static_cast<char>(second));
        } else {
            auto [lead, trail] = jis_to_sjis(first, second);
            out.push_back(static_cast<char>(lead));
            out.push_back(static_cast<char>(trail));
        }
    }
    return out;
}

std::string to_hex(const ustring& text) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 6);
    for (unicode_char c : text) {
        unsigned u = c;
        out.push_back('[');
        // Four nibbles from the top, so U+3042 gives "[3042]". A char16_t never needs more than
        // four digits.
        for (int shift = 12; shift >= 0; shift -= 4) out.push_back(digits[(u >> shift) & 0xF]);
        out.push_back(']');
    }
    return out;
}

}  // namespace Unicode
