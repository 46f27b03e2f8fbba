// The brevix program end to end: its command line, log, written classes, rewritten
// descriptor and the files it leaves after success and failure; and programs that still run
// the same on the JDK after brevix (and corlet, when built) have rewritten them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tests/support/compile_fixture.hpp"
#include "tests/support/run_program.hpp"

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::run_program;
using test_support::write_file;

namespace {

const std::string bin = ZELMIC_BIN_DIR;
const std::string brevix = bin + "/brevix";
const std::string corlet = bin + "/corlet";
const std::string source = ZELMIC_SOURCE_DIR;
const std::string fixtures = source + "/name_shortener/tests/fixtures";
const std::string corpus = source + "/tests/corpus";
// The CLDC classes of the standard library, compiled by the build.
const std::string cldc_classes = test_support::target_classes("iappli_lib");

// Fixture for every test here: SetUp gives each test its own fresh temporary folder and TearDown
// deletes it, so no class file, descriptor or log of one test can change what another test sees.
struct BrevixTest : ::testing::Test {
    std::string dir;
    void SetUp() override {
        // When brevix is not built the test is skipped before `dir` is set; `dir` then stays
        // empty, and TearDown checks for that so it never removes the empty path.
        if (!fs::exists(brevix)) GTEST_SKIP() << "brevix is not built";
        dir = test_support::make_temp_folder("brevix");
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }

    // Compiles Java sources with ecj -1.3 against the standard library (and the classpath,
    // when given) into the test folder.
    void compile(const std::vector<std::pair<std::string, std::string>>& sources, const std::string& classpath = "") {
        // Compiling against the CLDC library as the boot class path means the classes can only
        // reach platform classes that brevix also knows about, plus the other sources compiled
        // with them.
        test_support::fixture f{.texts = sources, .bootclasspath = cldc_classes};
        // The extra class path is only for classes the sources are compiled against but that are
        // not copied into the test folder. FailuresLeaveTheInputs uses it so that ext.Lib exists
        // for the compiler but is found neither in the folder nor in the platform library.
        if (!classpath.empty()) f.classpath = classpath;
        // The fixture is compiled into a folder of its own and then copied in, so the test folder
        // holds each class at its package path, e.g. game/Main.class.
        test_support::copy_folder(test_support::compile_fixture(f), dir);
    }
    bool exists(const std::string& path) const { return fs::exists(dir + "/" + path); }
};

// The class files below the folder, sorted.
std::vector<std::string> class_files(const std::string& root) {
    // Collects every regular ".class" file, including those in package folders, because the
    // iterator walks the whole tree below the root.
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().extension() == ".class") files.push_back(e.path().string());
    // The sort gives a fixed order. The order of classes on brevix's command line decides their
    // new names (see CommandLineOrderDecidesTheNames), and directory order is unspecified, so
    // without the sort the expected names could change from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

TEST_F(BrevixTest, UsageWithTwoArguments) {
    // With only the working folder and a descriptor, and no class file, brevix prints its usage
    // line and exits with status 0.
    auto r = run_program(brevix, {".", "a.jam"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, brevix + " [cwd] [jam or jad file] [class file(s)]\n");
}

TEST_F(BrevixTest, OneClassApplication) {
    // `run` has no reason to keep its name, `main` has to keep it, and the field `score` shows
    // that fields are named apart from methods.
    compile({{"game/Main.java", "package game; public class Main { int score; void run() {} "
                                "public static void main(String[] a) { new Main().run(); } }"}});
    write_file(dir + "/app.jam", "AppName = Game\nAppClass = game.Main\n");
    auto r = run_program(brevix, {dir, "app.jam", "game/Main.class"});
    ASSERT_EQ(r.status, 0) << r.out;
    // `run` takes "Code", the first reuse name on the method list. `score` also takes "Code",
    // because the fields of each new class get their own symbol_namer, which starts again from the
    // reuse names. `main(String[])` is static, so it keeps its name. The class line comes first,
    // then the methods, then the fields.
    EXPECT_EQ(r.out,
              "game.Main => a\n"
              "void game.Main.run() => void a.Code()\n"
              "void game.Main.main(java.lang.String[]) => void a.main(java.lang.String[])\n"
              "game.Main.score => a.Code\n");
    // The renamed class is written at the path of its new, one-component name, and its old file is
    // gone.
    EXPECT_TRUE(exists("a.class"));
    EXPECT_FALSE(exists("game/Main.class"));
    // The descriptor is written back with CRLF line ends, and its AppClass now names the new
    // class. The two input lines come back in the opposite order, AppClass first.
    EXPECT_EQ(read_file(dir + "/app.jam"), "AppClass = a\r\nAppName = Game\r\n");
    // -Xverify:all makes the JDK verify the rewritten class as well, so a reference that no longer
    // matches a declaration fails the run instead of passing unseen.
    auto java = run_program("/usr/bin/java", {"-Xverify:all", "-cp", dir, "a"});
    EXPECT_EQ(java.status, 0) << java.err;
}

TEST_F(BrevixTest, JadMidletsAndForeignMainClass) {
    compile({{"m/One.java", "package m; public class One {}"}, {"m/Two.java", "package m; public class Two {}"}});
    // MIDlet-3 names other.Main, which is not among the classes given to brevix. It has to stay as
    // it is and be reserved, so no new name takes it.
    write_file(dir + "/app.jad",
               "MIDlet-Name: Pair\nMIDlet-1: One, /one.png, m.One\nMIDlet-2: Two, , m.Two\n"
               "MIDlet-3: Ext, , other.Main\n");
    // The working folder of the run is `dir`, so the "." argument and the relative class paths
    // resolve there.
    auto r = run_program(brevix, {".", "app.jad", "m/One.class", "m/Two.class"}, dir);
    ASSERT_EQ(r.status, 0) << r.out;
    // Each MIDlet-n value is label, icon, class. Only the class part changes: m.One and m.Two
    // become a and b in command-line order, and other.Main stays. The space before the class is
    // dropped in every entry. The lines come back in reverse order with CRLF ends.
    EXPECT_EQ(read_file(dir + "/app.jad"),
              "MIDlet-3: Ext, ,other.Main\r\nMIDlet-2: Two, ,b\r\nMIDlet-1: One, /one.png,a\r\n"
              "MIDlet-Name: Pair\r\n");
    EXPECT_TRUE(exists("a.class") && exists("b.class"));
    EXPECT_FALSE(exists("m/One.class") || exists("m/Two.class"));
}

TEST_F(BrevixTest, CommandLineOrderDecidesTheNames) {
    compile({{"P.java", "public class P { int p; static final int K = 3; }"},
             {"Q.java", "public class Q { void q() {} }"}});
    // Precondition: the compiler must have given K a ConstantValue attribute. Without it, the
    // later check that no ConstantValue is left would prove nothing.
    ASSERT_NE(run_program("/usr/bin/javap", {"-v", dir + "/P.class"}).out.find("ConstantValue"), std::string::npos);
    write_file(dir + "/app.jam", "AppClass = P\n");
    // The original descriptor text, kept so it can be restored before the second run, since the
    // first run rewrites app.jam.
    std::string jam = read_file(dir + "/app.jam");
    // Untouched copies of both classes are kept under "in", because the first run deletes P.class
    // and Q.class from the folder.
    fs::create_directories(dir + "/in");
    fs::copy_file(dir + "/P.class", dir + "/in/P.class");
    fs::copy_file(dir + "/Q.class", dir + "/in/Q.class");
    auto first = run_program(brevix, {dir, "app.jam", "P.class", "Q.class"});
    ASSERT_EQ(first.status, 0) << first.out;
    EXPECT_EQ(read_file(dir + "/app.jam"), "AppClass = a\r\n");
    // Application fields lose their constant values.
    auto javap = run_program("/usr/bin/javap", {"-v", "-p", dir + "/a.class"});
    // P declares p and then K, and its field namer hands out the reuse names in order. So p →
    // "Code" and K → "Exceptions", and K is still static final.
    EXPECT_NE(javap.out.find("static final int Exceptions;"), std::string::npos) << javap.out;
    EXPECT_EQ(javap.out.find("ConstantValue"), std::string::npos) << javap.out;
    write_file(dir + "/app.jam", jam);
    // Same classes in the opposite order: Q is named first now.
    auto second = run_program(brevix, {dir, "app.jam", "in/Q.class", "in/P.class"});
    ASSERT_EQ(second.status, 0) << second.out;
    // With Q listed first, Q takes "a" and P gets "b", as the descriptor shows.
    EXPECT_EQ(read_file(dir + "/app.jam"), "AppClass = b\r\n");
    // The first seven characters are exactly the first log line: the class listed first is renamed
    // and logged first.
    EXPECT_EQ(second.out.substr(0, 7), "Q => a\n");
}

// An input file at the path of an output class is the output afterwards, not deleted.
TEST_F(BrevixTest, OutputAtAnInputPathIsKept) {
    // An application class that is already called b, next to a Main whose new name is a.
    compile({{"Main.java", "public class Main { public static void main(String[] a) { b.f(); } }"},
             {"b.java", "public class b { static void f() { System.out.println(\"f\"); } }"}});
    write_file(dir + "/app.jam", "AppClass = Main\n");
    auto r = run_program(brevix, {dir, "app.jam", "Main.class", "b.class"});
    ASSERT_EQ(r.status, 0) << r.out;
    // The second class name handed out is "b", which is the class's old name. So its output path
    // is the same as its input path, and the written file must survive the removal of the inputs.
    EXPECT_NE(r.out.find("b => b\n"), std::string::npos) << r.out;
    EXPECT_TRUE(exists("a.class") && exists("b.class"));
    // Main.class was only an input, so it is removed once a.class is written.
    EXPECT_FALSE(exists("Main.class"));
    auto java = run_program("/usr/bin/java", {"-Xverify:all", "-cp", dir, "a"});
    // Printing "f" proves that b.class holds the class that a calls after the rewrite.
    EXPECT_EQ(java.out, "f\n") << java.err;
}

// Failures after the descriptor has been read leave the inputs and the descriptor as they were.
TEST_F(BrevixTest, FailuresLeaveTheInputs) {
    // ext.Lib is known to the compiler but not to the platform library.
    const std::string ext = test_support::compile_fixture(
        {.texts = {{"ext/Lib.java", "package ext; public class Lib { public void go() {} }"}},
         .bootclasspath = cldc_classes});
    // B extends ext.Lib, which the compiler found on the extra class path but brevix cannot find.
    // Deciding whether B.go overrides a platform method therefore fails.
    compile({{"g/A.java", "package g; public class A { int x; void a() {} }"},
             {"g/B.java", "package g; public class B extends ext.Lib { public void go() {} }"}},
            ext);
    write_file(dir + "/app.jam", "AppClass = g.A\n");
    // The input bytes before any run, compared after each failing case to show that nothing was
    // rewritten.
    const std::string a = read_file(dir + "/g/A.class"), b = read_file(dir + "/g/B.class");
    struct failure_case {
        std::vector<std::string> files;
        int status;
        std::string last_line;
    };
    const std::vector<failure_case> cases{
        // The left half of the method's log line is out before the failure.
        {{"g/A.class", "g/B.class"}, 6, "g.B => b\nvoid g.B.go() => ext.Lib: not found\n"},
        {{"g/A.class", "g/Missing.class"}, 10, "g/Missing.class: No such file or directory\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{dir, "app.jam"};
        args.insert(args.end(), c.files.begin(), c.files.end());
        auto r = run_program(brevix, args);
        EXPECT_EQ(r.status, c.status) << r.out;
        // Checks that the log ends with the expected lines. The size test comes first so compare
        // never starts before the beginning of the output.
        EXPECT_TRUE(r.out.size() >= c.last_line.size() &&
                    r.out.compare(r.out.size() - c.last_line.size(), std::string::npos, c.last_line) == 0)
            << r.out;
        EXPECT_EQ(read_file(dir + "/g/A.class"), a);
        EXPECT_EQ(read_file(dir + "/g/B.class"), b);
        // The descriptor still has its LF text. A rewritten one would have CRLF ends and a new
        // AppClass.
        EXPECT_EQ(read_file(dir + "/app.jam"), "AppClass = g.A\n");
        // No output class is left behind after a failure.
        EXPECT_FALSE(exists("a.class") || exists("b.class"));
    }
}

// Methods that the platform calls back keep their names in the builds for DoCoMo and KDDI,
// also through an application interface of the same family; an unrelated class's paint does not.
TEST_F(BrevixTest, PlatformOverridesKeepTheirNames) {
    struct target_case {
        std::string program;
        std::string library;
        std::vector<std::pair<std::string, std::string>> sources;
        std::string descriptor;
        std::vector<std::string> kept;     // log lines that must appear
        std::vector<std::string> renamed;  // methods whose line must not keep the name
    };
    // Painter is an application interface that Screen implements, and Screen extends the platform
    // Canvas. That puts them in one family, so Painter.paint must keep the name that Screen.paint
    // keeps. Other.paint is in no such family, and tick overrides nothing, so both are renamed.
    // The MIDlet case checks the same for the MIDlet life-cycle methods and Runnable.run.
    const std::vector<target_case> cases{
        {"brevix", "iappli_lib",
         {{"g/Painter.java", "package g; public interface Painter { void paint(com.nttdocomo.ui.Graphics g); }"},
          {"g/Screen.java", "package g; public class Screen extends com.nttdocomo.ui.Canvas implements Painter {"
                            " public void paint(com.nttdocomo.ui.Graphics g) { repaint(); }"
                            " public void processEvent(int t, int p) { tick(); } void tick() {} }"},
          {"g/App.java", "package g; public class App extends com.nttdocomo.ui.IApplication {"
                         " public void start() { new Screen(); } public void resume() {} }"},
          {"g/Other.java", "package g; public class Other { public void paint(com.nttdocomo.ui.Graphics g) {} }"}},
         "AppClass = g.App\n",
         {"void g.Painter.paint(com.nttdocomo.ui.Graphics) => void a.paint(com.nttdocomo.ui.Graphics)\n",
          "void g.Screen.processEvent(int,int) => void b.processEvent(int,int)\n",
          "void g.Screen.paint(com.nttdocomo.ui.Graphics) => void b.paint(com.nttdocomo.ui.Graphics)\n",
          "void g.App.start() => void c.start()\n", "void g.App.resume() => void c.resume()\n"},
         {"void g.Other.paint(", "void g.Screen.tick("}},
        {"brevixp25", "iappli_libp25",
         {{"m/Game.java", "package m; public class Game extends javax.microedition.midlet.MIDlet implements Runnable {"
                          " protected void startApp() {} protected void pauseApp() {}"
                          " protected void destroyApp(boolean u) {} public void run() {} void step() {} }"}},
         "MIDlet-1: Game, , m.Game\n",
         {"void m.Game.startApp() => void a.startApp()\n", "void m.Game.pauseApp() => void a.pauseApp()\n",
          "void m.Game.destroyApp(boolean) => void a.destroyApp(boolean)\n", "void m.Game.run() => void a.run()\n"},
         {"void m.Game.step("}},
    };
    for (const auto& c : cases) {
        const std::string program = bin + "/" + c.program;
        // A target whose brevix is not built is skipped, not failed.
        if (!fs::exists(program)) continue;
        // Each target starts from an empty folder, so no class of the previous target stays
        // behind.
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::vector<std::string> classes;
        // Drops ".java" (five characters) and adds ".class", e.g. "g/Painter.java" →
        // "g/Painter.class".
        for (const auto& [name, text] : c.sources) classes.push_back(name.substr(0, name.size() - 5) + ".class");
        test_support::copy_folder(test_support::compile_fixture(
                                      {.texts = c.sources, .bootclasspath = test_support::target_classes(c.library)}),
                                  dir);
        write_file(dir + "/app.desc", c.descriptor);
        std::vector<std::string> brevix_args{dir, "app.desc"};
        brevix_args.insert(brevix_args.end(), classes.begin(), classes.end());
        auto r = run_program(program, brevix_args);
        ASSERT_EQ(r.status, 0) << c.program << "\n" << r.out;
        for (const auto& line : c.kept) EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
        for (const auto& left : c.renamed) {
            auto at = r.out.find(left);
            ASSERT_NE(at, std::string::npos) << left;
            // The whole log line of the method, from its old signature up to the line end.
            std::string line = r.out.substr(at, r.out.find('\n', at) - at);
            // The text after the last '.' of the left part, parenthesis included: "void
            // g.Other.paint(" gives "paint(".
            std::string name = left.substr(left.rfind('.') + 1);
            // The search starts after the left part, so only the new name on the right of the
            // arrow is checked against the old one.
            EXPECT_EQ(line.find(name, left.size()), std::string::npos) << line;
        }
    }
}

// The named program of the corpus as an i-appli and as a MIDlet: the classes it reaches through
// Class.forName on string constants keep their names and folders, the others are renamed, and
// started from the rewritten descriptor (after corlet, when built) it prints what it printed.
TEST_F(BrevixTest, NamedClassesAreStillFound) {
    struct target_case {
        std::string suffix;
        std::string library;
        std::string descriptor;
        std::string entry;  // the phone entry class of the target
    };
    const std::vector<target_case> cases{{"", "iappli_lib", "app.jam", "TrucoApp"},
                                         {"p25", "iappli_libp25", "app.jad", "TrucoMidlet"}};
    const std::string program = corpus + "/named";
    const std::string phone = corpus + "/phone/named";
    const std::string launcher = dir + "/launcher";
    // PhoneLauncher runs on the JDK, so it is compiled with -1.8. It reads the descriptor and
    // starts the entry class it names, once before and once after the rewrite.
    auto compiled = run_program("/usr/bin/ecj", {"-1.8", "-proc:none", "-nowarn", "-d", launcher,
                                                 source + "/tests/support/PhoneLauncher.java"});
    ASSERT_EQ(compiled.status, 0) << compiled.out << compiled.err;
    for (const auto& c : cases) {
        const std::string tool = bin + "/brevix" + c.suffix;
        if (!fs::exists(tool)) continue;
        SCOPED_TRACE(c.descriptor);
        // One application folder per target library, so the outputs of the i-appli and MIDlet
        // builds stay apart.
        const std::string app = dir + "/" + c.library;
        const std::string library = bin + "/../platform_libraries/" + c.library + "/classes";
        // The program is compiled like a phone application: Java 1.3 source, debug data and UTF-8
        // text, against the target's own platform classes.
        std::vector<std::string> args{"-1.3", "-g", "-nowarn", "-encoding", "UTF-8", "-bootclasspath", library,
                                      "-d", app};
        for (const auto& e : fs::recursive_directory_iterator(program))
            if (e.path().extension() == ".java") args.push_back(e.path().string());
        // Adds the entry class of this target, which the descriptor names.
        args.push_back(phone + "/mt/" + c.entry + ".java");
        compiled = run_program("/usr/bin/ecj", args);
        ASSERT_EQ(compiled.status, 0) << compiled.out << compiled.err;
        // The resources go into the application folder, which is on the class path of both runs.
        fs::copy(program + "/resources", app, fs::copy_options::recursive);
        fs::copy_file(phone + "/" + c.descriptor, app + "/" + c.descriptor);
        // The application comes first on the class path, then the platform library, then the
        // launcher. The same list is used before and after, so only the rewrite can change the
        // output.
        const std::vector<std::string> run{"-Xverify:all", "-cp", app + ":" + library + ":" + launcher,
                                           "PhoneLauncher", app + "/" + c.descriptor};
        auto before = run_program("/usr/bin/java", run);
        ASSERT_EQ(before.status, 0) << before.err;
        // Proves the original really dealt and scored. An equal output after the rewrite then
        // shows the program still ran, not that both runs failed the same way.
        ASSERT_NE(before.out.find("\nmt.Cards dealt 4\nscore 42\nscore 22\n"), std::string::npos) << before.out;

        std::vector<std::string> brevix_args{".", c.descriptor};
        // The class files are passed relative to the application folder, sorted, with the
        // application folder as the working folder.
        for (const auto& f : class_files(app)) brevix_args.push_back(fs::relative(f, app).string());
        auto renamed = run_program(tool, brevix_args, app);
        ASSERT_EQ(renamed.status, 0) << renamed.out;
        // These classes are named through Class.forName in the program's string constants. Each
        // must log "X => X" and keep its file at its package path. "a" is such a class in the
        // default package, so no other class may be given the name a.
        for (const std::string kept : {"mt.Cards", "mt.Table", "mt.Rules", "mt.plugins.DoubleScorer", "a"}) {
            EXPECT_NE(renamed.out.find("\n" + kept + " => " + kept + "\n"), std::string::npos) << kept;
            std::string file = kept;
            std::replace(file.begin(), file.end(), '.', '/');
            EXPECT_TRUE(fs::exists(app + "/" + file + ".class")) << file;
        }
        // Their members are still shortened.
        EXPECT_NE(renamed.out.find("mt.Cards.dealt => mt.Cards.Code\n"), std::string::npos) << renamed.out;
        // The classes that nothing names leave their folder; no other class is named a.
        for (const std::string& unnamed : std::vector<std::string>{"mt.Hand", "mt.Truco", "mt.Scorer", "mt." + c.entry}) {
            auto at = renamed.out.find(unnamed + " => ");
            ASSERT_NE(at, std::string::npos) << unnamed;
            // Skips the old name and the four characters of " => " to get the new name.
            std::string to = renamed.out.substr(at + unnamed.size() + 4);
            to = to.substr(0, to.find('\n'));
            // A renamed class gets one component, and never "a", which the kept class owns.
            EXPECT_TRUE(to.find('.') == std::string::npos && to != "a") << unnamed << " => " << to;
            EXPECT_TRUE(fs::exists(app + "/" + to + ".class")) << to;
        }
        // The moved class's old file under mt/ is gone.
        EXPECT_FALSE(fs::exists(app + "/mt/Hand.class"));
        // The entry class the descriptor named has moved too, so no "mt." text is left in the
        // descriptor.
        EXPECT_EQ(read_file(app + "/" + c.descriptor).find("mt."), std::string::npos);

        const std::string mapper = corlet + c.suffix;
        // When corlet is built for this target, it also rewrites the renamed classes in place
        // before the second run.
        if (fs::exists(mapper)) {
            std::vector<std::string> corlet_args{app};
            for (const auto& f : class_files(app)) corlet_args.push_back(f);
            auto mapped = run_program(mapper, corlet_args);
            ASSERT_EQ(mapped.status, 0) << mapped.out;
        }
        auto after = run_program("/usr/bin/java", run);
        EXPECT_EQ(after.status, 0) << after.err;
        // The launcher's output, log lines included, is the same after brevix (and corlet) as
        // before.
        EXPECT_EQ(after.out, before.out);
    }
}

// A class kept by name keeps its package while the other classes of the package move: only
// what an access between the two sides reaches is made public (the program itself, run on
// every target, is among the programs below).
TEST_F(BrevixTest, SplitPackageWidensOnlyWhatCrossesIt) {
    test_support::copy_folder(
        test_support::compile_fixture({.sources = {fixtures + "/split"}, .bootclasspath = cldc_classes}), dir);
    write_file(dir + "/app.jam", "AppClass = p.Main\n");
    std::vector<std::string> args{".", "app.jam"};
    for (const auto& f : class_files(dir)) args.push_back(fs::relative(f, dir).string());
    auto r = run_program(brevix, args, dir);
    ASSERT_EQ(r.status, 0) << r.out;
    // Turns an old class name into the path of its new class file. A "\n" is added in front of the
    // log so the first line matches too. The offset of size + 5 skips that newline and " => ".
    // Dots become slashes so a kept class such as p.Main maps to p/Main.class.
    auto renamed = [&](const std::string& old_name) {
        const std::string log = "\n" + r.out;
        auto at = log.find("\n" + old_name + " => ");
        EXPECT_NE(at, std::string::npos) << old_name;
        std::string to = log.substr(at + old_name.size() + 5);
        to = to.substr(0, to.find('\n'));
        std::replace(to.begin(), to.end(), '.', '/');
        return dir + "/" + to + ".class";
    };
    auto members = [&](const std::string& old_name) {
        // javap -p also lists private and package members, which are needed to see which access
        // flags were widened.
        return run_program("/usr/bin/javap", {"-p", renamed(old_name)}).out;
    };
    struct flags_case {
        std::string class_name;
        std::vector<std::string> lines;  // javap lines, renamed, that must appear
    };
    const std::vector<flags_case> cases{
        // Reached from the kept class: class, constructor, statics, protected members.
        {"p.Other", {"public class d {", "  public d(int);", "  public static int a(int);", "  public int StackMap;",
                     "  public java.lang.String c();", "  public static void g() throws c;"}},
        // The kept class's members that moved classes reach, and its overrides both ways; what
        // only it uses stays as it was.
        {"p.Main", {"  public p.Main();", "  p.Main(int);", "  java.lang.String Z();",
                    "  public java.lang.String Code();",
                    "  public int StackMap();", "  public static int Exceptions;"}},
        {"p.Base", {"public abstract class a {", "  public java.lang.String Code();"}},
        // Reached only among moved classes: unchanged.
        {"p.Helper", {"  static int Code;", "  b();"}},
        {"p.Oops", {"  c(java.lang.String);"}},
        {"q.Tool", {"  public int j(q.Plugin);"}},
    };
    for (const auto& c : cases) {
        // Each listed javap line must appear in that class's listing, newline included, so one
        // member's line cannot match inside another's.
        const std::string listing = members(c.class_name);
        for (const auto& line : c.lines)
            EXPECT_NE(listing.find(line + "\n"), std::string::npos) << line << "\n" << listing;
    }
}

// A string constant that names no class ("a" loaded by ldc, "b" only a field's constant value)
// holds new class names back in a program that calls Class.forName: Class.forName("a") finds
// no class before brevix and none after, and the class merger, which keeps apart every class a
// string constant names, merges as much after brevix as without it. A name in a package ("p.c")
// holds back nothing. The same program without Class.forName can find no class by a string,
// and its classes take the first names.
TEST_F(BrevixTest, NewClassNamesSkipStringConstants) {
    struct lookup_case {
        std::string name;
        std::vector<std::pair<std::string, std::string>> texts;  // replacing the fixture's Main
        std::string output;
        std::vector<std::pair<std::string, std::string>> renames;
    };
    // The same program as the fixture's Main, except that look only appends text instead of
    // calling Class.forName. Its strings "a" and "p.c" then reserve no class names.
    const std::string plain_main =
        "public class Main {\n"
        "    static String look(String name) { return name + \" not looked up\"; }\n"
        "    public static void main(String[] args) {\n"
        "        System.out.println(look(\"a\"));\n"
        "        System.out.println(look(\"p.c\"));\n"
        "        Fruit fruit = new Fruit();\n"
        "        Apple apple = new Apple();\n"
        "        apple.grow(3);\n"
        "        fruit.grow(2);\n"
        "        Hero hero = new Hero();\n"
        "        hero.heal(4);\n"
        "        System.out.println(apple.size + \" \" + fruit.size + \" \" + apple.bite() + \" \" + hero.health);\n"
        "    }\n"
        "}\n";
    const std::vector<lookup_case> cases{
        {"Class.forName", {}, "a missing\np.c missing\n3 2 2 4\n", {{"Apple", "c"}, {"Fruit", "d"}, {"Hero", "e"}, {"Main", "f"}}},
        {"no Class.forName",
         {{"Main.java", plain_main}},
         "a not looked up\np.c not looked up\n3 2 2 4\n",
         {{"Apple", "a"}, {"Fruit", "b"}, {"Hero", "c"}, {"Main", "d"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder named by its index in `cases`: dir/0 or dir/1.
        const std::string folder = dir + "/" + std::to_string(&c - cases.data());
        const std::string original = folder + "/original";
        std::vector<std::string> sources{fixtures + "/strings"};
        // When Main is replaced, the fixture folder cannot be compiled whole, so the three other
        // sources are listed one by one.
        if (!c.texts.empty())
            sources = {fixtures + "/strings/Apple.java", fixtures + "/strings/Fruit.java", fixtures + "/strings/Hero.java"};
        test_support::copy_folder(
            test_support::compile_fixture({.sources = sources, .texts = c.texts, .bootclasspath = cldc_classes}), original);
        auto before = run_program("/usr/bin/java", {"-Xverify:all", "-cp", original, "Main"});
        ASSERT_EQ(before.status, 0) << before.err;
        // The original output must be exactly as expected, so that the run after renaming is
        // compared against a known result.
        ASSERT_EQ(before.out, c.output);
        write_file(original + "/app.jam", "AppName = Test\nAppClass = Main\n");

        // Runs the tool on a copy of the folder with its descriptor and classes (sorted); the log.
        auto run_on_copy = [&](const std::string& from, const std::string& to, const std::string& program,
                               const std::vector<std::string>& options) {
            test_support::copy_folder(from, to);
            std::vector<std::string> args{"."};
            args.insert(args.end(), options.begin(), options.end());
            args.push_back("app.jam");
            for (const auto& f : class_files(to)) args.push_back(fs::relative(f, to).string());
            auto r = run_program(program, args, to);
            EXPECT_EQ(r.status, 0) << r.out;
            return r.out;
        };
        const std::string shortened = folder + "/shortened";
        const std::string log = run_on_copy(original, shortened, brevix, {});
        for (const auto& [from, to] : c.renames)
            EXPECT_NE(("\n" + log).find("\n" + from + " => " + to + "\n"), std::string::npos) << from << "\n" << log;
        // The renamed Main is last in `renames` (f or d), and it is the class that is run.
        auto after = run_program("/usr/bin/java", {"-Xverify:all", "-cp", shortened, c.renames.back().second});
        EXPECT_EQ(after.status, 0) << after.err;
        EXPECT_EQ(after.out, before.out);

        const std::string zelmic = bin + "/zelmic";
        // The merger comparison is only made for the Class.forName case, and only when zelmic is
        // built.
        if (!c.texts.empty() || !fs::exists(zelmic)) continue;
        run_on_copy(original, folder + "/merged", zelmic, {"-strong"});
        run_on_copy(shortened, folder + "/shortened_merged", zelmic, {"-strong"});
        const auto merged = class_files(folder + "/merged").size();
        // The merger must merge something: fewer class files than the four classes.
        EXPECT_LT(merged, c.renames.size());
        // After brevix the merger merges just as much. Had a class been named "a" or "b", a string
        // constant would name it and the merger would keep it apart.
        EXPECT_EQ(class_files(folder + "/shortened_merged").size(), merged);
    }
}

// ---------------------------------------------------------------------------------------------
// Programs that print the same after the rewrite.

struct program_case {
    std::string name;
    std::string folder;  // the program's sources (Main.java in the default package)
    test_support::ecj_variant variant;
};

// Gives googletest the case name to print in messages, instead of the struct's bytes.
void PrintTo(const program_case& c, std::ostream* os) { *os << c.name; }

// Six programs, each compiled three ways, make eighteen cases named e.g. "inherit_j13_inline_jsr".
std::vector<program_case> program_cases() {
    std::vector<program_case> cases;
    using test_support::ecj_variant;
    const std::vector<std::pair<std::string, ecj_variant>> modes{{"j13", ecj_variant::java13},
                                                                 {"j13_inline_jsr", ecj_variant::java13_inline_jsr},
                                                                 {"j14", ecj_variant::java14}};
    std::vector<std::pair<std::string, std::string>> programs{{"inherit", fixtures + "/inherit"}};
    // The corpus programs that need no more than the CLDC library.
    for (const char* p : {"collections", "constants", "numbers", "shapes", "switches"})
        programs.emplace_back(p, corpus + "/" + p);
    for (const auto& [name, folder] : programs)
        for (const auto& [mode, variant] : modes) cases.push_back({name + "_" + mode, folder, variant});
    return cases;
}

struct ProgramTest : BrevixTest, ::testing::WithParamInterface<program_case> {};

TEST_P(ProgramTest, RunsTheSameAfterTheRewrite) {
    const program_case& c = GetParam();
    // A corpus program that is not present skips its cases.
    if (!fs::exists(c.folder + "/Main.java")) GTEST_SKIP() << "no program " << c.folder;
    test_support::copy_folder(test_support::compile_fixture({.sources = {c.folder},
                                                             .variant = c.variant,
                                                             .bootclasspath = cldc_classes,
                                                             .options = {"-g", "-encoding", "UTF-8"}}),
                              dir);
    auto before = run_program("/usr/bin/java", {"-Xverify:all", "-cp", dir, "Main"});
    ASSERT_EQ(before.status, 0) << before.err;

    bool original_maps = false;
    if (fs::exists(corlet)) {
        // corlet runs on a copy beside the test folder, which is removed right after, so brevix
        // still gets the compiler's classes.
        const std::string copy = dir + "/../" + fs::path(dir).filename().string() + "_original";
        fs::remove_all(copy);
        fs::copy(dir, copy, fs::copy_options::recursive);
        std::vector<std::string> corlet_args{copy};
        for (const auto& f : class_files(copy)) corlet_args.push_back(f);
        auto mapped = run_program(corlet, corlet_args);
        fs::remove_all(copy);
        // Whether corlet maps the originals. corlet is only required to map the renamed classes
        // when it maps the originals.
        original_maps = mapped.status == 0;
        if (!original_maps) std::cout << "corlet fails on the original classes too; its output:\n" << mapped.out;
    }

    write_file(dir + "/app.jam", "AppName = Test\nAppClass = Main\n");
    std::vector<std::string> brevix_args{".", "app.jam"};
    for (const auto& f : class_files(dir)) brevix_args.push_back(fs::relative(f, dir).string());
    auto renamed = run_program(brevix, brevix_args, dir);
    ASSERT_EQ(renamed.status, 0) << renamed.out;
    const std::string jam = read_file(dir + "/app.jam");
    ASSERT_EQ(jam.substr(0, 11), "AppClass = ");
    // "AppClass = " is 11 characters, and the new main class runs up to the '\r'. For example,
    // "AppClass = d\r\n" gives "d".
    const std::string main_class = jam.substr(11, jam.find('\r') - 11);
    // Every new class name has one component, so every class file lands directly in the test
    // folder.
    for (const auto& f : class_files(dir)) EXPECT_EQ(fs::path(f).parent_path(), fs::path(dir)) << f;

    // corlet must map the renamed classes whenever it maps the original ones.
    if (fs::exists(corlet) && original_maps) {
        std::vector<std::string> corlet_args{dir};
        for (const auto& f : class_files(dir)) corlet_args.push_back(f);
        auto mapped = run_program(corlet, corlet_args);
        ASSERT_EQ(mapped.status, 0) << mapped.out;
    }
    auto after = run_program("/usr/bin/java", {"-Xverify:all", "-cp", dir, main_class});
    EXPECT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(after.out, before.out);
}

// Names each instance after its case, so a failure names the program and compile mode.
INSTANTIATE_TEST_SUITE_P(Programs, ProgramTest, ::testing::ValuesIn(program_cases()),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// brevix alone on every target: every corpus program and the fixture programs, compiled three
// ways, and the phone applications, started as the phone starts them, print the same after it.

struct target_build {
    std::string suffix;
    std::string library;
    // Marks an i-appli target (jam descriptor); otherwise the target is a MIDlet target (jad
    // descriptor).
    bool docomo;  // an i-appli target (jam); else a MIDlet target (jad)
};
// The suffix picks the target's program, e.g. "p25" gives brevixp25. Targets whose program is not
// built are skipped.
const std::vector<target_build> targets{{"", "iappli_lib", true},
                                        {"504", "iappli_lib504", true},
                                        {"505", "iappli_lib505", true},
                                        {"p25", "iappli_libp25", false},
                                        {"p30", "iappli_libp30", false}};

// The three ways each program is compiled: Java 1.3, Java 1.3 with subroutines inlined, and Java
// 1.4.
const std::vector<std::pair<std::string, test_support::ecj_variant>> variants{
    {"-1.3", test_support::ecj_variant::java13},
    {"-1.3 -inlineJSR", test_support::ecj_variant::java13_inline_jsr},
    {"-1.4", test_support::ecj_variant::java14}};

// Runs the target's brevix on every class file below the folder; the log.
std::string run_brevix_alone(const target_build& t, const std::string& app, const std::string& descriptor) {
    // The working folder is the application folder, so the descriptor and the class paths are
    // relative to it.
    std::vector<std::string> args{".", descriptor};
    for (const auto& f : class_files(app)) args.push_back(fs::relative(f, app).string());
    auto r = run_program(bin + "/brevix" + t.suffix, args, app);
    // A failing run is reported but not aborted. The log is returned either way.
    EXPECT_EQ(r.status, 0) << r.out;
    return r.out;
}

// The output before renaming with the class names that the log renames (those in a package,
// such as an exception's name in its message) replaced by their new names.
std::string with_new_class_names(std::string out, const std::string& log) {
    std::vector<std::pair<std::string, std::string>> names;
    // Walks the log one line at a time, each line ending in '\n'.
    for (std::size_t at = 0, end; at < log.size(); at = end + 1) {
        end = log.find('\n', at);
        const std::string line = log.substr(at, end - at);
        const auto arrow = line.find(" => ");
        // Skips lines with no arrow, and method lines, where a space or '(' comes before the arrow
        // (e.g. "void g.Main.run() => ..."). Class and field lines are left.
        if (arrow == std::string::npos || line.find_first_of(" (") < arrow) continue;
        std::string from = line.substr(0, arrow), to = line.substr(arrow + 4);
        // A renamed class gets a name of one component; a member's line names its class too.
        if (from.find('.') != std::string::npos && to.find('.') == std::string::npos) names.emplace_back(from, to);
    }
    // Longer names first, so that no name is replaced inside a longer one.
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    for (const auto& [from, to] : names)
        for (auto at = out.find(from); at != std::string::npos; at = out.find(from, at + to.size()))
            out.replace(at, from.size(), to);
    return out;
}

struct AloneTest : BrevixTest, ::testing::WithParamInterface<std::string> {};

TEST_P(AloneTest, ProgramRunsTheSameOnEveryTarget) {
    // Parameters starting with "fixture_" name a fixture folder, e.g. "fixture_split" gives
    // fixtures/split. Any other parameter names a corpus folder.
    const std::string folder = GetParam().starts_with("fixture_") ? fixtures + "/" + GetParam().substr(8)
                                                                  : corpus + "/" + GetParam();
    // The fixture with packages starts from its kept class.
    const std::string main_class = fs::exists(folder + "/Main.java") ? "Main" : "p.Main";
    for (const auto& [variant_name, variant] : variants) {
        const std::string classes = test_support::compile_fixture({.sources = {folder},
                                                                   .variant = variant,
                                                                   .bootclasspath = cldc_classes,
                                                                   .options = {"-encoding", "UTF-8"}});
        // One original folder per compile mode. Each target copies it, so every target starts from
        // the compiler's classes.
        const std::string original = dir + "/original" + variant_name;
        test_support::copy_folder(classes, original);
        if (fs::exists(folder + "/resources")) test_support::copy_folder(folder + "/resources", original);
        auto before = run_program("/usr/bin/java", {"-Xverify:all", "-cp", original, main_class});
        ASSERT_EQ(before.status, 0) << before.err;
        for (const target_build& t : targets) {
            if (!fs::exists(bin + "/brevix" + t.suffix)) continue;
            SCOPED_TRACE(variant_name + " brevix" + t.suffix);
            const std::string app = dir + "/" + t.library + variant_name;
            test_support::copy_folder(original, app);
            // Every target gets a jam descriptor here, MIDlet targets too. Its AppClass is where
            // the renamed main class is read back from.
            write_file(app + "/app.jam", "AppName = Test\nAppClass = " + main_class + "\n");
            const std::string log = run_brevix_alone(t, app, "app.jam");
            const std::string jam = read_file(app + "/app.jam");
            // Skips the 11 characters of "AppClass = " and reads up to the '\r' of the rewritten
            // line.
            const std::string renamed_main = jam.substr(11, jam.find('\r') - 11);
            auto after = run_program("/usr/bin/java", {"-Xverify:all", "-cp", app, renamed_main});
            EXPECT_EQ(after.status, 0) << after.err;
            // Class names in a package that the program prints, such as an exception's class in
            // its message, change with the rewrite. So the expected output is the original's with
            // those names swapped for their new ones.
            EXPECT_EQ(after.out, with_new_class_names(before.out, log));
        }
    }
}

std::vector<std::string> alone_programs() {
    // The three fixtures come first, then every corpus folder that has a Main.java.
    std::vector<std::string> names{"fixture_inherit", "fixture_split", "fixture_strings"};
    const auto fixture_count = static_cast<std::ptrdiff_t>(names.size());
    for (const auto& e : fs::directory_iterator(corpus))
        if (fs::exists(e.path() / "Main.java")) names.push_back(e.path().filename().string());
    // Only the corpus names are sorted, because directory order is unspecified; the fixtures keep
    // their place at the front.
    std::sort(names.begin() + fixture_count, names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Programs, AloneTest, ::testing::ValuesIn(alone_programs()),
                         [](const auto& info) { return info.param; });

struct phone_application {
    std::string name;
    std::vector<std::string> sources;  // folders and files below the corpus
    std::string resources;             // a folder below the corpus, or ""
    bool docomo;                       // for the i-appli targets, else the MIDlet targets
};
void PrintTo(const phone_application& a, std::ostream* os) { *os << a.name; }

struct PhoneAloneTest : BrevixTest, ::testing::WithParamInterface<phone_application> {};

TEST_P(PhoneAloneTest, ApplicationRunsTheSameOnEveryTarget) {
    const phone_application& a = GetParam();
    // i-appli applications come with a jam, MIDlet applications with a jad.
    const std::string descriptor = a.docomo ? "app.jam" : "app.jad";
    const std::string launcher = dir + "/launcher";
    auto compiled = run_program("/usr/bin/ecj", {"-1.8", "-proc:none", "-nowarn", "-d", launcher,
                                                 source + "/tests/support/PhoneLauncher.java"});
    ASSERT_EQ(compiled.status, 0) << compiled.out << compiled.err;
    for (const target_build& t : targets) {
        // Each application runs only on targets of its own kind, and only on targets whose brevix
        // is built.
        if (t.docomo != a.docomo || !fs::exists(bin + "/brevix" + t.suffix)) continue;
        const std::string library = test_support::target_classes(t.library);
        std::vector<std::string> sources;
        for (const auto& s : a.sources) sources.push_back(corpus + "/" + s);
        for (const auto& [variant_name, variant] : variants) {
            SCOPED_TRACE(variant_name + " brevix" + t.suffix);
            const std::string app = dir + "/" + t.library + variant_name;
            test_support::copy_folder(test_support::compile_fixture({.sources = sources,
                                                                     .variant = variant,
                                                                     .bootclasspath = library,
                                                                     .options = {"-encoding", "UTF-8"}}),
                                      app);
            if (!a.resources.empty()) test_support::copy_folder(corpus + "/" + a.resources, app);
            // The descriptor comes from the application's folder under corpus/phone, named after
            // the application.
            fs::copy_file(corpus + "/phone/" + a.name + "/" + descriptor, app + "/" + descriptor);
            const std::vector<std::string> run{"-Xverify:all", "-cp", app + ":" + library + ":" + launcher,
                                               "PhoneLauncher", app + "/" + descriptor};
            auto before = run_program("/usr/bin/java", run);
            ASSERT_EQ(before.status, 0) << before.err;
            // An empty output would make the check after the rewrite prove nothing.
            ASSERT_NE(before.out, "");
            // Only the program's behaviour is compared here; the log is not checked.
            run_brevix_alone(t, app, descriptor);
            auto after = run_program("/usr/bin/java", run);
            EXPECT_EQ(after.status, 0) << after.err;
            EXPECT_EQ(after.out, before.out);
        }
    }
}

// "named" appears once for each kind of target, so the instance names add _iappli or _midlet to
// stay unique.
INSTANTIATE_TEST_SUITE_P(
    Applications, PhoneAloneTest,
    ::testing::Values(phone_application{"named", {"named", "phone/named/mt/TrucoApp.java"}, "named/resources", true},
                      phone_application{"named", {"named", "phone/named/mt/TrucoMidlet.java"}, "named/resources",
                                        false},
                      phone_application{"screens", {"phone/screens"}, "", true},
                      phone_application{"menus", {"phone/menus"}, "", false}),
    [](const auto& info) { return info.param.name + (info.param.docomo ? "_iappli" : "_midlet"); });

}  // namespace
