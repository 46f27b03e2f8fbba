/*
 * Builds the classes that come out of a merge. make_class turns a class's merged description from
 * the store into a class with public fields, constructors, public static methods, instance methods
 * and one class initializer; rebuild_interface copies an interface with its types renamed through
 * the map. Method bodies are taken from the input application classes and translated through the
 * context's translations and map, with stack and local room added for the code the merge inserts.
 * An instance method with bodies from several input classes becomes one method that reads the
 * object's int class-number field and jumps through a lookupswitch to the body of that number. The
 * merged classes' class initializers are chained into one, and check_distinct_members rejects a
 * built class that declares the same field or method twice.
 */
#include "merger/merge/merged_classes.hpp"

#include <algorithm>
#include <string>
#include <tuple>
#include <unordered_set>

#include "merger/merge/merge_safety.hpp"
#include "toolkit/failures.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/java/printers.hpp"

#pragma push_macro("VOID")
#undef VOID

namespace Zelmic {

namespace {

using I = Java::java_instruction;
using Java::Modifier;
using Java::Type;
using Transformer::method_entry;

// Each type with its class names replaced through the merge map, in the same order.
std::vector<Type> renamed_types(const merge_map& m, const std::vector<Type>& types) {
    std::vector<Type> out;
    for (const Type& t : types) out.push_back(Java::rename_classes_in_type(m, t));
    return out;
}

// Each thrown class is replaced through the map and the list passed to normalize_exceptions; two
// input classes that the map sends to one class can give the same name twice before normalizing.
std::vector<name_path> renamed_exceptions(Hierarchy::environment& env, const merge_map& m,
                                          const std::vector<name_path>& exceptions) {
    std::vector<name_path> out;
    for (const name_path& x : exceptions) out.push_back(Java::substitute(m, x));
    return Transformer::normalize_exceptions(env, out);
}

// Local words of the parameters (long and double take two).
int parameter_words(const std::vector<Type>& parameters) {
    int words = 0;
    for (const Type& t : parameters) words += (t == Type::LONG || t == Type::DOUBLE) ? 2 : 1;
    return words;
}

// The body of a method without code: a return of the type's zero. Its locals hold at least
// `this` and the parameters, long and double ones counting two words.
Java::method_code placeholder(const method_entry& e) {
    Java::method_code code;
    code.instructions = default_return_code(e.return_type);
    code.max_stack = 2;
    // Example: parameters (long, int) give max(2 + 2, 3 + 1) = 4 local words; five int parameters
    // give max(7, 6) = 7.
    code.max_local = std::max(static_cast<int>(e.parameters.size()) + 2, parameter_words(e.parameters) + 1);
    return code;
}

// The instructions are translated with the context's translations and map; the handlers are
// translated through the map alone.
Java::method_code translated_code(const build_context& ctx, const Java::method_code& code) {
    Java::method_code out;
    out.instructions = translate_code(ctx.store.env(), ctx.translations, ctx.map, code.instructions);
    // Room for the code a merge adds, up to the class file's limits: a method that already
    // takes them has nothing added (a merged method's dispatch runs on an empty stack). The
    // extra arguments of a constructor call go on top of the call's own, so the stack grows
    // by the most that any call of the body takes, which a class of many merges makes more
    // than three.
    int extra = 3;
    // Only invokes of methods found in the translations' constructor table raise the extra stack
    // room, to the largest extra any of them needs.
    for (const auto& li : code.instructions)
        if (const auto* i = std::get_if<I::Invoke>(&li.second.value)) {
            auto it = ctx.translations.constructors.find(i->method);
            if (it != ctx.translations.constructors.end()) extra = std::max(extra, it->second.extra);
        }
    // Example: max_stack 4 with one call whose translation needs 5 extra words gives 9, while
    // 65534 is capped at 65535; locals always gain three words, also capped.
    out.max_stack = std::min(code.max_stack + extra, largest_code_words);
    out.max_local = std::min(code.max_local + 3, largest_code_words);
    out.handlers = translate_handlers(ctx.map, code.handlers);
    return out;
}

// Matches the static method on return type, name and parameters in the application class k; throws
// Io::Error when k declares no such method.
const Java::method_code& get_class_method(Hierarchy::environment& env, const name_path& k, const ustring& name,
                                          const std::vector<Type>& parameters, const Type& return_type) {
    for (const auto& [d, code] : env.application_classes().at(k).class_methods)
        if (d.return_type == return_type && d.name == name && d.parameters == parameters) return code;
    throw Io::Error("get_class_method");
}

// The instance method's modifiers and code, or its modifiers alone for a method without a body.
std::pair<std::vector<Modifier>, std::optional<Java::method_code>> get_instance_method(
    Hierarchy::environment& env, const Transformer::single_body& b) {
    // Concrete instance methods are searched before abstract ones; a method in neither list is an
    // Io::Error.
    const Java::java_class& k = env.application_classes().at(b.class_name);
    for (const auto& [d, code] : k.instance_methods)
        if (d.return_type == b.return_type && d.name == b.name && d.parameters == b.parameters)
            return {d.modifiers, code};
    for (const auto& d : k.abstract_methods)
        if (d.return_type == b.return_type && d.name == b.name && d.parameters == b.parameters)
            return {d.modifiers, std::nullopt};
    throw Io::Error("get_instance_method");
}

// An instance method of a built class is never final: a subclass of a class absorbed into
// the built class may override it.
std::vector<Modifier> overridable(std::vector<Modifier> modifiers) {
    std::erase(modifiers, Modifier::FINAL);
    return modifiers;
}

Java::method_decl declaration(std::vector<Modifier> modifiers, const method_entry& e) {
    return {std::move(modifiers), e.return_type, e.name, e.parameters, e.exceptions, {}};
}

Java::method_with_code make_class_method(const build_context& ctx, const method_entry& e) {
    const auto* b = std::get_if<Transformer::single_body>(&e.body);
    // A static method never takes several bodies: anything but a single body is an Io::Error.
    if (b == nullptr) throw Io::Error("make_class_method");
    const Java::java_class& k = ctx.store.env().application_classes().at(b->class_name);
    // Whatever the input declared, the built static method is public and static; of its other
    // modifiers only synchronized is carried over.
    std::vector<Modifier> modifiers{Modifier::PUBLIC, Modifier::STATIC};
    // A synchronized class method keeps its lock.
    for (const auto& [d, code] : k.class_methods)
        if (d.return_type == b->return_type && d.name == b->name && d.parameters == b->parameters &&
            Java::has_modifier(d.modifiers, Modifier::SYNCHRONIZED))
            modifiers.push_back(Modifier::SYNCHRONIZED);
    return {declaration(std::move(modifiers), e),
            translated_code(ctx, get_class_method(ctx.store.env(), b->class_name, b->name, b->parameters,
                                                  b->return_type))};
}

// The cases of the classes merged into c that declare no body of the method themselves: each
// runs the body it inherited, found among the alternatives by its declaring class. (The merge
// choice only merges classes whose inherited bodies are among them.)
void inherited_cases(const build_context& ctx, const name_path& c, const method_entry& e,
                     const std::vector<std::pair<name_path, Java::label>>& starts,
                     std::vector<std::pair<int, Java::label>>& cases) {
    // The start label of the body that class k contributed to the switch, or null when k
    // contributed none.
    auto start_of = [&](const name_path& k) -> const Java::label* {
        for (const auto& [owner, l] : starts)
            if (owner == k) return &l;
        return nullptr;
    };
    Hierarchy::environment& env = ctx.store.env();
    for (const name_path& k : env.application_classes().names()) {
        // Only classes that the map sends to c, that have no body of their own in the switch, and
        // that are classes rather than interfaces, get an inherited case.
        if (Java::substitute(ctx.map, k) != c || start_of(k) != nullptr || !env.is_class(k)) continue;
        std::optional<inherited_body> b = body_run_by(env, ctx.map, k, e.name, e.parameters, e.return_type);
        // A missing or abstract inherited body means no object of k runs this method, so it gets
        // no case.
        if (!b || b->is_abstract) continue;
        // When the declarer's body is not among the alternatives, k gets no case and its objects
        // would reach the switch's default target.
        if (const Java::label* l = start_of(b->declarer)) cases.emplace_back(ctx.numbers.at(k), *l);
    }
}

// Builds one instance method out of several input bodies: a header reads the object's class-number
// field id and the lookupswitch jumps to the body of that number, each body placed at its own
// range of labels after the header.
Java::method_with_code merged_switch(const build_context& ctx, const name_path& c, const ustring& id,
                                     const method_entry& e, const Transformer::merged_bodies& l) {
    std::vector<std::pair<name_path, Java::method_code>> alternatives;
    std::vector<Modifier> modifiers;
    // Modifiers accumulate from none, so abstract is never kept; synchronized on any body makes
    // the whole method synchronized, and final is later removed by overridable.
    for (const auto& b : l.bodies) {
        auto [m, code] = get_instance_method(ctx.store.env(), b);
        if (code) {
            alternatives.emplace_back(b.class_name, translated_code(ctx, *code));
            modifiers = merged_modifiers(m, modifiers);
        } else {
            // A body without code is replaced by a return of the return type's zero value, so its
            // class still gets a case.
            alternatives.emplace_back(b.class_name, placeholder(e));
            modifiers = merged_modifiers({Modifier::PUBLIC}, modifiers);
        }
    }
    Java::method_code combined;
    std::vector<std::pair<int, Java::label>> cases;
    std::vector<std::pair<name_path, Java::label>> starts;
    // Labels 0 to 2 hold the dispatch header, so the first body is placed at offset 10.
    int offset = 10;
    // Bodies are placed in reverse order of l.bodies, so the last body comes first after the
    // header.
    for (auto it = alternatives.rbegin(); it != alternatives.rend(); ++it) {
        Java::method_code moved = Java::relocate_code(offset, it->second);
        // A body with no instructions gets neither a case nor a start, so its class falls to the
        // default target.
        if (!moved.instructions.empty()) {
            cases.emplace_back(ctx.numbers.at(it->first), moved.instructions.front().first);
            starts.emplace_back(it->first, moved.instructions.front().first);
        }
        combined.instructions.insert(combined.instructions.end(), moved.instructions.begin(), moved.instructions.end());
        combined.handlers.insert(combined.handlers.end(), moved.handlers.begin(), moved.handlers.end());
        // The stack and locals are the largest that any body needs, since one call runs only one
        // body.
        combined.max_stack = std::max(combined.max_stack, it->second.max_stack);
        combined.max_local = std::max(combined.max_local, it->second.max_local);
        // Each next body starts 10 labels past the previous one's last original label: a body
        // ending at label 4 placed at offset 10 moves the offset to 24.
        offset += Java::last_label(it->second.instructions) + 10;
    }
    inherited_cases(ctx, c, e, starts, cases);
    // Keys are sorted ascending as a lookupswitch requires; stable sorting keeps entries with
    // equal numbers in their order.
    std::stable_sort(cases.begin(), cases.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Objects whose number has no case run the first placed body, the last of l.bodies.
    Java::label default_target = combined.instructions.empty() ? 0 : combined.instructions.front().first;
    Java::method_code code;
    // The header pushes this, reads its int class-number field, and switches on it; only a value
    // found among ctx.numbers of the alternatives takes a case.
    code.instructions = {{0, I::Aload{{0}}},
                         {1, I::Get{Java::field_access::Virtual, {c, id, Type::INT}}},
                         {2, I::Lookupswitch{default_target, cases}}};
    code.instructions.insert(code.instructions.end(), combined.instructions.begin(), combined.instructions.end());
    code.max_stack = combined.max_stack;
    code.max_local = combined.max_local;
    code.handlers = translate_handlers(ctx.map, combined.handlers);
    return {declaration(overridable(std::move(modifiers)), e), std::move(code)};
}

// Every entry as one instance method, in the reverse of the entries' order.
std::vector<Java::method_with_code> merge_method(const build_context& ctx, const name_path& c,
                                                 const std::optional<ustring>& id,
                                                 const std::vector<method_entry>& entries) {
    // Each entry is built by its kind of body: no body, or a single body without code, becomes a
    // public method returning the zero value; a single concrete body is copied and translated;
    // several bodies become a dispatching switch.
    std::vector<Java::method_with_code> out;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const method_entry& e = *it;
        std::visit(Java::overloaded{
                       [&](const Transformer::null_body&) {
                           out.emplace_back(declaration({Modifier::PUBLIC}, e), placeholder(e));
                       },
                       [&](const Transformer::single_body& b) {
                           auto [m, code] = get_instance_method(ctx.store.env(), b);
                           if (code)
                               out.emplace_back(declaration(overridable(merged_modifiers({}, m)), e),
                                                translated_code(ctx, *code));
                           else
                               out.emplace_back(declaration({Modifier::PUBLIC}, e), placeholder(e));
                       },
                       [&](const Transformer::merged_bodies& l) {
                           // A switch needs the class-number field, so merged bodies require an
                           // id; an extended body is never accepted here.
                           if (!id) throw Io::Error("merge_method");
                           out.push_back(merged_switch(ctx, c, *id, e, l));
                       },
                       [](const Transformer::extended_body&) { throw Io::Error("merge_method"); },
                   },
                   e.body);
    }
    return out;
}

// Throws Io::Error for a class without a class initializer, so every class passed to
// build_class_initializer must declare one.
const Java::method_code& get_initializer(Hierarchy::environment& env, const name_path& k) {
    const Java::java_class& c = env.application_classes().at(k);
    if (!c.class_initializer) throw Io::Error("get_initializer");
    return c.class_initializer->code;
}

// Scaled and translated instructions and scaled handlers of one initializer.
struct scaled_code {
    std::vector<Java::labelled_instruction> instructions;
    std::vector<Java::exception_handler> handlers;
    int added = 0;  // instructions the translation added (extra constructor arguments)
};

// Scales each instruction, then translates the whole list; handlers are translated from the
// original code and their start, end and handler labels multiplied by five, so a handler at 3
// moves to 15.
scaled_code scale_code(const build_context& ctx, const Java::method_code& code) {
    std::vector<Java::labelled_instruction> scaled;
    scaled.reserve(code.instructions.size());
    for (const auto& li : code.instructions) scaled.push_back(Java::scale_instruction(li));
    scaled_code out;
    out.instructions = translate_code(ctx.store.env(), ctx.translations, ctx.map, scaled);
    // The growth of the list under translation, which build_class_initializer adds to the stack
    // room.
    out.added = static_cast<int>(out.instructions.size() - scaled.size());
    for (const auto& h : translate_handlers(ctx.map, code.handlers))
        out.handlers.push_back({h.catch_class, h.start * 5, h.end * 5, h.handler * 5});
    return out;
}


}  // namespace

// The result is always public; abstract only when both lists have it, final or synchronized when
// either has it; every other modifier, static included, is dropped.
std::vector<Modifier> merged_modifiers(const std::vector<Modifier>& a, const std::vector<Modifier>& b) {
    std::vector<Modifier> out{Modifier::PUBLIC};
    if (Java::has_modifier(a, Modifier::ABSTRACT) && Java::has_modifier(b, Modifier::ABSTRACT))
        out.push_back(Modifier::ABSTRACT);
    if (Java::has_modifier(a, Modifier::FINAL) || Java::has_modifier(b, Modifier::FINAL)) out.push_back(Modifier::FINAL);
    if (Java::has_modifier(a, Modifier::SYNCHRONIZED) || Java::has_modifier(b, Modifier::SYNCHRONIZED))
        out.push_back(Modifier::SYNCHRONIZED);
    return out;
}

// Instructions at labels 0 and 1 that return the zero value of t: nothing for void, a typed 0
// constant for long, float and double, and null for class and array types.
std::vector<Java::labelled_instruction> default_return_code(const Type& t) {
    using K = Java::number_kind;
    auto two = [](Java::java_instruction push, K kind) {
        return std::vector<Java::labelled_instruction>{{0, std::move(push)}, {1, I::Return{kind}}};
    };
    switch (t.kind()) {
        case Type::Kind::VOID: return {{0, I::Simple::Return}};
        case Type::Kind::LONG: return two(I::Const{K::L, 0}, K::L);
        case Type::Kind::FLOAT: return two(I::Const{K::F, 0}, K::F);
        case Type::Kind::DOUBLE: return two(I::Const{K::D, 0}, K::D);
        case Type::Kind::CLASS:
        case Type::Kind::ARRAY: return {{0, I::Simple::Aconst_null}, {1, I::Simple::Areturn}};
        // Every remaining kind returns an int constant 0.
        default: return two(I::Const{K::I, 0}, K::I);
    }
}

// Chains the class initializers of the given classes, in their order, into one method; every class
// must have one, and an empty list is an Io::Error.
Java::method_code build_class_initializer(const build_context& ctx, const std::vector<name_path>& classes) {
    if (classes.empty()) throw Io::Error("butlast");
    Java::method_code out;
    int added = 0;
    for (const name_path& k : classes) {
        const Java::method_code& code = get_initializer(ctx.store.env(), k);
        // The maxima come from the unscaled originals; one initializer runs at a time, so the
        // largest need covers them all.
        out.max_stack = std::max(out.max_stack, code.max_stack);
        out.max_local = std::max(out.max_local, code.max_local);
    }
    // From the last initializer backwards: each earlier one loses its final instruction (its
    // return) and is followed by everything after it, so a jump to its end, or a handler range
    // that reached its end, continues into the next one.
    scaled_code last = scale_code(ctx, get_initializer(ctx.store.env(), classes.back()));
    out.instructions = std::move(last.instructions);
    out.handlers = std::move(last.handlers);
    added = last.added;
    for (auto it = classes.rbegin() + 1; it != classes.rend(); ++it) {
        scaled_code s = scale_code(ctx, get_initializer(ctx.store.env(), *it));
        // An earlier initializer must have at least its final instruction, which is removed below.
        if (s.instructions.empty()) throw Io::Error("butlast");
        added = std::max(added, s.added);
        const Java::label end = s.instructions.back().first;
        // Example: an earlier initializer whose return sits at label 20 gets next 22; its jumps to
        // 20 are sent to 22, and the code that follows is shifted by 22.
        const Java::label next = end + 2;
        s.instructions.pop_back();
        for (auto& li : s.instructions) Java::for_each_target(li.second, [&](Java::label& t) {
            if (t == end) t = next;
        });
        for (auto& li : out.instructions) li = Java::shift_instruction(next, li);
        s.instructions.insert(s.instructions.end(), out.instructions.begin(), out.instructions.end());
        out.instructions = std::move(s.instructions);
        std::vector<Java::exception_handler> handlers;
        for (auto h : s.handlers) {
            // Handlers starting at or after the removed return are dropped, ranges reaching it are
            // cut at next, which excludes the following code, and a handler placed at the return
            // moves to next.
            if (h.start >= end) continue;
            if (h.end >= end) h.end = next;
            if (h.handler == end) h.handler = next;
            handlers.push_back(h);
        }
        // Later handlers come after the earlier initializer's own, shifted by the same amount as
        // their instructions.
        for (auto h : out.handlers) handlers.push_back({h.catch_class, h.start + next, h.end + next, h.handler + next});
        out.handlers = std::move(handlers);
    }
    // Extra constructor arguments that the translation added are pushed on top of a call's own.
    out.max_stack += added;
    return out;
}

// Builds the merged class c from the store's class info: public fields without initial values,
// constructors, public static methods, instance methods and, when any merged class had one, the
// chained class initializer.
Java::java_class make_class(const build_context& ctx, const name_path& c) {
    const Transformer::class_info info = ctx.store.get_class_info(ctx.map, c);
    auto needs = ctx.translations.needs_class_id.find(c);
    // Every built class needs an entry saying whether it takes a class-number field; a missing
    // entry is a NotFound.
    if (needs == ctx.translations.needs_class_id.end()) throw NotFound();
    std::optional<ustring> id;
    // Without this field, merge_method rejects any instance method entry with several bodies.
    if (needs->second) id = ctx.store.fresh_field_name(ctx.map, c);

    Java::java_class k;
    k.modifiers = {Modifier::PUBLIC, Modifier::SUPER};
    k.name = c;
    k.super_class = info.super_class;
    k.interfaces = info.interfaces;
    for (const auto& f : info.class_variables)
        k.class_variables.push_back({{Modifier::PUBLIC, Modifier::STATIC}, f.type, f.name, std::nullopt, {}});
    // The int class-number field comes first among the instance fields and has no access modifier.
    if (id) k.instance_variables.push_back({{}, Type::INT, *id, std::nullopt, {}});
    for (const auto& f : info.instance_variables)
        k.instance_variables.push_back({{Modifier::PUBLIC}, f.type, f.name, std::nullopt, {}});
    for (const auto& e : info.constructors) k.constructors.push_back(make_constructor(ctx, c, info, id, e));
    for (const auto& e : info.class_methods) k.class_methods.push_back(make_class_method(ctx, e));
    k.instance_methods = merge_method(ctx, c, id, info.instance_methods);
    if (!info.static_initializers.empty())
        k.class_initializer = Java::class_initializer_decl{
            {Modifier::STATIC}, Type::VOID, {}, {}, build_class_initializer(ctx, info.static_initializers)};
    return k;
}

// Throws Io::Error, naming type, class and member, at the first field or method signature that k
// declares twice.
void check_distinct_members(const Java::java_class& k) {
    const std::string owner = Java::string_of_class_name(k.name) + "::";
    auto duplicate = [&](const Type& type, const ustring& name, const std::string& parameters) {
        return Io::Error("duplicate member " + Java::string_of_type(type) + " " + owner + Java::string_of_name(name) +
                         parameters);
    };
    // Fields clash only when both name and type match, so one name with two types passes.
    std::unordered_set<std::pair<ustring, Type>, Java::value_hash> fields;
    for (const auto* list : {&k.class_variables, &k.instance_variables})
        for (const Java::variable_decl& f : *list)
            if (!fields.emplace(f.name, f.type).second) throw duplicate(f.type, f.name, "");
    std::unordered_set<std::tuple<ustring, std::vector<Type>, Type>, Java::value_hash> methods;
    auto method = [&](const ustring& name, const std::vector<Type>& parameters, const Type& return_type) {
        if (!methods.emplace(name, parameters, return_type).second)
            throw duplicate(return_type, name, "(" + Java::string_of_types(parameters) + ")");
    };
    // The class initializer and constructors are checked under the names <clinit> and <init>,
    // together with every static, instance and abstract method.
    if (k.class_initializer) method(u"<clinit>", k.class_initializer->parameters, k.class_initializer->return_type);
    for (const auto& d : k.constructors) method(u"<init>", d.parameters, d.return_type);
    for (const auto* list : {&k.class_methods, &k.instance_methods})
        for (const auto& [d, code] : *list) method(d.name, d.parameters, d.return_type);
    for (const auto& d : k.abstract_methods) method(d.name, d.parameters, d.return_type);
}

// Copies the application interface c: its name, super class and superinterfaces stay as they are,
// while field and method types, thrown classes and the class initializer's code are renamed and
// translated through the map.
Java::java_class rebuild_interface(const build_context& ctx, const name_path& c) {
    const Java::java_class& in = ctx.store.env().application_classes().at(c);
    const merge_map& m = ctx.map;
    Java::java_class k;
    k.modifiers = {Modifier::INTERFACE};
    // The interface flag comes first; merged_modifiers then always adds public, keeps abstract
    // only if the input had it, and drops every other modifier but final and synchronized.
    for (Modifier x : merged_modifiers({Modifier::PUBLIC, Modifier::ABSTRACT}, in.modifiers)) k.modifiers.push_back(x);
    k.name = in.name;
    k.super_class = in.super_class;
    k.interfaces = in.interfaces;
    k.is_interface = true;
    if (in.class_initializer) {
        const auto& d = *in.class_initializer;
        Java::class_initializer_decl out;
        out.modifiers = d.modifiers;
        out.return_type = Java::rename_classes_in_type(m, d.return_type);
        out.parameters = renamed_types(m, d.parameters);
        out.exceptions = renamed_exceptions(ctx.store.env(), m, d.exceptions);
        out.code = translated_code(ctx, d.code);
        k.class_initializer = std::move(out);
    }
    auto field = [&](const Java::variable_decl& v) {
        // Fields keep their modifiers and names but lose any initial value.
        return Java::variable_decl{v.modifiers, Java::rename_classes_in_type(m, v.type), v.name, std::nullopt, {}};
    };
    for (const auto& v : in.class_variables) k.class_variables.push_back(field(v));
    for (const auto& v : in.instance_variables) k.instance_variables.push_back(field(v));
    // Abstract methods keep their modifiers and names; their return and parameter types and thrown
    // classes are renamed.
    for (const auto& d : in.abstract_methods)
        k.abstract_methods.push_back({d.modifiers, Java::rename_classes_in_type(m, d.return_type), d.name,
                                      renamed_types(m, d.parameters),
                                      renamed_exceptions(ctx.store.env(), m, d.exceptions), {}});
    return k;
}

}  // namespace Zelmic

#pragma pop_macro("VOID")
