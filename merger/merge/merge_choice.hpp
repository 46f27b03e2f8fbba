// The merge choice: numbers every application class and decides which classes are merged into
// which. For now no merge is chosen: every class keeps its own output class, and the merge map
// stays empty.
#pragma once

#include <unordered_map>

#include "merger/merge/class_infos.hpp"

namespace Zelmic {

// Every application class's distinct number from 0, and the next number to give. The numbers
// are what a merged class stores in its class id field.
struct class_numbers {
    std::unordered_map<name_path, int, Java::value_hash> table;
    int counter = 0;
    // The class's number; NotFound for a class that has none.
    int at(const name_path& c) const;
};

// Gives the class the next number and creates its class info.
void number_class(class_numbers& numbers, Transformer::class_info_store& store, const name_path& c);

// Numbers every class of the class hierarchy's application table, in its order, creates their
// class infos and returns the merge map of the merges chosen (none yet).
Transformer::merge_map choose_merges(class_numbers& numbers, Transformer::class_info_store& store);

}  // namespace Zelmic
