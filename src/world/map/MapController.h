#pragma once
// The map scene's anchors: one record per farm slot with the anchors of its
// kitchens, laboratory, belt, extractor, robots, trucks, roads and door and
// the spots of its workers, the silo anchors, the drones' spawn points and
// the prestige portal. Every field is set in the scene; the map system
// places the pooled objects under them.
//
//   {"type": "MapController", "gameCamera": "MapCamera", "stargateTransform": "Portal",
//    "moneyTransforms": ["Drones/Money0"], "businessmanTransforms": ["Drones/Gold0"],
//    "silos": {"siloTransforms": ["Silos/Silo0"]},
//    "farms": [{"beltTransform": "Farm0/Belt", "crops": [{"cropTransform": "Farm0/Crop0",
//               "workerSpotTransforms": ["Farm0/Crop0/Farmer0"]}], ...}]}
#include <vector>

#include "platform/graphics/Camera.h"
#include "platform/media/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace quorvanta {

using Anchor = platform::Ref<platform::GameObject>;

struct MapCropModel {
    Anchor cropTransform;
    std::vector<Anchor> managerSpotTransforms;
    Anchor scarecrowTransform;
    std::vector<Anchor> workerSpotTransforms;
    std::vector<Anchor> chefSpotTransforms;
    std::vector<Anchor> plantTransforms;
};

struct MapFarmModel {
    std::vector<MapCropModel> crops;
    Anchor fullCropWarningTransform;
    Anchor laboratoryTransform;
    Anchor beltTransform;
    Anchor buildFarmWarningTransform;  // may be absent
    std::vector<Anchor> mayorSpotTransforms;
    std::vector<Anchor> scientistSpotTransform;  // 0 the scientist's start, 1 the premium scientist's
    Anchor mechanicSpotTransform;
    Anchor eventCharacterSpotTransform;
    Anchor engineerSpotTransform;
    std::vector<Anchor> roadTransforms;
    Anchor vehicleLineTransform;
    Anchor fullVehicleWarningTransform;
    std::vector<Anchor> vehicleTransforms;
    std::vector<Anchor> truckTransforms;
    Anchor extractorTransform;
    Anchor doorTransform;
};

struct MapSilosModel {
    std::vector<Anchor> siloTransforms;
};

class MapController : public platform::Component {
public:
    platform::Ref<platform::Camera> gameCamera;
    std::vector<Anchor> farmTransforms;
    Anchor silosTransform;
    std::vector<Anchor> moneyTransforms;
    std::vector<Anchor> businessmanTransforms;
    Anchor stargateTransform;
    std::vector<MapFarmModel> farms;
    MapSilosModel silos;
    platform::Ref<platform::ParticleSystem> targetCropFx;
    Anchor mayorTutorialTransform;
    Anchor mayorTutorialPrestigeTransform;

    void Deserialize(platform::SceneFields& fields) override;
};

}  // namespace quorvanta
