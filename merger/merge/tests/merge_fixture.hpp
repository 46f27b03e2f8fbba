// The setting of the merger's unit tests: the toolkit and the standard platform library
// started afresh, and fixture programs compiled by ecj against the CLDC classes and registered
// as application classes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform_libraries/platform_library.hpp"
#include "tests/support/run_program.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/io/class_files.hpp"
#include "toolkit/startup.hpp"

namespace merge_test {

inline const std::string fixtures = std::string(ZELMIC_SOURCE_DIR) + "/merger/merge/tests/fixtures";
inline const std::string cldc_classes = std::string(ZELMIC_BIN_DIR) + "/../platform_libraries/iappli_lib/classes";

inline ustring u(const std::string& s) { return Unicode::of_string(s); }

inline name_path n(const std::string& dotted) {
    name_path p(1);
    for (char c : dotted) {
        if (c == '.')
            p.emplace_back();
        else
            p.back() += c;
    }
    return p;
}

inline std::vector<std::string> files_below(const std::string& dir, const std::string& extension) {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == extension) found.push_back(e.path().string());
    std::sort(found.begin(), found.end());
    return found;
}

class MergeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Toolkit::start();
        Platform_library::start();
    }
    void TearDown() override {
        for (const auto& d : folders_) std::filesystem::remove_all(d);
    }

    // Compiles the fixture folder with ecj (flags such as "-1.3") and registers its classes in
    // file-name order; their names in that order.
    std::vector<name_path> load_fixture(const std::string& name, const std::string& level = "-1.3") {
        std::string out = test_support::make_temp_folder("merge-fixture");
        folders_.push_back(out);
        std::vector<std::string> args{level, "-nowarn", "-encoding", "UTF-8", "-bootclasspath", cldc_classes, "-d", out};
        for (const auto& s : files_below(fixtures + "/" + name, ".java")) args.push_back(s);
        auto r = test_support::run_program("/usr/bin/ecj", args);
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        std::vector<name_path> names;
        for (const auto& f : files_below(out, ".class")) {
            Java::java_class k = Io::load_class(f);
            names.push_back(k.name);
            Hierarchy::add_application_class(k);
        }
        return names;
    }

private:
    std::vector<std::string> folders_;
};

}  // namespace merge_test
