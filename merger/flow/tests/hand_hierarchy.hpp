// A small hierarchy built by hand for the flow tests, in an environment of the test's own:
// platform records entered directly and application classes registered from java_class values
// whose methods have empty bodies.
#pragma once

#include <string>
#include <vector>

#include "toolkit/assembler/descriptors.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/java/model.hpp"
#include "toolkit/startup.hpp"

namespace flow_test {

using Hierarchy::ClassType;
using Hierarchy::method_signature;
using Java::Type;

inline name_path n(const std::string& dotted) {
    return Assembler::split_class_name(dotted);
}

inline ustring u(const std::string& s) { return Unicode::of_string(s); }

// An instance method () -> void, or with the given types.
inline method_signature sig(const std::string& name, std::vector<Type> parameters = {}, Type result = Type::VOID,
                            std::vector<name_path> exceptions = {}) {
    return method_signature{{}, result, u(name), std::move(parameters), std::move(exceptions)};
}

// A platform class or interface.
inline void platform(Hierarchy::environment& env, const std::string& name, const std::string& super,
                     std::vector<std::string> interfaces = {}, std::vector<method_signature> instance_methods = {},
                     bool is_interface = false, std::vector<Hierarchy::variable_signature> class_fields = {}) {
    ClassType t;
    t.object_type = is_interface ? ClassType::INTERFACE : ClassType::CLASS;
    t.super_class_name = n(super);
    std::vector<name_path> supers;
    if (n(name) != Hierarchy::object_class_name) supers.push_back(n(super));
    for (const auto& i : interfaces) {
        t.interface_list.push_back(n(i));
        supers.push_back(n(i));
    }
    t.instance_method = std::move(instance_methods);
    t.class_variable = std::move(class_fields);
    env.enter(n(name), t, supers);
    for (const auto& s : supers) env.add_subtype_link(s, n(name));
}

// java.lang.Object, Throwable, Exception, RuntimeException, Error, String, in an empty
// environment.
inline void start_hierarchy(Hierarchy::environment& env) {
    Toolkit::start();
    platform(env, "java.lang.Object", "java.lang.Object", {}, {sig("<init>"), sig("hashCode", {}, Type::INT)});
    platform(env, "java.lang.String", "java.lang.Object");
    platform(env, "java.lang.Throwable", "java.lang.Object", {}, {sig("<init>")});
    platform(env, "java.lang.Exception", "java.lang.Throwable", {}, {sig("<init>")});
    platform(env, "java.lang.RuntimeException", "java.lang.Exception", {}, {sig("<init>")});
    platform(env, "java.lang.Error", "java.lang.Throwable", {}, {sig("<init>")});
}

// An application class (or interface) whose instance methods have empty bodies.
inline Java::java_class application(Hierarchy::environment& env, const std::string& name, const std::string& super,
                                    std::vector<std::string> interfaces, std::vector<method_signature> methods,
                                    bool is_interface = false, std::vector<Java::variable_decl> fields = {}) {
    Java::java_class c;
    c.name = n(name);
    c.super_class = n(super);
    for (const auto& i : interfaces) c.interfaces.push_back(n(i));
    c.is_interface = is_interface;
    for (auto& m : methods) {
        Java::method_decl d{m.modifiers, m.return_type, m.name, m.parameters, m.exceptions, {}};
        if (m.name == u"<init>")
            c.constructors.push_back(Java::constructor_decl{{}, Type::VOID, m.parameters, m.exceptions, {}, {}});
        else if (is_interface)
            c.abstract_methods.push_back(d);
        else
            c.instance_methods.emplace_back(d, Java::method_code{});
    }
    c.instance_variables = std::move(fields);
    env.add_application_class(c);
    return c;
}

}  // namespace flow_test
