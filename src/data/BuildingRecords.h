#pragma once
// The building template of the static game data and the building instance of
// the player state. Arrays "per level" are indexed by the instance's level.
#include <string>
#include <vector>

namespace corebase {

struct BuildingStaticModel {
    std::string id;
    std::string name;
    int width = 0;
    int height = 0;
    std::string category;
    // Resource id of the worker a construction needs; "none" for no worker.
    std::string worker_required;
    std::vector<std::string> build_resource_1;
    std::vector<std::string> build_resource_2;
    std::vector<int> build_cost_1;
    std::vector<int> build_cost_2;
    std::vector<int> build_duration;
    std::vector<int> experience_reward;
    // Absent means no requirement.
    std::vector<int> main_building_requeriment;
    std::vector<int> max_per_main_building_level;
    std::vector<std::string> resource_produced;
    std::vector<int> resource_production;
    std::vector<int> resource_storage;
    std::vector<int> boost_cost;
    int boost_duration = 0;
    double boost_factor = 0;
    bool produce_when_full = false;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("name", name);
        v("width", width);
        v("height", height);
        v("category", category);
        v("worker_required", worker_required);
        v("build_resource_1", build_resource_1);
        v("build_resource_2", build_resource_2);
        v("build_cost_1", build_cost_1);
        v("build_cost_2", build_cost_2);
        v("build_duration", build_duration);
        v("experience_reward", experience_reward);
        v("main_building_requeriment", main_building_requeriment);
        v("max_per_main_building_level", max_per_main_building_level);
        v("resource_produced", resource_produced);
        v("resource_production", resource_production);
        v("resource_storage", resource_storage);
        v("boost_cost", boost_cost);
        v("boost_duration", boost_duration);
        v("boost_factor", boost_factor);
        v("produce_when_full", produce_when_full);
    }
};

struct BuildingDynamicModel {
    std::string id;
    std::string templateId;
    // -1 while being created, then 0 up to the highest level.
    int level = 0;
    int storedResources = 0;
    int lastProductionTime = 0;
    int startBuildTime = 0;
    int bIsBuilding = 0;
    int bIsBoosted = 0;
    int boostStartTime = 0;
    int position = 0;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("templateId", templateId);
        v("level", level);
        v("storedResources", storedResources);
        v("lastProductionTime", lastProductionTime);
        v("startBuildTime", startBuildTime);
        v("bIsBuilding", bIsBuilding);
        v("bIsBoosted", bIsBoosted);
        v("boostStartTime", boostStartTime);
        v("position", position);
    }
};

}  // namespace corebase
