// The class merger's flow analysis over the class files named on the command line (not a
// timed test): reads and registers them over the standard target's library, then builds the
// class-flow graph, solves it and marks the unused members, ROUNDS times, and prints the
// time of each stage (best round; the verification that the graph construction runs, timed
// alone too), the graph's size and the peak memory.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "merger/flow/analysis.hpp"
#include "merger/flow/construction.hpp"
#include "merger/flow/unused.hpp"
#include "platform_libraries/platform_library.hpp"
#include "toolkit/assembler/disassembly.hpp"
#include "toolkit/classfile.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/startup.hpp"
#include "toolkit/verifier/checks.hpp"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: flow_bench ROUNDS CLASS...\n");
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    Toolkit::start();
    Hierarchy::environment env{Platform_library::library()};
    // The classes live in the environment only, as in a zelmic run.
    std::vector<const Java::java_class*> classes;
    for (int k = 2; k < argc; ++k) {
        Java::java_class c = Assembler::disassemble_class(Classfile::load_classfile(argv[k]));
        name_path name = c.name;
        env.application_classes().add(name, std::move(c));
        classes.push_back(&env.application_classes().at(name));
    }

    using clock = std::chrono::steady_clock;
    auto ms = [](clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    // The verifier's share of the graph construction: every body inferred and checked alone.
    double best_verify = 1e30;
    for (int r = 0; r < rounds; ++r) {
        auto t0 = clock::now();
        for (const Java::java_class* c : classes) {
            Java::Type self = Java::Type::CLASS(c->name);
            if (c->class_initializer) Verifier::verify_class_initializer(env, self, *c->class_initializer);
            for (const auto& d : c->constructors) Verifier::verify_constructor(env, self, d);
            for (const auto& m : c->class_methods) Verifier::verify_method(env, self, m);
            for (const auto& m : c->instance_methods) Verifier::verify_method(env, self, m);
        }
        best_verify = std::min(best_verify, ms(clock::now() - t0));
    }
    double best_build = 1e30, best_solve = 1e30, best_unused = 1e30;
    std::size_t nodes = 0, edges = 0, sites = 0;
    int sweeps = 0;
    for (int r = 0; r < rounds; ++r) {
        std::ostringstream out;
        Dataflow::flow_analysis a(env, out);
        Transformer::usage_store usage;
        auto t0 = clock::now();
        for (const Java::java_class* c : classes) Dataflow::analyze_class(a.graph, *c);
        auto t1 = clock::now();
        a.solver.reset_values();
        a.solver.solve();
        auto t2 = clock::now();
        Unused::find_unused_members(a.solver, usage);
        auto t3 = clock::now();
        best_build = std::min(best_build, ms(t1 - t0));
        best_solve = std::min(best_solve, ms(t2 - t1));
        best_unused = std::min(best_unused, ms(t3 - t2));
        nodes = static_cast<std::size_t>(a.graph.node_count());
        edges = a.graph.flow.edge_count();
        sites = a.graph.virtual_calls.size();
        sweeps = a.solver.sweeps();
    }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("%zu classes: graph %.1f ms (of which verification %.1f ms), solve %.1f ms (%d sweeps), unused members "
                "%.1f ms\n",
                classes.size(), best_build, best_verify, best_solve, sweeps, best_unused);
    std::printf("%zu nodes, %zu edges, %zu virtual call sites; peak memory %ld MB\n", nodes, edges, sites,
                u.ru_maxrss / 1024);
    return 0;
}
