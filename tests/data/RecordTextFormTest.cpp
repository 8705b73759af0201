// Every record of the containers reads and writes its members under their
// names, in their text form.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/ArenaStaticModel.h"
#include "data/BuildingRecords.h"
#include "data/CharacterRecords.h"
#include "data/GachaRecords.h"
#include "data/InBoxModel.h"
#include "data/ItemRecords.h"
#include "data/QuestRecords.h"
#include "data/ResourceStaticModel.h"
#include "data/SaleRecords.h"
#include "data/StatisticsDynamicModel.h"
#include "kernel/json/JsonSystem.h"

using namespace corebase;

namespace {

template <typename T>
std::string RoundTrip(const std::string& text) {
    kernel::JsonSystem json;
    kernel::JsonStatus status;
    auto record = json.DeserializeObject<T>(text, &status);
    if (!record) return "not read: " + status.error();
    return json.SerializeObject(*record);
}

struct Case {
    const char* name;
    std::function<std::string(const std::string&)> roundTrip;
    std::string text;
};

}  // namespace

TEST(RecordTextFormTest, EveryRecordWritesBackWhatItRead) {
    const Case cases[] = {
        {"ResourceStaticModel", RoundTrip<ResourceStaticModel>,
         R"({"id":"gems","resource":"g","is_worker":false,"initial":5,"premium":true,"is_primary":true,)"
         R"("interpolate_conversion":true,"premium_conversion_range":[0,100],"premium_conversion_value":[1,9],)"
         R"("icon":"gem","min_warehouse_capacity":10})"},
        {"BuildingStaticModel", RoundTrip<BuildingStaticModel>,
         R"({"id":"farm","name":"Farm","width":2,"height":3,"category":"c","worker_required":"none",)"
         R"("build_resource_1":["gold"],"build_resource_2":["none"],"build_cost_1":[10],"build_cost_2":[0],)"
         R"("build_duration":[60],"experience_reward":[5],"main_building_requeriment":[1],)"
         R"("max_per_main_building_level":[1,2],"resource_produced":["wood"],"resource_production":[100],)"
         R"("resource_storage":[500],"boost_cost":[3],"boost_duration":600,"boost_factor":1.5,"produce_when_full":true})"},
        {"BuildingDynamicModel", RoundTrip<BuildingDynamicModel>,
         R"({"id":"b1","templateId":"farm","level":-1,"storedResources":3,"lastProductionTime":100,)"
         R"("startBuildTime":90,"bIsBuilding":1,"bIsBoosted":0,"boostStartTime":0,"position":7})"},
        {"ItemStaticModel", RoundTrip<ItemStaticModel>,
         R"({"id":"sword","type":"ITEM","is_stackable":false,"stack_size":1,"categories":["WEAPON"],)"
         R"("definition_key":"k","stats_modified":["ATK"],"stats_modified_values":["+5"],"crafting_materials":["iron"],)"
         R"("crafting_amount":[2],"crafting_stats":[],"crafting_stats_amount":[],"crafting_currency":"gold",)"
         R"("crafting_cost":50,"find_in_levels":["l1"],"sell_price":[10]})"},
        {"ItemDynamicModel", RoundTrip<ItemDynamicModel>,
         R"({"id":"i1","templateId":"sword","level":0,"quantity":3,"stats_modified":[],"stats_modified_values":[],)"
         R"("inventory":"bag"})"},
        {"InventoryStaticModel", RoundTrip<InventoryStaticModel>,
         R"({"id":"bag","affect_owner":true,"size":[4,8],"upgrade_resource":"gold","upgrade_cost":[100],)"
         R"("slot_groups":["ALL"]})"},
        {"InventoryDynamicModel", RoundTrip<InventoryDynamicModel>,
         R"({"id":"inv1","templateId":"bag","level":1,"slots":[{"position":0,"itemId":"i1"},{"position":3,"itemId":"i2"}]})"},
        {"CharacterStaticModel", RoundTrip<CharacterStaticModel>,
         R"({"id":"hero","name":"Hero","view":"v","rarity":2,"max_level":30,"evolution_items":["x"],)"
         R"("evolution_quantity":[1],"evolution_resources":["gold"],"evolution_amounts":[5],"evolution_target":"hero2",)"
         R"("experience_required":[10,20],"exp_curve":"c1","hp":[10,50],"hp_curve":"c2"})"},
        {"CharacterDynamicModel", RoundTrip<CharacterDynamicModel>,
         R"({"id":"c1","templateId":"hero","level":4,"xp":120,"fragments":2,"current_health":40,)"
         R"("equipped_items":["i1"],"inventories":["inv1"]})"},
        {"PlayerDynamicModel", RoundTrip<PlayerDynamicModel>,
         R"({"ownedCharactersId":["c1"],"ownedItemsId":["i1","i2"],"ownedBuildingsId":[]})"},
        {"GachaSpinStaticModel", RoundTrip<GachaSpinStaticModel>,
         R"({"id":"spin","active":true,"show_timer":false,"store_location":"shop","store_highlighted":true,)"
         R"("start_date":1700000000,"end_date":1700086400,"free_every_minutes":60,"gacha":"g1","resource":"gems","amount":10})"},
        {"ChestStaticModel", RoundTrip<ChestStaticModel>,
         R"({"id":"chest","gacha":"g1","time_to_open":3600,"icon":"i","name":"Chest"})"},
        {"ChestDynamicModel", RoundTrip<ChestDynamicModel>,
         R"({"id":"ch1","templateId":"chest","arena":"a1","isOpening":true,"startOpenTime":1700000000,)"
         R"("finishOpenTime":1700003600})"},
        {"GachaPrizesModel", RoundTrip<GachaPrizesModel>,
         R"({"type":"ITEMS","json":"sword","value":1,"highlight":true,"items_created":["i9"],"characters_created":[]})"},
        {"ArenaStaticModel", RoundTrip<ArenaStaticModel>, R"({"id":"a1","min_elo":0,"max_elo":1000,"gacha_on_win":"g2"})"},
        {"QuestStaticModel", RoundTrip<QuestStaticModel>,
         R"({"id":"q1","resolved_at_server":false,"description":"d","reward_resource":["gold"],"reward_amount":[5],)"
         R"("goal_check":["CHECK_RESOURCE"],"goal_context":["LOCAL"],"goal_parameter":["TOMATO_EVOLUTION"],)"
         R"("goal_value":[3],"reward_gacha":"none","reward_chest":"","xp":10,"local_goal_values":[2.5,100.0],)"
         R"("local_reward_resource":"gems","local_reward_amount":1.5,"icon":"q","group_id":1,"group_tier":2})"},
        {"QuestGroupStaticModel", RoundTrip<QuestGroupStaticModel>,
         R"({"id":"DEFAULT_QUEST","start_date":0,"end_date":2000000000,"active_on_register":true,"active_quests":1,)"
         R"("manager":"m","quests":["q1","q2"],"manager_parameter":"p","groups_count":1})"},
        {"QuestDynamicModel", RoundTrip<QuestDynamicModel>,
         R"({"id":"qi1","template_id":"q1","start_time":5,"progress":[0.5],"visual_progress":["1/2"],)"
         R"("goal_start_amount":[0],"goal_completed":[false,true],"is_completed":true,"is_claimed":false})"},
        {"QuestGroupDynamicModel", RoundTrip<QuestGroupDynamicModel>,
         R"({"id":"g1","template_id":"DEFAULT_QUEST","start_date":1,"end_date":2,"quests":["qi1"]})"},
        {"ProgressDynamicModel", RoundTrip<ProgressDynamicModel>, R"({"id":"farm","currentLevel":3})"},
        {"StatisticsDynamicModel", RoundTrip<StatisticsDynamicModel>, R"({"id":"taps","int_value":12,"string_value":""})"},
        {"SaleDynamicModel", RoundTrip<SaleDynamicModel>,
         R"({"id":"SALE_EVENT","in_app":"pack1","start_time":10,"end_time":20,"sale_description":"s","only_event":true})"},
        {"IncrementalSaleDynamicModel", RoundTrip<IncrementalSaleDynamicModel>,
         R"({"id":"is1","prize":"p","type":"t","amount":5,"limit":3,"resource":"gems","base_price":10,)"
         R"("by_purchase_multiplier":2,"times_purchased":1,"end_time":99})"},
        {"InBoxModel", RoundTrip<InBoxModel>,
         R"({"last_refresh":7,"messages":{"m1":{"id":"m1","from":"team","type":"REWARDS",)"
         R"("title":{"translate":true,"key":"UI/TITLE","translations":{"EN":"Hi"}},"expiration":9,)"
         R"("body":{"text":{"translate":false,"key":"","translations":{}},"loot":[{"type":"RESOURCES","json":"gold",)"
         R"("value":5,"highlight":false,"items_created":[],"characters_created":[]}],"extra":{"a":"b"}},"gacha":""}},)"
         R"("message_count":1})"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.roundTrip(c.text), c.text) << c.name;
}

TEST(RecordTextFormTest, ConstructedDefaultsStayWhenTheDataLeavesMembersOut) {
    kernel::JsonSystem json;
    auto character = json.DeserializeObject<CharacterStaticModel>(R"({"id":"hero"})");
    ASSERT_TRUE(character);
    EXPECT_EQ(character->evolution_resources, std::vector<std::string>(10));
    auto quest = json.DeserializeObject<QuestDynamicModel>(R"({"id":"q"})");
    ASSERT_TRUE(quest);
    EXPECT_FALSE(quest->IsCompleted.Value());
}

TEST(RecordTextFormTest, ObservableMembersNotifyWhenARecordIsPopulated) {
    kernel::JsonSystem json;
    QuestDynamicModel quest;
    CharacterDynamicModel character;
    std::vector<bool> completed;
    std::vector<int> levels;
    auto s1 = quest.IsCompleted.Subscribe([&](const bool& b) { completed.push_back(b); });
    auto s2 = character.level.Subscribe([&](const int& l) { levels.push_back(l); });
    ASSERT_TRUE(json.PopulateObject(R"({"is_completed":true})", quest));
    ASSERT_TRUE(json.PopulateObject(R"({"level":2})", character));
    EXPECT_EQ(completed, (std::vector<bool>{false, true}));
    EXPECT_EQ(levels, (std::vector<int>{0, 2}));
}
