// Java fixtures compiled by ecj for the tests, once per build.
//
// compile_fixture(f) compiles the sources of `f` with ecj and returns the folder that holds
// the class files (and nothing else). The contract:
// - The folder lies below the build folder, named after a hash of everything that goes into
//   the compilation: the compiler variant, the extra options, the class paths (with the
//   contents of every file below them) and every source file's name and text. The first test
//   that asks for a fixture compiles it; every later test of the same build, in any test
//   program, gets the same folder back without running ecj. A changed source, option or stub
//   class gives a new folder.
// - The folder is filled under another name and renamed when complete, so test programs that
//   run at once never see it half written.
// - The folder is shared: never write into it. A test that changes class files (a tool that
//   rewrites them in place) copies them first into its own folder (copy_folder).
// - When ecj fails, compile_fixture throws std::runtime_error with ecj's command line and
//   output; the test fails with that message.
//
// Example: the fixture sources of a test, compiled by ecj -1.3 -inlineJSR against the
// standard target's stub classes, then copied into the test's folder to be rewritten:
//     std::string classes = compile_fixture({.sources = {fixtures + "/a/B.java"},
//                                            .variant = ecj_variant::java13_inline_jsr,
//                                            .bootclasspath = target_classes("iappli_lib")});
//     copy_folder(classes, dir);
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

// The compiler variants the tests use as oracles.
enum class ecj_variant {
    java13,             // ecj -1.3: finally blocks as subroutines (jsr/ret)
    java13_inline_jsr,  // ecj -1.3 -inlineJSR
    java14,             // ecj -1.4 (class files of version 46 unless "-target" says otherwise)
};

struct fixture {
    // Source files, and folders of which every .java file below is compiled.
    std::vector<std::string> sources = {};
    // Sources written out by the test: (file name such as "game/Main.java", text).
    std::vector<std::pair<std::string, std::string>> texts = {};
    ecj_variant variant = ecj_variant::java13;
    // ecj's -bootclasspath: the target's stub classes (target_classes), another fixture's
    // folder, or "" for none (sources that define java.lang themselves). Not set: ecj's own
    // default, the classes of the JDK that runs it.
    std::optional<std::string> bootclasspath = {};
    // ecj's -classpath, when set (for example another fixture's folder).
    std::optional<std::string> classpath = {};
    // Further options, such as "-g", "-encoding", "UTF-8", "-target", "1.4". "-nowarn" is
    // always given.
    std::vector<std::string> options = {};
};

// The folder of the fixture's class files; see the contract above.
std::string compile_fixture(const fixture& f);

// The class files of a target platform library as the build compiled them, for use as a
// boot class path: library is the folder name below platform_libraries (e.g. "iappli_lib").
std::string target_classes(const std::string& library);

// Copies everything below `from` into `to` (created when missing; files there are replaced).
void copy_folder(const std::string& from, const std::string& to);

// Every file below `folder` whose name ends with `extension` (such as ".class"), in name order.
std::vector<std::string> files_below(const std::string& folder, const std::string& extension);

}  // namespace test_support
