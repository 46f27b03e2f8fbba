#include "merger/flow/constraints.hpp"

#include <algorithm>

namespace Solver {

namespace {

// The classes reaching the operand that are application classes and fail the test.
std::vector<name_path> failing_classes(const flow_solver& solver, Dataflow::flow_node operand, const name_path& c) {
    std::vector<name_path> out;
    for (const name_path& k : solver.classes(operand))
        if (solver.env().is_application_class(k) && k != c && !solver.env().is_subclass(k, c)) out.push_back(k);
    return out;
}

}  // namespace

merge_constraints collect_merge_constraints(flow_solver& solver) {
    merge_constraints result;
    for (const auto& site : solver.graph.virtual_calls) {
        std::vector<name_path> receivers = solver.classes(site.receiver);
        // From the last receiver class to the first, each declaring class once, in front:
        // the order of the last position that produced it.
        std::vector<name_path> declaring;
        for (auto it = receivers.rbegin(); it != receivers.rend(); ++it) {
            name_path d;
            try {
                d = solver.resolve_method_class(*it, site.name, site.parameters, site.return_type);
            } catch (const MethodNotFound&) {
                continue;
            }
            if (std::find(declaring.begin(), declaring.end(), d) == declaring.end()) declaring.insert(declaring.begin(), d);
        }
        std::vector<name_path> application;
        for (const name_path& d : declaring)
            if (solver.env().is_application_class(d)) application.push_back(d);
        if (application.size() > 1) result.polymorphic.emplace_back(site.name, std::move(application));
    }
    for (const auto& cast : solver.graph.casts) {
        auto failing = failing_classes(solver, cast.operand, cast.class_name);
        if (!failing.empty()) result.casts.emplace_back(std::move(failing), cast.class_name);
    }
    for (const auto& test : solver.graph.instanceof_tests) {
        auto failing = failing_classes(solver, test.operand, test.class_name);
        if (!failing.empty()) result.casts.emplace_back(std::move(failing), test.class_name);
    }
    return result;
}

}  // namespace Solver
