// A hash map that remembers the order in which its keys were first bound: iteration visits
// the bindings in that order, so whatever reads a table in order gives the same result on
// every run and system. References to values stay valid while the map grows; nothing is
// ever removed.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <unordered_map>
#include <utility>

namespace Dataflow {

template <class K, class V, class Hash = std::hash<K>>
class ordered_map {
public:
    using entry = std::pair<const K, V>;

    // The value bound to the key, or nullptr.
    V* find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const V* find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool contains(const K& key) const { return index_.find(key) != index_.end(); }
    // The value of the key, bound to `value` first when the key has no binding; and whether
    // the binding was made now.
    std::pair<V*, bool> try_emplace(const K& key, V value) {
        auto [it, inserted] = index_.try_emplace(key, entries_.size());
        if (inserted) entries_.emplace_back(key, std::move(value));
        return {&entries_[it->second].second, inserted};
    }
    // The value of the key, bound to a default value first when the key has none.
    V& operator[](const K& key) { return *try_emplace(key, V{}).first; }

    std::size_t size() const noexcept { return entries_.size(); }
    bool empty() const noexcept { return entries_.empty(); }
    void reserve(std::size_t n) { index_.reserve(n); }

    // The bindings in the order in which their keys were first bound.
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::unordered_map<K, std::size_t, Hash> index_;
    std::deque<entry> entries_;
};

}  // namespace Dataflow
