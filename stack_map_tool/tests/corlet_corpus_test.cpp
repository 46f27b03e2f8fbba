// End to end: every program of the test corpus, compiled by ecj -1.3 -inlineJSR, -1.3 and
// -1.4 against the CLDC classes, is rewritten by corlet of every target; every rewritten class
// still passes the JDK's verifier and prints what the original printed, javap decodes every
// StackMap attribute, and HotSpot's type checker accepts the frames. A program whose finally
// blocks are subroutines (jsr/ret) gets no frames: every build refuses it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/compile_fixture.hpp"
#include "tests/support/run_program.hpp"

namespace fs = std::filesystem;
using test_support::files_below;
using test_support::run_program;

namespace {

const std::string bin = ZELMIC_BIN_DIR;
const std::string corpus = std::string(ZELMIC_SOURCE_DIR) + "/tests/corpus";
const std::string cldc_classes = test_support::target_classes("iappli_lib");

std::vector<std::string> programs() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(corpus))
        if (fs::exists(e.path() / "Main.java")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct variant {
    const char* name;
    test_support::ecj_variant ecj;
};
const variant variants[] = {{"inline_jsr", test_support::ecj_variant::java13_inline_jsr},
                            {"v13", test_support::ecj_variant::java13},
                            {"v14", test_support::ecj_variant::java14}};

// Whether javap shows a jsr in any class of the folder.
bool has_subroutines(const std::string& dir) {
    std::vector<std::string> javap{"-c", "-p"};
    for (const auto& c : files_below(dir, ".class")) javap.push_back(c);
    auto listing = run_program("/usr/bin/javap", javap);
    return listing.out.find(": jsr") != std::string::npos;
}

class CorletCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(CorletCorpus, RewrittenProgramRunsUnchanged) {
    const std::string program = GetParam();
    std::string dir = test_support::make_temp_folder("corlet-corpus");
    for (const variant& v : variants) {
        SCOPED_TRACE(v.name);
        const std::string original = test_support::compile_fixture({.sources = {corpus + "/" + program},
                                                                    .variant = v.ecj,
                                                                    .bootclasspath = cldc_classes,
                                                                    .options = {"-g", "-encoding", "UTF-8"}});
        auto expected = run_program("/usr/bin/java", {"-Xverify:all", "-cp", original, "Main"});
        ASSERT_EQ(expected.status, 0) << expected.err;
        const bool subroutines = has_subroutines(original);

        for (const std::string tool : {"corlet", "corlet504", "corlet505", "corletp25", "corletp30"}) {
            std::string work = dir + "/" + v.name + "/" + tool;
            fs::create_directories(work);
            fs::copy(original, work, fs::copy_options::recursive);
            std::vector<std::string> args{work};
            for (const auto& c : files_below(work, ".class")) args.push_back(fs::relative(c, work).string());
            auto r = run_program(bin + "/" + tool, args);
            if (subroutines) {
                EXPECT_EQ(r.status, 11) << tool;
                EXPECT_NE((r.out + r.err).find("internal error: invalid stack map"), std::string::npos) << tool;
                continue;
            }
            ASSERT_EQ(r.status, 0) << tool << ": " << r.out << r.err;

            auto run = run_program("/usr/bin/java", {"-Xverify:all", "-cp", work, "Main"});
            EXPECT_EQ(run.status, 0) << tool << ": " << run.err;
            EXPECT_EQ(run.out, expected.out) << tool;

            std::vector<std::string> javap{"-v", "-p"};
            for (const auto& c : files_below(work, ".class")) javap.push_back(c);
            auto listing = run_program("/usr/bin/javap", javap);
            EXPECT_EQ(listing.status, 0) << listing.err;
            EXPECT_EQ(listing.err, "");
            EXPECT_NE(listing.out.find("StackMap"), std::string::npos) << tool;

            // HotSpot's type-checking verifier checks the frames: each StackMap becomes a
            // StackMapTable of full frames in a version 51 class, and the program runs again.
            std::string table = work + "-table";
            fs::copy(work, table, fs::copy_options::recursive);
            std::vector<std::string> convert{std::string(ZELMIC_SOURCE_DIR) +
                                             "/toolkit/verifier/tests/stackmap_to_table.py"};
            for (const auto& c : files_below(table, ".class")) convert.push_back(c);
            auto converted = run_program("/usr/bin/python3", convert);
            ASSERT_EQ(converted.status, 0) << converted.err;
            auto checked = run_program("/usr/bin/java", {"-Xverify:all", "-cp", table, "Main"});
            EXPECT_EQ(checked.status, 0) << tool << ": " << checked.err;
            EXPECT_EQ(checked.out, expected.out) << tool;
        }
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Programs, CorletCorpus, ::testing::ValuesIn(programs()),
                         [](const auto& info) { return info.param; });

}  // namespace
