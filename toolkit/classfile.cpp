/*
 * Reads and writes raw class files in the order the format lays them out. Reading proceeds as
 * follows: read_classfile checks the magic number and reads the versions and a slot-indexed
 * constant pool. It then reads the flags, class indices, interfaces, fields and methods, then the
 * attributes. read_attribute resolves each attribute's name through that pool, parses a body per
 * known kind, and bounds the nesting of Code attributes. Writing mirrors the same order.
 * written_layout_of, written_pool_count and written_pool_index translate between a pool with a
 * spare slot after each wide entry and one without.
 */
#include "toolkit/classfile.hpp"

#include <algorithm>

#include "toolkit/unicode.hpp"

namespace Classfile {

using namespace Fileio;

namespace {

// Lets std::visit take one lambda per variant alternative in a single call.
template <class... Ts>
struct overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
overloaded(Ts...) -> overloaded<Ts...>;

// Room for a list of `count` items of at least `item_size` bytes each: never more than the
// bytes that are left could hold, so a huge stored count cannot cause a huge allocation.
template <class T>
void reserve_for(std::vector<T>& v, in_channel& ch, std::size_t count, std::size_t item_size) {
    // For example, a stored count of 65535 items of at least 6 bytes with 12 bytes left reserves
    // room for only 2.
    v.reserve(std::min(count, ch.remaining() / item_size));
}

// A list read as a u2 count followed by that many items.
template <class T, class F>
std::vector<T> read_list(in_channel& ch, std::size_t item_size, F read_item) {
    // Items are read in order by the callback, which consumes from the same channel; item_size
    // only feeds the reservation.
    int n = read_u2(ch);
    std::vector<T> v;
    reserve_for(v, ch, static_cast<std::size_t>(n), item_size);
    for (int i = 0; i < n; ++i) v.push_back(read_item());
    return v;
}

stack_map_type read_stack_map_type(in_channel& ch) {
    // Tags 0 to 8 pick the verification type; only 7 and 8 carry a following u2 (a class index and
    // an offset). Any other tag throws.
    int tag = ch.input_byte();
    switch (tag) {
        case 0: return StackMapType::Top{};
        case 1: return StackMapType::Int{};
        case 2: return StackMapType::Float{};
        case 3: return StackMapType::Double{};
        case 4: return StackMapType::Long{};
        case 5: return StackMapType::Null{};
        case 6: return StackMapType::UninitializedThis{};
        case 7: return StackMapType::Object{read_u2(ch)};
        case 8: return StackMapType::Uninitialized{read_u2(ch)};
        default: throw ClassFormatError("invalid StackMap attribute");
    }
}

stack_map_frame read_stack_map_frame(in_channel& ch) {
    // A frame is a u2 offset, then a counted locals list, then a counted stack list; 1 byte is the
    // smallest type entry, hence the item size.
    stack_map_frame f;
    f.offset = read_u2(ch);
    f.locals = read_list<stack_map_type>(ch, 1, [&] { return read_stack_map_type(ch); });
    f.stack = read_list<stack_map_type>(ch, 1, [&] { return read_stack_map_type(ch); });
    return f;
}

// Every attribute holds at least a u2 name index and a u4 length, so 6 bytes is used for the
// reservation.
std::vector<attribute_info> read_attributes(in_channel& ch, const Constant::pool& pool, int depth) {
    return read_list<attribute_info>(ch, 6, [&] { return read_attribute(ch, pool, depth); });
}

}  // namespace

int attribute_name_index(const attribute_info& a) {
    // Every alternative has a name_index, so one generic lambda reads it from whichever kind is
    // held.
    return std::visit([](const auto& v) { return v.name_index; }, a.base());
}

// ---- Reading ----

attribute_info read_attribute(in_channel& ch, const Constant::pool& pool, int depth) {
    // Depth starts at 0 for class and member attributes and grows by one only when a Code
    // attribute reads its own attributes.
    if (depth > max_attribute_nesting)
        throw NestingTooDeep("attributes nested more than " + std::to_string(max_attribute_nesting) + " deep");
    int name_index = read_u2(ch);
    // The name decides how the body is parsed. The stored length is kept only so write_attribute
    // can write it back, and an unknown name throws rather than being skipped by its length.
    std::string name = Unicode::to_sjis(Constant::get_utf8(pool, name_index));
    auto length = static_cast<std::uint32_t>(read_u4(ch));

    if (name == "SourceFile") return SourceFile{name_index, length, read_u2(ch)};
    if (name == "ConstantValue") return ConstantValue{name_index, length, read_u2(ch)};
    if (name == "Code") {
        Code c;
        c.name_index = name_index;
        c.length = length;
        c.max_stack = read_u2(ch);
        c.max_locals = read_u2(ch);
        c.code_length = static_cast<std::uint32_t>(read_u4(ch));
        // Offsets in code are u2: longer code is no class file, and would only cost time.
        if (c.code_length > 65535)
            throw ClassFormatError("code length " + std::to_string(c.code_length) + " above 65535 bytes");
        c.code = read_bytes(ch, c.code_length);
        c.exception_table = read_list<exception_entry>(ch, 8, [&] {
            exception_entry e;
            e.start_pc = read_u2(ch);
            e.end_pc = read_u2(ch);
            e.handler_pc = read_u2(ch);
            e.catch_type = read_u2(ch);
            return e;
        });
        // Attributes inside Code, such as line and local-variable tables, are read one level
        // deeper.
        c.attributes = read_attributes(ch, pool, depth + 1);
        return c;
    }
    if (name == "Exceptions")
        return Exceptions{name_index, length, read_list<int>(ch, 2, [&] { return read_u2(ch); })};
    if (name == "LineNumberTable")
        return LineNumberTable{name_index, length, read_list<line_number_entry>(ch, 4, [&] {
                                   line_number_entry e;
                                   e.start_pc = read_u2(ch);
                                   e.line_number = read_u2(ch);
                                   return e;
                               })};
    if (name == "LocalVariableTable")
        return LocalVariableTable{name_index, length, read_list<local_variable_entry>(ch, 10, [&] {
                                      local_variable_entry e;
                                      e.start_pc = read_u2(ch);
                                      e.length = read_u2(ch);
                                      e.name_index = read_u2(ch);
                                      e.descriptor_index = read_u2(ch);
                                      e.index = read_u2(ch);
                                      return e;
                                  })};
    if (name == "InnerClasses")
        return InnerClasses{name_index, length, read_list<inner_class_entry>(ch, 8, [&] {
                                inner_class_entry e;
                                e.inner_class_index = read_u2(ch);
                                e.outer_class_index = read_u2(ch);
                                e.inner_name_index = read_u2(ch);
                                e.inner_access_flags = read_u2(ch);
                                return e;
                            })};
    if (name == "Synthetic") {
        // Synthetic and Deprecated carry no body, so any other length is rejected here.
        if (length != 0) throw ClassFormatError("The length of Synchetic attribute must be zero");
        return Synthetic{name_index, length};
    }
    if (name == "Deprecated") {
        if (length != 0) throw ClassFormatError("The length of Deprecated attribute must be zero");
        return Deprecated{name_index, length};
    }
    // A frame's smallest size is 6 bytes: its offset plus the two list counts.
    if (name == "StackMap")
        return StackMap{name_index, length,
                        read_list<stack_map_frame>(ch, 6, [&] { return read_stack_map_frame(ch); })};
    throw ClassFormatError("unknown attribute " + name);
}

member_info read_member(in_channel& ch, const Constant::pool& pool) {
    member_info m;
    m.access_flags = read_u2(ch);
    m.name_index = read_u2(ch);
    m.descriptor_index = read_u2(ch);
    m.attributes = read_attributes(ch, pool, 0);
    return m;
}

raw_classfile read_classfile(in_channel& ch) {
    std::string_view magic = ch.take(4);
    if (magic != std::string_view("\xCA\xFE\xBA\xBE", 4)) throw ClassFormatError("wrong magic number");
    raw_classfile c;
    c.minor_version = read_u2(ch);
    c.major_version = read_u2(ch);

    int count = read_u2(ch);
    // The pool gets `count` slots, all fillers at first. Slot 0 is never read, which matches the
    // class-file rule that indices start at 1.
    c.constant_pool.assign(static_cast<std::size_t>(count), Constant::filler());
    // A wide entry (per Constant::is_wide) takes two indices, and the slot after it keeps its
    // filler. For example, with count 5 and a wide entry at 2, entries land in 1, 2 and 4, while 3
    // stays a filler.
    for (int i = 1; i < count;) {
        Constant::pool_entry e = Constant::input_constant(ch);
        bool wide = Constant::is_wide(e);
        c.constant_pool[static_cast<std::size_t>(i)] = std::move(e);
        i += wide ? 2 : 1;
    }

    int flags = read_u2(ch);
    // The interface flag implies abstract, so an interface that is also marked final is rejected
    // by the next check.
    if (flags & acc_interface) flags |= acc_abstract;
    if ((flags & acc_abstract) && (flags & acc_final)) throw ClassFormatError("final and abstract class");
    c.access_flags = flags;

    c.this_class = read_u2(ch);
    c.super_class = read_u2(ch);
    c.interfaces = read_list<int>(ch, 2, [&] { return read_u2(ch); });
    // The pool is complete before the members are read, since their attribute names are resolved
    // through it.
    c.fields = read_list<member_info>(ch, 8, [&] { return read_member(ch, c.constant_pool); });
    c.methods = read_list<member_info>(ch, 8, [&] { return read_member(ch, c.constant_pool); });
    c.attributes = read_attributes(ch, c.constant_pool, 0);
    return c;
}

raw_classfile load_classfile(const std::string& path) {
    in_channel ch = in_channel::open_file(path);
    return read_classfile(ch);
}

// ---- Writing ----

namespace {

template <class T, class F>
void write_list(out_channel& ch, const std::vector<T>& v, const char* what, F write_item) {
    // The count is written as a u2; `what` names the value for write_u2.
    write_u2(ch, static_cast<std::int64_t>(v.size()), what);
    for (const T& e : v) write_item(e);
}

void write_stack_map_type(out_channel& ch, const stack_map_type& t) {
    // The tag bytes are the ones read_stack_map_type maps back to each type.
    std::visit(overloaded{
                   [&](const StackMapType::Top&) { ch.output_byte(0); },
                   [&](const StackMapType::Null&) { ch.output_byte(5); },
                   [&](const StackMapType::Int&) { ch.output_byte(1); },
                   [&](const StackMapType::Float&) { ch.output_byte(2); },
                   [&](const StackMapType::Double&) { ch.output_byte(3); },
                   [&](const StackMapType::Long&) { ch.output_byte(4); },
                   [&](const StackMapType::UninitializedThis&) { ch.output_byte(6); },
                   [&](const StackMapType::Object& o) {
                       ch.output_byte(7);
                       write_u2(ch, o.class_index, "StackMap class index");
                   },
                   [&](const StackMapType::Uninitialized& u) {
                       ch.output_byte(8);
                       write_u2(ch, u.offset, "StackMap new offset");
                   },
               },
               t);
}

void write_attributes(out_channel& ch, const std::vector<attribute_info>& attributes) {
    write_list(ch, attributes, "attribute count", [&](const attribute_info& a) { write_attribute(ch, a); });
}

}  // namespace

void write_attribute(out_channel& ch, const attribute_info& a) {
    // Every kind first gets its name index and its stored length, written as is rather than
    // recomputed; the kind-specific body follows.
    std::visit(
        [&](const auto& v) {
            write_u2(ch, v.name_index, "attribute name index");
            write_u4(ch, static_cast<std::int32_t>(v.length));
        },
        a.base());
    std::visit(
        overloaded{
            [&](const SourceFile& s) { write_u2(ch, s.sourcefile_index, "SourceFile index"); },
            [&](const ConstantValue& s) { write_u2(ch, s.constantvalue_index, "ConstantValue index"); },
            [&](const Code& c) {
                write_u2(ch, c.max_stack, "max_stack");
                write_u2(ch, c.max_locals, "max_locals");
                write_u4(ch, static_cast<std::int32_t>(c.code_length));
                write_bytes(ch, c.code);
                write_list(ch, c.exception_table, "exception table length", [&](const exception_entry& e) {
                    write_u2(ch, e.start_pc, "handler start_pc");
                    write_u2(ch, e.end_pc, "handler end_pc");
                    write_u2(ch, e.handler_pc, "handler_pc");
                    write_u2(ch, e.catch_type, "handler catch_type");
                });
                write_attributes(ch, c.attributes);
            },
            [&](const Exceptions& e) {
                write_list(ch, e.exception_index_table, "Exceptions count",
                           [&](int i) { write_u2(ch, i, "Exceptions class index"); });
            },
            [&](const LineNumberTable& t) {
                write_list(ch, t.line_number_table, "LineNumberTable length", [&](const line_number_entry& e) {
                    write_u2(ch, e.start_pc, "line start_pc");
                    write_u2(ch, e.line_number, "line_number");
                });
            },
            [&](const LocalVariableTable& t) {
                write_list(ch, t.local_variable_table, "LocalVariableTable length",
                           [&](const local_variable_entry& e) {
                               write_u2(ch, e.start_pc, "local variable start_pc");
                               write_u2(ch, e.length, "local variable length");
                               write_u2(ch, e.name_index, "local variable name index");
                               write_u2(ch, e.descriptor_index, "local variable descriptor index");
                               write_u2(ch, e.index, "local variable index");
                           });
            },
            [&](const InnerClasses& t) {
                write_list(ch, t.classes, "InnerClasses count", [&](const inner_class_entry& e) {
                    write_u2(ch, e.inner_class_index, "inner class index");
                    write_u2(ch, e.outer_class_index, "outer class index");
                    write_u2(ch, e.inner_name_index, "inner name index");
                    write_u2(ch, e.inner_access_flags, "inner class access flags");
                });
            },
            [&](const Synthetic&) {},
            [&](const Deprecated&) {},
            [&](const StackMap& s) {
                write_list(ch, s.frames, "StackMap frame count", [&](const stack_map_frame& f) {
                    write_u2(ch, f.offset, "StackMap frame offset");
                    write_list(ch, f.locals, "StackMap locals count",
                               [&](const stack_map_type& t) { write_stack_map_type(ch, t); });
                    write_list(ch, f.stack, "StackMap stack count",
                               [&](const stack_map_type& t) { write_stack_map_type(ch, t); });
                });
            },
        },
        a.base());
}

void write_member(out_channel& ch, const member_info& m) {
    write_u2(ch, m.access_flags, "member access flags");
    write_u2(ch, m.name_index, "member name index");
    write_u2(ch, m.descriptor_index, "member descriptor index");
    write_attributes(ch, m.attributes);
}

std::size_t written_pool_count(const Constant::pool& pool) {
    // Slot 0 is not written but counts as 1, and each wide entry counts 2. For example, [filler,
    // Integer, Long, Utf8] gives 1+1+2+1 = 5.
    std::size_t count = 1;
    for (std::size_t k = 1; k < pool.size(); ++k) count += Constant::is_wide(pool[k]) ? 2 : 1;
    return count;
}

int written_pool_index(const Constant::pool& pool, std::size_t slot) {
    int index = 1;
    // Gives the class-file index of list position `slot` in a list without spare slots. With
    // [filler, Integer, Long, Utf8], slot 3 maps to 1+1+2 = 4. Positions past the end stop at the
    // list's size.
    for (std::size_t k = 1; k < slot && k < pool.size(); ++k) index += Constant::is_wide(pool[k]) ? 2 : 1;
    return index;
}

Constant::pool written_layout_of(const Constant::pool& read_pool) {
    Constant::pool out;
    // Keeps slot 0, or a filler if the read pool is empty. Each entry is then copied and the spare
    // slot after a wide entry skipped, so [filler, Integer, Long, filler, Utf8] becomes [filler,
    // Integer, Long, Utf8].
    out.push_back(read_pool.empty() ? Constant::filler() : read_pool[0]);
    for (std::size_t i = 1; i < read_pool.size();) {
        out.push_back(read_pool[i]);
        i += Constant::is_wide(read_pool[i]) ? 2 : 1;
    }
    return out;
}

void write_classfile(out_channel& ch, const raw_classfile& c) {
    ch.output_bytes(std::string_view("\xCA\xFE\xBA\xBE", 4));
    write_u2(ch, c.minor_version, "minor_version");
    write_u2(ch, c.major_version, "major_version");
    write_u2(ch, static_cast<std::int64_t>(written_pool_count(c.constant_pool)), "constant pool count");
    // Entries are written one per list position, while the count comes from written_pool_count.
    // The two agree for a list in the layout written_layout_of produces.
    for (std::size_t k = 1; k < c.constant_pool.size(); ++k) Constant::output_constant(ch, c.constant_pool[k]);
    write_u2(ch, c.access_flags, "class access flags");
    write_u2(ch, c.this_class, "this_class");
    write_u2(ch, c.super_class, "super_class");
    write_list(ch, c.interfaces, "interface count", [&](int i) { write_u2(ch, i, "interface index"); });
    write_list(ch, c.fields, "field count", [&](const member_info& m) { write_member(ch, m); });
    write_list(ch, c.methods, "method count", [&](const member_info& m) { write_member(ch, m); });
    write_attributes(ch, c.attributes);
}

}  // namespace Classfile
