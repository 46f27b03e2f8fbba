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
#include "tests/support/run_program.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::program_limits;
using test_support::read_file;
using test_support::run_program;
using test_support::write_file;

const std::string bin = ZELMIC_BIN_DIR;

// Every entry below a folder, links not followed: its kind and bytes (a link's target).
std::map<std::string, std::string> snapshot(const std::string& root) {
    std::map<std::string, std::string> out;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = fs::relative(it->path(), root).string();
        if (it->is_symlink()) {
            out[name] = "link " + fs::read_symlink(it->path()).string();
        } else if (it->is_directory()) {
            out[name] = "folder";
        } else if (!it->is_regular_file()) {
            out[name] = "special";  // a pipe: reading it would wait for ever
        } else {
            out[name] = "file " + read_file(it->path().string());
        }
    }
    return out;
}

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
    std::string tool;
    std::vector<std::string> args;
    // Lays out the working folder `w` (inside `o`, whose "outside" folder holds a victim).
    std::function<void(const std::string& w, const std::string& o)> prepare;
    int status;
    std::string out_ends;  // what standard output ends with
    std::string err = "";
    program_limits limits = {};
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
        auto r = run_program(bin + "/" + c.tool, c.args, work, c.limits);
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
        {"a descriptor that is a symbolic link", "brevix", {".", "app.jam", "Main.class", "B.class", "Big.class"},
         with([](const std::string& w, const std::string& o) {
             fs::rename(w + "/app.jam", o + "/outside/app.jam");
             fs::create_symlink("../outside/app.jam", w + "/app.jam");
         }),
         10, "app.jam" + link_refused},
        {"a file-size limit", "brevix", args, with([](const std::string&, const std::string&) {}), 10,
         "c.class: File too large\n", "", {file_limit, -1}},
        {"a symbolic link in place of an output", "brevix", args,
         with([](const std::string& w, const std::string&) { fs::create_symlink("../outside/victim", w + "/a.class"); }),
         10, "a.class" + link_refused},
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
        // p.Q moves to the default package: its input would be deleted through the link.
        {"a symbolic link in place of the folder of a consumed class", "brevix",
         {".", "app.jam", "Main.class", "B.class", "p/Q.class"},
         with([](const std::string& w, const std::string&) { fs::create_directory_symlink("../outside/p", w + "/p"); }),
         10, "p" + link_refused},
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
        {"a symbolic link in place of the descriptor", "zelmic", args,
         with([](const std::string& w, const std::string& o) {
             fs::rename(w + "/app.jam", o + "/outside/app.jam");
             fs::create_symlink("../outside/app.jam", w + "/app.jam");
         }),
         10, "app.jam" + link_refused},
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
        {"a symbolic link in place of an output", "corlet", args,
         with([](const std::string& w, const std::string&) { fs::create_symlink("../outside/victim", w + "/B.class"); }),
         10, "B.class" + link_refused},
        {"a symbolic link in place of a package folder", "corlet", {"x", "p/Q.class"},
         [](const std::string& w, const std::string&) { fs::create_directory_symlink("../outside/p", w + "/p"); }, 10,
         "p" + link_refused},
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
        {"a symbolic link in place of the archive", "kapsor", {"out.kjx", "app.jad", "app.jar"},
         with([](const std::string& w, const std::string&) { fs::create_symlink("../outside/victim", w + "/out.kjx"); }),
         10, "out.kjx" + link_refused},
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
        {"a symbolic link in place of the jad", "unkapsor", {"g.kjx"},
         holding("new.jad", 100,
                 [](const std::string& w, const std::string&) { fs::create_symlink("../outside/victim", w + "/new.jad"); }),
         3, "new.jad" + link_refused + broken},
        {"a symbolic link in place of a folder", "unkapsor", {"g.kjx"},
         holding("sub/app.jad", 100,
                 [](const std::string& w, const std::string&) { fs::create_directory_symlink("../outside", w + "/sub"); }),
         3, "sub" + link_refused + broken},
        {"a device name stored", "unkapsor", {"g.kjx"},
         holding("CON.jad", 100, [](const std::string&, const std::string&) {}), 3, "g.kjx: unsafe file name\n" + broken},
        {"a response file that is a folder", "unkapsor", {"@."},
         holding("app.jad", 100, [](const std::string&, const std::string&) {}), 2, "", "Cannot open file .\n"},
    };
    for (const fault_case& c : cases) run_case(c);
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
