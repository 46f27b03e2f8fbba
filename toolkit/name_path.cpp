/*
 * Interns class names: each distinct list of components gets one entry in a process-wide table of
 * 64 locked shards, and a name_path holds only that entry's pointer. Constructors turn components
 * into string views, content_hash hashes them, and find_or_add returns the stored entry or adds
 * one under the shard's lock, so equal names share a pointer. The empty name is the null pointer
 * and never enters the table.
 */
#include "toolkit/name_path.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <mutex>

namespace {

// The shared table of names: shards chosen by the hash, each an open-addressing table of
// entries under its own mutex, so that threads interning different names rarely wait.
// The table and its entries are never freed: a name_path stays valid for the whole process.
class name_table {
public:
    const name_path::entry* find_or_add(std::span<const std::string_view> components, std::size_t hash) {
        // The shard comes from the hash shifted right by 7, while the probe below starts at its
        // low bits.
        shard& s = shards_[(hash >> 7) % shard_count];
        // Lookup and insertion hold the same lock, so two threads adding one name get one entry.
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.slots.empty()) {
            std::size_t mask = s.slots.size() - 1;
            // Linear probing: the shard is never more than half full, so a null slot always ends
            // the loop.
            for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
                const name_path::entry* e = s.slots[i];
                if (e == nullptr) break;
                if (e->hash == hash && same(e->components, components)) return e;
            }
        }
        // Keeps the used slots at most half of all slots: an empty shard grows to 64, and the 33rd
        // entry doubles 64 to 128.
        if ((s.used + 1) * 2 > s.slots.size()) grow(s);
        // Entries are never freed or removed, so probing needs no deleted markers and pointers
        // stay valid.
        auto* e = new name_path::entry{std::vector<std::string>(components.begin(), components.end()), hash};
        place(s.slots, e);
        s.used += 1;
        return e;
    }

private:
    static constexpr std::size_t shard_count = 64;

    struct shard {
        std::mutex mutex;
        std::vector<const name_path::entry*> slots;  // a power of two in size, or empty
        std::size_t used = 0;
    };

    static bool same(const std::vector<std::string>& a, std::span<const std::string_view> b) noexcept {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const std::string& x, std::string_view y) { return std::string_view(x) == y; });
    }

    static void place(std::vector<const name_path::entry*>& slots, const name_path::entry* e) {
        std::size_t mask = slots.size() - 1;
        std::size_t i = e->hash & mask;
        while (slots[i] != nullptr) i = (i + 1) & mask;
        slots[i] = e;
    }

    static void grow(shard& s) {
        std::vector<const name_path::entry*> bigger(s.slots.empty() ? 64 : s.slots.size() * 2, nullptr);
        for (const name_path::entry* e : s.slots)
            if (e != nullptr) place(bigger, e);
        s.slots.swap(bigger);
    }

    std::array<shard, shard_count> shards_;
};

name_table& table() {
    // Never destroyed, so names stay usable while static objects are torn down.
    static name_table* t = new name_table;
    return *t;
}

// Views of the components of a list, kept on the stack for names of usual depth.
template <class F>
auto with_views(const std::vector<std::string>& components, F&& f) {
    constexpr std::size_t inline_count = 16;
    // Up to 16 components take views in a stack array; deeper names use a vector.
    if (components.size() <= inline_count) {
        std::array<std::string_view, inline_count> views;
        for (std::size_t i = 0; i < components.size(); ++i) views[i] = components[i];
        return f(std::span<const std::string_view>(views.data(), components.size()));
    }
    std::vector<std::string_view> views(components.begin(), components.end());
    return f(std::span<const std::string_view>(views));
}

}  // namespace

std::size_t name_path::content_hash(std::span<const std::string_view> components) noexcept {
    // Starts from the count and mixes each component as Java::hash_mix does, giving the value
    // hash_of gives a vector of strings.
    std::size_t seed = components.size();
    for (std::string_view c : components)
        seed ^= std::hash<std::string_view>{}(c) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return seed;
}

const name_path::entry* name_path::intern(std::span<const std::string_view> components) {
    // The empty name is the null entry.
    if (components.empty()) return nullptr;
    return table().find_or_add(components, content_hash(components));
}

name_path name_path::of_parts(std::span<const std::string_view> components) {
    return name_path(intern(components));
}

name_path::name_path(const std::vector<std::string>& components)
    : entry_(with_views(components, [](std::span<const std::string_view> v) { return intern(v); })) {}

// Copies the components into a new entry, as the const& form does.
name_path::name_path(std::vector<std::string>&& components) : name_path(static_cast<const std::vector<std::string>&>(components)) {}

name_path::name_path(std::initializer_list<std::string> components)
    : name_path(std::vector<std::string>(components)) {}

const std::vector<std::string>& name_path::no_components() noexcept {
    static const std::vector<std::string> none;
    return none;
}

std::strong_ordering operator<=>(const name_path& a, const name_path& b) noexcept {
    // Interning makes equal pointers mean equal names, so the walk runs only for different names
    // and never yields equal.
    if (a.entry_ == b.entry_) return std::strong_ordering::equal;
    // An empty name has no components and orders before every other name.
    return std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end(),
                                                  [](const std::string& x, const std::string& y) { return x.compare(y) <=> 0; });
}
