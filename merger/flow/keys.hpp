// Keys of the merger's tables: a field or a method as a reference names it (static or not,
// class, name, types), and the helper that resolves a reference to the class that declares
// the member, as a virtual machine resolves it.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "toolkit/hierarchy/hierarchy.hpp"
#include "toolkit/java/values.hpp"
#include "toolkit/name_path.hpp"
#include "toolkit/unicode.hpp"

#pragma push_macro("VOID")
#undef VOID

namespace Dataflow {

using Java::Type;
using Unicode::ustring;

struct field_key {
    bool is_static = false;
    name_path class_name;
    ustring name;
    Type type;
    bool operator==(const field_key&) const = default;
};

// Constructors are "<init>" returning VOID, the class initializer "<clinit>" with no
// parameters.
struct method_key {
    bool is_static = false;
    name_path class_name;
    ustring name;
    std::vector<Type> parameters;
    Type return_type;
    bool operator==(const method_key&) const = default;
};

// The class that declares the field that a reference naming `named` finds: `named` itself
// when it declares the field, else its superinterfaces (recursively, in declaration order),
// else its superclass, as a virtual machine resolves fields. When nothing declares it (or a
// class on the way is unknown), `named` unchanged, so that the caller's own lookup reports
// the miss.
name_path declaring_class_of_field(Hierarchy::environment& env, const name_path& named, bool is_static,
                                   const ustring& name, const Type& type);

// The class that declares the method that a reference naming `named` finds: `named` itself,
// then up its superclass chain, then through the superinterfaces of the class and its
// superclasses breadth first. When nothing declares it, `named` unchanged.
name_path declaring_class_of_method(Hierarchy::environment& env, const name_path& named, bool is_static,
                                    const ustring& name, const std::vector<Type>& parameters, const Type& return_type);

// The key with its class replaced by the declaring class.
field_key resolved(Hierarchy::environment& env, const field_key& k);
method_key resolved(Hierarchy::environment& env, const method_key& k);

}  // namespace Dataflow

#pragma pop_macro("VOID")

template <>
struct std::hash<Dataflow::field_key> {
    std::size_t operator()(const Dataflow::field_key& k) const noexcept {
        return Java::hash_fields(k.is_static, k.class_name, k.name, k.type);
    }
};
template <>
struct std::hash<Dataflow::method_key> {
    std::size_t operator()(const Dataflow::method_key& k) const noexcept {
        return Java::hash_fields(k.is_static, k.class_name, k.name, k.parameters, k.return_type);
    }
};
