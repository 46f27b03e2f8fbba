#include "toolkit/verifier/states.hpp"

#include "toolkit/console.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/java/analysis_types.hpp"

namespace Verifier {

using Java::Type;
using T = inferred_type;

namespace Stack {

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

std::pair<operand_stack, bool> unify(const operand_stack& new_stack, const operand_stack& old_stack) {
    // Walk both stacks top first, joining entry against entry, until one of them ends.
    std::vector<inferred_type> joined;
    bool changed = false;
    const operand_stack* n = &new_stack;
    const operand_stack* o = &old_stack;
    while (n->is_push() && o->is_push()) {
        auto [entry, entry_changed] = unify_type(n->top(), o->top());
        joined.push_back(std::move(entry));
        changed = changed || entry_changed;
        n = &n->rest();
        o = &o->rest();
    }
    operand_stack bottom;
    if (n->is_empty()) {
        if (o->is_push()) throw Unification();
        // Empty against Empty keeps it; against Unreached it is a change.
        changed = changed || o->is_unreached();
        bottom = operand_stack::empty();
    } else if (n->is_unreached()) {
        // Whatever the old stack holds from here on stays; the unreached part counts as a
        // change unless both are unreached.
        bottom = *o;
        if (!o->is_unreached()) changed = true;
        if (o->is_empty()) bottom = operand_stack::empty();
    } else {  // the new stack goes on
        if (o->is_empty()) throw Unification();
        bottom = *n;  // old ends in Unreached: the new rest replaces it
        changed = true;
    }
    if (!changed) return {old_stack, false};
    return {rebuild(joined, std::move(bottom)), true};
}

void check(const std::vector<inferred_type>& expected, const operand_stack& s) {
    const operand_stack* p = &s;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        int code = 0;
        if (!p->is_push()) {
            code = 4;
        } else if (!(p->top() == expected[k]) && !is_assignable(p->top(), expected[k])) {
            code = 3;
        }
        if (code != 0) {
            std::vector<inferred_type> remaining(expected.begin() + static_cast<std::ptrdiff_t>(k), expected.end());
            Console::out(Java::string_of_inferred_types(remaining) + "\n");
            Console::out(to_string(*p) + "\n");
            throw Verification(code);
        }
        p = &p->rest();
    }
}

}  // namespace Stack

// ---------------------------------------------------------------------------------------------
// Joins

namespace {
bool is_last(const T& t) { return t.is<T::Last>(); }
bool is_class_or_array(const T& t) { return t.is<T::Class_type>() || t.is<T::Array_type>(); }
}  // namespace

std::pair<Type, bool> unify_field_type(const Type& a, const Type& b) {
    Type result;
    if (a.is_class() && b.is_class()) {
        result = a.class_name() == b.class_name()
                     ? a
                     : Type::CLASS(Hierarchy::least_common_superclass(a.class_name(), b.class_name()));
    } else if (a.is_array() && b.is_array()) {
        result = Type::ARRAY(unify_field_type(a.element(), b.element()).first);
    } else if (a == b) {
        result = a;
    } else {
        throw Unification();
    }
    return {result, !(result == b)};
}

std::pair<inferred_type, bool> unify_type(const inferred_type& t, const inferred_type& u) {
    auto result = [&]() -> T {
        if (t == T::Bottom) return u;
        if (u == T::Bottom) return t;
        if (is_last(t) != is_last(u)) return is_last(t) ? u : t;
        if (is_last(t)) {
            if (t == u) return u;
            throw Verification(1);
        }
        if (t == u) return u;
        if (t == T::Reference && is_class_or_array(u)) return u;
        if (u == T::Reference && is_class_or_array(t)) return t;
        const auto* tc = t.get_if<T::Class_type>();
        const auto* uc = u.get_if<T::Class_type>();
        const auto* ta = t.get_if<T::Array_type>();
        const auto* ua = u.get_if<T::Array_type>();
        if (tc && uc) return T::Class_type{Hierarchy::least_common_superclass(tc->class_name, uc->class_name)};
        if ((tc && ua) || (ta && uc)) return T::Class_type{Hierarchy::object_class_name};
        if (ta && ua) {
            try {
                return T::Array_type{unify_field_type(ta->element, ua->element).first};
            } catch (const Unification&) {
                return T::Top;
            }
        }
        return T::Top;
    }();
    bool changed = !(result == u);
    return {std::move(result), changed};
}

inferred_type unify_type_list(const std::vector<inferred_type>& types) {
    if (types.empty()) throw Unification();
    T acc = types.back();
    for (std::size_t k = types.size() - 1; k-- > 0;) acc = unify_type(types[k], acc).first;
    return acc;
}

bool is_assignable(const inferred_type& a, const inferred_type& b) {
    if (a == b) return true;
    if (a == T::Reference) return is_class_or_array(b);
    if (const auto* aa = a.get_if<T::Array_type>()) {
        if (const auto* ba = b.get_if<T::Array_type>()) return Hierarchy::is_type_assignable(aa->element, ba->element);
        if (const auto* bc = b.get_if<T::Class_type>()) {
            // Every array may stand where an interface is expected, as in the JVM's own
            // verifier: whether it really implements it is checked when the call is made.
            return bc->class_name == Hierarchy::object_class_name || !Hierarchy::is_class(bc->class_name);
        }
        return false;
    }
    if (const auto* ac = a.get_if<T::Class_type>()) {
        if (const auto* bc = b.get_if<T::Class_type>()) {
            // Joins of two classes that implement one interface give their common superclass,
            // so an expected interface accepts any class.
            return Hierarchy::is_subclass(ac->class_name, bc->class_name) || !Hierarchy::is_class(bc->class_name);
        }
        return false;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Locals and call stacks

std::optional<inferred_type> merge_local(const inferred_type& t, const inferred_type& u) {
    auto [join, changed] = unify_type(t, u);
    if (!changed) return std::nullopt;
    return join;
}

namespace {
instruction_state& state_at(state_table& table, label l) {
    if (l < 0 || static_cast<std::size_t>(l) >= table.size()) throw Error("invalid label");
    return table[static_cast<std::size_t>(l)];
}
}  // namespace

std::pair<std::vector<inferred_type>*, bool> merge_locals_mapped(
    const std::function<inferred_type(const inferred_type&)>& f, state_table& table, label from, label to) {
    std::vector<T>& source = state_at(table, from).locals;
    std::vector<T>& target = state_at(table, to).locals;
    bool changed = false;
    std::size_t n = std::min(source.size(), target.size());
    for (std::size_t k = 0; k < n; ++k) {
        if (auto j = merge_local(f ? f(source[k]) : source[k], target[k])) {
            target[k] = std::move(*j);
            changed = true;
        }
    }
    return {&target, changed};
}

std::pair<std::vector<inferred_type>*, bool> merge_locals(state_table& table, label from, label to) {
    return merge_locals_mapped(nullptr, table, from, to);
}

std::pair<std::vector<inferred_type>*, bool> merge_locals_store(state_table& table, label from, label to, int i,
                                                                const std::vector<inferred_type>& ts) {
    std::vector<T>& source = state_at(table, from).locals;
    std::vector<T>& target = state_at(table, to).locals;
    bool changed = false;
    std::size_t n = std::min(source.size(), target.size());
    for (std::size_t k = 0; k < n; ++k) {
        long long offset = static_cast<long long>(k) - i;
        const T& value = offset >= 0 && offset < static_cast<long long>(ts.size())
                             ? ts[static_cast<std::size_t>(offset)]
                             : source[k];
        if (auto j = merge_local(value, target[k])) {
            target[k] = std::move(*j);
            changed = true;
        }
    }
    return {&target, changed};
}

bool merge_local_arrays(const std::vector<inferred_type>& new_locals, std::vector<inferred_type>& old_locals) {
    bool changed = false;
    std::size_t n = std::min(new_locals.size(), old_locals.size());
    for (std::size_t k = 0; k < n; ++k) {
        if (auto j = merge_local(new_locals[k], old_locals[k])) {
            old_locals[k] = std::move(*j);
            changed = true;
        }
    }
    return changed;
}

std::pair<std::vector<subroutine_call_stack>, bool> union_call_stacks(const std::vector<subroutine_call_stack>& n,
                                                                      const std::vector<subroutine_call_stack>& o) {
    std::vector<subroutine_call_stack> added;
    for (const auto& cs : n) {
        bool known = false;
        for (const auto& x : o)
            if (x == cs) {
                known = true;
                break;
            }
        if (!known) added.push_back(cs);
    }
    if (added.empty()) return {o, false};
    added.insert(added.end(), o.begin(), o.end());
    return {std::move(added), true};
}

}  // namespace Verifier
