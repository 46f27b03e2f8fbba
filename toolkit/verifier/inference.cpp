#include "toolkit/verifier/inference.hpp"

#include <algorithm>
#include <bit>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <stdexcept>

#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/java/analysis_types.hpp"
#include "toolkit/verifier/effects.hpp"

namespace Verifier {


using Java::java_instruction;
using Java::Type;
using T = inferred_type;

namespace {

// Labels beyond this name no instruction of any method a class file can hold; the tables
// are not allocated for them.
constexpr label largest_label = 1 << 24;

// The most local-variable slots that the states of one body may hold together (slots per
// state times instructions). A body beyond it fails before anything is allocated: its
// analysis would need gigabytes, which no method of a phone application does.
constexpr std::size_t local_slot_budget = std::size_t{1} << 23;

// The most work the inference of one body may do, in local-variable slots: each instruction
// run and each state joined into a handler counts the slots a state holds (one at least).
// 64 times the slot budget: every state of the largest body that the slot budget lets
// through, run 64 times over, a few seconds. A body that needs more (hundreds of sweeps
// over a long body with many locals) fails like one past the slot budget rather than
// keeping the tool busy for minutes; the methods of the test corpus and the random
// programs stay below a thousandth of it.
constexpr std::uint64_t work_budget = std::uint64_t{local_slot_budget} * 64;

// The slots the states of a body must hold: those of this and the parameters and every slot
// an instruction reads or writes, at most max_local + 1. Slots above them are never touched
// and hold Top in every reached state, which no frame writes (frames end at their last slot
// that is not Top). A body with subroutines keeps every slot: a subroutine passes the slots
// it leaves alone through placeholders that frames would show.
std::size_t tracked_locals(const Java::method_code& code, std::size_t parameter_slots) {
    using I = java_instruction;
    const std::size_t all = static_cast<std::size_t>(code.max_local) + 1;
    std::size_t used = std::max<std::size_t>(parameter_slots, 1);
    auto touch = [&](const Java::local_slot& slot, std::size_t words) {
        if (slot.index >= 0) used = std::max(used, static_cast<std::size_t>(slot.index) + words);
    };
    auto words = [](Java::number_kind k) {
        return k == Java::number_kind::L || k == Java::number_kind::D ? std::size_t{2} : std::size_t{1};
    };
    for (const auto& [l, ins] : code.instructions) {
        if (ins.get_if<I::Jsr>() || ins.get_if<I::Ret>()) return all;
        if (const auto* c = ins.get_if<I::Load>()) touch(c->slot, words(c->kind));
        else if (const auto* c = ins.get_if<I::Store>()) touch(c->slot, words(c->kind));
        else if (const auto* c = ins.get_if<I::Aload>()) touch(c->slot, 1);
        else if (const auto* c = ins.get_if<I::Astore>()) touch(c->slot, 1);
        else if (const auto* c = ins.get_if<I::Iinc>()) touch(c->slot, 1);
        if (used >= all) return all;
    }
    return used;
}

// The slots that the body's instructions read or write, with those of this and the
// parameters and slot 0, in slot order; none for a body with subroutines (whose placeholders
// name slots) or one naming a slot beyond max_local (which the checks refuse as it stands).
std::optional<std::vector<int>> used_slots(const Java::method_code& code, std::size_t parameter_slots) {
    using I = java_instruction;
    const std::size_t all = static_cast<std::size_t>(code.max_local) + 1;
    std::vector<bool> used(all, false);
    for (std::size_t k = 0; k < std::max<std::size_t>(parameter_slots, 1) && k < all; ++k) used[k] = true;
    bool fits = parameter_slots <= all;
    auto touch = [&](const Java::local_slot& slot, std::size_t words) {
        if (slot.index < 0 || static_cast<std::size_t>(slot.index) + words > all) {
            fits = false;
            return;
        }
        for (std::size_t w = 0; w < words; ++w) used[static_cast<std::size_t>(slot.index) + w] = true;
    };
    auto words = [](Java::number_kind k) {
        return k == Java::number_kind::L || k == Java::number_kind::D ? std::size_t{2} : std::size_t{1};
    };
    for (const auto& [l, ins] : code.instructions) {
        if (ins.get_if<I::Jsr>() || ins.get_if<I::Ret>()) return std::nullopt;
        if (const auto* c = ins.get_if<I::Load>()) touch(c->slot, words(c->kind));
        else if (const auto* c = ins.get_if<I::Store>()) touch(c->slot, words(c->kind));
        else if (const auto* c = ins.get_if<I::Aload>()) touch(c->slot, 1);
        else if (const auto* c = ins.get_if<I::Astore>()) touch(c->slot, 1);
        else if (const auto* c = ins.get_if<I::Iinc>()) touch(c->slot, 1);
    }
    if (!fits) return std::nullopt;
    std::vector<int> slots;
    for (std::size_t k = 0; k < all; ++k)
        if (used[k]) slots.push_back(static_cast<int>(k));
    return slots;
}

// The body's instructions with every local-variable slot renumbered to its position among
// `slots` (which holds each slot they name). The slots keep their order, so the two words of
// a long or double stay side by side.
std::vector<Java::labelled_instruction> renumbered_slots(const std::vector<Java::labelled_instruction>& instructions,
                                                         const std::vector<int>& slots) {
    using I = java_instruction;
    std::vector<int> position(static_cast<std::size_t>(slots.back()) + 1, -1);
    for (std::size_t k = 0; k < slots.size(); ++k) position[static_cast<std::size_t>(slots[k])] = static_cast<int>(k);
    std::vector<Java::labelled_instruction> out = instructions;
    auto renumber = [&](Java::local_slot& slot) { slot.index = position[static_cast<std::size_t>(slot.index)]; };
    for (auto& [l, ins] : out) {
        if (auto* c = std::get_if<I::Load>(&ins.value)) renumber(c->slot);
        else if (auto* c = std::get_if<I::Store>(&ins.value)) renumber(c->slot);
        else if (auto* c = std::get_if<I::Aload>(&ins.value)) renumber(c->slot);
        else if (auto* c = std::get_if<I::Astore>(&ins.value)) renumber(c->slot);
        else if (auto* c = std::get_if<I::Iinc>(&ins.value)) renumber(c->slot);
    }
    return out;
}

// Whether this and the parameters, and every slot that an instruction reads or writes (both
// words of a long or double), lie within the body's max_local slots. The states hold one
// slot more, which no instruction may name: a phone's verifier refuses a body that does.
bool fits_declared_locals(const Java::method_code& code, std::size_t parameter_slots) {
    using I = java_instruction;
    const long long declared = code.max_local;
    if (static_cast<long long>(parameter_slots) > declared) return false;
    auto fits = [&](const Java::local_slot& slot, long long words) {
        return slot.index >= 0 && static_cast<long long>(slot.index) + words <= declared;
    };
    auto words = [](Java::number_kind k) { return k == Java::number_kind::L || k == Java::number_kind::D ? 2LL : 1LL; };
    for (const auto& [l, ins] : code.instructions) {
        bool ok = true;
        if (const auto* c = ins.get_if<I::Load>()) ok = fits(c->slot, words(c->kind));
        else if (const auto* c = ins.get_if<I::Store>()) ok = fits(c->slot, words(c->kind));
        else if (const auto* c = ins.get_if<I::Aload>()) ok = fits(c->slot, 1);
        else if (const auto* c = ins.get_if<I::Astore>()) ok = fits(c->slot, 1);
        else if (const auto* c = ins.get_if<I::Iinc>()) ok = fits(c->slot, 1);
        else if (const auto* c = ins.get_if<I::Ret>()) ok = fits(c->slot, 1);
        if (!ok) return false;
    }
    return true;
}

// Whether the stack is Unreached or ends in it.
bool ends_unreached(const operand_stack& s) {
    const operand_stack* p = &s;
    while (p->is_push()) p = &p->rest();
    return p->is_unreached();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Instruction tables

const java_instruction& instruction_table::nop() {
    static const java_instruction none{};
    return none;
}

const java_instruction& instruction_table::at(std::size_t l) const {
    if (l >= size()) throw std::out_of_range("instruction_table::at");
    return (*this)[l];
}

const std::vector<Java::labelled_instruction>& instruction_table::instructions() const {
    static const std::vector<Java::labelled_instruction> none;
    return instructions_ ? *instructions_ : none;
}

// ---------------------------------------------------------------------------------------------
// Initial states

instruction_state entry_state(int max_local, const std::vector<Type>& types) {
    if (max_local < 0) throw Error("entry_state");
    instruction_state s;
    s.locals.assign(static_cast<std::size_t>(max_local) + 1, T::Top);
    std::vector<T> slots = Java::parameter_slots(types);
    // this and the parameters must fit in the locals: a body declaring fewer is refused.
    if (slots.size() > s.locals.size()) throw Error("entry_state");
    std::copy(slots.begin(), slots.end(), s.locals.begin());
    s.stack = operand_stack::empty();
    s.call_stacks = {subroutine_call_stack{}};
    return s;
}

analysis_result init_method_states(bool is_static, const Type& this_type, const std::vector<Type>& parameters,
                                   const Java::method_code& code) {
    if (code.instructions.empty()) throw Verification(verification_code::empty_body);
    if (code.max_local < 0) throw Error("init_method_states");
    // Labels must start at 0 and grow, so that every table index is an instruction's own.
    label previous = -1;
    for (const auto& [l, ins] : code.instructions) {
        if (l <= previous || (previous < 0 && l != 0) || l > largest_label) throw Error("init_method_states");
        previous = l;
    }
    const std::size_t length = static_cast<std::size_t>(Java::last_label(code.instructions)) + 1;

    std::vector<Type> entry_types;
    if (!is_static) entry_types.push_back(this_type);
    entry_types.insert(entry_types.end(), parameters.begin(), parameters.end());
    const std::size_t parameter_slots = Java::parameter_slots(entry_types).size();
    if (!fits_declared_locals(code, parameter_slots)) throw Verification(verification_code::local_beyond_max_locals);

    analysis_result r;
    r.local_slots = static_cast<std::size_t>(code.max_local) + 1;
    r.max_stack = code.max_stack;
    auto index = std::make_shared<std::vector<int>>(length, -1);
    r.next_table.assign(length, -1);
    for (std::size_t k = 0; k < code.instructions.size(); ++k) {
        const auto at = static_cast<std::size_t>(code.instructions[k].first);
        (*index)[at] = static_cast<int>(k);
        if (k + 1 < code.instructions.size()) r.next_table[at] = code.instructions[k + 1].first;
    }
    r.instruction_table = instruction_table(code.instructions, index);

    std::size_t locals = tracked_locals(code, parameter_slots);
    int entry_max_local = code.max_local;
    const std::size_t budget = local_slot_budget / code.instructions.size();
    if (locals > budget) {
        // The budget counts what the states hold: the slots used, when they lie apart.
        std::optional<std::vector<int>> slots = used_slots(code, parameter_slots);
        if (slots && slots->size() < locals) locals = slots->size();
        if (locals > budget)
            throw Error("method too large to analyze: " + std::to_string(locals) + " local slots at " +
                        std::to_string(code.instructions.size()) + " instructions");
        r.instruction_table = instruction_table(
            std::make_shared<const std::vector<Java::labelled_instruction>>(renumbered_slots(code.instructions, *slots)),
            index);
        r.slot_numbers = std::move(*slots);
        // this and the parameters hold the first slots, which keep their numbers.
        entry_max_local = static_cast<int>(locals) - 1;
    }

    // Every instruction starts with Bottom locals and the unreached stack.
    r.state_table = state_table(std::move(index));
    for (instruction_state& s : r.state_table.instruction_states()) s.locals.assign(locals, T::Bottom);

    r.state_table[0] = entry_state(entry_max_local, entry_types);
    // this and the parameters fit (entry_state checked): the entry keeps the tracked slots.
    r.state_table[0].locals.resize(locals);

    for (const auto& h : code.handlers) {
        if (r.state_table.number_at(h.handler) < 0) throw Error("invalid label");
        const name_path& caught = h.catch_class.empty() ? Java::java_lang_throwable() : h.catch_class;
        r.state_table[static_cast<std::size_t>(h.handler)].stack =
            operand_stack::push(T::Class_type{caught}, operand_stack::empty());
    }
    return r;
}

std::vector<inferred_type> frame_locals(const analysis_result& result, const instruction_state& s) {
    if (s.locals.empty()) return {};
    std::size_t m = 0;
    for (std::size_t k = s.locals.size(); k-- > 0;)
        if (!(s.locals[k] == T::Top)) {
            m = k;
            break;
        }
    if (result.slot_numbers.empty())
        return std::vector<inferred_type>(s.locals.begin(), s.locals.begin() + static_cast<std::ptrdiff_t>(m) + 1);
    std::vector<inferred_type> out(static_cast<std::size_t>(result.slot_numbers[m]) + 1, T::Top);
    for (std::size_t k = 0; k <= m; ++k) out[static_cast<std::size_t>(result.slot_numbers[k])] = s.locals[k];
    return out;
}

// ---------------------------------------------------------------------------------------------
// Handler spans

template <class Key, class Value, class Charge>
handler_spans handler_spans::build(const std::vector<Java::labelled_instruction>& instructions,
                                   const std::vector<Java::exception_handler>& handlers, bool end_included,
                                   std::size_t keys, Key key, Value value, Charge charge) {
    if (handlers.empty()) return {};  // most bodies
    const std::size_t n = instructions.size();
    auto first_at_or_after = [&](label l) {
        return static_cast<std::size_t>(
            std::lower_bound(instructions.begin(), instructions.end(), l,
                             [](const Java::labelled_instruction& i, label x) { return i.first < x; }) -
            instructions.begin());
    };
    auto first_after = [&](label l) {
        return static_cast<std::size_t>(
            std::upper_bound(instructions.begin(), instructions.end(), l,
                             [](label x, const Java::labelled_instruction& i) { return x < i.first; }) -
            instructions.begin());
    };
    // Each handler's instructions by number, [first, last).
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    ranges.reserve(handlers.size());
    std::vector<std::size_t> cuts{0, n};
    for (const auto& h : handlers) {
        const std::size_t first = first_at_or_after(h.start);
        const std::size_t last = std::max(first, end_included ? first_after(h.end) : first_at_or_after(h.end));
        ranges.emplace_back(first, last);
        cuts.push_back(first);
        cuts.push_back(last);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    const std::size_t spans = cuts.size() - 1;
    auto span_at = [&](std::size_t cut) {
        return static_cast<std::size_t>(std::lower_bound(cuts.begin(), cuts.end(), cut) - cuts.begin());
    };

    handler_spans out;
    out.span_of_.resize(n);
    for (std::size_t s = 0; s < spans; ++s)
        for (std::size_t k = cuts[s]; k < cuts[s + 1]; ++k) out.span_of_[k] = static_cast<std::uint32_t>(s);
    // The handlers that start and end at each cut, and the entries before any repeat is left
    // out: each span holds every handler whose range spans it.
    std::vector<std::vector<std::size_t>> starting(spans + 1), ending(spans + 1);
    std::vector<std::size_t> count(spans + 1, 0);
    for (std::size_t k = 0; k < ranges.size(); ++k) {
        const std::size_t first = span_at(ranges[k].first), last = span_at(ranges[k].second);
        if (first == last) continue;
        starting[first].push_back(k);
        ending[last].push_back(k);
        ++count[first];
        --count[last];  // wraps, and comes back in the sum
    }
    std::size_t total = 0;
    for (std::size_t s = 0, running = 0; s < spans; ++s) {
        running += count[s];
        total += running;
    }
    charge(total);
    // The spans in code order, the handlers over each in table order, each key once a span.
    std::set<std::size_t> over;
    std::vector<std::size_t> seen(keys, 0);
    out.offsets_.assign(spans + 1, 0);
    for (std::size_t s = 0; s < spans; ++s) {
        for (std::size_t k : ending[s]) over.erase(k);
        over.insert(starting[s].begin(), starting[s].end());
        for (std::size_t k : over) {
            std::size_t& mark = seen[key(k)];
            if (mark == s + 1) continue;
            mark = s + 1;
            out.entries_.push_back(value(k));
        }
        out.offsets_[s + 1] = out.entries_.size();
    }
    out.entries_.shrink_to_fit();
    return out;
}

// ---------------------------------------------------------------------------------------------
// The inference

method_inference::method_inference(Hierarchy::environment& e, analysis_result tables, const Java::method_code& c)
    : env(e), result(std::move(tables)), code(c), sorted_handlers(Java::sort_exception_table(c.handlers)) {
    // The first pass runs every instruction, and the handlers have taken no state yet.
    const std::size_t n = code.instructions.size();
    pending.assign((n + 63) / 64, ~std::uint64_t{0});
    if (n % 64 != 0) pending.back() = (std::uint64_t{1} << (n % 64)) - 1;
    uncovered_ = pending;
    for (const auto& [l, ins] : code.instructions)
        if (ins.get_if<java_instruction::Jsr>() || ins.get_if<java_instruction::Ret>()) whole_passes_ = true;
    if (!result.state_table.instruction_states().empty())
        slots_per_step_ = std::max<std::size_t>(result.state_table.instruction_states().front().locals.size(), 1);

    // A handler is keyed by its label's instruction number, and for catching also by its class.
    auto handler_number = [&](const Java::exception_handler& h) {
        const int k = result.state_table.number_at(h.handler);
        if (k < 0) throw Error("invalid label");
        return static_cast<std::size_t>(k);
    };
    std::map<std::pair<std::size_t, name_path>, std::size_t> classes;
    std::vector<std::size_t> class_keys;
    for (const auto& h : sorted_handlers)
        class_keys.push_back(classes.try_emplace({handler_number(h), h.catch_class}, classes.size()).first->second);
    // Each entry of the lists is charged as a state joined into a handler, as each distinct
    // one is in the first round of handler ranges. The lists count against the slot budget
    // too: a body whose handlers' ranges over its spans pass it (thousands of nested ranges)
    // fails before they are built.
    auto charge_entries = [&](std::size_t entries) {
        if (entries > local_slot_budget)
            throw Error("method too large to analyze: " + std::to_string(entries) + " handler entries over the spans of " +
                        std::to_string(n) + " instructions");
        charge(entries);
    };
    catching_ = handler_spans::build(
        code.instructions, sorted_handlers, false, classes.size(), [&](std::size_t k) { return class_keys[k]; },
        [](std::size_t k) { return static_cast<int>(k); }, charge_entries);
    const bool coarse = env.options().coarse_handler_mode;
    const std::vector<Java::exception_handler>& taking = coarse ? code.handlers : sorted_handlers;
    covering_ = handler_spans::build(
        code.instructions, taking, coarse, n, [&](std::size_t k) { return handler_number(taking[k]); },
        [&](std::size_t k) { return taking[k].handler; }, charge_entries);
}

void method_inference::charge(std::uint64_t steps) { charge_slots(steps * slots_per_step_); }

void method_inference::charge_slots(std::uint64_t slots) {
    work_ += slots;
    if (work_ > work_budget)
        throw Error("method too large to analyze: more than " + std::to_string(work_budget / slots_per_step_) +
                    " steps of " + std::to_string(slots_per_step_) + " local slots at " +
                    std::to_string(code.instructions.size()) + " instructions");
}

bool method_inference::covered(label l) const {
    const int k = result.state_table.number_at(l);
    return k >= 0 && !catching_.empty(static_cast<std::size_t>(k));
}

instruction_state& method_inference::state(label l) {
    const int k = result.state_table.number_at(l);
    if (k < 0) throw Error("invalid label");
    return result.state_table.instruction_states()[static_cast<std::size_t>(k)];
}

label method_inference::next(label l) const {
    label n = l < 0 || static_cast<std::size_t>(l) >= result.next_table.size()
                  ? -1
                  : result.next_table[static_cast<std::size_t>(l)];
    if (n < 0) throw Error("invalid label");
    return n;
}

const java_instruction& method_inference::instruction(label l) const {
    if (l < 0 || static_cast<std::size_t>(l) >= result.instruction_table.size()) throw Error("invalid label");
    return result.instruction_table[static_cast<std::size_t>(l)];
}

namespace {
// What a handler does with an exception class: not yet known, nothing, catches it (and
// every later handler is skipped), may catch it (a subclass of it).
enum : signed char { unknown_catch = -1, no_catch = 0, catches = 1, may_catch = 2 };
}  // namespace

std::vector<label> method_inference::handlers_for_exception(const name_path& x, label l) {
    std::vector<label> out;
    std::vector<signed char>* decisions = nullptr;
    for (auto& [name, d] : catch_decisions)
        if (name == x) {
            decisions = &d;
            break;
        }
    if (!decisions) decisions = &catch_decisions.emplace_back(x, std::vector<signed char>(sorted_handlers.size(), unknown_catch)).second;
    const int at = result.state_table.number_at(l);
    if (at < 0) return out;
    const auto i = static_cast<std::size_t>(at);
    for (const int* e = catching_.begin(i); e != catching_.end(i); ++e) {
        const auto k = static_cast<std::size_t>(*e);
        const auto& h = sorted_handlers[k];
        signed char& d = (*decisions)[k];
        if (d == unknown_catch) {
            if (h.catch_class.empty() || h.catch_class == x || env.is_subclass(x, h.catch_class))
                d = catches;
            else
                d = env.is_subclass(h.catch_class, x) ? may_catch : no_catch;
        }
        // A handler already listed takes the same state again for nothing.
        const bool listed = std::find(out.begin(), out.end(), h.handler) != out.end();
        if (d == catches) {
            if (!listed) out.push_back(h.handler);
            break;
        }
        if (d == may_catch && !listed) out.push_back(h.handler);
    }
    return out;
}

void method_inference::join_stack(label target, const operand_stack& stack) { join_stack(target, nullptr, 0, stack); }

void method_inference::join_stack(label target, const inferred_type* pushed, std::size_t count,
                                  const operand_stack& below) {
    operand_stack& old = state(target).stack;
    if (!running_unreached_) {
        if (Stack::unify_into(env, pushed, count, below, old)) changed_at(target);
        return;
    }
    // The join counts the unreached part of the new stack as a change wherever the old stack
    // goes on below it, though the old stack keeps its entries there.
    const operand_stack before = old;
    if (!Stack::unify_into(env, pushed, count, below, old)) return;
    if (old == before) {
        waiting = true;
        return;
    }
    changed_at(target);
}

void method_inference::join_call_stacks(label target, const std::vector<subroutine_call_stack>& call_stacks) {
    instruction_state& t = state(target);
    if (union_call_stacks_into(call_stacks, t.call_stacks)) changed_at(target);
}

void method_inference::join_into(label target, const std::vector<inferred_type>& locals, const operand_stack& stack,
                                 const std::vector<subroutine_call_stack>& call_stacks) {
    if (merge_local_arrays(env, locals, state(target).locals)) changed_at(target);
    join_stack(target, stack);
    join_call_stacks(target, call_stacks);
}

void method_inference::flow_to_handler(label from, label handler) {
    charge(1);
    state(handler);  // the handler must be an instruction
    if (merge_locals(env, result.state_table, from, handler).second) changed_at(handler);
    // The handler may be the instruction itself: the union then keeps its call stacks.
    join_call_stacks(handler, state(from).call_stacks);
}

void method_inference::flow_exception(const name_path& x, label l) {
    for (label h : handlers_for_exception(x, l)) flow_to_handler(l, h);
    // The phone's verifier checks the frame of every handler whose range holds an instruction
    // that may throw against the state there, whatever the handler catches: a handler that
    // took the locals only of the instructions throwing its own class could claim a local that
    // another throwing instruction of its range sees unset. So every covering handler gets the
    // state too, once per instruction and sweep (the state does not change between the
    // instruction's exception classes). The range merge already covers this in coarse mode.
    if (env.options().coarse_handler_mode || l == flowed_to_all_handlers) return;
    flowed_to_all_handlers = l;
    const int k = result.state_table.number_at(l);
    if (k < 0) return;
    const auto i = static_cast<std::size_t>(k);
    for (const int* h = covering_.begin(i); h != covering_.end(i); ++h) flow_to_handler(l, *h);
}

bool method_inference::cover_handler_ranges() {
    changed = false;
    // A body with subroutines keeps to whole rounds, as its passes are whole.
    if (whole_passes_) {
        const std::size_t n = code.instructions.size();
        for (std::size_t k = 0; k < n; ++k) uncovered_[k >> 6] |= std::uint64_t{1} << (k & 63);
    }
    // In code order; an instruction whose state changes on the way is taken again, in this
    // call or the next.
    for (std::size_t w = 0; w < uncovered_.size(); ++w)
        while (uncovered_[w] != 0) {
            const std::size_t k = (w << 6) + static_cast<std::size_t>(std::countr_zero(uncovered_[w]));
            uncovered_[w] &= uncovered_[w] - 1;
            const label l = code.instructions[k].first;
            for (const int* h = covering_.begin(k); h != covering_.end(k); ++h) flow_to_handler(l, *h);
        }
    return changed;
}

// ---------------------------------------------------------------------------------------------
// Subroutines

void method_inference::record_subroutine_use(label entry, int n) {
    auto it = subroutine_uses.find(entry);
    if (it == subroutine_uses.end()) {
        subroutine_uses.emplace(entry, std::vector<int>{n});
    } else if (std::find(it->second.begin(), it->second.end(), n) == it->second.end()) {
        it->second.insert(it->second.begin(), n);
    } else {
        return;
    }
    changed = true;
    changed_reached = true;
}

label find_subroutine_entry(const analysis_result& r, label l) {
    if (l < 0 || static_cast<std::size_t>(l) >= r.state_table.size()) throw Error("find_subroutine_entry");
    const auto& call_stacks = r.state_table[static_cast<std::size_t>(l)].call_stacks;
    if (call_stacks.empty() || call_stacks.front().empty()) throw Error("find_subroutine_entry");
    label j = call_stacks.front().front();
    if (j < 0 || static_cast<std::size_t>(j) >= r.instruction_table.size()) throw Error("find_subroutine_entry");
    const auto* jsr = r.instruction_table[static_cast<std::size_t>(j)].get_if<java_instruction::Jsr>();
    if (!jsr) throw Error("find_subroutine_entry");
    return jsr->target;
}

label method_inference::find_subroutine_entry(label l) { return Verifier::find_subroutine_entry(result, l); }

void method_inference::jsr(label l, label target) {
    const instruction_state& s = state(l);
    state(target);
    std::vector<int> uses;
    if (auto it = subroutine_uses.find(target); it != subroutine_uses.end()) uses = it->second;

    // Locals the subroutine leaves alone become placeholders for the caller's types.
    std::vector<T> locals(s.locals.size());
    for (std::size_t i = 0; i < s.locals.size(); ++i) {
        if (std::find(uses.begin(), uses.end(), static_cast<int>(i)) == uses.end()) {
            locals[i] = T::Last{static_cast<int>(i)};
        } else if (const auto* last = s.locals[i].get_if<T::Last>()) {
            record_subroutine_use(find_subroutine_entry(l), last->number);
            locals[i] = T::Bottom;
        } else {
            locals[i] = s.locals[i];
        }
    }
    operand_stack stack = Stack::map(
        [&](const T& t) -> T {
            if (const auto* ra = t.get_if<T::Return_address>()) return T::Return_address{ra->number + 1};
            if (const auto* last = t.get_if<T::Last>()) {
                record_subroutine_use(find_subroutine_entry(l), last->number);
                return T::Bottom;
            }
            return t;
        },
        s.stack);
    stack = operand_stack::push(T::Return_address{1}, std::move(stack));
    std::vector<subroutine_call_stack> call_stacks;
    for (const auto& cs : s.call_stacks) {
        if (std::find(cs.begin(), cs.end(), l) != cs.end()) throw Error("make_subroutine_history");
        subroutine_call_stack history{l};
        history.insert(history.end(), cs.begin(), cs.end());
        call_stacks.push_back(std::move(history));
    }
    join_into(target, locals, stack, call_stacks);
}

namespace {
// The type that a local or stack entry of a subroutine has after a ret that leaves k levels,
// cs being the call stack under which the ret runs.
T resolve_after_ret(method_inference& m, int k, const subroutine_call_stack& cs, T t) {
    std::size_t depth = 0;
    while (k > 0) {
        if (const auto* last = t.get_if<T::Last>()) {
            if (depth >= cs.size()) return t;
            const auto& caller = m.state(cs[depth]).locals;
            t = last->number >= 0 && static_cast<std::size_t>(last->number) < caller.size()
                    ? caller[static_cast<std::size_t>(last->number)]
                    : T::Top;
            ++depth;
            --k;
            continue;
        }
        if (const auto* ra = t.get_if<T::Return_address>())
            return ra->number <= k ? T::Top : T{T::Return_address{ra->number - k}};
        return t;
    }
    return t;
}
}  // namespace

void method_inference::ret(label l, int slot) {
    const instruction_state& s = state(l);
    T t = slot >= 0 && static_cast<std::size_t>(slot) < s.locals.size() ? s.locals[static_cast<std::size_t>(slot)]
                                                                        : T::Top;
    if (t == T::Bottom) {
        waiting = true;  // the return address has not arrived yet
        return;
    }
    if (const auto* last = t.get_if<T::Last>()) {
        record_subroutine_use(find_subroutine_entry(l), last->number);
        waiting = true;
        return;
    }
    const auto* ra = t.get_if<T::Return_address>();
    if (!ra || ra->number < 1) throw Error("RET 2");
    const int k = ra->number;
    // Copied: the joins may write into this very state.
    const std::vector<subroutine_call_stack> call_stacks = s.call_stacks;
    for (const auto& cs : call_stacks) {
        if (cs.size() < static_cast<std::size_t>(k - 1)) throw Error("remove");
        subroutine_call_stack r(cs.begin() + (k - 1), cs.end());
        if (r.empty()) throw Error("RET 1");
        label target = next(r.front());
        const instruction_state& now = state(l);
        std::vector<T> locals(now.locals.size());
        for (std::size_t i = 0; i < locals.size(); ++i) locals[i] = resolve_after_ret(*this, k, cs, now.locals[i]);
        operand_stack stack = Stack::map([&](const T& e) { return resolve_after_ret(*this, k, cs, e); }, now.stack);
        subroutine_call_stack rest(r.begin() + 1, r.end());
        join_into(target, locals, stack, {rest});
    }
}

// ---------------------------------------------------------------------------------------------
// Sweeps

bool method_inference::is_reached(label l) { return !ends_unreached(state(l).stack); }

bool method_inference::sweep() {
    changed = false;
    changed_reached = false;
    waiting = false;
    flowed_to_all_handlers = -1;
    const std::size_t n = code.instructions.size();
    if (whole_passes_)
        for (std::size_t k = 0; k < n; ++k) pending[k >> 6] |= std::uint64_t{1} << (k & 63);
    // The pending instructions in code order; those that become pending at or before the one
    // running wait for the next pass.
    std::size_t from = 0;
    while (from < n) {
        std::size_t w = from >> 6;
        std::uint64_t bits = pending[w] & (~std::uint64_t{0} << (from & 63));
        while (bits == 0 && ++w < pending.size()) bits = pending[w];
        if (bits == 0) break;
        const std::size_t k = (w << 6) + static_cast<std::size_t>(std::countr_zero(bits));
        pending[w] &= ~(std::uint64_t{1} << (k & 63));
        const label l = code.instructions[k].first;
        // Its own joins cannot reach it: an instruction whose stack is or ends in Unreached
        // still has one after it runs.
        running_unreached_ = ends_unreached(result.state_table.instruction_states()[k].stack);
        try {
            charge(1);
            analysis_step(*this, l);
        } catch (Failure& f) {
            f.note_label(l);
            throw;
        }
        // Such an instruction runs in every pass until it is reached: in the last pass it
        // tells whether it still waits.
        if (running_unreached_) pending[w] |= std::uint64_t{1} << (k & 63);
        from = k + 1;
    }
    running_unreached_ = false;
    if (env.options().coarse_handler_mode) {
        const bool changed_in_pass = changed, reached_in_pass = changed_reached;
        cover_handler_ranges();
        changed = changed || changed_in_pass;
        changed_reached = changed_reached || reached_in_pass;
    }
    return changed;
}

namespace {

// Sweeps in a row that change only instructions that nothing reaches, after which a body
// fails: those instructions stay unreached (see the header).
constexpr int unreached_sweep_limit = 64;

analysis_result settle(method_inference& m) {
    // Once the body settles, every handler takes the states of all the instructions it covers
    // (a handler that nothing throws to is reached only then); what that changes settles in
    // sweeps of its own. The sweeps end (see the header); the last one changed nothing, so
    // an instruction that waited in it waits for ever.
    do {
        int unreached_sweeps = 0;
        while (m.sweep()) {
            if (m.changed_reached)
                unreached_sweeps = 0;
            else if (++unreached_sweeps > unreached_sweep_limit)
                throw Verification(verification_code::no_fixed_point);
        }
    } while (!m.env.options().coarse_handler_mode && m.cover_handler_ranges());
    if (m.waiting) throw Verification(verification_code::no_fixed_point);
    return std::move(m.result);
}

}  // namespace

analysis_result infer_method_states(Hierarchy::environment& env, bool is_static, const Type& this_type, const std::vector<Type>& parameters,
                                    const Java::method_code& code) {
    method_inference m(env, init_method_states(is_static, this_type, parameters, code), code);
    return settle(m);
}

analysis_result infer_constructor_states(Hierarchy::environment& env, const Type& this_type, const std::vector<Type>& parameters,
                                         const Java::method_code& code) {
    analysis_result tables = init_method_states(false, this_type, parameters, code);
    // java.lang.Object's own constructor has no superclass to call: its this is initialised.
    if (this_type.is_class() && this_type.class_name() != Java::java_lang_object())
        tables.state_table[0].locals[0] = T::Uninitialized_this{this_type.class_name()};
    method_inference m(env, std::move(tables), code);
    return settle(m);
}

}  // namespace Verifier
