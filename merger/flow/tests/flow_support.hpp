// Helpers of the flow analysis tests: classes compiled by ecj against a target's stub classes
// (the shared fixture helper), loaded into a hierarchy that holds the linked platform library,
// analysed, and the statuses of their members listed.
#pragma once

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "merger/flow/analysis.hpp"
#include "platform_libraries/platform_library.hpp"
#include "tests/support/compile_fixture.hpp"
#include "toolkit/assembler/disassembly.hpp"
#include "toolkit/classfile.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/java/model.hpp"
#include "toolkit/java/printers.hpp"
#include "toolkit/startup.hpp"

namespace flow_test {

namespace fs = std::filesystem;
using test_support::ecj_variant;
using test_support::files_below;

// The folder of the classes of the sources (files and folders, or (file name, text) pairs)
// compiled by the ecj variant with debugging information against the stub classes of the
// target library (its folder name below the build's platform_libraries). Shared: read only.
inline std::string compile_files(const std::vector<std::string>& files, ecj_variant variant,
                                 const std::string& library = "iappli_lib") {
    return test_support::compile_fixture({.sources = files,
                                          .variant = variant,
                                          .bootclasspath = test_support::target_classes(library),
                                          .options = {"-g", "-encoding", "UTF-8"}});
}
inline std::string compile_sources(const std::map<std::string, std::string>& sources, ecj_variant variant,
                                   const std::string& library = "iappli_lib") {
    return test_support::compile_fixture({.texts = {sources.begin(), sources.end()},
                                          .variant = variant,
                                          .bootclasspath = test_support::target_classes(library),
                                          .options = {"-g", "-encoding", "UTF-8"}});
}

// The three compiler variants with the names the tests print.
struct named_variant {
    const char* name;
    ecj_variant variant;
};
inline constexpr named_variant all_variants[] = {{"inlined", ecj_variant::java13_inline_jsr},
                                                 {"jsr", ecj_variant::java13},
                                                 {"target14", ecj_variant::java14}};

// Registers the classes of the folder as application classes of the environment (a fresh one
// of the linked platform library, `Platform_library::library()`); returns the classes in
// file-name order.
inline std::vector<Java::java_class> load_application(Hierarchy::environment& env, const std::string& dir) {
    Toolkit::start();
    std::vector<Java::java_class> classes;
    for (const auto& f : files_below(dir, ".class"))
        classes.push_back(Assembler::disassemble_class(Classfile::load_classfile(f)));
    for (const auto& c : classes) env.add_application_class(c);
    return classes;
}

}  // namespace flow_test

namespace flow_test {

// Analyses, solves and marks the loaded application; its methods' statuses as
// "Class.name(parameters) status" lines for the methods that are not kept.
struct analysed {
    Hierarchy::environment& env;
    std::shared_ptr<Dataflow::flow_analysis> analysis;
    Transformer::usage_store usage;
    std::string solver_output;

    analysed(Hierarchy::environment& e, const std::vector<Java::java_class>& classes) : env(e) {
        std::vector<name_path> names;
        for (const auto& c : classes) names.push_back(c.name);
        std::ostringstream out;
        analysis = Dataflow::run_analysis(env, names, usage, true, out);
        solver_output = out.str();
    }

    // Every method of the application that is not kept, "a.B.m(int) 1" (unused) or "... 2"
    // (signature only), in the order of the classes and their methods.
    std::string not_kept() const {
        std::string out;
        for (const name_path& c : env.application_classes().names()) {
            const auto& t = env.get_class_type(c);
            auto list = [&](const std::vector<Hierarchy::method_signature>& methods, bool is_static) {
                for (const auto& m : methods) {
                    auto s = usage.method_status(is_static, c, m.name, m.parameters, m.return_type);
                    if (s == Transformer::usage_status::kept) continue;
                    std::string params;
                    for (const auto& p : m.parameters) params += (params.empty() ? "" : ",") + Java::string_of_type(p);
                    out += Java::string_of_class_name(c) + "." + Unicode::to_sjis(m.name) + "(" + params + ") " +
                           std::to_string(static_cast<int>(s)) + "\n";
                }
            };
            list(t.class_method, true);
            list(t.instance_method, false);
        }
        return out;
    }

    // Every field of the application that is unused, "a.B.f".
    std::string unused_fields() const {
        std::string out;
        for (const name_path& c : env.application_classes().names()) {
            const auto& t = env.get_class_type(c);
            for (bool is_static : {true, false})
                for (const auto& f : is_static ? t.class_variable : t.instance_variable)
                    if (usage.is_unused_field({is_static, c, f.name, f.type}))
                        out += Java::string_of_class_name(c) + "." + Unicode::to_sjis(f.name) + "\n";
        }
        return out;
    }
};

}  // namespace flow_test
