/*
 * Checks the container for the player's state: replies merge into the records already held, and
 * statistics are put into a registry for lookup. Replies arrive either as a map given to
 * SetPremiumResearches or as JSON populated into the model. Populating alone does not fill the
 * registry, so RefreshWarehouses follows it. Code that keeps a pointer to a record relies on later
 * replies updating that same object.
 */
#include "game/model/GameDynamicModel.h"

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
    // Taken before the second reply so that the pointers can be compared; a replaced record would
    // leave holders with the old level.
    auto held = model.GetPremiumResearch("SCIENTIFIC");
    ASSERT_TRUE(model.SetPremiumResearches(json, {{"SCIENTIFIC", Record("SCIENTIFIC", 3)}, {"CHEF_2", Record("CHEF_2", 1)}}));
    EXPECT_EQ(model.GetPremiumResearch("SCIENTIFIC"), held);  // the same record, updated
    EXPECT_EQ(held->level, 3);
    EXPECT_EQ(model.GetPremiumResearch("CHEF_1")->level, 2);  // none removed
    // One record updated, one untouched and one added make 3.
    EXPECT_EQ(model.premiumResearches().size(), 3u);
    EXPECT_EQ(model.GetPremiumResearch("CHEF_3"), nullptr);
}

TEST(GameDynamicModelTest, AReplyCarriesTheFrameworksStateAndThePremiumResearchesIntoTheSameContainer) {
    auto json = std::make_shared<kernel::JsonSystem>();
    GameDynamicModel model(json);
    ASSERT_TRUE(json->PopulateObject(
        R"({"premiumResearches":{"CHEF_1":{"templateId":"CHEF_1","level":1}},
            "items":{"I1":{"id":"I1","templateId":"SWORD"}},"statistics":{"S1":{"id":"S1","int_value":4}}})",
        model));
    auto chef = model.GetPremiumResearch("CHEF_1");
    ASSERT_TRUE(chef);
    // This reply names neither items nor statistics, and the item from the first reply must still
    // be found afterwards.
    ASSERT_TRUE(json->PopulateObject(R"({"premiumResearches":{"CHEF_1":{"templateId":"CHEF_1","level":2}}})", model));
    EXPECT_EQ(model.GetPremiumResearch("CHEF_1"), chef);
    EXPECT_EQ(chef->level, 2);
    ASSERT_TRUE(model.GetItemByTemplateId("SWORD"));
    EXPECT_EQ(model.GetItemByTemplateId("SWORD")->id, "I1");
    EXPECT_EQ(model.GetItemByTemplateId("SHIELD"), nullptr);
    auto text = json->SerializeObject(model);
    // The replies carried no id, so the record's default of 0 is written out.
    EXPECT_NE(text.find(R"("premiumResearches":{"CHEF_1":{"id":0,"templateId":"CHEF_1","level":2}})"),
              std::string::npos)
        << text;
}

TEST(GameDynamicModelTest, StatisticsAreRegisteredOnceEachAndInitEmptiesTheRegistry) {
    auto json = std::make_shared<kernel::JsonSystem>();
    GameDynamicModel model(json);
    ASSERT_TRUE(json->PopulateObject(R"({"statistics":{"S1":{"id":"S1","int_value":4}}})", model));
    model.RefreshWarehouses();
    auto first = model.statisticsWarehouse().Find(std::string_view("S1"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Data->int_value, 4);
    ASSERT_TRUE(json->PopulateObject(R"({"statistics":{"S2":{"id":"S2","int_value":1}}})", model));
    model.RefreshWarehouses();
    // The repeated call must find both statistics already registered and leave the existing
    // entries alone.
    model.RefreshWarehouses();
    EXPECT_EQ(model.statisticsWarehouse().Find(std::string_view("S1")), first) << "registered once";
    EXPECT_TRUE(model.statisticsWarehouse().Find(std::string_view("S2")));
    // Init empties the registry, so a statistic is found again only after it is registered anew.
    model.Init();
    EXPECT_FALSE(model.statisticsWarehouse().Find(std::string_view("S1")));
}
