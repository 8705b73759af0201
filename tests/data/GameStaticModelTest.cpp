#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "data/GameStaticModel.h"

using namespace corebase;
using datatest::StaticModelFixture;
using platform::LogLevel;
using Ids = std::vector<std::string>;

namespace {

class GameStaticModelTest : public StaticModelFixture {
protected:
    void SetUp() override { ASSERT_TRUE(Apply(datatest::FixtureBundleText())); }
    void ExpectReported(const std::string& message) {
        ASSERT_FALSE(analytics->errors.empty());
        const auto& e = analytics->errors.back();
        EXPECT_EQ(e.Name, "MISSING_STATIC");
        EXPECT_EQ(e.Severity, kernel::ErrorEvent::ESeverity::Critical);
        EXPECT_EQ(e.Message, message);
        EXPECT_TRUE(log.Contains(LogLevel::Error, message));
    }
};

// A container of a game that derives its own pack record.
struct GamePack : InAppStaticModel {
    int shelf = 0;
    template <typename V>
    void Visit(V& v) {
        InAppStaticModel::Visit(v);
        v("shelf", shelf);
    }
};

}  // namespace

TEST_F(GameStaticModelTest, TheBundleFillsEveryMapInTheOrderTheDataGives) {
    EXPECT_EQ(model->InApps(), (Ids{"PACK_SMALL", "PACK_PROMO"}));
    EXPECT_EQ(model->Resources(), (Ids{"gold", "gems", "stars"}));
    EXPECT_EQ(model->Arenas(), (Ids{"ARENA_2", "ARENA_1"}));
    EXPECT_EQ(model->Crcs(), (Ids{"inApps", "resources"}));
    EXPECT_EQ(model->Configurations(), (Ids{"config"}));
    EXPECT_EQ(model->GetCrc("resources"), "90be");
    EXPECT_EQ(model->GetInApp("PACK_PROMO")->amount2, 5000);
    EXPECT_EQ(model->GetInGame("BOOST_X2")->amount_result, 1);
    EXPECT_EQ(model->GetCharacter("T_FARMER")->evolution_target, "T_MASTER");
    EXPECT_EQ(model->GetItem("I_SEED")->type, "CRAFTING");
    EXPECT_EQ(model->GetBuilding("B_SILO")->build_duration, (std::vector<int>{0, 60}));
    EXPECT_TRUE(model->GetBuilding("B_SILO")->main_building_requeriment.empty());
    EXPECT_EQ(model->GetInventory("INV_BAG")->slot_groups, (Ids{"WEAPON", "ALL"}));
    EXPECT_EQ(model->GetGachaSpin("S_DAILY")->end_date.time_since_epoch(), std::chrono::seconds(1800000000));
    EXPECT_EQ(model->GetBundleModel("farm_assets")->priority, 1);
    EXPECT_EQ(model->GetQuestGroup("DEFAULT_QUEST")->active_quests, 3);
    EXPECT_EQ(model->GetQuest("Q1")->goal_parameter, (Ids{"SELL"}));
    EXPECT_EQ(model->GetChest("C_WOOD")->time_to_open, 3600);
    EXPECT_EQ(model->GetResourcesArray().size(), 3u);
    EXPECT_EQ(model->GetResourcesArray()[1]->id, "gems");

    auto config = model->GetConfiguration();
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->video_ads_enabled);
    EXPECT_EQ(config->video_ad_providers_order, (Ids{"first", "second"}));
    EXPECT_FLOAT_EQ(config->required_version, 1.5f);

    const auto& curves = model->GetLeveling();
    ASSERT_TRUE(curves.contains("HP"));
    EXPECT_EQ(curves.at("HP")->Curve(), (std::vector<float>{0, 0.5f, 1}));
    EXPECT_TRUE(analytics->errors.empty()) << "a member that matches no map is ignored";
}

TEST_F(GameStaticModelTest, AMissingDefinitionIsReportedWithItsKindAndTheCallerGetsNone) {
    struct Case {
        std::function<bool()> lookupGivesNone;
        std::string message;
    };
    const Case cases[] = {
        {[&] { return !model->GetInApp("NOPE"); }, "Missing static of type InApp with id NOPE"},
        {[&] { return !model->GetInGame("NOPE"); }, "Missing static of type InGame with id NOPE"},
        {[&] { return !model->GetResource("NOPE"); }, "Missing static of type Resource with id NOPE"},
        {[&] { return !model->GetCharacter("NOPE"); }, "Missing static of type Character with id NOPE"},
        {[&] { return !model->GetItem("NOPE"); }, "Missing static of type Item with id NOPE"},
        {[&] { return !model->GetBuilding("NOPE"); }, "Missing static of type Building with id NOPE"},
        {[&] { return !model->GetInventory("NOPE"); }, "Missing static of type Inventory with id NOPE"},
        {[&] { return !model->GetGachaSpin("NOPE"); }, "Missing static of type Spin with id NOPE"},
        {[&] { return !model->GetBundleModel("NOPE"); }, "Missing static of type Bundle with id NOPE"},
        {[&] { return !model->GetArena("NOPE"); }, "Missing static of type Arena with id NOPE"},
        {[&] { return !model->GetQuestGroup("NOPE"); }, "Missing static of type QuestGroup with id NOPE"},
        {[&] { return !model->GetQuest("NOPE"); }, "Missing static of type Quest with id NOPE"},
        {[&] { return !model->GetChest("NOPE"); }, "Missing static of type Chest with id NOPE"},
        {[&] { return model->GetCrc("spins").empty(); }, "Missing static of type Crc with id spins"},
        {[&] {
             model->config.clear();
             return !model->GetConfiguration();
         },
         "Missing static of type Configuration with id config"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.lookupGivesNone()) << c.message;
        ExpectReported(c.message);
    }
    EXPECT_EQ(analytics->errors.size(), std::size(cases));
    model->leveling.clear();
    EXPECT_TRUE(model->GetLeveling().empty());
    EXPECT_EQ(analytics->errors.size(), std::size(cases))
        << "the curves map is handed out whole, never reported";
}

TEST_F(GameStaticModelTest, WalksTakeTheFirstMatchInMapOrderAndReportNothing) {
    EXPECT_EQ(model->GetInAppBySku("com.orchard.gems1")->id, "PACK_SMALL")
        << "two packs share a sku: the first added";
    EXPECT_EQ(model->GetInAppBySku("COM.ORCHARD.GEMS1"), nullptr) << "the comparison is exact";
    EXPECT_EQ(model->GetPremiumResourceId(), "gems");
    model->resources.erase("gems");
    model->resources.erase("stars");
    EXPECT_EQ(model->GetPremiumResourceId(), std::nullopt);
    EXPECT_TRUE(analytics->errors.empty());
}

TEST_F(GameStaticModelTest, ANewDocumentReplacesTheEntriesItNamesAndKeepsTheOthers) {
    auto heldByAnEntity = model->GetInApp("PACK_SMALL");
    auto untouched = model->GetInApp("PACK_PROMO");
    ASSERT_TRUE(Apply(
        R"({"gameData":{"inApps":{"PACK_SMALL":{"id":"PACK_SMALL","amount1":1},"PACK_NEW":{"id":"PACK_NEW"}}}})"));
    EXPECT_EQ(model->InApps(), (Ids{"PACK_SMALL", "PACK_PROMO", "PACK_NEW"}));
    EXPECT_NE(model->GetInApp("PACK_SMALL"), heldByAnEntity) << "a newly read record, not merged";
    EXPECT_EQ(model->GetInApp("PACK_SMALL")->sku, "")
        << "members the document leaves out take their defaults";
    EXPECT_EQ(heldByAnEntity->amount1, 100) << "an entity built earlier keeps the record it was given";
    EXPECT_EQ(model->GetInApp("PACK_PROMO"), untouched);
    EXPECT_EQ(model->Items().size(), 2u) << "a member the document lacks leaves its map unchanged";
}

TEST_F(GameStaticModelTest, NullMembersAndNullEntriesChangeNothingAndAreLogged) {
    auto gold = model->GetResource("gold");
    ASSERT_TRUE(Apply(
        R"({"gameData":{"items":null,"resources":{"gold":null,"silver":{"id":"silver"}},"crcList":null}})"));
    EXPECT_EQ(model->Items().size(), 2u);
    EXPECT_EQ(model->Crcs().size(), 2u);
    EXPECT_EQ(model->GetResource("gold"), gold);
    EXPECT_EQ(model->Resources(), (Ids{"gold", "gems", "stars", "silver"}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "#GameData# Member items is null; left as it was"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "#GameData# Entry gold of resources is null; left as it was"));
}

TEST_F(GameStaticModelTest, ClearEmptiesEveryMapSoAPartialDocumentLeavesTheRestEmpty) {
    model->SetLocalUserId("U42");
    model->Clear();
    ASSERT_TRUE(Apply(R"({"gameData":{"arenas":{"A":{"id":"A"}}}})"));
    EXPECT_EQ(model->Arenas(), (Ids{"A"}));
    for (const Ids& ids : {model->Crcs(), model->InApps(), model->Resources(), model->Levelings(),
                           model->Chests(), model->Configurations(), model->Quests(), model->Bundles()})
        EXPECT_TRUE(ids.empty());
    EXPECT_EQ(model->LocalUserId(), "U42") << "the preference values stay";
    EXPECT_EQ(prefs->GetString("lpid"), "U42");
}

TEST_F(GameStaticModelTest, SettersAddOrReplaceAndRefuseRecordsOfAnotherType) {
    auto hoe = std::make_shared<ItemStaticModel>();
    hoe->id = "I_HOE";
    model->SetItem("I_HOE", hoe);
    model->SetItem("I_AXE", std::make_shared<ItemStaticModel>());
    model->SetCrc("items", "77");
    EXPECT_EQ(model->GetItem("I_HOE"), hoe);
    EXPECT_EQ(model->Items(), (Ids{"I_HOE", "I_SEED", "I_AXE"}));
    EXPECT_EQ(model->GetCrc("items"), "77");

    GameStaticModel<GamePack> game;
    game.SetInApp("PLAIN", std::make_shared<InAppStaticModel>());
    auto pack = std::make_shared<GamePack>();
    game.SetInApp("GAME", pack);
    EXPECT_EQ(game.InApps(), (Ids{"PLAIN", "GAME"}));
    EXPECT_EQ(game.GetInApp("PLAIN"), nullptr) << "a pack that is not the game's type is stored as none";
    EXPECT_EQ(game.GetInApp("GAME"), pack);
}

TEST_F(GameStaticModelTest, SetBundlesReplacesTheWholeBundleMapInTheGivenOrder) {
    model->SetBundles({{"old", std::make_shared<BundleModel>("old", "u", "h", "1")}});
    IdMap<std::shared_ptr<BundleModel>> replacement;
    auto second = std::make_shared<BundleModel>("b2", "file:///x", "91f4643c4401ab707c1c3c98fee13c52", "7");
    replacement.insert_or_assign("b2", second);
    replacement.insert_or_assign("b1", std::make_shared<BundleModel>("b1", "file:///x", "", "8"));
    model->SetBundles(replacement);
    EXPECT_EQ(model->Bundles(), (Ids{"b2", "b1"})) << "the earlier entries are gone";
    EXPECT_EQ(model->GetBundleModel("b2"), second);
    EXPECT_EQ(second->URL(), "file:///x/b2");
    model->SetBundles({});
    EXPECT_TRUE(model->Bundles().empty());
}

TEST_F(GameStaticModelTest, MapTextsAreTheDocumentFormOfOneMap) {
    EXPECT_EQ(model->GetSerializedArenaData().find(R"({"ARENA_2":{"id":"ARENA_2",)"), 0u) << "in map order";
    EXPECT_EQ(model->GetSerializedChestData(),
              R"({"C_WOOD":{"id":"C_WOOD","gacha":"G_WOOD","time_to_open":3600,"icon":"","name":""}})");
    EXPECT_EQ(model->GetSerializedLevelingData(), R"({"HP":{"id":"HP","curve":[0.0,0.5,1.0]}})");
    datatest::StaticModel copy;
    std::string text = std::string(R"({"inApps":)") + model->GetSerializedInAppData() + "}";
    ASSERT_TRUE(json->PopulateObject(text, copy));
    EXPECT_EQ(copy.GetSerializedInAppData(), model->GetSerializedInAppData());
}
