/*
 * Checks that a second premium research reply is applied on top of the first, so a record pointer
 * taken earlier stays current.
 */
#include "game/GameDynamicModel.h"

#include <gtest/gtest.h>

#include "kernel/json/JsonSystem.h"

using namespace quorvanta;

namespace {

std::shared_ptr<ResearchDynamicModel> Record(const std::string& id, int level) {
    auto r = std::make_shared<ResearchDynamicModel>();
    r->templateId = id;
    r->level = level;
    return r;
}

}  // namespace

TEST(GameDynamicModelTest, PremiumResearchRepliesMergeIntoTheRecordsHeld) {
    kernel::JsonSystem json;
    GameDynamicModel model;
    ASSERT_TRUE(model.SetPremiumResearches(json, {{"SCIENTIFIC", Record("SCIENTIFIC", 1)}, {"CHEF_1", Record("CHEF_1", 2)}}));
    // Taken before the second reply so the comparison below can tell an updated record from a
    // replaced one.
    auto held = model.GetPremiumResearch("SCIENTIFIC");
    ASSERT_TRUE(model.SetPremiumResearches(json, {{"SCIENTIFIC", Record("SCIENTIFIC", 3)}, {"CHEF_2", Record("CHEF_2", 1)}}));
    EXPECT_EQ(model.GetPremiumResearch("SCIENTIFIC"), held);  // the same record, updated
    EXPECT_EQ(held->level, 3);
    EXPECT_EQ(model.GetPremiumResearch("CHEF_1")->level, 2);  // none removed
    // SCIENTIFIC counts once: two records from the first reply plus CHEF_2 makes three.
    EXPECT_EQ(model.premiumResearches().size(), 3u);
    EXPECT_EQ(model.GetPremiumResearch("CHEF_3"), nullptr);
}
