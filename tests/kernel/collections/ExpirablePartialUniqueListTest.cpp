/*
 * Checks a list of distinct elements that keeps, for each one, the time of its last update and a
 * mark saying whether it is complete or partial. The tests move time by hand through the fixture's
 * clock, and the list works out expiry from that clock whenever it is asked. They also cover what
 * happens to this information when elements are inserted, replaced or removed, and which exception
 * answers a duplicate, an absent element or a bad index.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kernel/collections/ExpirablePartialUniqueList.h"

namespace kernel {
namespace {

struct ManualTime : ITimeProvider {
    int32_t now = 0;
    int32_t Time() const override { return now; }
};

using ::testing::StrEq;
using ::testing::ThrowsMessage;

// The clock is declared before the list because members are built in declaration order and the
// list receives the clock in its initializer. Elements last for 2 units of time.
class ExpirablePartialUniqueListTest : public ::testing::Test {
protected:
    ManualTime time;
    ExpirablePartialUniqueList<int> list{time, 2};
};

TEST_F(ExpirablePartialUniqueListTest, ElementsExpireOnceTheDurationHasPassed) {
    EXPECT_EQ(list.Count(), 0);
    list.Add(1);
    // The time left is last update + duration - now. With the element added at 0, that gives 0 + 2
    // - 5 = -3 at time 5. It counts as expired as soon as nothing is left, at time 2, and the
    // value goes on below zero.
    struct Step {
        int32_t now;
        int32_t timeToExpire;
        bool expired;
    } steps[] = {{0, 2, false}, {1, 1, false}, {2, 0, true}, {5, -3, true}};
    for (const auto& s : steps) {
        time.now = s.now;
        EXPECT_EQ(list.CalculateTimeToExpire(1), s.timeToExpire) << "at " << s.now;
        EXPECT_EQ(list.IsExpired(1), s.expired) << "at " << s.now;
    }
    // Updating restarts the duration from the current time, 5, so the element is fresh again.
    list.SetAsUpdated(1);
    EXPECT_FALSE(list.IsExpired(1));
    EXPECT_EQ(list.LastUpdateTime(1), 5.0f);
}

TEST_F(ExpirablePartialUniqueListTest, NewElementsArePartialUntilMarkedComplete) {
    list.Add(1);
    EXPECT_FALSE(list.IsComplete(1));
    EXPECT_TRUE(list.IsPartial(1));
    list.SetAsComplete(1);
    EXPECT_TRUE(list.IsComplete(1));
    list.SetAsPartial(1);
    EXPECT_TRUE(list.IsPartial(1));
}

TEST_F(ExpirablePartialUniqueListTest, PresentElementsCannotBeAddedAgain) {
    list.Add(1);
    EXPECT_THAT([&] { list.Add(1); },
                ThrowsMessage<DuplicateItemException>(StrEq("Element 1 is already present in list.")));
    EXPECT_THROW(list.Insert(0, 1), DuplicateItemException);
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(ExpirablePartialUniqueListTest, AbsentElementsRaiseOnEveryQuestion) {
    list.Add(1);
    EXPECT_TRUE(list.Remove(1));
    EXPECT_FALSE(list.Remove(1));
    const auto absent =
        ThrowsMessage<ItemNotFoundException>(StrEq("Element 1 is not present in collection."));
    EXPECT_THAT([&] { list.IsExpired(1); }, absent);
    EXPECT_THAT([&] { list.IsComplete(1); }, absent);
    EXPECT_THROW(list.SetAsUpdated(1), ItemNotFoundException);
    EXPECT_THROW(list.LastUpdateTime(1), ItemNotFoundException);
    EXPECT_THROW(list.SetAsComplete(1), ItemNotFoundException);

    ExpirablePartialUniqueList<std::shared_ptr<int>> pointers(time, 2);
    // A null element adds no text to the message, which leaves two spaces in a row.
    EXPECT_THAT([&] { pointers.IsPartial(nullptr); },
                ThrowsMessage<ItemNotFoundException>(StrEq("Element  is not present in collection.")));
}

TEST_F(ExpirablePartialUniqueListTest, BehavesAsAnOrderedList) {
    list.Add(10);
    list.Add(30);
    time.now = 7;
    list.Insert(1, 20);
    EXPECT_EQ(list.LastUpdateTime(20), 7.0f);
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector{10, 20, 30}));
    EXPECT_EQ(list.IndexOf(30), 2);
    EXPECT_EQ(list[1], 20);
    EXPECT_TRUE(list.Contains(10));
    EXPECT_FALSE(list.IsReadOnly());
    std::vector<int> copy(5, 0);
    list.CopyTo(copy, 1);
    EXPECT_EQ(copy, (std::vector{0, 10, 20, 30, 0}));
    // Three elements from index 3 would need slots 3 to 5, and the vector ends at 4.
    EXPECT_THROW(list.CopyTo(copy, 3), std::out_of_range);
    list.RemoveAt(0);
    EXPECT_THROW(list.IsComplete(10), ItemNotFoundException);
    EXPECT_THROW(list.RemoveAt(2), std::out_of_range);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ExpirablePartialUniqueListTest, ReplacingByIndexMovesTheInformation) {
    list.Add(1);
    list.SetAsComplete(1);
    list.Add(2);
    time.now = 9;
    // The new element takes over the mark and the update time of the one it replaces: 5 is
    // complete and dated 0, although the clock reads 9.
    list.Set(0, 5);
    EXPECT_EQ(list[0], 5);
    EXPECT_TRUE(list.IsComplete(5));
    EXPECT_EQ(list.LastUpdateTime(5), 0.0f);
    EXPECT_THROW(list.IsComplete(1), ItemNotFoundException);
    EXPECT_THROW(list.Set(0, 2), DuplicateItemException);  // already at index 1
    EXPECT_EQ(list[0], 5);
    list.Set(1, 2);  // the same element in its own place
    EXPECT_EQ(list.Count(), 2);
}

}  // namespace
}  // namespace kernel
