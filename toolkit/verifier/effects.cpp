/*
 * Applies one instruction's effect to the inferred states during inference. step reads the state
 * at its label, computes the locals, stack and call stacks after the instruction, and joins them
 * into each successor through method_inference, which marks changed targets with changed_at. It
 * also sends each exception the instruction can raise to the handlers that cover it. When the
 * stack holds too few entries for an instruction that inspects its top, nothing flows, so its
 * successors get no state from it. analysis_step is the entry point for one label.
 */
#include "toolkit/verifier/effects.hpp"

#include <initializer_list>
#include <optional>

#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/java/analysis_types.hpp"
#include "toolkit/java/implicit_exceptions.hpp"
#include "toolkit/java/stack_shuffles.hpp"

namespace Verifier {

using Java::java_instruction;
using Java::number_kind;
using Java::Type;
using T = inferred_type;
using I = java_instruction;
using X = Java::implicit_exception;

namespace {

// s without its top n entries, as Stack::pop, but the stack's own tail.
const operand_stack& popped(int n, const operand_stack& s) {
    // Returns a reference into s, so no new stack is built. An unreached tail is returned as is,
    // while an empty stack raises pop_below_bottom.
    const operand_stack* p = &s;
    for (int k = 0; k < n; ++k) {
        if (p->is_unreached()) return *p;
        if (p->is_empty()) throw Verification(verification_code::pop_below_bottom);
        p = &p->rest();
    }
    return *p;
}

std::vector<T> reversed(std::vector<T> v) {
    std::reverse(v.begin(), v.end());
    return v;
}

int wide(number_kind k) { return Java::number_kind_size(k); }

// The slots of a value of the kind, built once for each kind.
const std::vector<T>& kind_slots(number_kind k) {
    // The array is indexed by the number_kind value, so its order I, L, F, D must follow the enum.
    static const std::vector<T> slots[] = {Java::number_kind_slots(number_kind::I), Java::number_kind_slots(number_kind::L),
                                           Java::number_kind_slots(number_kind::F), Java::number_kind_slots(number_kind::D)};
    return slots[static_cast<std::size_t>(k)];
}

bool is_first_half(const T& t) { return t == T::Long1 || t == T::Double1; }
bool is_second_half(const T& t) { return t == T::Long2 || t == T::Double2; }

// The top n (at most four) entries above the stack's bottom, top first; false when it holds
// fewer.
bool top_entries(const operand_stack& s, int n, const T* (&out)[4]) {
    const operand_stack* p = &s;
    for (int k = 0; k < n; ++k) {
        if (!p->is_push()) return false;
        out[k] = &p->top();
        p = &p->rest();
    }
    return true;
}

class step {
public:
    step(method_inference& m, label l) : m_(m), l_(l) {}

    // flow_to (n, P, t): the locals, the stack with n entries popped and P pushed (top
    // first), and the call stacks join into the state at t.
    // The joined stack is not built unless the target's stack changes.
    void flow_entries(int n, const T* pushed, std::size_t count, label t) {
        // Locals are joined first, then the stack, then the call stacks. Locals report their
        // change here, and join_stack handles its own change.
        const operand_stack& below = popped(n, here().stack);
        m_.state(t);  // the target must be an instruction
        if (merge_locals(m_.env, m_.result.state_table, l_, t).second) m_.changed_at(t);
        m_.join_stack(t, pushed, count, below);
        join_call_stacks(t);
    }
    void flow_to(int n, std::initializer_list<T> pushed, label t) { flow_entries(n, pushed.begin(), pushed.size(), t); }
    void flow_to(int n, const std::vector<T>& pushed, label t) { flow_entries(n, pushed.data(), pushed.size(), t); }
    void pop_push(int n, std::initializer_list<T> pushed) { flow_to(n, pushed, next()); }
    void pop_push(int n, const std::vector<T>& pushed) { flow_to(n, pushed, next()); }

    // flow_store (n, i, P): into the next instruction the locals with slots i, i + 1, ...
    // replaced by P (slot order), the stack with n entries popped, the call stacks.
    void flow_store(int n, int i, std::initializer_list<T> stored) { flow_store(n, i, stored.begin(), stored.size()); }
    // When the stored slots land over one half of a long or double, the other half becomes Top,
    // and the store is widened to start one slot earlier if needed. With locals [Long1, Long2],
    // istore 1 writes {Top, Int} from slot 0. With locals [Long1, Long2, Double1, Double2], lstore
    // 1 writes {Top, Long1, Long2, Top} from slot 0.
    void flow_store(int n, int i, const T* stored, std::size_t count) {
        label t = next();
        // Unlike popped, this builds a new stack value that join_stack takes.
        operand_stack stack = Stack::pop(n, here().stack);
        const std::vector<T>& locals = here().locals;
        const long long size = static_cast<long long>(locals.size());
        // A store over one half of a long or double leaves the other half without a value.
        int first = i;
        const long long last = static_cast<long long>(i) + static_cast<long long>(count) - 1;
        bool top_before = false, top_after = false;
        if (count != 0) {
            if (i >= 1 && i < size && is_second_half(locals[static_cast<std::size_t>(i)])) {
                top_before = true;
                first = i - 1;
            }
            if (last >= 0 && last + 1 < size && is_first_half(locals[static_cast<std::size_t>(last)]))
                top_after = true;
        }
        // At most two stored entries and a Top on each side.
        T widened[4];
        std::size_t widened_count = 0;
        if (top_before || top_after) {
            if (top_before) widened[widened_count++] = T::Top;
            for (std::size_t k = 0; k < count; ++k) widened[widened_count++] = stored[k];
            if (top_after) widened[widened_count++] = T::Top;
        }
        m_.state(t);
        if (top_before || top_after ? merge_locals_store(m_.env, m_.result.state_table, l_, t, first, widened, widened_count)
                                    : merge_locals_store(m_.env, m_.result.state_table, l_, t, first, stored, count))
            m_.changed_at(t);
        m_.join_stack(t, stack);
        join_call_stacks(t);
    }

    // Only handlers whose range holds the instruction may receive its exceptions.
    bool covered() const { return m_.covered(l_); }
    // Exceptions raised by an instruction outside every handler range are not sent anywhere.
    void exception(const name_path& x) {
        if (covered()) m_.flow_exception(x, l_);
    }
    void exception(Java::implicit_exception e) {
        if (covered()) m_.flow_exception(Java::class_name_of(e), l_);
    }

    void run(const java_instruction& ins) {
        std::visit([&](const auto& v) { apply(v); }, ins.value);
    }

private:
    instruction_state& here() { return m_.state(l_); }
    label next() { return m_.next(l_); }
    // The target may be this instruction: the union then keeps its call stacks.
    void join_call_stacks(label t) { m_.join_call_stacks(t, here().call_stacks); }
    // The type in a local slot; Top for a slot outside the locals, which the checks refuse.
    T local(long long i) {
        const auto& locals = here().locals;
        return i >= 0 && static_cast<unsigned long long>(i) < locals.size() ? locals[static_cast<std::size_t>(i)]
                                                                            : T::Top;
    }
    // A stack shuffle (dup and friends): pops what it takes, pushes the entries it picks;
    // nothing when the stack holds fewer.
    void shuffle(const Java::stack_shuffle& s) {
        const T* e[4];
        if (!top_entries(here().stack, s.taken, e)) return;
        T pushed[6];
        for (std::size_t k = 0; k < s.count; ++k) pushed[k] = *e[s.picks[k]];
        flow_entries(s.taken, pushed, s.count, next());
    }

    void apply(I::Simple s) {
        if (const Java::stack_shuffle* shuffled = Java::shuffle_of(s)) {
            shuffle(*shuffled);
            return;
        }
        switch (s) {
            case I::Simple::Nop: pop_push(0, {}); break;
            case I::Simple::Aconst_null: pop_push(0, {T::Reference}); break;
            case I::Simple::I2b:
            case I::Simple::I2c:
            case I::Simple::I2s: pop_push(1, {T::Int}); break;
            case I::Simple::Areturn:
            // Returns flow to no successor. Only the exception they may raise leaves them.
            case I::Simple::Return: exception(X::IllegalMonitorStateException); break;
            case I::Simple::Arraylength:
                pop_push(1, {T::Int});
                exception(X::NullPointerException);
                break;
            case I::Simple::Athrow: {
                const operand_stack& st = here().stack;
                // Only a class-typed value gives a named exception. A null top still reaches
                // handlers through NullPointerException.
                if (st.is_push())
                    if (const auto* c = st.top().get_if<T::Class_type>()) exception(name_path(c->class_name));
                exception(X::NullPointerException);
                exception(X::IllegalMonitorStateException);
                break;
            }
            case I::Simple::Monitorenter:
                pop_push(1, {});
                exception(X::NullPointerException);
                break;
            case I::Simple::Monitorexit:
                pop_push(1, {});
                exception(X::NullPointerException);
                exception(X::IllegalMonitorStateException);
                break;
            default: break;  // the stack shuffles, above
        }
    }

    void apply(const I::Const& c) { pop_push(0, kind_slots(c.kind)); }
    void apply(const I::Load& c) {
        if (wide(c.kind) == 1)
            pop_push(0, {local(c.slot.index)});
        else
            pop_push(0, {local(c.slot.index + 1LL), local(c.slot.index)});
    }
    void apply(const I::Aload& c) { pop_push(0, {local(c.slot.index)}); }
    void apply(const I::Store& c) {
        const T* e[4];
        if (!top_entries(here().stack, wide(c.kind), e)) return;
        if (wide(c.kind) == 1)
            flow_store(1, c.slot.index, e[0], 1);
        else
            flow_store(2, c.slot.index, {*e[1], *e[0]});
    }
    void apply(const I::Astore& c) {
        const T* e[4];
        if (top_entries(here().stack, 1, e)) flow_store(1, c.slot.index, e[0], 1);
    }
    void apply(const I::ArrayLoad& c) {
        using K = Java::array_kind;
        switch (c.kind) {
            case K::IA:
            case K::BA:
            case K::CA:
            case K::SA: pop_push(2, {T::Int}); break;
            case K::LA: pop_push(2, {T::Long2, T::Long1}); break;
            case K::FA: pop_push(2, {T::Float}); break;
            case K::DA: pop_push(2, {T::Double2, T::Double1}); break;
            case K::AA: {
                // The element of an array type, or the null reference when the array is null
                // (the load throws when it runs, and the type checkers push null there too).
                const T* e[4];
                // An array operand that is neither an array type nor null produces no flow.
                if (!top_entries(here().stack, 2, e)) break;
                if (const auto* a = e[1]->get_if<T::Array_type>())
                    pop_push(2, Java::inferred_slots(a->element));
                else if (*e[1] == T::Reference)
                    pop_push(2, {T::Reference});
                break;
            }
        }
        exception(X::NullPointerException);
        exception(X::ArrayIndexOutOfBoundsException);
    }
    void apply(const I::ArrayStore& c) {
        using K = Java::array_kind;
        // Long and double stores pop two value slots plus the index and the array, and the others
        // pop one value slot plus those two.
        pop_push(c.kind == K::LA || c.kind == K::DA ? 4 : 3, {});
        exception(X::NullPointerException);
        exception(X::ArrayIndexOutOfBoundsException);
    }
    void apply(const I::Arith& c) {
        pop_push(2 * wide(c.kind), kind_slots(c.kind));
        if (c.op == Java::arith_op::Div || c.op == Java::arith_op::Rem) exception(X::ArithmeticException);
    }
    void apply(const I::Logic& c) {
        if (c.kind == Java::integer_kind::I)
            pop_push(2, {T::Int});
        else
            pop_push(4, {T::Long2, T::Long1});
    }
    void apply(const I::Shift& c) {
        if (c.kind == Java::integer_kind::I)
            pop_push(2, {T::Int});
        else
            pop_push(3, {T::Long2, T::Long1});
    }
    void apply(const I::Neg& c) { pop_push(wide(c.kind), kind_slots(c.kind)); }
    // Nothing is popped, and only the slot's type changes, to Int.
    void apply(const I::Iinc& c) { flow_store(0, c.slot.index, {T::Int}); }
    void apply(const I::Convert& c) { pop_push(wide(c.from), kind_slots(c.to)); }
    void branch(int n, label target) {
        // The fall-through and the branch target both receive the stack with the operands popped.
        pop_push(n, {});
        flow_to(n, {}, target);
    }
    void apply(const I::If& c) { branch(1, c.target); }
    void apply(const I::IfIcmp& c) { branch(2, c.target); }
    void apply(const I::Ifnull& c) { branch(1, c.target); }
    void apply(const I::Ifnonnull& c) { branch(1, c.target); }
    void apply(const I::IfAcmpeq& c) { branch(2, c.target); }
    void apply(const I::IfAcmpne& c) { branch(2, c.target); }
    void apply(const I::Return&) { exception(X::IllegalMonitorStateException); }
    void apply(const I::Invoke& c) {
        const auto& method = c.method;
        const bool is_static = c.kind == Java::invoke_kind::Static;
        auto found = m_.calls.find(l_);
        // The declared exceptions are looked up once per label and kept in m_.calls for later
        // passes over the same instruction.
        if (found == m_.calls.end()) {
            method_inference::call_facts facts;
            facts.declared = is_static ? m_.env.class_method_exceptions(method.class_name, method.name,
                                                                            method.parameters, method.return_type)
                                       : m_.env.instance_method_exceptions(method.class_name, method.name,
                                                                               method.parameters, method.return_type);
            found = m_.calls.emplace(l_, std::move(facts)).first;
        }
        method_inference::call_facts& facts = found->second;
        for (const auto& x : facts.declared) exception(x);
        exception(X::RuntimeException);
        exception(X::Error);

        // A popped value of -1 marks the stack effect as not yet computed. Once computed, it is
        // cached next to the exceptions.
        if (facts.popped < 0) {
            const int popped = static_cast<int>(Java::parameter_slots(method.parameters).size()) + (is_static ? 0 : 1);
            facts.pushed = reversed(Java::inferred_slots(method.return_type));
            facts.popped = popped;
        }
        const int n = facts.popped;
        const std::vector<T>& pushed = facts.pushed;
        if (c.kind == Java::invoke_kind::Special && method.name == Unicode::of_string("<init>")) {
            // Popping all but one of the n entries leaves the receiver on top.
            operand_stack below = Stack::pop(n - 1, here().stack);
            if (below.is_push()) {
                const T receiver = below.top();
                std::optional<label> created;
                if (const auto* u = receiver.get_if<T::Uninitialized>()) created = u->pc;
                if (receiver.is<T::Uninitialized_this>()) created = -1;
                if (created) {
                    // Every copy of the new object, on the stack and in the locals, is
                    // initialised at once; other uninitialised objects stay as they are.
                    auto init = [pc = *created](const T& t) { return Java::initialize_uninitialized(pc, t); };
                    label t = next();
                    // After the usual pop and push, every copy of the object from the same new is
                    // turned initialised. The same mapping is applied to the locals.
                    operand_stack stack = Stack::map(init, Stack::push_list(pushed, Stack::pop(n, here().stack)));
                    if (merge_locals_mapped(m_.env, init, m_.result.state_table, l_, t).second) m_.changed_at(t);
                    m_.join_stack(t, stack);
                    join_call_stacks(t);
                    return;
                }
                // The receiver's type is not known until the subroutine's callers are known. The
                // use is recorded, the step waits, and nothing flows.
                if (const auto* last = receiver.get_if<T::Last>()) {
                    m_.record_subroutine_use(m_.find_subroutine_entry(l_), last->number);
                    m_.waiting = true;
                    return;
                }
            }
        }
        pop_push(n, pushed);
    }
    void apply(const I::New& c) {
        // The label of the new is kept in the type, so a later <init> can tell which copies it
        // initialises.
        pop_push(0, {T::Uninitialized{c.class_name, l_}});
        exception(X::Error);
        exception(X::OutOfMemoryError);
    }
    void apply(const I::Newarray& c) {
        pop_push(1, {T::Array_type{c.element}});
        exception(X::NegativeArraySizeException);
    }
    void apply(const I::Anewarray& c) {
        pop_push(1, {T::Array_type{c.element}});
        exception(X::NegativeArraySizeException);
    }
    void apply(const I::Multianewarray& c) {
        // Pops one int per dimension and pushes the array type in top-first order.
        pop_push(c.dimensions, reversed(Java::inferred_slots(c.type)));
        exception(X::NegativeArraySizeException);
    }
    void apply(const I::Instanceof&) { pop_push(1, {T::Int}); }
    void apply(const I::Checkcast& c) {
        pop_push(1, reversed(Java::inferred_slots(c.type)));
        exception(X::ClassCastException);
    }
    void apply(const I::Push&) { pop_push(0, {T::Int}); }
    void apply(const I::Pop& c) { pop_push(c.words, {}); }
    void apply(const I::Ldc& c) { pop_push(0, reversed(Java::constant_slots(c.constant))); }
    void apply(const I::Get& c) {
        const std::vector<T> pushed = reversed(Java::inferred_slots(c.field.type));
        if (c.access == Java::field_access::Static) {
            pop_push(0, pushed);
        } else {
            pop_push(1, pushed);
            exception(X::NullPointerException);
        }
    }
    void apply(const I::Put& c) {
        const int n = static_cast<int>(Java::inferred_slots(c.field.type).size());
        if (c.access == Java::field_access::Static) {
            pop_push(n, {});
        } else {
            pop_push(n + 1, {});
            exception(X::NullPointerException);
        }
    }
    void apply(const I::Compare& c) {
        using O = Java::compare_op;
        pop_push(c.op == O::Fcmpl || c.op == O::Fcmpg ? 2 : 4, {T::Int});
    }
    void apply(const I::Goto& c) { flow_to(0, {}, c.target); }
    void apply(const I::Jsr& c) { m_.jsr(l_, c.target); }
    void apply(const I::Ret& c) { m_.ret(l_, c.slot.index); }
    void apply(const I::Tableswitch& c) {
        // The key is popped for every target, the default included.
        flow_to(1, {}, c.default_target);
        for (label t : c.targets) flow_to(1, {}, t);
    }
    void apply(const I::Lookupswitch& c) {
        flow_to(1, {}, c.default_target);
        for (const auto& [key, t] : c.pairs) flow_to(1, {}, t);
    }

    method_inference& m_;
    label l_;
};

}  // namespace

// Builds a step bound to this label and applies that instruction's effect.
void analysis_step(method_inference& m, label l) { step(m, l).run(m.instruction(l)); }

}  // namespace Verifier
