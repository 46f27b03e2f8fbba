// Round trips of the test programs of tests/corpus: every class compiled by ecj -1.3 (with
// jsr/ret subroutines and with inlined finally blocks) is read, disassembled, assembled and
// written; the rewritten program must pass the JDK's verifier and print exactly what the
// original printed, and rewriting the output again must converge to the same bytes. The
// constant-pool layout is checked with javap -v.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/compile_fixture.hpp"
#include "tests/support/run_program.hpp"
#include "toolkit/io/class_files.hpp"
#include "toolkit/startup.hpp"

namespace fs = std::filesystem;

namespace {

const std::string corpus_dir = std::string(ZELMIC_SOURCE_DIR) + "/tests/corpus";

// The full path of a program found on PATH ("" when missing).
std::string find_program(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && fs::exists(dir + "/" + name)) return dir + "/" + name;
    return "";
}

std::vector<std::string> programs() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(corpus_dir))
        if (e.is_directory() && fs::exists(e.path() / "Main.java")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The class files below the folder, as paths relative to it, sorted.
std::vector<std::string> class_files(const std::string& dir) {
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".class")
            files.push_back(fs::relative(e.path(), dir).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

// Reads every class of `from` and writes it under `to` at the path its class name gives; the
// program's other files (the resources it reads) are copied.
void rewrite(const std::string& from, const std::string& to) {
    for (const auto& e : fs::recursive_directory_iterator(from)) {
        if (!e.is_regular_file() || e.path().extension() == ".class") continue;
        fs::path target = fs::path(to) / fs::relative(e.path(), from);
        fs::create_directories(target.parent_path());
        fs::copy_file(e.path(), target, fs::copy_options::overwrite_existing);
    }
    for (const std::string& rel : class_files(from)) {
        Java::java_class c = Io::load_class(from + "/" + rel);
        std::string path = Io::path_to_file(c.name);
        ASSERT_EQ(path, rel);
        fs::create_directories(fs::path(to + "/" + path).parent_path());
        Io::save_class(to + "/" + path, c);
    }
}

test_support::program_result run_java(const std::string& classpath) {
    return test_support::run_program(find_program("java"), {"-Xverify:all", "-cp", classpath, "Main"});
}

// The constant-pool layout that javap -v shows for each class of the folder: ldc for every
// index below 256 and ldc_w above; the Integer, Float and String entries at the front of the
// pool hold the constants that ldc loads outside constructors, most used first.
void check_ldc_layout(const std::string& dir) {
    std::vector<std::string> args{"-v", "-cp", dir};
    for (std::string rel : class_files(dir)) {
        rel.resize(rel.size() - 6);
        std::replace(rel.begin(), rel.end(), '/', '.');
        args.push_back(rel);
    }
    auto r = test_support::run_program(find_program("javap"), args);
    ASSERT_EQ(r.status, 0) << r.err;

    const std::regex class_line(R"(^Classfile .*/([^/]+)\.class$)");
    const std::regex pool_line(R"(^ +#(\d+) = (\w+) )");
    const std::regex method_line(R"(^  [^ ].*\(.*\).*;$|^  static \{\};$)");
    const std::regex ldc_line(R"(^ +\d+: (ldc|ldc_w) +#(\d+))");
    std::string simple_name;
    std::map<int, std::string> kinds;
    std::map<int, int> uses;
    bool in_constructor = false;
    int checked_loads = 0;
    auto finish_class = [&] {
        if (simple_name.empty()) return;
        int h = 0;
        while (kinds.count(h + 1) && (kinds[h + 1] == "Integer" || kinds[h + 1] == "Float" || kinds[h + 1] == "String"))
            ++h;
        for (const auto& [index, count] : uses) {
            EXPECT_LE(index, h) << simple_name << ": constant #" << index << " loaded " << count
                                << " times lies outside the ldc area";
        }
        for (int k = 1; k <= h; ++k) {
            EXPECT_GE(uses[k], 1) << simple_name << " #" << k;
            if (k > 1) {
                EXPECT_GE(uses[k - 1], uses[k]) << simple_name << ": #" << k - 1 << " used less than #" << k;
            }
        }
    };
    std::istringstream lines(r.out);
    std::string line;
    std::smatch m;
    while (std::getline(lines, line)) {
        if (std::regex_match(line, m, class_line)) {
            finish_class();
            simple_name = m[1];
            simple_name = simple_name.substr(simple_name.rfind('$') == std::string::npos ? 0 : simple_name.rfind('$') + 1);
            kinds.clear();
            uses.clear();
        } else if (std::regex_search(line, m, pool_line)) {
            kinds[std::stoi(m[1])] = m[2];
        } else if (std::regex_match(line, method_line)) {
            std::string head = line.substr(0, line.find('('));
            std::string name = head.substr(head.rfind(' ') + 1);
            name = name.substr(name.rfind('.') == std::string::npos ? 0 : name.rfind('.') + 1);
            in_constructor = name == simple_name || name.substr(name.rfind('$') + 1) == simple_name;
        } else if (std::regex_search(line, m, ldc_line)) {
            int index = std::stoi(m[2]);
            EXPECT_EQ(m[1] == "ldc", index < 256) << simple_name << ": " << line;
            ++checked_loads;
            if (!in_constructor) uses[index] += 1;
        }
    }
    finish_class();
    EXPECT_GT(checked_loads, 0);
}

class RoundTripTest : public testing::TestWithParam<std::tuple<std::string, bool>> {
protected:
    static void SetUpTestSuite() { Toolkit::start(); }
};

TEST_P(RoundTripTest, RewrittenProgramVerifiesRunsAlikeAndConverges) {
    const auto& [program, inline_jsr] = GetParam();
    if (find_program("ecj").empty() || find_program("java").empty()) GTEST_SKIP() << "ecj or java missing";
    std::string tmp = test_support::make_temp_folder("roundtrip");
    std::vector<std::string> args{corpus_dir + "/compile.sh", tmp + "/orig"};
    if (inline_jsr) args.push_back("--inline-jsr");
    args.push_back(program);
    auto compiled = test_support::run_program("/bin/sh", args);
    ASSERT_EQ(compiled.status, 0) << compiled.out << compiled.err;
    std::string orig = tmp + "/orig/" + program;

    auto expected = run_java(orig);
    ASSERT_EQ(expected.status, 0) << expected.err;
    ASSERT_FALSE(expected.out.empty());

    const std::string rounds[] = {tmp + "/r1", tmp + "/r2", tmp + "/r3"};
    std::string from = orig;
    for (const std::string& to : rounds) {
        ASSERT_NO_FATAL_FAILURE(rewrite(from, to));
        from = to;
        if (to == rounds[2]) break;  // compared byte for byte with the first below
        auto rewritten = run_java(to);
        EXPECT_EQ(rewritten.status, 0) << to << "\n" << rewritten.err;
        EXPECT_EQ(rewritten.err, "") << to;
        EXPECT_EQ(rewritten.out, expected.out) << to;
    }
    // Each read reverses the methods within their groups and the local-variable tables, so a
    // round trip of the output gives the first output's bytes after two more rewrites.
    ASSERT_EQ(class_files(rounds[0]), class_files(rounds[2]));
    for (const std::string& rel : class_files(rounds[0])) {
        std::string header = test_support::read_file(rounds[0] + "/" + rel).substr(0, 8);
        EXPECT_EQ(header, std::string("\xCA\xFE\xBA\xBE\x00\x03\x00\x2D", 8)) << rel;
        EXPECT_TRUE(test_support::read_file(rounds[0] + "/" + rel) == test_support::read_file(rounds[2] + "/" + rel))
            << rel << " differs after a second round trip";
    }
    check_ldc_layout(rounds[0]);
    fs::remove_all(tmp);
}

TEST(RoundTripVersionTest, NewerClassFilesAreWrittenAsVersion45_3) {
    if (find_program("ecj").empty() || find_program("java").empty()) GTEST_SKIP() << "ecj or java missing";
    Toolkit::start();
    std::string tmp = test_support::make_temp_folder("roundtrip-version");
    const std::string orig = test_support::compile_fixture({.sources = {corpus_dir + "/shapes"},
                                                            .variant = test_support::ecj_variant::java14,
                                                            .options = {"-target", "1.4"}});
    ASSERT_EQ(test_support::read_file(orig + "/Main.class").substr(4, 4), std::string("\x00\x00\x00\x30", 4));
    auto expected = run_java(orig);
    ASSERT_EQ(expected.status, 0) << expected.err;
    ASSERT_NO_FATAL_FAILURE(rewrite(orig, tmp + "/out"));
    for (const std::string& rel : class_files(tmp + "/out"))
        EXPECT_EQ(test_support::read_file(tmp + "/out/" + rel).substr(4, 4), std::string("\x00\x03\x00\x2D", 4)) << rel;
    auto rewritten = run_java(tmp + "/out");
    EXPECT_EQ(rewritten.status, 0) << rewritten.err;
    EXPECT_EQ(rewritten.out, expected.out);
    fs::remove_all(tmp);
}

TEST(RoundTripLongMethodTest, FarBranchesKeepGotoWAndTheOthersBecomeShort) {
    if (find_program("ecj").empty() || find_program("java").empty()) GTEST_SKIP() << "ecj or java missing";
    Toolkit::start();
    std::string tmp = test_support::make_temp_folder("roundtrip-long");
    fs::create_directories(tmp + "/src");
    auto generated = test_support::run_program(
        find_program("python3"), {std::string(ZELMIC_SOURCE_DIR) + "/toolkit/assembler/tests/fixtures/long_method.py",
                                  tmp + "/src"});
    ASSERT_EQ(generated.status, 0) << generated.err;
    for (const auto& [mode, variant] : {std::pair{"-inlineJSR", test_support::ecj_variant::java13_inline_jsr},
                                        std::pair{"-jsr", test_support::ecj_variant::java13}}) {
        const std::string orig = test_support::compile_fixture({.sources = {tmp + "/src/Main.java"},
                                                                .variant = variant,
                                                                .bootclasspath = test_support::target_classes("iappli_lib")});
        auto expected = run_java(orig);
        ASSERT_EQ(expected.status, 0) << expected.err;
        const std::string rounds[] = {tmp + "/r1" + mode, tmp + "/r2" + mode, tmp + "/r3" + mode};
        std::string from = orig;
        for (const std::string& to : rounds) {
            ASSERT_NO_FATAL_FAILURE(rewrite(from, to));
            from = to;
        }
        auto rewritten = run_java(rounds[0]);
        EXPECT_EQ(rewritten.status, 0) << rewritten.err;
        EXPECT_EQ(rewritten.out, expected.out);
        // The jump to the loop's condition and the loop's jump back stay goto_w (a subroutine
        // call of the finally block, without -inlineJSR, reaches over the loop too).
        auto listing = test_support::run_program(find_program("javap"), {"-c", "-p", "-cp", rounds[0], "Main"});
        ASSERT_EQ(listing.status, 0) << listing.err;
        static const std::regex branch(R"(: (goto|goto_w|jsr_w) )");
        int far = 0, near = 0;
        for (std::sregex_iterator it(listing.out.begin(), listing.out.end(), branch), end; it != end; ++it)
            ((*it)[1] == "goto" ? near : far)++;
        EXPECT_GE(far, 2) << mode;
        EXPECT_LE(far, 4) << mode;
        EXPECT_GT(near, 100) << mode;
        EXPECT_TRUE(test_support::read_file(rounds[0] + "/Main.class") ==
                    test_support::read_file(rounds[2] + "/Main.class"))
            << mode << ": differs after a second round trip";
    }
    fs::remove_all(tmp);
}

INSTANTIATE_TEST_SUITE_P(Corpus, RoundTripTest, testing::Combine(testing::ValuesIn(programs()), testing::Bool()),
                         [](const testing::TestParamInfo<RoundTripTest::ParamType>& info) {
                             return std::get<0>(info.param) + (std::get<1>(info.param) ? "_inlined" : "_jsr");
                         });

}  // namespace
