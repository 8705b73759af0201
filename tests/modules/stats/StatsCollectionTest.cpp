/*
 * Checks the collection that holds one Stat per type and hands each modifier to the stat of that
 * modifier's type. Asking for a missing type gives the shared null stat, so callers can read a
 * value of 0 without checking for null first.
 */
#include <gtest/gtest.h>

#include "modules/stats/Stat.h"
#include "modules/stats/StatModifierFactory.h"
#include "modules/stats/StatsCollection.h"

using namespace modules;

TEST(StatsCollectionTest, ModifiersGoToTheStatOfTheirTypeAndOthersAreIgnored) {
    auto hp = std::make_shared<Stat>(&StatType::HP, 50);
    StatsCollection stats{hp};
    auto maxHp =
        StatModifierFactory::CreateAddModifier(&StatType::MAX_HP, "", 10, false, EStatValueType::Equipped);
    auto heal = StatModifierFactory::CreateAddModifier(&StatType::HP, "", 5, false, EStatValueType::Equipped);
    // Only heal finds a stat: 50 + 5 = 55. The MAX_HP modifier has no stat to go to, and the null
    // entry is skipped.
    stats.AddModifierList({maxHp, heal, nullptr});
    EXPECT_EQ(hp->GetCurrentValue(), 55);
    EXPECT_FALSE(stats.HasStat(&StatType::MAX_HP));
    EXPECT_EQ(stats.GetStat(&StatType::MAX_HP), Stat::NullStat());
    EXPECT_EQ(stats.GetStat(&StatType::MAX_HP)->GetCurrentValue(), 0);
    stats.RemoveModifierList({heal, maxHp});
    EXPECT_EQ(hp->GetCurrentValue(), 50);
}

TEST(StatsCollectionTest, StatsAreReplacedByTypeAndWalkedInTheTypesOrder) {
    auto maxHp = std::make_shared<Stat>(&StatType::MAX_HP, 1);
    auto hp = std::make_shared<Stat>(&StatType::HP, 2);
    StatsCollection stats{maxHp, hp};
    // The stats were given with MAX_HP first, but come back in the order of their types.
    ASSERT_EQ(stats.Stats(), (std::vector<StatsCollection::Ptr>{hp, maxHp}));
    auto other = std::make_shared<Stat>(&StatType::HP, 3);
    stats.AddStat(other);
    EXPECT_EQ(stats.size(), 2u);
    EXPECT_EQ(stats.GetStat(&StatType::HP), other);

    other->AddModifier(
        StatModifierFactory::CreateAddModifier(&StatType::HP, "", 4, false, EStatValueType::Modified));
    // Takes off the 4 just added, leaving the stat's own 3.
    stats.ClearModifiersOfStat(&StatType::HP);
    EXPECT_EQ(other->GetCurrentValue(), 3);
    stats.Clear();
    EXPECT_FALSE(stats.HasStat(&StatType::HP));
}
