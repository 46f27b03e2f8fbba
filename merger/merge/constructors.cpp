/*
 * Builds the constructors of a merged output class from the input constructors their entries name.
 * make_constructor fetches the input code and, for code taken from an absorbed class, moves its
 * labels up by 10. It then translates the code and, for absorbed code, replaces a java.lang.Object
 * superclass call with a call of the new superclass's constructor using default arguments. When
 * the class has an id field, it inserts the store of the input class's number after that call. The
 * superclass call's position is found again after each rewrite because inserted instructions shift
 * it. Stack and local limits grow to make room for the added code.
 */
#include "merger/merge/constructors.hpp"

#include "merger/merge/merge_safety.hpp"
#include "toolkit/failures.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/java/analysis_types.hpp"

#pragma push_macro("VOID")
#undef VOID

namespace Zelmic {

namespace {

using I = Java::java_instruction;
using Java::Type;

// Gives the zero of the parameter's type: long, float and double get a typed zero constant,
// references get aconst_null, and all other primitive kinds get int 0. Void cannot be an argument
// and throws.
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

const Java::method_code& get_constructor(Hierarchy::environment& env, const name_path& k,
                                         const std::vector<Type>& parameters, const Type& return_type) {
    // Matches parameters and return type exactly among the input class's constructors; no match
    // throws.
    for (const auto& d : env.application_classes().at(k).constructors)
        if (d.return_type == return_type && d.parameters == parameters) return d.code;
    throw Io::Error("get_constructor");
}

// Application classes are read through their class info, so constructors gained by earlier merges
// count. Platform classes contribute their <init> methods with an empty body.
Transformer::method_entry find_null_constructor(const build_context& ctx, const name_path& s) {
    std::vector<Transformer::method_entry> candidates;
    Hierarchy::environment& env = ctx.store.env();
    if (env.is_application_class(s)) {
        candidates = ctx.store.get_class_info(ctx.map, s).constructors;
    } else {
        for (const auto& m : env.get_class_type(s).instance_method)
            if (m.name == u"<init>") candidates.push_back({m.name, m.parameters, m.return_type, m.exceptions, {}});
    }
    const Transformer::method_entry* best = nullptr;
    for (const auto& e : candidates) {
        // Candidates that declare exceptions or take more than five parameters are skipped.
        // Because the comparison is strict, the first of equally short candidates wins.
        if (!e.exceptions.empty() || e.parameters.size() > 5) continue;
        if (best == nullptr || e.parameters.size() < best->parameters.size()) best = &e;
    }
    if (best == nullptr) throw Io::Error("find_null_constructor");
    return *best;
}

namespace {

Java::label max_label(const std::vector<Java::labelled_instruction>& instrs) {
    // Starting at -1 makes the first fresh label 0 for empty code.
    Java::label l = -1;
    for (const auto& li : instrs) l = std::max(l, li.first);
    return l;
}

// Long and double take two stack words, every other type one.
int words(const Type& t) { return (t.kind() == Type::Kind::LONG || t.kind() == Type::Kind::DOUBLE) ? 2 : 1; }

}  // namespace

std::optional<std::size_t> super_call_index(const std::vector<Java::labelled_instruction>& instrs,
                                            std::optional<Java::label> call) {
    if (!call) return std::nullopt;
    for (std::size_t p = 0; p < instrs.size(); ++p) {
        // The first special <init> call at or after the input label is the superclass call;
        // earlier ones belong to objects created before it.
        const auto* invoke = instrs[p].second.get_if<I::Invoke>();
        if (invoke != nullptr && invoke->kind == Java::invoke_kind::Special && invoke->method.name == u"<init>" &&
            instrs[p].first >= *call)
            return p;
    }
    return std::nullopt;
}

std::vector<Java::labelled_instruction> replace_super_call(const build_context& ctx, const name_path& c,
                                                           const name_path& new_super,
                                                           const std::vector<Java::labelled_instruction>& instrs,
                                                           std::optional<std::size_t> call, int* extra_stack) {
    if (instrs.empty()) throw Io::Error("replace_super_call: constructor not found");
    if (!call) return instrs;
    // `call` comes from super_call_index, which only returns positions of Invoke instructions.
    const Java::method_ref& target = instrs[*call].second.get_if<I::Invoke>()->method;
    // A call of the built class's own constructor (an absorbed subclass calling the survivor,
    // or another constructor of the absorbed class) or of the superclass they share stays as
    // it is, with its arguments.
    if (target.class_name == c || target.class_name == new_super) return instrs;
    // Only java.lang.Object's constructor is replaced: its object is the receiver already on
    // the stack, and the new superclass's constructor gets default arguments.
    if (target.class_name != Hierarchy::object_class_name || !target.parameters.empty())
        throw Io::Error("replace_super_call");
    Transformer::method_entry e = find_null_constructor(ctx, new_super);
    std::vector<Java::labelled_instruction> out(instrs.begin(), instrs.begin() + static_cast<std::ptrdiff_t>(*call));
    Java::label at = instrs[*call].first;
    Java::label fresh = max_label(instrs) + 1;
    int stack = 0;
    for (const Type& p : e.parameters) {
        out.emplace_back(at, default_value(p));
        at = fresh++;
        stack += words(p);
    }
    out.emplace_back(at, I::Invoke{Java::invoke_kind::Special, {new_super, e.name, e.parameters, e.return_type}});
    out.insert(out.end(), instrs.begin() + static_cast<std::ptrdiff_t>(*call) + 1, instrs.end());
    if (extra_stack != nullptr) *extra_stack = stack;
    return out;
}

std::vector<Java::labelled_instruction> insert_class_id_store(const name_path& c, int number, const ustring& id,
                                                              const std::vector<Java::labelled_instruction>& instrs,
                                                              std::optional<std::size_t> call) {
    if (!call) return instrs;
    // Copies up to and including the superclass call, since the field can only be stored once the
    // object is initialised.
    std::vector<Java::labelled_instruction> out(instrs.begin(), instrs.begin() + static_cast<std::ptrdiff_t>(*call) + 1);
    Java::label fresh = max_label(instrs) + 1;
    // Pushes the receiver, then the number (numbers below 6 use Const, larger ones use Push), then
    // stores into the int id field.
    out.emplace_back(fresh, I::Aload{{0}});
    if (number < 6)
        out.emplace_back(fresh + 1, I::Const{Java::number_kind::I, number});
    else
        out.emplace_back(fresh + 1, I::Push{number});
    out.emplace_back(fresh + 2, I::Put{Java::field_access::Virtual, {c, id, Type::INT}});
    out.insert(out.end(), instrs.begin() + static_cast<std::ptrdiff_t>(*call) + 1, instrs.end());
    return out;
}

Java::constructor_decl make_constructor(const build_context& ctx, const name_path& c,
                                        const Transformer::class_info& info, const std::optional<ustring>& id,
                                        const Transformer::method_entry& entry) {
    const Transformer::single_body* b = std::get_if<Transformer::single_body>(&entry.body);
    // An extended body carries the single body whose code is used.
    if (const auto* e = std::get_if<Transformer::extended_body>(&entry.body)) b = &e->body;
    if (b == nullptr) throw Io::Error("make_constructor");
    const name_path& k = b->class_name;
    Java::method_code code = get_constructor(ctx.store.env(), k, b->parameters, b->return_type);
    std::optional<Java::label> super_call = find_super_call(ctx.store.env(), k, b->parameters, code);
    if (k != c) {
        // super_call is moved by the same 10 so that it still points at the relocated call.
        code = Java::relocate_code(10, code);
        if (super_call) *super_call += 10;
    }
    // The number stored is that of the input class the code came from, not of the built class.
    int number = ctx.numbers.at(k);
    auto instrs = translate_code(ctx.store.env(), ctx.translations, ctx.map, code.instructions);
    int extra_stack = 0;
    if (k != c)
        instrs = replace_super_call(ctx, c, info.super_class, instrs, super_call_index(instrs, super_call), &extra_stack);
    // The index is searched again because replace_super_call may have inserted arguments before
    // the call.
    if (id) instrs = insert_class_id_store(c, number, *id, instrs, super_call_index(instrs, super_call));

    Java::constructor_decl d;
    d.modifiers = {Java::Modifier::PUBLIC};
    d.return_type = entry.return_type;
    d.parameters = entry.parameters;
    d.exceptions = entry.exceptions;
    d.code.instructions = std::move(instrs);
    // The words added are room for the code a merge adds; a constructor near the class file's
    // limits belongs to a class that is not merged (constructors_fit_merge), whose code gains
    // nothing, so the room stops at the limit.
    d.code.max_stack = std::min(code.max_stack + std::max(3, extra_stack + 1), largest_code_words);
    // The merged constructors' distinguishing parameters can outgrow the three words added.
    d.code.max_local = std::max(std::min(code.max_local + 3, largest_code_words),
                                1 + static_cast<int>(Java::parameter_slots(entry.parameters).size()));
    // The handlers come from the possibly relocated code, with their catch classes renamed through
    // the merge map.
    d.code.handlers = translate_handlers(ctx.map, code.handlers);
    return d;
}

}  // namespace Zelmic

#pragma pop_macro("VOID")
