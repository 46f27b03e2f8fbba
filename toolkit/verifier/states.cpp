/*
 * Joins the verifier's per-instruction facts wherever control meets, and keeps those facts in a
 * table indexed by label. unify_type_to is the core join of two inferred types. unify_type_into,
 * unify_type, merge_local and the stack walk in unify_into are all built on it. The locals merges
 * join a source state's array into the target state's array slot by slot, in place, through the
 * state_table, which maps labels to instruction states. Every join reports whether the old value
 * changed, and it writes or rebuilds only in that case, so callers can use the flag to decide
 * whether to revisit an instruction.
 */
#include "toolkit/verifier/states.hpp"

#include <algorithm>
#include <stdexcept>

#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/java/analysis_types.hpp"

namespace Verifier {

using Java::Type;
using T = inferred_type;

namespace Stack {

// Walks the Push nodes iteratively, so entries x then y over Unreached print as "x::y::*".
std::string to_string(const operand_stack& s) {
    std::string out;
    const operand_stack* p = &s;
    while (p->is_push()) {
        out += Java::string_of_inferred_type(p->top());
        out += "::";
        p = &p->rest();
    }
    out += p->is_unreached() ? "*" : "[]";
    return out;
}

namespace {
// A stack given as entries (top first) above a stack, read top first without building it.
struct stack_cursor {
    // Points at the next unread array entry, with count entries remaining; once count reaches
    // zero, reading continues down below's rest chain.
    const inferred_type* pushed;
    std::size_t count;
    const operand_stack* below;

    bool is_push() const { return count > 0 || below->is_push(); }
    bool is_empty() const { return count == 0 && below->is_empty(); }
    bool is_unreached() const { return count == 0 && below->is_unreached(); }
    const inferred_type& top() const { return count > 0 ? *pushed : below->top(); }
    // Precondition: is_push() holds; otherwise below->rest() would be taken on a stack that has no
    // node.
    void advance() {
        if (count > 0) {
            ++pushed;
            --count;
        } else {
            below = &below->rest();
        }
    }
    // Builds only the entries not yet consumed, pushing the deepest first; count 2 over S gives
    // push(pushed[0], push(pushed[1], S)).
    operand_stack build() const {
        operand_stack s = *below;
        for (std::size_t k = count; k-- > 0;) s = operand_stack::push(pushed[k], std::move(s));
        return s;
    }
};
}  // namespace

bool unify_into(Hierarchy::environment& env, const inferred_type* pushed, std::size_t count, const operand_stack& below, operand_stack& old_stack) {
    // Walk both stacks top first, joining entry against entry, until one of them ends. The
    // joined entries are collected only from the first one that changes on; the unchanged
    // ones above it are copied from the old stack then.
    stack_cursor n{pushed, count, &below};
    // Walks the old stack in step with the cursor over the new one.
    const operand_stack* o = &old_stack;
    std::vector<inferred_type> joined;
    // Counts the leading positions where the join kept the old entry; start_change copies exactly
    // those old entries, so from then on joined holds every entry above the current position, top
    // first.
    std::size_t unchanged = 0;
    bool changed = false;
    auto start_change = [&] {
        if (changed) return;
        changed = true;
        const operand_stack* q = &old_stack;
        joined.reserve(unchanged + 4);
        for (std::size_t k = 0; k < unchanged; ++k) {
            joined.push_back(q->top());
            q = &q->rest();
        }
    };
    bool shared = false;
    inferred_type entry;
    while (n.is_push() && o->is_push()) {
        // Sharing can only be tested once the array is used up, because array entries are not
        // stack nodes; a shared node means identical entries below, which cannot change.
        if (n.count == 0 && n.below->shares_top(*o)) {
            // The same entries from here on: their joins keep them.
            shared = true;
            break;
        }
        // entry is written only when the join differs from the old top; e.g. old a::b::c and new
        // a::x::c, with x changing b, give unchanged 1, then joined [a, join], then c copied.
        if (unify_type_to(env, n.top(), o->top(), entry)) {
            start_change();
            joined.push_back(std::move(entry));
        } else if (changed) {
            joined.push_back(o->top());
        } else {
            ++unchanged;
        }
        n.advance();
        o = &o->rest();
    }
    operand_stack bottom;
    if (shared) {
        bottom = *o;
    } else if (n.is_empty()) {
        // The new stack ended but the old one goes on: the heights differ.
        if (o->is_push()) throw Unification();
        // Empty against Empty keeps it; against Unreached it is a change.
        if (o->is_unreached()) start_change();
        bottom = operand_stack::empty();
    } else if (n.is_unreached()) {
        // Whatever the old stack holds from here on stays; the unreached part counts as a
        // change unless both are unreached.
        bottom = *o;
        // Rereaching an old Empty or Push tail from an Unreached new tail still changes the stack
        // when an earlier entry changed; by itself it marks a change only against a non-Unreached
        // old tail.
        if (!o->is_unreached()) start_change();
        if (o->is_empty()) bottom = operand_stack::empty();
    } else {  // the new stack goes on
        // The old stack is Empty while the new one continues: the heights differ. Otherwise the
        // old stack must end in Unreached here.
        if (o->is_empty()) throw Unification();
        bottom = n.build();  // old ends in Unreached: the new rest replaces it
        start_change();
    }
    if (!changed) return false;
    // rebuild pushes joined over bottom so that joined[0] ends on top.
    old_stack = rebuild(joined, std::move(bottom));
    return true;
}

// Passes no array, so the whole new stack is read through the cursor's below; it works on a copy
// that shares old_stack's nodes, and old_stack itself is left untouched.
std::pair<operand_stack, bool> unify(Hierarchy::environment& env, const operand_stack& new_stack, const operand_stack& old_stack) {
    operand_stack joined = old_stack;
    bool changed = unify_into(env, nullptr, 0, new_stack, joined);
    return {std::move(joined), changed};
}

// An entry passes on exact equality or assignability; entries below the expected ones are ignored.
// An empty expected list passes any stack, while an Unreached stack fails as too few operands.
void check(Hierarchy::environment& env, const std::vector<inferred_type>& expected, const operand_stack& s) {
    const operand_stack* p = &s;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        std::optional<verification_code> code;
        if (!p->is_push()) {
            code = verification_code::too_few_operands;
        } else if (!(p->top() == expected[k]) && !is_assignable(env, p->top(), expected[k])) {
            code = verification_code::operand_not_assignable;
        }
        if (code) {
            // Both lines of output start at the failing position: the expected type that failed
            // and the stack entry it was matched against.
            std::vector<inferred_type> remaining(expected.begin() + static_cast<std::ptrdiff_t>(k), expected.end());
            env.out(Java::string_of_inferred_types(remaining) + "\n");
            env.out(to_string(*p) + "\n");
            throw Verification(*code);
        }
        p = &p->rest();
    }
}

}  // namespace Stack

// ---------------------------------------------------------------------------------------------
// State tables

namespace {
// Label k maps to instruction k, for bodies where every label starts an instruction.
label_index identity_index(std::size_t n) {
    auto index = std::make_shared<std::vector<int>>(n);
    for (std::size_t k = 0; k < n; ++k) (*index)[k] = static_cast<int>(k);
    return index;
}
// A null index counts zero. at_index uses index values directly as positions in states_, so
// non-negative values are expected to lie below this count.
std::size_t instructions_of(const label_index& index) {
    std::size_t n = 0;
    if (index)
        for (int k : *index)
            if (k >= 0) ++n;
    return n;
}
}  // namespace

state_table::state_table(std::size_t n) : state_table(identity_index(n)) {}

state_table::state_table(label_index index) : index_(std::move(index)) {
    states_.resize(instructions_of(index_));
    // Every instruction starts Unreached, so the first join of a reached stack into it counts as a
    // change.
    for (instruction_state& s : states_) s.stack = operand_stack::unreached();
    // All labels with no instruction resolve to this one filler_, so writes through operator[] at
    // such labels all land in it; its stack stays the default Empty.
    filler_.locals.assign(1, T::Bottom);
}

instruction_state& state_table::at(std::size_t l) {
    // Bounds are checked against the number of labels, not the number of instructions.
    if (l >= size()) throw std::out_of_range("state_table::at");
    return (*this)[l];
}

const instruction_state& state_table::at(std::size_t l) const {
    if (l >= size()) throw std::out_of_range("state_table::at");
    return (*this)[l];
}

// ---------------------------------------------------------------------------------------------
// Joins

namespace {
bool is_last(const T& t) { return t.is<T::Last>(); }
bool is_class_or_array(const T& t) { return t.is<T::Class_type>() || t.is<T::Array_type>(); }
}  // namespace

// Differently named classes join to their least common superclass, and arrays join element-wise; a
// failed element join propagates Unification. The changed flag compares the result with b, so the
// recursive flag is not used.
std::pair<Type, bool> unify_field_type(Hierarchy::environment& env, const Type& a, const Type& b) {
    Type result;
    if (a.is_class() && b.is_class()) {
        result = a.class_name() == b.class_name()
                     ? a
                     : Type::CLASS(env.least_common_superclass(a.class_name(), b.class_name()));
    } else if (a.is_array() && b.is_array()) {
        result = Type::ARRAY(unify_field_type(env, a.element(), b.element()).first);
    } else if (a == b) {
        result = a;
    } else {
        throw Unification();
    }
    return {result, !(result == b)};
}

namespace {
// Equality of inferred types, deciding on the alternative before comparing contents.
bool same_type(const T& a, const T& b) {
    if (a.index() != b.index()) return false;
    if (a.index() == 0) return *a.get_if<T::Simple>() == *b.get_if<T::Simple>();
    if (const auto* ac = a.get_if<T::Class_type>()) return ac->class_name == b.get_if<T::Class_type>()->class_name;
    return a == b;
}
}  // namespace

// The order of the cases matters: constants, then Bottom, then Last placeholders, then the
// Reference constant, and only then the class and array joins.
bool unify_type_to(Hierarchy::environment& env, const inferred_type& t, const inferred_type& u, inferred_type& join) {
    if (t.index() == 0 && u.index() == 0) {
        // Two constants: Bottom takes the other one, different ones join to Top.
        const T::Simple st = *t.get_if<T::Simple>(), su = *u.get_if<T::Simple>();
        // For example, st Reference into su Bottom gives Reference, a change, while into su Top
        // the join is Top, which equals su, so nothing changes.
        if (st == T::Simple::Bottom || st == su) return false;
        const T::Simple j = su == T::Simple::Bottom ? st : T::Simple::Top;
        if (j == su) return false;
        join = T{j};
        return true;
    }
    // A new Bottom never changes the old type, and an old Bottom takes any new type.
    if (t.is(T::Simple::Bottom)) return false;
    if (u.is(T::Simple::Bottom)) {
        join = t;
        return true;
    }
    const bool last_t = is_last(t);
    // A Last over a non-Last old type keeps the old one, and a non-Last new type replaces an old
    // Last; two Lasts must be the same type or verification fails.
    if (last_t != is_last(u)) {
        if (last_t) return false;
        join = t;
        return true;
    }
    if (last_t) {
        if (same_type(t, u)) return false;
        throw Verification(verification_code::placeholders_differ);
    }
    if (same_type(t, u)) return false;
    // The Reference constant against a class or array yields the class or array side, in either
    // direction.
    if (t.is(T::Simple::Reference) && is_class_or_array(u)) return false;
    if (u.is(T::Simple::Reference) && is_class_or_array(t)) {
        join = t;
        return true;
    }
    const auto* tc = t.get_if<T::Class_type>();
    const auto* uc = u.get_if<T::Class_type>();
    const auto* ta = t.get_if<T::Array_type>();
    const auto* ua = u.get_if<T::Array_type>();
    T result;
    // Two classes join to their least common superclass, a class against an array to Object, and
    // two arrays to an array of the joined element, or Top when the elements cannot join. Any
    // other pair gives Top.
    if (tc && uc) {
        result = T::Class_type{env.least_common_superclass(tc->class_name, uc->class_name)};
    } else if ((tc && ua) || (ta && uc)) {
        result = T::Class_type{Hierarchy::object_class_name};
    } else if (ta && ua) {
        try {
            result = T::Array_type{unify_field_type(env, ta->element, ua->element).first};
        } catch (const Unification&) {
            result = T::Top;
        }
    } else {
        result = T::Top;
    }
    // A computed join can still equal the old type; e.g. a subclass joined into its superclass
    // gives the superclass, so nothing changes.
    if (same_type(result, u)) return false;
    join = std::move(result);
    return true;
}

bool unify_type_into(Hierarchy::environment& env, const inferred_type& t, inferred_type& u) {
    // Most locals and stack entries hold one of the nine constants: their joins are decided
    // here without the general rules (which give the same answers).
    if (t.index() == 0) {
        const T::Simple st = *t.get_if<T::Simple>();
        // A new Bottom never changes u. When t is a constant but u is not, the general rules below
        // decide.
        if (st == T::Simple::Bottom) return false;
        if (u.index() == 0) {
            // Writes the joined constant straight into u's storage instead of building a new type.
            T::Simple& su = std::get<0>(u.value);
            if (st == su) return false;
            // Bottom takes the new constant; two other constants join to Top.
            const T::Simple join = su == T::Simple::Bottom ? st : T::Simple::Top;
            if (join == su) return false;
            su = join;
            return true;
        }
    }
    T join;
    if (!unify_type_to(env, t, u, join)) return false;
    u = std::move(join);
    return true;
}

std::pair<inferred_type, bool> unify_type(Hierarchy::environment& env, const inferred_type& t, const inferred_type& u) {
    T join;
    if (unify_type_to(env, t, u, join)) return {std::move(join), true};
    // Returns a copy of the old type when the join keeps it.
    return {u, false};
}

inferred_type unify_type_list(Hierarchy::environment& env, const std::vector<inferred_type>& types) {
    if (types.empty()) throw Unification();
    T acc = types.back();
    // Folds from the end: for [a, b, c] it joins b into c, then a into that result; a single type
    // is returned as is.
    for (std::size_t k = types.size() - 1; k-- > 0;) acc = unify_type(env, types[k], acc).first;
    return acc;
}

bool is_assignable(Hierarchy::environment& env, const inferred_type& a, const inferred_type& b) {
    if (a == b) return true;
    // The Reference constant is assignable only to a class or array type.
    if (a == T::Reference) return is_class_or_array(b);
    if (const auto* aa = a.get_if<T::Array_type>()) {
        // Element assignability is left to the environment.
        if (const auto* ba = b.get_if<T::Array_type>()) return env.is_type_assignable(aa->element, ba->element);
        if (const auto* bc = b.get_if<T::Class_type>()) {
            // Every array may stand where an interface is expected, as in the JVM's own
            // verifier: whether it really implements it is checked when the call is made.
            return bc->class_name == Hierarchy::object_class_name || !env.is_class(bc->class_name);
        }
        return false;
    }
    if (const auto* ac = a.get_if<T::Class_type>()) {
        if (const auto* bc = b.get_if<T::Class_type>()) {
            // Joins of two classes that implement one interface give their common superclass,
            // so an expected interface accepts any class.
            return env.is_subclass(ac->class_name, bc->class_name) || !env.is_class(bc->class_name);
        }
        return false;
    }
    // Any other type (a constant other than Reference, or a Last) is assignable only when equal to
    // b.
    return false;
}

// ---------------------------------------------------------------------------------------------
// Locals and call stacks

std::optional<inferred_type> merge_local(Hierarchy::environment& env, const inferred_type& t, const inferred_type& u) {
    // nullopt means the old local is kept.
    T join;
    if (!unify_type_to(env, t, u, join)) return std::nullopt;
    return join;
}

namespace {
instruction_state& state_at(state_table& table, label l) {
    // Negative labels and labels past the end fail with Error; an in-range label with no
    // instruction resolves to the filler state.
    if (l < 0 || static_cast<std::size_t>(l) >= table.size()) throw Error("invalid label");
    return table[static_cast<std::size_t>(l)];
}
}  // namespace

std::pair<std::vector<inferred_type>*, bool> merge_locals_mapped(Hierarchy::environment& env, 
    const std::function<inferred_type(const inferred_type&)>& f, state_table& table, label from, label to) {
    // An empty function means no mapping, so this is the plain merge.
    if (!f) return merge_locals(env, table, from, to);
    std::vector<T>& source = state_at(table, from).locals;
    std::vector<T>& target = state_at(table, to).locals;
    bool changed = false;
    // Only the slots both arrays have are joined: extra source slots are dropped and extra target
    // slots are left as they are.
    std::size_t n = std::min(source.size(), target.size());
    for (std::size_t k = 0; k < n; ++k)
        if (unify_type_into(env, f(source[k]), target[k])) changed = true;
    return {&target, changed};
}

std::pair<std::vector<inferred_type>*, bool> merge_locals(Hierarchy::environment& env, state_table& table, label from, label to) {
    std::vector<T>& source = state_at(table, from).locals;
    std::vector<T>& target = state_at(table, to).locals;
    return {&target, merge_local_arrays(env, source, target)};
}

std::pair<std::vector<inferred_type>*, bool> merge_locals_store(Hierarchy::environment& env, state_table& table, label from, label to, int i,
                                                                const std::vector<inferred_type>& ts) {
    const bool changed = merge_locals_store(env, table, from, to, i, ts.data(), ts.size());
    return {&state_at(table, to).locals, changed};
}

bool merge_locals_store(Hierarchy::environment& env, state_table& table, label from, label to, int i, const inferred_type* ts, std::size_t count) {
    std::vector<T>& source = state_at(table, from).locals;
    std::vector<T>& target = state_at(table, to).locals;
    bool changed = false;
    std::size_t n = std::min(source.size(), target.size());
    for (std::size_t k = 0; k < n; ++k) {
        // The offset is signed, so slots below i give a negative offset instead of wrapping. E.g.
        // with i 2 and count 2, slots 2 and 3 come from ts[0] and ts[1], and the rest from source.
        long long offset = static_cast<long long>(k) - i;
        const T& value = offset >= 0 && offset < static_cast<long long>(count) ? ts[static_cast<std::size_t>(offset)]
                                                                               : source[k];
        if (unify_type_into(env, value, target[k])) changed = true;
    }
    return changed;
}

bool merge_local_arrays(Hierarchy::environment& env, const std::vector<inferred_type>& new_locals, std::vector<inferred_type>& old_locals) {
    // new_locals may be old_locals itself: every slot then joins into itself unchanged.
    bool changed = false;
    std::size_t n = std::min(new_locals.size(), old_locals.size());
    for (std::size_t k = 0; k < n; ++k)
        if (unify_type_into(env, new_locals[k], old_locals[k])) changed = true;
    return changed;
}

bool union_call_stacks_into(const std::vector<subroutine_call_stack>& n, std::vector<subroutine_call_stack>& o) {
    auto known = [&](const subroutine_call_stack& cs) { return std::find(o.begin(), o.end(), cs) != o.end(); };
    std::size_t k = 0;
    while (k < n.size() && known(n[k])) ++k;
    if (k == n.size()) return false;  // also when n is o
    std::vector<subroutine_call_stack> added;
    // known always consults o as it was, so a call stack repeated within n and absent from o is
    // added once per occurrence.
    for (; k < n.size(); ++k)
        if (!known(n[k])) added.push_back(n[k]);
    // The new call stacks come first, in n's order, then o's; e.g. n [A, B] and o [B, C] give [A,
    // B, C].
    added.insert(added.end(), std::make_move_iterator(o.begin()), std::make_move_iterator(o.end()));
    o = std::move(added);
    return true;
}

std::pair<std::vector<subroutine_call_stack>, bool> union_call_stacks(const std::vector<subroutine_call_stack>& n,
                                                                      const std::vector<subroutine_call_stack>& o) {
    // Works on a copy of o, so neither input is modified.
    std::vector<subroutine_call_stack> joined = o;
    bool changed = union_call_stacks_into(n, joined);
    return {std::move(joined), changed};
}

}  // namespace Verifier
