// The unused-member pass and the platform callbacks of an i-appli, on classes compiled by
// ecj against the standard DoCoMo target: what nothing reads or reaches is marked, and
// nothing that the platform or the application itself can reach is.
#include <gtest/gtest.h>

#include "merger/flow/tests/flow_support.hpp"
#include "merger/flow/type_checks.hpp"
#include "toolkit/java/printers.hpp"

namespace {

using namespace flow_test;

std::string sorted(const std::string& lines) {
    std::vector<std::string> all;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) all.push_back(line + "\n");
    std::sort(all.begin(), all.end());
    std::string out;
    for (const auto& l : all) out += l;
    return out;
}

TEST(Unused, FieldsMethodsAndSignatures) {
    const std::map<std::string, std::string> sources{
        {"u/Main.java", R"(package u;
public class Main {
    static Object shared;
    Object written;
    Object read;
    Object[] readArray;
    int counter;
    int[] numbers;
    public static void main(String[] args) {
        Main m = new Main();
        m.written = "a";
        m.read = "b";
        m.counter = 1;
        System.out.println(m.read);
        System.out.println(m.readArray.length);
        new B().m();
        new D().later();
        B.util();
        new Part(3);
        helper();
    }
    static void helper() { }
    static void unusedStatic() { }
    static void main() { }
    static int main(String[] args, int k) { return k; }
    static { shared = null; }
})"},
        {"u/A.java", R"(package u;
public class A {
    public A() { }
    public A(int k) { }
    void m() { }
    void n() { }
    void o() { }
    static void util() { }
})"},
        {"u/B.java", "package u;\npublic class B extends A { void m() { } }\n"},
        {"u/D.java", "package u;\npublic class D extends B { void later() { super.n(); } }\n"},
        {"u/Part.java", R"(package u;
public class Part {
    Part(int k) { setUp(k); prepare(); }
    void setUp(int k) { }
    private void prepare() { }
})"},
        {"u/Lonely.java", "package u;\npublic class Lonely { Lonely(int k) { } void alone() { } }\n"},
        {"u/Shape.java", "package u;\npublic interface Shape { void draw(); Object ORIGIN = new Object(); }\n"},
        {"u/Base.java", "package u;\npublic abstract class Base implements Shape { public abstract void draw(); }\n"},
        {"u/Abs.java", "package u;\npublic abstract class Abs implements Shape { }\n"},
    };
    for (auto variant : {ecj_variant::java13_inline_jsr, ecj_variant::java14}) {
        bool target14 = variant == ecj_variant::java14;
        SCOPED_TRACE(target14 ? "-1.4" : "-1.3");
        Hierarchy::environment env{Platform_library::library()};
        analysed a(env, load_application(env, compile_sources(sources, variant)));
        // Methods that a constructor calls on this stay (this carries its class from the
        // constructor's entry on). A.n and A.util are reached only through references naming B (with ecj -1.4):
        // super.n() in D and B.util(), resolved to A. A.m is overridden by the kept B.m, so
        // it stays as a signature; a constructor with
        // parameters that nothing reaches, a method nothing calls and a static method that
        // no invokestatic names are unused; main without its parameter follows the rule.
        // The abstract draw of Base implements an interface method that no superclass
        // declares; the no-argument constructors, main(String[]), <clinit> and the
        // interface's members are never marked.
        // ecj -1.3 also gives Abs an abstract draw of its own, which is kept so too.
        EXPECT_EQ(sorted(a.not_kept()),
                  "u.A.<init>(int) 1\n"
                  "u.A.m() 2\n"
                  "u.A.o() 1\n" +
                      std::string(target14 ? "" : "u.Abs.draw() 2\n") +
                      "u.Base.draw() 2\n"
                      "u.Lonely.<init>(int) 1\n"
                      "u.Lonely.alone() 1\n"
                      "u.Main.main() 1\n"
                      "u.Main.main(java.lang.String[],int) 1\n"
                      "u.Main.unusedStatic() 1\n");
        // Written but never read (the static one is only written by <clinit>); primitive
        // fields and those that are read stay.
        EXPECT_EQ(sorted(a.unused_fields()), "u.Main.shared\nu.Main.written\n");
    }
}

TEST(Callbacks, EveryMethodThePlatformCallsIsKept) {
    const std::map<std::string, std::string> sources{
        {"app/Game.java", R"(package app;
import com.nttdocomo.ui.*;
import com.nttdocomo.util.*;
import java.util.*;
public class Game extends IApplication implements TimerListener {
    Vector items = new Vector();
    Hashtable named = new Hashtable();
    public void start() {
        Display.setCurrent(new Board(this));
        Timer t = new Timer();
        t.setListener(this);
        t.start();
        AudioPresenter p = AudioPresenter.getAudioPresenter();
        p.setMediaListener(new Sound());
        p.play();
        items.addElement(new Item());
        named.put("k", new Named());
        new Thread(new Worker()).start();
        Task task = new Task();
        new Thread(task).start();
        new Timer().setListener(task);
    }
    public void timerExpired(Timer t) {
        ((Item) items.elementAt(0)).tick();
        for (Enumeration e = items.elements(); e.hasMoreElements();) ((Item) e.nextElement()).step();
        ((Named) named.get("k")).use();
    }
    void neverCalled() { }
})"},
        {"app/Board.java", R"(package app;
import com.nttdocomo.ui.*;
class Board extends Canvas {
    Game game;
    Board(Game g) { game = g; }
    public void paint(Graphics g) { g.drawString(game.toString(), 0, 0); }
    public void processEvent(int type, int param) { repaint(); }
})"},
        {"app/Sound.java", R"(package app;
import com.nttdocomo.ui.*;
class Sound implements MediaListener {
    public void mediaAction(MediaPresenter p, int type, int param) { }
})"},
        {"app/Item.java", "package app;\nclass Item { void tick() { } void step() { } }\n"},
        {"app/Named.java", R"(package app;
class Named {
    void use() { }
    public String toString() { return "n"; }
    public boolean equals(Object o) { return o == this; }
    public int hashCode() { return 1; }
})"},
        {"app/Worker.java", "package app;\nclass Worker implements Runnable { public void run() { } }\n"},
        // The platform calls run() and timerExpired() on objects whose classes inherit them
        // from an application class that does not itself implement the interface.
        {"app/Base.java", R"(package app;
class Base {
    public void run() { }
    public void timerExpired(com.nttdocomo.util.Timer t) { }
})"},
        {"app/Task.java", "package app;\nclass Task extends Base implements Runnable, com.nttdocomo.util.TimerListener { }\n"},
    };
    Hierarchy::environment env{Platform_library::library()};
    analysed a(env, load_application(env, compile_sources(sources, ecj_variant::java13_inline_jsr)));
    EXPECT_EQ(a.not_kept(), "app.Game.neverCalled() 1\n");
    EXPECT_EQ(a.unused_fields(), "");
    // The application object is in start()'s receiver before any solving.
    const auto& start = a.analysis->graph.get_call_node(false, {"app", "Game"}, u"start", {}, Java::Type::VOID);
    EXPECT_EQ(a.analysis->graph.seed_table.find(start.params[0])->front(), (name_path{"app", "Game"}));
}

// The platform calls equals on what a Vector holds and is asked for, and toString on what a
// StringBuffer appends: the implementations it reaches get those objects as receivers and
// arguments, and an object the platform never sees is neither.
TEST(Callbacks, ThePlatformCallsWithWhatReachedIt) {
    const std::map<std::string, std::string> sources{
        {"p/Main.java", R"(package p;
import java.util.Vector;
public class Main {
    public static void main(String[] args) {
        Vector v = new Vector();
        v.addElement(new C0());
        System.out.println(v.indexOf(new C4()));
        System.out.println(new StringBuffer().append(new Shown()).toString());
        System.out.println(new Lone().hashCode());
    }
})"},
        {"p/A0.java", R"(package p;
abstract class A0 {
    public boolean equals(Object o) { return o instanceof A0; }
    public int hashCode() { return 1; }
})"},
        {"p/C0.java", "package p;\nclass C0 extends A0 { }\n"},
        {"p/C4.java", "package p;\nclass C4 extends A0 { public boolean equals(Object o) { return o instanceof C4; } }\n"},
        {"p/Lone.java", "package p;\nclass Lone extends A0 { }\n"},
        {"p/Said.java", "package p;\nclass Said { public String toString() { return getClass().getName(); } }\n"},
        {"p/Shown.java", "package p;\nclass Shown extends Said { }\n"},
    };
    for (auto variant : {ecj_variant::java13_inline_jsr, ecj_variant::java14}) {
        Hierarchy::environment env{Platform_library::library()};
        analysed a(env, load_application(env, compile_sources(sources, variant)));
        Dataflow::flow_graph& g = a.analysis->graph;
        auto classes = [&](const char* c, const Unicode::ustring& m, std::vector<Java::Type> ps, Java::Type r, std::size_t slot) {
            std::vector<std::string> out;
            for (const name_path& k : a.analysis->solver.classes(g.get_call_node(false, {"p", c}, m, ps, r).params.at(slot)))
                out.push_back(Java::string_of_class_name(k));
            std::sort(out.begin(), out.end());
            return out;
        };
        const std::vector<Java::Type> object{Java::Type::CLASS(Java::java_lang_object())};
        using V = std::vector<std::string>;
        // C0 runs A0's equals (A0 itself counts as its receiver as an overriding method); C4 its own.
        EXPECT_EQ(classes("A0", u"equals", object, Java::Type::BOOLEAN, 0), (V{"p.A0", "p.C0"}));
        EXPECT_EQ(classes("C4", u"equals", object, Java::Type::BOOLEAN, 0), (V{"p.C4"}));
        // The argument is any object the platform holds: the Vector's, the appended one, and
        // whatever toString hands to getClass(); never Lone's.
        for (const char* c : {"A0", "C4"})
            EXPECT_EQ(classes(c, u"equals", object, Java::Type::BOOLEAN, 1), (V{"p.C0", "p.C4", "p.Said", "p.Shown"}))
                << c;
        // toString runs on the appended subclass's object, whose class getClass() then sees.
        const Java::Type string = Java::Type::CLASS({"java", "lang", "String"});
        EXPECT_EQ(classes("Said", u"toString", {}, string, 0), (V{"p.Said", "p.Shown"}));
        const auto tested = Solver::identity_tested_classes(a.analysis->solver);
        EXPECT_NE(std::find(tested.begin(), tested.end(), name_path{"p", "Shown"}), tested.end());
    }
}

}  // namespace
