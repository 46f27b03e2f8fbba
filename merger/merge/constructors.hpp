// The constructors of the classes that the merger builds out of the class-info store: each
// takes its code from the input constructor that its body names; one taken from an absorbed
// class is moved up by 10 labels and, when its superclass call no longer fits, starts with a
// call of a constructor of the new superclass with default arguments; in a class with a class
// id field every constructor stores the number of the input class it came from.
#pragma once

#include <optional>
#include <vector>

#include "merger/merge/class_infos.hpp"
#include "merger/merge/code_translation.hpp"
#include "merger/merge/merge_choice.hpp"
#include "toolkit/java/model.hpp"

namespace Zelmic {

// What building the output classes reads: the final merge map, the class-info store, the
// member translations and the class numbers of the run.
struct build_context {
    const merge_map& map;
    Transformer::class_info_store& store;
    const member_translations& translations;
    const class_numbers& numbers;
};

Java::constructor_decl make_constructor(const build_context& ctx, const name_path& c,
                                        const Transformer::class_info& info, const std::optional<ustring>& id,
                                        const Transformer::method_entry& entry);

// The position in the translated instructions of the constructor's call of a constructor on
// its own object, given that call's label in the input constructor (moved as the code was).
std::optional<std::size_t> super_call_index(const std::vector<Java::labelled_instruction>& instrs,
                                            std::optional<Java::label> call);

// The code of a constructor taken from an absorbed class. Its superclass call stays as it is,
// arguments included, when it names the built class itself or the built class's superclass
// new_super; a call of java.lang.Object's constructor becomes a call of new_super's
// constructor with default arguments (the words pushed in *extra_stack). Any other call
// fails with Io::Error "replace_super_call".
std::vector<Java::labelled_instruction> replace_super_call(const build_context& ctx, const name_path& c,
                                                           const name_path& new_super,
                                                           const std::vector<Java::labelled_instruction>& instrs,
                                                           std::optional<std::size_t> call,
                                                           int* extra_stack = nullptr);

// (return, name, parameters, exceptions) of the constructor of s without declared exceptions
// and with the fewest parameters (at most five).
Transformer::method_entry find_null_constructor(const build_context& ctx, const name_path& s);

// The store of the class number into the class id field right after the superclass call (at
// `call`), under labels of its own; nothing for a constructor without one (one that only
// throws).
std::vector<Java::labelled_instruction> insert_class_id_store(const name_path& c, int number, const ustring& id,
                                                              const std::vector<Java::labelled_instruction>& instrs,
                                                              std::optional<std::size_t> call);

// The code of the constructor of k among the environment's application classes.
const Java::method_code& get_constructor(Hierarchy::environment& env, const name_path& k,
                                         const std::vector<Java::Type>& parameters, const Java::Type& return_type);

}  // namespace Zelmic
