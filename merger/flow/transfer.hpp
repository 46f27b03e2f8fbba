// The transfer rules of the class-flow graph construction: one function per instruction kind,
// each adding the instruction's edges, seeds and registrations and giving the operand stack
// for the next instruction, or nothing when the instruction ends the block.
#pragma once

#include <optional>
#include <vector>

#include "merger/flow/construction.hpp"

namespace Dataflow {

// The working state of one block walk at one instruction.
struct walk_state {
    Java::label pc = 0;
    const history& h;
    std::vector<flow_node>& locals;
};

// Applies the rule of the instruction at ws.pc to the stack s.
std::optional<node_stack> transfer(body_context& ctx, walk_state& ws, const node_stack& s,
                                   const Java::java_instruction& instruction);

// Routes a thrown exception of class c held by node x to the handlers that may catch it at
// the pc and, when none certainly does, to the body's own exception nodes.
void throw_node(body_context& ctx, walk_state& ws, const name_path& c, flow_node x);
// The handler pcs for an exception of class c thrown at pc, in table order, -1 last when it
// may leave the body.
std::vector<Java::label> find_handlers(Hierarchy::environment& env,
                                       const std::vector<Java::exception_handler>& handlers, const name_path& c,
                                       Java::label pc);

}  // namespace Dataflow
