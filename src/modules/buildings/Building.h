#pragma once
// A building of the player: a template of the static data joined with the
// player's instance record, both shared with the rules engine and the data
// containers (never copied), so every property reads the records live. The
// warehouses hold buildings as the data layer's corebase::Building; every
// building the buildings installer makes is one of these (Of finds it).
//
//   auto tavern = Building::Of(buildings->Find("tavern_1"));
//   tavern->Level();                    // the record's level
//   tavern->GetBuildCost(2, 0);         // build_cost_1 of the construction to level 2
//
// Per-level getters clamp the level into their array; an empty array reads
// as 0 (or "none" for a resource).
#include <memory>
#include <string>

#include "data/Building.h"

namespace modules {

class Building : public corebase::Building {
public:
    Building() = default;
    Building(std::shared_ptr<corebase::BuildingStaticModel> definition,
             std::shared_ptr<corebase::BuildingDynamicModel> record) {
        Building::Init(std::move(definition), std::move(record));
    }

    // The building behind a warehouse entry; none for none or another kind.
    static std::shared_ptr<Building> Of(const std::shared_ptr<corebase::Building>& building) {
        return std::dynamic_pointer_cast<Building>(building);
    }

    // ---- the instance record ----------------------------------------------
    std::string TemplateId() const;
    int Level() const;
    int StoredResources() const;
    int LastProductionTime() const;
    int StartBuildTime() const;
    bool IsBuilding() const;
    bool IsBoosted() const;
    int BoostStartTime() const;

    // ---- the template ------------------------------------------------------
    std::string Name() const;
    int Width() const;
    int Height() const;
    std::string Category() const;
    std::string WorkerRequired() const;
    // The length of build_duration - 1.
    int MaxLevel() const;
    int BoostDuration() const;
    double BoostFactor() const;

    // Index 0 reads build_resource_1 / build_cost_1, 1 the second pair; any
    // other index "none" / 0.
    std::string GetBuildResource(int level, int resourceIndex) const;
    int GetBuildCost(int level, int resourceIndex) const;
    int GetBuildDuration(int level) const;
    int GetExperienceReward(int level) const;
    // 0 when the template has no requirement array.
    int GetMainBuildingRequirement(int level) const;
    int GetMaxPerMainBuildingLevel(int mainBuildingLevel) const;
    std::string GetResourceProduced(int level) const;
    int GetResourceProduction(int level) const;
    int GetResourceStorage(int level) const;
    int GetBoostCost(int level) const;
};

}  // namespace modules
