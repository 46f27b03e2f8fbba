/*
 * Builds one class_info per class the first time it is asked for and keeps it in the table. It
 * reads the class's hierarchy record, drops members the usage store marks unused, and renames
 * types and class names through the merge map. Later requests return the stored entry whatever map
 * they pass, so the update methods keep entries current after each merge. The queries here find
 * fresh member names and exact members, and the dump prints the whole table in its order. The free
 * helpers build constructor type suffixes, fold class names in exception lists, drop subsumed
 * exceptions and print bodies and field references.
 */
#include "merger/merge/class_infos.hpp"

#include <algorithm>

#include "toolkit/failures.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/io/class_files.hpp"
#include "toolkit/java/code.hpp"
#include "toolkit/java/printers.hpp"

#pragma push_macro("VOID")
#undef VOID

namespace Transformer {

namespace {

// These are the JVM's special names for constructors and class initializers. method_entries skips
// both, and constructor_entries keeps only "<init>".
const ustring init_name = u"<init>";
const ustring clinit_name = u"<clinit>";

std::vector<Type> renamed_types(const merge_map& m, const std::vector<Type>& types) {
    std::vector<Type> out;
    out.reserve(types.size());
    for (const Type& t : types) out.push_back(Java::rename_classes_in_type(m, t));
    return out;
}

// Renaming can turn two distinct exceptions into one class or into a subclass and its superclass,
// so the renamed list goes through normalize_exceptions.
std::vector<name_path> renamed_exceptions(Hierarchy::environment& env, const merge_map& m,
                                          const std::vector<name_path>& exceptions) {
    std::vector<name_path> out;
    out.reserve(exceptions.size());
    for (const name_path& x : exceptions) out.push_back(Java::substitute(m, x));
    return normalize_exceptions(env, out);
}

std::vector<field_entry> field_entries(const merge_map& m, const usage_store& usage, bool is_static,
                                       const name_path& c, const std::vector<Hierarchy::variable_signature>& fields) {
    std::vector<field_entry> out;
    for (const auto& f : fields) {
        if (usage.is_unused_field({is_static, c, f.name, f.type})) continue;
        // The entry's type is renamed, while its one-element provenance keeps the declaring class,
        // name and type as the input declares them.
        out.push_back({f.name, Java::rename_classes_in_type(m, f.type), {{c, f.name, f.type}}});
    }
    return out;
}

std::vector<method_entry> method_entries(Hierarchy::environment& env, const merge_map& m, const usage_store& usage,
                                         bool is_static, const name_path& c,
                                         const std::vector<Hierarchy::method_signature>& methods) {
    std::vector<method_entry> out;
    for (const auto& s : methods) {
        if (s.name == init_name || s.name == clinit_name) continue;
        method_body body;
        // Unused methods are dropped, signature-only ones keep a null_body, and kept ones point at
        // their input code through a single_body with unrenamed types.
        switch (usage.method_status(is_static, c, s.name, s.parameters, s.return_type)) {
            case usage_status::unused: continue;
            case usage_status::signature_only: body = null_body{}; break;
            case usage_status::kept: body = single_body{c, s.name, s.parameters, s.return_type}; break;
        }
        out.push_back({s.name, renamed_types(m, s.parameters), Java::rename_classes_in_type(m, s.return_type),
                       renamed_exceptions(env, m, s.exceptions), std::move(body)});
    }
    return out;
}

std::vector<method_entry> constructor_entries(Hierarchy::environment& env, const merge_map& m, const usage_store& usage,
                                              const name_path& c,
                                              const std::vector<Hierarchy::method_signature>& methods) {
    std::vector<method_entry> out;
    for (const auto& s : methods) {
        // Only "<init>" entries of the record's instance method list become constructors.
        if (s.name != init_name) continue;
        switch (usage.method_status(false, c, s.name, s.parameters, s.return_type)) {
            case usage_status::unused: continue;
            // A constructor reported as signature_only stops the build with Io::Error
            // "transfer_constructor".
            case usage_status::signature_only: throw Io::Error("transfer_constructor");
            case usage_status::kept: break;
        }
        out.push_back({s.name, renamed_types(m, s.parameters), Java::rename_classes_in_type(m, s.return_type),
                       renamed_exceptions(env, m, s.exceptions), single_body{c, s.name, s.parameters, s.return_type}});
    }
    return out;
}

// The first short name for which `taken` is false.
template <class Taken>
ustring first_free_name(Taken&& taken) {
    // Candidates are Io::short_name(0), (1), ... in turn, and the first one that taken rejects is
    // returned.
    for (std::int64_t n = 0;; ++n) {
        ustring name = Unicode::of_string(Io::short_name(n));
        if (!taken(name)) return name;
    }
}

// One line per field: the type, a tab, the name, then " <= " and the provenance references
// separated by commas.
std::string string_of_field_entry(const field_entry& f) {
    return Java::string_of_type(f.type) + "\t" + Unicode::to_sjis(f.name) + " <= " +
           Java::string_of_list(string_of_member_ref, ",", f.provenance) + "\n";
}

std::string string_of_method_entry(const method_entry& e) {
    return Java::string_of_type(e.return_type) + "\t" + Unicode::to_sjis(e.name) + "(" +
           Java::string_of_types(e.parameters) + ") throws " + Java::string_of_class_names(e.exceptions) + " <= " +
           string_of_body(e.body) + "\n";
}

// params is passed in rather than read from b, so that an extended body can print its parameters
// followed by "+" and the extra types.
std::string string_of_single(const single_body& b, const std::string& params) {
    return Java::string_of_type(b.return_type) + " " + Java::string_of_class_name(b.class_name) +
           "::" + Unicode::to_sjis(b.name) + "(" + params + ")";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The table

const class_info* class_info_table::find(const name_path& c) const { return map_.find(c); }

// Binds c to info, replacing any earlier binding for that name.
void class_info_table::replace(const name_path& c, class_info info) { map_.replace(c, std::move(info)); }

void class_info_table::remove(const name_path& c) { map_.erase(c); }

// Returns a copy of the names in table order, so callers can change entries while iterating over
// it.
std::vector<name_path> class_info_table::names() const {
    std::vector<name_path> out;
    out.reserve(map_.size());
    for_each([&](const name_path& c, const class_info&) { out.push_back(c); });
    return out;
}

// ---------------------------------------------------------------------------------------------
// The store

const class_info& class_info_store::get_class_info(const merge_map& m, const name_path& c) {
    // A hit returns the stored entry and ignores m. The entry reflects the map of the call that
    // built it, plus the update methods applied since.
    if (const class_info* found = table_.find(c)) return *found;
    const Hierarchy::ClassType& t = env_.get_class_type(c);
    class_info info;
    // The superclass and interfaces go through the map, so an absorbed class is replaced by its
    // survivor.
    info.super_class = Java::substitute(m, t.super_class_name);
    for (const name_path& i : t.interface_list) info.interfaces.push_back(Java::substitute(m, i));
    info.class_variables = field_entries(m, usage_, true, c, t.class_variable);
    info.instance_variables = field_entries(m, usage_, false, c, t.instance_variable);
    info.class_methods = method_entries(env_, m, usage_, true, c, t.class_method);
    info.instance_methods = method_entries(env_, m, usage_, false, c, t.instance_method);
    // Constructors come from the same instance method list as the instance methods: method_entries
    // filters them out, and constructor_entries keeps only them.
    info.constructors = constructor_entries(env_, m, usage_, c, t.instance_method);
    // The class runs its own initializer only when its record declares "<clinit>" among its class
    // methods; otherwise the list stays empty.
    if (std::any_of(t.class_method.begin(), t.class_method.end(),
                    [](const Hierarchy::method_signature& s) { return s.name == clinit_name; }))
        info.static_initializers = {c};
    // info is moved into the table, so the returned reference is looked up again and points at the
    // table's copy.
    table_.replace(c, std::move(info));
    return *table_.find(c);
}

ustring class_info_store::fresh_field_name(const merge_map& m, const name_path& c,
                                           const std::vector<ustring>& also_taken) {
    // Only the class's own class and instance variables and also_taken count; superclass fields
    // are not looked at.
    const class_info& i = get_class_info(m, c);
    return first_free_name([&](const ustring& name) {
        auto named = [&](const field_entry& f) { return f.name == name; };
        return std::any_of(i.class_variables.begin(), i.class_variables.end(), named) ||
               std::any_of(i.instance_variables.begin(), i.instance_variables.end(), named) ||
               std::find(also_taken.begin(), also_taken.end(), name) != also_taken.end();
    });
}

ustring class_info_store::fresh_method_name(const merge_map& m, const name_path& c,
                                            const std::vector<ustring>& also_taken) {
    // The same search over class and instance method names; parameters are ignored, so any
    // overload of a name blocks it.
    const class_info& i = get_class_info(m, c);
    return first_free_name([&](const ustring& name) {
        auto named = [&](const method_entry& e) { return e.name == name; };
        return std::any_of(i.class_methods.begin(), i.class_methods.end(), named) ||
               std::any_of(i.instance_methods.begin(), i.instance_methods.end(), named) ||
               std::find(also_taken.begin(), also_taken.end(), name) != also_taken.end();
    });
}

bool class_info_store::has_class_variable(const merge_map& m, bool flag, const name_path& c, const ustring& name,
                                          const Type& t) {
    // A false flag answers false at once, without building an entry for c.
    if (!flag) return false;
    const class_info& i = get_class_info(m, c);
    // Name and type must match exactly, and types are compared as stored, so t must already be in
    // renamed form.
    return std::any_of(i.class_variables.begin(), i.class_variables.end(),
                       [&](const field_entry& f) { return f.name == name && f.type == t; });
}

bool class_info_store::has_method(const merge_map& m, bool is_static, const name_path& c, const ustring& name,
                                  const std::vector<Type>& parameters, const Type& return_type) {
    const class_info& i = get_class_info(m, c);
    // is_static selects the list, and the return type, name and parameters must all equal the
    // stored, renamed values.
    const auto& list = is_static ? i.class_methods : i.instance_methods;
    return std::any_of(list.begin(), list.end(), [&](const method_entry& e) {
        return e.return_type == return_type && e.name == name && e.parameters == parameters;
    });
}

void class_info_store::dump_class_infos(std::ostream& out) const {
    // The whole dump is built in one string and written with a single write call.
    std::string text = "moving instruction:\n";
    table_.for_each([&](const name_path& c, const class_info& i) {
        text += "\nclass: " + Java::string_of_class_name(c);
        // An empty superclass name leaves out the extends part.
        if (!i.super_class.empty()) text += " extends " + Java::string_of_class_name(i.super_class);
        text += "\ninterface: " + Java::string_of_class_names(i.interfaces) + "\n";
        text += "class variables:\n";
        for (const field_entry& f : i.class_variables) text += string_of_field_entry(f);
        text += "instance variables:\n";
        for (const field_entry& f : i.instance_variables) text += string_of_field_entry(f);
        text += "static initializer: " + Java::string_of_class_names(i.static_initializers) + "\n";
        text += "constructors\n";
        for (const method_entry& e : i.constructors) text += string_of_method_entry(e);
        text += "class methods:\n";
        for (const method_entry& e : i.class_methods) text += string_of_method_entry(e);
        text += "instance methods:\n";
        for (const method_entry& e : i.instance_methods) text += string_of_method_entry(e);
    });
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// ---------------------------------------------------------------------------------------------
// Helpers

std::vector<Type> type_suffix(int n) {
    // Bijective base 4 with digits byte, char, short, int: n / 4 - 1 indexes the prefix and n % 4
    // picks the last digit. So n=4 gives [byte, byte], n=5 gives [byte, char], n=19 gives [int,
    // int] and n=20 gives [byte, byte, byte].
    static const Type digits[] = {Type::BYTE, Type::CHAR, Type::SHORT, Type::INT};
    if (n <= 3) return {digits[n]};
    std::vector<Type> out = type_suffix(n / 4 - 1);
    out.push_back(digits[n % 4]);
    return out;
}

std::vector<name_path> subst_class_name(const name_path& x, const name_path& y, const std::vector<name_path>& list) {
    std::vector<name_path> reversed;
    bool y_kept = false;
    // Walks from the end, so the single y kept lands where the last x or y stood and earlier ones
    // are dropped: [y, E, x] gives [E, y].
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (*it == x || *it == y) {
            if (!y_kept) reversed.push_back(y);
            y_kept = true;
        } else {
            reversed.push_back(*it);
        }
    }
    return {reversed.rbegin(), reversed.rend()};
}

std::vector<name_path> normalize_exceptions(Hierarchy::environment& env, const std::vector<name_path>& list) {
    std::vector<name_path> rest = list;
    std::vector<name_path> out;
    // Each front element e is dropped when a later element equals it or env.is_subclass(e, later)
    // holds. Otherwise e is kept, and every later element equal to it or with
    // env.is_subclass(later, e) is removed. When env.is_subclass(A, B) holds and C is unrelated to
    // both, [A, C, B] gives [C, B].
    while (!rest.empty()) {
        name_path e = rest.front();
        rest.erase(rest.begin());
        bool subsumed = std::any_of(rest.begin(), rest.end(),
                                    [&](const name_path& later) { return later == e || env.is_subclass(e, later); });
        if (subsumed) continue;
        std::erase_if(rest, [&](const name_path& later) { return later == e || env.is_subclass(later, e); });
        out.push_back(std::move(e));
    }
    return out;
}

std::string string_of_body(const method_body& b) {
    // Merged bodies print each part through string_of_body again, inside braces and separated by
    // commas; an extended body prints its own parameters, "+" and its extra types.
    return std::visit(Java::overloaded{
                          [](const null_body&) { return std::string("{null body}"); },
                          [](const single_body& s) { return string_of_single(s, Java::string_of_types(s.parameters)); },
                          [](const merged_bodies& l) {
                              return "{" +
                                     Java::string_of_list([](const single_body& s) { return string_of_body(s); }, ",",
                                                          l.bodies) +
                                     "}";
                          },
                          [](const extended_body& e) {
                              return string_of_single(e.body, Java::string_of_types(e.body.parameters) + "+" +
                                                                  Java::string_of_types(e.extra));
                          },
                      },
                      b);
}

std::string string_of_member_ref(const member_ref& r) {
    // Prints the type, the class name, "::" and the name converted by Unicode::to_sjis.
    return Java::string_of_type(r.type) + " " + Java::string_of_class_name(r.class_name) + "::" +
           Unicode::to_sjis(r.name);
}

}  // namespace Transformer

#pragma pop_macro("VOID")
