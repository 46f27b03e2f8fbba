#include "name_shortener/brevix.hpp"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_map>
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

namespace Brevix {

namespace {

namespace fs = std::filesystem;

// Reads and translates every class file and registers it under its old name; the names in
// command-line order.
std::vector<name_path> load_application_classes(const std::vector<std::string>& paths) {
    std::vector<name_path> names;
    names.reserve(paths.size());
    for (const std::string& p : paths) {
        Java::java_class k = Assembler::disassemble_class(Classfile::load_classfile(p));
        names.push_back(k.name);
        Hierarchy::application_classes.add(names.back(), std::move(k));
    }
    return names;
}

struct output_file {
    std::string path;
    std::string bytes;
};

// Renames the class and assembles its file; nothing is written yet.
output_file rename_class(const name_path& name) {
    const Java::java_class& k = Hierarchy::application_classes.at(name);
    Java::java_class renamed = rename_class_decl(k);
    Fileio::out_channel bytes;
    Classfile::write_classfile(bytes, Assembler::assemble_class(renamed));
    return {Io::path_to_file(renamed.name), bytes.bytes()};
}

std::string lower_file_name(const std::string& path) {
    std::string name = fs::path(path).filename().string();
    for (char& ch : name)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return name;
}

// Deletes the input class files, except a file that is one of the written ones (on a
// case-blind file system "A.class" and "a.class" are one file, too).
void delete_inputs(const std::vector<std::string>& inputs, const std::vector<output_file>& outputs) {
    std::unordered_map<std::string, std::vector<const std::string*>> written;
    for (const output_file& o : outputs) written[lower_file_name(o.path)].push_back(&o.path);
    for (const std::string& p : inputs) {
        bool was_written = false;
        if (auto it = written.find(lower_file_name(p)); it != written.end()) {
            for (const std::string* w : it->second) {
                std::error_code ec;
                if (fs::equivalent(p, *w, ec)) was_written = true;
            }
        }
        if (was_written) continue;
        std::error_code ec;
        // A file named twice on the command line is gone after its first deletion.
        if (!fs::exists(fs::symlink_status(p, ec))) continue;
        if (std::remove(p.c_str()) != 0) throw SystemError(p + ": " + Io::system_text(errno));
    }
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

    std::vector<name_path> classes = load_application_classes(class_files);
    // Classes that the application looks up by name keep it; no new name may take theirs or
    // that of a main class outside the application.
    keep_class_names(Hierarchy::named_classes());
    reserve_descriptor_classes(d.main);
    set_method_reuse_names();
    // Every class is renamed and assembled before the first file is written, so that a
    // failure in renaming or assembly leaves the working folder as it was.
    std::vector<output_file> outputs;
    outputs.reserve(classes.size());
    for (const name_path& k : classes) outputs.push_back(rename_class(k));
    Io::app_descriptor renamed{rename_descriptor_classes(d.main), d.entries};

    for (const output_file& o : outputs) {
        // A class that keeps its name stays in its package's folder.
        if (fs::path folder = fs::path(o.path).parent_path(); !folder.empty()) {
            std::error_code ec;
            fs::create_directories(folder, ec);
            if (ec) throw SystemError(folder.string() + ": " + ec.message());
        }
        Fileio::out_channel file = Fileio::out_channel::open_file(o.path);
        file.output_bytes(o.bytes);
        file.close();
    }
    Io::write_descriptor(descriptor, renamed);
    delete_inputs(class_files, outputs);
}

void brevix_main(const std::vector<std::string>& args) {
    brevix_run(args.at(1), args.at(2), std::vector<std::string>(args.begin() + 3, args.end()));
}

}  // namespace Brevix
