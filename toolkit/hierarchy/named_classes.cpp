/*
 * Gathers the string constants of application classes, detects calls to `java.lang.Class.forName`,
 * and picks the application classes whose names appear among those strings. `named_classes(env)`
 * fills one set from every application class through `collect_string_constants` and hands it to
 * the two-argument overload, which tests each application class name in both its dotted and
 * slashed spellings. The helpers in the anonymous namespace scan one body or one field list each,
 * and the public functions apply them to every body of a class.
 */
#include "toolkit/hierarchy/named_classes.hpp"

#include <string>

#include "toolkit/hierarchy/hierarchy.hpp"

namespace Hierarchy {

namespace {

// Only ldc instructions whose constant is a String add anything; the set drops a text already
// seen, so a constant repeated across bodies is kept once.
void collect_code_strings(const Java::method_code& code, std::unordered_set<Unicode::ustring>& out) {
    for (const auto& [label, instruction] : code.instructions)
        if (const auto* ldc = std::get_if<Java::java_instruction::Ldc>(&instruction.value))
            if (const auto* s = ldc->constant.get_if<Java::constant_value::String>()) out.insert(s->text);
}

// A field adds a text only when it has a constant and that constant is a String; numeric constants
// are skipped.
void collect_field_strings(const std::vector<Java::variable_decl>& fields,
                           std::unordered_set<Unicode::ustring>& out) {
    for (const Java::variable_decl& f : fields)
        if (f.constant)
            if (const auto* s = f.constant->get_if<Java::constant_value::String>()) out.insert(s->text);
}

// Matches on the owning class and the method name alone, so an invoke of any kind and any
// descriptor counts; the scan stops at the first match.
bool code_calls_class_for_name(const Java::method_code& code) {
    // Function-local statics are built on the first call and reused by every later scan.
    static const name_path class_class{"java", "lang", "Class"};
    static const Unicode::ustring for_name = Unicode::of_string("forName");
    for (const auto& [label, instruction] : code.instructions)
        if (const auto* invoke = std::get_if<Java::java_instruction::Invoke>(&instruction.value))
            if (invoke->method.class_name == class_class && invoke->method.name == for_name) return true;
    return false;
}

// Joins the components with the separator, e.g. {"mt", "MiniTruco"} with '/' gives "mt/MiniTruco";
// a one-component path gives that component unchanged.
Unicode::ustring joined(const name_path& name, char separator) {
    std::string text;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (i > 0) text += separator;
        text += name[i];
    }
    return Unicode::of_string(text);
}

}  // namespace

void collect_string_constants(const Java::java_class& c, std::unordered_set<Unicode::ustring>& out) {
    for (const auto& [decl, code] : c.instance_methods) collect_code_strings(code, out);
    for (const auto& [decl, code] : c.class_methods) collect_code_strings(code, out);
    for (const Java::constructor_decl& d : c.constructors) collect_code_strings(d.code, out);
    if (c.class_initializer) collect_code_strings(c.class_initializer->code, out);
    collect_field_strings(c.class_variables, out);
    collect_field_strings(c.instance_variables, out);
}

// Checks the bodies in the same order as `collect_string_constants` and returns at the first one
// that calls it; field constants play no part here.
bool calls_class_for_name(const Java::java_class& c) {
    for (const auto& [decl, code] : c.instance_methods)
        if (code_calls_class_for_name(code)) return true;
    for (const auto& [decl, code] : c.class_methods)
        if (code_calls_class_for_name(code)) return true;
    for (const Java::constructor_decl& d : c.constructors)
        if (code_calls_class_for_name(d.code)) return true;
    return c.class_initializer && code_calls_class_for_name(c.class_initializer->code);
}

std::vector<name_path> named_classes(const environment& env) {
    std::unordered_set<Unicode::ustring> strings;
    env.application_classes().for_each(
        [&](const name_path&, const Java::java_class& c) { collect_string_constants(c, strings); });
    return named_classes(env, strings);
}

// The empty check returns before any name is joined, and `||` keeps a class from being pushed
// twice when both spellings are present.
std::vector<name_path> named_classes(const environment& env, const std::unordered_set<Unicode::ustring>& strings) {
    std::vector<name_path> named;
    if (strings.empty()) return named;
    env.application_classes().for_each([&](const name_path& name, const Java::java_class&) {
        if (strings.contains(joined(name, '.')) || strings.contains(joined(name, '/'))) named.push_back(name);
    });
    return named;
}

}  // namespace Hierarchy
