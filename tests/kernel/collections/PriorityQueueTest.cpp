/*
 * Checks a priority queue ordered by a compare function given at construction, where a negative
 * result puts the first argument ahead. The tests cover the order of removal, how the number of
 * slots grows, and the operations that read or copy the queue without consuming it. They also fix
 * how an empty queue answers: Dequeue returns nothing, while Peek throws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kernel/collections/PriorityQueue.h"

namespace kernel {
namespace {

// Subtraction is enough for the small numbers used here; operands far apart, such as a large
// positive and a large negative one, would overflow.
int Numeric(const int& a, const int& b) {
    return a - b;
}

TEST(PriorityQueueTest, DequeuesInCompareOrderThenNone) {
    struct Case {
        std::vector<int> in;
        std::vector<int> out;
    } cases[] = {
        {{5, 3, 8, 3}, {3, 3, 5, 8}},
        {{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7}},
        {{9, 8, 7, 6, 5, 4, 3, 2, 1}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {{4, 4, 4}, {4, 4, 4}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        PriorityQueue<int> q(Numeric, 10);
        q.EnqueueArray(c.in);
        std::vector<int> out;
        while (!q.IsEmpty()) out.push_back(*q.Dequeue());
        EXPECT_EQ(out, c.out);
        EXPECT_EQ(q.Dequeue(), std::nullopt);
        EXPECT_EQ(q.length(), 0);
    }
}

TEST(PriorityQueueTest, EqualElementsPassEachOtherOnlyWhenStrictlyLower) {
    // Popups compare by priority only; the first of two equal ones enqueued stays on top.
    using Popup = std::pair<int, std::string>;
    PriorityQueue<Popup> q([](const Popup& a, const Popup& b) { return a.first - b.first; }, 10);
    // The urgent element comes last but passes both others. "second" compares as 0 with "first",
    // which is not strictly lower, so it stays behind.
    q.Enqueue({1, "first"}).Enqueue({1, "second"}).Enqueue({0, "urgent"});
    EXPECT_EQ(q.Peek().second, "urgent");
    q.Dequeue();
    EXPECT_EQ(q.Peek().second, "first");
}

// There is one slot more than the elements need, and a queue grows by one when an element would
// use up the spare. From 1 slot, the first element gives 2 and the fifth gives 6. With 10 slots,
// nine elements fit and the tenth raises the count to 11.
TEST(PriorityQueueTest, GrowsByOneSlotOnceFull) {
    PriorityQueue<int> q(Numeric, 1);
    EXPECT_EQ(q.SlotCount(), 1);
    q.Enqueue(7);
    EXPECT_EQ(q.SlotCount(), 2);
    for (int i = 2; i <= 5; ++i) {
        q.Enqueue(i);
        EXPECT_EQ(q.SlotCount(), i + 1);
    }
    PriorityQueue<int> popups(Numeric, 10);
    for (int i = 0; i < 9; ++i) popups.Enqueue(i);
    EXPECT_EQ(popups.SlotCount(), 10);
    popups.Enqueue(9);  // the tenth element
    EXPECT_EQ(popups.SlotCount(), 11);
}

TEST(PriorityQueueTest, ToStringAndToArrayLeaveTheQueueAsItWas) {
    PriorityQueue<int> q(Numeric, 4);
    q.Enqueue(2).Enqueue(1);
    EXPECT_EQ(q.ToString(), "[1,2]");
    EXPECT_EQ(q.length(), 2);
    EXPECT_EQ(q.ToArray(), (std::vector{1, 2}));
    EXPECT_EQ(PriorityQueue<int>(Numeric, 1).ToString(), "[]");

    PriorityQueue<std::shared_ptr<int>> pointers(
        [](const std::shared_ptr<int>& a, const std::shared_ptr<int>& b) {
            // Null counts as -1, so it comes out ahead of 4.
            return (a ? *a : -1) - (b ? *b : -1);
        },
        3);
    pointers.Enqueue(std::make_shared<int>(4)).Enqueue(nullptr);
    EXPECT_EQ(pointers.ToString(), "[,4]");  // none gives empty text
}

TEST(PriorityQueueTest, CloneIsIndependent) {
    PriorityQueue<int> q(Numeric, 3);
    q.EnqueueArray(std::vector{3, 1, 2});
    PriorityQueue<int> copy = q.Clone();
    EXPECT_EQ(copy.SlotCount(), q.SlotCount());
    // Taking from the copy must leave the original with its three elements and its front.
    copy.Dequeue();
    EXPECT_EQ(copy.length(), 2);
    EXPECT_EQ(q.length(), 3);
    EXPECT_EQ(q.Peek(), 1);
}

TEST(PriorityQueueTest, ClearEmptiesAndTheQueueStaysUsable) {
    PriorityQueue<int> q(Numeric, 2);
    q.EnqueueArray(std::vector{5, 6, 7});
    q.Clear();
    EXPECT_EQ(q.length(), 0);
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_EQ(q.Dequeue(), std::nullopt);
    q.Enqueue(4);
    EXPECT_EQ(q.ToString(), "[4]");
}

TEST(PriorityQueueTest, MisuseIsReportedWithWhatToDo) {
    EXPECT_THROW(PriorityQueue<int>(Numeric, 0), std::invalid_argument);
    PriorityQueue<int> q(Numeric, 2);
    EXPECT_THROW(q.Peek(), std::logic_error);
    // Unlike Clear, after which elements can be enqueued again, Dispose ends the use of the queue.
    q.Dispose();
    EXPECT_THROW(q.Enqueue(1), std::logic_error);
}

}  // namespace
}  // namespace kernel
