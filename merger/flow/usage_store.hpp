// The usage store: which members of the application the unused-member pass found unused,
// and which methods stay only as a signature with a placeholder body. Filled once per run by
// the pass, read by the shape grouping, the merge choice, the class-info store and the
// output transformation. An empty store keeps every member.
#pragma once

#include <unordered_map>
#include <vector>

#include "merger/flow/keys.hpp"

namespace Transformer {

using Dataflow::field_key;
using Dataflow::method_key;

// 0: kept, 1: unused (removed from the output), 2: signature only (placeholder body).
enum class usage_status : int { kept = 0, unused = 1, signature_only = 2 };

class usage_store {
public:
    bool is_unused_field(const field_key& k) const { return unused_fields_.contains(k); }
    void mark_unused_field(bool is_static, const name_path& c, const ustring& name, const Java::Type& type);

    usage_status method_status(bool is_static, const name_path& c, const ustring& name,
                               const std::vector<Java::Type>& parameters, const Java::Type& return_type) const;
    usage_status method_status(const method_key& k) const;
    // Marks the method unused when its class is a class; a method of an interface is never
    // marked. Looks the class up in the environment (its failures pass through).
    void mark_unused_method(Hierarchy::environment& env, bool is_static, const name_path& c, const ustring& name,
                            const std::vector<Java::Type>& parameters, const Java::Type& return_type);
    void mark_signature_only(const name_path& c, const ustring& name, const std::vector<Java::Type>& parameters,
                             const Java::Type& return_type);

    bool empty() const { return unused_fields_.empty() && method_status_.empty(); }

private:
    std::unordered_map<field_key, bool> unused_fields_;
    std::unordered_map<method_key, usage_status> method_status_;
};

}  // namespace Transformer
