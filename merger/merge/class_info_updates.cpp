// The class-info store's queries over the hierarchy and its updates for one merge.
#include <algorithm>

#include "merger/flow/solver.hpp"
#include "merger/merge/class_infos.hpp"
#include "toolkit/failures.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/java/code.hpp"

#pragma push_macro("VOID")
#undef VOID

namespace Transformer {

namespace {

// Applies the merge map to every type of the list, keeping order, so that two parameter lists can
// be compared as they will read after the merges.
std::vector<Type> renamed(const merge_map& m, const std::vector<Type>& types) {
    std::vector<Type> out;
    out.reserve(types.size());
    for (const Type& t : types) out.push_back(Java::rename_classes_in_type(m, t));
    return out;
}

// True only for a class type or an array type whose element class is x; rename_class uses it to
// leave every other type untouched.
bool mentions(const Type& t, const name_path& x) {
    return (t.kind() == Type::Kind::CLASS || t.kind() == Type::Kind::ARRAY) && t.element_class_name() == x;
}

// Tests every pair once, so n entries cost n(n-1)/2 comparisons. Names and parameter counts are
// checked first because they need no renaming, then the renamed return types, then the renamed
// parameter lists. For example, m(A) and m(B), both returning void, collide when the map sends A
// and B to one class.
bool collides(const merge_map& m, const std::vector<method_entry>& list) {
    for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t j = i + 1; j < list.size(); ++j) {
            if (list[i].name != list[j].name || list[i].parameters.size() != list[j].parameters.size()) continue;
            if (Java::rename_classes_in_type(m, list[i].return_type) !=
                Java::rename_classes_in_type(m, list[j].return_type))
                continue;
            if (renamed(m, list[i].parameters) == renamed(m, list[j].parameters)) return true;
        }
    return false;
}

}  // namespace

// Goes through get_class_info, so a missing entry is built from the hierarchy first. The reference
// points at the table's own value, and callers change it in place.
class_info& class_info_store::mutable_info(const merge_map& m, const name_path& c) {
    // The table owns its values; the store updates them in place.
    return const_cast<class_info&>(get_class_info(m, c));
}

// Checks c, then each application superclass, for an instance method with exactly these types,
// stopping at the first class that declares it; the guard caps the walk at 100000 steps.
bool class_info_store::has_method_in_hierarchy(const merge_map& m, const name_path& c, const ustring& name,
                                               const std::vector<Type>& parameters, const Type& return_type) {
    name_path k = c;
    for (int guard = 0; env_.is_application_class(k) && guard < 100000; ++guard) {
        if (has_method(m, false, k, name, parameters, return_type)) return true;
        name_path next = get_class_info(m, k).super_class;
        // A class that is its own superclass ends the walk with false, and the platform lookup is
        // skipped.
        if (next == k) return false;
        k = next;
    }
    // k is the first class that is not an application class, unless the guard ran out; the Solver
    // decides for it.
    return Solver::overrides_library_method(env_, k, name, parameters, return_type);
}

// Class and instance methods are compared as one list and constructors on their own. Fields count
// as colliding when they share a name and their types become equal under the map.
bool class_info_store::has_colliding_members(const merge_map& m, const name_path& c) {
    const class_info& i = get_class_info(m, c);
    std::vector<method_entry> methods = i.class_methods;
    methods.insert(methods.end(), i.instance_methods.begin(), i.instance_methods.end());
    if (collides(m, methods) || collides(m, i.constructors)) return true;
    // Pointers into i avoid copying every field entry; nothing below adds to the table.
    std::vector<const field_entry*> fields;
    for (const auto* list : {&i.class_variables, &i.instance_variables})
        for (const field_entry& f : *list) fields.push_back(&f);
    for (std::size_t a = 0; a < fields.size(); ++a)
        for (std::size_t b = a + 1; b < fields.size(); ++b)
            if (fields[a]->name == fields[b]->name &&
                Java::rename_classes_in_type(m, fields[a]->type) == Java::rename_classes_in_type(m, fields[b]->type))
                return true;
    return false;
}

name_path class_info_store::top_declaring_class(const merge_map& m, const name_path& c, const ustring& name,
                                                const std::vector<Type>& parameters, const Type& return_type) {
    // best starts at c, so c is the answer when no application class declares the method and the
    // platform lookup finds nothing above k.
    name_path best = c;
    name_path k = c;
    for (int guard = 0; env_.is_application_class(k) && guard < 100000; ++guard) {
        // Overwritten at each declaring class, so the highest one wins: with C extends B extends
        // A, where C and B declare the method and A does not, best ends as B.
        if (has_method(m, false, k, name, parameters, return_type)) best = k;
        name_path next = get_class_info(m, k).super_class;
        // A self-superclass means the walk topped out among application classes, so no platform
        // class is consulted.
        if (next == k) return best;
        k = next;
    }
    name_path t = Solver::topmost_declaring_class(env_, k, name, parameters, return_type);
    // A Solver result equal to k is not taken as a platform declaration; best from the application
    // walk is returned instead.
    return t != k ? t : best;
}

void class_info_store::rename_class(const name_path& x, const name_path& y) {
    // Types that do not name x as a class or array element keep their current value.
    auto fix = [&](Type& t) {
        if (mentions(t, x)) t = Java::replace_class_in_type(x, y, t);
    };
    auto method = [&](method_entry& e) {
        for (Type& p : e.parameters) fix(p);
        fix(e.return_type);
        // subst_class_name folds every x and y into one y: [x, E, y] and [y, E, x] both become [E,
        // y].
        if (std::find(e.exceptions.begin(), e.exceptions.end(), x) != e.exceptions.end())
            e.exceptions = subst_class_name(x, y, e.exceptions);
    };
    // names() returns a copy, so entries can change through mutable_info during the loop. Each
    // name already has an entry, so the empty map never builds one. Interfaces and static
    // initializer lists are left as they are.
    for (const name_path& c : table_.names()) {
        class_info& i = mutable_info({}, c);
        if (i.super_class == x) i.super_class = y;
        for (field_entry& f : i.class_variables) fix(f.type);
        for (field_entry& f : i.instance_variables) fix(f.type);
        for (method_entry& e : i.constructors) method(e);
        for (method_entry& e : i.class_methods) method(e);
        for (method_entry& e : i.instance_methods) method(e);
    }
}

void class_info_store::add_static_initializer(const merge_map& m, const name_path& c,
                                              const std::vector<name_path>& classes) {
    class_info& i = mutable_info(m, c);
    // Appends after the existing list, so initializers already recorded run before the added ones;
    // repeated names are kept.
    i.static_initializers.insert(i.static_initializers.end(), classes.begin(), classes.end());
}

void class_info_store::add_interfaces(const merge_map& m, const name_path& c, const std::vector<name_path>& interfaces) {
    class_info& i = mutable_info(m, c);
    // Keeps what Solver::list_diff leaves of the existing interfaces, then appends every given
    // interface in its order, so the given ones end the list.
    std::vector<name_path> out = Solver::list_diff(i.interfaces, interfaces);
    out.insert(out.end(), interfaces.begin(), interfaces.end());
    i.interfaces = std::move(out);
}

void class_info_store::add_class_variable(const merge_map& m, const name_path& c, const field_entry& f) {
    class_info& i = mutable_info(m, c);
    // The new class variable goes in front of the existing ones; no clash of name or type is
    // checked here.
    i.class_variables.insert(i.class_variables.begin(), f);
}

void class_info_store::add_instance_variable(const merge_map& m, const name_path& c,
                                             const std::vector<field_entry>& entries) {
    // Matches fields by exact type only, class by class from c upward. Each matched field keeps
    // its name and type and gains the absorbed provenance in front. Example: pending [A:int,
    // B:int, C:long] on fields [x:long, y:int]. x takes C and pending becomes [B, A]; y takes B,
    // leaving [A]. The fields are then reversed to [y, x], and A moves on to the superclass.
    std::vector<field_entry> pending = entries;
    name_path k = c;
    for (;;) {
        class_info& i = mutable_info(m, k);
        for (field_entry& e : i.instance_variables) {
            auto f = std::find_if(pending.begin(), pending.end(), [&](const field_entry& p) { return p.type == e.type; });
            if (f == pending.end()) {
                // A field with no match reverses the whole pending list, which changes which
                // same-typed entry a later field takes. On fields [s:String, y:int, z:int] with
                // [A:int, B:int], s flips the list to [B, A], so y takes B and z takes A.
                std::reverse(pending.begin(), pending.end());
                continue;
            }
            // The absorbed entry's provenance comes first and the existing field's follows, so the
            // field's own input field stays last.
            std::vector<member_ref> provenance = std::move(f->provenance);
            provenance.insert(provenance.end(), std::make_move_iterator(e.provenance.begin()),
                              std::make_move_iterator(e.provenance.end()));
            e.provenance = std::move(provenance);
            // The entries passed over go back in reverse order before those after f.
            std::reverse(pending.begin(), f);
            pending.erase(f);
        }
        // Every visit reverses the order of the class's instance variables.
        std::reverse(i.instance_variables.begin(), i.instance_variables.end());
        name_path super = i.super_class;
        // Reaching a class that is its own superclass raises Io::Error; this check comes before
        // the emptiness test.
        if (super == k) throw Io::Error("add_instance_variable");
        if (pending.empty()) return;
        k = super;
    }
}

bool class_info_store::can_place_instance_variables(const merge_map& m, const name_path& c,
                                                    const std::vector<field_entry>& entries, bool up) {
    // Works on types alone: each field of a visited class removes one pending entry of equal type,
    // so two int entries need two int fields. Without up only c is checked; with up the walk goes
    // on through application superclasses until everything is placed or a self-superclass is met.
    std::vector<Type> pending;
    for (const field_entry& f : entries) pending.push_back(f.type);
    name_path k = c;
    while (!pending.empty() && env_.is_application_class(k)) {
        const class_info& i = get_class_info(m, k);
        for (const field_entry& e : i.instance_variables) {
            auto f = std::find(pending.begin(), pending.end(), e.type);
            if (f != pending.end()) pending.erase(f);
        }
        if (!up || i.super_class == k) break;
        k = i.super_class;
    }
    return pending.empty();
}

void class_info_store::add_class_method(const merge_map& m, const name_path& c, const method_entry& e) {
    class_info& i = mutable_info(m, c);
    // Like add_class_variable, puts the new class method first; no clash is checked.
    i.class_methods.insert(i.class_methods.begin(), e);
}

void class_info_store::add_constructor(const merge_map& m, const name_path& c, const method_entry& e) {
    class_info& i = mutable_info(m, c);
    // taken compares parameter lists only, ignoring the return type, since every constructor is
    // named "<init>".
    auto taken = [&](const std::vector<Type>& p) {
        return std::any_of(i.constructors.begin(), i.constructors.end(),
                           [&](const method_entry& k) { return k.parameters == p; });
    };
    method_entry added = e;
    if (taken(e.parameters)) {
        std::vector<Type> suffix;
        // Tries type_suffix(0), (1), ... until the extended list is free. Example: with (int) and
        // (int, byte) present, adding (int) tries (int, byte), which is taken, then (int, char),
        // which is used.
        for (int n = 0;; ++n) {
            suffix = type_suffix(n);
            std::vector<Type> p = e.parameters;
            p.insert(p.end(), suffix.begin(), suffix.end());
            if (!taken(p)) {
                added.parameters = std::move(p);
                break;
            }
        }
        // suffix still holds the successful suffix. A single body becomes an extended body
        // carrying it, and an extended body has it appended to its extra types. A null or merged
        // body raises Io::Error.
        if (const auto* s = std::get_if<single_body>(&e.body)) {
            added.body = extended_body{suffix, *s};
        } else if (const auto* x = std::get_if<extended_body>(&e.body)) {
            std::vector<Type> extra = x->extra;
            extra.insert(extra.end(), suffix.begin(), suffix.end());
            added.body = extended_body{std::move(extra), x->body};
        } else {
            throw Io::Error("add_constructor");
        }
    }
    // Inserted in front of the existing constructors.
    i.constructors.insert(i.constructors.begin(), std::move(added));
}

// a is the new body and b the existing one. A null side yields the other, and an extended body on
// either side raises Io::Error. Otherwise the result is merged_bodies: single a with single b
// gives {a, b}; single a with merged {b1, b2} gives {a, b1, b2}; merged {a1, a2} with single b
// gives {b, a1, a2}; two merged lists give a's bodies, then b's.
method_body merge_body(const method_body& a, const method_body& b) {
    // Only builds the error object; the throw happens at its call site.
    auto fail = [] { return Io::Error("add_instance_method"); };
    if (std::holds_alternative<null_body>(a)) return b;
    if (std::holds_alternative<null_body>(b)) return a;
    if (std::holds_alternative<extended_body>(a) || std::holds_alternative<extended_body>(b)) throw fail();
    std::vector<single_body> out;
    // The new body (or bodies) after an existing single one, before existing merged ones.
    if (const auto* sa = std::get_if<single_body>(&a)) {
        out.push_back(*sa);
        if (const auto* sb = std::get_if<single_body>(&b)) out.push_back(*sb);
        else {
            const auto& lb = std::get<merged_bodies>(b).bodies;
            out.insert(out.end(), lb.begin(), lb.end());
        }
        return merged_bodies{std::move(out)};
    }
    const auto& la = std::get<merged_bodies>(a).bodies;
    if (const auto* sb = std::get_if<single_body>(&b)) {
        out.push_back(*sb);
        out.insert(out.end(), la.begin(), la.end());
    } else {
        out = la;
        const auto& lb = std::get<merged_bodies>(b).bodies;
        out.insert(out.end(), lb.begin(), lb.end());
    }
    return merged_bodies{std::move(out)};
}

void class_info_store::add_instance_method(const merge_map& m, const name_path& c, const method_entry& e) {
    class_info& i = mutable_info(m, c);
    // Matches on name, parameters and return type exactly as stored. A new method is appended at
    // the end. For an existing one, the new exception list replaces the old and the new body is
    // merged in as merge_body's first argument.
    auto it = std::find_if(i.instance_methods.begin(), i.instance_methods.end(), [&](const method_entry& k) {
        return k.name == e.name && k.parameters == e.parameters && k.return_type == e.return_type;
    });
    if (it == i.instance_methods.end()) {
        i.instance_methods.push_back(e);
    } else {
        it->exceptions = e.exceptions;
        it->body = merge_body(e.body, it->body);
    }
}

}  // namespace Transformer

#pragma pop_macro("VOID")
