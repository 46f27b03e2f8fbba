// The target platform class library that a console tool carries. Each tool build links
// exactly one library module: its three hierarchy images and whether the verifier works in
// the coarse handler mode (the four newer libraries), as static data from which the tool
// builds the environment of its run.
#pragma once

#include "toolkit/hierarchy/hierarchy.hpp"

namespace Platform_library {

const Hierarchy::library_data& library();

}  // namespace Platform_library
