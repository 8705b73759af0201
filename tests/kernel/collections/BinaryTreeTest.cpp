/*
 * Builds small binary search trees and checks lookup, removal, the errors raised and the count
 * kept alongside the nodes. Most cases start from the same sample tree, whose shape gives a node
 * of each kind to remove. Lookups return a pointer that is null when there is no match, while a
 * failed insert or removal throws.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "kernel/collections/BinaryTree.h"

namespace kernel {
namespace {

// 50 with children 30 (20, 40) and 70 (60, 80), and 65 under 60.
BinaryTree<int> Sample() {
    BinaryTree<int> t;
    // The order of insertion fixes the shape: 50 comes first and becomes the root, and 65 comes
    // last so that it lands under 60.
    for (int v : {50, 30, 70, 20, 40, 60, 80, 65}) t.Insert(v);
    return t;
}

TEST(BinaryTreeTest, InsertsFindsAndKnowsItsEnds) {
    BinaryTree<int> t = Sample();
    EXPECT_EQ(t.Count(), 8);
    EXPECT_EQ(t.root()->data, 50);
    EXPECT_EQ(t.root()->left->data, 30);
    EXPECT_EQ(t.root()->right->left->right->data, 65);
    EXPECT_EQ(*t.Find(65), 65);
    EXPECT_EQ(t.Find(66), nullptr);
    EXPECT_EQ(*t.FindMin(), 20);
    EXPECT_EQ(*t.FindMax(), 80);
    BinaryTree<int> empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.FindMin(), nullptr);
    EXPECT_EQ(empty.FindMax(), nullptr);
}

TEST(BinaryTreeTest, RemovingAnyKindOfNodeLowersTheCountByOne) {
    // Removing the root, which has two children, brings up the smallest value of its right side:
    // from 70 left to 60. The child 65 of that node must be kept, which the loop over the
    // remaining values checks.
    struct Case {
        const char* kind;
        int value;
        int newRoot;
    } cases[] = {{"leaf", 20, 50}, {"one child", 60, 50}, {"two children", 30, 50}, {"the root", 50, 60}};
    for (const auto& c : cases) {
        BinaryTree<int> t = Sample();
        t.Remove(c.value);
        EXPECT_EQ(t.Count(), 7) << c.kind;
        EXPECT_EQ(t.Find(c.value), nullptr) << c.kind;
        EXPECT_EQ(t.root()->data, c.newRoot) << c.kind;
        for (int v : {50, 30, 70, 20, 40, 60, 80, 65})
            if (v != c.value) {
                EXPECT_NE(t.Find(v), nullptr) << c.kind << " lost " << v;
            }
    }
}

TEST(BinaryTreeTest, RemoveMinTakesTheLeftmostEvenAtTheRoot) {
    BinaryTree<int> t;
    // The root 10 has no left child and is itself the minimum. Once it goes, the subtree of 15 and
    // 12 moves up, so 12 is next.
    for (int v : {10, 15, 12}) t.Insert(v);
    t.RemoveMin();  // the root itself
    EXPECT_EQ(t.Count(), 2);
    EXPECT_EQ(*t.FindMin(), 12);
    t.Clear();
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_EQ(t.NodeCount, 0);
    EXPECT_THROW(t.RemoveMin(), ItemNotFoundException);
}

TEST(BinaryTreeTest, DuplicatesAndAbsentElementsRaiseWithTheirText) {
    BinaryTree<std::string> t;
    t.Insert("pear");
    using ::testing::StrEq;
    using ::testing::ThrowsMessage;
    EXPECT_THAT([&] { t.Insert("pear"); },
                ThrowsMessage<DuplicateItemException>(StrEq("Duplicated item pear")));
    EXPECT_THAT([&] { t.Remove("plum"); }, ThrowsMessage<ItemNotFoundException>(StrEq("Not foundplum")));
    // Neither failed call may change the count.
    EXPECT_EQ(t.Count(), 1);
}

TEST(BinaryTreeTest, ALongOneSidedTreeIsBuiltAndDestroyedWithoutRecursion) {
    BinaryTree<int> t;
    // Rising values form a chain to the right, 20000 nodes deep, where a call per node could
    // exhaust the stack. The destructor at the end of the test is part of the check.
    for (int i = 0; i < 20000; ++i) t.Insert(i);
    EXPECT_EQ(t.Count(), 20000);
    EXPECT_EQ(*t.FindMax(), 19999);
}

}  // namespace
}  // namespace kernel
