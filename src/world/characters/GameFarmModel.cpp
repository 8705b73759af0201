/*
 * Answers lookups between a farm's map spots and what happens at them: a mayor spot's place in its
 * path, and a laboratory spot's action or the reverse. Both scientists share the two helpers below
 * and differ in the list passed in. Nothing here changes the record.
 */
#include "world/characters/GameFarmModel.h"

namespace quorvanta {

namespace {

using eScientistAction = GameFarmModel::eScientistAction;
using ActionList = std::vector<LaboratoryStaticModel::ActionInfo>;

// Compares by object identity. An entry without a position is skipped, so a null spot gives IDLE,
// the same answer as for an unlisted spot.
eScientistAction ActionAt(const ActionList& entries, const platform::GameObject* spot) {
    for (const auto& entry : entries)
        if (entry.position && entry.position.Get() == spot) return entry.action;
    return eScientistAction::IDLE;
}

platform::GameObject* SpotOf(const ActionList& entries, eScientistAction action) {
    for (const auto& entry : entries)
        if (entry.action == action && entry.position) return entry.position.Get();
    return nullptr;
}

}  // namespace

int GameFarmModel::GetMayorSpotIndex(const platform::GameObject* spot) const {
    for (size_t i = 0; i < mayorSpotTransforms.size(); ++i)
        if (mayorSpotTransforms[i].Get() == spot) return static_cast<int>(i);
    return -1;
}

eScientistAction GameFarmModel::GetScientistSpotAction(const platform::GameObject* spot) const {
    const auto* lab = laboratoryModel.Get();
    return lab ? ActionAt(lab->positions, spot) : eScientistAction::IDLE;
}

// Null means either no laboratory or no placed entry for the action, so callers must test it.
platform::GameObject* GameFarmModel::GetScientistSpot(eScientistAction action) const {
    const auto* lab = laboratoryModel.Get();
    return lab ? SpotOf(lab->positions, action) : nullptr;
}

eScientistAction GameFarmModel::GetScientistPremiumSpotAction(const platform::GameObject* spot) const {
    const auto* lab = laboratoryModel.Get();
    return lab ? ActionAt(lab->positionsScientist2, spot) : eScientistAction::IDLE;
}

platform::GameObject* GameFarmModel::GetScientistPremiumSpot(eScientistAction action) const {
    const auto* lab = laboratoryModel.Get();
    return lab ? SpotOf(lab->positionsScientist2, action) : nullptr;
}

}  // namespace quorvanta
