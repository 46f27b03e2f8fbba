// The binary-level image of one class file (`raw_classfile`) and its reader and writer.
//
// Everything stays as the file stores it: pool indexes, flags, attribute lengths, code
// bytes. The system understands exactly ten attributes (SourceFile, ConstantValue, Code,
// Exceptions, LineNumberTable, LocalVariableTable, InnerClasses, Synthetic, Deprecated and
// the CLDC StackMap) and rejects a class file holding any other.
//
// Constant pool layout:
// - as read: as many slots as the file's pool count; slot i holds the entry of pool index
//   i; slot 0 and the slot after each Long and Double hold `Constant::filler()`.
// - as written: slot 0 is ignored; slots 1.. are the entries in pool order with NO filler
//   slots. The count written is 1 + entries + (Long and Double entries), so the entry in
//   slot k gets pool index 1 + sum over slots 1..k-1 of (2 for Long/Double, else 1).
//   `written_pool_index` gives that index; the producer of a pool lays out its indexes so.
//
// The reader works on the whole file in memory and checks every count and length against
// the bytes that are left: a short file fails with `EndOfFile`, never a huge allocation.
// The writer refuses values that do not fit their u2 fields (`Fileio::ValueOutOfRange`,
// naming the field) instead of writing their low bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "toolkit/constant.hpp"
#include "toolkit/failures.hpp"
#include "toolkit/fileio.hpp"

namespace Classfile {

// Access flag values, in this order.
inline constexpr int acc_public = 0x0001;
inline constexpr int acc_private = 0x0002;
inline constexpr int acc_protected = 0x0004;
inline constexpr int acc_static = 0x0008;
inline constexpr int acc_final = 0x0010;
inline constexpr int acc_synchronized = 0x0020;
inline constexpr int acc_super = 0x0020;
inline constexpr int acc_volatile = 0x0040;
inline constexpr int acc_transient = 0x0080;
inline constexpr int acc_native = 0x0100;
inline constexpr int acc_interface = 0x0200;
inline constexpr int acc_abstract = 0x0400;
inline constexpr int acc_strict = 0x0800;

// Attributes nested deeper than this (Code inside Code inside ...) are refused with
// `NestingTooDeep`; real class files nest at most one level.
inline constexpr int max_attribute_nesting = 8;
struct NestingTooDeep : TextFailure {
    using TextFailure::TextFailure;
    std::string name() const override { return "Classfile.NestingTooDeep"; }
};

// ---- StackMap items ----

namespace StackMapType {
struct Top { bool operator==(const Top&) const = default; };                    // tag 0
struct Null { bool operator==(const Null&) const = default; };                  // tag 5
struct Int { bool operator==(const Int&) const = default; };                    // tag 1
struct Float { bool operator==(const Float&) const = default; };                // tag 2
struct Double { bool operator==(const Double&) const = default; };              // tag 3
struct Long { bool operator==(const Long&) const = default; };                  // tag 4
struct UninitializedThis { bool operator==(const UninitializedThis&) const = default; };  // tag 6
struct Object {                                                                  // tag 7
    int class_index = 0;  // a Class entry
    bool operator==(const Object&) const = default;
};
struct Uninitialized {                                                           // tag 8
    int offset = 0;       // code offset of the `new` instruction
    bool operator==(const Uninitialized&) const = default;
};
}  // namespace StackMapType

using stack_map_type =
    std::variant<StackMapType::Top, StackMapType::Null, StackMapType::Int, StackMapType::Float,
                 StackMapType::Double, StackMapType::Long, StackMapType::UninitializedThis,
                 StackMapType::Object, StackMapType::Uninitialized>;

struct stack_map_frame {
    int offset = 0;
    std::vector<stack_map_type> locals;
    std::vector<stack_map_type> stack;  // in file order
    bool operator==(const stack_map_frame&) const = default;
};

// ---- Attributes ----
// Every case begins with the pool index of the attribute's name and the length stored
// after it. The writer writes both exactly as held: the producer stores the right length.

struct attribute_info;

struct exception_entry {
    int start_pc = 0;
    int end_pc = 0;
    int handler_pc = 0;
    int catch_type = 0;  // 0 catches everything
    bool operator==(const exception_entry&) const = default;
};
struct line_number_entry {
    int start_pc = 0;
    int line_number = 0;
    bool operator==(const line_number_entry&) const = default;
};
struct local_variable_entry {
    int start_pc = 0;
    int length = 0;
    int name_index = 0;
    int descriptor_index = 0;
    int index = 0;
    bool operator==(const local_variable_entry&) const = default;
};
struct inner_class_entry {
    int inner_class_index = 0;
    int outer_class_index = 0;
    int inner_name_index = 0;
    int inner_access_flags = 0;
    bool operator==(const inner_class_entry&) const = default;
};

struct SourceFile {
    int name_index = 0;
    std::uint32_t length = 0;
    int sourcefile_index = 0;
    bool operator==(const SourceFile&) const = default;
};
struct ConstantValue {
    int name_index = 0;
    std::uint32_t length = 0;
    int constantvalue_index = 0;
    bool operator==(const ConstantValue&) const = default;
};
struct Code {
    int name_index = 0;
    std::uint32_t length = 0;
    int max_stack = 0;
    int max_locals = 0;
    std::vector<std::uint8_t> code;
    std::uint32_t code_length = 0;  // as stored; written as held, whatever code.size() is
    std::vector<exception_entry> exception_table;
    std::vector<attribute_info> attributes;
    bool operator==(const Code&) const;
};
struct Exceptions {
    int name_index = 0;
    std::uint32_t length = 0;
    std::vector<int> exception_index_table;  // Class entries
    bool operator==(const Exceptions&) const = default;
};
struct LineNumberTable {
    int name_index = 0;
    std::uint32_t length = 0;
    std::vector<line_number_entry> line_number_table;
    bool operator==(const LineNumberTable&) const = default;
};
struct LocalVariableTable {
    int name_index = 0;
    std::uint32_t length = 0;
    std::vector<local_variable_entry> local_variable_table;
    bool operator==(const LocalVariableTable&) const = default;
};
struct InnerClasses {
    int name_index = 0;
    std::uint32_t length = 0;
    std::vector<inner_class_entry> classes;
    bool operator==(const InnerClasses&) const = default;
};
struct Synthetic {
    int name_index = 0;
    std::uint32_t length = 0;
    bool operator==(const Synthetic&) const = default;
};
struct Deprecated {
    int name_index = 0;
    std::uint32_t length = 0;
    bool operator==(const Deprecated&) const = default;
};
struct StackMap {
    int name_index = 0;
    std::uint32_t length = 0;
    std::vector<stack_map_frame> frames;
    bool operator==(const StackMap&) const = default;
};

using attribute_variant = std::variant<SourceFile, ConstantValue, Code, Exceptions, LineNumberTable,
                                       LocalVariableTable, InnerClasses, Synthetic, Deprecated, StackMap>;
// One attribute; a std::variant of the ten cases above (std::visit and std::get work on it).
struct attribute_info : attribute_variant {
    using attribute_variant::attribute_variant;
    const attribute_variant& base() const { return *this; }
    bool operator==(const attribute_info& o) const { return base() == o.base(); }
};
inline bool Code::operator==(const Code&) const = default;

// The pool index of any attribute's name.
int attribute_name_index(const attribute_info& a);

struct member_info {
    int access_flags = 0;  // exactly as read
    int name_index = 0;
    int descriptor_index = 0;
    std::vector<attribute_info> attributes;
    bool operator==(const member_info&) const = default;
};

struct raw_classfile {
    int major_version = Constant::major_version;
    int minor_version = Constant::minor_version;
    Constant::pool constant_pool;  // read layout after reading; written layout for writing
    int access_flags = 0;
    int this_class = 0;
    int super_class = 0;  // 0 for none
    std::vector<int> interfaces;
    std::vector<member_info> fields;
    std::vector<member_info> methods;
    std::vector<attribute_info> attributes;
    bool operator==(const raw_classfile&) const = default;
};

// ---- Reading ----

// Reads one class file from the channel (bytes after the last attribute are ignored).
// Fails with `ClassFormatError` ("wrong magic number", "final and abstract class",
// "unknown attribute " + name, "The length of Synchetic attribute must be zero",
// "The length of Deprecated attribute must be zero", "invalid StackMap attribute", "code
// length " + n + " above 65535 bytes"),
// `Constant::FormatError` from the pool and attribute names, `Constant::PoolIndexError`
// for an attribute name index outside the pool, `NestingTooDeep`, or `EndOfFile`.
// An interface's flags gain abstract (0x0400).
raw_classfile read_classfile(Fileio::in_channel& ch);
// Reads the whole file at the path, then `read_classfile`. `SystemError` when it cannot
// be opened.
raw_classfile load_classfile(const std::string& path);

// One member: flags, name index, descriptor index, attributes.
member_info read_member(Fileio::in_channel& ch, const Constant::pool& pool);
// One attribute, its name looked up in the pool (read layout). `depth` counts enclosing
// attributes (0 for class, field and method attributes).
attribute_info read_attribute(Fileio::in_channel& ch, const Constant::pool& pool, int depth = 0);

// ---- Writing ----

// Writes the class with its pool in the written layout and every stored length as held.
void write_classfile(Fileio::out_channel& ch, const raw_classfile& c);
void write_member(Fileio::out_channel& ch, const member_info& m);
void write_attribute(Fileio::out_channel& ch, const attribute_info& a);

// The pool count written for a pool in the written layout (slot 0 ignored).
std::size_t written_pool_count(const Constant::pool& pool);
// The pool index that slot k (k >= 1) of a written-layout pool gets.
int written_pool_index(const Constant::pool& pool, std::size_t slot);
// The written layout of a pool as read: slot 0 kept, filler slots after Long and Double
// dropped. Writing the result gives the same pool indexes as the file that was read.
Constant::pool written_layout_of(const Constant::pool& read_pool);

// ---- Helpers ----

// The images of the elements joined by the separator ("" for none).
template <typename F, typename List>
std::string join_list(F image, const std::string& separator, const List& list) {
    std::string out;
    bool first = true;
    for (const auto& e : list) {
        if (!first) out += separator;
        first = false;
        out += image(e);
    }
    return out;
}

}  // namespace Classfile
