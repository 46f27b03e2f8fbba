// Helpers of the flow analysis tests: classes compiled by ecj against the standard target's
// stub classes, loaded into a hierarchy that holds the linked platform library.
#pragma once

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform_libraries/platform_library.hpp"
#include "tests/support/run_program.hpp"
#include "toolkit/assembler/disassembly.hpp"
#include "toolkit/classfile.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/java/model.hpp"
#include "toolkit/startup.hpp"

namespace flow_test {

namespace fs = std::filesystem;

inline std::vector<std::string> files_below(const std::string& dir, const std::string& extension) {
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == extension) found.push_back(e.path().string());
    std::sort(found.begin(), found.end());
    return found;
}

// Compiles the source files with ecj and the options against the stub classes of the
// library (its folder name under the build's platform_libraries); returns the output folder.
inline std::string compile_files(const std::vector<std::string>& files, const std::vector<std::string>& options,
                                 const std::string& library = "iappli_lib") {
    std::string out = test_support::make_temp_folder("flow-ecj");
    std::vector<std::string> args = options;
    for (const std::string& a : {std::string("-g"), std::string("-nowarn"), std::string("-encoding"),
                                 std::string("UTF-8"), std::string("-bootclasspath"),
                                 std::string(ZELMIC_BIN_DIR) + "/../platform_libraries/" + library + "/classes",
                                 std::string("-d"), out})
        args.push_back(a);
    args.insert(args.end(), files.begin(), files.end());
    auto r = test_support::run_program("/usr/bin/ecj", args);
    if (r.status != 0) throw std::runtime_error("ecj failed: " + r.out + r.err);
    return out;
}

// The same for sources given as (file name -> text).
inline std::string compile_sources(const std::map<std::string, std::string>& sources,
                                   const std::vector<std::string>& options, const std::string& library = "iappli_lib") {
    std::string src = test_support::make_temp_folder("flow-src");
    std::vector<std::string> files;
    for (const auto& [name, text] : sources) {
        fs::create_directories((fs::path(src) / name).parent_path());
        test_support::write_file(src + "/" + name, text);
        files.push_back(src + "/" + name);
    }
    return compile_files(files, options, library);
}

// Fresh tables with the linked platform library and the classes of the folder registered as
// application classes; returns the classes in file-name order.
inline std::vector<Java::java_class> load_application(const std::string& dir) {
    Toolkit::start();
    Platform_library::start();
    std::vector<Java::java_class> classes;
    for (const auto& f : files_below(dir, ".class"))
        classes.push_back(Assembler::disassemble_class(Classfile::load_classfile(f)));
    for (const auto& c : classes) Hierarchy::add_application_class(c);
    return classes;
}

}  // namespace flow_test

#include <sstream>

#include "merger/flow/analysis.hpp"
#include "toolkit/java/printers.hpp"

namespace flow_test {

// Analyses, solves and marks the loaded application; its methods' statuses as
// "Class.name(parameters) status" lines for the methods that are not kept.
struct analysed {
    std::shared_ptr<Dataflow::flow_analysis> analysis;
    Transformer::usage_store usage;
    std::string solver_output;

    explicit analysed(const std::vector<Java::java_class>& classes) {
        std::vector<name_path> names;
        for (const auto& c : classes) names.push_back(c.name);
        std::ostringstream out;
        analysis = Dataflow::run_analysis(names, usage, true, out);
        solver_output = out.str();
    }

    // Every method of the application that is not kept, "a.B.m(int) 1" (unused) or "... 2"
    // (signature only), in the order of the classes and their methods.
    std::string not_kept() const {
        std::string out;
        for (const name_path& c : Hierarchy::application_classes.names()) {
            const auto& t = Hierarchy::get_class_type(c);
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
        for (const name_path& c : Hierarchy::application_classes.names()) {
            const auto& t = Hierarchy::get_class_type(c);
            for (bool is_static : {true, false})
                for (const auto& f : is_static ? t.class_variable : t.instance_variable)
                    if (usage.is_unused_field({is_static, c, f.name, f.type}))
                        out += Java::string_of_class_name(c) + "." + Unicode::to_sjis(f.name) + "\n";
        }
        return out;
    }
};

}  // namespace flow_test
