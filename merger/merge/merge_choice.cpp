#include "merger/merge/merge_choice.hpp"

#include "toolkit/failures.hpp"
#include "toolkit/hierarchy/hierarchy.hpp"

namespace Zelmic {

int class_numbers::at(const name_path& c) const {
    auto it = table.find(c);
    if (it == table.end()) throw NotFound();
    return it->second;
}

void number_class(class_numbers& numbers, Transformer::class_info_store& store, const name_path& c) {
    numbers.table.insert_or_assign(c, numbers.counter);
    numbers.counter += 1;
    store.get_class_info({}, c);
}

Transformer::merge_map choose_merges(class_numbers& numbers, Transformer::class_info_store& store) {
    for (const name_path& c : Hierarchy::application_classes.names()) number_class(numbers, store, c);
    return {};
}

}  // namespace Zelmic
