// What the verifier keeps for one instruction (locals, operand stack, subroutine call stacks),
// the operand stack type with its operations, and the joins of types, stacks, local-variable
// arrays and call stacks that the inference applies wherever control meets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/failures.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/java/code.hpp"
#include "toolkit/java/values.hpp"

namespace Verifier {

using Java::inferred_type;
using Java::label;

// ---------------------------------------------------------------------------------------------
// Operand stacks

namespace Stack {

// An immutable operand stack: Empty (no entries), Unreached (nothing known yet) or Push (top
// entry, rest). Tails are shared between stacks; a long or double takes two entries. The
// verifier's entries are inferred types; the flow analysis keeps entries of its own.
template <class T>
class stack {
public:
    enum class kind : std::uint8_t { Empty, Unreached, Push };

    stack() = default;  // Empty
    static stack empty() { return stack(); }
    static stack unreached() {
        stack s;
        s.kind_ = kind::Unreached;
        return s;
    }
    static stack push(T top, stack rest) {
        stack s;
        s.kind_ = kind::Push;
        s.node_ = std::make_shared<node>(node{std::move(top), std::move(rest)});
        return s;
    }

    stack(const stack&) = default;
    stack(stack&& other) noexcept : kind_(other.kind_), node_(std::move(other.node_)) {}
    stack& operator=(stack other) noexcept {
        std::swap(kind_, other.kind_);
        std::swap(node_, other.node_);
        return *this;  // other releases the old entries
    }
    // Releases a chain of entries without recursion, so deep stacks cannot exhaust the
    // call stack.
    ~stack() {
        while (node_ && node_.use_count() == 1) {
            std::shared_ptr<node> next = std::move(node_->rest.node_);
            node_ = std::move(next);
        }
    }

    kind which() const noexcept { return kind_; }
    // Whether both are Push stacks sharing their top node (and so every entry below it).
    bool shares_top(const stack& other) const noexcept { return kind_ == kind::Push && node_ == other.node_; }
    // The top node of a Push stack, the same for every stack that shares it (null otherwise):
    // a key for what is worked out once per shared tail.
    const void* top_node() const noexcept { return node_.get(); }
    bool is_empty() const noexcept { return kind_ == kind::Empty; }
    bool is_unreached() const noexcept { return kind_ == kind::Unreached; }
    bool is_push() const noexcept { return kind_ == kind::Push; }
    // The top entry and the rest of a Push stack.
    const T& top() const { return node_->top; }
    const stack& rest() const { return node_->rest; }

    // Structural equality, without recursion.
    friend bool operator==(const stack& a, const stack& b) {
        const stack* x = &a;
        const stack* y = &b;
        while (true) {
            if (x->kind_ != y->kind_) return false;
            if (x->kind_ != kind::Push) return true;
            if (x->node_ == y->node_) return true;
            if (!(x->node_->top == y->node_->top)) return false;
            x = &x->node_->rest;
            y = &y->node_->rest;
        }
    }

private:
    struct node {
        T top;
        stack rest;
    };
    kind kind_ = kind::Empty;
    std::shared_ptr<node> node_;
};

// The entries of a stack, top first, and whether it ends in Unreached.
template <class T>
std::pair<std::vector<T>, bool> entries(const stack<T>& s) {
    std::vector<T> out;
    const stack<T>* p = &s;
    while (p->is_push()) {
        out.push_back(p->top());
        p = &p->rest();
    }
    return {std::move(out), p->is_unreached()};
}

// The entries pushed onto the bottom, the last entry first (so the first ends on top).
template <class T>
stack<T> rebuild(const std::vector<T>& top_first, stack<T> bottom) {
    for (std::size_t k = top_first.size(); k-- > 0;) bottom = stack<T>::push(top_first[k], std::move(bottom));
    return bottom;
}

// s with the elements of l pushed so that the head of l ends on top.
template <class T>
stack<T> push_list(const std::vector<T>& l, stack<T> s) {
    return rebuild(l, std::move(s));
}

// s without its top n entries; Unreached when the pops meet Unreached. Fails with
// Verification 2 when Empty is met while entries remain to be popped.
template <class T>
stack<T> pop(int n, const stack<T>& s) {
    const stack<T>* p = &s;
    for (int k = 0; k < n; ++k) {
        if (p->is_unreached()) return *p;
        if (p->is_empty()) throw Verification(verification_code::pop_below_bottom);
        p = &p->rest();
    }
    return *p;
}

// Number of entries; Error "Stack::size" for a stack that is or ends in Unreached.
template <class T>
int size(const stack<T>& s) {
    int n = 0;
    const stack<T>* p = &s;
    while (p->is_push()) {
        ++n;
        p = &p->rest();
    }
    if (p->is_unreached()) throw Error("Stack::size");
    return n;
}

// The stack with f applied to every entry, the entries nearer the bottom first.
template <class T, class F>
stack<T> map(F&& f, const stack<T>& s) {
    auto [items, unreached] = entries(s);
    for (std::size_t k = items.size(); k-- > 0;) items[k] = f(items[k]);
    return rebuild(items, unreached ? stack<T>::unreached() : stack<T>::empty());
}

// The top n entries, top first; Error "Stack.top" when the stack ends before them.
template <class T>
std::vector<T> top(int n, const stack<T>& s) {
    std::vector<T> out;
    const stack<T>* p = &s;
    for (int k = 0; k < n; ++k) {
        if (!p->is_push()) throw Error("Stack.top");
        out.push_back(p->top());
        p = &p->rest();
    }
    return out;
}

}  // namespace Stack

using operand_stack = Stack::stack<inferred_type>;

namespace Stack {
// "[]" for Empty, "*" for Unreached, otherwise the top's text, "::" and the rest's text.
std::string to_string(const operand_stack& s);
// Join of a new stack into an old one: (joined stack, changed). Unification for stacks of
// different heights.
std::pair<operand_stack, bool> unify(Hierarchy::environment& env, const operand_stack& new_stack, const operand_stack& old_stack);
// Matches the expected types (top first) against the entries from the top. On the first
// entry that does not pass, or when the stack ends first, writes the remaining expected types
// and the remaining stack on two lines and fails with Verification 3 (or 4).
void check(Hierarchy::environment& env, const std::vector<inferred_type>& expected, const operand_stack& s);
// unify in place: joins the stack made of the `count` entries at `pushed` (top first) on top
// of `below` into old_stack, replacing it only when the join differs; returns whether it
// changed. Nothing is allocated when the join keeps the old stack.
bool unify_into(Hierarchy::environment& env, const inferred_type* pushed, std::size_t count, const operand_stack& below, operand_stack& old_stack);
}  // namespace Stack

// ---------------------------------------------------------------------------------------------
// States

// The labels of the jsr instructions through which an instruction is reached, the most recent
// first; empty outside every subroutine.
using subroutine_call_stack = std::vector<label>;

// The state before one instruction. The locals array belongs to this state alone; joins write
// into it in place.
struct instruction_state {
    std::vector<inferred_type> locals;
    operand_stack stack;
    std::vector<subroutine_call_stack> call_stacks;
};

// For each label of a body, the number of the instruction that starts there (in code order),
// or -1 where none does. Shared by the tables of one inference.
using label_index = std::shared_ptr<const std::vector<int>>;

// The states of one body indexed by label: one state for each instruction, and a single
// filler state (one Bottom local, the empty stack, no call stacks) at every label where no
// instruction starts.
class state_table {
public:
    state_table() = default;
    // n labels with an instruction at each.
    explicit state_table(std::size_t n);
    // The labels of the index, with an unreached state for each instruction.
    explicit state_table(label_index index);

    // The number of labels.
    std::size_t size() const noexcept { return index_ ? index_->size() : 0; }
    bool empty() const noexcept { return size() == 0; }
    instruction_state& operator[](std::size_t l) { return at_index((*index_)[l]); }
    const instruction_state& operator[](std::size_t l) const { return at_index((*index_)[l]); }
    // As operator[], std::out_of_range for a label past the end.
    instruction_state& at(std::size_t l);
    const instruction_state& at(std::size_t l) const;

    // The instruction number at the label, -1 where none starts (or past the end).
    int number_at(label l) const noexcept {
        return l >= 0 && static_cast<std::size_t>(l) < size() ? (*index_)[static_cast<std::size_t>(l)] : -1;
    }
    // The states of the instructions, in code order.
    std::vector<instruction_state>& instruction_states() noexcept { return states_; }
    const std::vector<instruction_state>& instruction_states() const noexcept { return states_; }
    auto begin() const noexcept { return states_.begin(); }
    auto end() const noexcept { return states_.end(); }

private:
    instruction_state& at_index(int k) { return k >= 0 ? states_[static_cast<std::size_t>(k)] : filler_; }
    const instruction_state& at_index(int k) const { return k >= 0 ? states_[static_cast<std::size_t>(k)] : filler_; }

    label_index index_;
    std::vector<instruction_state> states_;
    instruction_state filler_;
};

// ---------------------------------------------------------------------------------------------
// Joins

// Join of a new type into an old one: (join, whether it differs from the old type).
std::pair<inferred_type, bool> unify_type(Hierarchy::environment& env, const inferred_type& new_type, const inferred_type& old_type);
// Join of array element types: (type, changed). Unification when they cannot be joined.
std::pair<Java::Type, bool> unify_field_type(Hierarchy::environment& env, const Java::Type& new_type, const Java::Type& old_type);
// unify_type without copies: when the join of new_type into old_type differs from old_type,
// writes it to `join` and returns true; otherwise leaves `join` alone and returns false.
bool unify_type_to(Hierarchy::environment& env, const inferred_type& new_type, const inferred_type& old_type, inferred_type& join);
// unify_type in place: joins new_type into old_type and returns whether it changed.
bool unify_type_into(Hierarchy::environment& env, const inferred_type& new_type, inferred_type& old_type);
// The join of all the types, folded from the end; Unification for an empty list.
inferred_type unify_type_list(Hierarchy::environment& env, const std::vector<inferred_type>& types);
// Whether a value of type a may stand where b is expected.
bool is_assignable(Hierarchy::environment& env, const inferred_type& a, const inferred_type& b);

// The join of t into u when it differs from u.
std::optional<inferred_type> merge_local(Hierarchy::environment& env, const inferred_type& t, const inferred_type& u);
// Joins the locals of the state at `from` into those of the state at `to`, in place.
std::pair<std::vector<inferred_type>*, bool> merge_locals(Hierarchy::environment& env, state_table& table, label from, label to);
// The same with slots i, i + 1, ... taken from ts instead of the source; stored types beyond
// the end of the array are dropped.
std::pair<std::vector<inferred_type>*, bool> merge_locals_store(Hierarchy::environment& env, state_table& table, label from, label to, int i,
                                                                const std::vector<inferred_type>& ts);
// The same with the `count` stored types at ts; returns whether the target changed.
bool merge_locals_store(Hierarchy::environment& env, state_table& table, label from, label to, int i, const inferred_type* ts, std::size_t count);
// The same with f applied to every source slot.
std::pair<std::vector<inferred_type>*, bool> merge_locals_mapped(Hierarchy::environment& env, 
    const std::function<inferred_type(const inferred_type&)>& f, state_table& table, label from, label to);
// Joins new[k] into old[k] for every slot of new, in place.
bool merge_local_arrays(Hierarchy::environment& env, const std::vector<inferred_type>& new_locals, std::vector<inferred_type>& old_locals);
// union_call_stacks in place: puts the call stacks of n that o lacks before those of o and
// returns whether there were any. n may be o itself.
bool union_call_stacks_into(const std::vector<subroutine_call_stack>& n, std::vector<subroutine_call_stack>& o);
// The call stacks of the new list that the old one lacks, in order, followed by the old list.
std::pair<std::vector<subroutine_call_stack>, bool> union_call_stacks(const std::vector<subroutine_call_stack>& n,
                                                                      const std::vector<subroutine_call_stack>& o);

}  // namespace Verifier
