/*
 * Produces the output form of one application class from the usage store's verdicts, and the
 * cleaned bodies that go into it. transform_class picks each member's fate, then sends kept bodies
 * through transform_code. transform_code first turns stores into unused fields into pops. It then
 * repeats cleanup_pass, which cancels push and pop pairs and then removes the nops this leaves,
 * and runs one last peephole pass. Cancellation must come before nop removal, because a cancelled
 * pair becomes nops. Jump targets are always collected from the body being scanned, since earlier
 * passes move labels.
 */
#include "merger/merge/transformation.hpp"

#include <algorithm>
#include <unordered_map>

#include "merger/flow/keys.hpp"
#include "toolkit/failures.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"

#pragma push_macro("VOID")
#undef VOID

namespace Transformer {

namespace {

using Java::java_instruction;
using Java::label;
using Java::labelled_instruction;
using Java::method_code;
using Java::Type;
using I = Java::java_instruction;

const ustring init_name = u"<init>";



const java_instruction nop{};
// Replacement instructions; a Pop carries the number of stack words it drops.
const java_instruction pop1{I::Pop{1}};
const java_instruction pop2{I::Pop{2}};

bool is_nop(const java_instruction& i) { return i.is_constant() && std::get<0>(i.value) == I::Simple::Nop; }

// Pushes of a single stack word with no other effect: aconst_null, Push, Aload, and int or float
// Const or Load.
bool one_word_push(const java_instruction& p) {
    if (p.is_constant()) return std::get<0>(p.value) == I::Simple::Aconst_null;
    if (p.is<I::Push>() || p.is<I::Aload>()) return true;
    auto one_word = [](Java::number_kind k) { return k == Java::number_kind::I || k == Java::number_kind::F; };
    if (const auto* c = p.get_if<I::Const>()) return one_word(c->kind);
    if (const auto* l = p.get_if<I::Load>()) return one_word(l->kind);
    return false;
}

// Long or double Const or Load, which fill two stack words.
bool two_word_push(const java_instruction& p) {
    auto two_words = [](Java::number_kind k) { return k == Java::number_kind::L || k == Java::number_kind::D; };
    if (const auto* c = p.get_if<I::Const>()) return two_words(c->kind);
    if (const auto* l = p.get_if<I::Load>()) return two_words(l->kind);
    return false;
}

// Rewrites the pair (p, pop) in place when the table has a rule for p.
void cancel_pair(java_instruction& p, java_instruction& pop, int words) {
    // A one-word push and pop1 both vanish. With pop2, the push goes and the pop becomes pop1,
    // which still drops the word below. A two-word push is cancelled only by pop2, since pop1
    // would split the value.
    if (one_word_push(p)) {
        p = nop;
        pop = words == 1 ? nop : pop1;
    } else if (two_word_push(p)) {
        if (words == 2) {
            p = nop;
            pop = nop;
        }
    } else if (const auto* ldc = p.get_if<I::Ldc>()) {
        bool wide = ldc->constant.is<Java::constant_value::Long>() || ldc->constant.is<Java::constant_value::Double>();
        if (words == 1 || wide) {
            p = nop;
            pop = nop;
        }
    } else if (const auto* load = p.get_if<I::ArrayLoad>()) {
        // The array reference and the index it consumes are dropped by the pop2. The popped
        // element then needs no pop when it is wide or the pop was pop1. Otherwise pop2 also took
        // the word below the element, so pop1 remains.
        bool wide = load->kind == Java::array_kind::LA || load->kind == Java::array_kind::DA;
        p = pop2;
        pop = (words == 1 || wide) ? nop : pop1;
    }
}

// Keeps declaration order; the key is the static flag, this class, name and type.
std::vector<Java::variable_decl> filter_unused_fields(const usage_store& usage, bool is_static, const name_path& c,
                                                      const std::vector<Java::variable_decl>& fields) {
    std::vector<Java::variable_decl> out;
    for (const auto& v : fields)
        if (!usage.is_unused_field({is_static, c, v.name, v.type})) out.push_back(v);
    return out;
}

labelled_instruction replace_unused_field_store(Hierarchy::environment& env, const labelled_instruction& li,
                                                const usage_store& usage) {
    // The label is kept, so branches to the store still land on its replacement pop.
    if (const auto* put = li.second.get_if<I::Put>()) {
        bool is_static = put->access == Java::field_access::Static;
        // A put may name a class below the one that declares the field.
        field_key key =
            Dataflow::resolved(env, field_key{is_static, put->field.class_name, put->field.name, put->field.type});
        if (usage.is_unused_field(key)) return {li.first, is_static ? pop1 : pop2};
    }
    return li;
}

// Handlers, line numbers and local variables are carried so that remove_nops can move their
// labels. The stack map is not carried.
method_code cleanup_pass(const method_code& c) {
    method_code d;
    d.max_stack = c.max_stack;
    d.max_local = c.max_local;
    d.instructions = peephole_pass(c.instructions, collect_jump_targets(c));
    d.handlers = c.handlers;
    d.line_numbers = c.line_numbers;
    d.local_variables = c.local_variables;
    return remove_nops(d);
}

}  // namespace

// The set of labels where control may arrive from somewhere other than the previous instruction.
jump_targets collect_jump_targets(const method_code& code) {
    jump_targets targets;
    for (const auto& [l, instruction] : code.instructions)
        Java::for_each_target(instruction, [&](label t) { targets.insert(t); });
    // Nothing is cancelled across the entry of a handler.
    for (const auto& h : code.handlers) targets.insert(h.handler);
    return targets;
}

std::vector<labelled_instruction> peephole_pass(const std::vector<labelled_instruction>& instructions,
                                                const jump_targets& targets) {
    std::vector<labelled_instruction> out = instructions;
    // The scan runs from the last instruction to the first; the element before the current
    // one in body order is the next one of the scan.
    // A rewritten pair leaves no pop at the place of the push except the pop2 that replaces an
    // array load, which is paired at once with the instruction before it; so the scan always
    // goes on with the element before the current one.
    for (std::size_t i = out.size(); i-- > 1;) {
        auto& [lh, h] = out[i];
        const auto* pop = h.get_if<I::Pop>();
        // A pop that is a target can be reached with a value the preceding push did not make, so
        // it must not be paired with that push.
        if (pop == nullptr || targets.contains(lh)) continue;
        cancel_pair(out[i - 1].second, h, pop->words);
    }
    return out;
}

// Two sweeps: the first maps every label to a surviving one, and the second rebuilds the body and
// its tables through that map. Example: 0 nop, 1 nop, 2 iadd gives next[0] = next[1] = 2, so a
// branch to 0 now targets 2.
method_code remove_nops(const method_code& code) {
    // next: every label to itself, or a nop's label to the first later instruction that is
    // not a nop.
    std::unordered_map<label, label> next;
    next.reserve(code.instructions.size());
    std::vector<label> pending;
    for (const auto& [l, instruction] : code.instructions) {
        if (is_nop(instruction)) {
            pending.push_back(l);
            continue;
        }
        for (label p : pending) next[p] = l;
        pending.clear();
        next[l] = l;
    }
    // Trailing nops have no later instruction to move their labels to.
    if (!pending.empty()) throw Io::Error("non_nop_instruction");
    const label last = Java::last_label(code.instructions);
    // A label that starts no instruction of the body is refused with NotFound.
    auto at = [&](label l) {
        auto it = next.find(l);
        if (it == next.end()) throw NotFound();
        return it->second;
    };

    method_code out;
    out.max_stack = code.max_stack;
    out.max_local = code.max_local;
    out.instructions.reserve(code.instructions.size());
    for (const auto& [l, instruction] : code.instructions) {
        if (is_nop(instruction)) continue;
        java_instruction moved = instruction;
        Java::for_each_target(moved, [&](label& t) { t = at(t); });
        out.instructions.emplace_back(l, std::move(moved));
    }
    for (const auto& h : code.handlers) {
        label start = at(h.start);
        // A range may end at the end of the code, past every instruction.
        label end = next.contains(h.end) ? next.at(h.end) : (h.end > last ? h.end : at(h.end));
        // A range left without instructions is refused by the verifiers: it goes.
        if (start == end) continue;
        out.handlers.push_back({h.catch_class, start, end, at(h.handler)});
    }
    for (const auto& e : code.line_numbers) out.line_numbers.push_back({at(e.label), e.line});
    for (const auto& v : code.local_variables)
        out.local_variables.push_back({at(v.start), v.length, v.name, v.type, v.slot});
    return out;
}

// Byte, char, short and boolean return through the int form. Every body uses labels 0 and 1,
// except void, which is a lone return at 0.
method_code placeholder_code(const Type& return_type, int max_local) {
    method_code c;
    c.max_stack = 3;
    c.max_local = max_local;
    using K = Java::number_kind;
    auto two = [&](java_instruction push, K kind) {
        c.instructions = {{0, std::move(push)}, {1, I::Return{kind}}};
    };
    switch (return_type.kind()) {
        case Type::Kind::VOID: c.instructions = {{0, I::Simple::Return}}; break;
        case Type::Kind::BOOLEAN:
        case Type::Kind::BYTE:
        case Type::Kind::CHAR:
        case Type::Kind::SHORT:
        case Type::Kind::INT: two(I::Push{0}, K::I); break;
        case Type::Kind::LONG: two(I::Const{K::L, 0}, K::L); break;
        case Type::Kind::FLOAT: two(I::Const{K::F, 0}, K::F); break;
        case Type::Kind::DOUBLE: two(I::Const{K::D, 0}, K::D); break;
        case Type::Kind::CLASS:
        case Type::Kind::ARRAY: c.instructions = {{0, I::Simple::Aconst_null}, {1, I::Simple::Areturn}}; break;
    }
    return c;
}

method_code transform_code(Hierarchy::environment& env, const method_code& code, const usage_store& usage) {
    method_code c;
    c.max_stack = code.max_stack;
    c.max_local = code.max_local;
    c.handlers = code.handlers;
    // Line numbers and local variables are dropped at the end anyway; they go first so that
    // their labels need not be followed.
    c.instructions.reserve(code.instructions.size());
    // Stores are replaced before any pass, so the pops they leave can be cancelled with the pushed
    // value. Example: a push of 5 followed by a putstatic to an unused field becomes push 5 and
    // pop1. The first pass turns both into nops and removes them.
    for (const auto& li : code.instructions) c.instructions.push_back(replace_unused_field_store(env, li, usage));
    // At most four passes; a pass depends on the code alone, so once one changes nothing the
    // rest would not either.
    for (int pass = 0; pass < 4; ++pass) {
        method_code next = cleanup_pass(c);
        // Compares whole bodies, including handlers, line numbers and local variables.
        if (next == c) break;
        c = std::move(next);
    }
    // Cancellation over the body as the loop left it, with targets taken afresh from it.
    c.instructions = peephole_pass(c.instructions, collect_jump_targets(c));
    c.line_numbers.clear();
    c.local_variables.clear();
    c.stack_map.clear();
    return c;
}

Java::java_class transform_class(Hierarchy::environment& env, const name_path& name, const usage_store& usage) {
    const Java::java_class& k = env.application_classes().at(name);
    Java::java_class out;
    out.modifiers = k.modifiers;
    out.name = k.name;
    out.super_class = k.super_class;
    out.interfaces = k.interfaces;
    out.is_interface = k.is_interface;

    for (const auto& [d, code] : k.instance_methods) {
        // Method verdicts are keyed by the static flag, the class, and the name, parameters and
        // return type.
        switch (usage.method_status(false, name, d.name, d.parameters, d.return_type)) {
            case usage_status::unused: break;
            case usage_status::kept: out.instance_methods.emplace_back(d, transform_code(env, code, usage)); break;
            case usage_status::signature_only:
                // The original max_local is kept, so the parameter slots still fit in the
                // placeholder frame.
                out.instance_methods.emplace_back(d, placeholder_code(d.return_type, code.max_local));
                break;
        }
    }
    // Abstract methods have no body, so anything but unused keeps the declaration as it is.
    for (const auto& d : k.abstract_methods)
        if (usage.method_status(false, name, d.name, d.parameters, d.return_type) != usage_status::unused)
            out.abstract_methods.push_back(d);
    for (const auto& [d, code] : k.class_methods) {
        switch (usage.method_status(true, name, d.name, d.parameters, d.return_type)) {
            case usage_status::unused: break;
            case usage_status::kept: out.class_methods.emplace_back(d, transform_code(env, code, usage)); break;
            // A static method with only a signature kept has no placeholder here; it stops the
            // transformation with Io::Error.
            case usage_status::signature_only: throw Io::Error("transform_class_method");
        }
    }
    for (const auto& c : k.constructors) {
        // Constructors are looked up as instance methods named <init>.
        switch (usage.method_status(false, name, init_name, c.parameters, c.return_type)) {
            case usage_status::unused: break;
            case usage_status::kept: {
                Java::constructor_decl d = c;
                d.code = transform_code(env, c.code, usage);
                out.constructors.push_back(std::move(d));
                break;
            }
            case usage_status::signature_only: throw Io::Error("transform_constructor");
        }
    }
    out.instance_variables = filter_unused_fields(usage, false, name, k.instance_variables);
    out.class_variables = filter_unused_fields(usage, true, name, k.class_variables);
    // The class initializer is never filtered by usage; only its body is cleaned.
    if (k.class_initializer) {
        Java::class_initializer_decl d = *k.class_initializer;
        d.code = transform_code(env, d.code, usage);
        out.class_initializer = std::move(d);
    }
    return out;
}

}  // namespace Transformer

#pragma pop_macro("VOID")
