/*
 * Builds the whole game out of members of one fixture, so a test reaches every collaborator
 * directly. The constructor fills the static data and creates the controller; Start then wires the
 * parts, hands over a save and enables the game, and Play steps it. The replacement pointers have
 * to be set before Start, because wiring reads them. Model, Farm and SetBoosterEnd reach into the
 * loaded game, so they come after Start. A test may call Start again to load another save with the
 * same fakes, whose records carry over.
 */
#pragma once
// A running farm game over small fixture data and recording fakes: a game
// controller on a scene object, its farm system and badges, stepped with a
// fixed frame time. Tests adjust `data` and the fakes, then Start a save.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameFakes.h"
#include "TestSupport.h"
#include "game/GameController.h"
#include "game/model/FarmSystem.h"
#include "game/model/GameDynamicModel.h"
#include "game/model/GameStaticModel.h"
#include "game/notifications/BadgesDispatcher.h"
#include "kernel/json/JsonSystem.h"

namespace gametest {

using eResearchType = ResearchStaticModel::eResearchType;
using eBoosterId = BoosterStaticModel::eBoosterId;
using eQuestType = LocalQuestModel::eType;

// A farm type with small round numbers: fruit values 1, 2, 4, 8; kitchens of
// 50 and 100 plants; robots of 60 and 120 products a minute; trucks of 10
// and 20 boxes of 10 products a minute; 2 products per plant a minute.
inline std::shared_ptr<FarmStaticModel> TestFarm(const std::string& id, int typeIndex) {
    auto f = std::make_shared<FarmStaticModel>();
    f->id = id;
    f->type_index = typeIndex;
    f->icon = id;
    f->mesh_infix = id;
    // Type 0 costs nothing and the others cost 1000, 2000 and 3000.
    f->farm_price = 1000.0 * typeIndex;
    f->farm_seeds = 5;
    // One entry per fruit level, so a farm at level 3 has the last of the four.
    f->fruit_values = {1, 2, 4, 8};
    f->discover_prices = {0, 100, 1000, 10000};
    f->evolve_prices = {0, 500, 5000, 50000};
    f->max_crops = 4;
    f->fruits_per_plant = 2;
    f->plants_per_farmer = {5};
    // Indexed by the level of a kitchen: level 0 holds 50 plants and level 1 holds 100. The robot
    // and truck capacities below work the same way.
    f->crop_max_plants = {50, 100};
    f->crop_prices = {{10, 20}, {30, 40}};
    f->farmer_resistance_regen_time = 20;
    f->max_farmer_resistance = 10;
    f->max_vehicles = 3;
    f->vehicle_max_fruits = {60, 120};
    f->vehicle_prices = {{10}};
    f->truck_max_boxes = {10, 20};
    f->truck_prices = {{10}};
    // Turns products into boxes: robots carrying 120 products a minute fill 12 boxes.
    f->fruit_per_box = 10;
    f->tap_bonus = 3;
    // This value and the 0.25 below are exact in binary floating point, so repeated sums bring no
    // rounding error into a test.
    f->tap_bonus_per_tap = 0.5f;
    f->tap_bonus_decay = 0.25f;
    f->resistance_regen_wait = 2;
    return f;
}

inline std::shared_ptr<ResearchStaticModel> TestResearch(const std::string& id, eResearchType type, int tier,
                                                         double bonus, int maxLevel = 10,
                                                         std::vector<double> prices = {10, 20, 30}) {
    auto r = std::make_shared<ResearchStaticModel>();
    r->id = id;
    r->type = type;
    r->tier = tier;
    r->bonus_per_level = bonus;
    r->max_level = maxLevel;
    // The same list is repeated for all four entries, so a price depends on the level bought and
    // not on which entry is used.
    r->prices = {prices, prices, prices, prices};
    return r;
}

inline std::shared_ptr<BoosterStaticModel> TestBooster(eBoosterId id, float bonus, int duration) {
    auto b = std::make_shared<BoosterStaticModel>();
    b->id = id;
    b->bonus = bonus;
    b->duration = duration;
    return b;
}

// Four farm types, the configuration, every booster and both drones; no researches.
inline void AddTestData(GameStaticModel& data) {
    const char* names[] = {"tomato", "banana", "coconut", "watermelon"};
    // The position in the array becomes the type index, so tomato is 0 and watermelon is 3. The
    // badge and quest names in the tests rely on this order.
    for (int i = 0; i < 4; ++i) data.farms.insert_or_assign(names[i], TestFarm(names[i], i));
    auto config = std::make_shared<GameConfigStaticModel>();
    config->max_silos = {5, 10};
    config->silo_prices = {100};
    config->silo_duration = 3600;
    config->infinity_seed_bonus = 0.02f;
    config->prestige_earned_divider = 1e6;
    config->prestige_earned_exponent = 0.5f;
    config->video_power_up = 2;
    config->video_power_up_duration = 600;
    config->max_video_power_up_duration = 3600;
    config->tutorial_infinity_seeds = 10;
    config->tutorial_extra_infinity_seeds = 5;
    config->app_review_total_money = {1e4, 1e6};
    config->ancient_seed_bonus = 0.1f;
    data.gameConfig.insert_or_assign("default", config);
    const std::pair<eBoosterId, float> boosters[] = {
        {eBoosterId::BOLT_2, 2},    {eBoosterId::BOLT_4, 4},       {eBoosterId::BOLT_50, 50},
        {eBoosterId::ULTRA_QEV, 0}, {eBoosterId::MANY_BIRD, 5},    {eBoosterId::TIME_MACHINE, 0},
        {eBoosterId::EVENT_100, 100}};
    for (const auto& [id, bonus] : boosters)
        data.boosters.insert_or_assign(std::string(platform::EnumName(id)), TestBooster(id, bonus, 3600));
    for (const char* id : {"BLACK", "GOLD"}) {
        auto d = std::make_shared<DroneStaticModel>();
        d->id = id;
        data.drones.insert_or_assign(id, d);
    }
}

// A save of farms with the given kitchen, robot and truck levels.
inline SaveFarmModel TestSaveFarm(std::vector<int> crops = {0}, std::vector<int> vehicles = {0},
                                  std::vector<int> trucks = {0}, double plants = 0) {
    // Each vector entry is one building and its value is that building's level, so {0, 0} means
    // two at level 0. Fields not set here keep the defaults of the save model.
    SaveFarmModel f;
    f.cropLevels = std::move(crops);
    f.vehicleLevels = std::move(vehicles);
    f.truckLevels = std::move(trucks);
    f.plants = plants;
    return f;
}

class GameHarness : public testsupport::EngineFixture {
protected:
    GameHarness() {
        AddTestData(data);
        // The same object is passed twice because it serves as both the badge names and the games
        // service.
        badges = std::make_unique<BadgesDispatcher>(games, games);
        scene = engine.CreateScene("Game");
        game = scene->CreateRoot("GameController")->AddComponent<GameController>();
        // These names are what the systems append to a shared order list, so they must differ.
        characters.name = "characters";
        drones.name = "drones";
        music.name = "music";
    }

    // Hands out addresses of the fixture's own members, and the farm system and controller each
    // receive the other. It runs again on every Start, so replacements set between two starts take
    // effect.
    void Wire() {
        FarmSystem::Collaborators f;
        f.gameController = game;
        f.gameStaticModel = &data;
        f.serverTime = &clock;
        f.screens = &screens;
        f.account = &account;
        f.preferences = &preferences;
        // The controller gets the same choice further down. Both must act on one world, or the
        // calls would be split over two records.
        f.world = worldInUse ? worldInUse : &world;
        f.badges = badges.get();
        farmSystem.SetCollaborators(f);
        GameController::Collaborators g;
        g.farmSystem = &farmSystem;
        g.gameStaticModel = &data;
        g.gameDynamicModel = &dynamicModel;
        g.idleEventSystem = &events;
        g.saveSystem = &saves;
        g.serverTime = &clock;
        g.screens = &screens;
        g.world = worldInUse ? worldInUse : &world;
        g.characterSystem = charactersInUse ? charactersInUse : &characters;
        g.droneSystem = dronesInUse ? dronesInUse : &drones;
        g.musicSystem = &music;
        g.questGroups = questGroupsInUse ? questGroupsInUse : &questGroups;
        g.badges = badges.get();
        g.transitions = &transitions;
        // Reads the member each time it is called, so a test can change restartUnderWay after
        // Start.
        g.restartUnderWay = [this] { return restartUnderWay; };
        game->Setup(g);
        game->evolveTutorial = &evolveTutorial;
        game->prestigeTutorial = &prestigeTutorial;
    }

    // Wires everything and enables the game on the save, as the game scene's start does.
    void Start(SaveModel save = SaveModel::CreateStarterSave(SaveType::Normal)) {
        Wire();
        // The save travels through the fake save system, as a loaded one would. A remote save set
        // by the test is left as it is and can still compete with it.
        saves.local = std::make_shared<SaveModel>(std::move(save));
        game->Enable();
    }
    void Start(std::vector<SaveFarmModel> farms, double money = 0) {
        // Starts from the starter save so that fields other than farms and money keep usable
        // values.
        SaveModel save = SaveModel::CreateStarterSave(SaveType::Normal);
        save.farms = std::move(farms);
        save.money = money;
        Start(std::move(save));
    }

    // Frames of the game at 60 per second, the server clock following.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The frame runs before the clock moves, so the 60th frame still sees the old second.
            // The frame count survives between calls: two calls of Play(30) advance the clock by
            // one second, just as Play(60) does.
            game->UpdateGame(testsupport::kFrame);
            if (++frameInSecond_ == 60) {
                frameInSecond_ = 0;
                ++clock.now;
            }
        }
    }

    GameModel& Model() { return *game->model; }
    FarmModel& Farm(int id) {
        FarmModel* farm = farmSystem.GetModel(id);
        // Throwing names the absent farm in the test's failure, where a null reference would
        // crash.
        if (!farm) throw std::runtime_error("no farm " + std::to_string(id));
        return *farm;
    }
    void AddResearch(std::shared_ptr<ResearchStaticModel> research) {
        // Copied first because the next statement gives the research away.
        const std::string id = research->id;
        data.researches.insert_or_assign(id, std::move(research));
    }
    // With a level of 0 the research exists but is not owned. A higher level also adds a player
    // record, passed through the same merging call that replies use, so records from earlier calls
    // stay.
    void AddPremium(std::shared_ptr<ResearchStaticModel> research, int ownedLevel) {
        if (ownedLevel > 0) {
            auto record = std::make_shared<ResearchDynamicModel>();
            record->templateId = research->id;
            record->level = ownedLevel;
            GameDynamicModel::PremiumResearches incoming{{research->id, record}};
            dynamicModel.SetPremiumResearches(json, incoming);
        }
        const std::string id = research->id;
        data.premiumResearches.insert_or_assign(id, std::move(research));
    }
    // Give the end on the fake clock's scale, which begins at 1,000,000, so 1,000,100 lies 100
    // seconds ahead of a fresh game.
    void SetBoosterEnd(eBoosterId id, int end) { (*Model().boosterEndTimestamps)[id] = end; }

    GameStaticModel data;
    FakeClock clock;
    RecordingScreens screens;
    RecordingTutorial evolveTutorial, prestigeTutorial;
    FakeAccount account;
    FakePreferences preferences;
    RecordingWorld world;
    RecordingFrameSystem characters, drones, music;
    // A suite with a real world sets these before wiring; null wires the recording ones.
    IGameWorld* worldInUse = nullptr;
    IGameFrameSystem* charactersInUse = nullptr;
    IGameFrameSystem* dronesInUse = nullptr;
    IQuestGroups* questGroupsInUse = nullptr;
    FakeIdleEvents events;
    FakeSaveSystem saves;
    FakeQuestGroups questGroups;
    RecordingGamesService games;
    RecordingTransitions transitions;
    kernel::JsonSystem json;
    GameDynamicModel dynamicModel;
    bool restartUnderWay = false;
    // Declared after the games service it was built with, so it is destroyed first.
    std::unique_ptr<BadgesDispatcher> badges;
    FarmSystem farmSystem;
    platform::Scene* scene = nullptr;
    GameController* game = nullptr;

private:
    int frameInSecond_ = 0;
};

}  // namespace gametest
