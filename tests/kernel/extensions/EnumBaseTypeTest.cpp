/*
 * Checks a base class for enumerations whose values are constant objects, each with a number and
 * an upper-case name. A derived class lists its constants in Members, and Parse finds one of them
 * by name, falling back to the class's default with a logged error. Equality, hashing and ordering
 * go by number, so a copy equals its original. Plain enumerations are parsed too, from a table of
 * names and without a default.
 */
#include "kernel/extensions/EnumBaseType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "platform/core/Log.h"

namespace enumtest {

class ItemCategory : public kernel::EnumBaseType {
public:
    static const ItemCategory NONE, WEAPON, SHIELD, ALL;
    static const std::vector<const EnumBaseType*>& Members() {
        // Holds the addresses of the constants, so Parse returns the constants themselves and the
        // tests can compare pointers.
        static const std::vector<const EnumBaseType*> members{&NONE, &WEAPON, &SHIELD, &ALL};
        return members;
    }
    const EnumBaseType* GetDefaultValue() const override { return &NONE; }

protected:
    using EnumBaseType::EnumBaseType;
};
// The constants are numbered as they are constructed, which within one file follows the order of
// definition. Reordering them would change their values. The mixed case shows that names are
// converted to upper case.
const ItemCategory ItemCategory::NONE("NONE"), ItemCategory::WEAPON("weapon"), ItemCategory::SHIELD("Shield"),
    ItemCategory::ALL("ALL");

// Extends the categories by deriving.
class GameItemCategory : public ItemCategory {
public:
    static const GameItemCategory BOW;
    static const std::vector<const EnumBaseType*>& Members() {
        // Starts from a copy of the base's list and adds its own constant, so lookups in this
        // class find the inherited ones as well. It hides the base's Members and leaves that list
        // as it was.
        static const std::vector<const EnumBaseType*> members = [] {
            auto m = ItemCategory::Members();
            m.push_back(&BOW);
            return m;
        }();
        return members;
    }

protected:
    using ItemCategory::ItemCategory;
};
const GameItemCategory GameItemCategory::BOW("BOW");

enum class MessageType { SYSTEM = 0, GIFT = 1 };

}  // namespace enumtest

template <>
struct platform::EnumNames<enumtest::MessageType> {
    // Names are matched to enumerators by position, SYSTEM at 0 and GIFT at 1, so the order here
    // has to follow the values.
    static constexpr std::array<std::string_view, 2> names{"SYSTEM", "GIFT"};
};

using enumtest::GameItemCategory;
using enumtest::ItemCategory;
using kernel::EnumBaseType;

TEST(EnumBaseTypeTest, ValuesAreNumberedInDeclarationOrderAndNamedInUpperCase) {
    EXPECT_EQ(ItemCategory::WEAPON.Value, ItemCategory::NONE.Value + 1);
    EXPECT_EQ(ItemCategory::SHIELD.Value, ItemCategory::WEAPON.Value + 1);
    EXPECT_GT(GameItemCategory::BOW.Value, ItemCategory::ALL.Value);
    EXPECT_EQ(ItemCategory::WEAPON.Name, "WEAPON");
    EXPECT_EQ(ItemCategory::SHIELD.ToString(), "SHIELD");
}

TEST(EnumBaseTypeTest, ParseTrimsAndIgnoresCase) {
    for (const char* name : {"WEAPON", " weapon ", "Weapon", "\tweapon\n"})
        EXPECT_EQ(EnumBaseType::Parse<ItemCategory>(name), &ItemCategory::WEAPON) << name;
    // SHIELD is an ItemCategory and not a GameItemCategory, so the second argument names the base
    // as the type of the result.
    EXPECT_EQ((EnumBaseType::Parse<GameItemCategory, ItemCategory>("shield")), &ItemCategory::SHIELD)
        << "inherited constants are found";
    EXPECT_EQ(EnumBaseType::Parse<GameItemCategory>("bow"), &GameItemCategory::BOW);
    EXPECT_EQ(EnumBaseType::Parse<ItemCategory>(std::vector<std::string>{"all", "none", "weapon"}),
              (std::vector<const ItemCategory*>{&ItemCategory::ALL, &ItemCategory::NONE, &ItemCategory::WEAPON}));
}

TEST(EnumBaseTypeTest, AnUnknownNameIsLoggedAndGivesTheDefault) {
    platform::CapturingLogSink log;
    // The logged name is the trimmed one, without the surrounding spaces.
    EXPECT_EQ(EnumBaseType::Parse<ItemCategory>(" sword "), &ItemCategory::NONE);
    EXPECT_EQ(log.Lines(platform::LogLevel::Error),
              (std::vector<std::string>{"sword is not defined for type enumtest::ItemCategory"}));
}

TEST(EnumBaseTypeTest, EqualityIsByValueAndNoneEqualsOnlyNone) {
    // The copy has its own address but the same number, so comparing pointers would tell the two
    // apart while Equals, == and the hash do not.
    ItemCategory copy(ItemCategory::SHIELD);
    EXPECT_NE(&copy, &ItemCategory::SHIELD);
    EXPECT_TRUE(copy.Equals(&ItemCategory::SHIELD));
    EXPECT_TRUE(copy == ItemCategory::SHIELD);
    EXPECT_FALSE(ItemCategory::WEAPON == ItemCategory::SHIELD);
    EXPECT_FALSE(ItemCategory::WEAPON.Equals(nullptr));
    EXPECT_FALSE(EnumBaseType::AreEqual(&ItemCategory::WEAPON, nullptr));
    EXPECT_FALSE(EnumBaseType::AreEqual(nullptr, &ItemCategory::WEAPON));
    EXPECT_TRUE(EnumBaseType::AreEqual(nullptr, nullptr));
    EXPECT_TRUE(EnumBaseType::AreNotEqual(&ItemCategory::WEAPON, nullptr));
    EXPECT_FALSE(EnumBaseType::AreNotEqual(nullptr, nullptr));
    EXPECT_FALSE(EnumBaseType::AreNotEqual(&copy, &ItemCategory::SHIELD));
    EXPECT_EQ(EnumBaseType::Hash{}(&copy), EnumBaseType::Hash{}(&ItemCategory::SHIELD));
}

// The sign is the reverse of the usual one: WEAPON has the lower number and compares as greater
// than SHIELD. Sorting therefore puts ALL first and NONE last.
TEST(EnumBaseTypeTest, CompareToRunsFromTheHighestValueDown) {
    EXPECT_GT(ItemCategory::WEAPON.CompareTo(&ItemCategory::SHIELD), 0);
    EXPECT_EQ(ItemCategory::WEAPON.CompareTo(&ItemCategory::WEAPON), 0);
    EXPECT_EQ(ItemCategory::WEAPON.CompareTo(nullptr), -1);
    std::vector<const ItemCategory*> list{&ItemCategory::NONE, &ItemCategory::ALL, &ItemCategory::WEAPON};
    std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->CompareTo(b) < 0; });
    EXPECT_EQ(list, (std::vector<const ItemCategory*>{&ItemCategory::ALL, &ItemCategory::WEAPON, &ItemCategory::NONE}));
}

TEST(EnumBaseTypeTest, PlainEnumerationsUseTheSameLookupWithoutADefault) {
    EXPECT_EQ(EnumBaseType::ParseEnum<enumtest::MessageType>(" gift"), enumtest::MessageType::GIFT);
    // An unknown name gives no value here, since a plain enumeration has no GetDefaultValue to
    // fall back on.
    EXPECT_EQ(EnumBaseType::ParseEnum<enumtest::MessageType>("letter"), std::nullopt);
}
