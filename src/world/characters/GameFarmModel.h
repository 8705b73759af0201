#pragma once
// The character system's record of one farm slot of the map: its spots
// (with the farmer and chef spots still free at each kitchen) and the
// description of the laboratory object it shows.
#include <vector>

#include "platform/scene/GameObject.h"
#include "world/map/LaboratoryStaticModel.h"

namespace quorvanta {

using Spot = platform::Ref<platform::GameObject>;

struct GameCropModel {
    std::vector<Spot> freeFarmerSpotTransforms;
    std::vector<Spot> allFarmerSpotTransforms;
    std::vector<Spot> freeChefSpotTransforms;
    std::vector<Spot> allChefSpotTransforms;
    std::vector<Spot> managerSpotTransforms;
};

struct GameFarmModel {
    std::vector<GameCropModel> crops;
    std::vector<Spot> mayorSpotTransforms;
    std::vector<Spot> scientistSpotTransform;  // 0 regular, 1 premium
    Spot mechanicSpotTransform;
    Spot eventCharacterSpotTransform;
    Spot engineerSpotTransform;
    Spot extractorTransform;
    platform::Ref<LaboratoryStaticModel> laboratoryModel;

    using eScientistAction = LaboratoryStaticModel::eTYPE_SCIENTIST_ACTTION;
    // The spot's index in mayorSpotTransforms, -1 when it is not there.
    int GetMayorSpotIndex(const platform::GameObject* spot) const;
    // The action of the laboratory's first entry placed at the spot (IDLE when
    // none), and the first placed spot of an action (none when none); the
    // premium forms read the premium scientist's list.
    eScientistAction GetScientistSpotAction(const platform::GameObject* spot) const;
    platform::GameObject* GetScientistSpot(eScientistAction action) const;
    eScientistAction GetScientistPremiumSpotAction(const platform::GameObject* spot) const;
    platform::GameObject* GetScientistPremiumSpot(eScientistAction action) const;
};

}  // namespace quorvanta
