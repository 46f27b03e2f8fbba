// Whether a merge would make a class pass a type test that its objects fail: a checkcast, an
// instanceof test or an array store (each as a cast constraint: the classes that fail it and
// the class tested). Worked out on the class hierarchy as the merges leave it, so that the
// direction of the merge counts.
#pragma once

#include <utility>
#include <vector>

#include "merger/flow/graph.hpp"
#include "merger/merge/class_infos.hpp"

namespace Zelmic {

using type_constraint = std::pair<std::vector<name_path>, name_path>;

// The constraints without the classes whose objects and arrays the program never creates (no
// object of such a class meets a test, whatever the merges make of the class); those left
// without a class are dropped. Objects come from the `new` instructions of the application's
// code and, for the classes `created_by_name` (the main classes, which the phone creates, and
// the classes named in strings, which Class.newInstance may create), from outside it; arrays
// from the creations that the flow graph records.
std::vector<type_constraint> only_created_classes(Hierarchy::environment& env,
                                                  const std::vector<type_constraint>& constraints,
                                                  const std::vector<name_path>& created_by_name,
                                                  const std::vector<Dataflow::array_creation>& arrays);

// Whether, once `absorbed` is merged into `survivor` on top of the merges of `m`, some class
// listed as failing a constraint passes it. The merged class keeps the survivor's superclass
// and takes the interfaces of both; the classes below either of them inherit that.
bool merge_passes_failed_test(Transformer::class_info_store& store, const Transformer::merge_map& m,
                              const std::vector<type_constraint>& constraints,
                              const name_path& absorbed, const name_path& survivor);

}  // namespace Zelmic
