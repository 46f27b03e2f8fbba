// The name shortener brevix: reads the application descriptor and every class file named on
// its command line, gives every application class, field and method a short name (see
// renaming.hpp), writes each class under its new name into the working folder, rewrites the
// descriptor's main classes and logs every rename on standard output.
#pragma once

#include <string>
#include <vector>

#include "toolkit/hierarchy/hierarchy.hpp"

namespace Brevix {

// The driver of every brevix build, run by the console frame after its usage check: the
// expanded words, program name first, then the working folder, the descriptor and the class
// files.
void brevix_main(const std::vector<std::string>& args, Hierarchy::environment& env);

// Enters the working folder ("." stays), reads the descriptor, renames and writes every
// class, rewrites the descriptor, and only then deletes the input class files (except those
// that a written class has just replaced). A failure leaves the inputs and the descriptor as
// they were.
void brevix_run(Hierarchy::environment& env, const std::string& cwd, const std::string& descriptor, const std::vector<std::string>& class_files);

}  // namespace Brevix
