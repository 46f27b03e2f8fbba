/*
 * Turns each verified body of an application class into edges of the class-flow graph.
 * analyze_body verifies the body, and analyze_code then marks the block starts, makes node frames
 * there (one per subroutine history, each with fresh nodes), seeds the handlers' exception nodes,
 * flows the call node's parameters into the entry frame, and walks every block. A walk runs
 * transfer over the instructions from a copy of its frame's locals and stack. On reaching the next
 * marked pc, the walk flows its values into that pc's frame of the same history, so blocks meet
 * only through frame edges.
 */
#include "merger/flow/construction.hpp"

#include <algorithm>

#include "merger/flow/transfer.hpp"
#include "toolkit/assembler/descriptors.hpp"
#include "toolkit/failures.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/verifier/checks.hpp"
#include "toolkit/verifier/frames.hpp"

namespace Dataflow {

namespace {

// The class whose no-argument start() gets the application-object rule in analyze_method.
const name_path iapplication{"com", "nttdocomo", "ui", "IApplication"};
const ustring init_name = u"<init>";
const ustring clinit_name = u"<clinit>";
const ustring start_name = u"start";

// The conversion does not check the sign, so callers test for -1 (no next instruction) before
// indexing.
std::size_t index_of(Java::label l) { return static_cast<std::size_t>(l); }

void analyze_body(flow_graph& g, bool is_static, const name_path& c, const ustring& name,
                  const std::vector<Type>& parameters, const Type& return_type, const Java::method_code& code) {
    Verifier::analysis_result result;
    // A verifier failure is tagged with the class and the method's name and descriptor before it
    // is rethrown, and the body then adds no edges.
    try {
        result = Verifier::infer_method_states(g.env(), is_static, Type::CLASS(c), parameters, code);
        Verifier::verify_states(g.env(), result);
    } catch (Failure& f) {
        f.note_member(c, Unicode::to_sjis(name) + Assembler::method_descriptor(parameters, return_type));
        throw;
    }
    analyze_code(g, is_static, c, name, parameters, return_type, code, result);
}

// The node frame of a verifier state: a new node for every reference slot and entry.
node_frame frame_of_state(flow_graph& g, const Verifier::instruction_state& state) {
    node_frame f;
    f.locals.reserve(state.locals.size());
    // Non-reference types give dummy_node, so the frame keeps one entry per verifier slot and
    // local indices stay aligned.
    for (const auto& t : state.locals) f.locals.push_back(g.node_of_type(t));
    // Entries nearer the bottom first, as the stack's map goes.
    auto [entries, unreached] = Verifier::Stack::entries(state.stack);
    std::vector<flow_node> nodes(entries.size(), dummy_node);
    // The node of the last entry is made first, so node ids follow that order.
    for (std::size_t k = entries.size(); k-- > 0;) nodes[k] = g.node_of_type(entries[k]);
    // The rebuilt stack keeps whether the verifier stack ended unreached, so the size checks in
    // walk_block compare like with like.
    f.stack = Verifier::Stack::rebuild(nodes, unreached ? node_stack::unreached() : node_stack::empty());
    return f;
}

// One block walk from pc with the history, the locals (a working copy) and the stack.
void walk_block(body_context& ctx, Java::label pc, const history& h, std::vector<flow_node> locals, node_stack s) {
    const auto& states = ctx.result.state_table;
    const auto& next = ctx.result.next_table;
    while (true) {
        // The node stack must keep the verifier's depth at every pc; a mismatch aborts the body
        // with an Io::Error.
        if (Verifier::Stack::size(states.at(index_of(pc)).stack) != Verifier::Stack::size(s))
            throw Io::Error("stack sizes do not match");
        walk_state ws{pc, h, locals};
        std::optional<node_stack> after = transfer(ctx, ws, s, ctx.result.instruction_table.at(index_of(pc)));
        // No stack back means the instruction does not continue into the next one, which ends this
        // walk.
        if (!after) return;
        Java::label m = next.at(index_of(pc));
        if (m == -1) return;
        // A marked pc starts a block of its own, walked from its own frames; here the values only
        // flow into its frame for this history.
        if (ctx.marks.at(index_of(m))) {
            flow_to_frame(ctx, m, h, locals, *after);
            return;
        }
        pc = m;
        s = std::move(*after);
    }
}

// A handler that catches a class other than java.lang.Throwable may receive any object of
// that class, wherever it was thrown: an unchecked exception leaves the methods between
// the throw and the handler without their declaring it, so no edge brings it here. Its
// exception node holds every subclass of the caught class from the start.
void seed_handlers(flow_graph& g, const std::vector<Java::exception_handler>& handlers,
                   std::vector<std::vector<std::pair<history, node_frame>>>& frames) {
    for (const auto& h : handlers) {
        // Handlers without a catch class and handlers for Throwable get no seeding.
        if (h.catch_class.empty() || h.catch_class == Java::java_lang_throwable()) continue;
        // Handler pcs outside the frame table are skipped.
        if (h.handler < 0 || index_of(h.handler) >= frames.size()) continue;
        std::vector<name_path> classes;
        for (const auto& [hist, frame] : frames[index_of(h.handler)]) {
            // Only a frame whose stack top is a real node can hold the caught object.
            if (!frame.stack.is_push() || frame.stack.top() == dummy_node) continue;
            // The subclass list is looked up at most once per handler, and only when some frame
            // needs it.
            if (classes.empty()) classes = g.env().all_subclasses(h.catch_class);
            for (const name_path& c : classes) g.add_element(frame.stack.top(), c);
        }
    }
}

}  // namespace

void connect_stack(flow_graph& g, const node_stack& a, const node_stack& b) {
    // Walks both stacks from the top in step, adding an edge from each entry of a to the entry at
    // the same depth in b (dummy entries add nothing).
    const node_stack* x = &a;
    const node_stack* y = &b;
    while (x->is_push() && y->is_push()) {
        g.flow_value(x->top(), y->top());
        x = &x->rest();
        y = &y->rest();
    }
    // After the first stack ends, both must agree on being empty; for example, depth 2 against
    // depth 3 throws.
    if (x->is_empty() != y->is_empty()) throw Io::Error("connect_stack");
}

void flow_to_frame(body_context& ctx, Java::label t, const history& h, const std::vector<flow_node>& locals,
                   const node_stack& s) {
    // A target outside the frame table, or one without a frame for history h, throws NotFound.
    if (t < 0 || index_of(t) >= ctx.frames.size()) throw NotFound();
    for (auto& [fh, frame] : ctx.frames[index_of(t)]) {
        // Only the frame with exactly the same subroutine history receives the values.
        if (fh != h) continue;
        // When the local counts differ, only the common prefix is connected.
        std::size_t n = std::min(locals.size(), frame.locals.size());
        for (std::size_t i = 0; i < n; ++i)
            ctx.graph.flow_value(locals[i], frame.locals[i]);
        connect_stack(ctx.graph, s, frame.stack);
        return;
    }
    throw NotFound();
}

std::vector<std::vector<std::pair<history, node_frame>>> make_node_frames(flow_graph& g,
                                                                         const Verifier::analysis_result& result,
                                                                         const std::vector<bool>& marks) {
    std::vector<std::vector<std::pair<history, node_frame>>> frames(result.state_table.size());
    // Follows next_table from pc 0 to -1, so pcs come in code order; only marked pcs get frames.
    for (Java::label pc = 0; pc != -1; pc = result.next_table.at(index_of(pc))) {
        if (!marks.at(index_of(pc))) continue;
        const auto& state = result.state_table.at(index_of(pc));
        // frame_of_state runs once per history, so two frames of the same pc share no nodes.
        for (const history& h : state.call_stacks) frames[index_of(pc)].emplace_back(h, frame_of_state(g, state));
    }
    return frames;
}

void analyze_code(flow_graph& g, bool is_static, const name_path& c, const ustring& name,
                  const std::vector<Type>& parameters, const Type& return_type, const Java::method_code& code,
                  const Verifier::analysis_result& result) {
    g.add_caught_exceptions(code.handlers);

    const auto& next = result.next_table;
    body_context ctx{g, result, {}, {}, {}, {}};
    // pc 0 is always a block start, even when frame_points returns nothing, so the entry frame
    // always exists.
    ctx.marks = Verifier::frame_points(result.instruction_table, next, code.handlers);
    if (ctx.marks.empty()) ctx.marks.resize(1);
    ctx.marks[0] = true;
    ctx.frames = make_node_frames(g, result, ctx.marks);
    // Seeding reads the frames' stack tops, so the frames must be built first.
    seed_handlers(g, code.handlers, ctx.frames);
    ctx.handlers = Java::sort_exception_table(code.handlers);
    ctx.self = g.get_call_node(is_static, c, name, parameters, return_type);

    // The call node's parameter nodes (the receiver first for instance bodies) flow into the entry
    // locals of every history at pc 0. Any extra locals or parameters stay unconnected.
    for (auto& [h, frame] : ctx.frames.at(0)) {
        std::size_t n = std::min(ctx.self.params.size(), frame.locals.size());
        for (std::size_t i = 0; i < n; ++i)
            g.flow_value(ctx.self.params[i], frame.locals[i]);
    }

    // Only marked pcs start walks; the inner loop skips the unmarked ones along next_table.
    for (Java::label pc = 0; pc != -1;) {
        // The frames of this pc are not changed by the walks, which only add edges.
        for (const auto& [h, frame] : ctx.frames[index_of(pc)]) walk_block(ctx, pc, h, frame.locals, frame.stack);
        Java::label m = next.at(index_of(pc));
        while (m != -1 && !ctx.marks.at(index_of(m))) m = next.at(index_of(m));
        pc = m;
    }
}

// A class initializer is analyzed as a static body with no parameters that returns void.
void analyze_initializer(flow_graph& g, const name_path& c, const Java::class_initializer_decl& d) {
    analyze_body(g, true, c, clinit_name, {}, Type::VOID, d.code);
}

void analyze_constructor(flow_graph& g, const name_path& c, const Java::constructor_decl& d) {
    analyze_body(g, false, c, init_name, d.parameters, Type::VOID, d.code);
}

void analyze_method(flow_graph& g, const name_path& c, const Java::method_with_code& m) {
    const auto& [d, code] = m;
    bool is_static = Java::has_modifier(d.modifiers, Java::Modifier::STATIC);
    analyze_body(g, is_static, c, d.name, d.parameters, d.return_type, code);
    // The rule holds only for an instance start() with no parameters returning void, in a class
    // that has iapplication among its supertypes.
    if (is_static || d.name != start_name || !d.parameters.empty() || d.return_type != Type::VOID) return;
    auto supertypes = g.env().all_supertypes(c);
    if (std::find(supertypes.begin(), supertypes.end(), iapplication) == supertypes.end()) return;
    std::vector<flow_node> r = g.get_call_node(false, c, start_name, {}, Type::VOID).params;
    if (r.size() != 1) throw Io::Error("analyze_method");
    std::vector<flow_node> i = g.get_call_node(false, iapplication, init_name, {}, Type::VOID).params;
    if (i.size() != 1) throw Io::Error("analyze_method");
    // The receiver of start() is seeded with the class itself and flows into the receiver of the
    // base class's no-argument constructor.
    g.add_element(r[0], c);
    g.flow.add(r[0], i[0]);
}

void analyze_class(flow_graph& g, const Java::java_class& c) {
    // The order of the bodies fixes the order in which nodes get their ids.
    if (c.class_initializer) analyze_initializer(g, c.name, *c.class_initializer);
    for (const auto& d : c.constructors) analyze_constructor(g, c.name, d);
    for (const auto& m : c.class_methods) analyze_method(g, c.name, m);
    for (const auto& m : c.instance_methods) analyze_method(g, c.name, m);
}

}  // namespace Dataflow
