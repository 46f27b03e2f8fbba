#include "name_shortener/package_access.hpp"

#include <algorithm>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>

#include "toolkit/hierarchy/hierarchy.hpp"

namespace Brevix {

namespace {

using Java::java_class;
using Java::java_instruction;
using Java::Modifier;
using Java::Type;
using member_key = access_widening::member_key;

bool has(const std::vector<Modifier>& modifiers, Modifier m) {
    return std::find(modifiers.begin(), modifiers.end(), m) != modifiers.end();
}

// Package-private or protected: what a class of another package may not reach (protected only
// from a subclass, and then with a constraint on the object).
bool package_bound(const std::vector<Modifier>& modifiers) {
    return !has(modifiers, Modifier::PUBLIC) && !has(modifiers, Modifier::PRIVATE);
}

bool package_private(const std::vector<Modifier>& modifiers) {
    return package_bound(modifiers) && !has(modifiers, Modifier::PROTECTED);
}

void make_public(std::vector<Modifier>& modifiers) {
    std::erase(modifiers, Modifier::PROTECTED);
    if (!has(modifiers, Modifier::PUBLIC)) modifiers.push_back(Modifier::PUBLIC);
}

// The package of a class; empty for the default package.
name_path package_of(const name_path& c) {
    if (c.size() < 2) return {};
    return name_path(c.begin(), c.end() - 1);
}

const ustring& init_name() {
    static const ustring name = Unicode::of_string("<init>");
    return name;
}

template <class D>
bool same_method(const D& d, const ustring& name, const std::vector<Type>& parameters, const Type& result) {
    return d.name == name && d.parameters == parameters && d.return_type == result;
}

// The modifiers of the method that class k itself declares with this name and types, if any.
const std::vector<Modifier>* declared_method(const java_class& k, const ustring& name,
                                             const std::vector<Type>& parameters, const Type& result) {
    if (name == init_name()) {
        for (const auto& c : k.constructors)
            if (c.parameters == parameters && c.return_type == result) return &c.modifiers;
        return nullptr;
    }
    for (const auto& [d, code] : k.class_methods)
        if (same_method(d, name, parameters, result)) return &d.modifiers;
    for (const auto& [d, code] : k.instance_methods)
        if (same_method(d, name, parameters, result)) return &d.modifiers;
    for (const auto& d : k.abstract_methods)
        if (same_method(d, name, parameters, result)) return &d.modifiers;
    return nullptr;
}

const std::vector<Modifier>* declared_field(const java_class& k, const ustring& name, const Type& type) {
    for (const auto* fields : {&k.class_variables, &k.instance_variables})
        for (const auto& f : *fields)
            if (f.name == name && f.type == type) return &f.modifiers;
    return nullptr;
}

// The scan of one class of a split package for accesses that would cross packages.
class split_scan {
public:
    split_scan(const Hierarchy::application_table& classes,
               const std::unordered_map<name_path, bool, Java::value_hash>& kept_by_class, access_widening& out)
        : classes_(classes), kept_by_class_(kept_by_class), out_(out) {}

    void scan(const java_class& k) {
        from_ = k.name;
        refer_class(k.super_class);
        for (const name_path& i : k.interfaces) refer_class(i);
        for (const auto* fields : {&k.class_variables, &k.instance_variables})
            for (const auto& f : *fields) refer_type(f.type);
        for (const auto& c : k.constructors) {
            refer_signature(c.parameters, c.return_type, c.exceptions);
            scan_code(c.code);
        }
        if (k.class_initializer) scan_code(k.class_initializer->code);
        for (const auto& [d, code] : k.class_methods) {
            refer_signature(d.parameters, d.return_type, d.exceptions);
            scan_code(code);
        }
        for (const auto& [d, code] : k.instance_methods) {
            refer_signature(d.parameters, d.return_type, d.exceptions);
            scan_code(code);
            overridden_in_package(k, d);
        }
        for (const auto& d : k.abstract_methods) {
            refer_signature(d.parameters, d.return_type, d.exceptions);
            overridden_in_package(k, d);
        }
    }

private:
    const Hierarchy::application_table& classes_;
    const std::unordered_map<name_path, bool, Java::value_hash>& kept_by_class_;
    access_widening& out_;
    name_path from_;

    // Whether c is an application class of the scanned class's package that renaming puts in
    // another package: one of them keeps its package, the other moves.
    bool split_from(const name_path& c) const {
        auto there = kept_by_class_.find(c);
        if (there == kept_by_class_.end()) return false;
        auto here = kept_by_class_.find(from_);
        return here != kept_by_class_.end() && here->second != there->second && package_of(c) == package_of(from_);
    }

    void refer_class(const name_path& c) {
        if (!split_from(c)) return;
        if (!has(classes_.at(c).modifiers, Modifier::PUBLIC)) out_.add_class(c);
    }

    void refer_type(const Type& t) {
        if (t.element_kind() == Type::Kind::CLASS) refer_class(t.element_class_name());
    }

    void refer_signature(const std::vector<Type>& parameters, const Type& result,
                         const std::vector<name_path>& exceptions) {
        for (const Type& t : parameters) refer_type(t);
        refer_type(result);
        for (const name_path& e : exceptions) refer_class(e);
    }

    void scan_code(const Java::method_code& code) {
        for (const auto& h : code.handlers) refer_class(h.catch_class);
        for (const auto& [label, ins] : code.instructions) scan_instruction(ins);
    }

    void scan_instruction(const java_instruction& ins) {
        using J = java_instruction;
        std::visit(
            [&](const auto& i) {
                using T = std::decay_t<decltype(i)>;
                if constexpr (std::is_same_v<T, J::Invoke>) {
                    refer_method(i.method);
                } else if constexpr (std::is_same_v<T, J::New>) {
                    refer_class(i.class_name);
                } else if constexpr (std::is_same_v<T, J::Anewarray>) {
                    refer_type(i.element);
                } else if constexpr (std::is_same_v<T, J::Multianewarray> || std::is_same_v<T, J::Instanceof> ||
                                     std::is_same_v<T, J::Checkcast>) {
                    refer_type(i.type);
                } else if constexpr (std::is_same_v<T, J::Get> || std::is_same_v<T, J::Put>) {
                    refer_field(i.field, i.access == Java::field_access::Static);
                }
            },
            ins.value);
    }

    void refer_member(const name_path& declarer, const std::vector<Modifier>& modifiers, member_key key) {
        if (package_bound(modifiers) && split_from(declarer)) out_.add_member(std::move(key));
    }

    // The field is resolved as the virtual machine resolves it (the named class, then for a
    // static field its superinterfaces, then its superclass), among the application classes:
    // a field that a platform class declares is never package-bound to the application.
    void refer_field(const Java::field_ref& f, bool is_static) {
        refer_class(f.class_name);
        refer_type(f.type);
        std::vector<name_path> stack{f.class_name};
        std::unordered_map<name_path, bool, Java::value_hash> visited;
        while (!stack.empty()) {
            name_path x = std::move(stack.back());
            stack.pop_back();
            if (!visited.emplace(x, true).second) continue;
            const java_class* k = classes_.find(x);
            if (k == nullptr) continue;
            if (const auto* modifiers = declared_field(*k, f.name, f.type)) {
                refer_member(x, *modifiers, {x, true, f.name, {}, f.type});
                return;
            }
            if (x != Hierarchy::object_class_name && !k->super_class.empty()) stack.push_back(k->super_class);
            if (is_static)
                for (auto it = k->interfaces.rbegin(); it != k->interfaces.rend(); ++it) stack.push_back(*it);
        }
    }

    // A method is looked up the superclass chain of the named class among the application
    // classes; interface methods are public. A constructor belongs to the named class.
    void refer_method(const Java::method_ref& m) {
        if (m.class_name.empty() || m.class_name.front().starts_with("[")) return;  // a method of an array class
        refer_class(m.class_name);
        for (const Type& t : m.parameters) refer_type(t);
        refer_type(m.return_type);
        name_path x = m.class_name;
        std::unordered_map<name_path, bool, Java::value_hash> visited;
        while (visited.emplace(x, true).second) {
            const java_class* k = classes_.find(x);
            if (k == nullptr || k->is_interface) return;
            if (const auto* modifiers = declared_method(*k, m.name, m.parameters, m.return_type)) {
                refer_member(x, *modifiers, {x, false, m.name, m.parameters, m.return_type});
                return;
            }
            if (m.name == init_name() || x == Hierarchy::object_class_name || k->super_class.empty()) return;
            x = k->super_class;
        }
    }

    // A package-private method is overridden only from its own package: when the scanned class
    // overrides one of a superclass that renaming puts in another package, both methods become
    // public so that the override still holds.
    void overridden_in_package(const java_class& k, const Java::method_decl& d) {
        if (has(d.modifiers, Modifier::PRIVATE) || has(d.modifiers, Modifier::STATIC)) return;
        std::unordered_map<name_path, bool, Java::value_hash> visited{{k.name, true}};
        name_path x = k.super_class;
        while (!x.empty() && visited.emplace(x, true).second) {
            const java_class* s = classes_.find(x);
            if (s == nullptr) return;
            const auto* modifiers = declared_method(*s, d.name, d.parameters, d.return_type);
            if (modifiers && package_private(*modifiers) && !has(*modifiers, Modifier::STATIC) && split_from(x)) {
                out_.add_member({x, false, d.name, d.parameters, d.return_type});
                out_.add_member({k.name, false, d.name, d.parameters, d.return_type});
            }
            if (x == Hierarchy::object_class_name) return;
            x = s->super_class;
        }
    }
};

}  // namespace

void access_widening::apply(java_class& k) const {
    if (empty()) return;
    if (classes_.contains(k.name)) make_public(k.modifiers);
    auto member = [&](std::vector<Modifier>& modifiers, member_key key) {
        if (members_.contains(key)) make_public(modifiers);
    };
    for (auto* fields : {&k.class_variables, &k.instance_variables})
        for (auto& f : *fields) member(f.modifiers, {k.name, true, f.name, {}, f.type});
    for (auto& c : k.constructors) member(c.modifiers, {k.name, false, init_name(), c.parameters, c.return_type});
    for (auto* methods : {&k.class_methods, &k.instance_methods})
        for (auto& [d, code] : *methods) member(d.modifiers, {k.name, false, d.name, d.parameters, d.return_type});
    for (auto& d : k.abstract_methods) member(d.modifiers, {k.name, false, d.name, d.parameters, d.return_type});
}

access_widening find_split_accesses(const Hierarchy::application_table& classes, const std::vector<name_path>& kept, const class_with_bodies& bodies) {
    access_widening out;
    std::unordered_map<name_path, bool, Java::value_hash> kept_set;
    for (const name_path& c : kept)
        if (c.size() > 1) kept_set.emplace(c, true);
    if (kept_set.empty()) return out;
    // The packages that hold a kept class and a class that moves.
    std::unordered_map<name_path, std::pair<bool, bool>, Java::value_hash> packages;  // (kept, moved)
    classes.for_each([&](const name_path& name, const java_class&) {
        if (name.size() < 2) return;
        auto& [has_kept, has_moved] = packages[package_of(name)];
        (kept_set.contains(name) ? has_kept : has_moved) = true;
    });
    // Every class of a split package, with whether it keeps its package.
    std::unordered_map<name_path, bool, Java::value_hash> kept_by_class;
    std::vector<name_path> scanned;
    classes.for_each([&](const name_path& name, const java_class&) {
        if (name.size() < 2) return;
        const auto& [has_kept, has_moved] = packages.at(package_of(name));
        if (!has_kept || !has_moved) return;
        kept_by_class.emplace(name, kept_set.contains(name));
        scanned.push_back(name);
    });
    split_scan scan(classes, kept_by_class, out);
    for (const name_path& c : scanned) scan.scan(bodies(c));
    return out;
}

}  // namespace Brevix
