// The observable flag set.
#include "world/map/BitState.h"

#include <gtest/gtest.h>

namespace {

using quorvanta::BitState;

TEST(BitStateTest, ResizingKeepsTheLeadingBitsAndPrintsThem) {
    // The flag count is fixed here and each flag starts off, hence four zeros before anything is
    // set.
    BitState bits(4);
    EXPECT_EQ(bits.ToString(), "[0,0,0,0]");
    bits.SetActiveDirect(1, true);
    bits.SetActiveDirect(3, true);
    EXPECT_EQ(bits.ToString(), "[0,1,0,1]");
    // Shrinking to 2 discards bit 3 for good, so growing back to 4 fills the new places with zeros
    // instead of bringing that bit back.
    bits.Resize(2);
    EXPECT_EQ(bits.ToString(), "[0,1]");
    bits.Resize(4);
    EXPECT_EQ(bits.ToString(), "[0,1,0,0]");
    EXPECT_EQ(BitState().ToString(), "[]");
}

TEST(BitStateTest, ObserversHearEveryChangeButNotAnUnchangedBit) {
    BitState bits(3);
    int notices = 0;
    auto subscription = bits.active.Subscribe([&](const std::vector<bool>&) { ++notices; });
    // Subscribing already calls the handler once, so the counter restarts here and later totals
    // count changes only.
    notices = 0;  // the current value, given at once
    bits.SetActiveDirect(0, false);
    EXPECT_EQ(notices, 0);
    bits.SetActiveDirect(0, true);
    EXPECT_EQ(notices, 1);
    bits.ToggleActiveDirect(2);
    EXPECT_EQ(notices, 2);
    EXPECT_TRUE(bits.GetActiveDirect(2));
    bits.Clear();
    EXPECT_EQ(notices, 3);
    EXPECT_EQ(bits.ToString(), "[0,0,0]");
    bits.Clear();  // forced even when nothing changes
    EXPECT_EQ(notices, 4);
    // Asking for the size already held changes nothing and notifies nobody.
    bits.Resize(3);
    EXPECT_EQ(notices, 4);
    bits.Resize(5);
    EXPECT_EQ(notices, 6);  // replaced, then the kept bits copied back
}

TEST(BitStateTest, FiltersAskWhetherTheirBitsAreAllOnOrAllOff) {
    BitState bits(4), filter(4), none(4);
    bits.SetActiveDirect(0, true);
    bits.SetActiveDirect(2, true);
    struct Case {
        std::vector<int> filterOn;
        bool allOn, allOff;
    };
    // With bits 0 and 2 on, filter {0, 1} meets one lit and one unlit bit, so both questions fail.
    // An empty filter asks about no bits, so both hold.
    for (const Case& c : {Case{{}, true, true}, Case{{0}, true, false}, Case{{0, 2}, true, false},
                          Case{{0, 1}, false, false}, Case{{1, 3}, false, true}}) {
        filter.Clear();
        for (int i : c.filterOn) filter.SetActiveDirect(i, true);
        SCOPED_TRACE(filter.ToString());
        EXPECT_EQ(bits.AreAllOn(filter), c.allOn);
        EXPECT_EQ(bits.AreAllOff(filter), c.allOff);
    }
    EXPECT_TRUE(none.AreAllOn(none));
    EXPECT_TRUE(none.AreAllOff(none));
}

TEST(BitStateTest, ABitOutsideTheCountIsAMistake) {
    BitState bits(2);
    // Two bits have indexes 0 and 1, so the count itself is already out of range.
    EXPECT_THROW(bits.SetActiveDirect(2, true), std::out_of_range);
    EXPECT_THROW(bits.GetActiveDirect(-1), std::out_of_range);
}

}  // namespace
