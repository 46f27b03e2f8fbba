// Construction of the class-flow graph: every body of an application class is verified, gets
// node frames at the start of each basic block (one per subroutine history), and is walked
// once in code order, each instruction adding its edges through its transfer rule
// (transfer.hpp).
#pragma once

#include <utility>
#include <vector>

#include "merger/flow/graph.hpp"
#include "toolkit/java/model.hpp"
#include "toolkit/verifier/inference.hpp"
#include "toolkit/verifier/states.hpp"

#pragma push_macro("VOID")
#undef VOID

namespace Dataflow {

using node_stack = Verifier::Stack::stack<flow_node>;
// The pcs of the jsr instructions through which the current subroutine was entered, the
// most recent first; empty outside every subroutine.
using history = Verifier::subroutine_call_stack;

// The nodes of a body's locals and operand stack at the start of a basic block.
struct node_frame {
    std::vector<flow_node> locals;
    node_stack stack;
};

// What the walk of one body reads besides the graph.
struct body_context {
    flow_graph& graph;
    const Verifier::analysis_result& result;
    // Per pc: the node frames at a block start, one per history (empty elsewhere).
    std::vector<std::vector<std::pair<history, node_frame>>> frames;
    std::vector<bool> marks;
    // The exception table, inner ranges first.
    std::vector<Java::exception_handler> handlers;
    // The body's own call node.
    call_node self;
};

// Adds what the class's bodies imply: the class initializer, the constructors, the class
// methods and the instance methods, each list in its order.
void analyze_class(flow_graph& g, const Java::java_class& c);
void analyze_initializer(flow_graph& g, const name_path& c, const Java::class_initializer_decl& d);
void analyze_constructor(flow_graph& g, const name_path& c, const Java::constructor_decl& d);
// Also applies the application-object rule to start() under com.nttdocomo.ui.IApplication.
void analyze_method(flow_graph& g, const name_path& c, const Java::method_with_code& m);
// Builds the node frames of the verified body and walks its blocks.
void analyze_code(flow_graph& g, bool is_static, const name_path& c, const ustring& name,
                  const std::vector<Type>& parameters, const Type& return_type, const Java::method_code& code,
                  const Verifier::analysis_result& result);

// The node frames of a verified body at the marked pcs, in code order: one per history of the
// state there, each with new nodes.
std::vector<std::vector<std::pair<history, node_frame>>> make_node_frames(flow_graph& g,
                                                                         const Verifier::analysis_result& result,
                                                                         const std::vector<bool>& marks);

// Flows the locals and the stack into the frame of the history at pc t (NotFound when there
// is none).
void flow_to_frame(body_context& ctx, Java::label t, const history& h, const std::vector<flow_node>& locals,
                   const node_stack& s);
// Edges between the entries of two node stacks from the top; Io::Error "connect_stack" when
// exactly one of them ends first.
void connect_stack(flow_graph& g, const node_stack& a, const node_stack& b);

}  // namespace Dataflow

#pragma pop_macro("VOID")
