// Exceptions that leave a method without being declared: a handler still sees every class
// it may catch, whatever threw it.
#include <gtest/gtest.h>

#include "merger/flow/tests/flow_support.hpp"

namespace {

using namespace flow_test;

// GameOver leaves deep and Broken leaves work without being declared; the handlers must still
// receive them, or score() and repair() would look unreachable.
TEST(Exceptions, UndeclaredExceptionsReachTheirHandlers) {
    // Broken reaches repair() only through the RuntimeException handler, narrowed by an instanceof
    // test and a cast.
    const std::map<std::string, std::string> sources{
        {"x/Main.java", R"(package x;
public class Main {
    public static void main(String[] args) {
        try {
            deep(args.length);
        } catch (GameOver e) {
            System.out.println(e.score());
        }
        try {
            new Worker().work();
        } catch (RuntimeException e) {
            if (e instanceof Broken) ((Broken) e).repair();
        }
    }
    static void deep(int k) { if (k == 0) throw new GameOver(k); }
})"},
        {"x/GameOver.java", "package x;\npublic class GameOver extends RuntimeException { int s; GameOver(int k) { s = k; } int score() { return s; } }\n"},
        {"x/Broken.java", "package x;\npublic class Broken extends IllegalArgumentException { void repair() { } }\n"},
        {"x/Worker.java", "package x;\npublic class Worker { void work() { throw new Broken(); } }\n"},
    };
    // Runs the two ecj -1.3 builds: subroutines inlined, and jsr with ret.
    for (auto variant : {ecj_variant::java13_inline_jsr, ecj_variant::java13}) {
        Hierarchy::environment env{Platform_library::library()};
        // Each variant gets a fresh environment, so one build's classes do not leak into the
        // other.
        analysed a(env, load_application(env, compile_sources(sources, variant)));
        // An empty not_kept() string is the expected result for both variants.
        EXPECT_EQ(a.not_kept(), "");
    }
}

}  // namespace
