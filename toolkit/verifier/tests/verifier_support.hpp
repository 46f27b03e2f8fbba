// Helpers of the verifier tests: a class environment holding the CLDC classes, classes
// compiled by ecj, bodies written out by hand, and a dump of inferred states so that a
// failing test shows the states and not only a boolean.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/compile_fixture.hpp"
#include "tests/support/run_program.hpp"
#include "toolkit/assembler/disassembly.hpp"
#include "toolkit/classfile.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/java/analysis_types.hpp"
#include "toolkit/java/model.hpp"
#include "toolkit/java/printers.hpp"
#include "toolkit/startup.hpp"
#include "toolkit/verifier/checks.hpp"
#include "toolkit/verifier/frames.hpp"
#include "toolkit/verifier/inference.hpp"

namespace verifier_test {

namespace fs = std::filesystem;
using Java::inferred_type;
using Java::java_instruction;
using Java::Type;
using I = Java::java_instruction;
using T = Java::inferred_type;

// ---------------------------------------------------------------------------------------------
// Processes and files

struct command_result {
    int status = -1;
    std::string output;  // standard output and standard error
};

inline command_result shell(const std::string& command) {
    const test_support::program_result r = test_support::run_shell(command + " 2>&1");
    return {r.status, r.out + r.err};
}

inline void must(const std::string& command) {
    command_result r = shell(command);
    if (r.status != 0) throw std::runtime_error("command failed: " + command + "\n" + r.output);
}

// A new empty folder, removed with everything in it when the test program ends.
inline std::string temp_folder(const std::string& tag) {
    struct folders {
        std::vector<std::string> paths;
        ~folders() {
            std::error_code ec;
            for (const auto& p : paths) fs::remove_all(p, ec);
        }
    };
    static folders made;
    made.paths.push_back(test_support::make_temp_folder("verifier-" + tag));
    return made.paths.back();
}

inline void write_text(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string quote(const std::string& s) { return "'" + s + "'"; }

// ---------------------------------------------------------------------------------------------
// Classes

// The CLDC stub classes, compiled once for every test program of a build.
inline const std::string& cldc_classes() {
    static const std::string dir = test_support::compile_fixture(
        {.sources = {std::string(ZELMIC_SOURCE_DIR) + "/platform_libraries/java/cldc"}, .bootclasspath = ""});
    return dir;
}

inline std::vector<std::string> class_files(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.path().extension() == ".class") out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

inline Java::java_class load_class(const std::string& path) {
    return Assembler::disassemble_class(Classfile::load_classfile(path));
}

// Compiles the sources (file name -> text) by ecj against the CLDC classes; returns the
// folder of the class files (shared: never written to).
inline std::string compile(const std::vector<std::pair<std::string, std::string>>& sources,
                           test_support::ecj_variant variant = test_support::ecj_variant::java13) {
    return test_support::compile_fixture({.texts = sources, .variant = variant, .bootclasspath = cldc_classes()});
}

// Adds the CLDC classes and then the classes of the folders to a new environment as
// application classes.
inline void add_classes(Hierarchy::environment& env, const std::vector<std::string>& folders = {}) {
    Toolkit::start();  // the tables that names are written with
    std::vector<std::string> all{cldc_classes()};
    all.insert(all.end(), folders.begin(), folders.end());
    for (const auto& dir : all)
        for (const auto& file : class_files(dir)) env.add_application_class(load_class(file));
}

inline name_path cls(const std::string& dotted) {
    std::vector<std::string> out;
    std::stringstream ss(dotted);
    std::string part;
    while (std::getline(ss, part, '.')) out.push_back(part);
    return out;
}

inline const Java::method_with_code& find_method(const Java::java_class& c, const std::string& name) {
    for (const auto& m : c.class_methods)
        if (Unicode::to_sjis(m.first.name) == name) return m;
    for (const auto& m : c.instance_methods)
        if (Unicode::to_sjis(m.first.name) == name) return m;
    throw std::runtime_error("no method " + name);
}

// An inference result with the body its instruction table refers to, when the body is not
// held elsewhere.
struct inferred_body : Verifier::analysis_result {
    std::shared_ptr<const Java::method_code> code;
};

// Inference of a method of a compiled class (which holds the body).
inline inferred_body infer(Hierarchy::environment& env, const Java::java_class& c, const std::string& name) {
    const auto& [d, code] = find_method(c, name);
    return {Verifier::infer_method_states(env, Java::has_modifier(d.modifiers, Java::Modifier::STATIC), Type::CLASS(c.name),
                                          d.parameters, code),
            nullptr};
}

// ---------------------------------------------------------------------------------------------
// Dumps

// "locals | stack | call stacks" of one state, e.g. "a.B,int,top | int::[] | [[]]".
inline std::string state_text(const Verifier::instruction_state& s) {
    std::string out = Java::string_of_inferred_types(s.locals) + " | " + Verifier::Stack::to_string(s.stack) + " | [";
    for (std::size_t k = 0; k < s.call_stacks.size(); ++k) {
        if (k) out += ";";
        out += "[";
        for (std::size_t j = 0; j < s.call_stacks[k].size(); ++j)
            out += (j ? "," : "") + std::to_string(s.call_stacks[k][j]);
        out += "]";
    }
    return out + "]";
}

// The state with all the body's slots: those above the tracked ones are Top in a reached
// state and Bottom in one nothing reached.
inline std::string state_at(const Verifier::analysis_result& r, Java::label l) {
    Verifier::instruction_state s = r.state_table.at(static_cast<std::size_t>(l));
    if (!r.slot_numbers.empty()) {
        // The states hold the slots used: each goes back to its own slot.
        const Java::inferred_type fill = s.locals[0] == Java::inferred_type::Bottom ? Java::inferred_type::Bottom
                                                                                     : Java::inferred_type::Top;
        std::vector<Java::inferred_type> all(r.local_slots, fill);
        for (std::size_t k = 0; k < s.locals.size(); ++k) all[static_cast<std::size_t>(r.slot_numbers[k])] = s.locals[k];
        s.locals = std::move(all);
    } else if (!s.locals.empty() && s.locals.size() < r.local_slots) {
        const Java::inferred_type fill = s.locals[0] == Java::inferred_type::Bottom ? Java::inferred_type::Bottom
                                                                                     : Java::inferred_type::Top;
        s.locals.resize(r.local_slots, fill);
    }
    return state_text(s);
}

// Every instruction with its label and state, one line each.
inline std::string dump(const Verifier::analysis_result& r) {
    std::string out;
    for (Java::label l = 0; l >= 0; l = r.next_table[static_cast<std::size_t>(l)])
        out += std::to_string(l) + " " + Java::string_of_instruction(r.instruction_table[static_cast<std::size_t>(l)]) +
               ": " + state_at(r, l) + "\n";
    return out;
}

// The first label whose instruction prints as the text (after the nth match).
inline Java::label label_of(const Verifier::analysis_result& r, const std::string& text, int nth = 0) {
    for (Java::label l = 0; l >= 0; l = r.next_table[static_cast<std::size_t>(l)])
        if (Java::string_of_instruction(r.instruction_table[static_cast<std::size_t>(l)]) == text && nth-- == 0)
            return l;
    throw std::runtime_error("no instruction " + text + " in\n" + dump(r));
}

// ---------------------------------------------------------------------------------------------
// Bodies by hand

// A body of the instructions at labels 0, 1, 2, ...
inline Java::method_code body(std::vector<java_instruction> instructions, int max_local = 3,
                              std::vector<Java::exception_handler> handlers = {}) {
    Java::method_code c;
    for (std::size_t k = 0; k < instructions.size(); ++k)
        c.instructions.emplace_back(static_cast<Java::label>(k), std::move(instructions[k]));
    c.max_local = max_local;
    c.max_stack = 10;
    c.handlers = std::move(handlers);
    return c;
}

inline Java::method_ref method(const std::string& c, const std::string& name, std::vector<Type> params = {},
                               Type result = Type::VOID) {
    return Java::method_ref{cls(c), Unicode::of_string(name), std::move(params), result};
}

inline java_instruction simple(I::Simple s) { return s; }
inline java_instruction iconst(int v) { return I::Const{Java::number_kind::I, v}; }
inline java_instruction load(Java::number_kind k, int i) { return I::Load{k, Java::local_slot{i}}; }
inline java_instruction store(Java::number_kind k, int i) { return I::Store{k, Java::local_slot{i}}; }
inline java_instruction aload(int i) { return I::Aload{Java::local_slot{i}}; }
inline java_instruction astore(int i) { return I::Astore{Java::local_slot{i}}; }
inline java_instruction new_(const std::string& c) { return I::New{cls(c)}; }
inline java_instruction invoke(Java::invoke_kind k, Java::method_ref m) { return I::Invoke{k, std::move(m)}; }
inline java_instruction ret() { return simple(I::Simple::Return); }

inline inferred_type class_type(const std::string& c) { return T::Class_type{cls(c)}; }
inline inferred_type array_type(Type element) { return T::Array_type{std::move(element)}; }

// Inference of a static method without parameters over the body.
inline inferred_body infer_static(Hierarchy::environment& env, const Java::method_code& code,
                                  std::vector<Type> params = {}) {
    auto held = std::make_shared<const Java::method_code>(code);
    return {Verifier::infer_method_states(env, true, Type::CLASS(cls("t.Test")), params, *held), held};
}

}  // namespace verifier_test
