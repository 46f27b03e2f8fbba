// A class name as its components: package components first, the simple name last,
// each Shift_JIS text. Printed with "." between the parts, written into class files with "/".
//
// Every distinct name is held once per process in a shared table; a name_path is a pointer to
// that entry, so copying one copies a pointer and == compares pointers. Names are immutable:
// code that needs another name builds one from components.
// The entries live until the process ends. Looking a name up by its components may lock a
// shard of the table (several threads may do it at once); copying, comparing, hashing and
// reading a name never lock.
#pragma once

#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class name_path {
public:
    // The entry of one name in the shared table.
    struct entry {
        std::vector<std::string> components;
        // The hash of the components (see content_hash): the same on every run and system.
        std::size_t hash = 0;
    };

    using value_type = std::string;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using const_reference = const std::string&;
    using reference = const std::string&;
    using const_iterator = const std::string*;
    using iterator = const_iterator;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;
    using reverse_iterator = const_reverse_iterator;

    // The empty name (no components).
    constexpr name_path() noexcept = default;
    name_path(const std::vector<std::string>& components);
    name_path(std::vector<std::string>&& components);
    name_path(std::initializer_list<std::string> components);
    // The name of the components first..last.
    template <class It>
        requires(!std::is_integral_v<It>)
    name_path(It first, It last) : name_path(std::vector<std::string>(first, last)) {}
    // The name of the components given as views (no allocation when the name is known).
    static name_path of_parts(std::span<const std::string_view> components);

    size_type size() const noexcept { return entry_ ? entry_->components.size() : 0; }
    bool empty() const noexcept { return entry_ == nullptr; }
    const std::string& operator[](size_type i) const noexcept { return entry_->components[i]; }
    const std::string& at(size_type i) const { return components().at(i); }
    const std::string& front() const noexcept { return entry_->components.front(); }
    const std::string& back() const noexcept { return entry_->components.back(); }
    const_iterator begin() const noexcept { return entry_ ? entry_->components.data() : nullptr; }
    const_iterator end() const noexcept { return entry_ ? entry_->components.data() + entry_->components.size() : nullptr; }
    const_iterator cbegin() const noexcept { return begin(); }
    const_iterator cend() const noexcept { return end(); }
    const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }
    const std::string* data() const noexcept { return begin(); }

    // The components as a list.
    const std::vector<std::string>& components() const noexcept { return entry_ ? entry_->components : no_components(); }
    operator const std::vector<std::string>&() const noexcept { return components(); }

    // The hash of the components: the value Java::hash_of gives for the list of components.
    std::size_t hash() const noexcept { return entry_ ? entry_->hash : 0; }

    friend bool operator==(const name_path& a, const name_path& b) noexcept { return a.entry_ == b.entry_; }
    // The lexicographic order of the components.
    friend std::strong_ordering operator<=>(const name_path& a, const name_path& b) noexcept;

    // The hash that a list of components has (that of Java::hash_of on it).
    static std::size_t content_hash(std::span<const std::string_view> components) noexcept;

private:
    static const std::vector<std::string>& no_components() noexcept;
    explicit name_path(const entry* e) noexcept : entry_(e) {}
    static const entry* intern(std::span<const std::string_view> components);

    const entry* entry_ = nullptr;
};

static_assert(std::is_trivially_copyable_v<name_path> && sizeof(name_path) == sizeof(void*));

template <>
struct std::hash<name_path> {
    std::size_t operator()(const name_path& n) const noexcept { return n.hash(); }
};
