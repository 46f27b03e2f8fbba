/*
 * Keeps the unused-member pass's verdicts in two hash maps, one of unused fields and one from
 * method key to status. A method with no entry reads as kept, so only unused and signature-only
 * methods take entries, and a later mark replaces an earlier one for the same key.
 */
#include "merger/flow/usage_store.hpp"

#include "toolkit/hierarchy/hierarchy.hpp"

namespace Transformer {

void usage_store::mark_unused_field(bool is_static, const name_path& c, const ustring& name, const Java::Type& type) {
    unused_fields_.insert_or_assign(field_key{is_static, c, name, type}, true);
}

usage_status usage_store::method_status(const method_key& k) const {
    auto it = method_status_.find(k);
    // Looking up an unknown key inserts nothing and answers kept.
    return it == method_status_.end() ? usage_status::kept : it->second;
}

usage_status usage_store::method_status(bool is_static, const name_path& c, const ustring& name,
                                        const std::vector<Java::Type>& parameters,
                                        const Java::Type& return_type) const {
    return method_status(method_key{is_static, c, name, parameters, return_type});
}

void usage_store::mark_unused_method(Hierarchy::environment& env, bool is_static, const name_path& c,
                                     const ustring& name, const std::vector<Java::Type>& parameters,
                                     const Java::Type& return_type) {
    if (env.get_class_type(c).object_type != Hierarchy::ClassType::CLASS) return;
    method_status_.insert_or_assign(method_key{is_static, c, name, parameters, return_type}, usage_status::unused);
}

void usage_store::mark_signature_only(const name_path& c, const ustring& name,
                                      const std::vector<Java::Type>& parameters, const Java::Type& return_type) {
    // The key is always an instance method (is_static false), so this can replace an unused mark
    // on that method but never touches a static one.
    method_status_.insert_or_assign(method_key{false, c, name, parameters, return_type},
                                    usage_status::signature_only);
}

}  // namespace Transformer
