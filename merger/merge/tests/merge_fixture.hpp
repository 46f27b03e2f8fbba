// The setting of the merger's unit tests: the toolkit started, an environment of the standard
// platform library of each test's own, and fixture programs compiled by ecj against the CLDC
// classes and registered as its application classes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform_libraries/platform_library.hpp"
#include "tests/support/compile_fixture.hpp"
#include "tests/support/run_program.hpp"
#include "toolkit/assembler/descriptors.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/io/class_files.hpp"
#include "toolkit/startup.hpp"

namespace merge_test {

inline const std::string fixtures = std::string(ZELMIC_SOURCE_DIR) + "/merger/merge/tests/fixtures";

inline ustring u(const std::string& s) { return Unicode::of_string(s); }

inline name_path n(const std::string& dotted) {
    return Assembler::split_class_name(dotted);
}

using test_support::files_below;

class MergeTest : public ::testing::Test {
protected:
    void SetUp() override { Toolkit::start(); }
    // Compiles the fixture folder with ecj and registers its classes in file-name order; their
    // names in that order.
    std::vector<name_path> load_fixture(const std::string& name,
                                        test_support::ecj_variant variant = test_support::ecj_variant::java13) {
        std::string out = test_support::compile_fixture({.sources = {fixtures + "/" + name},
                                                         .variant = variant,
                                                         .bootclasspath = test_support::target_classes("iappli_lib"),
                                                         .options = {"-encoding", "UTF-8"}});
        std::vector<name_path> names;
        for (const auto& f : files_below(out, ".class")) {
            Java::java_class k = Io::load_class(f);
            names.push_back(k.name);
            env_.add_application_class(k);
        }
        return names;
    }

    Hierarchy::environment env_{Platform_library::library()};
};

}  // namespace merge_test
