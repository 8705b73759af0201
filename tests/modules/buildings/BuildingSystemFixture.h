/*
 * Adds a second layer to the modules' world: the base constructor has already loaded and bound its
 * part when this one reads two more JSON texts into the same models. It then binds the warehouses,
 * runs the installers, turns the building records into registered buildings, adds the hero, and
 * initialises the system last, when everything it works with is in place. Tests drive the system,
 * move the clock with AdvanceSeconds and answer calls with texts from RecordReply.
 */
#pragma once
// The buildings system's world: the modules' fixture with building
// templates, resource definitions, the town hall at level 1 and a tavern at
// level 0 in the player state, the hero as the main character, the building
// warehouse filled as the warehouse task fills it, and the buildings
// installers bound. The server clock stands at 1,700,000,000 and moves with
// the fixture's device clock.
#include <memory>
#include <string>

#include "ModulesTestSupport.h"
#include "data/DataWarehouse.h"
#include "modules/buildings/Building.h"
#include "modules/buildings/BuildingInstallers.h"
#include "modules/buildings/BuildingSystem.h"
#include "modules/characters/Character.h"

namespace modulestest {

// TAVERN: 100 wood, 60 s, 5 xp to build; level 1: 200 wood, 120 s, 10 xp.
// It stores its gold (produce_when_full); MILL produces wood combined with
// the wallet. Wood is stored up to 150 (its minimum warehouse capacity);
// time costs 1 gem per 10 s.
inline constexpr const char* kBuildingsStaticData = R"({"gameData": {
  "resources": {
    "gold": {"id": "gold", "resource": "gold", "initial": 0, "min_warehouse_capacity": 1000},
    "wood": {"id": "wood", "resource": "wood", "initial": 0, "min_warehouse_capacity": 150},
    "gems": {"id": "gems", "resource": "gems", "initial": 0, "premium": true},
    "time": {"id": "time", "resource": "time", "interpolate_conversion": true,
             "premium_conversion_range": [0, 10], "premium_conversion_value": [0, 1]}
  },
  "buildings": {
    "MAIN_BUILDING": {"id": "MAIN_BUILDING", "name": "Town hall", "category": "main", "worker_required": "none",
        "build_resource_1": ["wood", "wood", "wood"], "build_cost_1": [100, 200, 400],
        "build_resource_2": ["none", "none", "none"], "build_cost_2": [0, 0, 0],
        "build_duration": [30, 60, 120], "experience_reward": [0, 10, 20], "max_per_main_building_level": [1],
        "resource_produced": ["gold", "gold", "gold"], "resource_production": [0, 0, 0],
        "resource_storage": [0, 0, 0], "boost_cost": [0, 0, 0], "boost_duration": 0, "boost_factor": 1.0},
    "TAVERN": {"id": "TAVERN", "name": "Tavern", "category": "production", "worker_required": "none",
        "build_resource_1": ["wood", "wood", "wood"], "build_cost_1": [100, 200, 800],
        "build_resource_2": ["none", "none", "gold"], "build_cost_2": [0, 0, 80],
        "build_duration": [60, 120, 240], "experience_reward": [5, 10, 20],
        "main_building_requeriment": [0, 0, 0], "max_per_main_building_level": [3, 3, 3],
        "resource_produced": ["gold", "gold", "gold"], "resource_production": [3600, 7200, 10800],
        "resource_storage": [100, 200, 300], "boost_cost": [5, 10, 15], "boost_duration": 30,
        "boost_factor": 2.0, "produce_when_full": true},
    "MILL": {"id": "MILL", "name": "Mill", "category": "production", "worker_required": "none",
        "build_resource_1": ["gold"], "build_cost_1": [10], "build_resource_2": ["none"], "build_cost_2": [0],
        "build_duration": [0], "experience_reward": [1], "max_per_main_building_level": [2, 2, 2],
        "resource_produced": ["wood"], "resource_production": [3600], "resource_storage": [500],
        "boost_cost": [0], "boost_duration": 0, "boost_factor": 1.0, "produce_when_full": false}
  }
}})";

// Has no characters section: "hero" is the character that kPlayerState put into the same model, so
// this text must be read after it.
inline constexpr const char* kBuildingsPlayerState = R"({"dynamicData": {
  "main_player_id": "hero",
  "buildings": {
    "MAIN_BUILDING": {"id": "MAIN_BUILDING", "templateId": "MAIN_BUILDING", "level": 1,
                      "lastProductionTime": 1700000000},
    "tavern_1": {"id": "tavern_1", "templateId": "TAVERN", "level": 0, "lastProductionTime": 1700000000}
  }
}})";

class BuildingSystemFixture : public ModulesFixture {
protected:
    // The order of the steps matters: templates and records first, then bindings, then the objects
    // resolved from them.
    BuildingSystemFixture() {
        StaticDocument s{staticModel};
        EXPECT_TRUE(json->PopulateObject(kBuildingsStaticData, s).ok());
        DynamicDocument d{dynamicModel};
        EXPECT_TRUE(json->PopulateObject(kBuildingsPlayerState, d).ok());
        // Replaces the 10 gems of the base fixture. The 500 wood pays for a TAVERN (100) or its
        // level 1 (200), and leaves round numbers to check.
        account->SetResources({{"gems", 100}, {"wood", 500}, {"gold", 0}, {"time", 0}});

        auto& c = *container;
        // The base fixture hands the recorder to the static model only; binding it here lets the
        // building services report to the same object the tests read.
        c.BindInstance<kernel::IAnalyticsProvider>(analytics);
        c.BindInstance<corebase::IWarehouse<corebase::Building>>(buildingWarehouse);
        c.BindInstance<corebase::IWarehouse<corebase::Character>>(characters);
        modules::DIBuildingInstaller().InstallBindings(c);
        modules::DIBuildingServiceInstaller().InstallBindings(c);
        // A record names its template by templateId, which need not equal its own id: tavern_1
        // uses TAVERN.
        for (const auto& id : dynamicModel->Buildings()) {
            auto record = dynamicModel->GetBuilding(id);
            auto building = c.Resolve<corebase::Building>();
            building->Init(staticModel->GetBuilding(record->templateId), record);
            buildingWarehouse->Register(id, building);
        }
        // Runs once after the loop, so links between buildings can be settled whatever the order
        // in which they were registered. The hero below is a single entry and does both steps in
        // one call.
        buildingWarehouse->ResolvePending();
        auto factory = c.Resolve<corebase::ICharacterFactory>();
        characters->RegisterAndResolve(
            "hero", factory->Create(staticModel->GetCharacter("HERO"), dynamicModel->GetCharacter("hero")));
        // Resolved only now, with the warehouses filled; a test that takes a building out of the
        // models calls Init again.
        system = c.Resolve<modules::BuildingSystem>();
        system->Init();
    }

    // Hides the base method of the same name, so the base has to be named in the call. The session
    // is left out because it is the same in all these tests.
    std::string Sent() const { return ModulesFixture::Sent(false); }
    // An OK reply carrying the building's record as the server would.
    static std::string RecordReply(const std::string& id, const std::string& templateId, int level,
                                   int building, int boosted = 0) {
        // The flags are written as the numbers 0 and 1, and the ids are pasted in unescaped, so
        // they must not contain quotes or backslashes. There is no player section, so the text
        // gives no new resource amounts. For example, level 0 with building 1 describes a finished
        // level 0 whose upgrade is running.
        return R"({"result":1,"errorCode":200,"dynamicData":{"buildings":{")" + id + R"(":{"id":")" + id +
               R"(","templateId":")" + templateId + R"(","level":)" + std::to_string(level) +
               R"(,"bIsBuilding":)" + std::to_string(building) + R"(,"bIsBoosted":)" + std::to_string(boosted) +
               "}}}}";
    }
    void AdvanceSeconds(double seconds) { device.AdvanceSeconds(seconds); }
    int Amount(const std::string& resource) const { return account->ResourceAmount(resource); }
    int HeroXp() const { return dynamicModel->GetCharacter("hero")->xp.Value(); }
    // Comes out empty for an id that is not registered, which tests use to show that a refused or
    // cancelled creation left nothing.
    std::shared_ptr<modules::Building> BuildingOf(const std::string& id) const {
        return modules::Building::Of(buildingWarehouse->Find(id));
    }

    std::shared_ptr<corebase::BuildingWarehouse> buildingWarehouse = std::make_shared<corebase::BuildingWarehouse>();
    std::shared_ptr<corebase::DataWarehouse<corebase::Character>> characters =
        std::make_shared<corebase::DataWarehouse<corebase::Character>>("CharacterWarehouse");
    std::shared_ptr<modules::BuildingSystem> system;
};

}  // namespace modulestest
