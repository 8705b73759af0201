/*
 * Checks a first-in, first-out queue that can also drop an element from its middle without
 * disturbing the order of the rest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/collections/LinkedQueue.h"

namespace kernel {
namespace {

TEST(LinkedQueueTest, FirstInFirstOutWithRemovalFromTheMiddle) {
    LinkedQueue<std::string> q;
    for (const char* s : {"a", "b", "c", "b"}) q.Enqueue(s);
    EXPECT_EQ(q.Count(), 4);
    EXPECT_TRUE(q.Remove("b"));  // the first equal one
    EXPECT_FALSE(q.Remove("z"));
    EXPECT_EQ(std::vector<std::string>(q.begin(), q.end()), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(q.Peek(), "a");
    EXPECT_EQ(q.Dequeue(), "a");
    EXPECT_EQ(q.Dequeue(), "c");
    EXPECT_EQ(q.Count(), 1);
    q.Clear();
    EXPECT_EQ(q.Count(), 0);
}

// Both calls throw, so an empty queue can't be mistaken for one holding a default value.
TEST(LinkedQueueTest, EmptyQueueHasNoFront) {
    LinkedQueue<int> q;
    EXPECT_THROW(q.Dequeue(), std::logic_error);
    EXPECT_THROW(q.Peek(), std::logic_error);
}

}  // namespace
}  // namespace kernel
