/*
 * Gacha prizes keep their kind as text; the checks cover parsing it, where unknown or empty names
 * give NONE, and writing it back from the enumeration.
 */
#include "data/GachaRecords.h"

#include <gtest/gtest.h>

using corebase::GachaPrizesModel;
using corebase::GachaType;

TEST(GachaRecordsTest, ThePrizeKindIsParsedFromItsName) {
    struct Case {
        const char* type;
        GachaType kind;
    } cases[] = {{"ITEMS", GachaType::ITEMS}, {"RESOURCES", GachaType::RESOURCES}, {"xyz", GachaType::NONE}, {"", GachaType::NONE}};
    for (const auto& c : cases) {
        GachaPrizesModel prize;
        prize.type = c.type;
        EXPECT_EQ(prize.Type(), c.kind) << c.type;
    }
    GachaPrizesModel prize("x", "gold", 5, true, {}, {});
    prize.SetType(GachaType::CHARACTERS);
    EXPECT_EQ(prize.type, "CHARACTERS");
    // Changing the kind leaves the value alone.
    EXPECT_EQ(prize.value, 5);
}
