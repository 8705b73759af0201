/*
 * Checks the lockers, decorators around a Stat that keep its current value within bounds while
 * modifiers are added. A locker projects the value an add or multiply modifier would give; if that
 * passes a bound, the stat receives a substitute that only reaches the bound. The locker remembers
 * which original a substitute stands for, so callers delete with the modifier they added.
 */
#include <gtest/gtest.h>

#include "modules/stats/Stat.h"
#include "modules/stats/StatLockers.h"
#include "modules/stats/StatModifierFactory.h"

using namespace modules;

namespace {

using L = EStatValueType;

StatModifierFactory::Ptr Add(float value) {
    return StatModifierFactory::CreateAddModifier(&StatType::HP, "hit", value, false, L::Modified);
}

// A stat of base value 100 whose current value is `current`.
std::shared_ptr<Stat> StatAt(float current) {
    // Only the Modified layer is set, without a modifier, so the base value stays 100 and serves
    // as the upper bound.
    auto stat = std::make_shared<Stat>(&StatType::HP, 100);
    stat->SetModifiedValue(current);
    return stat;
}

}  // namespace

TEST(StatLockersTest, MaxAndMinReplacesWhatWouldPassEitherBound) {
    auto stat = StatAt(80);
    MaxAndMinStatLockerDecorator locker(stat);
    auto heal = Add(30);
    locker.AddModifier(heal);
    EXPECT_EQ(locker.GetCurrentValue(), 100);
    ASSERT_EQ(stat->GetModifiers(L::Modified)->size(), 1u);
    const auto& substitute = stat->GetModifiers(L::Modified)->front();
    EXPECT_NE(substitute, heal);
    // 80 + 30 would be 110, so the substitute carries 100 - 80 = 20 and keeps the ID of the
    // original.
    EXPECT_EQ(substitute->value, 20);
    EXPECT_EQ(substitute->ID, "hit");
    // The stat never held this object; the locker has to translate it to its substitute.
    locker.DeleteModifier(heal);
    EXPECT_TRUE(stat->GetModifiers(L::Modified)->empty());

    auto fresh = StatAt(80);
    MaxAndMinStatLockerDecorator floor(fresh);
    floor.AddModifier(Add(-120));
    EXPECT_EQ(floor.GetCurrentValue(), 0);
    EXPECT_EQ(fresh->GetModifiers(L::Modified)->front()->value, -80);
}

TEST(StatLockersTest, MinAndMaxLockersEachKeepTheirOwnBound) {
    auto low = StatAt(25);
    MinStatLockerDecorator min(low, 10);
    min.AddModifier(Add(-20));
    EXPECT_EQ(min.GetCurrentValue(), 10);
    // 25 - 20 would be 5, under the minimum of 10, so 10 - 25 = -15 is applied.
    EXPECT_EQ(low->GetModifiers(L::Modified)->front()->value, -15);

    auto high = StatAt(90);
    MaxStatLockerDecorator max(high);
    max.AddModifier(StatModifierFactory::CreateMultModifier(&StatType::HP, "", 0.5f, false, L::Modified));
    EXPECT_EQ(max.GetCurrentValue(), 100);  // 90 + 45 projected, held at the base value
    max.AddModifier(Add(-30));              // within the bound: unchanged
    EXPECT_EQ(max.GetCurrentValue(), 70);
}

TEST(StatLockersTest, TheSameModifierTwiceRecordsTwoSubstitutesAndDeletingItRemovesBoth) {
    auto stat = StatAt(95);
    MaxStatLockerDecorator locker(stat);
    auto heal = Add(10);
    locker.AddModifier(heal);
    // The first call used up the 5 that were left below 100. The second has nothing to add, yet
    // its substitute is recorded as well.
    locker.AddModifier(heal);
    EXPECT_EQ(stat->GetModifiers(L::Modified)->size(), 2u);
    locker.DeleteModifier(heal);
    EXPECT_TRUE(stat->GetModifiers(L::Modified)->empty());
}

TEST(StatLockersTest, AModifierPassedOnUnchangedCanBeDeletedThroughTheLocker) {
    auto stat = StatAt(50);
    MaxAndMinStatLockerDecorator locker(stat);
    auto hit = Add(-10);
    locker.AddModifier(hit);
    EXPECT_EQ(stat->GetModifiers(L::Modified)->front(), hit);
    locker.DeleteModifier(hit);
    EXPECT_TRUE(stat->GetModifiers(L::Modified)->empty());
}

TEST(StatLockersTest, PercentagesAreNotProjected) {
    auto stat = StatAt(100);
    MaxStatLockerDecorator locker(stat);
    // 50 percent of 100 takes the value to 150, past the bound of 100, and is passed on all the
    // same.
    locker.AddModifier(StatModifierFactory::Parse("%50", &StatType::HP, false, false, L::Modified));
    EXPECT_EQ(locker.GetCurrentValue(), 150);
    EXPECT_EQ(locker.Type(), &StatType::HP);
    EXPECT_EQ(locker.GetBaseValue(), 100);
}
