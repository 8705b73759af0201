/*
 * Checks how item texts and the Create functions become modifier objects. The first character of a
 * text picks the kind: "*" a multiplier, "%" a percentage, and a number with or without a sign an
 * addition. Text that does not parse in full yields the shared null modifier, so a caller always
 * gets an object.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "modules/stats/StatModifierFactory.h"

using namespace modules;

TEST(StatModifierFactoryTest, ParsesTheTextsOfItems) {
    using L = EStatValueType;
    struct Case {
        const char* text;
        bool rounding;
        // A reference, because std::type_info cannot be copied.
        const std::type_info& kind;
        float value;
        L layer;
    } cases[] = {
        {"20", false, typeid(AddStatModifier), 20, L::Equipped},
        {"-5.5", false, typeid(AddStatModifier), -5.5f, L::Equipped},
        {"+3", false, typeid(AddStatModifier), 3, L::Equipped},
        {"*0.5", false, typeid(MultiplyStatModifier), 0.5f, L::Equipped},
        {"%10", false, typeid(PercentageStatModifier), 10, L::Modified},
        {"%25", true, typeid(RoundedPercentageStatModifier), 25, L::Modified},
    };
    for (const auto& c : cases) {
        // Equipped is requested for every text, yet percentages come back on Modified: they
        // overrule the layer asked for.
        auto m = StatModifierFactory::Parse(c.text, &StatType::MAX_HP, true, c.rounding, L::Equipped);
        EXPECT_EQ(typeid(*m), c.kind) << c.text;
        EXPECT_EQ(m->value, c.value) << c.text;
        EXPECT_EQ(m->valueType, c.layer) << c.text;
        EXPECT_EQ(m->type, &StatType::MAX_HP);
        EXPECT_TRUE(m->IsPermanent);
        EXPECT_EQ(m->ID, "");
    }
}

TEST(StatModifierFactoryTest, TextThatIsNoNumberGivesTheNullModifier) {
    // Leftover characters ("10x", "% 1 2") and a doubled sign are refused, not read up to the
    // point where they stop making sense.
    for (const char* text : {"", "%", "*", "abc", "10x", "--3", "% 1 2"}) {
        auto m = StatModifierFactory::Parse(text, &StatType::HP, false, false, EStatValueType::Equipped);
        EXPECT_EQ(m, StatModifier::NullModifier()) << text;
    }
    const auto& null = StatModifier::NullModifier();
    EXPECT_EQ(null->type, &StatType::NONE);
    EXPECT_EQ(null->ID, "null modifier");
    EXPECT_EQ(null->valueType, EStatValueType::Modified);
}

TEST(StatModifierFactoryTest, SubtractingModifiersNegateTheirValue) {
    auto sub = StatModifierFactory::CreateSubModifier(&StatType::HP, "a", 4, false, EStatValueType::Modified);
    auto subMult =
        StatModifierFactory::CreateSubMultModifier(&StatType::HP, "b", 0.2f, false, EStatValueType::Equipped);
    EXPECT_EQ(sub->value, -4);
    // There is no separate subtracting kind: it is an ordinary multiplier with a negative value.
    EXPECT_EQ(typeid(*subMult), typeid(MultiplyStatModifier));
    EXPECT_EQ(subMult->value, -0.2f);
    EXPECT_EQ(subMult->ID, "b");
}
