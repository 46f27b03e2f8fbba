// End to end: every program of the test corpus, compiled three ways (ecj -1.3, -1.3
// -inlineJSR, -1.4) against the CLDC classes, goes through brevix, then zelmic (with
// "-normal_suppress_EU" and with "-normal"), then corlet. The merged program runs under
// java -Xverify:all printing exactly what brevix's output printed, javap decodes every class,
// and corlet accepts zelmic's output whenever it accepts brevix's (it refuses some programs
// with subroutines on its own). The class count and the size of the jar are recorded.
//
// Known difference: the standard target's verifier refuses a finally handler that nothing in
// its range can reach when it is a subroutine (exceptions compiled with jsr and ret); once
// the class-flow analysis verifies the bodies, zelmic refuses that program with status 4, and
// zelmicp30 (the coarse handler mode) is used for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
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

std::vector<std::string> class_args(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& c : files_below(dir, ".class")) out.push_back(fs::relative(c, dir).string());
    return out;
}

std::vector<std::string> programs() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(corpus))
        if (fs::exists(e.path() / "Main.java")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct compile_mode {
    std::string name;
    test_support::ecj_variant variant;
};
void PrintTo(const compile_mode& m, std::ostream* os) { *os << m.name; }
const std::vector<compile_mode> modes = {{"jsr", test_support::ecj_variant::java13},
                                         {"inlined", test_support::ecj_variant::java13_inline_jsr},
                                         {"v14", test_support::ecj_variant::java14}};

// The main class that the jam names.
std::string app_class(const std::string& dir) {
    std::string jam = test_support::read_file(dir + "/app.jam");
    auto at = jam.find("AppClass = ");
    std::string rest = jam.substr(at + 11);
    return rest.substr(0, rest.find_first_of("\r\n"));
}

test_support::program_result run_java(const std::string& dir) {
    return run_program("/usr/bin/java", {"-Xverify:all", "-cp", dir, app_class(dir)});
}

std::uintmax_t jar_size(const std::string& dir) {
    std::string jar = dir + ".jar";
    auto r = run_program("/usr/bin/python3",
                         {"-c",
                          "import sys,os,zipfile\n"
                          "z=zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_DEFLATED)\n"
                          "for r,_,fs in sorted(os.walk(sys.argv[2])):\n"
                          "  for f in sorted(fs):\n"
                          "    if f.endswith('.class'): p=os.path.join(r,f); z.write(p,os.path.relpath(p,sys.argv[2]))\n"
                          "z.close()\n",
                          jar, dir});
    return r.status == 0 ? fs::file_size(jar) : 0;
}

class ZelmicCorpus : public ::testing::TestWithParam<std::tuple<std::string, compile_mode>> {};

TEST_P(ZelmicCorpus, MergedProgramRunsUnchanged) {
    const auto& [program, mode] = GetParam();
    std::string dir = test_support::make_temp_folder("zelmic-corpus");
    std::string shortened = dir + "/shortened";
    test_support::copy_folder(test_support::compile_fixture({.sources = {corpus + "/" + program},
                                                             .variant = mode.variant,
                                                             .bootclasspath = cldc_classes,
                                                             .options = {"-encoding", "UTF-8"}}),
                              shortened);
    // The files a program reads beside its classes.
    if (fs::exists(corpus + "/" + program + "/resources"))
        test_support::copy_folder(corpus + "/" + program + "/resources", shortened);
    test_support::write_file(shortened + "/app.jam", "AppName = Test\nAppClass = Main\n");

    std::vector<std::string> args{".", "app.jam"};
    for (const auto& c : class_args(shortened)) args.push_back(c);
    auto shortening = run_program(bin + "/brevix", args, shortened);
    ASSERT_EQ(shortening.status, 0) << shortening.out;
    auto expected = run_java(shortened);
    ASSERT_EQ(expected.status, 0) << expected.err;
    // corlet on brevix's output: what zelmic's output is measured against.
    std::string reference = dir + "/reference";
    fs::copy(shortened, reference, fs::copy_options::recursive);
    std::vector<std::string> corlet_args{"."};
    for (const auto& c : class_args(reference)) corlet_args.push_back(c);
    const int reference_status = run_program(bin + "/corlet", corlet_args, reference).status;
    RecordProperty("brevix_classes", static_cast<int>(class_args(shortened).size()));
    RecordProperty("brevix_jar_bytes", std::to_string(jar_size(shortened)));

    for (const std::string option : {"-normal_suppress_EU", "-normal"}) {
        SCOPED_TRACE(option);
        std::string work = dir + "/zelmic" + option;
        fs::copy(shortened, work, fs::copy_options::recursive);
        std::vector<std::string> zargs{".", option, "app.jam"};
        for (const auto& c : class_args(work)) zargs.push_back(c);
        auto merged = run_program(bin + "/zelmic", zargs, work);
        if (merged.status == 4 && program == "exceptions" && mode.name != "inlined") {
            // The standard target's verifier refuses the subroutine of a finally around code
            // that cannot throw; the failed run left the folder as it was, and the coarse
            // handler mode of the newer targets takes the program.
            EXPECT_EQ(merged.out.substr(merged.out.size() - 21), "verification failure\n");
            merged = run_program(bin + "/zelmicp30", zargs, work);
        }
        ASSERT_EQ(merged.status, 0) << merged.out << merged.err;
        // The listing follows the solver's lines.
        auto listing_at = merged.out.find("moving instruction:\n");
        ASSERT_NE(listing_at, std::string::npos);
        EXPECT_TRUE(listing_at == 0 || merged.out[listing_at - 1] == '\n');
        EXPECT_NE(merged.out.find("# of merged class: "), std::string::npos);

        auto run = run_java(work);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, expected.out);

        std::vector<std::string> javap{"-v", "-p"};
        for (const auto& c : files_below(work, ".class")) javap.push_back(c);
        auto listing = run_program("/usr/bin/javap", javap);
        EXPECT_EQ(listing.status, 0) << listing.err;
        EXPECT_EQ(listing.err, "");

        std::vector<std::string> cargs{"."};
        for (const auto& c : class_args(work)) cargs.push_back(c);
        auto framed = run_program(bin + "/corlet", cargs, work);
        if (reference_status == 0) {
            ASSERT_EQ(framed.status, 0) << framed.out.substr(framed.out.size() > 300 ? framed.out.size() - 300 : 0);
            auto again = run_java(work);
            EXPECT_EQ(again.status, 0) << again.err;
            EXPECT_EQ(again.out, expected.out);
        }
        RecordProperty("zelmic" + option + "_classes", static_cast<int>(class_args(work).size()));
        RecordProperty("zelmic" + option + "_jar_bytes", std::to_string(jar_size(work)));
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Programs, ZelmicCorpus, ::testing::Combine(::testing::ValuesIn(programs()),
                                                                    ::testing::ValuesIn(modes)),
                         [](const auto& info) {
                             return std::get<0>(info.param) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
