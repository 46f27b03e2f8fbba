// Builds the environment of the linked platform library and checks what the tools rely on: the exact rows
// of java.lang.Object (and of com.nttdocomo.ui.IApplication where present), a class under
// every interface, and every class that a record names present in the library. Prints the
// library's statistics and its classes per package beside the figures of the phone's own
// library (tests/library_figures.txt). Exit status 1 when a check fails; differences from
// the phone's figures are printed, not failed (the stubs hold the documented API only).
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform_libraries/platform_library.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/java/printers.hpp"
#include "toolkit/startup.hpp"

using Hierarchy::ClassType;
using Java::Modifier;

namespace {

// The checks of one library: its environment and the failures found so far.
struct checker {
    // Held by reference, so the checker is valid only while the environment built in main is
    // alive.
    Hierarchy::environment& env;
    // Counts every call to fail; main turns any nonzero count into exit status 1.
    int failures = 0;

    void fail(const std::string& what) {
        std::printf("FAIL: %s\n", what.c_str());
        ++failures;
    }
    void check_named(const name_path& n, const std::string& where);
    void check_type(const Java::Type& t, const std::string& where);
    void check_object();
    void check_iapplication();
};

// A linear search that is true when x appears anywhere in the list, whatever its position.
bool has(const std::vector<Modifier>& m, Modifier x) { return std::find(m.begin(), m.end(), x) != m.end(); }

std::string dotted(const name_path& n) { return Java::string_of_class_name(n); }

// Drops the last component: java.lang.Object gives "java.lang", and a one-part name gives
// "(default)". The empty check keeps end() - 1 from running on an empty name.
std::string package_of(const name_path& n) {
    name_path p(n.begin(), n.end() - (n.empty() ? 0 : 1));
    return p.empty() ? "(default)" : dotted(p);
}

void checker::check_named(const name_path& n, const std::string& where) {
    // An empty name is not looked up, so an empty superclass or interface entry passes this check.
    if (!n.empty() && !env.types().contains(n)) fail(where + " names missing class " + dotted(n));
}

void checker::check_type(const Java::Type& t, const std::string& where) {
    // Only the innermost type is looked up, and only when it is a class; primitive types need no
    // class.
    Java::Type e = t.innermost();
    if (e.is_class()) check_named(e.class_name(), where);
}

std::vector<std::string> method_names(const std::vector<Hierarchy::method_signature>& ms) {
    std::vector<std::string> names;
    // Names are converted to Shift_JIS strings so they can be compared with the plain literals
    // below and printed with printf.
    for (const auto& m : ms) names.push_back(Unicode::to_sjis(m.name));
    return names;
}

void checker::check_object() {
    const name_path object{"java", "lang", "Object"};
    const ClassType* o = env.types().find(object);
    // fail returns void, so returning its call ends the check here; the lines below would
    // otherwise use a null pointer.
    if (!o) return fail("java.lang.Object missing");
    // The modifiers are compared as an ordered vector, so the same two modifiers in another order
    // also fail.
    if (o->modifier != std::vector<Modifier>{Modifier::PUBLIC, Modifier::SUPER}) fail("java.lang.Object modifiers");
    // Object is recorded as its own superclass, so this passes only when the superclass name
    // equals Object's own name.
    if (o->super_class_name != object) fail("java.lang.Object superclass");
    if (!o->interface_list.empty() || !o->class_variable.empty() || !o->instance_variable.empty() ||
        !o->class_method.empty())
        fail("java.lang.Object has interfaces, fields or class methods");
    // Vector equality compares position by position, so each of the three wait entries and every
    // other name must sit at exactly this index.
    const std::vector<std::string> expected{"<init>",  "wait",     "notifyAll", "notify",   "hashCode",
                                            "getClass", "wait",    "wait",      "toString", "equals"};
    if (method_names(o->instance_method) != expected) fail("java.lang.Object instance methods");
    const auto* h = env.supertypes().find(object);
    // Fails both when Object has no supertypes entry and when its entry lists any supertype.
    if (!h || !h->empty()) fail("java.lang.Object hierarchy entry not empty");
}

void checker::check_iapplication() {
    const name_path name{"com", "nttdocomo", "ui", "IApplication"};
    const ClassType* a = env.types().find(name);
    // A library without IApplication is not a failure; its rows are checked only when the class is
    // present.
    if (!a) return;
    std::printf("IApplication class methods:");
    for (const auto& n : method_names(a->class_method)) std::printf(" %s", n.c_str());
    std::printf("\nIApplication instance methods:");
    for (const auto& n : method_names(a->instance_method)) std::printf(" %s", n.c_str());
    std::printf("\n");
    const std::vector<std::string> cls{"<clinit>", "exit", "getCurrentApp"};
    const std::vector<std::string> inst{"<init>", "getSourceURL", "getArgs0", "start", "getArgs", "terminate", "resume"};
    if (method_names(a->class_method) != cls) fail("IApplication class methods");
    if (method_names(a->instance_method) != inst) fail("IApplication instance methods");
}

}  // namespace

int main() {
    Toolkit::start();
    Hierarchy::environment env(Platform_library::library());
    checker check{env};
    check.check_object();
    // The exact row of IApplication is known for the standard library only.
    if (!env.options().coarse_handler_mode) check.check_iapplication();

    // Counts classes per dotted package name; std::map keeps the names sorted for the table
    // printed below.
    std::map<std::string, int> packages;
    int classes = 0, interfaces = 0, fields = 0, methods = 0, privates = 0, natives = 0;
    env.types().for_each([&](const name_path& n, const ClassType& c) {
        ++classes;
        ++packages[package_of(n)];
        std::string where = dotted(n);
        bool is_interface = c.object_type == ClassType::INTERFACE;
        if (is_interface) {
            ++interfaces;
            // Every interface needs at least one class under it, found through all_subclasses.
            if (env.all_subclasses(n).empty()) check.fail("no class under interface " + where);
        }
        check.check_named(c.super_class_name, where);
        for (const auto& i : c.interface_list) check.check_named(i, where);
        // Class and instance fields go through one loop over the two lists; the private count also
        // takes methods.
        for (const auto* vars : {&c.class_variable, &c.instance_variable})
            for (const auto& v : *vars) {
                ++fields;
                if (has(v.modifiers, Modifier::PRIVATE)) ++privates;
                check.check_type(v.type, where + "." + Unicode::to_sjis(v.name));
            }
        for (const auto* ms : {&c.class_method, &c.instance_method})
            for (const auto& m : *ms) {
                ++methods;
                if (has(m.modifiers, Modifier::PRIVATE)) ++privates;
                if (has(m.modifiers, Modifier::NATIVE)) ++natives;
                std::string mw = where + "." + Unicode::to_sjis(m.name);
                check.check_type(m.return_type, mw);
                for (const auto& p : m.parameters) check.check_type(p, mw);
                // Thrown exceptions are stored as class names, so they go straight to check_named
                // instead of check_type.
                for (const auto& e : m.exceptions) check.check_named(e, mw);
            }
    });
    const Hierarchy::library_data& library = Platform_library::library();
    // The order of these eleven figures must match both the labels below and the numbers on a
    // totals line of the figures file.
    std::vector<long> ours{classes, interfaces, static_cast<long>(packages.size()), fields, methods, privates, natives,
                           static_cast<long>(env.subtypes().size()), static_cast<long>(library.type_environment.size()),
                           static_cast<long>(library.hierarchy.size()), static_cast<long>(library.inheritance.size())};
    // The phone library's figures for this target.
    std::vector<long> theirs;
    std::map<std::string, int> their_packages;
    // A file that cannot be opened gives no lines, so theirs stays empty and the size check below
    // fails.
    std::ifstream figures(LIBRARY_FIGURES);
    std::string line, current;
    while (std::getline(figures, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        // current keeps the name from the latest "library" line, so only the lines of this
        // library's section are used.
        if (kind == "library") words >> current;
        if (current != LIBRARY_NAME) continue;
        if (kind == "totals")
            for (long v; words >> v;) theirs.push_back(v);
        if (kind == "package") {
            std::string name;
            int count = 0;
            // A line reads "package <name> <count>"; a repeated name overwrites the earlier count.
            words >> name >> count;
            their_packages[name] = count;
        }
    }
    if (theirs.size() != ours.size()) check.fail("no figures for library " LIBRARY_NAME);
    // Padding with zeros or truncating gives every label one phone figure in the table below, even
    // after the failure above.
    theirs.resize(ours.size());
    const char* labels[] = {"classes and interfaces", "interfaces", "packages", "field records", "method records",
                            "private members", "native methods", "inheritance entries", "type environment image",
                            "hierarchy image", "inheritance image"};
    std::printf("library %s, coarse handler mode %d\n%-24s %8s %8s\n", LIBRARY_NAME,
                env.options().coarse_handler_mode ? 1 : 0, "", "stubs", "phone");
    for (std::size_t i = 0; i < ours.size(); ++i) std::printf("%-24s %8ld %8ld\n", labels[i], ours[i], theirs[i]);
    std::set<std::string> names;
    for (const auto& [p, count] : packages) names.insert(p);
    for (const auto& [p, count] : their_packages) names.insert(p == "_" ? "_" : p);
    std::printf("%-40s %6s %6s\n", "package", "stubs", "phone");
    for (const auto& p : names) {
        // count is checked before operator[] so that a missing package is shown as 0 and not
        // inserted; a differing row is marked with "*".
        int a = packages.count(p) ? packages[p] : 0, b = their_packages.count(p) ? their_packages[p] : 0;
        std::printf("%-40s %6d %6d%s\n", p.c_str(), a, b, a == b ? "" : "  *");
    }
    // Each class read through for_each should have exactly one supertypes entry.
    if (env.supertypes().size() != static_cast<std::size_t>(classes)) check.fail("hierarchy entries differ from classes");
    return check.failures == 0 ? 0 : 1;
}
