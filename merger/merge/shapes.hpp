// Class shapes: the multiset of the types of a class's instance fields (inherited ones
// included, unused ones left out). Two classes can be merged only when the fields of the one
// that disappears fit on fields of the one that stays; the candidates are grouped by equal
// shapes (normal merging) or by inclusion of shapes (strong merging).
#pragma once

#include <cstdint>
#include <vector>

#include "merger/merge/class_infos.hpp"
#include "toolkit/failures.hpp"

namespace Shape {

using Java::Type;
using Transformer::merge_map;

// A list of types used as a multiset.
using class_shape = std::vector<Type>;

struct shape_group {
    class_shape shape;
    std::vector<name_path> classes;
    bool operator==(const shape_group&) const = default;
};

// A failure of the shape module: the failing operation's name.
struct Error : TextFailure {
    using TextFailure::TextFailure;
    std::string name() const override { return "Shape.Error"; }
};

// The class's own instance fields (used ones of an application class, public ones of a
// platform class) followed by its superclass's shape. Interfaces fail with Error.
class_shape extract_instance_variable(Hierarchy::environment& env, const Transformer::usage_store& usage,
                                      const name_path& c);
// The shape with every type renamed through the merge map.
class_shape renamed_shape(Hierarchy::environment& env, const Transformer::usage_store& usage, const merge_map& m,
                          const name_path& c);

bool shape_equal(const class_shape& a, const class_shape& b);
// Whether a is a sub-multiset of b.
bool shape_included(const class_shape& a, const class_shape& b);

// How many of a shape's types fall in each of eight buckets of type hashes, one byte per
// bucket (counts stop at 127): a cheap first test before the types are compared.
std::uint64_t shape_summary(const class_shape& s);
// False when some bucket of a counts more types than b's: a is then not included in b. (True
// tells nothing; the shapes are compared.)
bool summary_within(std::uint64_t a, std::uint64_t b);

// The application classes (not interfaces) of the store, in the reverse of the store's order.
std::vector<name_path> merge_candidate_classes(const Transformer::class_info_store& store);

// The groups of the candidates (in `merge_candidate_classes` order), added from the last
// candidate to the first, each with its renamed shape.
std::vector<shape_group> group_by_shape(Hierarchy::environment& env, const Transformer::usage_store& usage,
                                        const merge_map& m, const std::vector<name_path>& candidates);
std::vector<shape_group> group_by_shape_inclusion(Hierarchy::environment& env, const Transformer::usage_store& usage,
                                                  const merge_map& m, const std::vector<name_path>& candidates);
// One class added to the groups: to the first group of an equal shape, else as a new group;
// or to every group whose shape includes its own, and always as a new group.
void insert_into_groups(const name_path& c, const class_shape& s, std::vector<shape_group>& groups);
void insert_into_covering_groups(const name_path& c, const class_shape& s, std::vector<shape_group>& groups);

// The groups of two or more classes, in order.
std::vector<shape_group> sharing_candidates(const std::vector<shape_group>& groups);

}  // namespace Shape
