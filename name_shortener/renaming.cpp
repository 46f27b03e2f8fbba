/*
 * Gives application classes, methods and fields short names and rewrites declarations, code and
 * descriptor main classes to match. A renamer holds three tables keyed by old names. The class
 * table is filled on first sight, or pinned to itself by keep_class_names. The method table is
 * keyed by old name and types, so one signature gets one new name in every class, and the field
 * table is keyed by the class that field resolution finds. Class names come from a counter that
 * skips reserved names, and member names come first from a reuse list, then from a counter.
 * Reservations must come before the first new class name, since a name already handed out is not
 * checked again.
 */
#include "name_shortener/renaming.hpp"

#include <algorithm>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>

#include "toolkit/assembler/descriptors.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/io/class_files.hpp"
#include "toolkit/io/pending_writes.hpp"
#include "toolkit/java/printers.hpp"

namespace Brevix {

namespace {

using Java::java_class;
using Java::java_instruction;
using Java::value_hash;

// The platform application class whose own start method keeps its name (see is_renamable_method).
const name_path iapplication_class{"com", "nttdocomo", "ui", "IApplication"};

// Folds only the ASCII letters A to Z and passes every other byte unchanged, so names can be
// compared without case.
std::string lower_case(std::string s) {
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return s;
}

// These three are also in the reuse list (reuse_names), so the counters skip them to keep a namer
// from giving one of them twice.
bool is_skipped_member_name(const std::string& s) { return s == "I" || s == "J" || s == "Z"; }

// The next short name from the counter that is not "I", "J" or "Z".
ustring fresh_member_name(std::int64_t& counter) {
    // The counter moves past every name tried, skipped ones included, so the next call starts
    // after the last name returned.
    while (true) {
        std::string s = Io::short_name(counter);
        counter += 1;
        if (!is_skipped_member_name(s)) return Unicode::of_string(s);
    }
}

bool same_method(const Java::method_decl& d, const ustring& name, const std::vector<Type>& parameters,
                 const Type& result) {
    return d.name == name && d.parameters == parameters && d.return_type == result;
}

// Whether the first class up the superclass chain of c that declares this class method is a
// platform class. Application classes are read from their declarations, so no hierarchy
// lookup is needed while the method is found among them.
bool class_method_of_platform(Hierarchy::environment& env, const name_path& c, const ustring& name, const std::vector<Type>& parameters,
                              const Type& result) {
    // The visited set ends the walk if the superclass links form a loop.
    std::unordered_set<name_path, value_hash> visited;
    name_path x = c;
    while (visited.insert(x).second) {
        if (const java_class* k = env.application_classes().find(x)) {
            for (const auto& [d, code] : k->class_methods)
                if (same_method(d, name, parameters, result)) return false;
            // Reaching the top without a match means the method is not inherited from a platform
            // class, so it may be renamed.
            if (x == Hierarchy::object_class_name || k->super_class.empty()) return false;
            x = k->super_class;
        } else {
            // Only class methods count here; an instance method with the same signature does not
            // stop the renaming.
            const Hierarchy::ClassType& t = env.get_class_type(x);
            for (const auto& m : t.class_method)
                if (m.name == name && m.parameters == parameters && m.return_type == result) return true;
            if (x == Hierarchy::object_class_name) return false;
            x = t.super_class_name;
        }
    }
    return false;
}

// The class that declares the field that a reference naming c reaches: c itself, then (for
// static fields) its superinterfaces depth first, then its superclass, the same order in
// which the virtual machine resolves a field. None when no class declares it.
std::optional<name_path> field_declarer(Hierarchy::environment& env, const name_path& c, const ustring& name, const Type& type, bool is_static) {
    std::unordered_set<name_path, value_hash> visited;
    // A depth-first stack: the first declaring class popped is the answer, so the push order sets
    // the search order.
    std::vector<name_path> stack{c};
    auto declares = [&](const auto& fields, auto field_name, auto field_type) {
        for (const auto& f : fields)
            if (field_name(f) == name && field_type(f) == type) return true;
        return false;
    };
    while (!stack.empty()) {
        name_path x = std::move(stack.back());
        stack.pop_back();
        // A class reached twice, for example through two interfaces that share a superinterface,
        // is searched once.
        if (!visited.insert(x).second) continue;
        const name_path* super = nullptr;
        const std::vector<name_path>* interfaces = nullptr;
        if (const java_class* k = env.application_classes().find(x)) {
            auto n = [](const Java::variable_decl& f) -> const ustring& { return f.name; };
            auto t = [](const Java::variable_decl& f) -> const Type& { return f.type; };
            if (declares(k->class_variables, n, t) || declares(k->instance_variables, n, t)) return x;
            super = &k->super_class;
            interfaces = &k->interfaces;
        } else {
            const Hierarchy::ClassType& ct = env.get_class_type(x);
            auto n = [](const Hierarchy::variable_signature& f) -> const ustring& { return f.name; };
            auto t = [](const Hierarchy::variable_signature& f) -> const Type& { return f.type; };
            if (declares(ct.class_variable, n, t) || declares(ct.instance_variable, n, t)) return x;
            super = &ct.super_class_name;
            interfaces = &ct.interface_list;
        }
        // The superclass goes below the interfaces so that they are searched first.
        if (x != Hierarchy::object_class_name && !super->empty()) stack.push_back(*super);
        // The interfaces are pushed in reverse, so the first one listed is popped next: with
        // interfaces [A, B], A and then A's own superinterfaces are searched before B.
        if (is_static)
            for (auto it = interfaces->rbegin(); it != interfaces->rend(); ++it) stack.push_back(*it);
    }
    return std::nullopt;
}

// Formats a method as result type, class, name and parameter types, the form used in each method
// log line.
std::string method_line(const Type& result, const name_path& c, const ustring& name,
                        const std::vector<Type>& parameters) {
    return Java::string_of_type(result) + " " + Java::string_of_class_name(c) + "." + Java::string_of_name(name) +
           "(" + Java::string_of_types(parameters) + ")";
}

}  // namespace

// Follows parent links to the root of c's family; a name absent from family_parent_, such as a
// platform class, is its own root.
const name_path& renamer::family_root(const name_path& c) const {
    const name_path* x = &c;
    while (true) {
        auto it = family_parent_.find(*x);
        if (it == family_parent_.end() || it->second == *x) return *x;
        x = &it->second;
    }
}

// Groups the application classes joined by extends or implements links into families with a
// union-find, once per renamer; platform supertypes join nothing, so two classes that share only a
// platform superclass stay in separate families.
void renamer::build_families() {
    if (families_built_) return;
    families_built_ = true;
    env_.application_classes().for_each(
        [this](const name_path& name, const java_class&) { family_parent_.try_emplace(name, name); });
    auto unite = [this](const name_path& a, const name_path& b) {
        name_path ra = family_root(a), rb = family_root(b);
        // The root of b is hung under the root of a; no path is compressed, so family_root walks
        // the whole chain on each call.
        if (ra != rb) family_parent_[rb] = ra;
    };
    env_.application_classes().for_each([&](const name_path& name, const java_class& k) {
        if (k.super_class != name && env_.is_application_class(k.super_class)) unite(name, k.super_class);
        for (const name_path& i : k.interfaces)
            if (i != name && env_.is_application_class(i)) unite(name, i);
    });
    // Members are listed only after every union, so each class is filed under its final root.
    env_.application_classes().for_each(
        [this](const name_path& name, const java_class&) { family_members_[family_root(name)].push_back(name); });
}

// Returns the instance methods that any platform supertype of any member of c's family declares,
// cached per root; the returned reference stays valid as the map grows, because unordered_map
// keeps element addresses on rehash.
const std::unordered_set<renamer::method_key, value_hash>& renamer::platform_methods_of_family(const name_path& c) {
    build_families();
    const name_path root = family_root(c);
    if (auto it = family_platform_methods_.find(root); it != family_platform_methods_.end()) return it->second;
    std::unordered_set<method_key, value_hash> methods;
    auto members = family_members_.find(root);
    if (members != family_members_.end()) {
        for (const name_path& x : members->second) {
            for (const name_path& s : env_.all_supertypes(x)) {
                // Only platform supertypes contribute; methods that application classes declare
                // are not collected.
                if (env_.is_application_class(s)) continue;
                for (const auto& m : env_.get_class_type(s).instance_method)
                    methods.emplace(m.name, m.parameters, m.return_type);
            }
        }
    }
    return family_platform_methods_.emplace(root, std::move(methods)).first->second;
}

std::vector<Type> renamer::rename_types(const std::vector<Type>& types) {
    std::vector<Type> out;
    out.reserve(types.size());
    for (const Type& t : types) out.push_back(rename_type(t));
    return out;
}

void renamer::rename_class_names_in_place(std::vector<name_path>& names) {
    for (name_path& n : names) n = rename_class_name(n);
}

void renamer::rename_field_decl(bool is_static, const name_path& c, Java::variable_decl& f) {
    // The log line is written in two parts around the rename, and that rename gives the field its
    // new name if it has none yet.
    env_.out(Java::string_of_class_name(c) + "." + Java::string_of_name(f.name) + " => ");
    Java::field_ref r = rename_field_ref(c, f.name, f.type, is_static);
    env_.out(Java::string_of_class_name(r.class_name) + "." + Java::string_of_name(r.name) + "\n");
    f.name = std::move(r.name);
    f.type = std::move(r.type);
    f.constant.reset();
}

// Logs the old and new method lines; the class passed is the declaring class under its old name,
// which is what the method tables and the hierarchy expect.
void renamer::rename_method_decl(const name_path& c, bool is_static, Java::method_decl& d) {
    env_.out(method_line(d.return_type, c, d.name, d.parameters) + " => ");
    Java::method_ref r = rename_method_ref(c, is_static, d.name, d.parameters, d.return_type);
    env_.out(method_line(r.return_type, r.class_name, r.name, r.parameters) + "\n");
    d.name = std::move(r.name);
    d.parameters = std::move(r.parameters);
    d.return_type = std::move(r.return_type);
    rename_class_names_in_place(d.exceptions);
}

// The body first, then the declaration: names are given in this order.
void renamer::rename_method_with_code(const name_path& c, bool is_static, Java::method_with_code& m) {
    rename_code_in_place(m.second);
    rename_method_decl(c, is_static, m.first);
}

// Constructors and the class initializer: body, thrown classes, parameter types, result type.
template <class D>
void renamer::rename_body_member(D& d) {
    // Constructors and the initializer keep their names, so nothing is logged and no method table
    // entry is made; only the classes inside them change.
    rename_code_in_place(d.code);
    rename_class_names_in_place(d.exceptions);
    for (Type& t : d.parameters) t = rename_type(t);
    d.return_type = rename_type(d.return_type);
}


// Code, Exceptions and StackMap are class-file attribute names, and I, Z and J are the descriptors
// of int, boolean and long; these six are handed out first, in this order.
const std::vector<ustring>& reuse_names() {
    static const std::vector<ustring> names{Unicode::of_string("Code"), Unicode::of_string("Exceptions"),
                                            Unicode::of_string("StackMap"), Unicode::of_string("I"),
                                            Unicode::of_string("Z"), Unicode::of_string("J")};
    return names;
}

// Each namer starts with its own copy of the list, so the first field named in each class gets
// Code, the second Exceptions, and so on.
symbol_namer::symbol_namer() : constant_pool_(reuse_names().begin(), reuse_names().end()) {}

ustring symbol_namer::new_symbol_name() {
    if (!constant_pool_.empty()) {
        ustring s = std::move(constant_pool_.front());
        constant_pool_.pop_front();
        return s;
    }
    // Once the six are used up, names come from this namer's own counter, which skips I, J and Z
    // because they were already given.
    return fresh_member_name(symbol_index_);
}

// Refills the method list with the six names and drops any left over; without this call, method
// names come only from the counter.
void renamer::set_method_reuse_names() { method_reuse_list_.assign(reuse_names().begin(), reuse_names().end()); }

// A kept application class maps to itself, and its name is reserved so that no new class name can
// equal it; classes outside the application are ignored.
void renamer::keep_class_names(const std::vector<name_path>& classes) {
    for (const name_path& c : classes) {
        if (!env_.is_application_class(c)) continue;
        class_rename_table_.insert_or_assign(c, c);
        reserve_class_name(c);
    }
}

// Names are reserved lower-cased, and new_class_name lower-cases each candidate, so a new name
// that differs only in case is refused too.
void renamer::reserve_class_name(const name_path& name) {
    // Every new name has one component; a name in a package cannot meet one.
    if (name.size() == 1) reserved_class_names_.insert(lower_case(name.front()));
}

// Application classes named by the descriptor are not reserved here: they are renamed, or kept
// through keep_class_names.
void renamer::reserve_descriptor_classes(const Io::descriptor_main& main) {
    auto reserve = [this](const name_path& c) {
        if (!env_.is_application_class(c)) reserve_class_name(c);
    };
    if (const auto* jam = std::get_if<Io::Jam_main>(&main)) {
        reserve(jam->class_name);
        return;
    }
    // A jad descriptor lists midlets, and each one whose class is outside the application is
    // reserved.
    for (const auto& m : std::get<Io::Jad_midlets>(main).midlets) reserve(m.class_name);
}

void renamer::reserve_string_constants(const std::unordered_set<ustring>& strings) {
    // New names are made of the letters a-z and A-Z; no other string can meet one.
    auto letter = [](char16_t ch) { return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z'); };
    // The empty string and strings with any other character are skipped; the rest pass through
    // Unicode::to_sjis and are then lower-cased, which gives the std::string form that class names
    // are compared in.
    for (const ustring& text : strings)
        if (!text.empty() && std::all_of(text.begin(), text.end(), letter))
            reserved_class_names_.insert(lower_case(Unicode::to_sjis(text)));
}

// Class names are never reused: the counter only grows, and a candidate that is reserved or a
// device name is dropped for good.
name_path renamer::new_class_name() {
    while (true) {
        std::string s = Io::short_name(class_name_counter_);
        // Traced: when the counter reaches 26, 26 / 26 = 1 is odd and it jumps to 52; at 78 it
        // jumps to 104, so the values 26 to 51 and 78 to 103 are never passed to short_name.
        class_name_counter_ += 1;
        // Skip the 26 names that end in an upper-case letter.
        if ((class_name_counter_ / 26) % 2 == 1) class_name_counter_ += 26;
        // "con", "aux", "nul" and "prn" would name a device on Windows, not a class file.
        if (!reserved_class_names_.contains(lower_case(s)) && !Io::is_device_name(s)) return {s};
    }
}

// Method names share one sequence across all classes: the reuse list if it was set, then the
// counter.
ustring renamer::new_method_name() {
    if (!method_reuse_list_.empty()) {
        ustring s = std::move(method_reuse_list_.front());
        method_reuse_list_.pop_front();
        return s;
    }
    return fresh_member_name(method_name_counter_);
}

// A class outside the application keeps its name; an application class gets the next new name the
// first time any declaration or reference names it, so names follow the order of first sight.
name_path renamer::rename_class_name(const name_path& c) {
    if (!env_.is_application_class(c)) return c;
    if (auto it = class_rename_table_.find(c); it != class_rename_table_.end()) return it->second;
    name_path n = new_class_name();
    class_rename_table_.emplace(c, n);
    return n;
}

Type renamer::rename_type(const Type& t) {
    if (t.element_kind() != Type::Kind::CLASS) return t;
    // The element class is renamed and the array depth kept: Foo[][] becomes the new name of Foo
    // with two dimensions, while primitive types and their arrays pass unchanged.
    return Type::array_of(Type::CLASS(rename_class_name(t.element_class_name())), t.dimensions());
}

// For each supertype other than c, the first instance method there with this signature decides: on
// a platform class the method overrides it, and on an application class the search moves on to the
// next supertype.
bool overrides_platform_method(Hierarchy::environment& env, const name_path& c, const ustring& name, const std::vector<Type>& parameters,
                               const Type& result) {
    for (const name_path& s : env.all_supertypes(c)) {
        if (s == c) continue;
        for (const auto& m : env.get_class_type(s).instance_method) {
            if (m.name == name && m.parameters == parameters && m.return_type == result) {
                if (!env.is_application_class(s)) return true;
                break;
            }
        }
    }
    return false;
}

// Decides by the old class name and types; each rule below that returns false makes the method
// keep its name, while its class and types are still renamed.
bool renamer::is_renamable_method(const name_path& c, bool is_static, const ustring& name,
                         const std::vector<Type>& parameters, const Type& result) {
    static const ustring main_name = Unicode::of_string("main");
    static const ustring clinit_name = Unicode::of_string("<clinit>");
    static const ustring init_name = Unicode::of_string("<init>");
    static const ustring start_name = Unicode::of_string("start");
    static const std::vector<Type> main_parameters{Type::ARRAY(Type::CLASS(Java::java_lang_string()))};
    // Entry points: a static void main(String[]), the class initializer, and start on the platform
    // application class.
    if (is_static && name == main_name && result == Type::VOID && parameters == main_parameters) return false;
    if (is_static && name == clinit_name) return false;
    if (name == start_name && c == iapplication_class) return false;
    // A class method is kept when the first class up c's superclass chain that declares it is a
    // platform class; an instance method goes on to the checks below.
    if (is_static) return !class_method_of_platform(env_, c, name, parameters, result);
    if (name == init_name) return false;
    if (overrides_platform_method(env_, c, name, parameters, result)) return false;
    // A method that some family member inherits from a platform supertype keeps its name in every
    // class of the family: an application interface's run() stays run() when a class implementing
    // it also extends a platform class declaring run(), since one body answers both.
    return !platform_methods_of_family(c).contains(method_key{name, parameters, result});
}

Java::method_ref renamer::rename_method_ref(const name_path& c, bool is_static, const ustring& name,
                                   const std::vector<Type>& parameters, const Type& result) {
    if (!c.empty() && !c.front().empty() && c.front().front() == '[') {
        // A method of an array class (clone and the other methods of java.lang.Object): the
        // class is the array type, whose element class may be renamed.
        Type array = Assembler::parse_class_or_array(Assembler::join_class_name(c)).first;
        return {Assembler::split_class_name(Assembler::class_type_name(rename_type(array))), name, parameters, result};
    }
    // A method named through a platform class keeps its class, name and types as they are.
    if (!env_.is_application_class(c)) return {c, name, parameters, result};
    name_path new_class = rename_class_name(c);
    std::vector<Type> new_parameters = rename_types(parameters);
    Type new_result = rename_type(result);
    // A kept method still gets the new class and types, since those types may name application
    // classes.
    if (!is_renamable_method(c, is_static, name, parameters, result))
        return {std::move(new_class), name, std::move(new_parameters), std::move(new_result)};
    // Keyed by the old signature, so a method and every override of it, which share that
    // signature, get one new name in every class; two overloads differ in their types and get
    // different names.
    method_key key{name, parameters, result};
    if (auto it = method_rename_table_.find(key); it != method_rename_table_.end()) {
        const auto& [n, ps, r] = it->second;
        return {std::move(new_class), n, ps, r};
    }
    ustring new_name = new_method_name();
    // The entry holds the new name together with the new types, so later references with the same
    // signature reuse both.
    method_rename_table_.emplace(std::move(key), method_key{new_name, new_parameters, new_result});
    return {std::move(new_class), std::move(new_name), std::move(new_parameters), std::move(new_result)};
}

// A reference made through a subclass is first resolved to the declaring class, so every reference
// to one field shares one table entry.
Java::field_ref renamer::rename_field_ref(const name_path& c, const ustring& name, const Type& type, bool is_static) {
    if (!env_.is_application_class(c)) return {c, name, type};
    name_path declarer = c;
    // When no class declares the field, the named class stands as its declarer.
    if (std::optional<name_path> d = field_declarer(env_, c, name, type, is_static)) {
        // A field of a platform class keeps its name and type.
        if (!env_.is_application_class(*d)) return {rename_class_name(c), name, type};
        declarer = std::move(*d);
    }
    name_path new_class = rename_class_name(declarer);
    // The key keeps the old type, so two fields of one class with the same name and different
    // types get different names.
    field_key key{declarer, name, type};
    if (auto it = field_rename_table_.find(key); it != field_rename_table_.end()) return it->second;
    // Field names come from one namer per new declaring class: names are unique within a class and
    // repeat across classes.
    ustring new_name = namer_table_[new_class].new_symbol_name();
    Java::field_ref r{std::move(new_class), std::move(new_name), rename_type(type)};
    field_rename_table_.emplace(std::move(key), r);
    return r;
}

// The static flag comes from the invoke kind for calls and from the field access for gets and
// puts; labels and other operands are left as they are.
void renamer::rename_instruction_in_place(java_instruction& ins) {
    using J = java_instruction;
    std::visit(
        [this](auto& i) {
            using T = std::decay_t<decltype(i)>;
            if constexpr (std::is_same_v<T, J::Invoke>) {
                const Java::method_ref& m = i.method;
                i.method = rename_method_ref(m.class_name, i.kind == Java::invoke_kind::Static, m.name, m.parameters,
                                             m.return_type);
            } else if constexpr (std::is_same_v<T, J::New>) {
                i.class_name = rename_class_name(i.class_name);
            } else if constexpr (std::is_same_v<T, J::Newarray> || std::is_same_v<T, J::Anewarray>) {
                i.element = rename_type(i.element);
            } else if constexpr (std::is_same_v<T, J::Multianewarray> || std::is_same_v<T, J::Instanceof> ||
                                 std::is_same_v<T, J::Checkcast>) {
                i.type = rename_type(i.type);
            } else if constexpr (std::is_same_v<T, J::Get> || std::is_same_v<T, J::Put>) {
                const Java::field_ref& f = i.field;
                i.field = rename_field_ref(f.class_name, f.name, f.type, i.access == Java::field_access::Static);
            }
        },
        ins.value);
}

// Handler catch classes are renamed before the instructions, so a class first met here takes its
// new name at this point.
void renamer::rename_code_in_place(Java::method_code& code) {
    for (auto& h : code.handlers) h.catch_class = rename_class_name(h.catch_class);
    for (auto& [label, ins] : code.instructions) rename_instruction_in_place(ins);
}

// Copying wrapper: renames a copy and leaves its argument untouched.
Java::labelled_instruction renamer::rename_instruction(const Java::labelled_instruction& instruction) {
    Java::labelled_instruction out = instruction;
    rename_instruction_in_place(out.second);
    return out;
}

Java::exception_handler renamer::rename_handler(const Java::exception_handler& handler) {
    Java::exception_handler out = handler;
    out.catch_class = rename_class_name(handler.catch_class);
    return out;
}

Java::method_code renamer::rename_code(const Java::method_code& code) {
    Java::method_code out = code;
    rename_code_in_place(out);
    return out;
}

// Renames a class declaration in place and logs each rename; the class itself is named first, then
// abstract, instance and class methods, constructors, fields, the initializer, interfaces and
// superclass, and new names are handed out in that order.
void renamer::rename_class_in_place(java_class& k) {
    // The old name is copied because k.name is overwritten last, and every member rename above
    // needs the old name as its key.
    const name_path c = k.name;
    env_.out(Java::string_of_class_name(c) + " => " + Java::string_of_class_name(rename_class_name(c)) + "\n");
    for (auto& m : k.abstract_methods) rename_method_decl(c, false, m);
    for (auto& m : k.instance_methods) rename_method_with_code(c, false, m);
    for (auto& m : k.class_methods) rename_method_with_code(c, true, m);
    for (auto& d : k.constructors) rename_body_member(d);
    for (auto& f : k.instance_variables) rename_field_decl(false, c, f);
    for (auto& f : k.class_variables) rename_field_decl(true, c, f);
    if (k.class_initializer) rename_body_member(*k.class_initializer);
    rename_class_names_in_place(k.interfaces);
    k.super_class = rename_class_name(k.super_class);
    k.name = rename_class_name(c);
}

Java::java_class renamer::rename_class_decl(const java_class& k) {
    java_class out = k;
    rename_class_in_place(out);
    return out;
}
// A jam descriptor names one main class; a jad lists midlets, and each is renamed in a copy.
Io::descriptor_main renamer::rename_descriptor_classes(const Io::descriptor_main& main) {
    if (const auto* jam = std::get_if<Io::Jam_main>(&main)) return Io::Jam_main{rename_class_name(jam->class_name)};
    Io::Jad_midlets jad = std::get<Io::Jad_midlets>(main);
    for (auto& m : jad.midlets) m.class_name = rename_class_name(m.class_name);
    return jad;
}

}  // namespace Brevix
