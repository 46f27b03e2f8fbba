// The stack map tool: computes the frames of the CLDC StackMap attribute for every method,
// constructor and class initializer of the classes named on its command line and writes
// each class back under the path of its class name.
#pragma once

#include <string>
#include <vector>

#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/java/model.hpp"

namespace Corlet {

// Usage check, then the run under the failure handler; the driver of every corlet build.
void corlet_main(const std::vector<std::string>& args, Hierarchy::environment& env);

// Loads every class, registers them all in the class hierarchy, then processes each, the
// classes spread over every core (on one thread for a small application); what it prints and
// writes is the same as one after another.
void corlet_run(Hierarchy::environment& env, const std::vector<std::string>& paths);
// The same on the given number of threads (1: every class on the calling thread).
void corlet_run(Hierarchy::environment& env, const std::vector<std::string>& paths, unsigned threads);

// Computes the frames of the class's members and writes the class.
void add_stack_maps(Hierarchy::environment& env, const Java::java_class& k);

Java::method_with_code stack_map_method(Hierarchy::environment& env, const Java::Type& this_type, const Java::method_with_code& m);
Java::constructor_decl stack_map_constructor(Hierarchy::environment& env, const Java::Type& this_type, const Java::constructor_decl& d);
Java::class_initializer_decl stack_map_initializer(Hierarchy::environment& env, const Java::Type& this_type,
                                                   const Java::class_initializer_decl& d);

// The frame with its locals cut to the first n entries.
Java::inferred_frame cut_frame_locals(int n, const Java::inferred_frame& frame);

}  // namespace Corlet
