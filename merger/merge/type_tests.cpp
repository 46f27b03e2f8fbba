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

    // The direct supertypes of a class after the merge: for application classes and
    // interfaces from the store, whose infos already name the survivors of the earlier
    // merges; for platform classes every supertype from the hierarchy, where nothing changes.
    auto supertypes_after = [&](const name_path& t) {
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
        std::vector<name_path> out;
        for (const name_path& n : next) {
            name_path s = Java::substitute(h, n);
            if (!s.empty() && s != t) out.push_back(std::move(s));
        }
        return out;
    };
    // Whether the target lies among the supertypes of c (c included) after the merge. Each
    // class is walked once for all the failing classes of a test: a failing class of a deep
    // chain would otherwise walk the whole chain again. A merge that leaves a class below
    // itself (nothing a valid program gives) is answered by a plain walk from each class.
    for (const auto& [failing, tested] : constraints) {
        const name_path target = Java::substitute(h, tested);
        enum class mark : unsigned char { walking, below, not_below };
        std::unordered_map<name_path, mark, Java::value_hash> marks;
        bool cyclic = false;
        auto walk = [&](const name_path& start) {
            struct frame {
                name_path name;
                std::vector<name_path> supers;
                std::size_t next = 0;
                bool below = false;
            };
            if (marks.count(start)) return;
            std::vector<frame> stack;
            marks[start] = mark::walking;
            stack.push_back({start, supertypes_after(start), 0, start == target});
            while (!stack.empty() && !cyclic) {
                frame& top = stack.back();
                if (top.next == top.supers.size()) {
                    const bool below = top.below;
                    marks[top.name] = below ? mark::below : mark::not_below;
                    stack.pop_back();
                    if (!stack.empty() && below) stack.back().below = true;
                    continue;
                }
                const name_path s = top.supers[top.next++];
                auto it = marks.find(s);
                if (it == marks.end()) {
                    marks[s] = mark::walking;
                    std::vector<name_path> supers = supertypes_after(s);
                    const bool is_target = s == target;
                    stack.push_back({s, std::move(supers), 0, is_target});  // may invalidate `top`
                } else if (it->second == mark::walking) {
                    cyclic = true;
                } else if (it->second == mark::below) {
                    top.below = true;
                }
            }
        };
        for (const name_path& c : failing) {
            const name_path start = Java::substitute(h, c);
            walk(start);
            if (cyclic) break;
            if (marks.at(start) == mark::below) return true;
        }
        if (!cyclic) continue;
        // The plain walk: every supertype of each failing class, each once.
        for (const name_path& c : failing) {
            std::vector<name_path> found{Java::substitute(h, c)};
            std::unordered_set<name_path, Java::value_hash> seen(found.begin(), found.end());
            for (std::size_t k = 0; k < found.size(); ++k) {
                if (found[k] == target) return true;
                for (name_path& s : supertypes_after(found[k]))
                    if (seen.insert(s).second) found.push_back(std::move(s));
            }
        }
    }
    return false;
}

}  // namespace Zelmic
