// Constant-pool entries of class files: the eleven kinds in class-file order, their binary
// form, modified UTF-8 both ways, a one-line image for messages, and the accessors that
// turn pool indexes into names and descriptors.
//
// A pool (`Constant::pool`) is indexed by the class file's own pool index. As the class
// file reader fills it, slot 0 and the slot after each Long and Double hold the filler
// `Integer{Small 0}`; as the writer receives it, slot 0 is ignored and slots 1.. are the
// entries in order with no filler slots (see toolkit/classfile.hpp).
//
// Float and Double constants are kept as their stored bytes and are never read as numbers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "toolkit/failures.hpp"
#include "toolkit/fileio.hpp"
#include "toolkit/unicode.hpp"
#include "toolkit/xint.hpp"

namespace Constant {

// The class-file version the system writes, and the field limits.
inline constexpr int major_version = 45;
inline constexpr int minor_version = 3;
inline constexpr int max_u2 = 65535;  // largest u2 value and largest modified UTF-8 length
inline constexpr int max_u1 = 255;    // largest one-byte value

// Pool indexes are plain integers as stored (0..65,535 when read); nothing checks them
// when an entry is read. The writer refuses any index outside 0..65,535.

struct Utf8 {                                  // tag 1
    ustring text;
    bool operator==(const Utf8&) const = default;
};
struct Integer {                               // tag 3
    Xint::xint32 value;
    bool operator==(const Integer&) const = default;
};
struct Float {                                 // tag 4
    std::array<std::uint8_t, 4> bytes{};       // in file order
    bool operator==(const Float&) const = default;
};
struct Long {                                  // tag 5
    Xint::xint64 value;
    bool operator==(const Long&) const = default;
};
struct Double {                                // tag 6
    std::array<std::uint8_t, 8> bytes{};       // in file order
    bool operator==(const Double&) const = default;
};
struct Class {                                 // tag 7
    int name_index = 0;                        // a Utf8
    bool operator==(const Class&) const = default;
};
struct String {                                // tag 8
    int string_index = 0;                      // a Utf8
    bool operator==(const String&) const = default;
};
struct Fieldref {                              // tag 9
    int class_index = 0;
    int name_and_type_index = 0;
    bool operator==(const Fieldref&) const = default;
};
struct Methodref {                             // tag 10
    int class_index = 0;
    int name_and_type_index = 0;
    bool operator==(const Methodref&) const = default;
};
struct InterfaceMethodref {                    // tag 11
    int class_index = 0;
    int name_and_type_index = 0;
    bool operator==(const InterfaceMethodref&) const = default;
};
struct NameAndType {                           // tag 12
    int name_index = 0;
    int descriptor_index = 0;
    bool operator==(const NameAndType&) const = default;
};

// One constant-pool entry; the cases keep class-file order (index() + 1 is not the tag:
// use `tag_of`).
using pool_entry = std::variant<Utf8, Integer, Float, Long, Double, Class, String, Fieldref, Methodref,
                                InterfaceMethodref, NameAndType>;
using pool = std::vector<pool_entry>;

// The filler of the slots that hold no entry in a pool as read.
inline pool_entry filler() { return Integer{Xint::xint32::small(0)}; }
// The tag byte of an entry's kind.
int tag_of(const pool_entry& e);
// Long and Double take two pool indexes.
inline bool is_wide(const pool_entry& e) {
    return std::holds_alternative<Long>(e) || std::holds_alternative<Double>(e);
}

// ---- Modified UTF-8 ----

// The bytes of the modified UTF-8 form (U+0000 as C0 80, no length prefix).
std::string encode_utf8(const ustring& text);
// The number of bytes of that form: 1, 2 or 3 per character.
std::size_t utf8_length(const ustring& text);
// Decodes n bytes of modified UTF-8 from the channel. `FormatError` "invalid UTF format"
// for a malformed sequence (checked before its continuation bytes are read); `EndOfFile`
// when the channel ends first. Overlong forms and surrogate halves are accepted.
ustring decode_utf8(Fileio::in_channel& ch, std::size_t n);

// ---- Binary form ----

// Reads one tag byte and the entry. `FormatError` "invalid tag in constant pool" for tags
// 0, 2 and 13 to 255; Integer and Long are Small exactly when -16 < v < 16.
pool_entry input_constant(Fileio::in_channel& ch);
// Writes the tag byte and the entry. A Utf8 whose encoded form exceeds 65,535 bytes fails
// with `FormatError` "invalid UTF format" after the tag byte; an index outside 0..65,535
// fails with `Fileio::ValueOutOfRange`.
void output_constant(Fileio::out_channel& ch, const pool_entry& e);

// One-line image: "\"text\"", decimal integers, float/double bytes joined by ".",
// "class[i]", "string[i]", "fieldref[c,nt]", "methodref[c,nt]", "interfacemthodref[c,nt]",
// "nameandtype[n,d]".
std::string constant_to_string(const pool_entry& e);

// ---- Accessors ----

// An index outside the pool array. Outside the failure table: status 2 with a report.
struct PoolIndexError : TextFailure {
    using TextFailure::TextFailure;
    std::string name() const override { return "Constant.PoolIndexError"; }
};

// The entry at an index; `PoolIndexError` when the index lies outside the array.
const pool_entry& entry_at(const pool& p, int index);

// The text of a Utf8 entry; otherwise `FormatError` "get_utf8".
ustring get_utf8(const pool& p, int index);
// The Shift_JIS name of a Class entry through its Utf8; otherwise `FormatError`
// "get_class_name: " + the image of the offending entry.
std::string get_class_name(const pool& p, int index);
// (name, Shift_JIS descriptor) of a NameAndType; otherwise "get_name_and_type". The
// descriptor is fetched first.
std::pair<ustring, std::string> get_name_and_type(const pool& p, int index);

// The class name (Shift_JIS), member name and descriptor (Shift_JIS) of a member reference.
struct member_ref {
    std::string class_name;
    ustring name;
    std::string descriptor;
    bool operator==(const member_ref&) const = default;
};
// A Fieldref; otherwise "get_fieldref". The name-and-type is resolved before the class.
member_ref get_fieldref(const pool& p, int index);
// A Methodref or an InterfaceMethodref (same result); otherwise "get_methodref".
member_ref get_methodref(const pool& p, int index);

}  // namespace Constant

template <>
struct std::hash<Constant::pool_entry> {
    std::size_t operator()(const Constant::pool_entry& e) const noexcept;
};
