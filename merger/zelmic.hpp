// The class merger zelmic: reads the descriptor and the class files named on its command line,
// analyses the whole application, removes the members it never uses, chooses and performs the
// merges of classes, prints the class-info listing, writes every surviving class and rewrites
// the descriptor's main classes through the merge map.
//
// Nothing of the user's is lost by a failed run: every output class is built in memory, the
// classes and the descriptor are then written, and only after that are the input class files
// deleted that no output replaced.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "merger/merge/class_infos.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/io/descriptors.hpp"

namespace Zelmic {

// The driver of every zelmic build, run by the console frame after its usage check: the
// expanded words, program name first, then the working folder, the option, the descriptor and
// the class files; the environment of the target, built by the frame.
void merger_main(const std::vector<std::string>& args, Hierarchy::environment& env);

struct run_options {
    bool strong_merging = false;
    bool eliminate_unused = true;
    bool report_merge_count = false;
};

// The options of "-strong", "-normal", "-strong_suppress_EU", "-normal_suppress_EU" (exactly);
// Io::Error "invalid argument: " + the text for any other.
run_options parse_option(const std::string& option);

// The descriptor's main classes: the jam's AppClass, or every MIDlet-n class of the jad.
std::vector<name_path> main_classes(const Io::app_descriptor& d);

// The main classes of the descriptor renamed through the merge map; the other entries kept.
Io::app_descriptor rename_main_class(const Transformer::merge_map& m, const Io::app_descriptor& d);

// One run in the current folder (the working folder already entered), its classes registered in
// the environment; progress and the listing go to `out`.
void merger_run(Hierarchy::environment& env, const run_options& options, const std::string& descriptor,
                const std::vector<std::string>& class_files, std::ostream& out);

}  // namespace Zelmic
