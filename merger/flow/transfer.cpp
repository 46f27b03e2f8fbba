/*
 * Transfer rules that turn each Java instruction into its effect on a stack of flow nodes and on
 * the shared flow_graph: edges between nodes, class seeds, and registrations of casts, instanceof
 * tests, array stores and calls. transfer picks one rule per instruction kind through std::visit.
 * A rule returns the stack after the instruction, or std::nullopt when control does not fall
 * through, after handing stacks to successor frames through flow_to_frame. Primitive values and
 * null occupy dummy_node entries, one per word. Exceptions go through throw_node to the covering
 * handlers or to the method's own exception nodes, and a rule that finds too few entries throws
 * Io::Error carrying its own text.
 */
#include "merger/flow/transfer.hpp"

#include <algorithm>

#include "toolkit/failures.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/java/analysis_types.hpp"
#include "toolkit/java/stack_shuffles.hpp"

namespace Dataflow {

using I = Java::java_instruction;
using Java::label;
namespace Stack = Verifier::Stack;

namespace {

// Compared against resolved owners and constants in rule_invoke and rule_ldc.
const name_path java_lang_string{"java", "lang", "String"};
const name_path java_lang_system{"java", "lang", "System"};

// Labels index the verifier's state_table and next_table directly.
std::size_t index_of(label l) { return static_cast<std::size_t>(l); }

node_stack push(flow_node n, node_stack s) { return node_stack::push(n, std::move(s)); }
// A count of zero, as for a void result, returns the stack unchanged.
node_stack push_dummies(int n, node_stack s) {
    for (int k = 0; k < n; ++k) s = push(dummy_node, std::move(s));
    return s;
}
node_stack pop(int n, const node_stack& s) { return Stack::pop(n, s); }

// The top n entries, top first; Io::Error of the text when the stack holds fewer.
std::vector<flow_node> need(int n, const node_stack& s, const char* text) {
    // Walks down the stack without changing it. For aastore, need(3) gives [value, index, array].
    std::vector<flow_node> out;
    const node_stack* p = &s;
    for (int k = 0; k < n; ++k) {
        if (!p->is_push()) throw Io::Error(text);
        out.push_back(p->top());
        p = &p->rest();
    }
    return out;
}

// A value moving from a to b (both ways when arrays are involved).
void add_edge(flow_graph& g, flow_node a, flow_node b) { g.flow_value(a, b); }

// References count as one word, long and double as two, and void as none, matching the verifier's
// stack layout.
int words_of(const Type& t) { return t == Type::LONG || t == Type::DOUBLE ? 2 : t == Type::VOID ? 0 : 1; }

// Seeds the fixed node with its class and routes it.
void throw_new(body_context& ctx, walk_state& ws, flow_node fixed) {
    // Seeding the fixed node with its class lets the solver see the exception's class before it is
    // routed to handlers or out of the method.
    const name_path& c = fixed_node_class(fixed);
    ctx.graph.add_element(fixed, c);
    throw_node(ctx, ws, c, fixed);
}

// Uses the walk's current subroutine history and locals, so a branch carries the frame as it
// stands at this instruction.
void flow_to(body_context& ctx, walk_state& ws, label target, const node_stack& s) {
    flow_to_frame(ctx, target, ws.h, ws.locals, s);
}

// The callee's parameter nodes (receiver first for an instance call) take the arguments from
// the stack, the last parameter from the top; the stack without them.
node_stack connect_parameter(flow_graph& g, const std::vector<flow_node>& f, bool has_receiver,
                             const std::vector<Type>& parameters, node_stack s) {
    // Parameter nodes are indexed by word: a long takes two slots. For a receiver and (long,
    // Object), f has four nodes. The Object takes node 3, the long skips nodes 2 and 1, and the
    // receiver takes node 0.
    std::size_t node = f.size();
    auto reference = [&]() {
        // Running out of either parameter nodes or stack entries fails with the text the tests
        // expect for calls.
        if (node == 0 || !s.is_push()) throw Io::Error("connect_parameter");
        --node;
        g.flow_value(s.top(), f[node]);
        s = pop(1, s);
    };
    for (std::size_t k = parameters.size(); k-- > 0;) {
        const Type& t = parameters[k];
        if (t.is_primitive()) {
            int n = words_of(t);
            s = pop(n, s);
            // Clamped at zero so a callee with fewer nodes than words cannot wrap the unsigned
            // index.
            node = node >= static_cast<std::size_t>(n) ? node - n : 0;
            continue;
        }
        reference();
    }
    // The receiver is deepest on the stack, below every argument, so it is taken last.
    if (has_receiver) reference();
    return s;
}

// The result of a call from v: nothing, two or one dummy words, or a new node fed by v.
node_stack push_value(flow_graph& g, flow_node v, const Type& r, node_stack s) {
    // A void result pushes nothing, a long or double two dummy words, and any other primitive one.
    if (r.is_primitive()) return push_dummies(words_of(r), std::move(s));
    // A fresh node per call site keeps results of different calls apart until the solver joins
    // them. Marking it an array makes the edge two-way, as add_edge notes.
    flow_node w = g.new_node();
    if (is_class_array(r)) g.mark_array(w);
    add_edge(g, v, w);
    return push(w, std::move(s));
}

// The value a get pushes for the field.
node_stack push_field_value(flow_graph& g, bool is_static, const Java::field_ref& f, node_stack s) {
    if (f.type.is_primitive()) return push_dummies(words_of(f.type), std::move(s));
    // Arrays of primitives carry no class, so the field's value is a dummy entry.
    if (!Java::element_type(f.type).is_class()) return push(dummy_node, std::move(s));
    // Resolving to the declaring class makes accesses that name a subclass share one field node.
    name_path owner = declaring_class_of_field(g.env(), f.class_name, is_static, f.name, f.type);
    flow_node field = g.get_field_node(is_static, owner, f.name, f.type);
    flow_node w = g.new_node();
    if (is_class_array(f.type)) g.mark_array(w);
    add_edge(g, field, w);
    return push(w, std::move(s));
}

// A platform method may store into an array of a class type that it receives any object of
// the element type: its parameter nodes of such types hold every subclass (and pass them
// back to the arrays given, whose flows go both ways).
void fill_platform_arrays(flow_graph& g, const name_path& owner, bool is_static, const Java::method_ref& m) {
    // Only methods with a parameter whose type is an array of a class need seeding.
    if (std::none_of(m.parameters.begin(), m.parameters.end(), is_class_array)) return;
    const call_node& cn = g.get_call_node(is_static, owner, m.name, m.parameters, m.return_type);
    // Slot 0 of an instance method's call node is the receiver.
    std::size_t slot = is_static ? 0 : 1;
    for (const Type& t : m.parameters) {
        if (is_class_array(t) && slot < cn.params.size()) {
            // Every subclass of the element class is seeded, since the platform may store any of
            // them.
            for (const name_path& c : g.env().all_subclasses(Java::element_type(t).class_name()))
                g.add_element(cn.params[slot], c);
            // What the platform stores is checked against the class of the array given.
            g.array_stores.push_back({cn.params[slot], cn.params[slot]});
        }
        // Advances by words, so a long parameter before an array moves the slot by two.
        slot += static_cast<std::size_t>(words_of(t));
    }
}

// The node of an array of the type's innermost element: seeded with its class, or dummy_node
// for arrays of primitives.
node_stack push_new_array(flow_graph& g, const Type& element, node_stack s) {
    // The innermost element: for String[][] this is String, so the new node is seeded with String.
    Type e = Java::element_type(element);
    if (!e.is_class()) return push(dummy_node, std::move(s));
    flow_node w = g.new_node();
    g.mark_array(w);
    g.add_element(w, e.class_name());
    g.array_creations.push_back({w, e.class_name()});
    return push(w, std::move(s));
}

// ------------------------------------------------------------------------------------------
// The rules, one per instruction kind.

using result = std::optional<node_stack>;

// Covers the instructions without operands. Primitive stack values are only dummy words, so
// narrowing and nop leave the stack as it is.
result rule_simple(body_context& ctx, walk_state& ws, const node_stack& s, I::Simple op) {
    flow_graph& g = ctx.graph;
    using S = I::Simple;
    switch (op) {
        case S::Nop:
        case S::I2b:
        case S::I2c:
        case S::I2s: return s;
        // Null is dummy_node, which every rule below treats as carrying no class.
        case S::Aconst_null: return push(dummy_node, s);
        case S::Areturn: {
            // Returning can throw IllegalMonitorStateException, which leaves through a matching
            // declared exception node.
            throw_new(ctx, ws, fixed_nodes::illegal_monitor_state_exception);
            add_edge(g, need(1, s, "areturn")[0], ctx.self.ret);
            return std::nullopt;
        }
        case S::Return: throw_new(ctx, ws, fixed_nodes::illegal_monitor_state_exception); return std::nullopt;
        case S::Arraylength:
            throw_new(ctx, ws, fixed_nodes::null_pointer_exception);
            // The array reference is replaced by the int length.
            return push(dummy_node, pop(1, s));
        case S::Athrow: {
            throw_new(ctx, ws, fixed_nodes::null_pointer_exception);
            throw_new(ctx, ws, fixed_nodes::illegal_monitor_state_exception);
            // The verifier's static type of the thrown value at this pc decides handler matching,
            // since the node's classes are known only after solving.
            const auto& verified = ctx.result.state_table.at(index_of(ws.pc)).stack;
            if (!s.is_push() || !verified.is_push()) throw Io::Error("athrow");
            const Java::inferred_type& t = verified.top();
            // The null reference carries no class: nothing is thrown but the fixed nodes.
            if (t.is(Java::inferred_type::Simple::Reference) || s.top() == dummy_node) return std::nullopt;
            const auto* c = t.get_if<Java::inferred_type::Class_type>();
            if (!c) throw Io::Error("athrow");
            // Routed under its static class: handlers for that class or its subclasses may receive
            // it.
            throw_node(ctx, ws, c->class_name, s.top());
            return std::nullopt;
        }
        case S::Monitorenter: throw_new(ctx, ws, fixed_nodes::null_pointer_exception); return pop(1, s);
        case S::Monitorexit:
            throw_new(ctx, ws, fixed_nodes::null_pointer_exception);
            throw_new(ctx, ws, fixed_nodes::illegal_monitor_state_exception);
            return pop(1, s);
        case S::Dup:
        case S::Dup_x1:
        case S::Dup_x2:
        case S::Dup2:
        case S::Dup2_x1:
        case S::Dup2_x2:
        case S::Swap: {
            // The shuffle lists its picks into the taken entries top first. Pushing them in
            // reverse leaves picks[0] on top. A long is two dummy words here, so dup2 over a long
            // moves both.
            const Java::stack_shuffle& shuffle = *Java::shuffle_of(op);
            const std::vector<flow_node> taken = need(shuffle.taken, s, shuffle.name);
            node_stack out = pop(shuffle.taken, s);
            for (std::size_t k = shuffle.count; k-- > 0;) out = push(taken[shuffle.picks[k]], std::move(out));
            return out;
        }
    }
    // Reached only by enumerators that no case lists. The stack is returned unchanged.
    return s;
}

// Also serves primitive local loads: they push one dummy word per word of the kind.
result rule_const(const node_stack& s, Java::number_kind k) { return push_dummies(Java::number_kind_size(k), s); }

result rule_aload(walk_state& ws, const node_stack& s, const I::Aload& i) {
    // The local's own node is pushed, with no copy or edge, so within a block a value keeps its
    // node. A bad slot throws out_of_range from at.
    return push(ws.locals.at(static_cast<std::size_t>(i.slot.index)), s);
}

// Primitive stores only pop. ws.locals is left untouched.
result rule_store(const node_stack& s, const I::Store& i) { return pop(Java::number_kind_size(i.kind), s); }

result rule_astore(walk_state& ws, const node_stack& s, const I::Astore& i) {
    flow_node top = need(1, s, "astore")[0];
    // The slot now holds the same node as the stack top, so no edge is added. Edges to other
    // frames' locals arise only at flow_to_frame.
    ws.locals.at(static_cast<std::size_t>(i.slot.index)) = top;
    return pop(1, s);
}

result rule_array_load(body_context& ctx, walk_state& ws, const node_stack& s, const I::ArrayLoad& i) {
    throw_new(ctx, ws, fixed_nodes::null_pointer_exception);
    throw_new(ctx, ws, fixed_nodes::array_index_out_of_bounds_exception);
    using K = Java::array_kind;
    if (i.kind == K::AA) {
        // Elements are represented by the array's own node, so the loaded value is the array node
        // taken from below the index. A null array gives dummy_node back.
        flow_node array = need(2, s, "aaload")[1];
        return push(array, pop(2, s));
    }
    // Long and double elements take two words. The array and index are popped.
    return push_dummies(i.kind == K::LA || i.kind == K::DA ? 2 : 1, pop(2, s));
}

result rule_array_store(body_context& ctx, walk_state& ws, const node_stack& s, const I::ArrayStore& i) {
    throw_new(ctx, ws, fixed_nodes::null_pointer_exception);
    throw_new(ctx, ws, fixed_nodes::array_index_out_of_bounds_exception);
    using K = Java::array_kind;
    if (i.kind == K::AA) {
        auto a = need(3, s, "aastore");
        // a[0] is the value and a[2] the array. The store is registered for checking against the
        // array's class only when both carry classes.
        add_edge(ctx.graph, a[0], a[2]);
        if (a[0] != dummy_node && a[2] != dummy_node) ctx.graph.array_stores.push_back({a[0], a[2]});
        return pop(3, s);
    }
    // A long or double store pops the array, the index and two value words.
    return pop(i.kind == K::LA || i.kind == K::DA ? 4 : 3, s);
}

result rule_arith(body_context& ctx, walk_state& ws, const node_stack& s, const I::Arith& i) {
    // Division or remainder of any kind is treated as able to throw ArithmeticException.
    if (i.op == Java::arith_op::Div || i.op == Java::arith_op::Rem)
        throw_new(ctx, ws, fixed_nodes::arithmetic_exception);
    // Two operands in and one result out nets one operand's words. For a long add that is 4 words
    // down to 2, a net pop of 2.
    return pop(Java::number_kind_size(i.kind), s);
}

// Same net effect as arithmetic: one operand's words, two for long.
result rule_logic(const node_stack& s, const I::Logic& i) { return pop(i.kind == Java::integer_kind::L ? 2 : 1, s); }

result rule_convert(const node_stack& s, const I::Convert& i) {
    return push_dummies(Java::number_kind_size(i.to), pop(Java::number_kind_size(i.from), s));
}

// Conditional branches: pop the operands, flow to the target, go on.
result rule_branch(body_context& ctx, walk_state& ws, const node_stack& s, int operands, label target) {
    // The target and the fallthrough both see the stack without the compared operands.
    node_stack rest = pop(operands, s);
    flow_to(ctx, ws, target, rest);
    return rest;
}

result rule_invoke(body_context& ctx, walk_state& ws, const node_stack& s, const I::Invoke& i) {
    flow_graph& g = ctx.graph;
    const Java::method_ref& m = i.method;
    bool is_static = i.kind == Java::invoke_kind::Static;
    // The member as a virtual machine resolves it: calls that name a class below the
    // declaring class are keyed by the declaring class.
    name_path owner = declaring_class_of_method(g.env(), m.class_name, is_static, m.name, m.parameters, m.return_type);

    // Only the five-argument System.arraycopy is modelled.
    if (i.kind == Java::invoke_kind::Static && owner == java_lang_system && m.name == u"arraycopy" &&
        m.parameters.size() == 5) {
        // The platform copies elements from one array into the other.
        auto entries = need(5, s, "connect_parameter");
        // Top first, the entries are [length, destPos, dest, srcPos, src], so entries[4] is the
        // source and entries[2] the destination.
        g.flow_value(entries[4], entries[2]);
        // Each element copied is checked against the class of the destination array.
        if (entries[4] != dummy_node && entries[2] != dummy_node) g.array_stores.push_back({entries[4], entries[2]});
    }
    // Calls into platform classes may fill arrays of class type that they receive.
    if (!g.env().is_application_class(owner)) fill_platform_arrays(g, owner, is_static, m);

    // Static and special calls bind directly to the resolved method's call node, with no dispatch
    // on the receiver.
    if (i.kind == Java::invoke_kind::Static || i.kind == Java::invoke_kind::Special) {
        if (is_static) g.add_static_call(owner, m.name, m.parameters, m.return_type);
        // Call nodes stay where they are while the graph grows.
        const call_node& cn = g.get_call_node(is_static, owner, m.name, m.parameters, m.return_type);
        node_stack rest = connect_parameter(g, cn.params, !is_static, m.parameters, s);
        rest = push_value(g, cn.ret, m.return_type, std::move(rest));
        // The callee's declared exceptions flow from its nodes. Any call may also throw
        // RuntimeException or Error.
        for (const auto& [e, x] : cn.exns) throw_node(ctx, ws, e, x);
        throw_new(ctx, ws, fixed_nodes::runtime_exception);
        throw_new(ctx, ws, fixed_nodes::error);
        return rest;
    }

    // For a dispatched call, this site gets copies of the named method's nodes. The copies are
    // handed to add_virtual_call with the receiver split off, and connected to the methods that
    // the receiver's classes select.
    const call_node& cn = g.get_call_node(false, owner, m.name, m.parameters, m.return_type);
    std::vector<flow_node> args;
    for (flow_node p : cn.params) args.push_back(g.copy_node(p));
    flow_node result_node = g.copy_node(cn.ret);
    std::vector<std::pair<name_path, flow_node>> exns;
    for (const auto& [e, x] : cn.exns) exns.emplace_back(e, g.copy_node(x));
    node_stack rest = connect_parameter(g, args, true, m.parameters, s);
    rest = push_value(g, result_node, m.return_type, std::move(rest));
    for (const auto& [e, x] : exns) throw_node(ctx, ws, e, x);
    throw_new(ctx, ws, fixed_nodes::runtime_exception);
    throw_new(ctx, ws, fixed_nodes::error);
    // Checked after the arguments are connected, since every instance call node is expected to
    // include a receiver node.
    if (args.empty()) throw Io::Error("connect_parameter");
    flow_node receiver = args.front();
    args.erase(args.begin());
    g.add_virtual_call(m.name, m.parameters, m.return_type, receiver, std::move(args), result_node, std::move(exns));
    return rest;
}

result rule_new(body_context& ctx, walk_state& ws, const node_stack& s, const I::New& i) {
    // Allocation may throw Error or OutOfMemoryError. The pushed node itself carries the class, so
    // it is the seeded node.
    throw_new(ctx, ws, fixed_nodes::error);
    throw_new(ctx, ws, fixed_nodes::out_of_memory_error);
    flow_node w = ctx.graph.new_node();
    ctx.graph.add_element(w, i.class_name);
    return push(w, s);
}

result rule_new_array(body_context& ctx, walk_state& ws, const node_stack& s, const Type& element, int counts) {
    // counts is the number of dimension sizes popped: one for newarray and anewarray, the
    // dimension count for multianewarray.
    throw_new(ctx, ws, fixed_nodes::negative_array_size_exception);
    return push_new_array(ctx.graph, element, pop(counts, s));
}

result rule_instanceof(body_context& ctx, const node_stack& s, const I::Instanceof& i) {
    flow_node operand = need(1, s, "instanceof")[0];
    Type e = Java::element_type(i.type);
    // A null operand carries no class to test.
    if (e.is_class() && operand != dummy_node) ctx.graph.add_instanceof(operand, e.class_name());
    return push(dummy_node, pop(1, s));
}

result rule_checkcast(body_context& ctx, walk_state& ws, const node_stack& s, const I::Checkcast& i) {
    // The exception is routed even for a null operand or a primitive-element array.
    throw_new(ctx, ws, fixed_nodes::class_cast_exception);
    flow_node operand = need(1, s, "checkcast")[0];
    Type e = Java::element_type(i.type);
    // Null or primitive-element arrays leave the operand in place without a new node.
    if (!e.is_class() || operand == dummy_node) return s;
    flow_node w = ctx.graph.new_node();
    // The cast result is a new node that the solver fills only with the operand's classes that
    // pass the cast to the element class.
    ctx.graph.add_cast(operand, e.class_name(), w);
    // Stores through the cast array reach the array itself; nothing flows the other way but
    // the cast.
    if (i.type.is_array()) {
        ctx.graph.mark_array(w);
        // A one-way edge from the cast node back to the operand.
        ctx.graph.flow.add(w, operand);
    }
    return push(w, pop(1, s));
}

result rule_ldc(body_context& ctx, const node_stack& s, const I::Ldc& i) {
    using C = Java::constant_value;
    // A string constant is the only constant that carries a class, and it is seeded with String.
    if (std::holds_alternative<C::String>(i.constant.value)) {
        flow_node w = ctx.graph.new_node();
        ctx.graph.add_element(w, java_lang_string);
        return push(w, s);
    }
    // Every other constant is primitive or carries no class here: two dummy words for long and
    // double, one otherwise.
    bool wide = std::holds_alternative<C::Long>(i.constant.value) || std::holds_alternative<C::Double>(i.constant.value);
    return push_dummies(wide ? 2 : 1, s);
}

result rule_get(body_context& ctx, walk_state& ws, const node_stack& s, const I::Get& i) {
    // Static gets pop nothing and cannot throw NullPointerException.
    if (i.access == Java::field_access::Static) return push_field_value(ctx.graph, true, i.field, s);
    throw_new(ctx, ws, fixed_nodes::null_pointer_exception);
    // The object reference is replaced by the field's value.
    return push_field_value(ctx.graph, false, i.field, pop(1, s));
}

result rule_put(body_context& ctx, walk_state& ws, const node_stack& s, const I::Put& i) {
    bool is_static = i.access == Java::field_access::Static;
    if (!is_static) throw_new(ctx, ws, fixed_nodes::null_pointer_exception);
    const Java::field_ref& f = i.field;
    // Long and double values carry no flow. Static puts pop the two value words, instance puts
    // also the object reference below them.
    if (f.type == Type::LONG || f.type == Type::DOUBLE) return pop(is_static ? 2 : 3, s);
    // The value is on top. For putfield the stack top first is [value, object].
    flow_node value = need(is_static ? 1 : 2, s, is_static ? "putstatic" : "putfield")[0];
    name_path owner = declaring_class_of_field(ctx.graph.env(), f.class_name, is_static, f.name, f.type);
    flow_node field = ctx.graph.get_field_node(is_static, owner, f.name, f.type);
    add_edge(ctx.graph, value, field);
    return pop(is_static ? 1 : 2, s);
}

result rule_compare(const node_stack& s, const I::Compare& i) {
    using O = Java::compare_op;
    // float compares pop two words, long and double compares pop four. Each pushes one int dummy.
    int n = i.op == O::Fcmpl || i.op == O::Fcmpg ? 2 : 4;
    return push(dummy_node, pop(n, s));
}

result rule_goto(body_context& ctx, walk_state& ws, const node_stack& s, const I::Goto& i) {
    // The whole stack goes to the target. There is no fallthrough.
    flow_to(ctx, ws, i.target, s);
    return std::nullopt;
}

result rule_jsr(body_context& ctx, walk_state& ws, const node_stack& s, const I::Jsr& i) {
    // The history lists entered subroutines newest first. A jsr at 4 inside one entered at 1 gives
    // [4, 1].
    history entered{ws.pc};
    entered.insert(entered.end(), ws.h.begin(), ws.h.end());
    // The dummy stands for the pushed return address.
    flow_to_frame(ctx, i.target, entered, ws.locals, push(dummy_node, s));
    return std::nullopt;
}

result rule_ret(body_context& ctx, walk_state& ws, const node_stack& s, const I::Ret& i) {
    // The verifier's Return_address number selects a history entry. With history [4, 1], number 1
    // resumes after the jsr at 4 with [1], and number 2 resumes after the jsr at 1 with [].
    const auto& locals = ctx.result.state_table.at(index_of(ws.pc)).locals;
    std::size_t slot = static_cast<std::size_t>(i.slot.index);
    const auto* address = slot < locals.size() ? locals[slot].get_if<Java::inferred_type::Return_address>() : nullptr;
    if (!address || address->number < 1) throw Io::Error("ret");
    std::size_t dropped = static_cast<std::size_t>(address->number - 1);
    if (dropped >= ws.h.size()) throw Io::Error("ret");
    label j = ws.h[dropped];
    history after(ws.h.begin() + static_cast<std::ptrdiff_t>(dropped) + 1, ws.h.end());
    // next_table gives the instruction after the jsr, which receives the current locals and stack.
    flow_to_frame(ctx, ctx.result.next_table.at(index_of(j)), after, ws.locals, s);
    return std::nullopt;
}

result rule_switch(body_context& ctx, walk_state& ws, const node_stack& s, label default_target,
                   const std::vector<label>& targets) {
    // The key is popped. The default and every case target get the remaining stack, and control
    // never falls through.
    node_stack rest = pop(1, s);
    flow_to(ctx, ws, default_target, rest);
    for (label t : targets) flow_to(ctx, ws, t, rest);
    return std::nullopt;
}

}  // namespace

// Handlers are tried in table order, counting only those whose half-open range [start, end) covers
// pc. A catch-all, the class itself or a superclass certainly catches, which ends the search. A
// handler for a subclass may catch, so it is added and the search goes on. A -1 at the end means
// the exception may leave the method. For c Exception under handlers for a subclass of Exception
// and then Throwable, the result is both handlers and no -1.
std::vector<label> find_handlers(Hierarchy::environment& env, const std::vector<Java::exception_handler>& handlers,
                                 const name_path& c, label pc) {
    std::vector<label> out;
    for (const auto& h : handlers) {
        if (pc < h.start || pc >= h.end) continue;
        const name_path& k = h.catch_class;
        if (k.empty() || k == c || env.is_subclass(c, k)) {
            out.push_back(h.handler);
            return out;
        }
        if (env.is_subclass(k, c)) out.push_back(h.handler);
    }
    out.push_back(-1);
    return out;
}

void throw_node(body_context& ctx, walk_state& ws, const name_path& c, flow_node x) {
    // Null throws nothing of its own.
    if (x == dummy_node) return;
    for (label handler : find_handlers(ctx.graph.env(), ctx.handlers, c, ws.pc)) {
        if (handler != -1) {
            // A handler's frame starts with a stack holding only the exception.
            flow_to(ctx, ws, handler, push(x, node_stack::empty()));
            continue;
        }
        // An exception leaving the method flows to each declared exception node whose class is c,
        // a superclass or a subclass of it. For example, IllegalMonitorStateException reaches a
        // declared Exception.
        for (const auto& [k, e] : ctx.self.exns)
            if (c == k || ctx.graph.env().is_subclass(c, k) || ctx.graph.env().is_subclass(k, c))
                ctx.graph.flow.add(x, e);
    }
}

std::optional<node_stack> transfer(body_context& ctx, walk_state& ws, const node_stack& s,
                                   const Java::java_instruction& instruction) {
    // Each variant alternative maps to one rule. Shift pops the one-word shift count, and Neg and
    // Iinc leave the dummy words alone. Push adds one dummy, and Pop drops the given words.
    return std::visit(
        Java::overloaded{
            [&](I::Simple op) { return rule_simple(ctx, ws, s, op); },
            [&](const I::Const& i) { return rule_const(s, i.kind); },
            [&](const I::Load& i) { return rule_const(s, i.kind); },
            [&](const I::Aload& i) { return rule_aload(ws, s, i); },
            [&](const I::Store& i) { return rule_store(s, i); },
            [&](const I::Astore& i) { return rule_astore(ws, s, i); },
            [&](const I::ArrayLoad& i) { return rule_array_load(ctx, ws, s, i); },
            [&](const I::ArrayStore& i) { return rule_array_store(ctx, ws, s, i); },
            [&](const I::Arith& i) { return rule_arith(ctx, ws, s, i); },
            [&](const I::Logic& i) { return rule_logic(s, i); },
            [&](const I::Shift&) { return result(pop(1, s)); },
            [&](const I::Neg&) { return result(s); },
            [&](const I::Iinc&) { return result(s); },
            [&](const I::Convert& i) { return rule_convert(s, i); },
            [&](const I::If& i) { return rule_branch(ctx, ws, s, 1, i.target); },
            [&](const I::IfIcmp& i) { return rule_branch(ctx, ws, s, 2, i.target); },
            [&](const I::Ifnull& i) { return rule_branch(ctx, ws, s, 1, i.target); },
            [&](const I::Ifnonnull& i) { return rule_branch(ctx, ws, s, 1, i.target); },
            [&](const I::IfAcmpeq& i) { return rule_branch(ctx, ws, s, 2, i.target); },
            [&](const I::IfAcmpne& i) { return rule_branch(ctx, ws, s, 2, i.target); },
            [&](const I::Return&) { return rule_simple(ctx, ws, s, I::Simple::Return); },
            [&](const I::Invoke& i) { return rule_invoke(ctx, ws, s, i); },
            [&](const I::New& i) { return rule_new(ctx, ws, s, i); },
            [&](const I::Newarray& i) { return rule_new_array(ctx, ws, s, i.element, 1); },
            [&](const I::Anewarray& i) { return rule_new_array(ctx, ws, s, i.element, 1); },
            [&](const I::Multianewarray& i) { return rule_new_array(ctx, ws, s, i.type, i.dimensions); },
            [&](const I::Instanceof& i) { return rule_instanceof(ctx, s, i); },
            [&](const I::Checkcast& i) { return rule_checkcast(ctx, ws, s, i); },
            [&](const I::Push&) { return result(push(dummy_node, s)); },
            [&](const I::Pop& i) { return result(pop(i.words, s)); },
            [&](const I::Ldc& i) { return rule_ldc(ctx, s, i); },
            [&](const I::Get& i) { return rule_get(ctx, ws, s, i); },
            [&](const I::Put& i) { return rule_put(ctx, ws, s, i); },
            [&](const I::Compare& i) { return rule_compare(s, i); },
            [&](const I::Goto& i) { return rule_goto(ctx, ws, s, i); },
            [&](const I::Jsr& i) { return rule_jsr(ctx, ws, s, i); },
            [&](const I::Ret& i) { return rule_ret(ctx, ws, s, i); },
            [&](const I::Tableswitch& i) { return rule_switch(ctx, ws, s, i.default_target, i.targets); },
            [&](const I::Lookupswitch& i) {
                std::vector<label> targets;
                // Keys are irrelevant to flow. Only the targets are kept.
                for (const auto& [key, t] : i.pairs) targets.push_back(t);
                return rule_switch(ctx, ws, s, i.default_target, targets);
            },
        },
        instruction.value);
}

}  // namespace Dataflow
