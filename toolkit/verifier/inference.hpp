// Method type inference: the states of every instruction of a method, found by passes over
// the code in order until a pass changes nothing. A pass runs only the instructions whose
// state changed since they last ran (and, in bodies with subroutines, every instruction): an
// instruction run again on the same state would join what it joined before, which changes
// nothing, so the passes change the states exactly as whole sweeps would.
//
// The passes end for every body. Joins only move a state up: a local or stack entry from
// Bottom through a subroutine placeholder and null to a type, a class or interface type only
// to one of its supertypes, an array type only to an array of a supertype of its element
// type or to java.lang.Object, and anything to Top; a stack from Unreached through entries
// above Unreached to a stack whose height then stays; call stack lists and subroutine uses
// only grow, and no call stack holds a jsr twice. Each of these climbs is bounded (by the
// depth of the class hierarchy, which holds no cycle, by the jsr instructions and the
// slots), but for the entries above Unreached: a loop that nothing reaches may push more each
// time round. After a pass that changes no state of an instruction that something reaches,
// the instructions still unreached stay so until code among them changes such a state: only
// a reached instruction reaches another, and one run again on its state joins nothing new.
// Code that nothing reaches gets 64 such passes in a row to settle before the body is
// refused; every other pass but the last makes a step of a bounded climb, however many
// passes that takes.
//
// The work of one body follows its size and its passes, not the nesting of its handlers:
// the handlers whose ranges hold each instruction are listed once, by spans of the code
// between range ends, each handler once a span; and the handlers take again, after the
// passes settle, only the states that changed since they last took them. The passes may
// still be many (a loop moving a value down a chain of locals settles one local a pass), so
// the whole work is bounded: past it the body fails with Verifier::Error "method too large
// to analyze: more than N steps of M local slots at K instructions" (see work_budget in
// inference.cpp), as one past the slot budget fails; so does one whose lists of handlers
// over the spans would pass the slot budget ("... N handler entries over the spans of K
// instructions": try blocks nested thousands deep).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "toolkit/java/code.hpp"
#include "toolkit/java/values.hpp"
#include "toolkit/verifier/states.hpp"

namespace Verifier {

// The environment's verifier options decide two things: in the coarse handler mode (set by
// the platform libraries of the later phones) handlers take the locals of every instruction
// they cover at the end of every sweep instead of only those of the instructions that may
// throw to them; in verbose mode the progress lines "analyzing method ", "verifying method "
// (and the stack map tool's "verifying class ") are written to the environment's output.

// The instructions of a body by label: a nop where none starts. It refers to the body's own
// instructions, which must outlive it.
class instruction_table {
public:
    instruction_table() = default;
    instruction_table(const std::vector<Java::labelled_instruction>& instructions, label_index index)
        : instructions_(&instructions), index_(std::move(index)) {}
    // A table that keeps the instructions it refers to.
    instruction_table(std::shared_ptr<const std::vector<Java::labelled_instruction>> instructions, label_index index)
        : owned_(std::move(instructions)), instructions_(owned_.get()), index_(std::move(index)) {}

    // The number of labels.
    std::size_t size() const noexcept { return index_ ? index_->size() : 0; }
    bool empty() const noexcept { return size() == 0; }
    const Java::java_instruction& operator[](std::size_t l) const {
        const int k = (*index_)[l];
        return k >= 0 ? (*instructions_)[static_cast<std::size_t>(k)].second : nop();
    }
    // As operator[], std::out_of_range for a label past the end.
    const Java::java_instruction& at(std::size_t l) const;
    // The body's instructions with their labels, in code order.
    const std::vector<Java::labelled_instruction>& instructions() const;

private:
    static const Java::java_instruction& nop();
    std::shared_ptr<const std::vector<Java::labelled_instruction>> owned_;
    const std::vector<Java::labelled_instruction>* instructions_ = nullptr;
    label_index index_;
};

// The per-label tables of one body: the instruction (nop where none starts), the label of
// the next instruction (-1 after the last one and where none starts) and the inferred state.
// The instruction table refers to the body's instructions: the result must not outlive them.
//
// The body has `local_slots` (max_local + 1) local-variable slots, but its states hold only
// the first slots that the body uses: this, the parameters and every slot an instruction
// reads or writes (all of them in a body with subroutines). The slots above are never read
// or written and are Top wherever the body is reached; frames, which end at their last slot
// that is not Top, come out the same. So a class declaring 65,535 locals costs what its code
// uses. When the first slots up to the highest one used would pass a fixed budget (a body
// using a few slots spread up to 65,535), the states hold only the slots used, in slot order,
// and the instruction table holds a copy of the body whose local-variable instructions name
// those positions: `slot_numbers` gives the body's slot of each, and `frame_locals` puts a
// state's locals back in the body's slots. A body whose states would pass the budget even so
// fails with Verifier::Error "method too large to analyze: ..." before its tables are built.
struct analysis_result {
    Verifier::instruction_table instruction_table;
    std::vector<int> next_table;
    Verifier::state_table state_table;
    std::size_t local_slots = 0;
    // The body's max_stack: no reached stack may be deeper (the largest a class file can
    // declare for a result built by hand).
    int max_stack = 65535;
    // The body's slot of each local the states hold; empty when they hold the first slots.
    std::vector<int> slot_numbers;
};

// The locals of a state up to the last that is not Top (the first alone when all are), in
// the body's slots: Top in the slots that the states do not hold.
std::vector<inferred_type> frame_locals(const analysis_result& result, const instruction_state& s);

// The states of every instruction of the body. For a non-static body this is Type.CLASS of
// the class throughout (the class merger's analyses read constructors so).
analysis_result infer_method_states(Hierarchy::environment& env, bool is_static, const Java::Type& this_type,
                                    const std::vector<Java::Type>& parameters, const Java::method_code& code);

// The states of a constructor's body as the type checkers see them: this is
// Uninitialized_this until the body calls <init> on it (the superclass constructor or
// another constructor of the class), and Type.CLASS of the class from then on. Frames before
// that call must say so, or a verifier refuses the class. java.lang.Object's constructor,
// which calls nothing, has this initialised from the start.
analysis_result infer_constructor_states(Hierarchy::environment& env, const Java::Type& this_type, const std::vector<Java::Type>& parameters,
                                         const Java::method_code& code);

// The tables with the entry state at label 0, the handlers' stacks and every other
// instruction unreached.
analysis_result init_method_states(bool is_static, const Java::Type& this_type,
                                   const std::vector<Java::Type>& parameters, const Java::method_code& code);

// max_local + 1 slots of Top with the slots of the types from slot 0 on, the empty stack and
// one empty call stack.
instruction_state entry_state(int max_local, const std::vector<Java::Type>& types);

// The exception handlers whose ranges hold each instruction of a body, found once: the code
// is cut at every start and end of a range into spans whose instructions share their
// handlers, and each span lists them in the order of the table it was built from, a handler
// that an earlier one of the span repeats (by its key) left out.
class handler_spans {
public:
    handler_spans() = default;
    // The entries of the span that holds the instruction with this number.
    const int* begin(std::size_t instruction) const {
        return span_of_.empty() ? nullptr : entries_.data() + offsets_[span_of_[instruction]];
    }
    const int* end(std::size_t instruction) const {
        return span_of_.empty() ? nullptr : entries_.data() + offsets_[span_of_[instruction] + 1];
    }
    bool empty(std::size_t instruction) const { return begin(instruction) == end(instruction); }

    // The spans of `handlers` over the instructions: a handler holds those from its start
    // label up to its end label, the end excluded or, with `end_included`, included. Each
    // span lists value(k) of its handlers k, without those whose key(k) (below `keys`) an
    // earlier one of the span has. `charge` is told the entries before any is stored.
    template <class Key, class Value, class Charge>
    static handler_spans build(const std::vector<Java::labelled_instruction>& instructions,
                               const std::vector<Java::exception_handler>& handlers, bool end_included,
                               std::size_t keys, Key key, Value value, Charge charge);

private:
    std::vector<std::uint32_t> span_of_;  // by instruction number; empty when no handler
    std::vector<std::size_t> offsets_;    // by span, and one past the last
    std::vector<int> entries_;
};

// One inference in progress: its tables, the sorted exception table, the subroutine uses,
// the change flag and the instructions to run in the current and the next pass. The
// instruction effects work on it.
class method_inference {
public:
    method_inference(Hierarchy::environment& env, analysis_result tables, const Java::method_code& code);

    Hierarchy::environment& env;
    analysis_result result;
    const Java::method_code& code;
    std::vector<Java::exception_handler> sorted_handlers;
    // Subroutine entry label -> the locals that the subroutine needs from its callers, the
    // most recently recorded first.
    std::unordered_map<label, std::vector<int>> subroutine_uses;
    // Whether the states or the subroutine uses changed in this pass, and whether a state of
    // an instruction that something reaches (its stack does not end in Unreached) changed, or
    // the subroutine uses.
    bool changed = false;
    bool changed_reached = false;
    // Whether an instruction of this pass still waits for what the states do not hold: one
    // that nothing reaches yet flowed its unreached stack into a reached one, or a ret found
    // no return address (or only a placeholder) in its slot. A pass that changes nothing
    // leaves the states final, so an instruction waiting then waits for ever: the body is
    // refused (Verification 6).
    bool waiting = false;
    // For each exception class met so far, what each sorted handler does with it (worked out
    // the first time the handler's range holds a throwing instruction): the hierarchy does
    // not change while a body is inferred.
    std::vector<std::pair<name_path, std::vector<signed char>>> catch_decisions;
    // What each call instruction needs from the hierarchy and its descriptor, looked up the
    // first time the instruction runs: the declared exceptions, the stack words it takes and
    // the entries it pushes (top first).
    struct call_facts {
        std::vector<name_path> declared;
        int popped = -1;  // -1 until worked out
        std::vector<inferred_type> pushed;
    };
    std::unordered_map<label, call_facts> calls;

    // The state at an instruction's label; Error "invalid label" for a label where no
    // instruction starts.
    instruction_state& state(label l);
    // The label of the instruction after the one at l; Error "invalid label" after the last.
    label next(label l) const;
    const Java::java_instruction& instruction(label l) const;

    // Records that the state at the instruction's label changed: sets the change flag, and
    // the instruction runs again in this pass (when it comes later) or in the next.
    void changed_at(label l) {
        changed = true;
        // An instruction that nothing reaches yet changes only what its targets hold beside
        // their stacks' ends, which keeps them reached or not.
        if (!running_unreached_ || is_reached(l)) changed_reached = true;
        const auto k = static_cast<std::size_t>(result.state_table.number_at(l));
        pending[k >> 6] |= std::uint64_t{1} << (k & 63);
        uncovered_[k >> 6] |= std::uint64_t{1} << (k & 63);
    }

    // Whether a handler's range holds the instruction at the label.
    bool covered(label l) const;

    // Handler labels that may receive an exception of the class thrown at the label.
    std::vector<label> handlers_for_exception(const name_path& exception, label l);
    // Joins the locals and call stacks at `from` into the handler's state.
    void flow_to_handler(label from, label handler);
    // flow_to_handler into every handler that may catch the class at the label and, unless
    // in coarse mode, into every other handler whose range holds the label.
    void flow_exception(const name_path& exception, label l);
    // The instruction of this pass whose state every covering handler has taken.
    label flowed_to_all_handlers = -1;
    // Outside the coarse mode, handlers receive states only from the instructions that may
    // throw to them, but the phones' and HotSpot's type checkers hold a handler's frame
    // against the state at every instruction of its range: one whose first instructions
    // cannot throw and run before a store would see a local that the frame claims unset, and
    // a handler that nothing throws to would get no frame at all. So every handler takes the
    // locals and call stacks of every instruction of its ranges (start included, end
    // excluded; in the coarse mode, after every pass, end included). Only the instructions
    // whose states changed since the handlers last took them are joined again: a handler's
    // state only grows, so one already taken adds nothing. Returns whether a handler took
    // anything.
    bool cover_handler_ranges();

    // Joins locals, stack and call stacks into the state at the target.
    void join_into(label target, const std::vector<inferred_type>& locals, const operand_stack& stack,
                   const std::vector<subroutine_call_stack>& call_stacks);
    void join_stack(label target, const operand_stack& stack);
    // The same with the stack made of the `count` entries at `pushed` (top first) above
    // `below`, built only when the target's stack changes. The stack joined is the running
    // instruction's own stack popped and pushed: when that ends in Unreached, a join that
    // leaves the target as it was only sets `waiting`.
    void join_stack(label target, const inferred_type* pushed, std::size_t count, const operand_stack& below);
    void join_call_stacks(label target, const std::vector<subroutine_call_stack>& call_stacks);

    void record_subroutine_use(label entry, int n);
    label find_subroutine_entry(label l);
    // The flows of jsr and ret at the label.
    void jsr(label l, label target);
    void ret(label l, int slot);

    // One pass over the body in code order; returns whether anything changed.
    bool sweep();

    // The instructions (by number, one bit each) to run, in this pass from the current one
    // on, and in the next pass below it.
    std::vector<std::uint64_t> pending;

    // The work done so far: instructions run and states joined into handlers, each counted
    // at the slots a state holds. Past work_budget the body fails with Verifier::Error
    // "method too large to analyze: ..." (see work_budget in inference.cpp).
    void charge(std::uint64_t steps);

private:
    // The sorted handlers' numbers whose ranges hold each instruction, a later entry of the
    // same handler and class left out; and the distinct handler labels of the ranges as the
    // handlers take every instruction's state (the end included in the coarse mode).
    handler_spans catching_;
    handler_spans covering_;
    // The instructions (by number, one bit each) whose states changed since the handlers
    // whose ranges hold them last took them.
    std::vector<std::uint64_t> uncovered_;
    void charge_slots(std::uint64_t slots);
    std::uint64_t work_ = 0;
    std::uint64_t slots_per_step_ = 1;
    // Whether the body has jsr or ret: its passes run every instruction, since the flows of
    // ret and jsr read the states of other instructions and the subroutine uses.
    bool whole_passes_ = false;
    // Whether the stack of the instruction running is or ends in Unreached.
    bool running_unreached_ = false;
    // Whether the stack at the instruction's label does not end in Unreached.
    bool is_reached(label l);
};

// The entry label of the subroutine that the instruction at the label is in.
label find_subroutine_entry(const analysis_result& result, label l);

}  // namespace Verifier
