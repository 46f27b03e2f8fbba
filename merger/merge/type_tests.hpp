// Whether a merge would make a class pass a type test that its objects fail: a checkcast, an
// instanceof test or an array store (each as a cast constraint: the classes that fail it and
// the class tested). Worked out on the class hierarchy as the merges leave it, so that the
// direction of the merge counts.
#pragma once

#include <utility>
#include <vector>

#include "merger/merge/class_infos.hpp"

namespace Zelmic {

// Whether, once `absorbed` is merged into `survivor` on top of the merges of `m`, some class
// listed as failing a constraint passes it. The merged class keeps the survivor's superclass
// and takes the interfaces of both; the classes below either of them inherit that.
bool merge_passes_failed_test(Transformer::class_info_store& store, const Transformer::merge_map& m,
                              const std::vector<std::pair<std::vector<name_path>, name_path>>& constraints,
                              const name_path& absorbed, const name_path& survivor);

}  // namespace Zelmic
