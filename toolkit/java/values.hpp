// The basic values of the symbolic class model: types, modifiers, constants, attribute flags,
// labels and local-variable slots, with the structural hash that every table keyed by model
// values uses.
//
// Every value is immutable and compares by value: structs have a defaulted ==, and
// std::hash (or Java::value_hash for standard containers of them) hashes the whole value.
#pragma once

#include <array>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "toolkit/name_path.hpp"
#include "toolkit/unicode.hpp"
#include "toolkit/xint.hpp"

// Windows headers define VOID as a macro; the Type constant keeps its name regardless of which
// header comes first (code that uses Type::VOID after <windows.h> must #undef VOID itself).
#pragma push_macro("VOID")
#undef VOID

namespace Java {

using Unicode::ustring;
using Xint::xint32;
using Xint::xint64;

// ---------------------------------------------------------------------------------------------
// Structural hashing

inline void hash_mix(std::size_t& seed, std::size_t h) noexcept {
    seed ^= h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

template <class T>
std::size_t hash_of(const T& v) noexcept;

namespace hash_detail {
template <class T>
struct is_vector : std::false_type {};
template <class T, class A>
struct is_vector<std::vector<T, A>> : std::true_type {};
template <class T>
struct is_pair : std::false_type {};
template <class A, class B>
struct is_pair<std::pair<A, B>> : std::true_type {};
template <class T>
struct is_tuple : std::false_type {};
template <class... A>
struct is_tuple<std::tuple<A...>> : std::true_type {};
template <class T>
struct is_optional : std::false_type {};
template <class T>
struct is_optional<std::optional<T>> : std::true_type {};
template <class T>
struct is_array : std::false_type {};
template <class T, std::size_t N>
struct is_array<std::array<T, N>> : std::true_type {};
template <class T>
struct is_variant : std::false_type {};
template <class... A>
struct is_variant<std::variant<A...>> : std::true_type {};
}  // namespace hash_detail

// The structural hash of a model value or of any combination of standard containers
// (vector, pair, tuple, optional, array, variant) of model values, strings and integers.
// Use it for keys such as name_path or (name_path, ustring) pairs, whose std::hash the
// standard library does not provide.
template <class T>
std::size_t hash_of(const T& v) noexcept {
    using namespace hash_detail;
    if constexpr (std::is_enum_v<T>) {
        return std::hash<std::underlying_type_t<T>>{}(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (is_vector<T>::value || is_array<T>::value) {
        std::size_t seed = v.size();
        for (const auto& e : v) hash_mix(seed, hash_of(e));
        return seed;
    } else if constexpr (is_pair<T>::value) {
        std::size_t seed = hash_of(v.first);
        hash_mix(seed, hash_of(v.second));
        return seed;
    } else if constexpr (is_tuple<T>::value) {
        std::size_t seed = 0;
        std::apply([&](const auto&... e) { (hash_mix(seed, hash_of(e)), ...); }, v);
        return seed;
    } else if constexpr (is_optional<T>::value) {
        return v ? hash_of(*v) * 31 + 1 : 0;
    } else if constexpr (is_variant<T>::value) {
        std::size_t seed = v.index();
        std::visit([&](const auto& e) { hash_mix(seed, hash_of(e)); }, v);
        return seed;
    } else {
        return std::hash<T>{}(v);
    }
}

// Hash functor for unordered containers keyed by model values or containers of them.
struct value_hash {
    template <class T>
    std::size_t operator()(const T& v) const noexcept {
        return hash_of(v);
    }
};

// Hashes the fields of a value in order.
template <class... A>
std::size_t hash_fields(const A&... fields) noexcept {
    std::size_t seed = sizeof...(A);
    (hash_mix(seed, hash_of(fields)), ...);
    return seed;
}

// Overload set for std::visit.
template <class... F>
struct overloaded : F... {
    using F::operator()...;
};
template <class... F>
overloaded(F...) -> overloaded<F...>;

// ---------------------------------------------------------------------------------------------
// Type

// A type of a field, parameter, result or array element: the nine primitive constants VOID ...
// DOUBLE (order numbers 0 to 8), then the two cases with data CLASS of name_path (case 0) and
// ARRAY of Type (case 1).
//
// Held flat as (element kind, number of array dimensions, class name) so that a type with any
// number of nested arrays is built, compared, hashed, copied and destroyed without recursion;
// with the interned class name it is a small plain value, copied without allocation.
// The class name is empty unless the element kind is CLASS, so defaulted == is structural.
class Type {
public:
    enum class Kind : std::uint8_t { VOID, BOOLEAN, BYTE, CHAR, SHORT, INT, LONG, FLOAT, DOUBLE, CLASS, ARRAY };

    static const Type VOID, BOOLEAN, BYTE, CHAR, SHORT, INT, LONG, FLOAT, DOUBLE;
    // Type.CLASS of the name.
    static Type CLASS(name_path name) { return Type(Kind::CLASS, 0, std::move(name)); }
    // Type.ARRAY of the element type.
    static Type ARRAY(Type element) {
        element.dimensions_ += 1;
        return element;
    }
    // `dimensions` nested arrays around the element type.
    static Type array_of(Type element, std::size_t dimensions) {
        element.dimensions_ += static_cast<std::uint32_t>(dimensions);
        return element;
    }
    // The constant of an order number 0..8 (as the hierarchy images store it); nothing for
    // any other number.
    static std::optional<Type> constant_of_order(int order) {
        if (order < 0 || order > static_cast<int>(Kind::DOUBLE)) return std::nullopt;
        return Type(static_cast<Kind>(order), 0, {});
    }

    constexpr Type() = default;  // VOID

    // The case of this value: ARRAY when it has array dimensions, else its element kind.
    Kind kind() const noexcept { return dimensions_ > 0 ? Kind::ARRAY : base_; }
    bool is_array() const noexcept { return dimensions_ > 0; }
    bool is_class() const noexcept { return dimensions_ == 0 && base_ == Kind::CLASS; }
    // One of the nine constants.
    bool is_primitive() const noexcept { return dimensions_ == 0 && base_ != Kind::CLASS; }
    // The class of a Type.CLASS value (the empty name for other types).
    const name_path& class_name() const noexcept {
        static const name_path none;
        return is_class() ? class_name_ : none;
    }
    // The element type of an array type (Type.ARRAY t gives t); any other type itself.
    Type element() const {
        Type t = *this;
        if (t.dimensions_ > 0) t.dimensions_ -= 1;
        return t;
    }
    // The innermost element type of an array type; any other type itself.
    Type innermost() const { return Type(base_, 0, class_name_); }
    // Number of nested arrays (0 for non-arrays).
    std::size_t dimensions() const noexcept { return dimensions_; }
    // The element kind of the innermost element type.
    Kind element_kind() const noexcept { return base_; }
    // The class name of the innermost element type when it is a class (empty otherwise).
    const name_path& element_class_name() const noexcept { return class_name_; }

    // For the hierarchy images: whether the value is one of the nine constants, and its order
    // number among the constants (0..8) or among the cases with data (CLASS 0, ARRAY 1).
    bool is_constant() const noexcept { return is_primitive(); }
    int order() const noexcept {
        Kind k = kind();
        return k <= Kind::DOUBLE ? static_cast<int>(k) : static_cast<int>(k) - static_cast<int>(Kind::CLASS);
    }

    bool operator==(const Type&) const = default;
    auto operator<=>(const Type&) const = default;

private:
    constexpr Type(Kind base, std::uint32_t dims, name_path name) : base_(base), dimensions_(dims), class_name_(name) {}
    Kind base_ = Kind::VOID;
    std::uint32_t dimensions_ = 0;  // each dimension comes from one character or node held in memory
    name_path class_name_;
};
static_assert(std::is_trivially_copyable_v<Type> && sizeof(Type) <= 2 * sizeof(void*),
              "a Type is a small plain value");

inline constinit const Type Type::VOID{Kind::VOID, 0, {}};
inline constinit const Type Type::BOOLEAN{Kind::BOOLEAN, 0, {}};
inline constinit const Type Type::BYTE{Kind::BYTE, 0, {}};
inline constinit const Type Type::CHAR{Kind::CHAR, 0, {}};
inline constinit const Type Type::SHORT{Kind::SHORT, 0, {}};
inline constinit const Type Type::INT{Kind::INT, 0, {}};
inline constinit const Type Type::LONG{Kind::LONG, 0, {}};
inline constinit const Type Type::FLOAT{Kind::FLOAT, 0, {}};
inline constinit const Type Type::DOUBLE{Kind::DOUBLE, 0, {}};

static_assert(static_cast<int>(Type::Kind::VOID) == 0 && static_cast<int>(Type::Kind::BOOLEAN) == 1 &&
              static_cast<int>(Type::Kind::BYTE) == 2 && static_cast<int>(Type::Kind::CHAR) == 3 &&
              static_cast<int>(Type::Kind::SHORT) == 4 && static_cast<int>(Type::Kind::INT) == 5 &&
              static_cast<int>(Type::Kind::LONG) == 6 && static_cast<int>(Type::Kind::FLOAT) == 7 &&
              static_cast<int>(Type::Kind::DOUBLE) == 8,
              "the order numbers of the Type constants are stored in hierarchy images");
static_assert(static_cast<int>(Type::Kind::CLASS) - 9 == 0 && static_cast<int>(Type::Kind::ARRAY) - 9 == 1,
              "Type.CLASS is case 0 and Type.ARRAY case 1 among the cases with data");

// ---------------------------------------------------------------------------------------------
// Modifier

// Access and property modifiers of classes, members and inner-class entries, held in lists.
enum class Modifier : std::uint8_t {
    PRIVATE,
    PUBLIC,
    PROTECTED,
    STATIC,
    TRANSIENT,
    FINAL,
    INTERFACE,
    VOLATILE,
    ABSTRACT,
    NATIVE,
    THREADSAFE,
    SYNCHRONIZED,
    STRICTFP,
    SUPER,
};
static_assert(static_cast<int>(Modifier::PRIVATE) == 0 && static_cast<int>(Modifier::STATIC) == 3 &&
              static_cast<int>(Modifier::INTERFACE) == 6 && static_cast<int>(Modifier::THREADSAFE) == 10 &&
              static_cast<int>(Modifier::SUPER) == 13,
              "the order numbers of Modifier are stored in hierarchy images");

// Whether the list holds the modifier.
bool has_modifier(const std::vector<Modifier>& list, Modifier m) noexcept;

// ---------------------------------------------------------------------------------------------
// constant_value

// A constant of an ldc instruction or of a field's ConstantValue attribute. Float and double
// constants hold the bytes of the class-file entry in file order and are never read as numbers.
struct constant_value {
    struct Int {
        xint32 value;
        bool operator==(const Int&) const = default;
    };
    struct Long {
        xint64 value;
        bool operator==(const Long&) const = default;
    };
    struct Float {
        std::array<std::uint8_t, 4> bytes{};
        bool operator==(const Float&) const = default;
    };
    struct Double {
        std::array<std::uint8_t, 8> bytes{};
        bool operator==(const Double&) const = default;
    };
    struct String {
        ustring text;
        bool operator==(const String&) const = default;
    };
    using variant_type = std::variant<Int, Long, Float, Double, String>;
    variant_type value;

    constant_value() = default;
    template <class T>
        requires std::constructible_from<variant_type, T&&> && (!std::same_as<std::remove_cvref_t<T>, constant_value>)
    constant_value(T&& v) : value(std::forward<T>(v)) {}

    template <class T>
    const T* get_if() const noexcept { return std::get_if<T>(&value); }
    template <class T>
    bool is() const noexcept { return std::holds_alternative<T>(value); }
    std::size_t index() const noexcept { return value.index(); }

    bool operator==(const constant_value&) const = default;
};
static_assert(std::is_same_v<std::variant_alternative_t<0, constant_value::variant_type>, constant_value::Int> &&
              std::is_same_v<std::variant_alternative_t<1, constant_value::variant_type>, constant_value::Long> &&
              std::is_same_v<std::variant_alternative_t<2, constant_value::variant_type>, constant_value::Float> &&
              std::is_same_v<std::variant_alternative_t<3, constant_value::variant_type>, constant_value::Double> &&
              std::is_same_v<std::variant_alternative_t<4, constant_value::variant_type>, constant_value::String>);

// ---------------------------------------------------------------------------------------------
// Attribute flags, labels, local slots

struct attribute_flags {
    bool synthetic = false;
    bool deprecated = false;
    bool operator==(const attribute_flags&) const = default;
};

// Names one instruction of a method body (its byte offset when the body was read).
using label = int;

struct local_slot {
    int index = 0;
    bool operator==(const local_slot&) const = default;
    auto operator<=>(const local_slot&) const = default;
};

}  // namespace Java

#pragma pop_macro("VOID")

template <>
struct std::hash<Java::Type> {
    std::size_t operator()(const Java::Type& t) const noexcept;
};
template <>
struct std::hash<Java::constant_value> {
    std::size_t operator()(const Java::constant_value& c) const noexcept;
};
template <>
struct std::hash<Java::constant_value::Int> {
    std::size_t operator()(const Java::constant_value::Int& c) const noexcept { return Java::hash_of(c.value); }
};
template <>
struct std::hash<Java::constant_value::Long> {
    std::size_t operator()(const Java::constant_value::Long& c) const noexcept { return Java::hash_of(c.value); }
};
template <>
struct std::hash<Java::constant_value::Float> {
    std::size_t operator()(const Java::constant_value::Float& c) const noexcept { return Java::hash_of(c.bytes); }
};
template <>
struct std::hash<Java::constant_value::Double> {
    std::size_t operator()(const Java::constant_value::Double& c) const noexcept { return Java::hash_of(c.bytes); }
};
template <>
struct std::hash<Java::constant_value::String> {
    std::size_t operator()(const Java::constant_value::String& c) const noexcept { return Java::hash_of(c.text); }
};
template <>
struct std::hash<Java::attribute_flags> {
    std::size_t operator()(const Java::attribute_flags& f) const noexcept {
        return (f.synthetic ? 1u : 0u) + (f.deprecated ? 2u : 0u);
    }
};
template <>
struct std::hash<Java::local_slot> {
    std::size_t operator()(const Java::local_slot& s) const noexcept { return std::hash<int>{}(s.index); }
};
