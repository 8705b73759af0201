/*
 * Answers questions about one building from its two shared parts: Data for the instance's state
 * and Template for its definition. Either part may be missing, and each getter then gives a
 * neutral value instead of failing. The per-level getters pass their array to At, which handles
 * levels out of range.
 */
#include "modules/buildings/Building.h"

#include <algorithm>
#include <vector>

namespace modules {

namespace {

// For {10, 20, 30}, level 1 gives 20, level 5 is clamped to index 2 and gives 30, and level -1
// gives 10.
template <typename T>
T At(const std::vector<T>& values, int level, T fallback) {
    // Must come before the clamp: with no values the upper bound would be -1, below the lower
    // bound of 0, which std::clamp does not allow.
    if (values.empty()) return fallback;
    return values[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(values.size()) - 1))];
}

}  // namespace

std::string Building::TemplateId() const {
    return Template ? Template->id : std::string();
}
int Building::Level() const {
    return Data ? Data->level : 0;
}
int Building::StoredResources() const {
    return Data ? Data->storedResources : 0;
}
int Building::LastProductionTime() const {
    return Data ? Data->lastProductionTime : 0;
}
int Building::StartBuildTime() const {
    return Data ? Data->startBuildTime : 0;
}
bool Building::IsBuilding() const {
    return Data && Data->bIsBuilding != 0;
}
bool Building::IsBoosted() const {
    return Data && Data->bIsBoosted != 0;
}
int Building::BoostStartTime() const {
    return Data ? Data->boostStartTime : 0;
}

std::string Building::Name() const {
    return Template ? Template->name : std::string();
}
int Building::Width() const {
    return Template ? Template->width : 0;
}
int Building::Height() const {
    return Template ? Template->height : 0;
}
std::string Building::Category() const {
    return Template ? Template->category : std::string();
}
std::string Building::WorkerRequired() const {
    return Template ? Template->worker_required : std::string();
}
// Four durations give 3. The size is cast to int before the subtraction, so an empty array gives
// -1, the same as having no template.
int Building::MaxLevel() const {
    return Template ? static_cast<int>(Template->build_duration.size()) - 1 : -1;
}
int Building::BoostDuration() const {
    return Template ? Template->boost_duration : 0;
}
double Building::BoostFactor() const {
    return Template ? Template->boost_factor : 0;
}

// The type is named in At<std::string> because the "none" literal would otherwise make T deduce to
// two different types.
std::string Building::GetBuildResource(int level, int resourceIndex) const {
    if (!Template || (resourceIndex != 0 && resourceIndex != 1)) return "none";
    return At<std::string>(resourceIndex == 0 ? Template->build_resource_1 : Template->build_resource_2, level,
                           "none");
}
int Building::GetBuildCost(int level, int resourceIndex) const {
    if (!Template || (resourceIndex != 0 && resourceIndex != 1)) return 0;
    return At(resourceIndex == 0 ? Template->build_cost_1 : Template->build_cost_2, level, 0);
}
int Building::GetBuildDuration(int level) const {
    return Template ? At(Template->build_duration, level, 0) : 0;
}
int Building::GetExperienceReward(int level) const {
    return Template ? At(Template->experience_reward, level, 0) : 0;
}
int Building::GetMainBuildingRequirement(int level) const {
    return Template ? At(Template->main_building_requeriment, level, 0) : 0;
}
// Indexed by the main building's level, not by this building's own.
int Building::GetMaxPerMainBuildingLevel(int mainBuildingLevel) const {
    return Template ? At(Template->max_per_main_building_level, mainBuildingLevel, 0) : 0;
}
std::string Building::GetResourceProduced(int level) const {
    return Template ? At<std::string>(Template->resource_produced, level, "none") : "none";
}
int Building::GetResourceProduction(int level) const {
    return Template ? At(Template->resource_production, level, 0) : 0;
}
int Building::GetResourceStorage(int level) const {
    return Template ? At(Template->resource_storage, level, 0) : 0;
}
int Building::GetBoostCost(int level) const {
    return Template ? At(Template->boost_cost, level, 0) : 0;
}

}  // namespace modules
