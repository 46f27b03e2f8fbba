// The instruction decoder: turns the bytes of one Code attribute into the symbolic
// instruction list of a method body. Every instruction is labelled with its own pc and every
// branch and switch target becomes the absolute pc it reaches. No trace of the byte form is
// kept: wide, ldc_w, goto_w, the _0.._3 forms, bipush/sipush and invokeinterface's count
// byte fold into one symbolic form each.
//
// The pool is the one the class file reader built (slot 0 and the slot after each Long and
// Double hold the filler); the decoder only reads it.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "toolkit/constant.hpp"
#include "toolkit/failures.hpp"
#include "toolkit/java/code.hpp"
#include "toolkit/java/values.hpp"

namespace Assembler {

// An operand that runs past the end of the code. Outside the failure table: an uncaught
// failure (status 2).
struct CodeIndexError : TextFailure {
    using TextFailure::TextFailure;
    std::string name() const override { return "Assembler.CodeIndexError"; }
};
// A tableswitch whose high is below low - 1, or a lookupswitch with a negative count.
// Outside the failure table: an uncaught failure (status 2).
struct InvalidSwitch : TextFailure {
    using TextFailure::TextFailure;
    std::string name() const override { return "Assembler.InvalidSwitch"; }
};

// The field and method references read from one pool, kept so that each is read only once
// (a class's bodies name the same members again and again). Made by whoever decodes the
// bodies of one class and handed to `disassemble_code`; the pool must stay as it is while
// the cache is in use. Asked about another pool, it reads that pool and keeps nothing.
class reference_cache {
public:
    explicit reference_cache(const Constant::pool& pool);
    reference_cache(const reference_cache&) = delete;
    reference_cache& operator=(const reference_cache&) = delete;

    Java::method_ref method_at(const Constant::pool& pool, int index);
    Java::field_ref field_at(const Constant::pool& pool, int index);

private:
    const Constant::pool* pool_;
    std::unordered_map<int, Java::method_ref> methods_;
    std::unordered_map<int, Java::field_ref> fields_;
};

// The instructions of the code, in pc order, each labelled with its pc. Fails with
// Assembler::Error "illegal instruction" (opcode 186, above 201, or a wide that cannot modify
// the opcode after it), "newarray" (type code outside 4..11), "get_constant" (ldc of an
// entry that is no constant); with CodeIndexError for an operand past the end of the code
// (a switch whose table does not fit in the code included) and InvalidSwitch for a negative
// switch size; with Constant::PoolIndexError for a pool index outside the pool; with the
// failures of the pool accessors and descriptor parsers; and with
// Classfile::ClassFormatError for a class name that has no Shift_JIS form. Field and method
// references are read through `references` when one is given.
std::vector<Java::labelled_instruction> disassemble_code(const Constant::pool& pool,
                                                         const std::vector<std::uint8_t>& code,
                                                         reference_cache* references = nullptr);

// The constant at a pool index: Integer, Float, Long, Double, or a String naming a Utf8.
// Any other entry, a String naming no Utf8, and a slot that holds no entry (index 0 and
// the slot after a Long or Double) fail with Assembler::Error "get_constant".
Java::constant_value get_constant(const Constant::pool& pool, int index);
// The class, name and type of a Fieldref.
Java::field_ref get_field_reference(const Constant::pool& pool, int index);
// The class, name, parameter types and return type of a Methodref or InterfaceMethodref.
Java::method_ref get_method_reference(const Constant::pool& pool, int index);

// The element type of newarray's type code 4..11; otherwise Assembler::Error "newarray".
Java::Type newarray_element_type(int type_code);

// ---- Class names and descriptors as Shift_JIS text ----
// Class names become Shift_JIS name paths. A name holding a character that does not come
// back unchanged from its Shift_JIS form (no form at all, or one that decodes to another
// character) would silently name another class: such a name fails with
// Classfile::ClassFormatError "class name without Shift_JIS form: " and the name, dotted,
// with each such character written as [xxxx].

// The Shift_JIS name of a Class entry (Constant::get_class_name, checked as above).
std::string get_checked_class_name(const Constant::pool& pool, int index);
// The Shift_JIS text of a Utf8 entry holding a descriptor; the class names inside it are
// checked as above.
std::string get_checked_descriptor(const Constant::pool& pool, int index);
// Whether the text comes back unchanged from its Shift_JIS form.
bool has_sjis_form(const ustring& text);
// Fails as above unless the class name (internal form or a simple name) has a Shift_JIS form.
void check_class_name(const ustring& text);

}  // namespace Assembler
