// The insertion-ordered map that every table written out in order is kept in.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "toolkit/ordered_map.hpp"

namespace {

using map = Toolkit::ordered_map<std::string, int>;

std::vector<std::pair<std::string, int>> bindings(const map& m) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& [k, v] : m) out.emplace_back(k, v);
    return out;
}

TEST(OrderedMapTest, KeysKeepTheOrderOfTheirFirstBinding) {
    map m;
    // Enough keys that the hash table rehashes: neither order nor references may move.
    for (int k = 0; k < 200; ++k) m.try_emplace("k" + std::to_string(199 - k), k);
    m.replace("k150", -1);                         // in place
    EXPECT_FALSE(m.try_emplace("k100", 7).second);  // a bound key keeps its value
    m["new"] += 5;
    m.erase("k199");
    m.erase("absent");
    m.try_emplace("k199", 42);  // bound again: last
    EXPECT_EQ(m.size(), 201u);
    const auto b = bindings(m);
    EXPECT_EQ(b.front(), (std::pair<std::string, int>{"k198", 1}));
    EXPECT_EQ(b[48], (std::pair<std::string, int>{"k150", -1}));
    EXPECT_EQ(b[98], (std::pair<std::string, int>{"k100", 99}));
    EXPECT_EQ(b[199], (std::pair<std::string, int>{"new", 5}));
    EXPECT_EQ(b[200], (std::pair<std::string, int>{"k199", 42}));
    int* kept = m.find("k0");
    m.erase("k1");
    EXPECT_EQ(kept, m.find("k0"));

    // A copy keeps the order; it owns its own values.
    map copy = m;
    EXPECT_EQ(bindings(copy), bindings(m));
    *copy.find("k0") = 1000;
    EXPECT_EQ(*m.find("k0"), 199);
    map moved = std::move(copy);
    EXPECT_EQ(*moved.find("k0"), 1000);
    EXPECT_EQ(bindings(moved).back().first, "k199");
}

}  // namespace
