/*
 * Computes the stack-map frames of an analysed body. frame_points walks the instructions in code
 * order along next_table from label 0 and marks each label that needs a frame. stack_map_frames
 * then turns the inferred state at each marked label into a frame. Each frame cuts off the locals
 * after the last slot that is not Top, and lists its stack through make_stack_type, which throws
 * on an unreached stack. The overload taking an analysis_result maps renumbered slots back to
 * their own numbers.
 */
#include "toolkit/verifier/frames.hpp"

namespace Verifier {

using Java::java_instruction;
using I = java_instruction;
using T = inferred_type;

std::vector<bool> frame_points(const Verifier::instruction_table& instructions,
                               const std::vector<int>& next_table,
                               const std::vector<Java::exception_handler>& handlers) {
    // Indexed by label, as both tables are; labels that fall between instructions stay false.
    std::vector<bool> marks(instructions.size(), false);
    auto mark = [&](label l) {
        if (l < 0 || static_cast<std::size_t>(l) >= marks.size()) throw Error("invalid label");
        marks[static_cast<std::size_t>(l)] = true;
    };
    // An empty body, or tables of different lengths, gives no frames rather than an error.
    if (instructions.empty() || next_table.size() != instructions.size()) return marks;
    // Follows next_table from label 0; the last instruction's entry is -1, which ends the loop.
    for (label l = 0; l >= 0; l = next_table[static_cast<std::size_t>(l)]) {
        if (static_cast<std::size_t>(l) >= instructions.size()) throw Error("invalid label");
        const java_instruction& ins = instructions[static_cast<std::size_t>(l)];
        std::visit(Java::overloaded{
                       [&](const I::If& c) { mark(c.target); },
                       [&](const I::IfIcmp& c) { mark(c.target); },
                       [&](const I::Ifnull& c) { mark(c.target); },
                       [&](const I::Ifnonnull& c) { mark(c.target); },
                       [&](const I::IfAcmpeq& c) { mark(c.target); },
                       [&](const I::IfAcmpne& c) { mark(c.target); },
                       [&](const I::Goto& c) { mark(c.target); },
                       [&](const I::Jsr& c) {
                           mark(c.target);
                           mark(next_table[static_cast<std::size_t>(l)]);  // none after a last jsr: refused
                       },
                       [&](const I::Tableswitch& c) {
                           mark(c.default_target);
                           for (label t : c.targets) mark(t);
                       },
                       [&](const I::Lookupswitch& c) {
                           mark(c.default_target);
                           for (const auto& [key, t] : c.pairs) mark(t);
                       },
                       [](const auto&) {},
                   },
                   ins.value);
    }
    // A handler label gets a frame even when no branch leads to it.
    for (const auto& h : handlers) mark(h.handler);
    return marks;
}

std::vector<inferred_type> make_stack_type(const operand_stack& s) {
    auto [items, unreached] = Stack::entries(s);
    if (unreached) throw Error("make_stack_type");
    return items;
}

std::vector<Java::inferred_frame> stack_map_frames(const Verifier::instruction_table& instructions,
                                                   const std::vector<int>& next_table, const state_table& states,
                                                   const std::vector<Java::exception_handler>& handlers) {
    const std::vector<bool> marks = frame_points(instructions, next_table, handlers);
    std::vector<Java::inferred_frame> frames;
    for (std::size_t l = 0; l < marks.size(); ++l) {
        if (!marks[l]) continue;
        if (l >= states.size()) throw Error("invalid label");
        const instruction_state& s = states[l];
        // Example: locals Int, Top, Float, Top give m = 2 and a frame of three locals; if all are
        // Top, m stays 0 and the frame keeps a single Top.
        std::size_t m = 0;
        for (std::size_t k = s.locals.size(); k-- > 0;)
            if (!(s.locals[k] == T::Top)) {
                m = k;
                break;
            }
        Java::inferred_frame f;
        f.label = static_cast<label>(l);
        if (!s.locals.empty()) f.locals.assign(s.locals.begin(), s.locals.begin() + static_cast<std::ptrdiff_t>(m) + 1);
        // A marked label whose stack is or ends in Unreached throws here, so every marked
        // instruction must have been reached.
        f.stack = make_stack_type(s.stack);
        frames.push_back(std::move(f));
    }
    return frames;
}

std::vector<Java::inferred_frame> stack_map_frames(const analysis_result& result,
                                                   const std::vector<Java::exception_handler>& handlers) {
    std::vector<Java::inferred_frame> frames =
        stack_map_frames(result.instruction_table, result.next_table, result.state_table, handlers);
    if (!result.slot_numbers.empty())  // the states hold a selection of the slots
        for (Java::inferred_frame& f : frames)
            f.locals = frame_locals(result, result.state_table[static_cast<std::size_t>(f.label)]);
    return frames;
}

}  // namespace Verifier
