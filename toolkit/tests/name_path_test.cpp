/*
 * Tests name_path, an interned sequence of string components. Equal component lists share one
 * entry, visible as the same data() pointer. Names compare in the order of their component vectors
 * and hash as Java::hash_of does on the components. The last test interns the same names from
 * several threads at once and checks that every thread ends up with the same entries.
 */
#include "toolkit/name_path.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "toolkit/assembler/descriptors.hpp"
#include "toolkit/java/values.hpp"

namespace {

using components = std::vector<std::string>;

TEST(NamePathTest, EqualComponentsGiveTheSameNameAndTheEmptyNameIsTheDefault) {
    const name_path a{"java", "lang", "Object"};
    const name_path b(components{"java", "lang", "Object"});
    EXPECT_EQ(a, b);
    // Equal data() pointers show both constructions found one interned entry rather than making
    // two.
    EXPECT_EQ(a.data(), b.data());  // one entry for both
    EXPECT_EQ(a, Assembler::split_class_name("java/lang/Object"));
    EXPECT_EQ(a, Assembler::split_class_name("java.lang.Obj ect"));
    EXPECT_NE(a, (name_path{"java", "lang", "Objec"}));

    const name_path none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.size(), 0u);
    EXPECT_EQ(none.begin(), none.end());
    EXPECT_EQ(none, name_path(components{}));
    EXPECT_TRUE(none.components().empty());
    // One empty component is a name, not the empty name.
    const name_path blank = Assembler::split_class_name("");
    EXPECT_EQ(blank.size(), 1u);
    EXPECT_NE(blank, none);

    EXPECT_EQ(a.size(), 3u);
    EXPECT_EQ(a.front(), "java");
    EXPECT_EQ(a.back(), "Object");
    EXPECT_EQ(a[1], "lang");
    EXPECT_EQ(components(a.begin(), a.end()), (components{"java", "lang", "Object"}));
}

TEST(NamePathTest, OrderIsThatOfTheComponentLists) {
    // Shift_JIS bytes order above ASCII (as unsigned bytes), a prefix before its extensions.
    const std::vector<components> lists = {
        {}, {""}, {"a"}, {"a", ""}, {"a", "b"}, {"ab"}, {"B"}, {"\x82\xa0"}, {"a", "\x82\xa0"}, {"z", "a", "b"},
    };
    for (const auto& x : lists) {
        for (const auto& y : lists) {
            const name_path nx(x), ny(y);
            // Every pair is compared through name_path and through std::vector, so the three-way
            // result, < and == must all match lexicographic component order.
            EXPECT_EQ(nx <=> ny, x <=> y) << ::testing::PrintToString(x) << " " << ::testing::PrintToString(y);
            EXPECT_EQ(nx < ny, x < y);
            EXPECT_EQ(nx == ny, x == y);
        }
    }
}

TEST(NamePathTest, HashIsThatOfTheComponentsNotOfTheEntry) {
    for (const components& c : {components{}, components{"Main"}, components{"java", "util", "Vector"},
                                components{"", "x", "\x83\x41"}}) {
        // Both hashes are computed from the components, so each must equal Java::hash_of on the
        // plain vector.
        EXPECT_EQ(std::hash<name_path>{}(name_path(c)), Java::hash_of(c));
        EXPECT_EQ(Java::hash_of(name_path(c)), Java::hash_of(c));
    }
}

TEST(NamePathTest, ThreadsInterningTheSameNamesShareEntries) {
    constexpr int threads = 8, names = 2000;
    std::vector<std::vector<name_path>> made(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([t, &made] {
            for (int i = 0; i < names; ++i) {
                // Each thread walks the names in its own order.
                const int k = (i * 7 + t * 311) % names;
                made[t].push_back(name_path{"threads", "p" + std::to_string(k % 13), "C" + std::to_string(k)});
            }
            // Sorting gives every thread's names the same order, so they can be compared index by
            // index.
            std::sort(made[t].begin(), made[t].end());
        });
    }
    for (auto& w : workers) w.join();
    for (int t = 1; t < threads; ++t) {
        ASSERT_EQ(made[t].size(), made[0].size());
        for (std::size_t i = 0; i < made[0].size(); ++i) {
            EXPECT_EQ(made[t][i], made[0][i]);
            // Equal pointers across threads show that concurrent interning never made two entries
            // for one name.
            EXPECT_EQ(made[t][i].data(), made[0][i].data());
        }
    }
    // Each k gives a distinct name, so the set holds exactly 2000.
    EXPECT_EQ(std::set<name_path>(made[0].begin(), made[0].end()).size(), static_cast<std::size_t>(names));
}

}  // namespace
