#include "merger/zelmic.hpp"

#include <stdexcept>
#include <streambuf>

#include "merger/flow/analysis.hpp"
#include "merger/flow/solver.hpp"
#include "merger/merge/code_translation.hpp"
#include "merger/merge/merge_choice.hpp"
#include "merger/merge/merged_classes.hpp"
#include "merger/merge/shapes.hpp"
#include "merger/merge/transformation.hpp"
#include "toolkit/assembler/assembly.hpp"
#include "toolkit/classfile.hpp"
#include "toolkit/console.hpp"
#include "toolkit/failures.hpp"
#include "toolkit/fileio.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/hierarchy/named_classes.hpp"
#include "toolkit/io/byte_paths.hpp"
#include "toolkit/io/class_files.hpp"
#include "toolkit/io/files.hpp"
#include "toolkit/io/pending_writes.hpp"
#include "toolkit/java/printers.hpp"

namespace Zelmic {

namespace {


// Standard output as a stream, written through the console (bytes as they are).
class console_buffer : public std::streambuf {
protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        Console::out(std::string_view(s, static_cast<std::size_t>(n)));
        return n;
    }
    int_type overflow(int_type ch) override {
        if (ch != traits_type::eof()) {
            char c = static_cast<char>(ch);
            Console::out(std::string_view(&c, 1));
        }
        return ch;
    }
};

// Reads and translates every class file, in command-line order; nothing is deleted. A file
// named twice is read once; two files that define one class, or a file that may not be
// deleted, are refused before anything is written.
std::vector<Java::java_class> load_classes(const std::vector<std::string>& paths, Io::pending_writes& files) {
    std::vector<Java::java_class> classes;
    Io::command_line_classes taken;
    classes.reserve(paths.size());
    for (const std::string& p : paths) {
        if (!taken.first_time(p)) continue;
        // Deleted at the end only if it is still the file read now.
        files.expect_unchanged_from_now(p);
        Java::java_class k = Io::load_class(p);
        // Deleted at the end: refused now where the deletion would be.
        Io::check_consumed(p);
        taken.define(k.name, p);
        classes.push_back(std::move(k));
    }
    return classes;
}

// A class as it will be written: its path under the working folder and its bytes.
struct output_class {
    std::string path;
    std::string bytes;
};

output_class assembled(const Java::java_class& k) {
    Fileio::out_channel bytes;
    Classfile::write_classfile(bytes, Assembler::assemble_class(k));
    return {Io::path_to_file(k.name), bytes.bytes()};
}

// Transforms every application class, registers the member translations of every class of
// the store, then builds each of them and checks that no two of its members share a name and
// descriptor; nothing is written yet.
std::vector<output_class> output_classes(Hierarchy::environment& env, const Transformer::merge_map& m,
                                         Transformer::class_info_store& store, const Transformer::usage_store& usage,
                                         const class_numbers& numbers) {
    for (const name_path& c : env.application_classes().names())
        env.application_classes().replace(c, Transformer::transform_class(env, c, usage));
    member_translations translations;
    const std::vector<name_path> classes = store.table().names();
    for (const name_path& c : classes) register_member_translations(translations, store, m, c);
    build_context ctx{m, store, translations, numbers};
    std::vector<output_class> outputs;
    outputs.reserve(classes.size());
    for (const name_path& c : classes) {
        bool is_class = env.get_class_type(c).object_type == Hierarchy::ClassType::CLASS;
        Java::java_class k = is_class ? make_class(ctx, c) : rebuild_interface(ctx, c);
        check_distinct_members(k);
        outputs.push_back(assembled(k));
    }
    return outputs;
}

}  // namespace

run_options parse_option(const std::string& option) {
    if (option == "-strong") return {true, true, false};
    if (option == "-normal") return {false, true, false};
    if (option == "-strong_suppress_EU") return {true, false, false};
    if (option == "-normal_suppress_EU") return {false, false, false};
    throw Io::Error("invalid argument: " + option);
}

std::vector<name_path> main_classes(const Io::app_descriptor& d) {
    std::vector<name_path> out;
    if (const auto* jam = std::get_if<Io::Jam_main>(&d.main)) {
        out.push_back(jam->class_name);
    } else if (const auto* jad = std::get_if<Io::Jad_midlets>(&d.main)) {
        for (const auto& e : jad->midlets) out.push_back(e.class_name);
    }
    return out;
}

Io::app_descriptor rename_main_class(const Transformer::merge_map& m, const Io::app_descriptor& d) {
    Io::app_descriptor out = d;
    if (auto* jam = std::get_if<Io::Jam_main>(&out.main)) {
        jam->class_name = Java::substitute(m, jam->class_name);
    } else if (auto* jad = std::get_if<Io::Jad_midlets>(&out.main)) {
        for (auto& e : jad->midlets) e.class_name = Java::substitute(m, e.class_name);
    }
    return out;
}

void merger_run(Hierarchy::environment& env, const run_options& options, const std::string& descriptor,
                const std::vector<std::string>& class_files, std::ostream& out) {
    // The outputs replace the user's files together once all are ready; the inputs must then
    // still be the files read now.
    Io::pending_writes files;
    files.expect_unchanged_from_now(descriptor);
    Io::app_descriptor d = Io::read_descriptor(descriptor);
    std::vector<Java::java_class> loaded = load_classes(class_files, files);
    std::vector<name_path> names;
    names.reserve(loaded.size());
    for (Java::java_class& k : loaded) {
        names.push_back(k.name);
        env.application_classes().add(names.back(), std::move(k));
    }
    loaded = {};
    env.check_application_hierarchy();
    // The classes named in string constants, read from the classes as loaded.
    const std::vector<name_path> named = Hierarchy::named_classes(env);

    Transformer::usage_store usage;
    std::shared_ptr<Dataflow::flow_analysis> analysis =
        Dataflow::run_analysis(env, names, usage, options.eliminate_unused, out);
    Transformer::class_info_store store(env, usage);
    class_numbers numbers;
    merge_settings settings{options.strong_merging, main_classes(d)};
    settings.never_absorbed.insert(settings.never_absorbed.end(), named.begin(), named.end());
    Transformer::merge_map m;
    {
        merge_chooser chooser(store, *analysis, settings);
        m = chooser.choose_merges(numbers);
    }
    // The class-flow graph and its solution have done their work: the output is built from
    // the store, the usage store and the hierarchy.
    analysis.reset();
    store.dump_class_infos(out);

    // Every output is built before anything is written; the inputs that no output replaces
    // go only once all outputs and the descriptor are in place.
    const std::vector<output_class> outputs = output_classes(env, m, store, usage, numbers);
    out.flush();
    for (const output_class& o : outputs) files.add(o.path, o.bytes);
    files.add(descriptor, Io::format_descriptor(rename_main_class(m, d)));
    for (const std::string& p : class_files) files.remove_on_commit(p);
    files.commit();
    if (options.report_merge_count) out << "# of merged class: " << m.size() << "\n";
    out.flush();
}

void merger_main(const std::vector<std::string>& args, Hierarchy::environment& env) {
    const std::string& cwd = args.at(1);
    bool report = cwd == ".";
    if (!report) {
        Io::change_folder(cwd);
    }
    run_options options = parse_option(args.at(2));
    options.report_merge_count = report;
    console_buffer buffer;
    std::ostream out(&buffer);
    // A failure of the merger's own modules that reaches the driver is an internal error of
    // the run: it leaves through the failure table's internal-error row with a status of its
    // own, never as an uncaught failure (whose status 2 a caller cannot tell from a broken
    // constant pool). Nothing has been written when these arise.
    try {
        merger_run(env, options, args.at(3), std::vector<std::string>(args.begin() + 4, args.end()), out);
    } catch (const Shape::Error& e) {
        throw Io::Error(e.name() + ": " + e.message);
    } catch (const Solver::MethodNotFound& e) {
        throw Io::Error(e.name());
    } catch (const Fileio::ValueOutOfRange& e) {
        throw Io::Error(e.message);
    } catch (const std::logic_error& e) {
        throw Io::Error(e.what());
    }
}

}  // namespace Zelmic
