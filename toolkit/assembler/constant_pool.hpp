// The constant pool of a class being written, built from nothing, and the scan that lays
// out its first indexes.
//
// Before any entry is allocated, an `ldc_collector` scans the class's code once: it counts
// how often each int, float and string constant is loaded by ldc and gathers the long and
// double constants and the names and descriptors that the instructions use. The
// `constant_pool` then starts with the one-word ldc constants, most used first, so that as
// many of them as possible get an index below 256 and can be loaded with the two-byte ldc.
// Every later entry is allocated on its first request, and equal entries are shared.
//
// Both objects live for the assembly of one class. Where an order would come from the
// iteration over a hash map, the maps here iterate in insertion order, so the same class
// always gives the same bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "toolkit/constant.hpp"
#include "toolkit/java/code.hpp"
#include "toolkit/java/model.hpp"
#include "toolkit/java/values.hpp"
#include "toolkit/ordered_map.hpp"

namespace Assembler {

// The largest pool index a class file can hold: the pool count (one more than the last
// index) is a u2.
inline constexpr int max_pool_index = 65534;

// A constant with the number of ldc uses counted for it.
using counted_constant = std::pair<Java::constant_value, int>;

class ldc_collector {
public:
    ldc_collector();

    // One more use; a new constant starts at 1.
    void add_ldc_high_constant(const Java::constant_value& c);
    // Registers the constant with count 0 unless it is already present.
    void add_ldc_constant(const Java::constant_value& c);
    // Registers String of the text with count 0 unless it is already present; a string
    // constant and a name with the same text are one key.
    void add_utf8(const ustring& text);

    // The constants by descending count. Gathered by visiting the bindings in insertion
    // order and prepending each, then sorted stably: equal counts come out in the reverse
    // of the order in which the constants were first recorded.
    std::vector<counted_constant> get() const;

    // The names and descriptors of a member reference, a class name and a type operand
    // (each recorded once: recording the same texts again changes nothing).
    void add_method_names(const Java::method_ref& m);
    void add_field_names(const Java::field_ref& f);
    void add_class_name(const name_path& name);
    void add_type_name(const Java::Type& t);

private:
    Toolkit::ordered_map<Java::constant_value, int> counts_;
    std::unordered_set<Java::method_ref> methods_seen_;
    std::unordered_set<Java::field_ref> fields_seen_;
    std::unordered_set<Java::Type> types_seen_;
};

class constant_pool {
public:
    // The line written before a layout failure goes to `notes` when given, else to standard
    // output.
    explicit constant_pool(std::string* notes = nullptr);

    // Lays out the ldc area from the collector's sorted list (see constant_pool.cpp).
    // Fails with Assembler::Error "constant_pool::initialize 1" for a Long or Double with a
    // count above 0 and "constant_pool::initialize 2" for an Int or Float with count 0, each
    // after writing "c = " and the constant (see the constructor).
    void initialize(const std::vector<counted_constant>& constants);

    // The index of the entry, allocated at the next free index when it is new (a Long or
    // Double takes two indexes). Assembler::Error when the pool would outgrow the class file
    // format (more than 65,534 indexes).
    int get_index(const Constant::pool_entry& e);
    int get_utf8_index(const ustring& text);
    // The Utf8 of a Shift_JIS text (names and descriptors).
    int get_symbol_index(std::string_view sjis);
    // String naming the Utf8 of the text (the Utf8 requested first).
    int get_string_index(const ustring& text);
    // Class naming the symbol of the name joined with "/".
    int get_class_name_index(const name_path& name);
    // NameAndType: the Utf8 of the name requested first, then the descriptor's symbol.
    int get_name_and_type_index(const ustring& name, std::string_view descriptor);
    // Fieldref, Methodref, InterfaceMethodref: the class first, then the name and type.
    int get_fieldref(const Java::field_ref& f);
    int get_methodref(const Java::method_ref& m);
    int get_interfacemethodref(const Java::method_ref& m);

    // The entries in allocation order, element 0 being the filler: the written layout of
    // the class file writer (a Long or Double is one element although it takes two indexes).
    Constant::pool generate() const;
    // "(" entry "=" index ")" for every allocated entry, to standard output.
    void print() const;

    // The next free index.
    int index() const { return index_; }

private:
    std::string* notes_;
    Constant::pool table_;  // allocation order; element 0 the filler once initialized
    std::unordered_map<Constant::pool_entry, int> reverse_table_;
    int index_ = 1;
    // Member references and class names already resolved: a repeated request finds its
    // index without building the names and descriptors again (it would allocate nothing).
    std::unordered_map<Java::method_ref, int> methodrefs_;
    std::unordered_map<Java::method_ref, int> interfacemethodrefs_;
    std::unordered_map<Java::field_ref, int> fieldrefs_;
    std::unordered_map<name_path, int, Java::value_hash> classes_;

    // Appends the entry at the next free index without looking it up.
    int allocate(Constant::pool_entry e);
};

// The index of a ConstantValue or ldc constant: Integer, Long, Float, Double as held,
// String through `get_string_index`.
int constant_index(constant_pool& pool, const Java::constant_value& c);
// The number of pool indexes the list takes: 2 for each Long or Double, 1 for the others.
int ldc_area_size(const std::vector<counted_constant>& constants);

// The scan of one instruction, of an instruction list, and of a whole class (class
// initializer, class methods, instance methods in list order; constructors are not scanned).
void collect_instruction_ldc(ldc_collector& collector, const Java::java_instruction& instruction);
void collect_code_ldc(ldc_collector& collector, const std::vector<Java::labelled_instruction>& instructions);
ldc_collector collect_class_ldc(const Java::java_class& c);

}  // namespace Assembler
