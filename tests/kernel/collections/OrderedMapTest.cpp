/*
 * Checks a map that is walked in the order its keys were first added while still being searched by
 * key. The tests follow that order through replacing, erasing, copying and moving, and check that
 * entries keep their addresses when others are added or the map is moved, so pointers to values
 * stay usable.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kernel/collections/OrderedMap.h"

using kernel::OrderedMap;

namespace {

using Keys = std::vector<std::string>;

OrderedMap<std::string, int> Sample() {
    OrderedMap<std::string, int> m;
    // The right side of the assignment is evaluated first, so each value is the size before its
    // key is added: zeta 0, alpha 1, mid 2.
    for (const char* k : {"zeta", "alpha", "mid"}) m[k] = static_cast<int>(m.size());
    return m;
}

}  // namespace

TEST(OrderedMapTest, WalksInTheOrderKeysWereFirstAdded) {
    auto m = Sample();
    EXPECT_EQ(m.Keys(), (Keys{"zeta", "alpha", "mid"}));
    m.insert_or_assign("zeta", 9);
    m["alpha"] = 8;
    EXPECT_FALSE(m.try_emplace("mid", 7).second) << "try_emplace leaves a present key alone";
    EXPECT_EQ(m.Keys(), (Keys{"zeta", "alpha", "mid"})) << "replacing a value keeps its place";
    EXPECT_EQ(m.at("zeta"), 9);
    EXPECT_EQ(m.at("mid"), 2);

    EXPECT_EQ(m.erase("zeta"), 1u);
    EXPECT_EQ(m.erase("zeta"), 0u);
    m["zeta"] = 1;
    EXPECT_EQ(m.Keys(), (Keys{"alpha", "mid", "zeta"})) << "a key erased and added again comes last";
}

TEST(OrderedMapTest, LooksUpTextKeysByViewAndRefusesAbsentKeysInAt) {
    auto m = Sample();
    const std::string text = "alpha-long";
    // The view covers only "alpha" inside a longer text, so the lookup has to respect its length
    // and can't read on to a terminator.
    std::string_view key = std::string_view(text).substr(0, 5);
    ASSERT_NE(m.find(key), m.end());
    EXPECT_EQ(m.find(key)->second, 1);
    EXPECT_TRUE(m.contains("mid"));
    EXPECT_EQ(m.find("none"), m.end());
    EXPECT_THROW(m.at("none"), std::out_of_range);
}

TEST(OrderedMapTest, CopiesAreIndependentAndMovesKeepTheEntriesInPlace) {
    auto m = Sample();
    OrderedMap<std::string, int> copy = m;
    copy["alpha"] = 100;
    copy.erase("zeta");
    EXPECT_EQ(m.at("alpha"), 1);
    EXPECT_EQ(m.Keys(), (Keys{"zeta", "alpha", "mid"}));
    EXPECT_EQ(copy.find("mid")->second, 2) << "the copy's index points at its own entries";

    int* held = &m.at("mid");
    OrderedMap<std::string, int> moved = std::move(m);
    EXPECT_EQ(&moved.at("mid"), held);
    moved["new"] = 5;
    EXPECT_EQ(&moved.at("mid"), held) << "adding entries moves none";
    copy = moved;
    EXPECT_EQ(copy, moved);
}

TEST(OrderedMapTest, ErasingByIteratorWhileWalkingKeepsTheRest) {
    OrderedMap<int, std::string> m{{3, "c"}, {1, "a"}, {2, "b"}};
    // Erasing invalidates the iterator to the erased entry, so the walk goes on from the one erase
    // returns.
    for (auto it = m.begin(); it != m.end();) it = it->first == 1 ? m.erase(it) : std::next(it);
    std::vector<int> keys = m.Keys();
    EXPECT_EQ(keys, (std::vector<int>{3, 2}));
    EXPECT_FALSE(m.contains(1));
    m.clear();
    EXPECT_TRUE(m.empty());
    EXPECT_EQ(m.find(3), m.end());
}
