/*
 * Checks each instruction's operands against the state that inference computed before it, and
 * wraps inference plus checking for each kind of member. verify_states walks the labels in
 * next_table order from 0 and checks the stack depth against max_stack. It then builds a checker
 * for the label, which resolves subroutine placeholders (Last) in the stack and locals and visits
 * the instruction's variant. Any Failure leaving a label is annotated with that label, and
 * of_member adds the class and the member with its descriptor. The expected lists handed to
 * Stack::check name the stack entries top first, the same order that tops returns.
 */
#include "toolkit/verifier/checks.hpp"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "toolkit/assembler/descriptors.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/java/analysis_types.hpp"

namespace Verifier {

using Java::java_instruction;
using Java::Type;
using T = inferred_type;
using I = java_instruction;

namespace {

// A Last n placeholder stands for local slot n of the caller. Its type is the unification of slot
// n's resolved type at every jsr label in the state's first call stack, and each of those may
// itself need resolving, recursively.
T resolve(Hierarchy::environment& env, const analysis_result& r, const instruction_state& state, const T& t, std::size_t depth) {
    const auto* last = t.get_if<T::Last>();
    if (!last) return t;
    // A placeholder in a state that nothing reached has no caller to take a type from.
    if (state.call_stacks.empty()) return T::Bottom;
    const subroutine_call_stack& cs = state.call_stacks.front();
    // A reached state with an empty call stack offers no jsr to resolve from.
    if (cs.empty()) throw Unification();
    // Call stacks only name earlier jsr instructions, but broken input could make them name
    // one another; a chain longer than the body cannot be sound.
    if (depth > r.state_table.size()) throw Unification();
    std::vector<T> types;
    for (label j : cs) {
        if (j < 0 || static_cast<std::size_t>(j) >= r.state_table.size()) throw Error("find_subroutine_entry");
        const instruction_state& at = r.state_table[static_cast<std::size_t>(j)];
        const auto n = static_cast<std::size_t>(last->number);
        // A negative or out-of-range slot number resolves to Top, which the checks then refuse.
        T slot = last->number >= 0 && n < at.locals.size() ? at.locals[n] : T::Top;
        types.push_back(resolve(env, r, at, slot, depth + 1));
    }
    return unify_type_list(env, types);
}

name_path object() { return Hierarchy::object_class_name; }
bool is_class_type(const T& t) { return t.is<T::Class_type>(); }
bool is_array_type(const T& t) { return t.is<T::Array_type>(); }
// T::Reference is the type of the null reference, the type aconst_null pushes.
bool is_null(const T& t) { return t == T::Reference; }
bool is_reference(const T& t) { return is_null(t) || is_class_type(t) || is_array_type(t); }
// The null reference passes wherever an object or an array is used: the instruction throws
// NullPointerException when it runs (checkcast and instanceof let it through).
bool is_array_or_null(const T& t) { return is_array_type(t) || is_null(t); }
bool is_class_or_null(const T& t) { return is_class_type(t) || is_null(t); }
// The element must be one of the given types exactly, as baload and bastore need for boolean or
// byte arrays.
bool is_array_of(const T& t, std::initializer_list<Type> elements) {
    const auto* a = t.get_if<T::Array_type>();
    return a && std::find(elements.begin(), elements.end(), a->element) != elements.end();
}

// Turns a slot-order list (parameters, field values) into the top-first order that the checks use.
std::vector<T> reversed(std::vector<T> v) {
    std::reverse(v.begin(), v.end());
    return v;
}

// The stack with its subroutine placeholders resolved; the stack itself when it holds none.
// Only subroutines make placeholders: a body without them skips the walk, which would
// make a deep stack cost its depth at every instruction.
operand_stack resolved_stack(Hierarchy::environment& env, const analysis_result& r, const instruction_state& state, bool has_subroutines) {
    // Without any jsr in the body no Last can occur, so the stack is returned as is.
    if (!has_subroutines) return state.stack;
    for (const operand_stack* p = &state.stack; p->is_push(); p = &p->rest())
        if (p->top().is<T::Last>()) return Stack::map([&](const T& t) { return resolve(env, r, state, t, 0); }, state.stack);
    return state.stack;
}

class checker {
public:
    // The members are initialised in their declaration order, so stack_ can use env and state_.
    // Reordering the fields would make stack_ read them before they are set.
    checker(Hierarchy::environment& environment, const analysis_result& r, label l, bool has_subroutines)
        : env(environment),
          r_(r),
          state_(r.state_table[static_cast<std::size_t>(l)]),
          stack_(resolved_stack(env, r, state_, has_subroutines)) {}

    void run(const java_instruction& ins) {
        std::visit([&](const auto& v) { apply(v); }, ins.value);
    }

private:
    void check(const std::vector<T>& expected) { Stack::check(env, expected, stack_); }
    void check(const std::vector<T>& expected, const operand_stack& s) { Stack::check(env, expected, s); }
    // The entries from the top, as many as the stack has (at most n).
    std::vector<T> tops(int n) const {
        std::vector<T> out;
        const operand_stack* p = &stack_;
        for (int k = 0; k < n && p->is_push(); ++k) {
            out.push_back(p->top());
            p = &p->rest();
        }
        return out;
    }
    template <class P>
    void require_top(P&& pred, verification_code code) {
        // An empty or unreached stack fails with the same code as a wrong top entry.
        if (!stack_.is_push() || !pred(stack_.top())) throw Verification(code);
    }
    // Placeholders are resolved here, so each load check sees the caller's type.
    T local(long long i) const {
        const auto& locals = state_.locals;
        T t =
            i >= 0 && static_cast<unsigned long long>(i) < locals.size() ? locals[static_cast<std::size_t>(i)] : T::Top;
        return resolve(env, r_, state_, t, 0);
    }

    void apply(I::Simple s) {
        switch (s) {
            case I::Simple::I2b:
            case I::Simple::I2c:
            case I::Simple::I2s: check({T::Int}); break;
            // The returned value must pass Stack::check as the object class type.
            case I::Simple::Areturn: check({T::Class_type{object()}}); break;
            case I::Simple::Arraylength: require_top(is_array_or_null, verification_code::arraylength_not_array); break;
            case I::Simple::Athrow: require_top(is_class_or_null, verification_code::athrow_not_class); break;
            // Every object has a monitor, arrays included: synchronized (array) is valid Java.
            case I::Simple::Monitorenter: require_top(is_reference, verification_code::monitorenter_not_reference); break;
            case I::Simple::Monitorexit: require_top(is_reference, verification_code::monitorexit_not_reference); break;
            default: break;
        }
    }
    void apply(const I::Load& c) {
        const long long i = c.slot.index;
        switch (c.kind) {
            case Java::number_kind::I:
                if (local(i) != T::Int) throw Verification(verification_code::iload_not_int);
                break;
            case Java::number_kind::F:
                if (local(i) != T::Float) throw Verification(verification_code::fload_not_float);
                break;
            case Java::number_kind::L:
                // A long occupies two slots, i and i + 1, and both halves must be in place.
                if (local(i) != T::Long1 || local(i + 1) != T::Long2) throw Verification(verification_code::lload_not_long);
                break;
            case Java::number_kind::D:
                if (local(i) != T::Double1 || local(i + 1) != T::Double2) throw Verification(verification_code::dload_not_double);
                break;
        }
    }
    void apply(const I::Aload& c) {
        const T t = local(c.slot.index);
        // The constructor's own uninitialised this may be loaded, but an object from new that has
        // not been initialised yet may not.
        if (!is_reference(t) && !t.is<T::Uninitialized_this>()) throw Verification(verification_code::aload_not_reference);
    }
    // number_kind_slots gives a value's slots top first, as Logic's literal list {Long2, Long1}
    // shows, so one call serves store, neg, return and the source of a convert.
    void apply(const I::Store& c) { check(Java::number_kind_slots(c.kind)); }
    void apply(const I::Neg& c) { check(Java::number_kind_slots(c.kind)); }
    void apply(const I::Return& c) { check(Java::number_kind_slots(c.kind)); }
    void apply(const I::Convert& c) { check(Java::number_kind_slots(c.from)); }
    // The return address that jsr pushes may be stored, which is how a subroutine saves it for
    // ret.
    void apply(const I::Astore&) {
        require_top(
            [](const T& t) { return is_reference(t) || t.is<T::Return_address>() || t.is<T::Uninitialized_this>(); },
            verification_code::astore_not_reference);
    }
    void apply(const I::ArrayLoad& c) {
        using K = Java::array_kind;
        auto array = [](Type e) { return T{T::Array_type{e}}; };
        switch (c.kind) {
            case K::IA: check({T::Int, array(Type::INT)}); break;
            case K::LA: check({T::Int, array(Type::LONG)}); break;
            case K::FA: check({T::Int, array(Type::FLOAT)}); break;
            case K::DA: check({T::Int, array(Type::DOUBLE)}); break;
            case K::CA: check({T::Int, array(Type::CHAR)}); break;
            case K::SA: check({T::Int, array(Type::SHORT)}); break;
            case K::AA: {
                auto e = tops(2);
                // Index on top, then the array. Any array type or null passes, and the element
                // type is not checked here.
                if (e.size() < 2 || e[0] != T::Int || !is_array_or_null(e[1])) throw Verification(verification_code::aaload_operands);
                break;
            }
            case K::BA: {
                auto e = tops(2);
                if (e.size() < 2 || e[0] != T::Int ||
                    !(is_null(e[1]) || is_array_of(e[1], {Type::BOOLEAN, Type::BYTE})))
                    throw Verification(verification_code::baload_operands);
                break;
            }
        }
    }
    void apply(const I::ArrayStore& c) {
        using K = Java::array_kind;
        auto array = [](Type e) { return T{T::Array_type{e}}; };
        switch (c.kind) {
            case K::IA: check({T::Int, T::Int, array(Type::INT)}); break;
            // Top first: the two halves of the long, then the index, then the array.
            case K::LA: check({T::Long2, T::Long1, T::Int, array(Type::LONG)}); break;
            case K::FA: check({T::Float, T::Int, array(Type::FLOAT)}); break;
            case K::DA: check({T::Double2, T::Double1, T::Int, array(Type::DOUBLE)}); break;
            case K::CA: check({T::Int, T::Int, array(Type::CHAR)}); break;
            case K::SA: check({T::Int, T::Int, array(Type::SHORT)}); break;
            case K::AA: {
                auto e = tops(3);
                // e[0] is the value, e[1] the index and e[2] the array.
                if (e.size() < 3 || e[1] != T::Int || !is_array_or_null(e[2])) throw Verification(verification_code::aastore_operands);
                // Any reference value: the element type is checked when the store runs
                // (ArrayStoreException), as the JVM's verifier leaves it.
                if (!is_reference(e[0])) throw Verification(verification_code::aastore_value_not_reference);
                break;
            }
            case K::BA: {
                auto e = tops(3);
                if (e.size() < 3 || e[0] != T::Int || e[1] != T::Int ||
                    !(is_null(e[2]) || is_array_of(e[2], {Type::BOOLEAN, Type::BYTE})))
                    throw Verification(verification_code::bastore_operands);
                break;
            }
        }
    }
    // Two values of the kind, so a long gives {Long2, Long1, Long2, Long1}.
    void apply(const I::Arith& c) {
        auto one = Java::number_kind_slots(c.kind);
        std::vector<T> two = one;
        two.insert(two.end(), one.begin(), one.end());
        check(two);
    }
    void apply(const I::Logic& c) {
        if (c.kind == Java::integer_kind::I)
            check({T::Int, T::Int});
        else
            check({T::Long2, T::Long1, T::Long2, T::Long1});
    }
    void apply(const I::Shift& c) {
        if (c.kind == Java::integer_kind::I)
            check({T::Int, T::Int});
        else
            check({T::Int, T::Long2, T::Long1});
    }
    void apply(const I::If&) { check({T::Int}); }
    void apply(const I::Newarray&) { check({T::Int}); }
    void apply(const I::Anewarray&) { check({T::Int}); }
    void apply(const I::Tableswitch&) { check({T::Int}); }
    void apply(const I::Lookupswitch&) { check({T::Int}); }
    void apply(const I::IfIcmp&) { check({T::Int, T::Int}); }
    void apply(const I::Ifnull&) { check({T::Class_type{object()}}); }
    void apply(const I::Ifnonnull&) { check({T::Class_type{object()}}); }
    void apply(const I::IfAcmpeq&) { check({T::Class_type{object()}, T::Class_type{object()}}); }
    void apply(const I::IfAcmpne&) { check({T::Class_type{object()}, T::Class_type{object()}}); }
    void apply(const I::Invoke& c) {
        const auto& m = c.method;
        std::vector<T> params = Java::parameter_slots(m.parameters);
        if (c.kind == Java::invoke_kind::Static) {
            check(reversed(params));
            return;
        }
        // The receiver lies beneath the parameters. Reversing [receiver, slot-order parameters]
        // puts the last parameter on top.
        std::vector<T> expected{T::Class_type{m.class_name}};
        expected.insert(expected.end(), params.begin(), params.end());
        expected = reversed(expected);
        // Only invokespecial of <init> may take an uninitialised receiver. Every other invoke is
        // checked directly.
        if (c.kind != Java::invoke_kind::Special || m.name != Unicode::of_string("<init>")) {
            check(expected);
            return;
        }
        // Popping exactly the parameter slots exposes the receiver.
        operand_stack below = Stack::pop(static_cast<int>(params.size()), stack_);
        if (!below.is_push()) throw Verification(verification_code::init_without_receiver);
        const T& receiver = below.top();
        if (receiver.is<T::Class_type>()) {
            check(expected);
        } else if (const auto* u = receiver.get_if<T::Uninitialized>()) {
            label pc = u->pc;
            check(expected, Stack::map([pc](const T& t) { return Java::initialize_uninitialized(pc, t); }, stack_));
        } else if (receiver.is<T::Uninitialized_this>()) {
            // The constructor's own this is marked with pc -1, the value initialize_uninitialized
            // takes for it.
            check(expected, Stack::map([](const T& t) { return Java::initialize_uninitialized(-1, t); }, stack_));
        } else {
            throw Verification(verification_code::init_receiver_not_uninitialized);
        }
    }
    void apply(const I::Multianewarray& c) {
        // One int count per dimension. A negative count is treated as zero entries.
        check(std::vector<T>(static_cast<std::size_t>(std::max(c.dimensions, 0)), T::Int));
    }
    void apply(const I::Instanceof&) {
        require_top(is_reference, verification_code::instanceof_not_reference);
    }
    void apply(const I::Checkcast&) {
        require_top(is_reference, verification_code::checkcast_not_reference);
    }
    void apply(const I::Get& c) {
        // A static get takes nothing from the stack, while a virtual get needs a receiver of the
        // declaring class.
        if (c.access == Java::field_access::Virtual) check({T::Class_type{c.field.class_name}});
    }
    void apply(const I::Put& c) {
        std::vector<T> expected;
        if (c.access == Java::field_access::Virtual) expected.push_back(T::Class_type{c.field.class_name});
        auto slots = Java::inferred_slots(c.field.type);
        expected.insert(expected.end(), slots.begin(), slots.end());
        // A constructor may set the fields that its own class declares before it calls the
        // superclass constructor (the outer instance of an inner class is stored so).
        if (c.access == Java::field_access::Virtual) {
            // The receiver is the deepest of the slots + 1 top entries, so e.back() is compared
            // with this class's Uninitialized_this.
            const std::vector<T> e = tops(static_cast<int>(slots.size()) + 1);
            if (e.size() == slots.size() + 1 && e.back() == T{T::Uninitialized_this{c.field.class_name}}) {
                // Only the value is checked in this case, because the receiver cannot pass as an
                // initialised class type.
                check(reversed(slots));
                return;
            }
        }
        check(reversed(expected));
    }
    void apply(const I::Compare& c) {
        using O = Java::compare_op;
        switch (c.op) {
            case O::Lcmp: check({T::Long2, T::Long1, T::Long2, T::Long1}); break;
            case O::Fcmpl:
            case O::Fcmpg: check({T::Float, T::Float}); break;
            case O::Dcmpl:
            case O::Dcmpg: check({T::Double2, T::Double1, T::Double2, T::Double1}); break;
        }
    }
    // Const, Iinc, New, Push, Pop, Ldc, Goto, Jsr, Ret: nothing to check.
    template <class Other>
    void apply(const Other&) {}

    Hierarchy::environment& env;
    const analysis_result& r_;
    const instruction_state& state_;
    operand_stack stack_;
};

// The depths of the stacks of one body, each shared tail walked once: the stacks of
// successive instructions share all but their top entries, and a deep stack walked at
// every instruction would cost its depth there.
class stack_depths {
public:
    // The number of entries; -1 for a stack that is or ends in Unreached.
    int of(const operand_stack& s) {
        std::vector<const void*> above;
        const operand_stack* p = &s;
        int depth = 0;
        while (true) {
            if (!p->is_push()) {
                depth = p->is_unreached() ? -1 : 0;
                break;
            }
            if (auto it = known_.find(p->top_node()); it != known_.end()) {
                depth = it->second;
                break;
            }
            above.push_back(p->top_node());
            p = &p->rest();
        }
        for (std::size_t k = above.size(); k-- > 0;) {
            if (depth >= 0) ++depth;
            known_.emplace(above[k], depth);
        }
        return depth;
    }

private:
    std::unordered_map<const void*, int> known_;
};

}  // namespace

inferred_type resolve_last(Hierarchy::environment& env, const analysis_result& result, const instruction_state& state, const inferred_type& t) {
    return resolve(env, result, state, t, 0);
}

void verify_states(Hierarchy::environment& env, const analysis_result& result) {
    // A body with no instructions has nothing to check.
    if (result.next_table.empty()) return;
    const std::size_t size = std::min({result.instruction_table.size(), result.next_table.size(),
                                       result.state_table.size()});
    // One Jsr anywhere enables placeholder resolution for every instruction.
    bool has_subroutines = false;
    for (const auto& [at, ins] : result.instruction_table.instructions())
        if (ins.get_if<I::Jsr>()) has_subroutines = true;
    stack_depths depths;
    label l = 0;
    // next_table gives the order of the walk, and a negative entry ends it.
    while (l >= 0) {
        if (static_cast<std::size_t>(l) >= size) throw Error("invalid label");
        try {
            // The stack before every reached instruction (and so after every instruction that
            // flows on) must fit in the body's declared max_stack.
            if (depths.of(result.state_table[static_cast<std::size_t>(l)].stack) > result.max_stack)
                throw Verification(verification_code::stack_beyond_max_stack);
            // A checker is built per label, because it binds that label's state and resolved
            // stack.
            checker(env, result, l, has_subroutines).run(result.instruction_table[static_cast<std::size_t>(l)]);
        } catch (Failure& f) {
            f.note_label(l);
            throw;
        }
        l = result.next_table[static_cast<std::size_t>(l)];
    }
}

namespace {

// Runs the work of one member; a failure leaving it names the class and the member.
template <class F>
analysis_result of_member(const Type& this_type, const std::string& name, const std::vector<Type>& parameters,
                          const Type& return_type, F&& work) {
    try {
        return work();
    } catch (Failure& f) {
        // A this type that is not a class gives an empty class name. The member is named with its
        // descriptor, such as <init> with its parameter types.
        f.note_member(this_type.is_class() ? this_type.class_name() : name_path{},
                      name + Assembler::method_descriptor(parameters, return_type));
        throw;
    }
}

}  // namespace

analysis_result verify_method(Hierarchy::environment& env, const Type& this_type, const Java::method_with_code& method) {
    const Java::method_decl& d = method.first;
    const Java::method_code& code = method.second;
    // The name is converted to Shift_JIS only for verbose output and failure notes.
    const std::string name = Unicode::to_sjis(d.name);
    return of_member(this_type, name, d.parameters, d.return_type, [&] {
        if (env.options().verbose) env.out("analyzing method " + name + "\n");
        // The static modifier tells inference whether slot 0 holds this.
        analysis_result r = infer_method_states(env, Java::has_modifier(d.modifiers, Java::Modifier::STATIC), this_type,
                                                d.parameters, code);
        if (env.options().verbose) env.out("verifying method " + name + "\n");
        verify_states(env, r);
        return r;
    });
}

analysis_result verify_constructor(Hierarchy::environment& env, const Type& this_type, const Java::constructor_decl& d) {
    return of_member(this_type, "<init>", d.parameters, d.return_type, [&] {
        analysis_result r = infer_constructor_states(env, this_type, d.parameters, d.code);
        verify_states(env, r);
        return r;
    });
}

analysis_result verify_class_initializer(Hierarchy::environment& env, const Type& this_type,
                                         const Java::class_initializer_decl& d) {
    return of_member(this_type, "<clinit>", d.parameters, d.return_type, [&] {
        // A class initializer is always inferred as static.
        analysis_result r = infer_method_states(env, true, this_type, d.parameters, d.code);
        verify_states(env, r);
        return r;
    });
}

}  // namespace Verifier
