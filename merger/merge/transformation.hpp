// The transformation of an application class for output: members that the usage store marks
// unused are dropped, signature-only methods get a placeholder body, and every other body is
// cleaned (stores into unused fields become pops, values pushed only to be popped are
// cancelled, the nops this leaves are removed) and loses its line numbers, local variables and
// stack map. The class loses its SourceFile, InnerClasses, Synthetic and Deprecated attributes.
//
// Exception tables stay valid for every verifier: a range that ends at the end of the code
// keeps that end, a range that the cleaning leaves empty is dropped, and nothing is cancelled
// across the first instruction of a handler.
#pragma once

#include <unordered_set>
#include <vector>

#include "merger/flow/usage_store.hpp"
#include "toolkit/java/model.hpp"
#include "toolkit/name_path.hpp"

namespace Transformer {

// The transformed class of the application class `c` of the environment (NotFound when it is
// none).
Java::java_class transform_class(Hierarchy::environment& env, const name_path& c, const usage_store& usage);

// The cleaned body.
Java::method_code transform_code(Hierarchy::environment& env, const Java::method_code& code, const usage_store& usage);

// The body of a signature-only method: a return of the type's zero, max_stack 3.
Java::method_code placeholder_code(const Java::Type& return_type, int max_local);

// The steps, for the tests.
using jump_targets = std::unordered_set<Java::label>;
// Every label named by a branch, jsr or switch, and the first instruction of every handler.
jump_targets collect_jump_targets(const Java::method_code& code);
// One peephole pass (cancel_push_pop over the reversed body).
std::vector<Java::labelled_instruction> peephole_pass(const std::vector<Java::labelled_instruction>& instructions,
                                                      const jump_targets& targets);
// Drops the nops and moves every label that named one to the next instruction; drops the
// handlers whose range is left empty.
Java::method_code remove_nops(const Java::method_code& code);

}  // namespace Transformer
