/*
 * Checks how a game data document is read, validated and taken over, and whether the shipped data
 * can carry a real game. Small documents are made from the test data with one change, so a refusal
 * can be traced to that change. A document is accepted or refused as a whole, and a refusal leaves
 * the container as it was. Accepted entries are new objects, so holders of an older entry keep
 * their version. The shipped bundle is checked for completeness and prices, then played by a
 * simulated player.
 */
#include "game/model/GameStaticModel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "GameHarness.h"
#include "platform/assets/Content.h"
#include <nlohmann/json.hpp>

using namespace gametest;

namespace {

class GameStaticModelTest : public ::testing::Test {
protected:
    // A document holding the test data, with changes made to its JSON.
    std::string Document(const std::function<void(nlohmann::ordered_json&)>& change = {}) {
        // Serializing a filled model gives a complete document that is accepted unchanged. The
        // ordered JSON type keeps the keys in the order written, which the tests on map order
        // depend on.
        GameStaticModel source;
        AddTestData(source);
        auto tree = nlohmann::ordered_json::parse(json.SerializeObject(source));
        if (change) change(tree);
        return nlohmann::ordered_json{{"gameData", tree}}.dump();
    }
    kernel::JsonSystem json;
    platform::CapturingLogSink log;
};

std::string ShippedBundle() {
    auto text = platform::Content::ReadText(testsupport::ContentRoot(), "gamedata/GameData.json");
    // Throwing ends the test here, since a fatal assertion cannot be used in a function that
    // returns a value.
    if (!text) throw std::runtime_error("the shipped game data is missing");
    return *text;
}

}  // namespace

TEST_F(GameStaticModelTest, ADocumentIsAppliedWithItsMapsInTheirOrder) {
    GameStaticModel data;
    ASSERT_TRUE(data.Apply(json, Document([](auto& t) {
        // The copy also takes over type index 0 and is appended last, which gives the lookup by
        // type index two candidates.
        t["farms"]["second_tomato"] = t["farms"]["tomato"];
        t["farms"]["second_tomato"]["id"] = "second_tomato";
        t["boosters"]["BOLT_4"]["id"] = 1;  // an enumeration as its number
    })));
    EXPECT_EQ(data.Farms(), (std::vector<std::string>{"tomato", "banana", "coconut", "watermelon", "second_tomato"}));
    EXPECT_EQ(data.GetFarmByTypeIndex(0)->id, "tomato");  // the first of its type index
    // The four types use indices 0 to 3, and an index beyond them yields null.
    EXPECT_EQ(data.GetFarmByTypeIndex(4), nullptr);
    EXPECT_EQ(data.GetFarm("nothing"), nullptr);
    EXPECT_EQ(data.GetBooster("BOLT_4")->id, BoosterStaticModel::eBoosterId::BOLT_4);
    EXPECT_FLOAT_EQ(data.GetGameConfig()->silo_duration, 3600);
    EXPECT_EQ(data.GetDrone("GOLD")->id, "GOLD");
}

TEST_F(GameStaticModelTest, ALaterDocumentReplacesTheEntriesItNamesAndKeepsTheRest) {
    GameStaticModel data;
    ASSERT_TRUE(data.Apply(json, Document()));
    // Stands for a running farm that keeps its definition while new data arrives.
    auto heldByAFarm = data.GetFarm("banana");
    auto tomato = data.GetFarm("tomato");
    const auto boostersBefore = data.Boosters();
    // Entries are replaced whole and not field by field, so a banana with only these fields has no
    // price or capacity tables.
    const std::string later = nlohmann::ordered_json{
        {"gameData", {{"farms", {{"banana", {{"id", "banana"}, {"type_index", 1}, {"fruit_values", {5}}}}}}}}}.dump();
    ASSERT_FALSE(data.Apply(json, later));  // the new banana lacks its tables
    EXPECT_EQ(data.GetFarm("banana"), heldByAFarm);

    // Starts from the complete banana, so one changed field is enough for an acceptable entry.
    auto fixed = nlohmann::ordered_json::parse(json.SerializeObject(*heldByAFarm));
    fixed["fruit_values"] = {5};
    ASSERT_TRUE(data.Apply(json, nlohmann::ordered_json{{"gameData", {{"farms", {{"banana", fixed}}}}}}.dump()));
    // The new definition is another object; writing into the old one would change it under the
    // farm that holds it.
    EXPECT_NE(data.GetFarm("banana"), heldByAFarm);
    EXPECT_EQ(data.GetFarm("banana")->fruit_values, std::vector<float>{5});
    EXPECT_EQ(heldByAFarm->fruit_values.size(), 4u);  // what an earlier farm holds stays as it was
    EXPECT_EQ(data.GetFarm("tomato"), tomato);
    EXPECT_EQ(data.Boosters(), boostersBefore);
}

TEST_F(GameStaticModelTest, DataLackingWhatTheGameNeedsIsRefusedNamingWhatIsMissing) {
    // A case breaks one thing in an otherwise complete document and names a piece of the message
    // expected for it.
    struct Case {
        std::function<void(nlohmann::ordered_json&)> change;
        std::string missing;
    } cases[] = {
        {[](auto& t) { t["gameConfig"].erase("default"); }, "the configuration \"default\""},
        {[](auto& t) { t["gameConfig"]["default"]["prestige_earned_divider"] = 0; }, "prestige_earned_divider"},
        {[](auto& t) { t["boosters"].erase("EVENT_100"); }, "the booster \"EVENT_100\""},
        {[](auto& t) { t["drones"].erase("GOLD"); }, "the drone \"GOLD\""},
        {[](auto& t) { t["farms"].erase("coconut"); }, "a farm of type index 2"},
        {[](auto& t) { t["farms"]["banana"]["truck_max_boxes"] = nlohmann::ordered_json::array(); },
         "entries of truck_max_boxes in the farm \"banana\""},
        {[](auto& t) {
             // Prices are given for all four farm types, so the tier of 0 is the only thing to
             // object to.
             t["researches"]["R"] = {{"id", "R"}, {"tier", 0}, {"prices", {{1}, {1}, {1}, {1}}}};
         },
         "a tier of 1 or more for the research \"R\""},
        {[](auto& t) {
             // The third list is empty and the fourth is absent; the message names index 2, the
             // first gap.
             t["researches"]["R"] = {{"id", "R"}, {"tier", 1}, {"prices", {{1}, {1}, {}}}};
         },
         "prices for farm type index 2 in the research \"R\""},
        {[](auto& t) { t["events"]["E"] = {{"id", "E"}, {"farm_id", "pumpkin"}}; },
         "the farm \"pumpkin\" of the event \"E\""},
    };
    for (const auto& c : cases) {
        // A new container and an emptied log keep a message or an entry of the case before from
        // satisfying the checks.
        GameStaticModel data;
        log.Clear();
        EXPECT_FALSE(data.Apply(json, Document(c.change))) << c.missing;
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, c.missing)) << c.missing;
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "#GameData# game data refused, missing: "));
        EXPECT_TRUE(data.farms.empty() && data.boosters.empty()) << "nothing of a refused document is kept";
    }
}

TEST_F(GameStaticModelTest, ADocumentThatDoesNotReadIsRefused) {
    GameStaticModel data;
    // Well-formed JSON with text where a number belongs; the next document is not well-formed at
    // all. Both count as unreadable.
    EXPECT_FALSE(data.Apply(json, R"({"gameData":{"farms":{"tomato":{"type_index":"zero"}}}})"));
    EXPECT_FALSE(data.Apply(json, "{"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "#GameData# game data refused, it does not read: "));
    EXPECT_TRUE(data.farms.empty());
}

TEST_F(GameStaticModelTest, TheShippedBundleHoldsEverythingTheGameNamesAndIsAccepted) {
    GameStaticModel data;
    // The message is built only when the assertion fails, so front() is not called on the empty
    // list of an accepted bundle.
    ASSERT_TRUE(data.Apply(json, ShippedBundle())) << log.Lines(platform::LogLevel::Error).front();
    EXPECT_EQ(data.farms.size(), 5u);
    // There are five farms but only four type indices to look up, because the event brings a farm
    // of its own.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(data.GetFarmByTypeIndex(i)) << i;
    // One flag per research type, set from the ordinary and the premium researches together, since
    // a type may occur in just one of them.
    std::vector<bool> types(ResearchStaticModel::kTypeCount, false);
    for (const auto* map : {&data.researches, &data.premiumResearches})
        for (const auto& [id, r] : *map) types[static_cast<size_t>(r->type)] = true;
    EXPECT_EQ(std::count(types.begin(), types.end(), false), 0) << "every research type has a research";
    for (auto id : FarmSystem::MANAGER_RESEARCHES_IDS) EXPECT_TRUE(data.GetResearch(std::string(id))) << id;
    for (const char* id : {"SCIENTIFIC", "CHEF_1", "CHEF_2", "CHEF_3", "PRO_LICENSE", "BAKER_VESPER", "BAKER_ORLAN",
                           "BAKER_TAVIK", "BAKER_MERROW"})
        EXPECT_TRUE(data.GetPremiumResearch(id)) << id << ": the characters place their premium workers by these ids";
    EXPECT_EQ(data.boosters.size(), 7u);
    EXPECT_TRUE(data.GetSale("SALE_EVENT"));
    ASSERT_TRUE(data.GetSaleTier("QEVS_SALE_TIER_2"));
    for (const auto& sale : data.GetSaleTier("QEVS_SALE_TIER_2")->sales) EXPECT_TRUE(data.GetSale(sale)) << sale;
    ASSERT_EQ(data.events.size(), 1u);
    // Reading the first entry is valid because the assertion above ends the test unless there is
    // exactly one event.
    const auto& event = *data.events.begin()->second;
    EXPECT_TRUE(data.GetFarm(event.farm_id));
    EXPECT_LT(event.ad_start_date(), event.start_date);
    // Counted so that the medal check cannot pass merely because no reward has a medal.
    int medalRewards = 0;
    for (const auto& [id, reward] : data.eventRewards) {
        EXPECT_EQ(reward->event_id, event.id);
        if (reward->hasMedal()) {
            ++medalRewards;
            EXPECT_TRUE(data.GetMedal(reward->medal_id)) << reward->medal_id;
        }
    }
    EXPECT_GT(medalRewards, 0);
}

// The kitchen, robot and truck popups price the step to level r from row r of
// their tables, at the column of how many already stand at level r (the truck
// reads column 0): every farm of the shipped data has a row per level, a column
// for each kitchen or robot it can have, and nothing a player buys is free.
TEST_F(GameStaticModelTest, TheShippedPriceTablesHaveARowPerLevelAndChargeEveryPurchase) {
    GameStaticModel data;
    ASSERT_TRUE(data.Apply(json, ShippedBundle()));
    // Researches can raise the number of robots above the farm's own maximum, so the price table
    // needs columns for them too. The count assumes that all of them are at their maximum level.
    int extraRobots = 0;
    for (const auto& [id, r] : data.researches)
        if (r->type == ResearchType::MAX_VEHICLES) extraRobots += static_cast<int>(r->max_level * r->bonus_per_level);
    // With 0 here, the robot columns beyond max_vehicles would go unchecked.
    EXPECT_GT(extraRobots, 0);
    for (const auto& [id, farm] : data.farms) {
        SCOPED_TRACE(id);
        // The number of levels is taken from the capacity table, so the two tables are held to the
        // same length. The price member is a reference into the farm, which the map keeps alive
        // during the loop.
        const struct {
            const char* table;
            const std::vector<std::vector<double>>& prices;
            size_t levels, columns, firstBought;
        } tables[] = {
            {"crop_prices", farm->crop_prices, farm->crop_max_plants.size(), static_cast<size_t>(farm->max_crops), 0},
            {"vehicle_prices", farm->vehicle_prices, farm->vehicle_max_fruits.size(),
             static_cast<size_t>(farm->max_vehicles + extraRobots), 0},
            // Every farm starts with its truck at level 0: level 0 is never bought.
            {"truck_prices", farm->truck_prices, farm->truck_max_boxes.size(), 1, 1},
        };
        for (const auto& t : tables) {
            SCOPED_TRACE(t.table);
            // Fatal, because the loop below indexes the rows by level.
            ASSERT_EQ(t.prices.size(), t.levels) << "a row per level";
            for (size_t level = t.firstBought; level < t.levels; ++level) {
                // Also fatal, since a short row would be read past its end. Longer rows are
                // allowed.
                ASSERT_GE(t.prices[level].size(), t.columns) << "level " << level;
                for (size_t count = 0; count < t.columns; ++count)
                    EXPECT_GT(t.prices[level][count], 0) << "level " << level << " with " << count << " there";
            }
        }
    }
}

namespace {

// A new player on the shipped data: taps the belt five times a second while
// the farmers can, discovers and evolves the first fruit as soon as it can,
// and otherwise buys the cheapest first-tier research it can pay twice over.
class ShippedBundlePlayTest : public GameHarness {
protected:
    // Clears the harness's own test data first, because a document keeps the entries it does not
    // name. It has to run before Start. A failed assertion here leaves only this function, not the
    // test.
    void Load() {
        data.Clear();
        ASSERT_TRUE(data.Apply(json, ShippedBundle()));
    }
    void PlaySecond() {
        FarmModel& farm = Farm(0);
        for (int frame = 0; frame < 60; ++frame) {
            // Frames 0, 12, 24, 36 and 48 give the five taps. The result is ignored, as tired
            // farmers or a full farm simply refuse.
            if (frame % 12 == 0) farmSystem.AddPlants(farm);
            Play(1);
        }
        // Discovery is tried again second after second until the level changes. The evolution is
        // tried from the following second on, because the two are branches of one choice.
        if (farm.fruitLevelDiscovered == 0) {
            game->DiscoverFruitLevel(farm, 1);
        } else if (farm.dynamicModel->level == 0) {
            if (game->EvolveFarm(farm, 1)) evolvedAt = seconds;
        }
        // Looks for the lowest next price among tier 1 researches below their maximum level; the
        // strict comparison keeps the first one when prices are equal.
        ResearchModel* cheapest = nullptr;
        for (auto& r : farm.researches)
            if (r.tier() == 1 && r.level() < r.staticModel->max_level &&
                (!cheapest || r.GetPrice(0) < cheapest->GetPrice(0)))
                cheapest = &r;
        // Read after the attempt to evolve, so the second in which the farm evolves already uses
        // the looser rule. While saving, a research may cost at most a quarter of the money, and
        // later at most half.
        const bool saving = farm.dynamicModel->level == 0;
        if (cheapest && !saving && cheapest->GetPrice(0) * 2 <= Model().currentMoney)
            farmSystem.UpgradeResearch(farm, *cheapest, 1);
        if (saving && cheapest && cheapest->GetPrice(0) * 4 <= Model().currentMoney)
            farmSystem.UpgradeResearch(farm, *cheapest, 1);
        // Counted at the end, so evolvedAt holds the full seconds that had passed before the one
        // in which the farm evolved.
        ++seconds;
    }
    int seconds = 0;
    // -1 means not evolved yet and keeps the first loop of the test running.
    int evolvedAt = -1;
};

}  // namespace

TEST_F(ShippedBundlePlayTest, ANewPlayerEvolvesTheFirstFruitAndEarnsAFirstSeedSoon) {
    // The shipped data must be in place before Start, which builds the farm from it.
    Load();
    Start();
    while (seconds < 15 * 60 && evolvedAt < 0) PlaySecond();
    // If the loop runs out of time, evolvedAt is still -1 and this check fails as well.
    EXPECT_GE(evolvedAt, 60) << "the first evolution takes a few minutes";
    EXPECT_LT(evolvedAt, 0 + 15 * 60) << "and comes within a quarter of an hour";
    while (seconds < 60 * 60 && farmSystem.GetPrestigeEarned() < 1) PlaySecond();
    // The seconds continue from the first loop, so the hour includes the time up to the evolution.
    EXPECT_GE(farmSystem.GetPrestigeEarned(), 1) << "a first infinity seed within the hour, at " << seconds << " s";
}

namespace {

// The member of a login call that refers to the static container.
struct LoginCall {
    std::shared_ptr<GameStaticModel> gameData;
    template <typename V>
    void Visit(V& v) {
        v("gameData", gameData, kernel::JsonMark::IgnoreNull);
    }
};

}  // namespace

TEST_F(GameStaticModelTest, AReplyFillsTheFrameworksDefinitionsAndTheGamesInOneCheckedContainer) {
    // Both replies are read into this one call, which lets the second be compared with what the
    // first left behind.
    LoginCall call{std::make_shared<GameStaticModel>()};
    // Adds one pack to the complete test document, then applies the optional change. The pack
    // tells the replies apart.
    auto withPack = [this](const std::string& pack, const std::function<void(nlohmann::ordered_json&)>& change) {
        return Document([&](auto& t) {
            t["inApps"][pack] = {{"id", pack}, {"sku", "sku." + pack}};
            if (change) change(t);
        });
    };
    ASSERT_TRUE(json.PopulateObject(withPack("PACK_1", {}), call));
    // Looks at the container through the framework's interface, to show that the pack and the
    // farms live in the same object.
    corebase::IGameStaticModel& contract = *call.gameData;
    ASSERT_TRUE(contract.GetInApp("PACK_1"));
    EXPECT_EQ(call.gameData->GetFarmByTypeIndex(3)->id, "watermelon");

    kernel::JsonStatus refused =
        json.PopulateObject(withPack("PACK_2", [](auto& t) {
                                // The new pack is fine in itself, but the emptied table spoils the
                                // banana and the whole reply is refused with it.
                                t["farms"]["banana"]["truck_max_boxes"] = nlohmann::ordered_json::array();
                            }),
                            call);
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error().find("truck_max_boxes in the farm \"banana\""), std::string::npos) << refused.error();
    EXPECT_EQ(call.gameData->InApps(), std::vector<std::string>{"PACK_1"}) << "a refused reply changes no map";
    // The banana from the first reply still has its table.
    EXPECT_FALSE(call.gameData->GetFarm("banana")->truck_max_boxes.empty());

    // Clearing has to reach the framework's maps as well as the game's own.
    call.gameData->Clear();
    EXPECT_TRUE(call.gameData->InApps().empty() && call.gameData->farms.empty());
}
