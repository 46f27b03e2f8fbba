// Hierarchy images: the tables `type_environment`, `hierarchy` and `inheritance` written as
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

// Replaces `type_environment`, `hierarchy` and `inheritance` by the tables read from the three
// images (each from offset 0). All three are read before any table is replaced, so a bad
// image (`BadImage`) leaves the tables as they were. `application_classes` and `class_loader`
// are not touched.
void restore_string(std::string_view type_environment_image, std::string_view hierarchy_image,
                    std::string_view inheritance_image);

// The images of the current tables, written with sharing (an object equal to one written
// before is written as a reference to it) and always with the shortest code for each item.
// Writing the tables that restoring these images gives yields the same bytes again.
hierarchy_images save_string();

}  // namespace Hierarchy
