/*
 * Implements the operations on method bodies: ordering the exception table, shifting or scaling
 * labels, renaming classes inside types, and the hashes of the body types. Every label rewrite of
 * an instruction goes through map_labels, which changes the instruction's own label and each
 * branch, jsr and switch target. relocate_code extends the shift to handlers, line numbers,
 * local-variable starts and frame labels. Hashes of the two variant types start from the
 * alternative index and mix in a per-case hash of that alternative's fields.
 */
#include "toolkit/java/code.hpp"

#include <iterator>

namespace Java {

namespace {

// Both bounds are inclusive, so a range encloses itself and any identical range;
// sort_exception_table relies on this to keep equal ranges in input order.
bool encloses(const exception_handler& outer, const exception_handler& inner) {
    return outer.start <= inner.start && inner.end <= outer.end;
}

// Applies f to the label and to every target label of the instruction.
template <class F>
labelled_instruction map_labels(const labelled_instruction& in, F f) {
    using I = java_instruction;
    java_instruction out = std::visit(
        [&](const auto& c) -> java_instruction {
            using C = std::decay_t<decltype(c)>;
            // Every single-target case must be listed here; a branching case left out would keep
            // its old target while its own label moves.
            if constexpr (std::is_same_v<C, I::If> || std::is_same_v<C, I::IfIcmp> || std::is_same_v<C, I::Ifnull> ||
                          std::is_same_v<C, I::Ifnonnull> || std::is_same_v<C, I::IfAcmpeq> ||
                          std::is_same_v<C, I::IfAcmpne> || std::is_same_v<C, I::Goto> || std::is_same_v<C, I::Jsr>) {
                C moved = c;
                moved.target = f(c.target);
                return moved;
            } else if constexpr (std::is_same_v<C, I::Tableswitch>) {
                C moved = c;
                moved.default_target = f(c.default_target);
                for (label& t : moved.targets) t = f(t);
                return moved;
            } else if constexpr (std::is_same_v<C, I::Lookupswitch>) {
                C moved = c;
                moved.default_target = f(c.default_target);
                for (auto& p : moved.pairs) p.second = f(p.second);
                return moved;
            } else {
                return c;
            }
        },
        in.second.value);
    // Builds a new pair from the mapped label and the rebuilt instruction; the input instruction
    // is not modified.
    return {f(in.first), std::move(out)};
}

// Label arithmetic wraps around instead of overflowing: labels of a hostile class file cannot
// make it undefined.
label add_labels(label l, int offset) {
    // The addition is done in unsigned arithmetic, where overflow wraps instead of being
    // undefined, and the result is cast back to label.
    return static_cast<label>(static_cast<unsigned>(l) + static_cast<unsigned>(offset));
}

}  // namespace

std::vector<exception_handler> sort_exception_table(const std::vector<exception_handler>& table) {
    std::vector<exception_handler> result;
    result.reserve(table.size());
    // Example: input [A=[0,10), B=[2,5)]. B is placed first, then A finds no entry enclosing it
    // and goes last, giving [B, A]. With two equal ranges [X1, X2], X2 is placed first and
    // encloses X1, so X1 is inserted before it and the input order is kept. Each insertion scans
    // the entries already placed, so the cost is quadratic in the table size.
    for (auto e = table.rbegin(); e != table.rend(); ++e) {
        auto pos = result.begin();
        while (pos != result.end() && !encloses(*pos, *e)) ++pos;
        result.insert(pos, *e);
    }
    return result;
}

labelled_instruction shift_instruction(int offset, const labelled_instruction& instruction) {
    return map_labels(instruction, [offset](label l) { return add_labels(l, offset); });
}

labelled_instruction scale_instruction(const labelled_instruction& instruction) {
    // Multiplies in unsigned arithmetic, so large labels wrap instead of overflowing; label 3
    // becomes 15, and a target of 7 becomes 35.
    return map_labels(instruction, [](label l) { return static_cast<label>(static_cast<unsigned>(l) * 5u); });
}

// Each label is shifted by the same offset, so distances between labels are preserved; jumps,
// handler ranges and frame positions stay consistent with one another.
method_code relocate_code(int offset, const method_code& code) {
    method_code out;
    out.instructions.reserve(code.instructions.size());
    for (const auto& i : code.instructions) out.instructions.push_back(shift_instruction(offset, i));
    out.max_stack = code.max_stack;
    out.max_local = code.max_local;
    out.handlers = code.handlers;
    for (auto& h : out.handlers) {
        // The end label is shifted even when it names no instruction, so each [start, end) range
        // keeps its extent.
        h.start = add_labels(h.start, offset);
        h.end = add_labels(h.end, offset);
        h.handler = add_labels(h.handler, offset);
    }
    out.line_numbers = code.line_numbers;
    for (auto& l : out.line_numbers) l.label = add_labels(l.label, offset);
    out.local_variables = code.local_variables;
    // Only the start moves; length is a byte count from the class file and is copied unchanged.
    for (auto& v : out.local_variables) v.start = add_labels(v.start, offset);
    out.stack_map = code.stack_map;
    for (auto& f : out.stack_map) f.label = add_labels(f.label, offset);
    return out;
}

label last_label(const std::vector<labelled_instruction>& instructions) noexcept {
    return instructions.empty() ? -1 : instructions.back().first;
}

// Long and double take two stack words, and int and float take one, matching the halves in
// number_kind_slots.
int number_kind_size(number_kind k) noexcept { return k == number_kind::L || k == number_kind::D ? 2 : 1; }

Type element_type(const Type& t) { return t.innermost(); }

Type rename_classes_in_type(const std::vector<std::pair<name_path, name_path>>& pairs, const Type& t) {
    // A type whose innermost element is not a class holds no class name and is returned as is.
    // Otherwise it is rebuilt with the same dimension count, so String[][] with the pair (String,
    // Foo) gives Foo[][].
    if (t.element_kind() != Type::Kind::CLASS) return t;
    return Type::array_of(Type::CLASS(substitute(pairs, t.element_class_name())), t.dimensions());
}

Type replace_class_in_type(const name_path& old_name, const name_path& new_name, const Type& t) {
    // Only an exact match of the innermost class name is rewritten; any other type is returned
    // unchanged.
    if (t.element_kind() != Type::Kind::CLASS || t.element_class_name() != old_name) return t;
    return Type::array_of(Type::CLASS(new_name), t.dimensions());
}

}  // namespace Java

namespace {

using I = Java::java_instruction;
using Java::hash_fields;

// There is one overload per alternative, chosen by overload resolution inside hash_variant. Each
// one hashes every field that the case's defaulted operator== compares, so equal instructions hash
// equal.
std::size_t hash_case(I::Simple s) { return Java::hash_of(s); }
std::size_t hash_case(const I::Const& c) { return hash_fields(c.kind, c.value); }
std::size_t hash_case(const I::Load& c) { return hash_fields(c.kind, c.slot); }
std::size_t hash_case(const I::Aload& c) { return hash_fields(c.slot); }
std::size_t hash_case(const I::Store& c) { return hash_fields(c.kind, c.slot); }
std::size_t hash_case(const I::Astore& c) { return hash_fields(c.slot); }
std::size_t hash_case(const I::ArrayLoad& c) { return hash_fields(c.kind); }
std::size_t hash_case(const I::ArrayStore& c) { return hash_fields(c.kind); }
std::size_t hash_case(const I::Arith& c) { return hash_fields(c.kind, c.op); }
std::size_t hash_case(const I::Logic& c) { return hash_fields(c.kind, c.op); }
std::size_t hash_case(const I::Shift& c) { return hash_fields(c.kind, c.op); }
std::size_t hash_case(const I::Neg& c) { return hash_fields(c.kind); }
std::size_t hash_case(const I::Iinc& c) { return hash_fields(c.slot, c.increment); }
std::size_t hash_case(const I::Convert& c) { return hash_fields(c.from, c.to); }
std::size_t hash_case(const I::If& c) { return hash_fields(c.cond, c.target); }
std::size_t hash_case(const I::IfIcmp& c) { return hash_fields(c.cond, c.target); }
std::size_t hash_case(const I::Ifnull& c) { return hash_fields(c.target); }
std::size_t hash_case(const I::Ifnonnull& c) { return hash_fields(c.target); }
std::size_t hash_case(const I::IfAcmpeq& c) { return hash_fields(c.target); }
std::size_t hash_case(const I::IfAcmpne& c) { return hash_fields(c.target); }
std::size_t hash_case(const I::Return& c) { return hash_fields(c.kind); }
std::size_t hash_case(const I::Invoke& c) { return hash_fields(c.kind, c.method); }
std::size_t hash_case(const I::New& c) { return hash_fields(c.class_name); }
std::size_t hash_case(const I::Newarray& c) { return hash_fields(c.element); }
std::size_t hash_case(const I::Anewarray& c) { return hash_fields(c.element); }
std::size_t hash_case(const I::Multianewarray& c) { return hash_fields(c.type, c.dimensions); }
std::size_t hash_case(const I::Instanceof& c) { return hash_fields(c.type); }
std::size_t hash_case(const I::Checkcast& c) { return hash_fields(c.type); }
std::size_t hash_case(const I::Push& c) { return hash_fields(c.value); }
std::size_t hash_case(const I::Pop& c) { return hash_fields(c.words); }
std::size_t hash_case(const I::Ldc& c) { return hash_fields(c.constant); }
std::size_t hash_case(const I::Get& c) { return hash_fields(c.access, c.field); }
std::size_t hash_case(const I::Put& c) { return hash_fields(c.access, c.field); }
std::size_t hash_case(const I::Compare& c) { return hash_fields(c.op); }
std::size_t hash_case(const I::Goto& c) { return hash_fields(c.target); }
std::size_t hash_case(const I::Jsr& c) { return hash_fields(c.target); }
std::size_t hash_case(const I::Ret& c) { return hash_fields(c.slot); }
// Both bounds and the full target list are hashed, so two tables with the same targets but
// different low values hash apart.
std::size_t hash_case(const I::Tableswitch& c) { return hash_fields(c.default_target, c.low, c.high, c.targets); }
std::size_t hash_case(const I::Lookupswitch& c) { return hash_fields(c.default_target, c.pairs); }

using T = Java::inferred_type;
std::size_t hash_case(T::Simple s) { return Java::hash_of(s); }
std::size_t hash_case(const T::Class_type& c) { return hash_fields(c.class_name); }
// The pc is part of the hash, just as it is part of equality, so objects of one class created by
// different new instructions are distinct keys.
std::size_t hash_case(const T::Uninitialized& c) { return hash_fields(c.class_name, c.pc); }
std::size_t hash_case(const T::Uninitialized_this& c) { return hash_fields(c.class_name); }
std::size_t hash_case(const T::Array_type& c) { return hash_fields(c.element); }
std::size_t hash_case(const T::Last& c) { return hash_fields(c.number); }
std::size_t hash_case(const T::Return_address& c) { return hash_fields(c.number); }

template <class V>
std::size_t hash_variant(const V& v) {
    // The hash is seeded with the alternative index, so cases with equal field hashes, such as
    // Goto and Jsr to the same target, start from different seeds.
    std::size_t seed = v.index();
    Java::hash_mix(seed, std::visit([](const auto& c) { return hash_case(c); }, v));
    return seed;
}

}  // namespace

// Each of these hashes combines exactly the fields that its type's defaulted operator== compares,
// which keeps hashing consistent with equality.
std::size_t std::hash<Java::field_ref>::operator()(const Java::field_ref& r) const noexcept {
    return hash_fields(r.class_name, r.name, r.type);
}
std::size_t std::hash<Java::method_ref>::operator()(const Java::method_ref& r) const noexcept {
    return hash_fields(r.class_name, r.name, r.parameters, r.return_type);
}
std::size_t std::hash<Java::java_instruction>::operator()(const Java::java_instruction& i) const noexcept {
    return hash_variant(i.value);
}
std::size_t std::hash<Java::exception_handler>::operator()(const Java::exception_handler& h) const noexcept {
    return hash_fields(h.catch_class, h.start, h.end, h.handler);
}
std::size_t std::hash<Java::line_number_entry>::operator()(const Java::line_number_entry& e) const noexcept {
    return hash_fields(e.label, e.line);
}
std::size_t std::hash<Java::local_variable_entry>::operator()(const Java::local_variable_entry& e) const noexcept {
    return hash_fields(e.start, e.length, e.name, e.type, e.slot);
}
std::size_t std::hash<Java::inferred_type>::operator()(const Java::inferred_type& t) const noexcept {
    return hash_variant(t.value);
}
std::size_t std::hash<Java::inferred_frame>::operator()(const Java::inferred_frame& f) const noexcept {
    return hash_fields(f.label, f.locals, f.stack);
}
std::size_t std::hash<Java::method_code>::operator()(const Java::method_code& c) const noexcept {
    return hash_fields(c.instructions, c.max_stack, c.max_local, c.handlers, c.line_numbers, c.local_variables,
                       c.stack_map);
}
