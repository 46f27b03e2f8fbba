// Every program of the test corpus, compiled by ecj -1.3 -inlineJSR, ecj -1.3 (with jsr and
// ret) and ecj -1.4, builds its class-flow graph, solves it and marks its unused members
// without failure, and every static method that main calls is kept.
//
// Each is analysed in both handler modes of the verifier (the standard target's, and the
// coarse one of the newer targets).
#include <gtest/gtest.h>

#include <sstream>

#include "merger/flow/analysis.hpp"
#include "merger/flow/tests/flow_support.hpp"
#include "toolkit/java/printers.hpp"
#include "toolkit/verifier/inference.hpp"

namespace {

using namespace flow_test;

const std::string corpus = std::string(ZELMIC_SOURCE_DIR) + "/tests/corpus";

std::vector<std::string> programs() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(corpus))
        if (fs::exists(e.path() / "Main.java")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class FlowCorpus : public ::testing::TestWithParam<std::string> {
protected:
    void analyse(const std::string& dir, const std::string& variant, bool coarse);
};

TEST_P(FlowCorpus, AnalysisRunsInEveryCompilerVariant) {
    for (const auto& v : all_variants) {
        std::string dir = compile_files({corpus + "/" + GetParam()}, v.variant);
        for (bool coarse : {false, true}) analyse(dir, v.name, coarse);
    }
}

void FlowCorpus::analyse(const std::string& dir, const std::string& variant, bool coarse) {
    {
        SCOPED_TRACE(variant + (coarse ? " coarse" : ""));
        Hierarchy::environment env{Platform_library::library()};
        env.options().coarse_handler_mode = coarse;
        std::vector<Java::java_class> classes = load_application(env, dir);
        std::vector<name_path> names;
        for (const auto& c : classes) names.push_back(c.name);
        Transformer::usage_store usage;
        std::ostringstream out;
        try {
            auto analysis = Dataflow::run_analysis(env, names, usage, true, out);
            EXPECT_GT(analysis->graph.flow.edge_count(), 0u);
            EXPECT_GT(analysis->solver.sweeps(), 1);
            // A handler's node is not filtered by its catch class, so a rethrown Throwable
            // brings virtual-machine errors to calls on a caught application exception: the
            // solver says so and goes on. Nothing else is written.
            std::istringstream lines(out.str());
            for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.rfind("method ", 0), 0u) << line;
            // The entry point and every static method it calls directly stay.
            const Java::java_class* main = env.application_classes().find({"Main"});
            ASSERT_NE(main, nullptr);
            for (const auto& [d, code] : main->class_methods) {
                for (const auto& [l, i] : code.instructions) {
                    const auto* call = i.get_if<Java::java_instruction::Invoke>();
                    if (!call || call->kind != Java::invoke_kind::Static || call->method.class_name != name_path{"Main"})
                        continue;
                    EXPECT_EQ(usage.method_status(true, {"Main"}, call->method.name, call->method.parameters,
                                                  call->method.return_type),
                              Transformer::usage_status::kept)
                        << Unicode::to_sjis(call->method.name);
                }
            }
        } catch (const Failure& f) {
            ADD_FAILURE() << f.name() << f.values();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, FlowCorpus, ::testing::ValuesIn(programs()),
                         [](const auto& info) { return info.param; });

}  // namespace
