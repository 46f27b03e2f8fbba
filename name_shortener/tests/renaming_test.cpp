// The renaming engine on hand-built classes over a small hand-built platform library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "name_shortener/renaming.hpp"
#include "toolkit/assembler/descriptors.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/hierarchy/named_classes.hpp"
#include "toolkit/io/class_files.hpp"
#include "toolkit/startup.hpp"

namespace {

using Hierarchy::ClassType;
using Hierarchy::method_signature;
using Java::java_class;
using Java::Type;
using J = Java::java_instruction;

ustring u(const std::string& s) { return Unicode::of_string(s); }
// Splits a dotted name at every '.' into the parts of a name_path, keeping empty parts and leaving
// slashes alone: "java.lang.Object" gives {"java","lang","Object"}, "d." gives {"d",""}, "" gives
// {""} and "p/e" stays the single part "p/e".
name_path n(const std::string& dotted) {
    std::vector<std::string> p;
    std::string part;
    for (char c : dotted) {
        if (c == '.') {
            p.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    p.push_back(part);
    return p;
}
// A class Type from a dotted name, used both to build input signatures and to spell the expected
// renamed types, such as cls("a").
Type cls(const std::string& dotted) { return Type::CLASS(n(dotted)); }

// Path of the root class; platform compares against it so that Object, whose record names itself
// as super, gets no supertype entry.
const name_path object = n("java.lang.Object");

// A platform class or interface record.
void platform(Hierarchy::environment& env, const std::string& name, const std::string& super, std::vector<std::string> interfaces,
              std::vector<method_signature> instance_methods, std::vector<method_signature> class_methods = {},
              std::vector<Hierarchy::variable_signature> fields = {}, bool is_interface = false) {
    ClassType t;
    t.object_type = is_interface ? ClassType::INTERFACE : ClassType::CLASS;
    t.super_class_name = n(super);
    std::vector<name_path> supers;
    // Every record except Object lists its superclass first and then its interfaces, so env.enter
    // gets the direct supertypes while the ClassType keeps the super and interfaces separately.
    if (n(name) != object) supers.push_back(n(super));
    for (const auto& i : interfaces) {
        t.interface_list.push_back(n(i));
        supers.push_back(n(i));
    }
    t.instance_method = std::move(instance_methods);
    t.class_method = std::move(class_methods);
    t.instance_variable = std::move(fields);
    env.enter(n(name), t, supers);
}

// A public platform method signature; with the defaults, sig("run") stands for public void run()
// with no parameters.
method_signature sig(const std::string& name, std::vector<Type> params = {}, Type result = Type::VOID) {
    return {{Java::Modifier::PUBLIC}, result, u(name), std::move(params), {}};
}

// Labels the given instructions 0, 1, 2 and so on, then appends a Return at the next label. So
// body({}) is one Return at label 0, and the tests can read code[k] as the k-th given instruction
// while the Return stays last.
Java::method_code body(std::vector<J> code) {
    Java::method_code c;
    int label = 0;
    for (auto& i : code) c.instructions.emplace_back(label++, std::move(i));
    c.instructions.emplace_back(label, J{J::Simple::Return});
    c.max_stack = 4;
    c.max_local = 4;
    return c;
}

// A public method declaration; is_static adds STATIC after PUBLIC, and callers put such methods
// into class_methods themselves.
Java::method_decl decl(const std::string& name, std::vector<Type> params = {}, Type result = Type::VOID,
                       bool is_static = false) {
    Java::method_decl d;
    d.modifiers = {Java::Modifier::PUBLIC};
    if (is_static) d.modifiers.push_back(Java::Modifier::STATIC);
    d.name = u(name);
    d.parameters = std::move(params);
    d.return_type = result;
    return d;
}

// A field declaration with no modifiers; callers add STATIC, FINAL or a constant where a case
// needs them.
Java::variable_decl field(const std::string& name, Type t) {
    Java::variable_decl f;
    f.name = u(name);
    f.type = t;
    return f;
}

// An application class record; the super defaults to Object and interfaces are given dotted, like
// every other name in these helpers.
java_class app(const std::string& name, const std::string& super = "java.lang.Object",
               std::vector<std::string> interfaces = {}, bool is_interface = false) {
    java_class k;
    k.name = n(name);
    k.super_class = n(super);
    for (const auto& i : interfaces) k.interfaces.push_back(n(i));
    k.is_interface = is_interface;
    return k;
}

// Builds an Invoke of the named method on class c. Instructions compare by value, so the same
// helper spells both the input and the expected renamed call.
J invoke(Java::invoke_kind kind, const std::string& c, const std::string& name, std::vector<Type> params = {},
         Type result = Type::VOID) {
    return J::Invoke{kind, Java::method_ref{n(c), u(name), std::move(params), result}};
}
// Builds a field Get; the field_ref carries the class the reference names, which the renamer may
// resolve to a declaring superclass.
J get(Java::field_access access, const std::string& c, const std::string& name, Type t) {
    return J::Get{access, Java::field_ref{n(c), u(name), t}};
}

// Each test starts from a small platform library: Object, String, the Runnable interface, and
// Canvas with paint(Graphics), repaint, a static getDefault and an int width field. Application
// classes are then added through rename_all.
struct RenamingTest : ::testing::Test {
    // Toolkit::start runs once for the suite, before any fixture builds its environment or
    // renamer.
    static void SetUpTestSuite() { Toolkit::start(); }
    void SetUp() override {
        // Object is passed as its own super; platform drops that entry from the supertype list.
        platform(env, "java.lang.Object", "java.lang.Object", {},
                 {sig("<init>"), sig("toString", {}, cls("java.lang.String")), sig("hashCode", {}, Type::INT)});
        platform(env, "java.lang.String", "java.lang.Object", {}, {sig("<init>")});
        platform(env, "java.lang.Runnable", "java.lang.Object", {}, {sig("run")}, {}, {}, true);
        platform(env, "p.Graphics", "java.lang.Object", {}, {sig("<init>")});
        platform(env, "p.Canvas", "java.lang.Object", {}, {sig("<init>"), sig("paint", {cls("p.Graphics")}), sig("repaint")},
                 {sig("getDefault", {}, cls("p.Canvas"))}, {{{Java::Modifier::PUBLIC}, Type::INT, u("width")}});
    }
    // Registers the classes, runs `prepare`, then renames them in order with the log captured.
    std::vector<java_class> rename_all(const std::vector<java_class>& classes, std::string* log = nullptr,
                                       const std::function<void()>& prepare = {}) {
        // All classes are registered before prepare runs, so prepare can look over the whole
        // application, for example to find named classes, before any name is handed out.
        for (const auto& k : classes) env.add_application_class(k);
        if (prepare) prepare();
        // Called after registration and any reservations but before the first rename, as
        // NameSequences also does before it draws method names.
        names.set_method_reuse_names();
        ::testing::internal::CaptureStdout();
        std::vector<java_class> out;
        // Classes are renamed in vector order, but a class name is given when the class is first
        // met. That can happen inside another class's code, as game.A in
        // FieldReferencesResolveToTheDeclaringClass shows.
        for (const auto& k : classes) out.push_back(names.rename_class_decl(k));
        std::fflush(stdout);
        std::string captured = ::testing::internal::GetCapturedStdout();
        if (log) *log = captured;
        return out;
    }

    // Fresh ones per case: gtest builds the fixture anew for every test.
    Hierarchy::environment env;
    // env is declared first, so it is built before the renamer that is constructed over it.
    Brevix::renamer names{env};
};

TEST_F(RenamingTest, NameSequences) {
    std::vector<std::string> classes;
    // 26 one-letter names come first, then 26*26 two-letter lowercase ones, so index 52 = 26+26 is
    // "ba". Index 702 = 26+676 is "Aa" rather than "aaa", because an upper-case first letter comes
    // before a third letter.
    for (int k = 0; k < 703; ++k) classes.push_back(names.new_class_name().at(0));
    EXPECT_EQ(classes[0], "a");
    EXPECT_EQ(classes[25], "z");
    EXPECT_EQ(classes[26], "aa");
    EXPECT_EQ(classes[51], "az");
    EXPECT_EQ(classes[52], "ba");
    EXPECT_EQ(classes[702], "Aa");
    for (const auto& c : classes) EXPECT_TRUE(c.back() >= 'a' && c.back() <= 'z') << c;
    // Far along the sequence: the three-letter names of Windows devices are skipped.
    for (int k = 703; k < 9000; ++k) classes.push_back(names.new_class_name().at(0));
    for (const char* device : {"aux", "con", "nul", "prn"})
        EXPECT_EQ(std::find(classes.begin(), classes.end(), device), classes.end()) << device;
    // The neighbours "aut" and "auy" are still given, so only the device names themselves drop
    // out, not a range around them.
    EXPECT_NE(std::find(classes.begin(), classes.end(), "aut"), classes.end());
    EXPECT_NE(std::find(classes.begin(), classes.end(), "auy"), classes.end());

    names.set_method_reuse_names();
    // A standalone symbol_namer must yield exactly the renamer's method-name sequence, name for
    // name, over 200 draws.
    Brevix::symbol_namer fields;
    std::vector<std::string> methods;
    for (int k = 0; k < 200; ++k) {
        methods.push_back(Unicode::to_sjis(names.new_method_name()));
        EXPECT_EQ(Unicode::to_sjis(fields.new_symbol_name()), methods.back());
    }
    // The method sequence starts with these six names and then "a". So "z" lands at 6+25 = 31, and
    // "A".."H" fill 32..39. The "I" and "J" already used up front are not repeated, so "K" is 40.
    const std::vector<std::string> first{"Code", "Exceptions", "StackMap", "I", "Z", "J", "a"};
    EXPECT_EQ(std::vector<std::string>(methods.begin(), methods.begin() + 7), first);
    EXPECT_EQ(methods[31], "z");
    EXPECT_EQ(methods[39], "H");
    EXPECT_EQ(methods[40], "K");
    // Checking starts at index 6 because indices 3 to 5 are where I, Z and J legitimately appear.
    for (std::size_t k = 6; k < methods.size(); ++k)
        EXPECT_TRUE(methods[k] != "I" && methods[k] != "J" && methods[k] != "Z") << k;
}

// String constants hold new class names back as reserved names do, in either case; a string
// that no new name can equal (in a package, with a digit or a space, empty) holds back none.
TEST_F(RenamingTest, ClassNamesSkipStringConstants) {
    struct strings_case {
        std::vector<std::string> strings;
        std::vector<std::string> skipped;  // names of the sequence without strings
    };
    // The first case holds back the lowercase names as written. The second shows case blindness:
    // "B" and "Ab" hold back "b" and "ab". The third lists strings that the tests' comment says no
    // new name can equal.
    const std::vector<strings_case> cases{
        {{"a", "c", "aa"}, {"a", "c", "aa"}},
        {{"B", "Ab"}, {"b", "ab"}},
        {{"p.d", "p/e", "d.", "f g", "h1", ""}, {}},
    };
    std::vector<std::string> sequence;
    // The reference sequence comes from the fixture's renamer with nothing reserved; each case
    // then uses a fresh renamer over the same environment, so reservations never leak between
    // cases.
    for (int k = 0; k < 60; ++k) sequence.push_back(names.new_class_name().at(0));
    for (const auto& c : cases) {
        Brevix::renamer fresh(env);
        std::unordered_set<ustring> strings;
        for (const auto& s : c.strings) strings.insert(u(s));
        fresh.reserve_string_constants(strings);
        std::vector<std::string> expected, given;
        // The expected list is the reference sequence minus the skipped names. In the first case
        // that is 57 names starting "b", "d", "e", because "a" and "c" drop out.
        for (const auto& s : sequence)
            if (std::find(c.skipped.begin(), c.skipped.end(), s) == c.skipped.end()) expected.push_back(s);
        // Only as many names as expected are drawn, so the comparison covers exactly the shortened
        // prefix.
        for (std::size_t k = 0; k < expected.size(); ++k) given.push_back(fresh.new_class_name().at(0));
        EXPECT_EQ(given, expected) << c.strings.front();
    }
}

// String constants hold names back only in an application that calls Class.forName: a call in
// any kind of body counts; a forName of another class and Class's other methods do not.
TEST_F(RenamingTest, ClassForNameCalls) {
    using Java::invoke_kind;
    const Type string = cls("java.lang.String"), class_type = cls("java.lang.Class");
    // Class.forName(String) returning Class; every case that counts uses this exact static call.
    const J for_name = invoke(invoke_kind::Static, "java.lang.Class", "forName", {string}, class_type);
    enum class body_kind { instance_method, class_method, constructor, initializer };
    struct call_case {
        body_kind where;
        J call;
        bool counts;
    };
    const std::vector<call_case> cases{
        {body_kind::instance_method, for_name, true},
        {body_kind::class_method, for_name, true},
        {body_kind::constructor, for_name, true},
        {body_kind::initializer, for_name, true},
        {body_kind::class_method, invoke(invoke_kind::Static, "Game", "forName", {string}, class_type), false},
        {body_kind::instance_method, invoke(invoke_kind::Virtual, "java.lang.Class", "newInstance", {}, cls("java.lang.Object")),
         false},
        {body_kind::instance_method,
         invoke(invoke_kind::Virtual, "java.lang.Class", "getResourceAsStream", {string}, cls("java.io.InputStream")), false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const call_case& c = cases[i];
        // The class always has an idle method with an empty body, so in the instance-method case
        // the call sits in the second method, not the first.
        java_class k = app("Game");
        k.instance_methods.emplace_back(decl("idle"), body({}));
        switch (c.where) {
            case body_kind::instance_method: k.instance_methods.emplace_back(decl("run"), body({c.call})); break;
            case body_kind::class_method: k.class_methods.emplace_back(decl("find", {}, Type::VOID, true), body({c.call})); break;
            case body_kind::constructor: {
                Java::constructor_decl init;
                init.code = body({c.call});
                k.constructors.push_back(init);
                break;
            }
            case body_kind::initializer: {
                Java::class_initializer_decl clinit;
                clinit.code = body({c.call});
                k.class_initializer = clinit;
                break;
            }
        }
        // calls_class_for_name inspects just the class record; streaming i names the failing case.
        EXPECT_EQ(Hierarchy::calls_class_for_name(k), c.counts) << i;
    }
}

TEST_F(RenamingTest, GameLogLines) {
    java_class game = app("game.Game");
    game.instance_methods.emplace_back(decl("run"), body({}));
    game.class_methods.emplace_back(decl("main", {Type::ARRAY(cls("java.lang.String"))}, Type::VOID, true), body({}));
    Java::constructor_decl init;
    init.code = body({J{J::Aload{Java::local_slot{0}}}, invoke(Java::invoke_kind::Special, "java.lang.Object", "<init>")});
    game.constructors.push_back(init);
    game.instance_variables.push_back(field("score", Type::INT));
    std::string log;
    // With one class, game.Game becomes "a". The log shows that run takes the first method name
    // "Code", main(String[]) with a void result keeps its name, and the field takes "Code" from
    // its own sequence. The constructor has no log line and comes back equal to the input.
    auto out = rename_all({game}, &log);
    EXPECT_EQ(log,
              "game.Game => a\n"
              "void game.Game.run() => void a.Code()\n"
              "void game.Game.main(java.lang.String[]) => void a.main(java.lang.String[])\n"
              "game.Game.score => a.Code\n");
    EXPECT_EQ(out[0].name, n("a"));
    EXPECT_EQ(out[0].constructors, game.constructors);
}

TEST_F(RenamingTest, WhichMethodsKeepTheirNames) {
    // game.C extends the platform Canvas and implements the application interface game.I,
    // which declares paint(Graphics): the family of C and I keeps paint. game.U is unrelated.
    java_class i = app("game.I", "java.lang.Object", {}, true);
    i.abstract_methods.push_back(decl("paint", {cls("p.Graphics")}));
    java_class c = app("game.C", "p.Canvas", {"game.I", "java.lang.Runnable"});
    c.instance_methods.emplace_back(decl("run"), body({
        // The inherited platform methods, instance and static, through the application class.
        invoke(Java::invoke_kind::Virtual, "game.C", "repaint"),
        invoke(Java::invoke_kind::Static, "game.C", "getDefault", {}, cls("p.Canvas")),
        invoke(Java::invoke_kind::Virtual, "game.C", "toString", {}, cls("java.lang.String")),
        invoke(Java::invoke_kind::Virtual, "game.C", "tick"),
    }));
    c.instance_methods.emplace_back(decl("tick"), body({}));
    java_class usr = app("game.U");
    usr.instance_methods.emplace_back(decl("paint", {cls("p.Graphics")}), body({}));
    usr.instance_methods.emplace_back(decl("run"), body({}));
    usr.class_methods.emplace_back(decl("getDefault", {}, cls("p.Canvas"), true), body({}));
    java_class start = app("game.S");
    start.class_methods.emplace_back(decl("main", {Type::ARRAY(cls("java.lang.String"))}, Type::INT, true), body({}));
    std::string log;
    // Renaming order makes game.I "a", game.C "b", game.U "c" and game.S "d".
    auto out = rename_all({i, c, usr, start}, &log);
    EXPECT_EQ(out[0].abstract_methods[0].name, u("paint"));
    // C's run keeps its name through Runnable, while tick takes the first method name.
    EXPECT_EQ(out[1].instance_methods[0].first.name, u("run"));
    EXPECT_EQ(out[1].instance_methods[1].first.name, u("Code"));  // tick
    const auto& code = out[1].instance_methods[0].second.instructions;
    // Calls through game.C now name class "b" but keep the inherited platform names repaint,
    // getDefault and toString; only the call to tick follows its declaration to "Code".
    EXPECT_EQ(code[0].second, invoke(Java::invoke_kind::Virtual, "b", "repaint"));
    EXPECT_EQ(code[1].second, invoke(Java::invoke_kind::Static, "b", "getDefault", {}, cls("p.Canvas")));
    EXPECT_EQ(code[2].second, invoke(Java::invoke_kind::Virtual, "b", "toString", {}, cls("java.lang.String")));
    EXPECT_EQ(code[3].second, invoke(Java::invoke_kind::Virtual, "b", "Code"));
    // Unrelated: paint and run renamed; its own static getDefault renamed too.
    EXPECT_EQ(out[2].instance_methods[0].first.name, u("Exceptions"));
    EXPECT_EQ(out[2].instance_methods[1].first.name, u("StackMap"));
    EXPECT_EQ(out[2].class_methods[0].first.name, u("I"));
    // A main that returns int is an ordinary static method.
    EXPECT_EQ(out[3].class_methods[0].first.name, u("Z"));
    // The log keeps paint but already shows the interface's new class name "a".
    EXPECT_NE(log.find("void game.I.paint(p.Graphics) => void a.paint(p.Graphics)\n"), std::string::npos) << log;
}

// Base is renamed "a" and Sub "b". Base's run must keep its name because Sub inherits it as the
// implementation of Runnable, even though Sub does not declare run.
TEST_F(RenamingTest, FamilyKeepsNamesFixedByAPlatformInterfaceOfASubclass) {
    // Base declares run(); Sub extends Base and implements Runnable without declaring run.
    java_class base = app("game.Base");
    base.instance_methods.emplace_back(decl("run"), body({}));
    java_class sub = app("game.Sub", "game.Base", {"java.lang.Runnable"});
    sub.instance_methods.emplace_back(decl("go"), body({invoke(Java::invoke_kind::Virtual, "game.Sub", "run")}));
    // Base is renamed before Sub, so the renamer must see Sub's Runnable while still deciding
    // Base's method names.
    auto out = rename_all({base, sub});
    EXPECT_EQ(out[0].instance_methods[0].first.name, u("run"));
    EXPECT_EQ(out[1].instance_methods[0].second.instructions[0].second, invoke(Java::invoke_kind::Virtual, "b", "run"));
}

TEST_F(RenamingTest, FieldReferencesResolveToTheDeclaringClass) {
    // A { int x; static final int K = 7 }, B extends A { int y; }; interface K { static int SIZE }.
    java_class k = app("game.K", "java.lang.Object", {}, true);
    Java::variable_decl size = field("SIZE", Type::INT);
    size.modifiers = {Java::Modifier::STATIC};
    k.class_variables.push_back(size);
    java_class a = app("game.A");
    a.instance_variables.push_back(field("x", Type::INT));
    Java::variable_decl constant = field("K", Type::INT);
    constant.modifiers = {Java::Modifier::STATIC, Java::Modifier::FINAL};
    constant.constant = Java::constant_value{Java::constant_value::Int{Xint::xint32::small(7)}};
    a.class_variables.push_back(constant);
    java_class b = app("game.B", "game.A", {"game.K"});
    b.instance_variables.push_back(field("y", cls("game.A")));
    // B's code runs before A's declarations are renamed.
    b.instance_methods.emplace_back(decl("m"), body({
        get(Java::field_access::Virtual, "game.B", "x", Type::INT),
        get(Java::field_access::Virtual, "game.B", "y", cls("game.A")),
        get(Java::field_access::Static, "game.B", "SIZE", Type::INT),
        get(Java::field_access::Virtual, "game.B", "missing", Type::INT),
    }));
    java_class c = app("game.C", "p.Canvas");
    c.instance_methods.emplace_back(decl("m"), body({get(Java::field_access::Virtual, "game.C", "width", Type::INT)}));
    std::string log;
    // The order is B, A, K, C. B becomes "a", and A becomes "b" while B's code is renamed, because
    // A declares x. K becomes "c" and C becomes "d".
    auto out = rename_all({b, a, k, c}, &log);
    // B => a; A => b, met first as the declarer of x; K => c.
    const auto& code = out[0].instance_methods[0].second.instructions;
    const auto& ax = code[0].second.get_if<J::Get>()->field;
    const auto& by = code[1].second.get_if<J::Get>()->field;
    const auto& ks = code[2].second.get_if<J::Get>()->field;
    // x, read through B, resolves to its declarer A, so the reference names class "b". Field names
    // count per declaring class, so A.x, B.y and K.SIZE are each "Code". y's type game.A is
    // rewritten to "b" as well.
    EXPECT_EQ(ax, (Java::field_ref{n("b"), u("Code"), Type::INT}));
    EXPECT_EQ(by, (Java::field_ref{n("a"), u("Code"), cls("b")}));
    EXPECT_EQ(ks, (Java::field_ref{n("c"), u("Code"), Type::INT}));
    // A field that no class declares gets a name of the class that the reference names.
    EXPECT_EQ(code[3].second.get_if<J::Get>()->field, (Java::field_ref{n("a"), u("Exceptions"), Type::INT}));
    // The declarations carry the same names; the constant is dropped.
    EXPECT_EQ(out[1].instance_variables[0].name, u("Code"));
    EXPECT_EQ(out[1].class_variables[0].name, u("Exceptions"));
    EXPECT_FALSE(out[1].class_variables[0].constant.has_value());
    EXPECT_EQ(out[2].class_variables[0].name, u("Code"));
    EXPECT_NE(log.find("game.A.x => b.Code\n"), std::string::npos) << log;
    // A platform field keeps its name and type, through either application class.
    const auto& cw = out[3].instance_methods[0].second.instructions[0].second.get_if<J::Get>()->field;
    EXPECT_EQ(cw, (Java::field_ref{n("d"), u("width"), Type::INT}));
}

TEST_F(RenamingTest, TypesHandlersArraysAndConstructors) {
    java_class a = app("game.A");
    java_class e = app("game.E", "java.lang.Object");
    Java::method_code code = body({
        J::New{n("game.A")},
        J::Anewarray{cls("game.A")},
        J::Multianewarray{Type::array_of(cls("game.A"), 3), 2},
        J::Checkcast{Type::ARRAY(cls("game.A"))},
        J::Instanceof{cls("java.lang.String")},
        J::Invoke{Java::invoke_kind::Virtual, Java::method_ref{Assembler::split_class_name("[Lgame/A;"), u("clone"), {}, Type::CLASS(object)}},
        invoke(Java::invoke_kind::Special, "game.A", "<init>", {cls("game.E")}),
    });
    code.handlers.push_back({n("game.E"), 0, 3, 5});
    code.handlers.push_back({n("java.lang.Throwable"), 0, 3, 6});
    Java::class_initializer_decl clinit;
    clinit.code = code;
    a.class_initializer = clinit;
    Java::method_decl thrower = decl("f", {Type::ARRAY(cls("game.E"))}, cls("game.A"));
    thrower.exceptions = {n("game.E")};
    a.instance_methods.emplace_back(thrower, body({}));
    // A becomes "a" and E becomes "b"; the String in Instanceof and the Throwable handler are
    // platform names and stay.
    auto out = rename_all({a, e});
    const auto& ins = out[0].class_initializer->code.instructions;
    EXPECT_EQ(ins[0].second, J{J::New{n("a")}});
    EXPECT_EQ(ins[1].second, J{J::Anewarray{cls("a")}});
    EXPECT_EQ(ins[2].second, (J{J::Multianewarray{Type::array_of(cls("a"), 3), 2}}));
    EXPECT_EQ(ins[3].second, J{J::Checkcast{Type::ARRAY(cls("a"))}});
    EXPECT_EQ(ins[4].second, J{J::Instanceof{cls("java.lang.String")}});
    // The array class, given in descriptor form and split by split_class_name, has its element
    // class renamed inside it, giving "[La;".
    EXPECT_EQ(ins[5].second, invoke(Java::invoke_kind::Virtual, "[La;", "clone", {}, Type::CLASS(object)));
    EXPECT_EQ(ins[6].second, invoke(Java::invoke_kind::Special, "a", "<init>", {cls("b")}));
    EXPECT_EQ(out[0].class_initializer->code.handlers[0].catch_class, n("b"));
    EXPECT_EQ(out[0].class_initializer->code.handlers[1].catch_class, n("java.lang.Throwable"));
    // Renaming rewrites instructions in place, with none added or removed.
    EXPECT_EQ(ins.size(), code.instructions.size());
    // The signature, the thrown exception list and the array parameter's element type all follow
    // the class renaming.
    const auto& f = out[0].instance_methods[0].first;
    EXPECT_EQ(f.parameters, std::vector<Type>{Type::ARRAY(cls("b"))});
    EXPECT_EQ(f.return_type, cls("a"));
    EXPECT_EQ(f.exceptions, std::vector<name_path>{n("b")});
}

TEST_F(RenamingTest, DescriptorMainClasses) {
    env.add_application_class(app("game.One"));
    env.add_application_class(app("game.Two"));
    // The classes are registered but never renamed through rename_all, so the descriptor hands out
    // the names itself, in entry order: Two first becomes "a", then One becomes "b".
    Io::Jad_midlets jad{{{"MIDlet-2", "Two, ,", n("game.Two")},
                         {"MIDlet-1", "One, /i.png,", n("game.One")},
                         {"MIDlet-3", "Ext, ,", n("other.Main")}}};
    auto out = std::get<Io::Jad_midlets>(names.rename_descriptor_classes(jad));
    // Only the class name changes; the key and the rest of the entry text are kept as they were.
    EXPECT_EQ(out.midlets[0], (Io::midlet_entry{"MIDlet-2", "Two, ,", n("a")}));
    EXPECT_EQ(out.midlets[1], (Io::midlet_entry{"MIDlet-1", "One, /i.png,", n("b")}));
    // A class outside the application keeps its name.
    EXPECT_EQ(out.midlets[2].class_name, n("other.Main"));
    // A later descriptor call gives game.One the same "b" it already has.
    auto jam = std::get<Io::Jam_main>(names.rename_descriptor_classes(Io::Jam_main{n("game.One")}));
    EXPECT_EQ(jam.class_name, n("b"));
}

// An instruction that loads a string constant, the kind of string that named_classes searches.
J ldc(const std::string& text) { return J::Ldc{Java::constant_value{Java::constant_value::String{u(text)}}}; }

// Classes named by a string constant of the application keep their names and packages; their
// members are still renamed, and no other class takes a kept name or a foreign main class's
// name, also when the two differ in case only.
TEST_F(RenamingTest, NamedClassesKeepTheirNames) {
    java_class game = app("game.Game");
    game.class_methods.emplace_back(decl("load", {}, Type::VOID, true),
                                    body({ldc("mt.Cards"), ldc("java.lang.String"), ldc("mt"), ldc("Game.Game")}));
    game.instance_methods.emplace_back(decl("deal"), body({get(Java::field_access::Virtual, "mt.Cards", "dealt",
                                                               Type::INT)}));
    Java::variable_decl plugin = field("PLUGIN", cls("java.lang.String"));
    plugin.modifiers = {Java::Modifier::STATIC, Java::Modifier::FINAL};
    // A string field constant also counts as a use: "B" names the top-level class B.
    plugin.constant = Java::constant_value{Java::constant_value::String{u("B")}};
    game.class_variables.push_back(plugin);
    java_class cards = app("mt.Cards");
    cards.instance_variables.push_back(field("dealt", Type::INT));
    cards.instance_methods.emplace_back(decl("shuffle"), body({}));
    java_class rules = app("mt.Rules");
    Java::constructor_decl init;
    // The slash form "mt/Rules" names mt.Rules.
    init.code = body({ldc("mt/Rules")});
    rules.constructors.push_back(init);
    java_class b = app("B");
    Java::class_initializer_decl clinit;
    // x.Missing names no class, so it picks nothing.
    clinit.code = body({ldc("x.Missing")});
    b.class_initializer = clinit;
    java_class other = app("other.Other");

    std::string log;
    std::vector<name_path> named;
    // prepare runs after all five classes are registered: it collects the named classes, keeps
    // their names and reserves the foreign main class "A" before any rename.
    auto out = rename_all({game, cards, rules, b, other}, &log, [&] {
        named = Hierarchy::named_classes(env);
        names.keep_class_names(named);
        // The descriptor's main class "A" is not among the application's classes.
        names.reserve_descriptor_classes(Io::Jam_main{n("A")});
    });
    // A platform class's name, a package, a name in another case and a missing class pick nothing.
    EXPECT_EQ(named, (std::vector<name_path>{n("mt.Cards"), n("mt.Rules"), n("B")}));
    EXPECT_NE(log.find("mt.Cards => mt.Cards\nvoid mt.Cards.shuffle() => void mt.Cards."), std::string::npos) << log;
    EXPECT_NE(log.find("mt.Rules => mt.Rules\n"), std::string::npos) << log;
    EXPECT_NE(log.find("B => B\n"), std::string::npos) << log;
    // "a" and "b" are taken, on a case-blind file system, by A and B.
    EXPECT_EQ(out[0].name, n("c"));
    EXPECT_EQ(out[1].name, n("mt.Cards"));
    EXPECT_EQ(out[4].name, n("d"));
    // A kept class still has its members renamed, so the field takes "Code" and shuffle gets a new
    // name.
    EXPECT_EQ(out[1].instance_variables[0].name, u("Code"));
    EXPECT_NE(out[1].instance_methods[0].first.name, u("shuffle"));
    // A reference into a kept class keeps the class name and uses the field's new name.
    EXPECT_EQ(out[0].instance_methods[0].second.instructions[0].second.get_if<J::Get>()->field,
              (Java::field_ref{n("mt.Cards"), u("Code"), Type::INT}));
    // A descriptor naming a kept class leaves that name unchanged.
    auto jam = std::get<Io::Jam_main>(names.rename_descriptor_classes(Io::Jam_main{n("mt.Cards")}));
    EXPECT_EQ(jam.class_name, n("mt.Cards"));
}

}  // namespace
