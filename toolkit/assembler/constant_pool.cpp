/*
 * Builds the constant pool of a class in two phases, and scans the class's instructions to feed
 * the first phase. The collect_* functions visit each instruction once. They record ldc uses of
 * one-word constants with a count, and long and double constants and member, class and type names
 * with count 0. get() turns that record into a list ordered by count. constant_pool::initialize
 * lays out that list as the first indexes. After that, each get_* request either finds its entry
 * through reverse_table_ or appends it with allocate, which moves index_ to the next free index.
 */
#include "toolkit/assembler/constant_pool.hpp"

#include <algorithm>
#include <string>

#include "toolkit/assembler/descriptors.hpp"
#include "toolkit/console.hpp"
#include "toolkit/failures.hpp"
#include "toolkit/java/printers.hpp"

namespace Assembler {

using Java::constant_value;
using Java::java_instruction;

// ---------------------------------------------------------------------------------------------
// ldc_collector

ldc_collector::ldc_collector() { counts_.reserve(64); }

// operator[] inserts a new key at 0 before the increment, so the first use gives 1. A key already
// registered at 0 by add_utf8 keeps its place in insertion order and rises to 1.
void ldc_collector::add_ldc_high_constant(const constant_value& c) { counts_[c] += 1; }

// try_emplace leaves an existing count untouched. Long and Double stay at 0, which puts them in
// the count-0 part of the layout, where initialize requires them.
void ldc_collector::add_ldc_constant(const constant_value& c) { counts_.try_emplace(c, 0); }

// Names go in as String keys, so a name whose text is also loaded by ldc shares one key. If that
// key's count rises above 0, initialize gives the text a single Utf8 that serves both the String
// entry and the name.
void ldc_collector::add_utf8(const ustring& text) { counts_.try_emplace(constant_value{constant_value::String{text}}, 0); }

void ldc_collector::add_method_names(const Java::method_ref& m) {
    // A method already seen adds nothing. The seen sets only save rebuilding the three texts,
    // because add_utf8 would ignore the repeats anyway.
    if (!methods_seen_.insert(m).second) return;
    add_utf8(Unicode::of_string(join_class_name(m.class_name)));
    add_utf8(m.name);
    add_utf8(Unicode::of_string(method_descriptor(m.parameters, m.return_type)));
}

void ldc_collector::add_field_names(const Java::field_ref& f) {
    if (!fields_seen_.insert(f).second) return;
    add_utf8(Unicode::of_string(join_class_name(f.class_name)));
    add_utf8(f.name);
    add_utf8(Unicode::of_string(type_descriptor(f.type)));
}

// The name is recorded as a CLASS type, so the seen set of add_type_name also catches a type
// operand naming the same class.
void ldc_collector::add_class_name(const name_path& name) { add_type_name(Java::Type::CLASS(name)); }

void ldc_collector::add_type_name(const Java::Type& t) {
    if (!types_seen_.insert(t).second) return;
    add_utf8(Unicode::of_string(class_type_name(t)));
}

std::vector<counted_constant> ldc_collector::get() const {
    // Visiting in insertion order and prepending each binding gives the reverse order.
    std::vector<counted_constant> list(counts_.begin(), counts_.end());
    // Example: keys recorded as a(1), b(2), c(1) copy as a, b, c and reverse to c, b, a. The sort
    // then gives b(2), c(1), a(1); the ties keep their reversed order because the sort is stable.
    std::reverse(list.begin(), list.end());
    std::stable_sort(list.begin(), list.end(),
                     [](const counted_constant& a, const counted_constant& b) { return a.second > b.second; });
    return list;
}

// ---------------------------------------------------------------------------------------------
// constant_pool

namespace {

// Maps the four numeric kinds to pool entries, copying the Float and Double bits as held. A String
// or any other kind that reaches here fails with Assembler::Error "constant_index".
Constant::pool_entry entry_of_number(const constant_value& c) {
    if (auto* i = c.get_if<constant_value::Int>()) return Constant::Integer{i->value};
    if (auto* f = c.get_if<constant_value::Float>()) return Constant::Float{f->bytes};
    if (auto* l = c.get_if<constant_value::Long>()) return Constant::Long{l->value};
    if (auto* d = c.get_if<constant_value::Double>()) return Constant::Double{d->bytes};
    throw Assembler::Error("constant_index");
}

[[noreturn]] void pool_overflow() {
    throw Assembler::Error("constant pool overflow: the class needs more than " + std::to_string(max_pool_index) +
                           " pool indexes");
}

}  // namespace

constant_pool::constant_pool(std::string* notes) : notes_(notes) { reverse_table_.reserve(256); }

// A Long or Double takes two indexes, so the check uses its last index. With index_ at 65534 a
// Long would need 65535 and overflows, while an Integer still fits. table_ gains one element
// whatever the width, so after a wide entry element positions and pool indexes differ.
int constant_pool::allocate(Constant::pool_entry e) {
    int width = Constant::is_wide(e) ? 2 : 1;
    if (index_ + width - 1 > max_pool_index) pool_overflow();
    int at = index_;
    reverse_table_.insert_or_assign(e, at);
    table_.push_back(std::move(e));
    index_ += width;
    return at;
}

// The layout, from the sorted list L:
//   1 ... H      the Integer, Float and String constants of count > 0, in the order of L;
//   H + 1 ... A  the count-0 constants (Long, Double, and the Utf8 texts of names and
//                descriptors), in the order of L;
//   A + 1 ...    the Utf8 texts of the strings of 1 ... H, in the same order.
// Every entry is bound in the reverse table, so later requests find it.
void constant_pool::initialize(const std::vector<counted_constant>& constants) {
    // The offending constant is written out before the throw, so the notes show which entry broke
    // the layout.
    auto fail = [this](const constant_value& c, const char* message) {
        Console::out_to(notes_, "c = " + Java::string_of_constant(c) + "\n");
        throw Assembler::Error(message);
    };
    // The area counts every constant of the list, count 0 included, so reserved is the first index
    // after all of them. The Utf8 texts of the ldc strings are placed from there.
    int area = ldc_area_size(constants);
    if (area > max_pool_index) pool_overflow();
    int reserved = area + 1;
    std::vector<ustring> queued;

    // Example: L = [String "s" 3, Int 7 1, Long 9 0] gives area 4 and reserved 5. "s" becomes
    // String{5} at 1, the Int goes to 2 and the Long to 3 and 4. index_ is then set to 6, and Utf8
    // "s" is appended as index 5.
    table_.assign(1, Constant::filler());
    for (const auto& [c, count] : constants) {
        if (count <= 0) continue;
        if (c.is<constant_value::Long>() || c.is<constant_value::Double>()) fail(c, "constant_pool::initialize 1");
        // The String points at a Utf8 index that table_ does not hold yet. Binding the text to
        // that index now lets a later get_utf8_index or get_string_index for the same text find it
        // instead of adding a second copy.
        if (auto* s = c.get_if<constant_value::String>()) {
            allocate(Constant::String{reserved});
            reverse_table_.insert_or_assign(Constant::pool_entry{Constant::Utf8{s->text}}, reserved);
            queued.push_back(s->text);
            ++reserved;
        } else {
            allocate(entry_of_number(c));
        }
    }
    // This pass runs after the first, so every count-0 entry follows the ldc constants. A count-0
    // String is a name or descriptor and gets only its Utf8.
    for (const auto& [c, count] : constants) {
        if (count > 0) continue;
        if (c.is<constant_value::Int>() || c.is<constant_value::Float>()) fail(c, "constant_pool::initialize 2");
        if (auto* s = c.get_if<constant_value::String>())
            allocate(Constant::Utf8{s->text});
        else
            allocate(entry_of_number(c));
    }
    // Checked only here, because reserved has grown by one for each queued string.
    if (reserved - 1 > max_pool_index) pool_overflow();
    // index_ jumps over the queued texts. They are appended straight to table_ without allocate,
    // because the first pass already bound them, and the order of queued matches the indexes
    // reserved for them.
    index_ = reserved;
    for (auto& text : queued) table_.push_back(Constant::Utf8{std::move(text)});
}

int constant_pool::get_index(const Constant::pool_entry& e) {
    if (auto it = reverse_table_.find(e); it != reverse_table_.end()) return it->second;
    // A pool used without initialize gets its filler on the first request, so table_ element 0 is
    // the filler either way.
    if (table_.empty()) table_.push_back(Constant::filler());
    return allocate(e);
}

int constant_pool::get_utf8_index(const ustring& text) { return get_index(Constant::Utf8{text}); }

int constant_pool::get_symbol_index(std::string_view sjis) { return get_utf8_index(Unicode::of_string(sjis)); }

// For a string laid out by initialize, the Utf8 lookup finds its reserved index. String{that
// index} is then found in the ldc area instead of being added again.
int constant_pool::get_string_index(const ustring& text) {
    int utf8 = get_utf8_index(text);
    return get_index(Constant::String{utf8});
}

// classes_ is checked before the symbol is built, so a repeated name costs a single lookup.
int constant_pool::get_class_name_index(const name_path& name) {
    if (auto it = classes_.find(name); it != classes_.end()) return it->second;
    int symbol = get_symbol_index(join_class_name(name));
    int index = get_index(Constant::Class{symbol});
    classes_.emplace(name, index);
    return index;
}

int constant_pool::get_name_and_type_index(const ustring& name, std::string_view descriptor) {
    int name_index = get_utf8_index(name);
    int descriptor_index = get_symbol_index(descriptor);
    return get_index(Constant::NameAndType{name_index, descriptor_index});
}

// The cache is filled only after both parts are requested. In a pool that lacks them, the Class,
// its Utf8, the NameAndType and its two Utf8 entries are therefore allocated before the Fieldref.
int constant_pool::get_fieldref(const Java::field_ref& f) {
    if (auto it = fieldrefs_.find(f); it != fieldrefs_.end()) return it->second;
    int class_index = get_class_name_index(f.class_name);
    int name_and_type = get_name_and_type_index(f.name, type_descriptor(f.type));
    int index = get_index(Constant::Fieldref{class_index, name_and_type});
    fieldrefs_.emplace(f, index);
    return index;
}

int constant_pool::get_methodref(const Java::method_ref& m) {
    if (auto it = methodrefs_.find(m); it != methodrefs_.end()) return it->second;
    int class_index = get_class_name_index(m.class_name);
    int name_and_type = get_name_and_type_index(m.name, method_descriptor(m.parameters, m.return_type));
    int index = get_index(Constant::Methodref{class_index, name_and_type});
    methodrefs_.emplace(m, index);
    return index;
}

int constant_pool::get_interfacemethodref(const Java::method_ref& m) {
    // This is kept apart from methodrefs_ because the same method_ref resolves here to a different
    // entry kind.
    if (auto it = interfacemethodrefs_.find(m); it != interfacemethodrefs_.end()) return it->second;
    int class_index = get_class_name_index(m.class_name);
    int name_and_type = get_name_and_type_index(m.name, method_descriptor(m.parameters, m.return_type));
    int index = get_index(Constant::InterfaceMethodref{class_index, name_and_type});
    interfacemethodrefs_.emplace(m, index);
    return index;
}

Constant::pool constant_pool::generate() const {
    // With no request and no initialize, the result is still a pool holding only the filler.
    if (table_.empty()) return Constant::pool{Constant::filler()};
    return table_;
}

void constant_pool::print() const {
    std::string out;
    int at = 1;
    // k walks the elements of table_, while at tracks pool indexes and skips one after each Long
    // or Double: the elements Long, Int print as =1 and =3.
    for (std::size_t k = 1; k < table_.size(); ++k) {
        out += "(" + Constant::constant_to_string(table_[k]) + "=" + std::to_string(at) + ")";
        at += Constant::is_wide(table_[k]) ? 2 : 1;
    }
    Console::out(out);
}

// ---------------------------------------------------------------------------------------------
// Functions

int constant_index(constant_pool& pool, const constant_value& c) {
    // Strings go through their Utf8, so they reuse an entry laid out by initialize. Any other kind
    // goes to entry_of_number, which throws for non-numeric kinds.
    if (auto* s = c.get_if<constant_value::String>()) return pool.get_string_index(s->text);
    return pool.get_index(entry_of_number(c));
}

// Counts each element whatever its count, matching initialize, whose two passes allocate every
// element: [Long, Int, String] gives 4.
int ldc_area_size(const std::vector<counted_constant>& constants) {
    int size = 0;
    for (const auto& [c, count] : constants)
        size += (c.is<constant_value::Long>() || c.is<constant_value::Double>()) ? 2 : 1;
    return size;
}

void collect_instruction_ldc(ldc_collector& collector, const java_instruction& instruction) {
    std::visit(Java::overloaded{
                   [&](const java_instruction::Ldc& i) {
                       const constant_value& c = i.constant;
                       // Long and Double are registered at count 0, which keeps them out of the
                       // part of the layout sorted by use. Int, Float and String loads are
                       // counted.
                       if (c.is<constant_value::Long>() || c.is<constant_value::Double>())
                           collector.add_ldc_constant(c);
                       else
                           collector.add_ldc_high_constant(c);
                   },
                   [&](const java_instruction::Invoke& i) { collector.add_method_names(i.method); },
                   [&](const java_instruction::Get& i) { collector.add_field_names(i.field); },
                   [&](const java_instruction::Put& i) { collector.add_field_names(i.field); },
                   // The class of new is written joined with "/", which for a class is what
                   // class_type_name gives.
                   [&](const java_instruction::New& i) { collector.add_class_name(i.class_name); },
                   [&](const java_instruction::Anewarray& i) { collector.add_type_name(i.element); },
                   [&](const java_instruction::Multianewarray& i) { collector.add_type_name(i.type); },
                   [&](const java_instruction::Instanceof& i) { collector.add_type_name(i.type); },
                   [&](const java_instruction::Checkcast& i) { collector.add_type_name(i.type); },
                   [](const auto&) {},
               },
               instruction.value);
}

void collect_code_ldc(ldc_collector& collector, const std::vector<Java::labelled_instruction>& instructions) {
    for (const auto& [l, instruction] : instructions) collect_instruction_ldc(collector, instruction);
}

// The scan order fixes the insertion order, and that order settles count ties in get().
ldc_collector collect_class_ldc(const Java::java_class& c) {
    ldc_collector collector;
    if (c.class_initializer) collect_code_ldc(collector, c.class_initializer->code.instructions);
    for (const auto& [decl, code] : c.class_methods) collect_code_ldc(collector, code.instructions);
    for (const auto& [decl, code] : c.instance_methods) collect_code_ldc(collector, code.instructions);
    return collector;
}

}  // namespace Assembler
