/*
 * Checks Stat, whose value is built in three layers: Character, then Equipped (the base value),
 * then Modified (the current value). Each layer starts from the result of the one below and adds
 * its own modifiers and linkers, so a change low down rebuilds the layers above it. Streams report
 * the current value, and linkers add a share of another stat. The later tests cover linkers and
 * the null stat, which keeps nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "modules/stats/Stat.h"
#include "modules/stats/StatModifierFactory.h"
#include "platform/core/Log.h"

using namespace modules;

namespace {

using L = EStatValueType;

// Every modifier made here has the type MAX_HP, but a Stat does not compare types:
// DeletingWorksByIdentity adds one to an HP stat and it counts.
std::shared_ptr<StatModifier> Parse(const char* text, L layer, bool rounding = false,
                                    bool permanent = false) {
    return StatModifierFactory::Parse(text, &StatType::MAX_HP, permanent, rounding, layer);
}

// Records what a stream emits.
struct Seen {
    std::vector<float> values;
    // The callback keeps a pointer to this object, so a Seen must stay in place and outlive its
    // subscription. The tests declare it before the token, which is therefore destroyed first.
    ValueStream::Subscription Watch(const ValueStream& stream) {
        return stream.Subscribe([this](float v) { values.push_back(v); });
    }
};

}  // namespace

TEST(StatTest, EveryLayerStartsAtTheBaseValue) {
    Stat stat(&StatType::HP, 100);
    EXPECT_EQ(stat.GetValue(L::Character), 100);
    EXPECT_EQ(stat.GetBaseValue(), 100);
    EXPECT_EQ(stat.GetCurrentValue(), 100);
    // Character has no list of modifiers at all, hence null, while the upper layers have lists
    // that start empty.
    EXPECT_EQ(stat.GetModifiers(L::Character), nullptr);
    EXPECT_TRUE(stat.GetModifiers(L::Equipped)->empty());
}

TEST(StatTest, AMultiplierOnEquippedAndAPercentageOnTopOfIt) {
    Stat stat(&StatType::MAX_HP, 100);
    // The product is added to the layer: 100 + 100 * 0.5 = 150. Modified starts from there, so the
    // current value follows.
    stat.AddModifier(Parse("*0.5", L::Equipped));
    EXPECT_EQ(stat.GetBaseValue(), 150);
    EXPECT_EQ(stat.GetCurrentValue(), 150);
    auto percent = Parse("%10", L::Equipped);  // a percentage is always of the Modified layer
    EXPECT_EQ(percent->valueType, L::Modified);
    stat.AddModifier(percent);
    EXPECT_EQ(stat.GetBaseValue(), 150);
    // 10 percent of the 150 below is 15; the base value is left alone.
    EXPECT_EQ(stat.GetCurrentValue(), 165);
    stat.DeleteModifier(percent);
    EXPECT_EQ(stat.GetCurrentValue(), 150);
}

TEST(StatTest, RoundedPercentagesRoundHalvesToTheEvenNeighbour) {
    struct Case {
        float equipped;
        // A quarter of 10 is 2.5 and goes to 2, of 14 is 3.5 and goes to 4, of 18 is 4.5 and goes
        // to 4. 11 gives 2.75, no half, and rounds to 3.
        float applied;
    } cases[] = {{10, 2}, {14, 4}, {18, 4}, {11, 3}};
    for (const auto& c : cases) {
        Stat stat(&StatType::MAX_HP, c.equipped);
        auto rounded = Parse("%25", L::Modified, true);
        stat.AddModifier(rounded);
        // The rounded amount is stored in the modifier itself, so the cast to the concrete type is
        // needed to read it.
        EXPECT_EQ(static_cast<RoundedPercentageStatModifier&>(*rounded).appliedValue, c.applied)
            << c.equipped;
        EXPECT_EQ(stat.GetCurrentValue(), c.equipped + c.applied);
        stat.DeleteModifier(rounded);
        EXPECT_EQ(stat.GetCurrentValue(), c.equipped);
    }
}

TEST(StatTest, DeletingAMultiplierTakesTheProductOfTheLowerLayerOfThatMoment) {
    Stat stat(&StatType::MAX_HP, 100);
    auto half = Parse("*0.5", L::Equipped);
    stat.AddModifier(half);
    // Raising the lowest layer rebuilds Equipped with the multiplier still in it: 200 + 100 = 300.
    stat.SetValue(L::Character, 200);
    EXPECT_EQ(stat.GetBaseValue(), 300);
    // The amount taken off is 200 * 0.5 = 100. Taking off the 50 of the time it was added would
    // leave 250.
    stat.DeleteModifier(half);
    EXPECT_EQ(stat.GetBaseValue(), 200);
    EXPECT_EQ(stat.GetCurrentValue(), 200);
}

TEST(StatTest, PermanentModifiersLiveInTheLayerUntilItIsRebuilt) {
    Stat stat(&StatType::MAX_HP, 100);
    // A permanent modifier changes the layer's value and is not listed, so nothing can apply it
    // again after a rebuild. On Character, which is the start of every rebuild, it therefore
    // lasts.
    stat.AddModifier(Parse("10", L::Character, false, true));  // the character's own value
    stat.AddModifier(Parse("5", L::Equipped, false, true));
    EXPECT_EQ(stat.GetValue(L::Character), 110);
    EXPECT_EQ(stat.GetBaseValue(), 115);
    EXPECT_TRUE(stat.GetModifiers(L::Equipped)->empty());
    stat.ClearModifiers();  // rebuilt from Character: the permanent equipped 5 is gone
    EXPECT_EQ(stat.GetBaseValue(), 110);
    EXPECT_EQ(stat.GetCurrentValue(), 110);
}

TEST(StatTest, ClearingOneLayerClearsItsValuesAndKeepsTheOthers) {
    Stat stat(&StatType::MAX_HP, 100);
    stat.AddModifier(Parse("*0.5", L::Equipped));
    stat.AddModifier(Parse("20", L::Modified));
    EXPECT_EQ(stat.GetCurrentValue(), 170);

    // Equipped falls from 150 to 100, and Modified is built anew on it with its 20 still in force:
    // 120.
    stat.ClearModifiers(L::Equipped);
    EXPECT_EQ(stat.GetBaseValue(), 100);
    EXPECT_EQ(stat.GetCurrentValue(), 120);
    EXPECT_EQ(stat.GetModifiers(L::Modified)->size(), 1u);

    stat.ClearModifiers(L::Modified);
    EXPECT_EQ(stat.GetCurrentValue(), 100);
}

TEST(StatTest, ARebuildNotifiesOnceWhenTheValueChangesAndNeverWhenItStays) {
    Stat stat(&StatType::MAX_HP, 100);
    Seen seen;
    auto token = seen.Watch(stat.SubscribeOnValueChange());
    ASSERT_EQ(seen.values, (std::vector<float>{100}));  // the value at subscription
    stat.AddModifier(Parse("10", L::Modified));
    stat.AddModifier(Parse("20", L::Modified));
    seen.values.clear();

    // "*1" doubles the 100 to 200, and the 10 and 20 are applied again on top. The steps 200 and
    // 210 must not reach subscribers, only the final 230.
    stat.AddModifier(Parse("*1", L::Equipped));  // three modifiers applied again, one change
    EXPECT_EQ(seen.values, (std::vector<float>{230}));
    seen.values.clear();
    stat.AddModifier(Parse("0", L::Equipped));
    // 230 is already the current value, so setting it is no change and emits nothing.
    stat.SetValue(L::Modified, 230);
    EXPECT_TRUE(seen.values.empty());
}

TEST(StatTest, TheDecreaseStreamPassesOnlyValuesBelowTheLastOneSeen) {
    Stat stat(&StatType::HP, 100);
    Seen seen;
    auto token = seen.Watch(stat.OnValueDecreased());
    // Each value is compared with the one before it: 90 is below the starting 100, 95 is a rise,
    // 80 is a drop, 85 a rise. The starting value itself is not emitted.
    for (float v : {90.f, 95.f, 80.f, 85.f}) stat.SetModifiedValue(v);
    EXPECT_EQ(seen.values, (std::vector<float>{90, 80}));

    Seen low;
    // The value at subscription, 85, goes through the predicate as well, so nothing arrives until
    // 40.
    auto lowToken = low.Watch(stat.Where([](float v) { return v < 50; }));
    stat.SetModifiedValue(40);
    stat.SetModifiedValue(60);
    EXPECT_EQ(low.values, (std::vector<float>{40}));
}

TEST(StatTest, AStreamOfAStatThatIsGoneEmitsNothing) {
    ValueStream stream;
    {
        Stat stat(&StatType::HP, 100);
        // The stream is kept beyond the stat's scope. Subscribing later must not reach into the
        // destroyed stat, and not even an initial value comes.
        stream = stat.SubscribeOnValueChange();
    }
    Seen seen;
    auto token = seen.Watch(stream);
    EXPECT_TRUE(seen.values.empty());
}

TEST(StatTest, NullModifiersAndLinkersAreRefusedWithTheirLogLines) {
    platform::CapturingLogSink log;
    Stat stat(&StatType::HP, 100);
    stat.AddModifier(nullptr);
    stat.AddLinker(nullptr);
    stat.RemoveLinker(nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "#Stats# Received modifier is null"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "#Stat# Trying to add a null linker"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "#Stat# Trying to remove a null linker"));
    EXPECT_EQ(stat.GetCurrentValue(), 100);
}

TEST(StatTest, DeletingWorksByIdentity) {
    Stat stat(&StatType::HP, 100);
    auto kept = Parse("10", L::Equipped);
    stat.AddModifier(kept);
    // Both hold the value 10, but deletion looks for the same object, so the stat is left
    // unchanged.
    stat.DeleteModifier(Parse("10", L::Equipped));  // an equal modifier, not the one added
    EXPECT_EQ(stat.GetBaseValue(), 110);
    stat.DeleteModifier(kept);
    EXPECT_EQ(stat.GetBaseValue(), 100);
}

// Linkers are kept by their own layer, so rebuilding never adds them twice.
class StatLinkerTest : public ::testing::Test {
protected:
    // Only the source's share reaches the target; 205 is chosen so that a tenth of it has a
    // fraction.
    std::shared_ptr<Stat> source = std::make_shared<Stat>(&StatType::MAX_HP, 205);
    Stat target{&StatType::MAX_HP, 100};
};

TEST_F(StatLinkerTest, ALinkerAddsTheTruncatedShareOfItsSourceOnItsLayer) {
    auto linker = std::make_shared<RatioBasedLinker>(source, L::Equipped, 0.1f);
    EXPECT_EQ(linker->Value(), 20);  // 20.5 truncated
    target.AddLinker(linker);
    EXPECT_EQ(target.GetBaseValue(), 120);
    EXPECT_EQ(target.GetCurrentValue(), 120);
    EXPECT_EQ(target.GetLinkers(L::Equipped)->size(), 1u);
    EXPECT_TRUE(target.GetLinkers(L::Modified)->empty());
}

TEST_F(StatLinkerTest, RebuildingALayerAppliesItsLinkersOnceEachTime) {
    target.AddLinker(std::make_shared<RatioBasedLinker>(source, L::Equipped, 0.1f));
    target.AddLinker(std::make_shared<RatioBasedLinker>(source, L::Modified, 0.1f));
    // Each pass touches both layers without changing their sums. Equipped stays at 100 + 20 and
    // Modified at 120 + 20; a linker applied twice in a rebuild would add another 20.
    for (int i = 0; i < 5; ++i) {
        target.AddModifier(Parse("0", L::Modified));
        target.AddValue(L::Character, 0);
    }
    EXPECT_EQ(target.GetBaseValue(), 120);
    EXPECT_EQ(target.GetCurrentValue(), 140);
}

TEST_F(StatLinkerTest, RemovingAndClearingLinkersRebuildsWithoutThem) {
    auto equipped = std::make_shared<RatioBasedLinker>(source, L::Equipped, 0.1f);
    auto current = std::make_shared<RatioBasedLinker>(source, L::Modified, 0.5f);
    target.AddLinker(equipped);
    target.AddLinker(current);
    // Linkers read their source when a layer is rebuilt. After the removal Modified is 100 plus
    // half of 300, which makes 250, not half of the former 205.
    source->SetValue(L::Character, 300);  // the removal no longer depends on the source
    target.RemoveLinker(equipped);
    EXPECT_EQ(target.GetBaseValue(), 100);
    EXPECT_EQ(target.GetCurrentValue(), 250);
    target.ClearLinkers();
    EXPECT_EQ(target.GetCurrentValue(), 100);
    target.ClearModifiers();  // linkers are not modifiers
    EXPECT_TRUE(target.GetLinkers(L::Modified)->empty());
}

TEST_F(StatLinkerTest, ALinkerOfTheCharacterLayerIsRefused) {
    platform::CapturingLogSink log;
    // With a ratio of 1 an accepted linker would lift the layer to 305, so 100 shows that it was
    // refused.
    target.AddLinker(std::make_shared<RatioBasedLinker>(source, L::Character, 1));
    EXPECT_EQ(target.GetValue(L::Character), 100);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "#Stat# A linker acts on the Equipped or the Modified layer"));
}

TEST(NullStatTest, HasTypeNoneZeroValuesAndKeepsNothing) {
    const auto& null = Stat::NullStat();
    // The null stat is one shared object, so a modifier that stuck to it would show up wherever a
    // stat is missing.
    null->AddModifier(StatModifierFactory::CreateAddModifier(&StatType::HP, "x", 5, false, L::Modified));
    EXPECT_EQ(null->Type(), &StatType::NONE);
    EXPECT_EQ(null->GetCurrentValue(), 0);
    EXPECT_EQ(null->GetValue(L::Character), 0);
    EXPECT_TRUE(null->SubscribeOnValueChange().empty());
    EXPECT_TRUE(null->OnValueDecreased().empty());
}
