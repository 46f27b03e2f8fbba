// Java int and long constants in two forms: Small (a native integer, as the pool reader
// gives for -16 < v < 16) and Wide (a full 32- or 64-bit value). Both forms of one value
// are written with the same bytes but are different constants: equality, ordering and
// hashing see the form.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Xint {

enum class form : std::uint8_t { Small, Wide };

struct xint32 {
    form kind = form::Wide;
    std::int32_t value = 0;
    static xint32 small(std::int32_t v) { return {form::Small, v}; }
    static xint32 wide(std::int32_t v) { return {form::Wide, v}; }
    // The reader's choice: Small exactly when -16 < v < 16.
    static xint32 of_read(std::int32_t v) { return (v > -16 && v < 16) ? small(v) : wide(v); }
    bool operator==(const xint32&) const = default;
    auto operator<=>(const xint32&) const = default;
};

struct xint64 {
    form kind = form::Wide;
    std::int64_t value = 0;
    static xint64 small(std::int64_t v) { return {form::Small, v}; }
    static xint64 wide(std::int64_t v) { return {form::Wide, v}; }
    static xint64 of_read(std::int64_t v) { return (v > -16 && v < 16) ? small(v) : wide(v); }
    bool operator==(const xint64&) const = default;
    auto operator<=>(const xint64&) const = default;
};

inline std::string string_of_xint32(const xint32& x) { return std::to_string(x.value); }
inline std::string string_of_xint64(const xint64& x) { return std::to_string(x.value); }

}  // namespace Xint

template <>
struct std::hash<Xint::xint32> {
    std::size_t operator()(const Xint::xint32& x) const noexcept {
        return std::hash<std::int64_t>{}(x.value) * 2 + (x.kind == Xint::form::Wide ? 1 : 0);
    }
};
template <>
struct std::hash<Xint::xint64> {
    std::size_t operator()(const Xint::xint64& x) const noexcept {
        return std::hash<std::int64_t>{}(x.value) * 2 + (x.kind == Xint::form::Wide ? 1 : 0);
    }
};
