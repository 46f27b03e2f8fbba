#include "merger/merge/merge_safety.hpp"

#include <algorithm>

#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/java/analysis_types.hpp"
#include "toolkit/verifier/inference.hpp"

#pragma push_macro("VOID")
#undef VOID

namespace Zelmic {

namespace {

using I = Java::java_instruction;
const ustring init_name = u"<init>";

const I::Invoke* constructor_call(const I& i) {
    const auto* invoke = i.get_if<I::Invoke>();
    if (invoke == nullptr || invoke->kind != Java::invoke_kind::Special || invoke->method.name != init_name)
        return nullptr;
    return invoke;
}

int words(const std::vector<Java::Type>& types) {
    int n = 0;
    for (const Java::Type& t : types) n += (t.kind() == Java::Type::Kind::LONG || t.kind() == Java::Type::Kind::DOUBLE) ? 2 : 1;
    return n;
}

// The position of the super call in the body's list, or the list's size.
std::size_t super_call_position(const name_path& k, const Java::constructor_decl& d) {
    std::optional<Java::label> l = find_super_call(k, d.parameters, d.code);
    const auto& is = d.code.instructions;
    if (!l) return is.size();
    for (std::size_t p = 0; p < is.size(); ++p)
        if (is[p].first == *l) return p;
    return is.size();
}

bool is_zero_constant(const I& i) {
    if (const auto* c = i.get_if<I::Const>()) return c->value == 0;
    if (const auto* p = i.get_if<I::Push>()) return p->value == 0;
    return i.is_constant() && std::get<0>(i.value) == I::Simple::Aconst_null;
}

}  // namespace

bool is_exception_class(const name_path& c) {
    return c != Java::java_lang_throwable() ? Hierarchy::is_subclass(c, Java::java_lang_throwable()) : true;
}

std::optional<Java::label> find_super_call(const name_path& k, const std::vector<Java::Type>& parameters,
                                           const Java::method_code& code) {
    const auto& is = code.instructions;
    if (std::none_of(is.begin(), is.end(), [](const auto& li) { return constructor_call(li.second) != nullptr; }))
        return std::nullopt;
    Verifier::analysis_result r = Verifier::infer_method_states(false, Java::Type::CLASS(k), parameters, code);
    for (const auto& [l, instr] : is) {
        const I::Invoke* call = constructor_call(instr);
        if (call == nullptr) continue;
        if (l < 0 || static_cast<std::size_t>(l) >= r.state_table.size()) continue;
        std::vector<Java::inferred_type> stack = Verifier::Stack::entries(r.state_table[static_cast<std::size_t>(l)].stack).first;
        std::size_t depth = static_cast<std::size_t>(words(call->method.parameters));
        if (depth >= stack.size()) continue;  // unreached
        // The constructor's own object is not one created by new in the body.
        if (!std::holds_alternative<Java::inferred_type::Uninitialized>(stack[depth].value)) return l;
    }
    return std::nullopt;
}

bool constructors_fit_merge(const name_path& k) {
    // A replacement superclass call pushes the object and five arguments of two words at
    // most; the class number store pushes two words.
    constexpr int added_stack = 1 + 5 * 2;
    constexpr int added_locals = 3;
    const Java::java_class* c = Hierarchy::application_classes.find(k);
    if (c == nullptr) return true;
    return std::all_of(c->constructors.begin(), c->constructors.end(), [](const Java::constructor_decl& d) {
        return d.code.max_stack <= largest_code_words - added_stack && d.code.max_local <= largest_code_words - added_locals;
    });
}

bool stores_before_super_call(const name_path& k) {
    for (const auto& d : Hierarchy::application_classes.at(k).constructors) {
        std::size_t end = super_call_position(k, d);
        for (std::size_t p = 0; p < end; ++p)
            if (d.code.instructions[p].second.is<I::Put>()) return true;
    }
    return false;
}

bool constructors_call_methods(const name_path& k) {
    for (const auto& d : Hierarchy::application_classes.at(k).constructors)
        for (const auto& [l, i] : d.code.instructions)
            if (const auto* invoke = i.get_if<I::Invoke>())
                if (invoke->kind == Java::invoke_kind::Virtual || invoke->kind == Java::invoke_kind::Interface)
                    return true;
    return false;
}

bool chain_calls_methods(const name_path& c) {
    name_path k = c;
    for (int guard = 0; Hierarchy::is_application_class(k) && guard < 100000; ++guard) {
        if (constructors_call_methods(k)) return true;
        const name_path& next = Hierarchy::application_classes.at(k).super_class;
        if (next == k) break;
        k = next;
    }
    return false;
}

bool quiet_constructor_chain(const name_path& s) {
    name_path k = s;
    for (int guard = 0; guard < 100000; ++guard) {
        if (k == Java::java_lang_object()) return true;
        if (!Hierarchy::is_application_class(k)) return false;
        const Java::java_class& c = Hierarchy::application_classes.at(k);
        for (const auto& d : c.constructors) {
            for (const auto& [l, i] : d.code.instructions) {
                if (i.is<I::Load>() || i.is<I::Aload>() || is_zero_constant(i)) continue;
                if (i.is_constant() && std::get<0>(i.value) == I::Simple::Return) continue;
                if (i.is_constant() && std::get<0>(i.value) == I::Simple::Nop) continue;
                if (const auto* put = i.get_if<I::Put>()) {
                    if (put->access == Java::field_access::Virtual) continue;
                    return false;
                }
                if (const auto* call = constructor_call(i)) {
                    if (call->method.class_name == k || call->method.class_name == c.super_class) continue;
                    return false;
                }
                return false;
            }
        }
        if (c.super_class == k) return false;
        k = c.super_class;
    }
    return false;
}

bool class_initializer_has_effects(const name_path& k) {
    const Java::java_class& c = Hierarchy::application_classes.at(k);
    if (!c.class_initializer) return false;
    for (const auto& [l, i] : c.class_initializer->code.instructions) {
        if (const auto* invoke = i.get_if<I::Invoke>()) {
            if (constructor_call(i) != nullptr && !Hierarchy::is_application_class(invoke->method.class_name)) continue;
            return true;
        }
        if (const auto* n = i.get_if<I::New>())
            if (Hierarchy::is_application_class(n->class_name)) return true;
        if (const auto* put = i.get_if<I::Put>())
            if (put->field.class_name != k) return true;
        if (const auto* get = i.get_if<I::Get>())
            if (get->access == Java::field_access::Static && get->field.class_name != k &&
                Hierarchy::is_application_class(get->field.class_name))
                return true;
    }
    return false;
}

}  // namespace Zelmic

#pragma pop_macro("VOID")
