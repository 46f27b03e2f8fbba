// End to end: every program of the test corpus, compiled three ways (ecj -1.3, -1.3
// -inlineJSR, -1.4) against the CLDC classes, goes through brevix, then zelmic (with "-normal"
// and with "-strong"), then corlet; the programs compiled for 1.4 also go through the KDDI
// Phase 3 build with "-strong". The merged program runs under java -Xverify:all printing
// exactly what brevix's output printed, javap decodes every class, corlet accepts zelmic's
// output whenever it accepts brevix's (it refuses some programs with subroutines on its own),
// HotSpot's type checker accepts the frames of the "-strong" output, the count line reports
// the merges, and the whole pipeline run again on its own output still runs the same. The
// class count and the size of the jar are recorded.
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

// A target's three tools and its stub classes: the standard DoCoMo build and the KDDI Phase 3
// build.
struct target {
    std::string suffix;
    std::string library;
};
const target docomo{"", "iappli_lib"};
const target kddi{"p30", "iappli_libp30"};

// The pipeline's zelmic step on a folder.
test_support::program_result run_zelmic(const target& t, const std::string& option, const std::string& work) {
    std::vector<std::string> zargs{".", option, "app.jam"};
    for (const auto& c : class_args(work)) zargs.push_back(c);
    return run_program(bin + "/zelmic" + t.suffix, zargs, work);
}

// The number on the count line.
int merge_count(const std::string& out) {
    auto at = out.find("# of merged class: ");
    if (at == std::string::npos) return -1;
    return std::stoi(out.substr(at + 19));
}

// HotSpot's type-checking verifier on the frames: each StackMap becomes a StackMapTable of full
// frames in a version 51 class, and the program runs again.
test_support::program_result run_with_hotspot_frames(const std::string& work, const std::string& copy) {
    fs::copy(work, copy, fs::copy_options::recursive);
    std::vector<std::string> convert{std::string(ZELMIC_SOURCE_DIR) + "/toolkit/verifier/tests/stackmap_to_table.py"};
    for (const auto& c : files_below(copy, ".class")) convert.push_back(c);
    auto converted = run_program("/usr/bin/python3", convert);
    EXPECT_EQ(converted.status, 0) << converted.err;
    return run_java(copy);
}

class ZelmicCorpus : public ::testing::TestWithParam<std::tuple<std::string, compile_mode>> {};

TEST_P(ZelmicCorpus, MergedProgramRunsUnchanged) {
    const auto& [program, mode] = GetParam();
    std::string dir = test_support::make_temp_folder("zelmic-corpus");
    // The KDDI build takes the programs compiled for 1.4.
    std::vector<target> targets{docomo};
    if (mode.name == "v14") targets.push_back(kddi);
    for (const target& t : targets) {
        SCOPED_TRACE("target " + t.library);
        std::string base = dir + "/" + t.library;
        std::string shortened = base + "/shortened";
        test_support::copy_folder(
            test_support::compile_fixture({.sources = {corpus + "/" + program},
                                           .variant = mode.variant,
                                           .bootclasspath = test_support::target_classes(t.library),
                                           .options = {"-encoding", "UTF-8"}}),
            shortened);
        // The files a program reads beside its classes.
        if (fs::exists(corpus + "/" + program + "/resources"))
            test_support::copy_folder(corpus + "/" + program + "/resources", shortened);
        test_support::write_file(shortened + "/app.jam", "AppName = Test\nAppClass = Main\n");

        std::vector<std::string> args{".", "app.jam"};
        for (const auto& c : class_args(shortened)) args.push_back(c);
        auto shortening = run_program(bin + "/brevix" + t.suffix, args, shortened);
        ASSERT_EQ(shortening.status, 0) << shortening.out;
        auto expected = run_java(shortened);
        ASSERT_EQ(expected.status, 0) << expected.err;
        // corlet on brevix's output: what zelmic's output is measured against.
        std::string reference = base + "/reference";
        fs::copy(shortened, reference, fs::copy_options::recursive);
        std::vector<std::string> corlet_args{"."};
        for (const auto& c : class_args(reference)) corlet_args.push_back(c);
        const int reference_status = run_program(bin + "/corlet" + t.suffix, corlet_args, reference).status;
        // corlet describes the object under construction as initialized in the frames before a
        // superclass call (a conditional argument of super(...) has a branch there), which
        // HotSpot refuses: the frames of zelmic's output are checked where brevix's pass.
        const bool reference_frames_checked =
            reference_status == 0 && run_with_hotspot_frames(reference, reference + "-table").status == 0;
        if (t.suffix.empty()) {
            RecordProperty("brevix_classes", static_cast<int>(class_args(shortened).size()));
            RecordProperty("brevix_jar_bytes", std::to_string(jar_size(shortened)));
        }

        const std::vector<std::string> options =
            t.suffix.empty() ? std::vector<std::string>{"-normal", "-strong"} : std::vector<std::string>{"-strong"};
        for (const std::string& option : options) {
            SCOPED_TRACE(option);
            std::string work = base + "/zelmic" + option;
            fs::copy(shortened, work, fs::copy_options::recursive);
            auto merged = run_zelmic(t, option, work);
            ASSERT_EQ(merged.status, 0) << merged.out << merged.err;
            // The listing follows the solver's lines.
            auto listing_at = merged.out.find("moving instruction:\n");
            ASSERT_NE(listing_at, std::string::npos);
            EXPECT_TRUE(listing_at == 0 || merged.out[listing_at - 1] == '\n');
            const int count = merge_count(merged.out);
            EXPECT_GE(count, 0);
            // The corpus programs made for merging merge under both options.
            if (program == "merges" || (program == "members" && option == "-strong")) {
                EXPECT_GT(count, 0);
            }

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
            auto framed = run_program(bin + "/corlet" + t.suffix, cargs, work);
            if (reference_status == 0) {
                ASSERT_EQ(framed.status, 0)
                    << framed.out.substr(framed.out.size() > 300 ? framed.out.size() - 300 : 0);
                auto again = run_java(work);
                EXPECT_EQ(again.status, 0) << again.err;
                EXPECT_EQ(again.out, expected.out);
                if (option == "-strong" && reference_frames_checked) {
                    auto checked = run_with_hotspot_frames(work, work + "-table");
                    EXPECT_EQ(checked.status, 0) << checked.err;
                    EXPECT_EQ(checked.out, expected.out);
                }
            }
            if (t.suffix.empty()) {
                RecordProperty("zelmic" + option + "_classes", static_cast<int>(class_args(work).size()));
                RecordProperty("zelmic" + option + "_jar_bytes", std::to_string(jar_size(work)));
            }

            // The whole pipeline once more on its own output: it still runs the same.
            if (option == "-strong" && mode.name == "v14" && reference_status == 0) {
                SCOPED_TRACE("second run");
                std::vector<std::string> bargs{".", "app.jam"};
                for (const auto& c : class_args(work)) bargs.push_back(c);
                auto second = run_program(bin + "/brevix" + t.suffix, bargs, work);
                ASSERT_EQ(second.status, 0) << second.out;
                auto remerged = run_zelmic(t, option, work);
                ASSERT_EQ(remerged.status, 0) << remerged.out << remerged.err;
                std::vector<std::string> c2{"."};
                for (const auto& c : class_args(work)) c2.push_back(c);
                auto reframed = run_program(bin + "/corlet" + t.suffix, c2, work);
                ASSERT_EQ(reframed.status, 0) << reframed.out.substr(reframed.out.size() > 300 ? reframed.out.size() - 300 : 0);
                auto third = run_java(work);
                EXPECT_EQ(third.status, 0) << third.err;
                EXPECT_EQ(third.out, expected.out);
            }
        }
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Programs, ZelmicCorpus, ::testing::Combine(::testing::ValuesIn(programs()),
                                                                    ::testing::ValuesIn(modes)),
                         [](const auto& info) {
                             return std::get<0>(info.param) + "_" + std::get<1>(info.param).name;
                         });


// The phone applications of the corpus with several screens, started as the phone starts them
// (tests/support/PhoneLauncher.java reads the main class from the descriptor): an i-appli for
// the standard DoCoMo build and a MIDlet for the KDDI Phase 3 build, compiled with ecj -1.3
// -inlineJSR, through brevix, zelmic -normal or -strong, and corlet. Their screens, listeners
// and helpers merge under both options, and the application prints what it printed, also
// with HotSpot's type checker on the frames.
struct phone_program {
    std::string folder, descriptor;
    target t;
};
void PrintTo(const phone_program& p, std::ostream* os) { *os << p.folder; }

class ZelmicPhoneCorpus : public ::testing::TestWithParam<phone_program> {};

TEST_P(ZelmicPhoneCorpus, MergedApplicationRunsUnchanged) {
    const phone_program& p = GetParam();
    const std::string dir = test_support::make_temp_folder("zelmic-phone");
    const std::string launcher = dir + "/launcher";
    auto compiled = run_program("/usr/bin/ecj", {"-1.8", "-proc:none", "-nowarn", "-d", launcher,
                                                 std::string(ZELMIC_SOURCE_DIR) + "/tests/support/PhoneLauncher.java"});
    ASSERT_EQ(compiled.status, 0) << compiled.out << compiled.err;
    const std::string library = test_support::target_classes(p.t.library);
    const std::string original = dir + "/original";
    test_support::copy_folder(test_support::compile_fixture({.sources = {corpus + "/phone/" + p.folder},
                                                             .variant = test_support::ecj_variant::java13_inline_jsr,
                                                             .bootclasspath = library}),
                              original);
    fs::copy_file(corpus + "/phone/" + p.folder + "/" + p.descriptor, original + "/" + p.descriptor);
    auto run = [&](const std::string& app) {
        return run_program("/usr/bin/java", {"-Xverify:all", "-cp", app + ":" + library + ":" + launcher,
                                             "PhoneLauncher", app + "/" + p.descriptor});
    };
    auto expected = run(original);
    ASSERT_EQ(expected.status, 0) << expected.err;
    ASSERT_NE(expected.out, "");

    for (const std::string option : {"-normal", "-strong"}) {
        SCOPED_TRACE(option);
        const std::string app = dir + "/app" + option;
        fs::copy(original, app, fs::copy_options::recursive);
        std::vector<std::string> brevix_args{".", p.descriptor};
        for (const auto& c : class_args(app)) brevix_args.push_back(c);
        auto renamed = run_program(bin + "/brevix" + p.t.suffix, brevix_args, app);
        ASSERT_EQ(renamed.status, 0) << renamed.out;
        std::vector<std::string> zelmic_args{".", option, p.descriptor};
        for (const auto& c : class_args(app)) zelmic_args.push_back(c);
        auto merged = run_program(bin + "/zelmic" + p.t.suffix, zelmic_args, app);
        ASSERT_EQ(merged.status, 0) << merged.out << merged.err;
        EXPECT_GT(merge_count(merged.out), 0);
        std::vector<std::string> corlet_args{"."};
        for (const auto& c : class_args(app)) corlet_args.push_back(c);
        auto framed = run_program(bin + "/corlet" + p.t.suffix, corlet_args, app);
        ASSERT_EQ(framed.status, 0) << framed.out.substr(framed.out.size() > 300 ? framed.out.size() - 300 : 0);
        auto after = run(app);
        EXPECT_EQ(after.status, 0) << after.err;
        EXPECT_EQ(after.out, expected.out);

        // HotSpot's type checker accepts the frames of the merged classes and their constructors.
        const std::string table = app + "-table";
        fs::copy(app, table, fs::copy_options::recursive);
        std::vector<std::string> convert{std::string(ZELMIC_SOURCE_DIR) + "/toolkit/verifier/tests/stackmap_to_table.py"};
        for (const auto& c : files_below(table, ".class")) convert.push_back(c);
        auto converted = run_program("/usr/bin/python3", convert);
        ASSERT_EQ(converted.status, 0) << converted.err;
        auto checked = run(table);
        EXPECT_EQ(checked.status, 0) << checked.err;
        EXPECT_EQ(checked.out, expected.out);
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Applications, ZelmicPhoneCorpus,
                         ::testing::Values(phone_program{"screens", "app.jam", docomo},
                                           phone_program{"menus", "app.jad", kddi}),
                         [](const auto& info) { return info.param.folder; });

}  // namespace
