// The merge choice: numbers every application class, then decides which classes are merged
// into which, one merge at a time, and performs each merge in the class-info store. Each turn
// searches fresh candidate groups for a pair whose fields fit and whose superclasses allow it;
// the choice ends when no group holds such a pair.
#pragma once

#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "merger/flow/analysis.hpp"
#include "merger/merge/candidate_groups.hpp"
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

// Numbers every application class of the store's environment, in its order, and creates
// their class infos; the empty merge map (no merge).
Transformer::merge_map number_classes(class_numbers& numbers, Transformer::class_info_store& store);

struct merge_settings {
    bool strong_merging = false;
    // Classes that keep their own class and name: the descriptor's main classes (the phone
    // creates them by name) and the classes the application names in string constants.
    std::vector<name_path> never_absorbed;
};

// How the absorbed class stands to the survivor.
enum class merge_kind {
    same_superclass,
    into_superclass,  // absorbed into its direct superclass
    below_object,     // absorbed class below java.lang.Object, survivor with another superclass
};

// A pair found.
struct found_merge {
    merge_kind kind = merge_kind::same_superclass;
    name_path absorbed;
    name_path survivor;
    bool operator==(const found_merge&) const = default;
};

// The run's merge choice.
class merge_chooser {
public:
    merge_chooser(Transformer::class_info_store& store, Dataflow::flow_analysis& analysis, merge_settings settings);

    // Numbers the classes, then merges until no pair is found; the merge map.
    Transformer::merge_map choose_merges(class_numbers& numbers);

    // Whether the merge keeps what the application does (the tests beyond the groups').
    bool merge_allowed(const merge_map& m, const found_merge& f);
    // Whether each class that ends in the survivor still finds the body it inherited among
    // the bodies of the survivor's methods.
    bool inherited_bodies_reachable(const merge_map& m, const found_merge& f);
    // Moves everything of the absorbed class into the survivor in the store.
    void merge_class_info(const merge_map& m, const found_merge& f);

    grouping_context& grouping() noexcept { return grouping_; }

private:
    Transformer::class_info_store& store_;
    Hierarchy::environment& env_;
    Dataflow::flow_analysis& analysis_;
    merge_settings settings_;
    grouping_context grouping_;
    // Classes whose constructors a merged class calls with default arguments: they neither
    // absorb nor are absorbed afterwards, so the constructor chosen stays the one checked.
    std::vector<name_path> default_call_targets_;
    // The answers of the merge-safety tests, which read only the input classes: each class's
    // bodies are looked at (and constructors inferred) once per run.
    using answers = std::unordered_map<name_path, bool, Java::value_hash>;
    answers chain_calls_, constructor_calls_, early_stores_, quiet_chains_, initializer_effects_, quiet_constructors_;
    bool remembered(answers& known, const name_path& c, bool (*test)(Hierarchy::environment&, const name_path&));
    // Whether every constructor that the merged classes from s up hold is quiet and the chain
    // ends at java.lang.Object: what a call of one of them with default arguments may run.
    bool merged_constructors_quiet(const merge_map& m, const name_path& s);
    // Whether the test holds for an input class whose constructor the class info holds (its own
    // or one an earlier merge moved into it), and the same for the classes from s up.
    bool any_merged_constructor(const Transformer::class_info& info, answers& known, bool (*test)(Hierarchy::environment&, const name_path&));
    bool merged_chain_holds(const merge_map& m, const name_path& s, answers& known, bool (*test)(Hierarchy::environment&, const name_path&));
    // The candidates' shapes renamed through the merge map, each worked out once and kept
    // up to date as the classes merge.
    std::unordered_map<name_path, Shape::class_shape, Java::value_hash> shapes_;
    const Shape::class_shape& shape_of(const merge_map& m, const name_path& c);
    // The merge of the turn: the first pair of the first group (in the order of the candidate
    // groups and of the pairs in each) that does not conflict and that a direction allows.
    std::optional<found_merge> find_merge(const merge_map& m, const std::vector<name_path>& candidates,
                                          const std::vector<call_constraint>& calls, pair_conflicts& conflicts);
};

// The map with every pair whose survivor is a now having b as survivor.
merge_map redirect_merge_map(const name_path& a, const name_path& b, const merge_map& m);
// The call-site constraints with a replaced by b; those left with one class or none dropped.
std::vector<call_constraint> substitute_in_groups(const name_path& a, const name_path& b,
                                                  const std::vector<call_constraint>& calls);

}  // namespace Zelmic
