// No user file lost, cut short or written outside the working folder, whatever fails: each
// tool runs on a small application under each fault, and every file that was there before
// (in the working folder and beside it) must be byte for byte as it was, with nothing added.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/compile_fixture.hpp"
#include "tests/support/folder_snapshot.hpp"
#include "tests/support/run_program.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::program_limits;
using test_support::read_file;
using test_support::run_program;
using test_support::snapshot;
using test_support::write_file;

const std::string bin = ZELMIC_BIN_DIR;

// The classes of the application, compiled once: Main uses B and Big; Big holds a string
// constant of 6,000 bytes (its file passes the file-size limit of the tests); p.Q sits in a
// package folder; CON is named after a Windows device.
struct compiled {
    std::string folder;
    std::string at(const std::string& name) const { return read_file(folder + "/" + name); }
};

const compiled& application() {
    static compiled c{test_support::compile_fixture(
        {.texts = {{"Main.java", "public class Main { public static void main(String[] a) { "
                                 "System.out.println(B.g() + Big.s.length()); } }\n"},
                   {"B.java", "public class B { static int g() { return 41; } }\n"},
                   {"Big.java", "public class Big { static String s = \"" + std::string(6000, 'x') + "\"; }\n"},
                   {"p/Q.java", "package p; public class Q { public int v() { return 1; } }\n"},
                   {"CON.java", "public class CON { }\n"},
                   {"Q.java", "public class Q { static int g() { return 2; } }\n"},
                   {"K.java", "public class K { static Object k() throws Exception { "
                              "return Class.forName(\"Q\") == null ? null : Class.forName(\"p.Q\"); } }\n"}},
         .bootclasspath = test_support::target_classes("iappli_lib")})};
    return c;
}

// The class file with its Utf8 constant "Q" (the class's own name) replaced by `name`.
std::string renamed_q(std::string bytes, const std::string& name) {
    const std::string from("\x01\x00\x01Q", 4);
    std::string to(1, '\x01');
    to.push_back(static_cast<char>(name.size() >> 8));
    to.push_back(static_cast<char>(name.size() & 0xFF));
    const std::size_t at = bytes.find(from);
    if (at == std::string::npos) throw std::runtime_error("no constant Q");
    return bytes.replace(at, from.size(), to + name);
}

// A class name that makes a file name longer than any file system takes: its class file is
// written to a temporary at first, and only the rename to its own name would fail.
const std::string long_name(300, 'L');

// A KJX archive holding a jad stored under `jad_name` and a jar of `jar_size` bytes.
std::string archive(const std::string& jad_name, std::size_t jar_size) {
    const std::string jad = "MIDlet-1: G, /g.png, Main\r\nMIDlet-Name: G\r\n";
    std::string a = "KJX";
    a.push_back(static_cast<char>(8 + 5 + jad_name.size()));
    a.push_back(5);
    a += "g.kjx";
    a.push_back(static_cast<char>(jad.size() >> 8));
    a.push_back(static_cast<char>(jad.size() & 0xFF));
    a.push_back(static_cast<char>(jad_name.size()));
    a += jad_name + jad;
    for (std::size_t i = 0; i < jar_size; ++i) a.push_back(static_cast<char>(i * 31 % 251));
    return a;
}

struct fault_case {
    const char* what;
    std::string tool;  // a program of the build, or one named by its full path
    std::vector<std::string> args;
    // Lays out the working folder `w` (inside `o`, whose "outside" folder holds a victim).
    std::function<void(const std::string& w, const std::string& o)> prepare;
    int status;
    std::string out_ends;  // what standard output ends with
    std::string err = "";
    program_limits limits = {};
    std::string cwd = "";  // where the tool runs: the working folder when empty
};

class DataSafety : public ::testing::Test {
protected:
    void SetUp() override {
        outer = test_support::make_temp_folder("data-safety");
        work = outer + "/work";
        fs::create_directories(work);
        fs::create_directories(outer + "/outside/p");
        write_file(outer + "/outside/victim", "the user's file outside the working folder\n");
        write_file(outer + "/outside/p/Q.class", application().at("p/Q.class"));
    }
    void TearDown() override { fs::remove_all(outer); }

    void copy_class(const std::string& name, const std::string& to = "") {
        const std::string path = work + "/" + (to.empty() ? name : to);
        fs::create_directories(fs::path(path).parent_path());
        write_file(path, application().at(name));
    }
    // The application as brevix takes it: the classes and a jam naming Main.
    void brevix_folder() {
        for (const char* c : {"Main.class", "B.class", "Big.class"}) copy_class(c);
        write_file(work + "/app.jam", "AppName = Game\r\nAppClass = Main\r\n");
    }
    // The classes for corlet in "in/", so that it writes them to the working folder.
    void corlet_folder() {
        for (const char* c : {"Main.class", "B.class", "Big.class"}) copy_class(c, std::string("in/") + c);
    }
    // The class of the long name, as the input file "Long.class" (in `folder`); K names it
    // in a string, so that the name shortener keeps its name.
    void long_class(const std::string& folder = "") {
        write_file(work + "/" + folder + "Long.class", renamed_q(application().at("Q.class"), long_name));
        write_file(work + "/" + folder + "K.class", renamed_q(application().at("K.class"), long_name));
    }
    void kapsor_folder() {
        write_file(work + "/app.jad", "MIDlet-1: G, /g.png, Main\r\n");
        std::string jar;
        for (int i = 0; i < 6000; ++i) jar.push_back(static_cast<char>(i % 253));
        write_file(work + "/app.jar", jar);
        write_file(work + "/g.kjx", "the user's old archive");
    }

    void run_case(const fault_case& c) {
        SCOPED_TRACE(c.what);
        c.prepare(work, outer);
        const auto before = snapshot(outer);
        auto r = run_program(c.tool[0] == '/' ? c.tool : bin + "/" + c.tool, c.args, c.cwd.empty() ? work : c.cwd,
                             c.limits);
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        EXPECT_TRUE(r.out.size() >= c.out_ends.size() &&
                    r.out.compare(r.out.size() - c.out_ends.size(), c.out_ends.size(), c.out_ends) == 0)
            << "standard output:\n" << r.out << "expected to end with:\n" << c.out_ends;
        EXPECT_EQ(r.err, c.err);
        const auto after = snapshot(outer);
        for (const auto& [name, entry] : before) {
            auto it = after.find(name);
            if (it == after.end())
                ADD_FAILURE() << name << " is gone";
            else if (it->second != entry)
                ADD_FAILURE() << name << " changed";
        }
        for (const auto& [name, entry] : after)
            if (!before.count(name)) ADD_FAILURE() << name << " was added";
        fs::remove_all(work);
        fs::create_directories(work);
    }

    std::string outer, work;
};

// The limit on any one file's size in the file-size cases: above every input, below the
// largest output.
constexpr long long file_limit = 4096;
const std::string link_refused = ": is a symbolic link; nothing is written through it\n";

TEST_F(DataSafety, Brevix) {
    auto with = [&](std::function<void(const std::string&, const std::string&)> extra) {
        return [this, extra](const std::string& w, const std::string& o) {
            brevix_folder();
            extra(w, o);
        };
    };
    const std::vector<std::string> args = {".", "app.jam", "Main.class", "B.class", "Big.class"};
    const fault_case cases[] = {
        {"a folder in the way of the last class", "brevix", args,
         with([](const std::string& w, const std::string&) { fs::create_directory(w + "/c.class"); }), 10,
         "c.class: Is a directory\n"},
        {"a file-size limit", "brevix", args, with([](const std::string&, const std::string&) {}), 10,
         "c.class: File too large\n", "", {file_limit, -1}},
        {"a response file that includes itself", "brevix", {"@r.txt"},
         with([](const std::string& w, const std::string&) { write_file(w + "/r.txt", ". app.jam Main.class @r.txt\n"); }),
         2, "", "Cannot open file r.txt\n"},
        // Classes named in a string keep their names: the long one's file name is refused
        // before any file is replaced or any input deleted.
        {"a class name too long for a file name", "brevix",
         {".", "app.jam", "Main.class", "B.class", "K.class", "Long.class"},
         with([this](const std::string&, const std::string&) { long_class(); }), 10,
         long_name + ".class: File name too long\n"},
        {"a file where the folder of a kept class must be", "brevix",
         {".", "app.jam", "Main.class", "B.class", "K.class", "in/Q.class"},
         with([this](const std::string& w, const std::string&) {
             copy_class("K.class");
             copy_class("p/Q.class", "in/Q.class");
             write_file(w + "/p", "a file");
         }),
         10, "p: Not a directory\n"},
        {"two files of one class", "brevix", {".", "app.jam", "Main.class", "B.class", "Copy.class"},
         with([this](const std::string&, const std::string&) { copy_class("Main.class", "Copy.class"); }), 1,
         "class format error: class Main defined by both Main.class and Copy.class\n"},
    };
    for (const fault_case& c : cases) run_case(c);
}

TEST_F(DataSafety, Zelmic) {
    auto with = [&](std::function<void(const std::string&, const std::string&)> extra) {
        return [this, extra](const std::string& w, const std::string& o) {
            brevix_folder();
            extra(w, o);
        };
    };
    // The working folder given by name: the class-info listing is printed either way.
    const std::vector<std::string> args = {"x", "-normal", "app.jam", "Main.class", "B.class", "Big.class"};
    const fault_case cases[] = {
        // B and Big merge into Main, the one class written.
        {"a folder in the way of a class", "zelmic", args,
         with([](const std::string& w, const std::string&) {
             fs::rename(w + "/Main.class", w + "/in.class");
             fs::create_directory(w + "/Main.class");
         }),
         10, "Main.class: Is a directory\n"},
        {"a file-size limit", "zelmic", args, with([](const std::string&, const std::string&) {}), 10,
         "Main.class: File too large\n", "", {file_limit, -1}},
        {"a response file that includes itself", "zelmic", {"@r.txt"},
         with([](const std::string& w, const std::string&) { write_file(w + "/r.txt", ". -normal app.jam @r.txt\n"); }),
         2, "", "Cannot open file r.txt\n"},
        // The class named in a string is never merged: Main.class comes before it.
        {"a class name too long for a file name", "zelmic",
         {"x", "-normal", "app.jam", "Main.class", "B.class", "K.class", "Long.class"},
         with([this](const std::string&, const std::string&) { long_class(); }), 10,
         long_name + ".class: File name too long\n"},
        {"two files of one class", "zelmic", {"x", "-normal", "app.jam", "Main.class", "B.class", "Copy.class"},
         with([this](const std::string&, const std::string&) { copy_class("Main.class", "Copy.class"); }), 1,
         "class format error: class Main defined by both Main.class and Copy.class\n"},
    };
    for (fault_case c : cases) {
        if (c.args[0] == "x") c.args[0] = work;
        if (c.what == std::string("a folder in the way of a class")) c.args[3] = "in.class";
        run_case(c);
    }
}

TEST_F(DataSafety, Corlet) {
    auto with = [&](std::function<void(const std::string&, const std::string&)> extra) {
        return [this, extra](const std::string& w, const std::string& o) {
            corlet_folder();
            extra(w, o);
        };
    };
    const std::vector<std::string> args = {".", "in/Main.class", "in/B.class", "in/Big.class"};
    auto nothing = [](const std::string&, const std::string&) {};
    const fault_case cases[] = {
        {"a folder in the way of the last class", "corlet", args,
         with([](const std::string& w, const std::string&) { fs::create_directory(w + "/Big.class"); }), 10,
         "Big.class: Is a directory\n"},
        {"a file-size limit", "corlet", args, with(nothing), 10, "Big.class: File too large\n", "",
         {file_limit, -1}},
        {"a response file that includes itself", "corlet", {".", "@r.txt"},
         with([](const std::string& w, const std::string&) { write_file(w + "/r.txt", "in/B.class @r.txt\n"); }), 2, "",
         "Cannot open file r.txt\n"},
        {"a class name too long for a file name", "corlet", {"x", "in/Main.class", "in/B.class", "in/Long.class"},
         with([this](const std::string&, const std::string&) { long_class("in/"); }), 10,
         long_name + ".class: File name too long\n"},
        {"a file where a package folder must be", "corlet", {"x", "in/B.class", "in/Q.class"},
         with([this](const std::string& w, const std::string&) {
             copy_class("p/Q.class", "in/Q.class");
             write_file(w + "/p", "a file");
         }),
         10, "p: Not a directory\n"},
        {"two files of one class", "corlet", {"x", "in/Main.class", "in/Copy.class"},
         with([this](const std::string&, const std::string&) { copy_class("Main.class", "in/Copy.class"); }), 1,
         "class format error: class Main defined by both in/Main.class and in/Copy.class\n"},
        {"a class named after a device", "corlet", {"x", "in/B.class", "in/CON.class"},
         with([this](const std::string&, const std::string&) { copy_class("CON.class", "in/CON.class"); }), 1,
         "class format error: unsafe class name CON\n"},
    };
    for (fault_case c : cases) {
        if (c.args[0] == "x") c.args[0] = work;  // no progress lines
        run_case(c);
    }
}

TEST_F(DataSafety, Kapsor) {
    auto with = [&](std::function<void(const std::string&, const std::string&)> extra) {
        return [this, extra](const std::string& w, const std::string& o) {
            kapsor_folder();
            extra(w, o);
        };
    };
    const std::vector<std::string> args = {"g.kjx", "app.jad", "app.jar"};
    const fault_case cases[] = {
        {"a folder in the way of the archive", "kapsor", {"out.kjx", "app.jad", "app.jar"},
         with([](const std::string& w, const std::string&) { fs::create_directory(w + "/out.kjx"); }), 10,
         "out.kjx: Is a directory\n"},
        {"a file-size limit keeps the old archive", "kapsor", args,
         with([](const std::string&, const std::string&) {}), 10, "g.kjx: File too large\n", "", {file_limit, -1}},
        {"a response file that includes itself", "kapsor", {"@r.txt"},
         with([](const std::string& w, const std::string&) { write_file(w + "/r.txt", "@r.txt"); }), 2, "",
         "Cannot open file r.txt\n"},
    };
    for (const fault_case& c : cases) run_case(c);
}

TEST_F(DataSafety, Unkapsor) {
    auto holding = [](const std::string& jad_name, std::size_t jar_size,
                      std::function<void(const std::string&, const std::string&)> extra) {
        return [=](const std::string& w, const std::string& o) {
            write_file(w + "/g.kjx", archive(jad_name, jar_size));
            write_file(w + "/app.jad", "the user's own jad\r\n");
            extra(w, o);
        };
    };
    const std::string broken = "description file broken\n";
    const fault_case cases[] = {
        {"a folder in the way of the jar keeps the user's jad", "unkapsor", {"g.kjx"},
         holding("app.jad", 100, [](const std::string& w, const std::string&) { fs::create_directory(w + "/app.jar"); }),
         3, "app.jar: Is a directory\n" + broken},
        {"a file-size limit", "unkapsor", {"g.kjx"},
         holding("app.jad", 6000, [](const std::string&, const std::string&) {}), 3, "app.jar: File too large\n" + broken,
         "", {file_limit, -1}},
        {"a device name stored", "unkapsor", {"g.kjx"},
         holding("CON.jad", 100, [](const std::string&, const std::string&) {}), 3, "g.kjx: unsafe file name\n" + broken},
        {"a response file that is a folder", "unkapsor", {"@."},
         holding("app.jad", 100, [](const std::string&, const std::string&) {}), 2, "", "Cannot open file .\n"},
    };
    for (const fault_case& c : cases) run_case(c);
}

// A link on the way to a file that a tool writes or deletes, the file named relatively and by
// its full path: both forms are refused alike, the message naming the link as the path names
// it, and every file, in the working folder and behind the link, stays as it was. The files
// the links lead to sit in outside/p.
TEST_F(DataSafety, LinksOnTheWay) {
    const std::string w = work, o = outer;
    auto plus = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<std::string> app = {"Main.class", "B.class", "Big.class"};
    // A file named on the command line: the tool, its name in outside/p, the command line
    // naming it as `path`.
    struct position {
        const char* what;
        std::string tool, name;
        std::function<void()> lay_out;
        std::function<std::vector<std::string>(const std::string& path)> args;
    };
    const position positions[] = {
        // p.Q moves to the default package: its file is deleted.
        {"brevix, a consumed class", "brevix", "Q.class", [this] { brevix_folder(); },
         [&](const std::string& path) { return plus(plus({".", "app.jam"}, app), {path}); }},
        {"brevix, the descriptor", "brevix", "app.jam", [this] { brevix_folder(); },
         [&](const std::string& path) { return plus({".", path}, app); }},
        {"zelmic, a consumed class", "zelmic", "Q.class", [this] { brevix_folder(); },
         [&](const std::string& path) { return plus(plus({w, "-strong", "app.jam"}, app), {path}); }},
        {"zelmic, the descriptor", "zelmic", "app.jam", [this] { brevix_folder(); },
         [&](const std::string& path) { return plus({w, "-strong", path}, app); }},
        {"kapsor, the archive", "kapsor", "g.kjx", [this] { kapsor_folder(); },
         [](const std::string& path) { return std::vector<std::string>{path, "app.jad", "app.jar"}; }},
    };
    // Behind every link: outside/p/NAME (with outside/deep beside p).
    auto behind = [o](const std::string& n) {
        fs::create_directories(o + "/outside/deep");
        if (n == "app.jam") write_file(o + "/outside/p/app.jam", "AppName = Behind\r\nAppClass = Main\r\n");
        if (n == "g.kjx") write_file(o + "/outside/p/g.kjx", "the user's archive behind the link");
        fs::remove(o + "/L");
    };
    for (const position& at : positions) {
        const std::string& n = at.name;
        // The path relative to the working folder and the full one, with the link each names.
        struct shape {
            const char* what;
            std::string relative, full, culprit, full_culprit;
            std::function<void()> make_link;
        };
        const shape shapes[] = {
            {"a link in place of the file", n, w + "/" + n, n, w + "/" + n,
             [=] {
                 fs::remove(w + "/" + n);
                 fs::create_symlink("../outside/p/" + n, w + "/" + n);
             }},
            {"a link in place of its package folder", "p/" + n, w + "/p/" + n, "p", w + "/p",
             [=] { fs::create_directory_symlink("../outside/p", w + "/p"); }},
            {"a link to a folder outside", "lib/p/" + n, w + "/lib/p/" + n, "lib", w + "/lib",
             [=] { fs::create_directory_symlink("../outside", w + "/lib"); }},
            {"a link up the way", "../L/p/" + n, o + "/L/p/" + n, "../L", o + "/L",
             [=] { fs::create_directory_symlink("outside", o + "/L"); }},
            {"\"..\" through a link", "d/../p/" + n, w + "/d/../p/" + n, "d", w + "/d",
             [=] { fs::create_directory_symlink("../outside/deep", w + "/d"); }},
        };
        for (const shape& sh : shapes)
            for (const bool full : {false, true}) {
                const std::string what = std::string(at.what) + ", " + sh.what + (full ? ", full path" : "");
                run_case({what.c_str(), at.tool, at.args(full ? sh.full : sh.relative),
                          [&](const std::string&, const std::string&) {
                              behind(n);
                              at.lay_out();
                              sh.make_link();
                          },
                          10, (full ? sh.full_culprit : sh.culprit) + link_refused});
            }
    }
    // Outputs named after their classes, inside the working folder: the working folder and
    // the inputs named either way.
    const std::vector<std::string> in = {"in/Main.class", "in/B.class", "in/Big.class"};
    std::vector<std::string> full_in;
    for (const std::string& i : in) full_in.push_back(w + "/" + i);
    auto outputs = [](std::function<void()> lay_out, std::string link, std::string to) {
        return [=](const std::string& w, const std::string&) {
            lay_out();
            fs::remove(w + "/" + link);
            if (to.back() == '/')
                fs::create_directory_symlink(to, w + "/" + link);
            else
                fs::create_symlink(to, w + "/" + link);
        };
    };
    auto app_folder = [this] { brevix_folder(); };
    auto corlet_in = [this] { corlet_folder(); };
    auto no_files = [] {};
    auto holding = [w](const std::string& jad_name) {
        return [=] { write_file(w + "/g.kjx", archive(jad_name, 100)); };
    };
    const std::string broken = "description file broken\n";
    const fault_case others[] = {
        {"brevix, a link in place of an output", "brevix", plus({".", "app.jam"}, app),
         outputs(app_folder, "a.class", "../outside/victim"), 10, "a.class" + link_refused},
        {"brevix, a link in place of an output, full paths", "brevix", plus({w, w + "/app.jam"}, {w + "/Main.class",
         w + "/B.class", w + "/Big.class"}), outputs(app_folder, "a.class", "../outside/victim"), 10,
         "a.class" + link_refused},
        {"corlet, a link in place of an output", "corlet", plus({"."}, in),
         outputs(corlet_in, "B.class", "../outside/victim"), 10, "B.class" + link_refused},
        {"corlet, a link in place of an output, full paths", "corlet", plus({w}, full_in),
         outputs(corlet_in, "B.class", "../outside/victim"), 10, "B.class" + link_refused},
        // The input is the file its output replaces.
        {"corlet, a link in place of a package folder", "corlet", {w, "p/Q.class"},
         outputs(no_files, "p", "../outside/p/"), 10, "p" + link_refused},
        {"corlet, a link in place of a package folder, full paths", "corlet", {w, w + "/p/Q.class"},
         outputs(no_files, "p", "../outside/p/"), 10, "p" + link_refused},
        {"unkapsor, a link in place of the jad", "unkapsor", {"g.kjx"},
         outputs(holding("new.jad"), "new.jad", "../outside/victim"), 3, "new.jad" + link_refused + broken},
        {"unkapsor, a link in place of the jad, full paths", "unkapsor", {w + "/g.kjx"},
         outputs(holding("new.jad"), "new.jad", "../outside/victim"), 3, "new.jad" + link_refused + broken},
        {"unkapsor, a link in place of a folder", "unkapsor", {"g.kjx"},
         outputs(holding("sub/app.jad"), "sub", "../outside/"), 3, "sub" + link_refused + broken},
        {"unkapsor, a link in place of a folder, full paths", "unkapsor", {w + "/g.kjx"},
         outputs(holding("sub/app.jad"), "sub", "../outside/"), 3, "sub" + link_refused + broken},
    };
    for (const fault_case& c : others) run_case(c);
}

// The class files below a folder by their full paths, as the front end names them.
std::vector<std::string> class_files_below(const std::string& folder, const std::string& named_as) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && e.path().extension() == ".class")
            out.push_back(named_as + "/" + fs::relative(e.path(), folder).string());
    std::sort(out.begin(), out.end());
    return out;
}

// Links that lead to a folder the user is in are followed: a working folder reached through
// a link, named as "." and by its full path, where the whole chain runs as the front end runs
// it, and the user's home folder reached through a link. Each chain leaves what it leaves in
// a folder reached without links.
TEST_F(DataSafety, LinksToTheFoldersTheUserIsInAreFollowed) {
    auto lay_out = [this](const std::string& folder) {
        for (const char* c : {"Main.class", "B.class", "Big.class", "p/Q.class"}) {
            fs::create_directories(fs::path(folder + "/" + c).parent_path());
            write_file(folder + "/" + c, application().at(c));
        }
        write_file(folder + "/app.jam", "AppName = Game\r\nAppClass = Main\r\n");
    };
    // brevix, zelmic -strong and corlet in `folder`, which the command lines name as `named`
    // ("." for relative names); from `cwd`.
    auto chain = [](const std::string& folder, const std::string& named, const std::string& cwd) {
        const std::string prefix = named == "." ? "" : named + "/";
        auto classes = [&] {
            std::vector<std::string> out = class_files_below(folder, named);
            if (named == ".")
                for (std::string& c : out) c = c.substr(2);
            return out;
        };
        auto run = [&](const std::string& tool, std::vector<std::string> args) {
            const std::vector<std::string> files = classes();
            args.insert(args.end(), files.begin(), files.end());
            auto r = run_program(bin + "/" + tool, args, cwd);
            EXPECT_EQ(r.status, 0) << tool << " " << named << "\n" << r.out << r.err;
        };
        run("brevix", {named, prefix + "app.jam"});
        run("zelmic", {named, "-strong", prefix + "app.jam"});
        run("corlet", {named});
    };
    const std::string plain = outer + "/plain";
    lay_out(plain);
    chain(plain, ".", plain);
    const auto expected = snapshot(plain);
    ASSERT_TRUE(expected.count("app.jam"));

    // The working folder reached through a link, and through a link to the folder holding it;
    // run from inside and from a folder elsewhere.
    fs::create_directory_symlink(work, outer + "/WL");
    fs::create_directory_symlink(outer, outer + "/OL");
    fs::create_directories(outer + "/elsewhere");
    const std::pair<std::string, std::string> runs[] = {
        {".", outer + "/WL"}, {outer + "/WL", outer + "/WL"}, {outer + "/WL", outer + "/elsewhere"},
        {outer + "/OL/work", outer + "/elsewhere"}};
    for (const auto& [named, cwd] : runs) {
        SCOPED_TRACE(named + " from " + cwd);
        fs::remove_all(work);
        lay_out(work);
        chain(work, named, cwd);
        EXPECT_EQ(snapshot(work), expected);
    }

    // The archive written into the user's home folder, which is reached through a link; the
    // same link is refused when it leads to no folder the user is in.
    kapsor_folder();
    fs::create_directories(outer + "/realhome");
    fs::create_directory_symlink(outer + "/realhome", outer + "/HL");
    for (const std::string& home : {outer + "/elsewhere", outer + "/HL"}) {
        auto r = run_program("/usr/bin/env", {"HOME=" + home, bin + "/kapsor", outer + "/HL/out.kjx", "app.jad", "app.jar"},
                             work);
        if (home == outer + "/HL")
            EXPECT_EQ(r.status, 0) << r.out;
        else
            EXPECT_EQ(r.out, outer + "/HL" + link_refused);
    }
    EXPECT_TRUE(fs::is_regular_file(outer + "/realhome/out.kjx"));
}

// A read-only file, one the run replaces or one it consumes and deletes, is refused whoever
// runs the tool, the administrator too: it has no write permission for anyone.
TEST_F(DataSafety, ReadOnlyFiles) {
    auto read_only = [this](const std::string& name) {
        return [this, name](const std::string& w, const std::string&) {
            brevix_folder();
            fs::permissions(w + "/" + name, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
        };
    };
    const std::vector<std::string> classes = {"Main.class", "B.class", "Big.class"};
    const fault_case cases[] = {
        {"a read-only descriptor", "brevix", {".", "app.jam", "Main.class", "B.class", "Big.class"},
         read_only("app.jam"), 10, "app.jam: Permission denied\n"},
        {"a read-only class that brevix consumes", "brevix", {".", "app.jam", "Main.class", "B.class", "Big.class"},
         read_only("B.class"), 10, "B.class: Permission denied\n"},
        // B merges into Main: its file is consumed, not replaced.
        {"a read-only class that zelmic consumes", "zelmic", {"x", "-normal", "app.jam", "Main.class", "B.class", "Big.class"},
         read_only("B.class"), 10, "B.class: Permission denied\n"},
    };
    for (fault_case c : cases) {
        if (c.args[0] == "x") c.args[0] = work;
        run_case(c);
    }
}

// Inputs that are no regular file once links are followed: a device that never ends (a link
// to /dev/zero, or the device itself) and a pipe that nobody writes to. Every tool refuses
// them at once, with the file-error status and the file named, before anything is written.
// A run that still reads them fails instead of hanging: its files may not pass 1 MiB, and it
// is killed after 5 s of the processor's time or 20 s in all.
TEST_F(DataSafety, InputsThatAreNoRegularFiles) {
    const std::string not_regular = ": not a regular file, not read\n";
    const program_limits quick{1 << 20, -1, 5, 20};
    for (const bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "a pipe" : "a link to /dev/zero");
        // The folder that `lay_out` makes, with `name` made a device or a pipe.
        auto special = [pipe](std::function<void()> lay_out, const std::string& name) {
            return [pipe, lay_out, name](const std::string& w, const std::string&) {
                lay_out();
                const std::string path = w + "/" + name;
                fs::remove(path);
                if (pipe) {
                    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
                } else {
                    fs::create_symlink("/dev/zero", path);
                }
            };
        };
        auto app = [this] { brevix_folder(); };
        auto classes_in = [this] { corlet_folder(); };
        auto packing = [this] { kapsor_folder(); };
        auto unpacking = [this] { write_file(work + "/app.jad", "the user's own jad\r\n"); };
        const fault_case cases[] = {
            {"brevix, a class file", "brevix", {".", "app.jam", "Main.class", "B.class"}, special(app, "B.class"), 10,
             "B.class" + not_regular, "", quick},
            {"brevix, the descriptor", "brevix", {".", "app.jam", "Main.class", "B.class"}, special(app, "app.jam"), 10,
             "app.jam" + not_regular, "", quick},
            {"zelmic, a class file", "zelmic", {"x", "-normal", "app.jam", "Main.class", "B.class"},
             special(app, "B.class"), 10, "B.class" + not_regular, "", quick},
            {"zelmic, the descriptor", "zelmic", {"x", "-normal", "app.jam", "Main.class", "B.class"},
             special(app, "app.jam"), 10, "app.jam" + not_regular, "", quick},
            {"corlet, a class file", "corlet", {"x", "in/Main.class", "in/B.class"}, special(classes_in, "in/B.class"), 10,
             "in/B.class" + not_regular, "", quick},
            {"kapsor, the jad", "kapsor", {"g.kjx", "app.jad", "app.jar"}, special(packing, "app.jad"), 10,
             "app.jad" + not_regular, "", quick},
            {"kapsor, the jar", "kapsor", {"g.kjx", "app.jad", "app.jar"}, special(packing, "app.jar"), 10,
             "app.jar" + not_regular, "", quick},
            {"unkapsor, the archive", "unkapsor", {"g.kjx"}, special(unpacking, "g.kjx"), 3,
             "g.kjx" + not_regular + "description file broken\n", "", quick},
        };
        for (fault_case c : cases) {
            if (c.args[0] == "x") c.args[0] = work;
            run_case(c);
        }
    }
    // The device itself, named by its full path.
    run_case({"kapsor, /dev/zero as the jar", "kapsor", {"g.kjx", "app.jad", "/dev/zero"},
              [this](const std::string&, const std::string&) { kapsor_folder(); }, 10, "/dev/zero" + not_regular, "",
              quick});
}

// Faults that only a user without administrator rights meets: a read-only folder, in which
// root may still make and delete files, so these run only for other users.
TEST_F(DataSafety, ReadOnlyFolders) {
    if (geteuid() == 0) GTEST_SKIP() << "root ignores read-only permissions";
    run_case({"a read-only folder", "corlet", {".", "../in/B.class"},
              [this](const std::string& w, const std::string& o) {
                  fs::create_directories(o + "/in");
                  write_file(o + "/in/B.class", application().at("B.class"));
                  fs::permissions(w, fs::perms::owner_write, fs::perm_options::remove);
              },
              10, "B.class: Permission denied\n"});
    fs::permissions(work, fs::perms::owner_all, fs::perm_options::add);
    // An input that the run consumes but may not delete: refused before any file is replaced.
    run_case({"a consumed input in a read-only folder", "brevix", {".", "app.jam", "Main.class", "B.class", "../in/Big.class"},
              [this](const std::string& w, const std::string& o) {
                  brevix_folder();
                  fs::rename(w + "/Big.class", o + "/in/Big.class");
                  fs::permissions(o + "/in", fs::perms::owner_write, fs::perm_options::remove);
              },
              10, "../in/Big.class: Permission denied\n"});
    fs::permissions(outer + "/in", fs::perms::owner_all, fs::perm_options::add);
}

// Another user's files in a folder with the sticky bit (mode 1777, as /tmp): the permissions
// let the user write them, the folder does not let him replace or delete them. They are
// refused before anything is made, as read-only files are, and nothing is left behind. The
// tools run as a user who is not the administrator (uid 65534, "nobody" on Debian), which
// only the administrator can arrange.
TEST_F(DataSafety, AnotherUsersFilesInAStickyFolder) {
    const std::string setpriv = "/usr/bin/setpriv";
    if (geteuid() != 0) GTEST_SKIP() << "skipped: only the administrator can run the tools as another user";
    if (!fs::exists(setpriv)) GTEST_SKIP() << "skipped: no " << setpriv << " to run the tools as another user";
    const std::vector<std::string> as_other = {"--reuid=65534", "--regid=65534", "--clear-groups"};
    auto run_as_other = [&](const std::string& tool, const std::vector<std::string>& args) {
        std::vector<std::string> all = as_other;
        all.push_back(bin + "/" + tool);
        all.insert(all.end(), args.begin(), args.end());
        return all;
    };
    // The administrator's files, writable by all, in a sticky folder open to all.
    auto sticky = [this](const std::string& w, const std::string& o) {
        brevix_folder();
        for (const auto& e : fs::directory_iterator(w)) fs::permissions(e.path(), fs::perms(0666));
        fs::permissions(w, fs::perms(01777));
        fs::permissions(o, fs::perms(0755));
    };
    const fault_case cases[] = {
        {"brevix replacing the descriptor", setpriv, run_as_other("brevix", {".", "app.jam", "Main.class", "B.class"}),
         sticky, 10, "app.jam: Permission denied\n"},
        {"zelmic deleting a merged class", setpriv,
         run_as_other("zelmic", {work, "-strong", "app.jam", "Main.class", "B.class", "Big.class"}), sticky, 10,
         "Main.class: Permission denied\n"},
        {"corlet replacing a class", setpriv, run_as_other("corlet", {".", "B.class"}), sticky, 10,
         "B.class: Permission denied\n"},
    };
    for (const fault_case& c : cases) run_case(c);
    // The same folder with the user's own files: the run goes through.
    sticky(work, outer);
    for (const auto& e : fs::directory_iterator(work)) fs::permissions(e.path(), fs::perms(0644));
    for (const auto& e : fs::directory_iterator(work)) ASSERT_EQ(chown(e.path().c_str(), 65534, 65534), 0);
    auto r = run_program(setpriv, run_as_other("brevix", {".", "app.jam", "Main.class", "B.class", "Big.class"}), work);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(read_file(work + "/app.jam"), "AppClass = a\r\nAppName = Game\r\n");
}

// The folders of the classes a run consumes are written too (a deletion): what a killed run
// left there goes, as beside the outputs.
TEST_F(DataSafety, StaleFilesGoWhereConsumedClassesAre) {
    const std::string dead = "999999999";  // above any process number the system gives
    const std::vector<std::string> runs[] = {
        {"brevix", ".", "app.jam", "Main.class", "B.class", "Big.class", "p/Q.class"},
        {"zelmic", work, "-strong", "app.jam", "Main.class", "B.class", "Big.class", "p/Q.class"}};
    for (const std::vector<std::string>& run : runs) {
        SCOPED_TRACE(run[0]);
        fs::remove_all(work);
        brevix_folder();
        copy_class("p/Q.class");
        for (const char* left : {"-1.old", "-2.tmp"}) write_file(work + "/p/.~zelmic-" + dead + left, "left behind");
        auto r = run_program(bin + "/" + run[0], std::vector<std::string>(run.begin() + 1, run.end()), work);
        ASSERT_EQ(r.status, 0) << r.out;
        for (const auto& e : fs::directory_iterator(work + "/p"))
            EXPECT_NE(e.path().filename().string().substr(0, 9), ".~zelmic-") << e.path();
    }
}

// The successful runs leave exactly the outputs, with no temporary beside them.
TEST_F(DataSafety, SuccessLeavesNoTemporaries) {
    brevix_folder();
    auto r = run_program(bin + "/brevix", {".", "app.jam", "Main.class", "B.class", "Big.class"}, work);
    ASSERT_EQ(r.status, 0) << r.out;
    r = run_program(bin + "/corlet", {work, "a.class", "b.class", "c.class"}, work);
    ASSERT_EQ(r.status, 0) << r.out;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(work)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.class", "app.jam", "b.class", "c.class"}));
    EXPECT_EQ(read_file(work + "/app.jam"), "AppClass = a\r\nAppName = Game\r\n");
}

// A run killed before its renames leaves its temporaries (and, killed during them, the hidden
// copies of the files it replaced), named after a process that no longer runs; the next run
// writing into that folder removes them and nothing else: no look-alike name, no file of a
// running process, no link of that name, nor what it points to.
TEST_F(DataSafety, StaleFilesOfAKilledRunGoOnTheNextRun) {
    brevix_folder();
    const std::string dead = "999999999";  // above any process number the system gives
    for (int k = 0; k < 600; ++k) write_file(work + "/.~zelmic-" + dead + "-" + std::to_string(k) + ".tmp", "part");
    write_file(work + "/.~zelmic-" + dead + "-600.old", "a replaced class");
    const std::vector<std::string> kept = {".~zelmic-" + dead + "-601.tmp.keep", "~zelmic-" + dead + "-602.tmp",
                                           ".~zelmic-1-603.tmp", ".~zelmic-" + dead + ".tmp"};
    for (const std::string& name : kept) write_file(work + "/" + name, "kept");
    fs::create_symlink("../outside/victim", work + "/.~zelmic-" + dead + "-604.tmp");
    const auto outside = snapshot(outer + "/outside");
    auto r = run_program(bin + "/brevix", {".", "app.jam", "Main.class", "B.class", "Big.class"}, work);
    ASSERT_EQ(r.status, 0) << r.out;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(work)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = kept;
    expected.insert(expected.end(), {".~zelmic-" + dead + "-604.tmp", "a.class", "app.jam", "b.class", "c.class"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    for (const std::string& name : kept) EXPECT_EQ(read_file(work + "/" + name), "kept");
    EXPECT_EQ(snapshot(outer + "/outside"), outside);
}

}  // namespace
