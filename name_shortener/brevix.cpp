#include "name_shortener/brevix.hpp"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <utility>

#include "name_shortener/renaming.hpp"
#include "toolkit/assembler/assembly.hpp"
#include "toolkit/assembler/disassembly.hpp"
#include "toolkit/classfile.hpp"
#include "toolkit/failures.hpp"
#include "toolkit/fileio.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/hierarchy/named_classes.hpp"
#include "toolkit/io/class_files.hpp"
#include "toolkit/io/descriptors.hpp"
#include "toolkit/io/files.hpp"
#include "toolkit/io/pending_writes.hpp"
#include "toolkit/java/printers.hpp"

namespace Brevix {

namespace {

namespace fs = std::filesystem;

// Reads and translates every class file and registers it under its old name; the names in
// command-line order. A file named twice is read once; two files that define one class are
// refused before anything is written.
std::vector<name_path> load_application_classes(const std::vector<std::string>& paths) {
    std::vector<name_path> names;
    std::vector<std::string> sources;
    std::set<Io::file_id> read;
    std::map<name_path, std::size_t> defined;
    names.reserve(paths.size());
    for (const std::string& p : paths) {
        if (std::optional<Io::file_id> id = Io::identity(p); id && !read.insert(*id).second) continue;
        Java::java_class k = Assembler::disassemble_class(Classfile::load_classfile(p));
        auto [at, fresh] = defined.emplace(k.name, names.size());
        if (!fresh)
            throw Classfile::ClassFormatError("class " + Java::string_of_class_name(k.name) + " defined by both " +
                                              sources[at->second] + " and " + p);
        names.push_back(k.name);
        sources.push_back(p);
        Hierarchy::application_classes.add(names.back(), std::move(k));
    }
    return names;
}

// Renames the class and assembles its file into the run's pending writes.
void rename_class(const name_path& name, Io::pending_writes& out) {
    const Java::java_class& k = Hierarchy::application_classes.at(name);
    Java::java_class renamed = rename_class_decl(k);
    Fileio::out_channel bytes;
    Classfile::write_classfile(bytes, Assembler::assemble_class(renamed));
    const std::string path = Io::path_to_file(renamed.name);
    // A class that keeps its name stays in its package's folder, made when missing.
    out.make_folders(path);
    out.add(path, bytes.bytes());
}

}  // namespace

void brevix_run(const std::string& cwd, const std::string& descriptor, const std::vector<std::string>& class_files) {
    Brevix::start();
    if (cwd != ".") {
        std::error_code ec;
        fs::current_path(cwd, ec);
        if (ec) throw SystemError(cwd + ": " + ec.message());
    }
    Io::app_descriptor d = Io::read_descriptor(descriptor);
    // The descriptor is replaced last of all; a folder, link or read-only file in its place
    // fails the run before any class is renamed.
    Io::check_destination(descriptor);

    std::vector<name_path> classes = load_application_classes(class_files);
    // Classes that the application looks up by name keep it; no new name may take theirs or
    // that of a main class outside the application.
    keep_class_names(Hierarchy::named_classes());
    reserve_descriptor_classes(d.main);
    set_method_reuse_names();
    // Every class is renamed and written to a temporary file, then the descriptor; only
    // when all of them are ready do they replace the user's files and the inputs go. A
    // failure on the way leaves the working folder as it was.
    Io::pending_writes out;
    for (const name_path& k : classes) rename_class(k, out);
    Io::app_descriptor renamed{rename_descriptor_classes(d.main), d.entries};
    out.add(descriptor, Io::format_descriptor(renamed));
    for (const std::string& p : class_files) out.remove_on_commit(p);
    out.commit();
}

void brevix_main(const std::vector<std::string>& args) {
    brevix_run(args.at(1), args.at(2), std::vector<std::string>(args.begin() + 3, args.end()));
}

}  // namespace Brevix
