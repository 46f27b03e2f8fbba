/*
 * Tests on the input classes' bytecode that decide whether a class may take part in a merge. They
 * cover where a constructor calls its superclass constructor, whether constructors leave room for
 * added code, and whether constructors or a whole superclass chain are quiet. They also cover
 * whether a class initializer can have effects, and which body a method call on a class reaches
 * once classes are renamed through a merge map. The constructor tests share constructor_call and
 * find_super_call. The chain tests walk superclass names until java.lang.Object, a self-named
 * superclass or a step guard.
 */
#include "merger/merge/merge_safety.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/java/analysis_types.hpp"
#include "toolkit/java/code.hpp"
#include "toolkit/verifier/inference.hpp"

#pragma push_macro("VOID")
#undef VOID

namespace Zelmic {

namespace {

using I = Java::java_instruction;
// Constructors are named <init> in the bytecode; constructor_call matches invocations of that
// name.
const ustring init_name = u"<init>";

// Returns the invoke only for a special invocation of <init>, so this(...), super(...) and calls
// on objects made by new all match; any other instruction gives nullptr.
const I::Invoke* constructor_call(const I& i) {
    const auto* invoke = i.get_if<I::Invoke>();
    if (invoke == nullptr || invoke->kind != Java::invoke_kind::Special || invoke->method.name != init_name)
        return nullptr;
    return invoke;
}

// Counts operand stack words: long and double take two, every other type one. For example, (int,
// long, Object) gives 4. find_super_call uses this as the depth of the receiver below the
// arguments.
int words(const std::vector<Java::Type>& types) {
    int n = 0;
    for (const Java::Type& t : types) n += (t.kind() == Java::Type::Kind::LONG || t.kind() == Java::Type::Kind::DOUBLE) ? 2 : 1;
    return n;
}

// The position of the super call in the body's list, or the list's size.
std::size_t super_call_position(Hierarchy::environment& env, const name_path& k, const Java::constructor_decl& d) {
    // The label is mapped to its index in the instruction list. With no super call, or a label
    // missing from the list, the size is returned, so stores_before_super_call scans the whole
    // body.
    std::optional<Java::label> l = find_super_call(env, k, d.parameters, d.code);
    const auto& is = d.code.instructions;
    if (!l) return is.size();
    for (std::size_t p = 0; p < is.size(); ++p)
        if (is[p].first == *l) return p;
    return is.size();
}

// Int constant 0, a pushed 0 and aconst_null count as zero values, which quiet_constructors lets a
// constructor push.
bool is_zero_constant(const I& i) {
    if (const auto* c = i.get_if<I::Const>()) return c->value == 0;
    if (const auto* p = i.get_if<I::Push>()) return p->value == 0;
    return i.is_constant() && std::get<0>(i.value) == I::Simple::Aconst_null;
}

}  // namespace

// Throwable itself counts as an exception class; for any other class the environment's subclass
// test decides.
bool is_exception_class(Hierarchy::environment& env, const name_path& c) {
    return c != Java::java_lang_throwable() ? env.is_subclass(c, Java::java_lang_throwable()) : true;
}

std::optional<Java::label> find_super_call(Hierarchy::environment& env, const name_path& k,
                                           const std::vector<Java::Type>& parameters, const Java::method_code& code) {
    const auto& is = code.instructions;
    // A body with no <init> call has no super call, and the type inference is skipped.
    if (std::none_of(is.begin(), is.end(), [](const auto& li) { return constructor_call(li.second) != nullptr; }))
        return std::nullopt;
    // Stack states are inferred for the body run as a constructor of k with these parameters; each
    // state is indexed by label.
    Verifier::analysis_result r = Verifier::infer_method_states(env, false, Java::Type::CLASS(k), parameters, code);
    for (const auto& [l, instr] : is) {
        const I::Invoke* call = constructor_call(instr);
        if (call == nullptr) continue;
        // A label outside the state table has no inferred state and is skipped.
        if (l < 0 || static_cast<std::size_t>(l) >= r.state_table.size()) continue;
        std::vector<Java::inferred_type> stack = Verifier::Stack::entries(r.state_table[static_cast<std::size_t>(l)].stack).first;
        // The entry this many words down, past the arguments, is taken as the call's receiver. The
        // first call in list order whose receiver is not marked Uninitialized is returned.
        std::size_t depth = static_cast<std::size_t>(words(call->method.parameters));
        if (depth >= stack.size()) continue;  // unreached
        // The constructor's own object is not one created by new in the body.
        if (!std::holds_alternative<Java::inferred_type::Uninitialized>(stack[depth].value)) return l;
    }
    return std::nullopt;
}

bool constructors_fit_merge(Hierarchy::environment& env, const name_path& k) {
    // A replacement superclass call pushes the object and five arguments of two words at
    // most; the class number store pushes two words.
    constexpr int added_stack = 1 + 5 * 2;
    // Three extra local slots must also fit below largest_code_words.
    constexpr int added_locals = 3;
    const Java::java_class* c = env.application_classes().find(k);
    // A class that is not an application class has no constructor bodies to enlarge, so it counts
    // as fitting.
    if (c == nullptr) return true;
    return std::all_of(c->constructors.begin(), c->constructors.end(), [](const Java::constructor_decl& d) {
        // A single constructor that is too close to the limit makes the whole class fail.
        return d.code.max_stack <= largest_code_words - added_stack && d.code.max_local <= largest_code_words - added_locals;
    });
}

bool stores_before_super_call(Hierarchy::environment& env, const name_path& k) {
    // k must be an application class, since it is looked up with at. Any field store, static or
    // instance, that comes before the super call counts.
    for (const auto& d : env.application_classes().at(k).constructors) {
        std::size_t end = super_call_position(env, k, d);
        for (std::size_t p = 0; p < end; ++p)
            if (d.code.instructions[p].second.is<I::Put>()) return true;
    }
    return false;
}

// A virtual or interface call anywhere in any constructor counts. Static and special calls do not.
bool constructors_call_methods(Hierarchy::environment& env, const name_path& k) {
    for (const auto& d : env.application_classes().at(k).constructors)
        for (const auto& [l, i] : d.code.instructions)
            if (const auto* invoke = i.get_if<I::Invoke>())
                if (invoke->kind == Java::invoke_kind::Virtual || invoke->kind == Java::invoke_kind::Interface)
                    return true;
    return false;
}

bool chain_calls_methods(Hierarchy::environment& env, const name_path& c) {
    name_path k = c;
    // Walks from c up the superclasses while they are application classes. It stops at a class
    // that names itself as superclass, and the guard caps a cyclic chain at 100000 steps. Leaving
    // the application classes ends the walk with false.
    for (int guard = 0; env.is_application_class(k) && guard < 100000; ++guard) {
        if (constructors_call_methods(env, k)) return true;
        const name_path& next = env.application_classes().at(k).super_class;
        if (next == k) break;
        k = next;
    }
    return false;
}

bool quiet_constructors(Hierarchy::environment& env, const name_path& k) {
    const Java::java_class& c = env.application_classes().at(k);
    for (const auto& d : c.constructors) {
        for (const auto& [l, i] : d.code.instructions) {
            // An instruction is allowed only if it is a Load or Aload, a zero constant, return,
            // nop, an instance field store, or a constructor call on k or its direct superclass. A
            // non-zero constant, a static store or any other call makes the class not quiet.
            if (i.is<I::Load>() || i.is<I::Aload>() || is_zero_constant(i)) continue;
            if (i.is_constant() && std::get<0>(i.value) == I::Simple::Return) continue;
            if (i.is_constant() && std::get<0>(i.value) == I::Simple::Nop) continue;
            if (const auto* put = i.get_if<I::Put>()) {
                if (put->access == Java::field_access::Virtual) continue;
                return false;
            }
            if (const auto* call = constructor_call(i)) {
                // Both this(...) and the superclass call are allowed here. quiet_constructor_chain
                // checks the superclass's own constructors separately.
                if (call->method.class_name == k || call->method.class_name == c.super_class) continue;
                return false;
            }
            return false;
        }
    }
    return true;
}

// Succeeds only on reaching java.lang.Object with every class on the way quiet. A platform class
// other than Object, a self-named superclass or an exhausted guard fails.
bool quiet_constructor_chain(Hierarchy::environment& env, const name_path& s) {
    name_path k = s;
    for (int guard = 0; guard < 100000; ++guard) {
        if (k == Java::java_lang_object()) return true;
        if (!env.is_application_class(k)) return false;
        if (!quiet_constructors(env, k)) return false;
        const Java::java_class& c = env.application_classes().at(k);
        if (c.super_class == k) return false;
        k = c.super_class;
    }
    return false;
}

namespace {

// What the checker below knows of one stack entry of a class initializer.
struct known_value {
    enum class kind { other, int_constant, string_constant, null, fresh_array } what = kind::other;
    // Operand stack words: 2 for a long or double entry.
    int words = 1;
    int value = 0;      // an int constant's value, a fresh array's length
    Java::Type type{};  // a fresh array's type
};

bool is_wide(const Java::Type& t) { return t.kind() == Java::Type::Kind::LONG || t.kind() == Java::Type::Kind::DOUBLE; }

// Whether the value may go into an element of the fresh array without an ArrayStoreException.
bool fits_array(const known_value& v, const Java::Type& array) {
    if (array.kind() != Java::Type::Kind::ARRAY) return false;
    const Java::Type element = array.element();
    // Null fits only reference element types. A fresh array needs exactly the element type, and a
    // string fits only String or Object arrays. Any other value fits only primitive arrays,
    // because a reference value read from a field has an untracked type.
    if (v.what == known_value::kind::null) return element.kind() == Java::Type::Kind::CLASS || element.kind() == Java::Type::Kind::ARRAY;
    if (v.what == known_value::kind::fresh_array) return v.type == element;
    if (v.what == known_value::kind::string_constant)
        return element == Java::Type::CLASS(Java::java_lang_string()) || element == Java::Type::CLASS(Java::java_lang_object());
    return element.kind() != Java::Type::Kind::CLASS && element.kind() != Java::Type::Kind::ARRAY;
}

}  // namespace

bool class_initializer_has_effects(Hierarchy::environment& env, const name_path& k) {
    const Java::java_class& c = env.application_classes().at(k);
    if (!c.class_initializer) return false;
    // The initializer is run straight through on a model of its stack: it may only compute
    // constants, read and write its own class's static fields and fill arrays that it creates
    // with constant lengths at constant indexes, so that it neither can throw nor touch anything
    // outside its class, and whenever it runs it leaves the same values. A branch, a call
    // (apart from a platform class's constructor without arguments), another class's field or
    // anything that may throw makes it one with effects.
    std::vector<known_value> stack;
    using K = known_value::kind;
    // pop gives nullopt on an empty stack, and every caller then reports effects, so an
    // underflowing body never counts as quiet.
    auto pop = [&]() -> std::optional<known_value> {
        if (stack.empty()) return std::nullopt;
        known_value v = stack.back();
        stack.pop_back();
        return v;
    };
    // push records no array type; only the two array creations push an entry with a type.
    auto push = [&](K what, int words = 1, int value = 0) { stack.push_back({what, words, value, {}}); };
    // Instructions are taken in list order as one straight run. Any instruction not handled below,
    // a branch for instance, returns true.
    for (const auto& [l, i] : c.class_initializer->code.instructions) {
        if (i.is_constant()) {
            switch (std::get<0>(i.value)) {
                case I::Simple::Nop: continue;
                case I::Simple::Aconst_null: push(K::null); continue;
                // The narrowed value becomes other, so a constant passed through i2b no longer
                // serves as an array length or index.
                case I::Simple::I2b:
                case I::Simple::I2c:
                case I::Simple::I2s:
                    if (!pop()) return true;
                    push(K::other);
                    continue;
                // The first return ends the run with no effects; anything after it is not checked.
                case I::Simple::Return: return false;
                case I::Simple::Dup:
                    // Only a one-word entry may be duplicated. A copy of a fresh array keeps its
                    // length and type, so the new-array, dup, index, value, store pattern can be
                    // followed.
                    if (stack.empty() || stack.back().words != 1) return true;
                    stack.push_back(stack.back());
                    continue;
                default: return true;
            }
        }
        if (const auto* n = i.get_if<I::Const>()) {
            bool wide = n->kind == Java::number_kind::L || n->kind == Java::number_kind::D;
            // Only int constants keep their value. Long, float and double constants become other
            // with their width; for example, iconst_3 pushes int_constant 3.
            push(n->kind == Java::number_kind::I ? K::int_constant : K::other, wide ? 2 : 1, n->value);
        } else if (const auto* n = i.get_if<I::Push>()) {
            push(K::int_constant, 1, n->value);
        } else if (const auto* ldc = i.get_if<I::Ldc>()) {
            using C = Java::constant_value;
            if (ldc->constant.is<C::String>())
                push(K::string_constant);
            else if (ldc->constant.is<C::Long>() || ldc->constant.is<C::Double>())
                push(K::other, 2);
            else if (ldc->constant.is<C::Int>() || ldc->constant.is<C::Float>())
                push(K::other);
            else
                return true;
        } else if (const auto* get = i.get_if<I::Get>()) {
            // Only static reads of k's own fields are allowed, and the value read is unknown.
            if (get->access != Java::field_access::Static || get->field.class_name != k) return true;
            push(K::other, is_wide(get->field.type) ? 2 : 1);
        } else if (const auto* put = i.get_if<I::Put>()) {
            if (put->access != Java::field_access::Static || put->field.class_name != k || !pop()) return true;
        } else if (const auto* a = i.get_if<I::Arith>()) {
            // Integer division and remainder throw for a zero divisor.
            bool integral = a->kind == Java::number_kind::I || a->kind == Java::number_kind::L;
            if (integral && (a->op == Java::arith_op::Div || a->op == Java::arith_op::Rem)) return true;
            auto x = pop();
            auto y = pop();
            if (!x || !y) return true;
            // The result takes the width of the first operand popped.
            push(K::other, x->words);
        } else if (const auto* g = i.get_if<I::Logic>()) {
            auto x = pop();
            if (!x || !pop()) return true;
            push(K::other, g->kind == Java::integer_kind::L ? 2 : 1);
        } else if (i.is<I::Shift>()) {
            // The shift amount is on top with the value below it, and the result keeps the value's
            // width.
            auto amount = pop();
            auto x = pop();
            if (!amount || !x) return true;
            push(K::other, x->words);
        } else if (i.is<I::Neg>()) {
            auto x = pop();
            if (!x) return true;
            push(K::other, x->words);
        } else if (const auto* v = i.get_if<I::Convert>()) {
            if (!pop()) return true;
            bool wide = v->to == Java::number_kind::L || v->to == Java::number_kind::D;
            push(K::other, wide ? 2 : 1);
        } else if (const auto* a = i.get_if<I::Newarray>()) {
            auto n = pop();
            // The length must be a known non-negative int constant, so creating the array cannot
            // throw.
            if (!n || n->what != K::int_constant || n->value < 0) return true;
            stack.push_back({K::fresh_array, 1, n->value, Java::Type::ARRAY(a->element)});
        } else if (const auto* a = i.get_if<I::Anewarray>()) {
            auto n = pop();
            if (!n || n->what != K::int_constant || n->value < 0) return true;
            stack.push_back({K::fresh_array, 1, n->value, Java::Type::ARRAY(a->element)});
        } else if (i.is<I::ArrayStore>()) {
            auto value = pop();
            auto index = pop();
            auto array = pop();
            // The index must be a constant within the fresh array's length. For a length of 3,
            // indexes 0 to 2 pass, while 3 or an unknown index counts as an effect.
            if (!value || !index || !array || array->what != K::fresh_array || index->what != K::int_constant ||
                index->value < 0 || index->value >= array->value || !fits_array(*value, array->type))
                return true;
        } else if (const auto* n = i.get_if<I::New>()) {
            // New of an application class counts as an effect. A platform class's new pushes an
            // unknown value, and its constructor call below pops one copy of it.
            if (env.is_application_class(n->class_name)) return true;
            push(K::other);
        } else if (const auto* call = constructor_call(i)) {
            // A platform object made with nothing to go wrong: a constructor without arguments.
            if (env.is_application_class(call->method.class_name) || !call->method.parameters.empty() || !pop())
                return true;
        } else {
            return true;
        }
    }
    return false;
}

std::optional<inherited_body> body_run_by(Hierarchy::environment& env,
                                          const std::vector<std::pair<name_path, name_path>>& m, const name_path& k,
                                          const ustring& name, const std::vector<Java::Type>& parameters,
                                          const Java::Type& return_type) {
    // Searches from k upward for the first instance method with this name and these parameter and
    // return types. The types of an application class's declaration are first renamed through m.
    // The result gives the declaring class and whether that body is abstract.
    name_path s = k;
    for (int guard = 0; guard < 100000; ++guard) {
        const Hierarchy::ClassType& t = env.get_class_type(s);
        bool application = env.is_application_class(s);
        for (const auto& d : t.instance_method) {
            if (d.name != name || d.parameters.size() != parameters.size()) continue;
            // Platform classes name no application class: their types need no renaming.
            bool same = application ? Java::rename_classes_in_type(m, d.return_type) == return_type
                                    : d.return_type == return_type;
            for (std::size_t p = 0; same && p < parameters.size(); ++p)
                same = (application ? Java::rename_classes_in_type(m, d.parameters[p]) : d.parameters[p]) ==
                       parameters[p];
            if (same) return inherited_body{s, Java::has_modifier(d.modifiers, Java::Modifier::ABSTRACT)};
        }
        // The search stops at java.lang.Object, an empty or self-named superclass, or after 100000
        // steps, and then gives nullopt.
        if (s == Java::java_lang_object() || t.super_class_name.empty() || t.super_class_name == s) break;
        s = t.super_class_name;
    }
    return std::nullopt;
}

bool inherited_bodies_stay(
    Hierarchy::environment& env, const std::vector<std::pair<name_path, name_path>>& m, const name_path& c,
    const std::vector<std::pair<ustring, std::pair<std::vector<Java::Type>, Java::Type>>>& methods) {
    // Checks every application class that substitute maps onto c and that env.is_class accepts.
    // For each listed method, a concrete inherited body must be declared in a class that also maps
    // onto c. If A and B both end in c and B inherits the body from A, the test passes; a body
    // from a superclass P outside c makes it fail.
    for (const name_path& k : env.application_classes().names()) {
        if (Java::substitute(m, k) != c || !env.is_class(k)) continue;
        for (const auto& [name, types] : methods) {
            std::optional<inherited_body> b = body_run_by(env, m, k, name, types.first, types.second);
            if (b && !b->is_abstract && Java::substitute(m, b->declarer) != c) return false;
        }
    }
    return true;
}

}  // namespace Zelmic

#pragma pop_macro("VOID")
