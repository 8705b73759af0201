/*
 * Checks a comparer that answers 1 for equal keys instead of 0, so entries with the same key can
 * stand side by side.
 */
#include "game/model/DuplicateKeyComparer.h"

#include <gtest/gtest.h>

#include <string>

TEST(DuplicateKeyComparerTest, EqualKeysCompareAsGreaterSoANewOneGoesAfter) {
    quorvanta::DuplicateKeyComparer<int> ints;
    EXPECT_EQ(ints.Compare(1, 2), -1);
    EXPECT_EQ(ints.Compare(2, 1), 1);
    EXPECT_EQ(ints.Compare(2, 2), 1);
    quorvanta::DuplicateKeyComparer<std::string> texts;
    EXPECT_EQ(texts.Compare("a", "b"), -1);
    EXPECT_EQ(texts.Compare("a", "a"), 1);
}
