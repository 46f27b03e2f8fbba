/*
 * Linear modifier lookup and the out-of-line std::hash of Type and constant_value, both built on
 * the structural hash helpers.
 */
#include "toolkit/java/values.hpp"

#include <algorithm>

namespace Java {

bool has_modifier(const std::vector<Modifier>& list, Modifier m) noexcept {
    return std::find(list.begin(), list.end(), m) != list.end();
}

}  // namespace Java

// Hashes the flat fields, so array depth adds no recursion.
std::size_t std::hash<Java::Type>::operator()(const Java::Type& t) const noexcept {
    return Java::hash_fields(t.element_kind(), t.dimensions(), t.element_class_name());
}

std::size_t std::hash<Java::constant_value>::operator()(const Java::constant_value& c) const noexcept {
    return Java::hash_of(c.value);
}
