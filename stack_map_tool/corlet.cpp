#include "stack_map_tool/corlet.hpp"

#include <algorithm>
#include <exception>
#include <optional>

#include "toolkit/assembler/assembly.hpp"
#include "toolkit/assembler/decoder.hpp"
#include "toolkit/assembler/encoder.hpp"
#include "toolkit/assembler/disassembly.hpp"
#include "toolkit/assembler/held_classes.hpp"
#include "toolkit/classfile.hpp"
#include "toolkit/fileio.hpp"
#include "toolkit/failures.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/io/byte_paths.hpp"
#include "toolkit/io/class_files.hpp"
#include "toolkit/io/pending_writes.hpp"
#include "toolkit/java/printers.hpp"
#include "toolkit/parallel/ordered_work.hpp"
#include "toolkit/verifier/checks.hpp"
#include "toolkit/verifier/frames.hpp"
#include "toolkit/verifier/inference.hpp"

namespace Corlet {

namespace {

// The frame at a label from its inferred state, built as the verifier builds the frames of
// the branch targets: the locals up to the last that is not top, and the stack. None when
// nothing reaches the label.
std::optional<Java::inferred_frame> frame_at(const Verifier::analysis_result& result, Java::label l) {
    if (l < 0 || static_cast<std::size_t>(l) >= result.state_table.size()) return std::nullopt;
    const Verifier::instruction_state& s = result.state_table[static_cast<std::size_t>(l)];
    auto [stack, unreached] = Verifier::Stack::entries(s.stack);
    if (unreached) return std::nullopt;
    Java::inferred_frame f;
    f.label = l;
    f.locals = Verifier::frame_locals(result, s);
    f.stack = std::move(stack);
    return f;
}

// The frames of a verified body, each cut to the body's locals. In a body longer than 32 KB
// a conditional branch may be written as the opposite condition over a goto_w, which makes
// the instruction after it a branch target: such instructions get a frame too.
std::vector<Java::inferred_frame> frames_of(const Verifier::analysis_result& result, const Java::method_code& code) {
    std::vector<Java::inferred_frame> frames = Verifier::stack_map_frames(result, code.handlers);
    bool added = false;
    for (Java::label l : Assembler::possible_long_branch_continuations(code.instructions)) {
        if (std::any_of(frames.begin(), frames.end(), [l](const Java::inferred_frame& f) { return f.label == l; }))
            continue;
        if (auto f = frame_at(result, l)) {
            frames.push_back(std::move(*f));
            added = true;
        }
    }
    if (added)  // in code order, as the verifier gives them
        std::stable_sort(frames.begin(), frames.end(), [](const Java::inferred_frame& a, const Java::inferred_frame& b) {
            return a.label < b.label;
        });
    const std::size_t n = static_cast<std::size_t>(std::max(code.max_local, 0));
    for (Java::inferred_frame& f : frames)
        if (f.locals.size() > n) f.locals.resize(n);  // as cut_frame_locals, in place
    return frames;
}

// A class with its frames, ready to be written.
struct rewritten_class {
    std::string path;
    std::string bytes;
};

// add_stack_maps on a class the caller gives up: the frames are set in its own bodies, and
// the whole class is assembled into the bytes of its file.
rewritten_class add_stack_maps_in_place(Hierarchy::environment& env, Java::java_class&& out) {
    if (env.options().verbose) env.out("verifying class " + Java::string_of_class_name(out.name) + "\n");
    Java::Type this_type = Java::Type::CLASS(out.name);
    for (Java::method_with_code& m : out.instance_methods)
        m.second.stack_map = frames_of(Verifier::verify_method(env, this_type, m), m.second);
    for (Java::method_with_code& m : out.class_methods)
        m.second.stack_map = frames_of(Verifier::verify_method(env, this_type, m), m.second);
    for (Java::constructor_decl& c : out.constructors)
        c.code.stack_map = frames_of(Verifier::verify_constructor(env, this_type, c), c.code);
    if (out.class_initializer)
        out.class_initializer->code.stack_map =
            frames_of(Verifier::verify_class_initializer(env, this_type, *out.class_initializer), out.class_initializer->code);
    Fileio::out_channel bytes;
    Classfile::write_classfile(bytes, Assembler::assemble_class(out, env.capture()));
    return {Io::path_to_file(out.name), bytes.bytes()};
}

}  // namespace

Java::inferred_frame cut_frame_locals(int n, const Java::inferred_frame& frame) {
    Java::inferred_frame cut = frame;
    if (n < 0) n = 0;
    if (cut.locals.size() > static_cast<std::size_t>(n)) cut.locals.resize(static_cast<std::size_t>(n));
    return cut;
}

Java::method_with_code stack_map_method(Hierarchy::environment& env, const Java::Type& this_type, const Java::method_with_code& m) {
    Verifier::analysis_result result = Verifier::verify_method(env, this_type, m);
    Java::method_with_code out = m;
    out.second.stack_map = frames_of(result, m.second);
    return out;
}

Java::constructor_decl stack_map_constructor(Hierarchy::environment& env, const Java::Type& this_type, const Java::constructor_decl& d) {
    Verifier::analysis_result result = Verifier::verify_constructor(env, this_type, d);
    Java::constructor_decl out = d;
    out.code.stack_map = frames_of(result, d.code);
    return out;
}

Java::class_initializer_decl stack_map_initializer(Hierarchy::environment& env, const Java::Type& this_type,
                                                   const Java::class_initializer_decl& d) {
    Verifier::analysis_result result = Verifier::verify_class_initializer(env, this_type, d);
    Java::class_initializer_decl out = d;
    out.code.stack_map = frames_of(result, d.code);
    return out;
}

void add_stack_maps(Hierarchy::environment& env, const Java::java_class& k) {
    rewritten_class out = add_stack_maps_in_place(env, Java::java_class(k));
    Io::pending_writes files;
    files.add(out.path, out.bytes);
    files.commit();
}

namespace {

// A class as the tool keeps it between reading and processing: the bytes of its file and
// its declarations. The method bodies are decoded again from the bytes when the class is
// processed, so the application's code is held in memory only as its class files.
struct loaded_class {
    std::string bytes;
    Java::java_class declarations;
};

}  // namespace

void corlet_run(Hierarchy::environment& env, const std::vector<std::string>& paths) {
    // Threads pay for themselves only on large applications: a real one of ten to sixty
    // classes took four times as long spread over every core as on one thread.
    constexpr std::size_t fewest_classes_for_threads = 256;
    corlet_run(env, paths, paths.size() < fewest_classes_for_threads ? 1 : Parallel::core_count());
}

void corlet_run(Hierarchy::environment& env, const std::vector<std::string>& paths, unsigned threads) {
    // The files are read and decoded on several threads and taken in command-line order, as
    // if one after another: a file named twice is read once, and the first path that fails
    // ends the tool, after the lines of the paths before it, with no file written.
    struct file_read {
        std::optional<Io::file_id> id;
        std::optional<Io::file_stamp> stamp;
        std::string lines;
        loaded_class loaded;
        std::exception_ptr failure;
    };
    std::vector<file_read> files_read(paths.size());
    std::vector<loaded_class> classes;
    classes.reserve(paths.size());
    // A class replaces its file only if the file is still the one read.
    Io::pending_writes files;
    Io::command_line_classes taken;
    Parallel::run_in_order(
        paths.size(), threads,
        [&](std::size_t k) {
            file_read& r = files_read[k];
            try {
                r.id = Io::identity(paths[k]);
                r.stamp = Io::stamp_before_reading(paths[k]);
                r.loaded.bytes = Fileio::read_file(paths[k], Io::class_file_limit);
                Fileio::in_channel channel(r.loaded.bytes);
                r.loaded.declarations =
                    Assembler::declarations_of(Assembler::disassemble_class(Classfile::read_classfile(channel), &r.lines));
            } catch (...) {
                r.failure = std::current_exception();  // unless an earlier path named the same file
            }
        },
        [&](std::size_t k, bool) {
            file_read r = std::move(files_read[k]);
            const std::string& p = paths[k];
            if (!taken.first_time(r.id)) return;
            if (r.stamp) files.expect_unchanged(p, *r.stamp);
            env.out(r.lines);
            if (r.failure) std::rethrow_exception(r.failure);
            const name_path& name = r.loaded.declarations.name;
            taken.define(name, p);
            Io::path_to_file(name);  // a name that no file may have fails before any work
            classes.push_back(std::move(r.loaded));
        });
    for (const loaded_class& loaded : classes) env.add_application_class(loaded.declarations);
    env.check_application_hierarchy();
    // The classes are processed on several threads, which only read the hierarchy: every
    // application class whose records can all be found is registered now. A class that
    // cannot be is left out, and its lookups fail where they would have failed anyway.
    for (const loaded_class& loaded : classes) env.register_completely(loaded.declarations.name);

    // Each class is processed on its own, its lines kept aside; the classes are handed back
    // in command-line order, their lines printed and their bytes written to temporary files,
    // and the first class that fails ends the run after its lines, as one after another.
    // The classes replace their files together once all of them are ready, and a failure on
    // the way leaves every file as it was.
    struct result {
        std::string lines;
        rewritten_class out;
    };
    std::vector<result> results(classes.size());
    Parallel::run_in_order(
        classes.size(), threads,
        [&](std::size_t k) {
            // The class's own registrations and lines, dropped with it and printed in order.
            Hierarchy::environment overlay(env);
            overlay.capture_output(&results[k].lines);
            loaded_class loaded = std::move(classes[k]);
            results[k].out =
                add_stack_maps_in_place(overlay, Assembler::with_bodies(loaded.bytes, std::move(loaded.declarations)));
        },
        [&](std::size_t k, bool finished) {
            env.out(results[k].lines);
            if (finished) files.add(results[k].out.path, results[k].out.bytes);
            results[k] = result{};  // written: no longer needed
        });
    files.commit();
}

void corlet_main(const std::vector<std::string>& args, Hierarchy::environment& env) {
    if (args.at(1) == ".") env.options().verbose = true;
    Io::change_folder(args.at(1));
    corlet_run(env, std::vector<std::string>(args.begin() + 2, args.end()));
}

}  // namespace Corlet
