#include "merger/merge/constructors.hpp"

#include "toolkit/failures.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"

#pragma push_macro("VOID")
#undef VOID

namespace Zelmic {

namespace {

using I = Java::java_instruction;
using Java::Type;

bool is_special_call(const Java::java_instruction& i) {
    const auto* invoke = i.get_if<I::Invoke>();
    return invoke != nullptr && invoke->kind == Java::invoke_kind::Special;
}

bool is_return(const Java::java_instruction& i) {
    return i.is_constant() && std::get<0>(i.value) == I::Simple::Return;
}

Java::java_instruction default_value(const Type& t) {
    using K = Java::number_kind;
    switch (t.kind()) {
        case Type::Kind::VOID: throw Io::Error("replace_super_call");
        case Type::Kind::LONG: return I::Const{K::L, 0};
        case Type::Kind::FLOAT: return I::Const{K::F, 0};
        case Type::Kind::DOUBLE: return I::Const{K::D, 0};
        case Type::Kind::CLASS:
        case Type::Kind::ARRAY: return I::Simple::Aconst_null;
        default: return I::Const{K::I, 0};
    }
}

}  // namespace

const Java::method_code& get_constructor(const name_path& k, const std::vector<Type>& parameters,
                                         const Type& return_type) {
    for (const auto& d : Hierarchy::application_classes.at(k).constructors)
        if (d.return_type == return_type && d.parameters == parameters) return d.code;
    throw Io::Error("get_constructor");
}

Transformer::method_entry find_null_constructor(const build_context& ctx, const name_path& s) {
    std::vector<Transformer::method_entry> candidates;
    if (Hierarchy::is_application_class(s)) {
        candidates = ctx.store.get_class_info(ctx.map, s).constructors;
    } else {
        for (const auto& m : Hierarchy::get_class_type(s).instance_method)
            if (m.name == u"<init>") candidates.push_back({m.name, m.parameters, m.return_type, m.exceptions, {}});
    }
    const Transformer::method_entry* best = nullptr;
    for (const auto& e : candidates) {
        if (!e.exceptions.empty() || e.parameters.size() > 5) continue;
        if (best == nullptr || e.parameters.size() < best->parameters.size()) best = &e;
    }
    if (best == nullptr) throw Io::Error("find_null_constructor");
    return *best;
}

std::vector<Java::labelled_instruction> replace_super_call(const build_context& ctx, const name_path& c,
                                                           const name_path& new_super,
                                                           const std::vector<Java::labelled_instruction>& instrs) {
    if (instrs.empty()) throw Io::Error("replace_super_call: constructor not found");
    auto call = std::find_if(instrs.begin(), instrs.end(), [](const auto& li) { return is_special_call(li.second); });
    if (call == instrs.end()) return instrs;
    if (call->second.get_if<I::Invoke>()->method.class_name == c) return instrs;
    Transformer::method_entry e = find_null_constructor(ctx, new_super);
    std::vector<Java::labelled_instruction> out{{0, I::Aload{{0}}}};
    Java::label l = 0;
    for (const Type& p : e.parameters) out.emplace_back(l++, default_value(p));
    out.emplace_back(l, I::Invoke{Java::invoke_kind::Special, {new_super, e.name, e.parameters, e.return_type}});
    out.insert(out.end(), call + 1, instrs.end());
    return out;
}

std::vector<Java::labelled_instruction> insert_class_id_store(const name_path& c, int number, const ustring& id,
                                                              const std::vector<Java::labelled_instruction>& instrs) {
    std::vector<Java::labelled_instruction> out;
    out.reserve(instrs.size() + 3);
    bool done = false;
    for (const auto& li : instrs) {
        bool after = !done && is_special_call(li.second);
        bool before = !done && !after && is_return(li.second);
        if (after) out.push_back(li);
        if (after || before) {
            out.emplace_back(li.first, I::Aload{{0}});
            if (number < 6)
                out.emplace_back(li.first, I::Const{Java::number_kind::I, number});
            else
                out.emplace_back(li.first, I::Push{number});
            out.emplace_back(li.first, I::Put{Java::field_access::Virtual, {c, id, Type::INT}});
            done = true;
        }
        if (!after) out.push_back(li);
    }
    return out;
}

Java::constructor_decl make_constructor(const build_context& ctx, const name_path& c,
                                        const Transformer::class_info& info, const std::optional<ustring>& id,
                                        const Transformer::method_entry& entry) {
    const Transformer::single_body* b = std::get_if<Transformer::single_body>(&entry.body);
    if (const auto* e = std::get_if<Transformer::extended_body>(&entry.body)) b = &e->body;
    if (b == nullptr) throw Io::Error("make_constructor");
    const name_path& k = b->class_name;
    Java::method_code code = get_constructor(k, b->parameters, b->return_type);
    if (k != c) code = Java::relocate_code(10, code);
    int number = ctx.numbers.at(k);
    auto instrs = translate_code(ctx.translations, ctx.map, code.instructions);
    if (k != c) instrs = replace_super_call(ctx, c, info.super_class, instrs);
    if (id) instrs = insert_class_id_store(c, number, *id, instrs);

    Java::constructor_decl d;
    d.modifiers = {Java::Modifier::PUBLIC};
    d.return_type = entry.return_type;
    d.parameters = entry.parameters;
    d.exceptions = entry.exceptions;
    d.code.instructions = std::move(instrs);
    d.code.max_stack = code.max_stack + 3;
    d.code.max_local = code.max_local + 3;
    d.code.handlers = translate_handlers(ctx.map, code.handlers);
    return d;
}

}  // namespace Zelmic

#pragma pop_macro("VOID")
