#pragma once
// The harness of the buildings rules suites: every case starts from a fresh
// engine and wallet loaded anew from the two fixture files, the engine's time
// at 0, the engine paying from the case's wallet, the main building at level
// 0 and the builders' guild created. The fixture files lie under
// tests/modules/fixtures, at the paths the suites name relative to it.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

#include "modules/buildings/BuildingsController.h"
#include "modules/buildings/ResourcesWarehouse.h"

namespace buildingtests {

inline constexpr const char* kResourcesFile = "tarventil/buildings/test/resources.json";
inline constexpr const char* kBuildingsFile = "tarventil/buildings/test/buildings.json";

// The whole text of a fixture file; empty when it cannot be read.
inline std::string ReadFixture(const std::string& relativePath) {
    std::ifstream in(std::string(ORCHARD_MODULES_FIXTURES) + "/" + relativePath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One construction row of a template as the cases write it: both costs, the
// build time and the instance limit at that index.
struct Row {
    std::string resource1;
    int cost1;
    std::string resource2;
    int cost2;
    int seconds;
    int max;
};

inline void SetRow(corebase::BuildingStaticModel& definition, int row, const Row& values) {
    definition.build_resource_1[row] = values.resource1;
    definition.build_cost_1[row] = values.cost1;
    definition.build_resource_2[row] = values.resource2;
    definition.build_cost_2[row] = values.cost2;
    definition.build_duration[row] = values.seconds;
    definition.max_per_main_building_level[row] = values.max;
}

// The TAVERN priced by the given rows (row 0 first), the wallet holding the
// given wood and gold, the engine's time at 0.
inline corebase::BuildingStaticModel& PriceTavern(corebase::BuildingsController& engine,
                                                  corebase::ResourcesWarehouse& wallet,
                                                  std::initializer_list<Row> rows, int wood, int gold) {
    auto& tavern = *engine.GetTemplate("TAVERN");
    int row = 0;
    for (const Row& values : rows) SetRow(tavern, row++, values);
    wallet.Set("wood", wood);
    wallet.Set("gold", gold);
    engine.UpdateTime(0);
    return tavern;
}

// The TAVERN of the worker cases, built by a "builder" at the engine's time
// 0: row 0 of 10 s for 100 wood, row 1 for 200 wood in the given time, at
// most `maxEach` instances at either row.
inline void PrepareBuilderTavern(corebase::BuildingsController& engine, int maxEach, int upgradeSeconds) {
    engine.UpdateTime(0);
    auto tavern = engine.GetTemplate("TAVERN");
    tavern->max_per_main_building_level[0] = maxEach;
    tavern->max_per_main_building_level[1] = maxEach;
    tavern->build_resource_1[0] = "wood";
    tavern->build_cost_1[0] = 100;
    tavern->build_duration[0] = 10;
    tavern->build_resource_1[1] = "wood";
    tavern->build_cost_1[1] = 200;
    tavern->build_duration[1] = upgradeSeconds;
    tavern->worker_required = "builder";
}

// The set-up both suites share: both files read anew, a new wallet and
// engine loaded from them, the engine's time at 0, the engine paying from
// the wallet; then the suite's own steps with the main building's template.
class FixtureSuite : public ::testing::Test {
protected:
    void SetUp() override {
        std::string resourcesText = ReadFixture(kResourcesFile);
        std::string buildingsText = ReadFixture(kBuildingsFile);
        ASSERT_FALSE(resourcesText.empty()) << kResourcesFile << " couldn't be read";
        ASSERT_FALSE(buildingsText.empty()) << kBuildingsFile << " couldn't be read";
        resources = std::make_shared<corebase::ResourcesWarehouse>();
        controller = std::make_shared<corebase::BuildingsController>();
        ASSERT_TRUE(resources->Init(resourcesText));
        ASSERT_TRUE(controller->Init(buildingsText));
        controller->UpdateTime(0);
        controller->resources = resources;
        auto main = controller->GetTemplate("MAIN_BUILDING");
        ASSERT_NE(main, nullptr);
        setup(*main);
    }
    virtual void setup(corebase::BuildingStaticModel& main) = 0;

    std::shared_ptr<corebase::BuildingsController> controller;
    std::shared_ptr<corebase::ResourcesWarehouse> resources;
};

}  // namespace buildingtests

namespace buildings {

class UnitTests : public buildingtests::FixtureSuite {
protected:
    void setup(corebase::BuildingStaticModel& main) override {
        main.build_duration[0] = 0;
        controller->main_building_id = main.id;
        resources->Set(main.build_resource_1[0], main.build_cost_1[0]);
        resources->Set(main.build_resource_2[0], main.build_cost_2[0]);
        controller->Create("MAIN_BUILDING", main.id);
        auto guild = controller->GetTemplate("BUILDERS_GUILD");
        ASSERT_NE(guild, nullptr);
        controller->Create("BUILDERS_GUILD", guild->id);
    }
};

}  // namespace buildings

namespace rooms {

class UnitTests : public buildingtests::FixtureSuite {
protected:
    void setup(corebase::BuildingStaticModel& main) override {
        main.id = "MAIN_BUILDING";
        main.build_resource_1[0] = "Gold";
        main.build_cost_1[0] = 0;
        main.build_resource_2[0] = "Wood";
        main.build_cost_2[0] = 0;
        main.build_duration[0] = 0;
        main.resource_produced[0] = "Gold";
        main.resource_production[0] = 60;
        main.resource_storage[0] = 999999;
        controller->SetTemplates({controller->GetTemplate(main.id)});
        controller->Create("MAIN_BUILDING", main.id);
        controller->FinishBuild("MAIN_BUILDING");
    }
};

}  // namespace rooms

// The suites' names as the test runner lists them.
using BuildingsUnitTests = buildings::UnitTests;
using RoomsUnitTests = rooms::UnitTests;
