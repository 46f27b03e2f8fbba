// A hash map that remembers the order in which its keys were first bound: iteration visits
// the bindings in that order, so whatever reads a table in order gives the same bytes on
// every run and system. Replacing a value keeps its key's place; a key that is erased and
// bound again goes last. References to values stay valid while the map grows and when other
// keys are erased.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Toolkit {

template <class K, class V, class Hash = std::hash<K>>
class ordered_map {
public:
    using value_type = std::pair<const K, V>;

    ordered_map() = default;
    ordered_map(ordered_map&&) noexcept = default;
    ordered_map& operator=(ordered_map&&) noexcept = default;
    // A copy keeps the order of the keys.
    ordered_map(const ordered_map& other) {
        reserve(other.size());
        for (const value_type& e : other) try_emplace(e.first, e.second);
    }
    ordered_map& operator=(const ordered_map& other) {
        if (this != &other) {
            ordered_map copy(other);
            *this = std::move(copy);
        }
        return *this;
    }

    // The value bound to the key, or nullptr.
    V* find(const K& key) {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it->second;
    }
    const V* find(const K& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it->second;
    }
    bool contains(const K& key) const { return map_.find(key) != map_.end(); }
    // The value of the key, bound to `value` first when the key has no binding; and whether
    // the binding was made now.
    std::pair<V*, bool> try_emplace(const K& key, V value) {
        auto [it, inserted] = map_.try_emplace(key, std::move(value));
        if (inserted) order_.push_back(&*it);
        return {&it->second, inserted};
    }
    // The value of the key, bound to a default value first when the key has none.
    V& operator[](const K& key) { return *try_emplace(key, V{}).first; }
    // Binds the key to the value, replacing (in place) the value it had.
    void replace(const K& key, V value) {
        auto [it, inserted] = map_.try_emplace(key, std::move(value));
        if (inserted)
            order_.push_back(&*it);
        else
            it->second = std::move(value);
    }
    // Removes the key's binding, if it has one.
    void erase(const K& key) {
        auto it = map_.find(key);
        if (it == map_.end()) return;
        order_.erase(std::find(order_.begin(), order_.end(), &*it));
        map_.erase(it);
    }

    std::size_t size() const noexcept { return order_.size(); }
    bool empty() const noexcept { return order_.empty(); }
    void reserve(std::size_t n) {
        map_.reserve(n);
        order_.reserve(n);
    }

    // The bindings in the order in which their keys were first bound.
    template <class Entry>
    class basic_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::remove_const_t<Entry>;
        using difference_type = std::ptrdiff_t;
        using pointer = Entry*;
        using reference = Entry&;
        using base = typename std::vector<std::pair<const K, V>*>::const_iterator;
        explicit basic_iterator(base at) : at_(at) {}
        Entry& operator*() const { return **at_; }
        Entry* operator->() const { return *at_; }
        basic_iterator& operator++() {
            ++at_;
            return *this;
        }
        basic_iterator operator++(int) {
            basic_iterator was = *this;
            ++at_;
            return was;
        }
        bool operator==(const basic_iterator& o) const { return at_ == o.at_; }
        bool operator!=(const basic_iterator& o) const { return at_ != o.at_; }

    private:
        base at_;
    };
    using iterator = basic_iterator<value_type>;
    using const_iterator = basic_iterator<const value_type>;
    iterator begin() { return iterator(order_.cbegin()); }
    iterator end() { return iterator(order_.cend()); }
    const_iterator begin() const { return const_iterator(order_.cbegin()); }
    const_iterator end() const { return const_iterator(order_.cend()); }

private:
    std::unordered_map<K, V, Hash> map_;
    std::vector<value_type*> order_;
};

}  // namespace Toolkit
