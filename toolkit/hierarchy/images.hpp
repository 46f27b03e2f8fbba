// Hierarchy images: the record, supertype and subtype tables of an environment written as
// byte strings in a tagged serialisation format, so that a tool can start with the class
// library of its target phone already in its class hierarchy.
//
// One image holds one value: a 20-byte header (magic 0x8495A6BE, data length, number of
// shared objects, size in 32-bit and in 64-bit words, each big-endian) and then the items of
// the value. A table is a block of two fields: the number of bindings and the bucket array (a
// block of 2048 chains, each the integer 0 or a block (key, value, rest of the chain)). Lists
// are 0 or blocks (head, rest); records and tuples blocks of tag 0; a constant of a variant its
// order number; a case with data a block whose tag is its number among those cases; `ustring`
// a list of one-field blocks holding the character codes; `name_path` a list of strings.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/failures.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"

namespace Hierarchy {

// An image that cannot be read: truncated, corrupt, or not holding a table of the expected
// kind. Carries what was wrong.
struct BadImage : TextFailure {
    using TextFailure::TextFailure;
    std::string name() const override { return "Hierarchy.BadImage"; }
};

// The three images, in this order.
struct hierarchy_images {
    std::string type_environment;
    std::string hierarchy;
    std::string inheritance;
    bool operator==(const hierarchy_images&) const = default;
};

// Images are read by `environment::restore` and by the environment built from a library.

// The images of the environment's own tables (records, supertypes, subtypes), written with sharing (an object equal to one written
// before is written as a reference to it) and always with the shortest code for each item.
// Writing the tables that restoring these images gives yields the same bytes again.
hierarchy_images save_string(const environment& env);

}  // namespace Hierarchy
