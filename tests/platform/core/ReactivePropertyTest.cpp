/*
 * Checks when observers of an integer property are called: on subscribing, on a change of value,
 * and no longer once their token is gone.
 */
#include "platform/core/ReactiveProperty.h"

#include <gtest/gtest.h>

#include <vector>

using platform::IntReactiveProperty;

TEST(ReactivePropertyTest, ObserversGetTheCurrentValueThenEveryChange) {
    IntReactiveProperty p(4);
    std::vector<int> seen;
    auto s = p.Subscribe([&](const int& v) { seen.push_back(v); });
    p.SetValue(5);
    p.SetValue(5);
    p.SetValue(6);
    EXPECT_EQ(seen, (std::vector<int>{4, 5, 6})) << "an equal value notifies nobody";
}

TEST(ReactivePropertyTest, ASubscriptionEndsWithItsToken) {
    IntReactiveProperty p;
    int calls = 0;
    {
        auto s = p.Subscribe([&](const int&) { ++calls; });
        p.SetValue(1);
    }
    p.SetValue(2);
    // One call came from subscribing and one from SetValue(1); the token had ended before
    // SetValue(2).
    EXPECT_EQ(calls, 2);
    auto kept = p.Subscribe([&](const int&) { ++calls; });
    {
        IntReactiveProperty gone;
        auto outlives = gone.Subscribe([](const int&) {});
        (void)outlives;
    }
    EXPECT_EQ(calls, 3);
}

TEST(ReactivePropertyTest, AnObserverMayUnsubscribeWhileNotified) {
    IntReactiveProperty p;
    IntReactiveProperty::Subscription s;
    int calls = 0;
    // The first call happens inside Subscribe, before s holds the token, so the observer disposes
    // only when it sees 1.
    s = p.Subscribe([&](const int& v) {
        ++calls;
        if (v == 1) s.Dispose();
    });
    p.SetValue(1);
    p.SetValue(2);
    EXPECT_EQ(calls, 2);
}
