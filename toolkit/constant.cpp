/*
 * Converts constant-pool entries between their class-file bytes and the `pool_entry` variant,
 * encodes and decodes modified UTF-8, renders entries as one-line images for messages, and turns
 * pool indexes into names. `input_constant` reads a tag byte and reads the matching payload; Utf8
 * payloads go through `decode_utf8`, which consumes exactly the stored byte count.
 * `output_constant` writes `tag_of(e)` and then the payload, checking the encoded Utf8 length and
 * every index against the u2 range. The accessors all start with `entry_at`, which checks bounds,
 * then check the entry's kind and throw `FormatError` on a mismatch. The `std::hash`
 * specialisation mixes the variant's alternative index with each field, so entries that compare
 * equal hash equally.
 */
#include "toolkit/constant.hpp"

#include <type_traits>

namespace Constant {

namespace {

// Lets `std::visit` take one lambda per alternative: the using-declaration brings every lambda's
// call operator into one overload set.
template <class... Ts>
struct overloaded : Ts... {
    using Ts::operator()...;
};
// Deduction guide, so that `overloaded{lambda, ...}` takes its base classes from the lambdas it is
// given.
template <class... Ts>
overloaded(Ts...) -> overloaded<Ts...>;

// Marked noreturn, so the branches of `decode_utf8` and the Utf8 writer need no value or return
// after calling it.
[[noreturn]] void bad_utf() { throw FormatError("invalid UTF format"); }

template <std::size_t N>
std::string join_bytes(const std::array<std::uint8_t, N>& bytes) {
    std::string s;
    for (std::size_t i = 0; i < N; ++i) {
        if (i) s += '.';
        s += std::to_string(bytes[i]);
    }
    return s;
}

// For example, ("fieldref", 3, 7) gives "fieldref[3,7]".
std::string pair_image(const char* kind, int a, int b) {
    return std::string(kind) + "[" + std::to_string(a) + "," + std::to_string(b) + "]";
}

}  // namespace

int tag_of(const pool_entry& e) {
    // Indexed by the variant's alternative index, so this table must follow `pool_entry`'s order.
    // Tag 2 has no kind, so Integer (alternative 1) maps to 3, and Class (alternative 5) maps to
    // 7.
    static constexpr int tags[] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    return tags[e.index()];
}

// ---- Modified UTF-8 ----

std::string encode_utf8(const ustring& text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t ch : text) {
        unsigned c = ch;
        // Character 0 fails this test and takes the two-byte branch, giving C0 80, so the output
        // never holds a zero byte.
        if (c >= 1 && c <= 0x7F) {
            out += static_cast<char>(c);
        } else if (c <= 0x7FF) {
            // For example, U+00E9 gives 0xC0|3 = C3 and then 0x80|0x29 = A9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Each char16_t is encoded on its own, so a surrogate pair becomes two three-byte
            // groups (six bytes), never one four-byte form.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::size_t utf8_length(const ustring& text) {
    std::size_t n = 0;
    // These branches must match those of `encode_utf8`, because the writer puts this count in the
    // u2 length prefix. For example, "A", U+0000 and U+00E9 give 1 + 2 + 2 = 5.
    for (char16_t ch : text) n += (ch >= 1 && ch <= 0x7F) ? 1 : ch <= 0x7FF ? 2 : 3;
    return n;
}

ustring decode_utf8(Fileio::in_channel& ch, std::size_t n) {
    ustring out;
    // Never reserve more than the bytes that are actually there.
    out.reserve(n < ch.remaining() ? n : ch.remaining());
    // Counts bytes consumed, not characters, so the loop stops exactly at the stored length n.
    std::size_t used = 0;
    while (used < n) {
        int b = ch.input_byte();
        // A raw zero byte is accepted here and decodes to U+0000, even though the encoder never
        // writes one.
        if ((b & 0x80) == 0) {
            out += static_cast<char16_t>(b);
            used += 1;
        } else if ((b & 0xE0) == 0xC0) {
            // Checked before any continuation byte is read: a sequence that would run past n fails
            // here instead of consuming the next entry's bytes.
            if (n - used < 2) bad_utf();
            int b2 = ch.input_byte();
            if ((b2 & 0xC0) != 0x80) bad_utf();
            out += static_cast<char16_t>(((b & 0x1F) << 6) | (b2 & 0x3F));
            used += 2;
        } else if ((b & 0xF0) == 0xE0) {
            if (n - used < 3) bad_utf();
            int b2 = ch.input_byte();
            int b3 = ch.input_byte();
            if ((b2 & 0xC0) != 0x80 || (b3 & 0xC0) != 0x80) bad_utf();
            out += static_cast<char16_t>(((b & 0x0F) << 12) | ((b2 & 0x3F) << 6) | (b3 & 0x3F));
            used += 3;
        } else {
            // Stray continuation bytes (10xxxxxx) and lead bytes of the form 1111xxxx have no case
            // above.
            bad_utf();
        }
    }
    return out;
}

// ---- Binary form ----

pool_entry input_constant(Fileio::in_channel& ch) {
    using namespace Fileio;
    int tag = ch.input_byte();
    switch (tag) {
        case 1: {
            // The u2 is a byte count, not a character count; `decode_utf8` consumes exactly that
            // many bytes.
            int n = read_u2(ch);
            return Utf8{decode_utf8(ch, static_cast<std::size_t>(n))};
        }
        case 3: return Integer{Xint::xint32::of_read(read_u4(ch))};
        case 4: {
            Float f;
            // The four bytes are copied in file order and never read as a number, so any bit
            // pattern survives a read followed by a write.
            std::string_view b = ch.take(4);
            for (int i = 0; i < 4; ++i) f.bytes[i] = static_cast<std::uint8_t>(b[i]);
            return f;
        }
        // Only one value is returned for a Long; the filler slot that follows it in a pool as read
        // is not produced here.
        case 5: return Long{Xint::xint64::of_read(read_u8(ch))};
        case 6: {
            Double d;
            std::string_view b = ch.take(8);
            for (int i = 0; i < 8; ++i) d.bytes[i] = static_cast<std::uint8_t>(b[i]);
            return d;
        }
        case 7: return Class{read_u2(ch)};
        case 8: return String{read_u2(ch)};
        case 9: {
            // The class index comes first in the file, so it is read into c before the second u2.
            int c = read_u2(ch);
            return Fieldref{c, read_u2(ch)};
        }
        case 10: {
            int c = read_u2(ch);
            return Methodref{c, read_u2(ch)};
        }
        case 11: {
            int c = read_u2(ch);
            return InterfaceMethodref{c, read_u2(ch)};
        }
        case 12: {
            int n = read_u2(ch);
            return NameAndType{n, read_u2(ch)};
        }
        // The tag byte has already been consumed when this fails.
        default: throw FormatError("invalid tag in constant pool");
    }
}

void output_constant(Fileio::out_channel& ch, const pool_entry& e) {
    using namespace Fileio;
    // The tag is written before the payload is checked, so a failure in the visit leaves the tag
    // byte in the channel.
    ch.output_byte(tag_of(e));
    std::visit(overloaded{
                   [&](const Utf8& u) {
                       // The length is computed before encoding because the u2 prefix holds at
                       // most 65,535. For example, 30,000 characters above U+07FF need 90,000
                       // bytes and fail.
                       std::size_t n = utf8_length(u.text);
                       if (n > static_cast<std::size_t>(max_u2)) bad_utf();
                       write_u2(ch, static_cast<std::int64_t>(n));
                       ch.output_bytes(encode_utf8(u.text));
                   },
                   [&](const Integer& i) { write_u4(ch, i.value.value); },
                   [&](const Float& f) { write_bytes(ch, f.bytes); },
                   [&](const Long& l) { write_u8(ch, l.value.value); },
                   [&](const Double& d) { write_bytes(ch, d.bytes); },
                   [&](const Class& c) { write_u2(ch, c.name_index, "Class name index"); },
                   [&](const String& s) { write_u2(ch, s.string_index, "String index"); },
                   [&](const Fieldref& r) {
                       // Each index carries its field name, so `ValueOutOfRange` reports which
                       // index did not fit.
                       write_u2(ch, r.class_index, "Fieldref class index");
                       write_u2(ch, r.name_and_type_index, "Fieldref name-and-type index");
                   },
                   [&](const Methodref& r) {
                       write_u2(ch, r.class_index, "Methodref class index");
                       write_u2(ch, r.name_and_type_index, "Methodref name-and-type index");
                   },
                   [&](const InterfaceMethodref& r) {
                       write_u2(ch, r.class_index, "InterfaceMethodref class index");
                       write_u2(ch, r.name_and_type_index, "InterfaceMethodref name-and-type index");
                   },
                   [&](const NameAndType& nt) {
                       write_u2(ch, nt.name_index, "NameAndType name index");
                       write_u2(ch, nt.descriptor_index, "NameAndType descriptor index");
                   },
               },
               e);
}

std::string constant_to_string(const pool_entry& e) {
    return std::visit(overloaded{
                          [](const Utf8& u) { return "\"" + Unicode::to_sjis(u.text) + "\""; },
                          [](const Integer& i) { return Xint::string_of_xint32(i.value); },
                          [](const Float& f) { return join_bytes(f.bytes); },
                          [](const Long& l) { return Xint::string_of_xint64(l.value); },
                          [](const Double& d) { return join_bytes(d.bytes); },
                          [](const Class& c) { return "class[" + std::to_string(c.name_index) + "]"; },
                          [](const String& s) { return "string[" + std::to_string(s.string_index) + "]"; },
                          [](const Fieldref& r) { return pair_image("fieldref", r.class_index, r.name_and_type_index); },
                          [](const Methodref& r) {
                              return pair_image("methodref", r.class_index, r.name_and_type_index);
                          },
                          [](const InterfaceMethodref& r) {
                              return pair_image("interfacemthodref", r.class_index, r.name_and_type_index);
                          },
                          [](const NameAndType& nt) {
                              return pair_image("nameandtype", nt.name_index, nt.descriptor_index);
                          },
                      },
                      e);
}

// ---- Accessors ----

const pool_entry& entry_at(const pool& p, int index) {
    // Negative and too-large indexes are both refused before indexing. In a pool as read, index 0
    // and the slot after a Long or Double return the filler Integer rather than failing.
    if (index < 0 || static_cast<std::size_t>(index) >= p.size())
        throw PoolIndexError("pool index " + std::to_string(index) + " outside a pool of " +
                             std::to_string(p.size()) + " slots");
    return p[static_cast<std::size_t>(index)];
}

ustring get_utf8(const pool& p, int index) {
    // Only a Utf8 is accepted, so a filler slot fails here with "get_utf8".
    if (const auto* u = std::get_if<Utf8>(&entry_at(p, index))) return u->text;
    throw FormatError("get_utf8");
}

std::string get_class_name(const pool& p, int index) {
    const pool_entry& e = entry_at(p, index);
    const auto* c = std::get_if<Class>(&e);
    // The message carries the offending entry's image, for example "get_class_name: string[4]".
    if (!c) throw FormatError("get_class_name: " + constant_to_string(e));
    const pool_entry& name = entry_at(p, c->name_index);
    const auto* u = std::get_if<Utf8>(&name);
    if (!u) throw FormatError("get_class_name: " + constant_to_string(name));
    return Unicode::to_sjis(u->text);
}

std::pair<ustring, std::string> get_name_and_type(const pool& p, int index) {
    const auto* nt = std::get_if<NameAndType>(&entry_at(p, index));
    if (!nt) throw FormatError("get_name_and_type");
    // The descriptor is resolved before the name, so when both indexes are bad, the descriptor's
    // failure is the one raised.
    std::string descriptor = Unicode::to_sjis(get_utf8(p, nt->descriptor_index));
    ustring name = get_utf8(p, nt->name_index);
    return {std::move(name), std::move(descriptor)};
}

namespace {
// The name-and-type is resolved before the class, so a bad NameAndType is reported even when the
// class index is also bad.
member_ref resolve(const pool& p, int class_index, int name_and_type_index) {
    auto [name, descriptor] = get_name_and_type(p, name_and_type_index);
    std::string class_name = get_class_name(p, class_index);
    return {std::move(class_name), std::move(name), std::move(descriptor)};
}
}  // namespace

member_ref get_fieldref(const pool& p, int index) {
    const auto* r = std::get_if<Fieldref>(&entry_at(p, index));
    if (!r) throw FormatError("get_fieldref");
    return resolve(p, r->class_index, r->name_and_type_index);
}

member_ref get_methodref(const pool& p, int index) {
    const pool_entry& e = entry_at(p, index);
    // Both kinds resolve the same way, so the result does not say which kind the entry was.
    if (const auto* r = std::get_if<Methodref>(&e)) return resolve(p, r->class_index, r->name_and_type_index);
    if (const auto* r = std::get_if<InterfaceMethodref>(&e))
        return resolve(p, r->class_index, r->name_and_type_index);
    throw FormatError("get_methodref");
}

}  // namespace Constant

std::size_t std::hash<Constant::pool_entry>::operator()(const Constant::pool_entry& e) const noexcept {
    using namespace Constant;
    // Folds v into h with the shifts of h included, so field order matters: NameAndType{1,2} and
    // NameAndType{2,1} mix differently.
    auto mix = [](std::size_t h, std::size_t v) { return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)); };
    // Seeding with the alternative index makes kinds with equal fields, such as Class{3} and
    // String{3}, start from different values.
    std::size_t h = std::hash<std::size_t>{}(e.index());
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Utf8>) {
                h = mix(h, std::hash<ustring>{}(v.text));
            } else if constexpr (std::is_same_v<T, Integer>) {
                h = mix(h, std::hash<Xint::xint32>{}(v.value));
            } else if constexpr (std::is_same_v<T, Long>) {
                h = mix(h, std::hash<Xint::xint64>{}(v.value));
            } else if constexpr (std::is_same_v<T, Float> || std::is_same_v<T, Double>) {
                // Each stored byte is mixed in file order, which matches the byte-wise equality of
                // these kinds.
                for (auto b : v.bytes) h = mix(h, b);
            } else if constexpr (std::is_same_v<T, Class>) {
                h = mix(h, static_cast<std::size_t>(v.name_index));
            } else if constexpr (std::is_same_v<T, String>) {
                h = mix(h, static_cast<std::size_t>(v.string_index));
            } else if constexpr (std::is_same_v<T, NameAndType>) {
                h = mix(mix(h, static_cast<std::size_t>(v.name_index)), static_cast<std::size_t>(v.descriptor_index));
            } else {
                // The remaining kinds are Fieldref, Methodref and InterfaceMethodref, which all
                // hold these two fields. A new kind without them would not compile here.
                h = mix(mix(h, static_cast<std::size_t>(v.class_index)), static_cast<std::size_t>(v.name_and_type_index));
            }
        },
        e);
    return h;
}
