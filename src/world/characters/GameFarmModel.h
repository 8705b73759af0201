#pragma once
// The character system's record of one farm slot of the map: its spots
// (with the farmer and chef spots still free at each kitchen) and the
// description of the laboratory object it shows.
#include <vector>

#include "platform/scene/GameObject.h"

namespace quorvanta {

class LaboratoryStaticModel;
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
};

}  // namespace quorvanta
