// The code translation: where every input member lives in the output (the member
// translations), and the rewriting of the instructions that the class building copies into an
// output class (class names through the merge map, member references through the
// translations, constructor calls given the values of their extra parameters).
//
// Field and method references are resolved to the class that declares the member before the
// lookup, as the flow analysis resolves them: a field read through a subclass is translated.
#pragma once

#include <unordered_map>
#include <vector>

#include "merger/flow/usage_store.hpp"
#include "merger/merge/class_infos.hpp"
#include "toolkit/java/code.hpp"

namespace Zelmic {

using Transformer::merge_map;

struct field_target {
    name_path class_name;
    ustring name;
    Java::Type type;
    bool operator==(const field_target&) const = default;
};
}  // namespace Zelmic

template <>
struct std::hash<Zelmic::field_target> {
    std::size_t operator()(const Zelmic::field_target& f) const noexcept {
        return Java::hash_fields(f.class_name, f.name, f.type);
    }
};

namespace Zelmic {

// A constructor in the output, with the number of int parameters appended to its input form.
struct constructor_target {
    Java::method_ref method;
    int extra = 0;
    bool operator==(const constructor_target&) const = default;
};

}  // namespace Zelmic

template <>
struct std::hash<Zelmic::constructor_target> {
    std::size_t operator()(const Zelmic::constructor_target& c) const noexcept {
        return Java::hash_fields(c.method, c.extra);
    }
};

namespace Zelmic {

// The five tables of one run and the classes that need `class_id_field`. Keys are members as
// their input classes declare them, values as the output classes declare them.
struct member_translations {
    std::unordered_map<field_target, field_target> class_variables;
    std::unordered_map<field_target, field_target> instance_variables;
    std::unordered_map<Java::method_ref, constructor_target> constructors;
    std::unordered_map<Java::method_ref, Java::method_ref> class_methods;
    std::unordered_map<Java::method_ref, Java::method_ref> instance_methods;
    std::unordered_map<name_path, bool, Java::value_hash> needs_class_id;
};

// Binds every member of c's class info to its place in the output (the classes of the
// hierarchy are the transformed ones by then).
void register_member_translations(member_translations& t, Transformer::class_info_store& store,
                                  const merge_map& m, const name_path& c);

// The translated instructions (labels kept; a constructor call with e extra parameters takes
// its own label and the e labels after it).
std::vector<Java::labelled_instruction> translate_code(Hierarchy::environment& env, const member_translations& t,
                                                       const merge_map& m,
                                                       const std::vector<Java::labelled_instruction>& instructions);

// The handlers with their catch classes through the merge map.
std::vector<Java::exception_handler> translate_handlers(const merge_map& m,
                                                        const std::vector<Java::exception_handler>& handlers);

}  // namespace Zelmic

