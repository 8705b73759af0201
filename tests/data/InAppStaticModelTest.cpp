#include <gtest/gtest.h>

#include <string>

#include "data/InAppStaticModel.h"

using corebase::InAppStaticModel;

namespace {

InAppStaticModel Pack(std::string r1, std::string r2, std::string r3) {
    InAppStaticModel p;
    p.resource1 = std::move(r1);
    p.resource2 = std::move(r2);
    p.resource3 = std::move(r3);
    p.amount1 = 10;
    p.amount2 = 20;
    p.amount3 = 30;
    return p;
}

}  // namespace

TEST(InAppStaticModelTest, TheResourceCountIsTheLastSlotNotMarkedEmpty) {
    struct Case {
        const char *r1, *r2, *r3;
        int count;
    };
    const Case cases[] = {
        {"gems", "-", "-", 1}, {"-", "gems", "-", 2}, {"-", "-", "gold", 3},
        {"-", "-", "-", 0},    {"gems", "", "-", 2},  // a slot without a value counts as filled
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pack(c.r1, c.r2, c.r3).GetResourcesCount(), c.count) << c.r1 << "," << c.r2 << "," << c.r3;
}

TEST(InAppStaticModelTest, SlotsOutsideTheThreeGiveNoneAndZero) {
    auto p = Pack("gems", "gold", "-");
    EXPECT_EQ(p.GetResourceType(0), "gems");
    EXPECT_EQ(p.GetResourceType(2), "-");
    EXPECT_EQ(p.GetResourceAmount(1), 20);
    EXPECT_EQ(p.GetResourceType(3), std::nullopt);
    EXPECT_EQ(p.GetResourceType(-1), std::nullopt);
    EXPECT_EQ(p.GetResourceAmount(3), 0);
}

TEST(InAppStaticModelTest, AWarehouseIsFilledOnlyWhenListedExactly) {
    InAppStaticModel p;
    EXPECT_FALSE(p.IsWarehouseFilled("gems")) << "a pack without the list fills nothing";
    p.fill_warehouses = {"gems", "gold"};
    EXPECT_TRUE(p.IsWarehouseFilled("gold"));
    EXPECT_FALSE(p.IsWarehouseFilled("GOLD"));
}
