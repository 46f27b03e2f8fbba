#include "merger/merge/type_tests.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/java/code.hpp"

namespace Zelmic {

std::vector<type_constraint> only_created_classes(Hierarchy::environment& env,
                                                  const std::vector<type_constraint>& constraints,
                                                  const std::vector<name_path>& created_by_name,
                                                  const std::vector<Dataflow::array_creation>& arrays) {
    std::unordered_set<name_path, Java::value_hash> created(created_by_name.begin(), created_by_name.end());
    for (const auto& a : arrays) created.insert(a.element);
    auto note = [&](const Java::method_code& code) {
        for (const auto& [l, i] : code.instructions)
            if (const auto* n = i.get_if<Java::java_instruction::New>()) created.insert(n->class_name);
    };
    env.application_classes().for_each([&](const name_path&, const Java::java_class& c) {
        if (c.class_initializer) note(c.class_initializer->code);
        for (const auto& d : c.constructors) note(d.code);
        for (const auto& m : c.class_methods) note(m.second);
        for (const auto& m : c.instance_methods) note(m.second);
    });
    std::vector<type_constraint> out;
    for (const auto& [failing, tested] : constraints) {
        std::vector<name_path> kept;
        for (const name_path& c : failing)
            if (created.count(c) != 0) kept.push_back(c);
        if (!kept.empty()) out.emplace_back(std::move(kept), tested);
    }
    return out;
}

bool merge_passes_failed_test(Transformer::class_info_store& store, const Transformer::merge_map& m,
                              const std::vector<type_constraint>& constraints,
                              const name_path& absorbed, const name_path& survivor) {
    if (constraints.empty()) return false;
    Transformer::merge_map h = m;
    for (auto& pair : h)
        if (pair.second == absorbed) pair.second = survivor;
    h.insert(h.begin(), {absorbed, survivor});

    // The supertypes of each class after the merge (the class itself included), worked out
    // once: the application classes and interfaces from the store, whose infos already name
    // the survivors of the earlier merges, and the platform ones from the hierarchy, where
    // nothing changes.
    std::unordered_map<name_path, std::vector<name_path>, Java::value_hash> supertypes;
    auto supertypes_of = [&](const name_path& c) -> const std::vector<name_path>& {
        auto it = supertypes.find(c);
        if (it != supertypes.end()) return it->second;
        std::vector<name_path> found{c};
        for (std::size_t k = 0; k < found.size(); ++k) {
            const name_path t = found[k];
            std::vector<name_path> next;
            if (store.env().is_application_class(t)) {
                const Transformer::class_info& i = store.get_class_info(m, t);
                next.push_back(i.super_class);
                next.insert(next.end(), i.interfaces.begin(), i.interfaces.end());
                if (t == survivor) {
                    const Transformer::class_info& a = store.get_class_info(m, absorbed);
                    next.insert(next.end(), a.interfaces.begin(), a.interfaces.end());
                }
            } else {
                next = store.env().all_supertypes(t);
            }
            for (const name_path& n : next) {
                name_path s = Java::substitute(h, n);
                if (!s.empty() && std::find(found.begin(), found.end(), s) == found.end()) found.push_back(std::move(s));
            }
        }
        return supertypes.emplace(c, std::move(found)).first->second;
    };
    for (const auto& [failing, tested] : constraints) {
        const name_path target = Java::substitute(h, tested);
        for (const name_path& c : failing) {
            const std::vector<name_path>& s = supertypes_of(Java::substitute(h, c));
            if (std::find(s.begin(), s.end(), target) != s.end()) return true;
        }
    }
    return false;
}

}  // namespace Zelmic
