#include "name_shortener/brevix.hpp"

#include <unordered_map>
#include <string>
#include <unordered_set>
#include <utility>

#include "name_shortener/package_access.hpp"
#include "name_shortener/renaming.hpp"
#include "toolkit/assembler/assembly.hpp"
#include "toolkit/assembler/disassembly.hpp"
#include "toolkit/assembler/held_classes.hpp"
#include "toolkit/classfile.hpp"
#include "toolkit/failures.hpp"
#include "toolkit/fileio.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/hierarchy/named_classes.hpp"
#include "toolkit/io/byte_paths.hpp"
#include "toolkit/io/class_files.hpp"
#include "toolkit/io/descriptors.hpp"
#include "toolkit/io/files.hpp"
#include "toolkit/io/pending_writes.hpp"
#include "toolkit/java/printers.hpp"

namespace Brevix {

namespace {


// An application class between reading and renaming: the bytes of its file (its bodies are
// decoded again from them when it is renamed) and its name; its declarations are in
// `application_classes`.
struct held_class {
    std::string bytes;
    name_path name;
};

// What the application's bodies say about looking classes up by name, gathered while they are
// at hand: every string constant, and whether some body calls `Class.forName`.
struct name_lookups {
    std::unordered_set<ustring> strings;
    bool calls_for_name = false;
};

// Reads and translates every class file and registers its declarations under its old name;
// the classes in command-line order. A file named twice is read once; two files that define
// one class, or a file that may not be deleted, are refused before anything is written.
std::vector<held_class> load_application_classes(Hierarchy::environment& env, const std::vector<std::string>& paths,
                                                 name_lookups& lookups, Io::pending_writes& out) {
    std::vector<held_class> classes;
    Io::command_line_classes taken;
    classes.reserve(paths.size());
    for (const std::string& p : paths) {
        if (!taken.first_time(p)) continue;
        // Deleted at the end only if it is still the file read now.
        out.expect_unchanged_from_now(p);
        std::string bytes = Fileio::read_file(p, Io::class_file_limit);
        // Deleted at the end: refused now where the deletion would be.
        Io::check_consumed(p);
        Fileio::in_channel channel(bytes);
        Java::java_class k = Assembler::disassemble_class(Classfile::read_classfile(channel));
        taken.define(k.name, p);
        Hierarchy::collect_string_constants(k, lookups.strings);
        lookups.calls_for_name = lookups.calls_for_name || Hierarchy::calls_class_for_name(k);
        classes.push_back({std::move(bytes), k.name});
        env.application_classes().add(k.name, Assembler::declarations_of(k));
    }
    return classes;
}

// The classes and members that the split of a package by kept class names would put out of
// reach of their users; decoded bodies are needed only for the classes of such packages.
access_widening split_package_accesses(const Hierarchy::environment& env, const std::vector<held_class>& classes,
                                       const std::vector<name_path>& kept) {
    std::unordered_map<name_path, const held_class*, Java::value_hash> by_name;
    for (const held_class& k : classes) by_name.emplace(k.name, &k);
    return find_split_accesses(env.application_classes(), kept, [&](const name_path& c) {
        return Assembler::with_bodies(by_name.at(c)->bytes, env.application_classes().at(c));
    });
}

// Renames the class and assembles its file into the run's pending writes.
void rename_class(renamer& names, const held_class& held, const access_widening& widening, Io::pending_writes& out) {
    Java::java_class k = Assembler::with_bodies(held.bytes, names.environment().application_classes().at(held.name));
    widening.apply(k);
    names.rename_class_in_place(k);
    Fileio::out_channel bytes;
    Classfile::write_classfile(bytes, Assembler::assemble_class(k));
    const std::string path = Io::path_to_file(k.name);
    // A class that keeps its name stays in its package's folder, made when missing.
    out.make_folders(path);
    out.add(path, bytes.bytes());
}

}  // namespace

void brevix_run(Hierarchy::environment& env, const std::string& cwd, const std::string& descriptor, const std::vector<std::string>& class_files) {
    if (cwd != ".") {
        Io::change_folder(cwd);
    }
    // Every class is renamed and written to a temporary file, then the descriptor; only
    // when all of them are ready do they replace the user's files and the inputs go. A
    // failure on the way, or an input changed since it was read, leaves the working folder
    // as it was.
    Io::pending_writes out;
    out.expect_unchanged_from_now(descriptor);
    Io::app_descriptor d = Io::read_descriptor(descriptor);
    // The descriptor is replaced last of all; a folder, link or read-only file in its place
    // fails the run before any class is renamed.
    Io::check_destination(descriptor);

    name_lookups lookups;
    std::vector<held_class> classes = load_application_classes(env, class_files, lookups, out);
    env.check_application_hierarchy();
    // Classes that the application looks up by name keep it; no new name may take theirs or
    // that of a main class outside the application. In an application that calls
    // Class.forName no new name may equal a string constant either (a lookup that finds no
    // class today must find none after); elsewhere no string can reach a class, and the
    // constants cost no name.
    const std::vector<name_path> kept = Hierarchy::named_classes(env, lookups.strings);
    // Every name this run gives is decided here; a later run in the same process starts afresh.
    renamer names(env);
    names.keep_class_names(kept);
    if (lookups.calls_for_name) names.reserve_string_constants(lookups.strings);
    // A kept class stays in its package while the others of that package move: what they
    // reach of one another through package access is made public.
    const access_widening widening = split_package_accesses(env, classes, kept);
    names.reserve_descriptor_classes(d.main);
    names.set_method_reuse_names();
    for (held_class& k : classes) {
        rename_class(names, k, widening, out);
        k = held_class{};  // written: its bytes are no longer needed
    }
    Io::app_descriptor renamed{names.rename_descriptor_classes(d.main), d.entries};
    out.add(descriptor, Io::format_descriptor(renamed));
    for (const std::string& p : class_files) out.remove_on_commit(p);
    out.commit();
}

void brevix_main(const std::vector<std::string>& args, Hierarchy::environment& env) {
    brevix_run(env, args.at(1), args.at(2), std::vector<std::string>(args.begin() + 3, args.end()));
}

}  // namespace Brevix
