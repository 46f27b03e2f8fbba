/*
 * Resolves a field or method reference to the class that declares the member by walking the class
 * hierarchy, and rebuilds table keys with that class. The walks get class records through
 * `record_of`, which turns a lookup failure into a null pointer, and they keep a set of visited
 * names, so a class reached twice is looked at once. When no class declares the member, or a class
 * on the way is unknown, each walk returns the named class unchanged.
 */
#include "merger/flow/keys.hpp"

#include <algorithm>
#include <deque>
#include <unordered_set>

#include "toolkit/failures.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"

namespace Dataflow {

namespace {

// `get_class_type` throws `Failure` for a class the environment cannot find; the null result lets
// each walk stop or skip that class.
const Hierarchy::ClassType* record_of(Hierarchy::environment& env, const name_path& c) {
    try {
        return &env.get_class_type(c);
    } catch (const Failure&) {
        return nullptr;
    }
}

// Name and type must both match, and `is_static` picks the static or the instance list, so a
// static field never answers an instance reference.
bool declares_field(const Hierarchy::ClassType& t, bool is_static, const ustring& name, const Type& type) {
    const auto& fields = is_static ? t.class_variable : t.instance_variable;
    return std::any_of(fields.begin(), fields.end(),
                       [&](const Hierarchy::variable_signature& f) { return f.name == name && f.type == type; });
}

bool declares_method(const Hierarchy::ClassType& t, bool is_static, const ustring& name,
                     const std::vector<Type>& parameters, const Type& return_type) {
    const auto& methods = is_static ? t.class_method : t.instance_method;
    return std::any_of(methods.begin(), methods.end(), [&](const Hierarchy::method_signature& m) {
        return m.name == name && m.parameters == parameters && m.return_type == return_type;
    });
}

// Searches c, then its superinterfaces depth first, then its superclass.
const name_path* find_field_owner(Hierarchy::environment& env, const name_path& c, bool is_static, const ustring& name,
                                  const Type& type, std::unordered_set<name_path, Hierarchy::name_hash>& seen) {
    // A name already seen yields nullptr, so an interface reached along two paths is searched only
    // once.
    if (!seen.insert(c).second) return nullptr;
    const Hierarchy::ClassType* t = record_of(env, c);
    if (t == nullptr) return nullptr;
    if (declares_field(*t, is_static, name, type)) return &c;
    for (const name_path& i : t->interface_list) {
        if (const name_path* owner = find_field_owner(env, i, is_static, name, type, seen)) return owner;
    }
    // Interfaces and java.lang.Object end the superclass step; only interfaces were followed above
    // them.
    if (c == Hierarchy::object_class_name || t->object_type == Hierarchy::ClassType::INTERFACE) return nullptr;
    return find_field_owner(env, t->super_class_name, is_static, name, type, seen);
}

}  // namespace

name_path declaring_class_of_field(Hierarchy::environment& env, const name_path& named, bool is_static,
                                   const ustring& name, const Type& type) {
    // Most references name the declaring class itself.
    if (const Hierarchy::ClassType* t = record_of(env, named); t && declares_field(*t, is_static, name, type))
        return named;
    std::unordered_set<name_path, Hierarchy::name_hash> seen;
    const name_path* owner = find_field_owner(env, named, is_static, name, type, seen);
    return owner ? *owner : named;
}

name_path declaring_class_of_method(Hierarchy::environment& env, const name_path& named, bool is_static,
                                    const ustring& name, const std::vector<Type>& parameters, const Type& return_type) {
    // Most references name the declaring class itself.
    if (const Hierarchy::ClassType* t = record_of(env, named);
        t && declares_method(*t, is_static, name, parameters, return_type))
        return named;
    // The superclass chain first.
    std::vector<name_path> chain;
    std::unordered_set<name_path, Hierarchy::name_hash> seen;
    // An unknown class on the superclass chain abandons the whole search and returns `named`,
    // while an unknown interface below is only skipped.
    for (name_path c = named;;) {
        if (!seen.insert(c).second) break;
        const Hierarchy::ClassType* t = record_of(env, c);
        if (t == nullptr) return named;
        if (declares_method(*t, is_static, name, parameters, return_type)) return c;
        chain.push_back(c);
        // The class where the loop stops is already in `chain`, so its interfaces are still
        // queued.
        if (c == Hierarchy::object_class_name || t->object_type == Hierarchy::ClassType::INTERFACE) break;
        c = t->super_class_name;
    }
    // Then the superinterfaces of every class on the chain, breadth first.
    std::deque<name_path> queue;
    for (const name_path& c : chain) {
        if (const Hierarchy::ClassType* t = record_of(env, c)) {
            for (const name_path& i : t->interface_list) queue.push_back(i);
        }
    }
    std::unordered_set<name_path, Hierarchy::name_hash> seen_interfaces;
    while (!queue.empty()) {
        name_path i = std::move(queue.front());
        queue.pop_front();
        // An interface reached again through another class or superinterface is skipped.
        if (!seen_interfaces.insert(i).second) continue;
        const Hierarchy::ClassType* t = record_of(env, i);
        if (t == nullptr) continue;
        if (declares_method(*t, is_static, name, parameters, return_type)) return i;
        for (const name_path& s : t->interface_list) queue.push_back(s);
    }
    return named;
}

field_key resolved(Hierarchy::environment& env, const field_key& k) {
    return {k.is_static, declaring_class_of_field(env, k.class_name, k.is_static, k.name, k.type), k.name, k.type};
}

method_key resolved(Hierarchy::environment& env, const method_key& k) {
    return {k.is_static, declaring_class_of_method(env, k.class_name, k.is_static, k.name, k.parameters, k.return_type),
            k.name, k.parameters, k.return_type};
}

}  // namespace Dataflow
