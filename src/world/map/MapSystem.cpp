/*
 * Fills the anchors of the map scene with pooled objects picked by the farms' state, and empties
 * them again. RefreshMap walks the farm models, then the slots beyond them, the silos and the
 * portal, while the narrower refresh methods swap the objects of a single kitchen, robot, truck
 * pair, laboratory or extractor. Template names are put together from a prefix, often the farm's
 * infix, and a number, and go through SetMapObject to the pool. What stands on an anchor is read
 * back from its children, not tracked here. A full refresh adds without emptying, so filled
 * anchors need ClearMap or ClearMapFarm first.
 */
#include "world/map/MapSystem.h"

#include <algorithm>

#include "game/GameController.h"
#include "game/model/FarmSystem.h"
#include "game/model/GameStaticModel.h"
#include "game/screens/IQuorvantaTutorialController.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/di/DiContainer.h"
#include "platform/graphics/MeshShape.h"
#include "platform/media/Animator.h"
#include "platform/media/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "world/IWorldEvents.h"
#include "world/characters/CharacterSystem.h"
#include "world/map/BeltController.h"
#include "world/map/LaboratoryStaticModel.h"
#include "world/map/MapController.h"
#include "world/map/ProductionLine.h"
#include "world/map/RefreshKitchenEvent.h"
#include "world/map/WorldPool.h"

namespace quorvanta {

// The message bus and the world events are optional: they may come back null and are tested before
// each use. Only raw pointers are kept, also inside the tutorial check, so the resolved objects
// must outlive this system.
void MapSystem::Inject(kernel::DiContainer& container) {
    Collaborators m;
    m.characterSystem = container.Resolve<CharacterSystem>().get();
    GameController* controller = container.Resolve<GameController>().get();
    m.gameController = controller;
    m.gameStaticModel = container.Resolve<GameStaticModel>().get();
    m.farmSystem = container.Resolve<FarmSystem>().get();
    m.messageBus = container.TryResolve<kernel::IMessageBusGlobalSubscriber>().get();
    m.events = container.TryResolve<IWorldEvents>().get();
    // The portal glows once the prestige tutorial is done; a scene without one holds nothing back.
    m.prestigeTutorialCompleted = [controller] {
        return !controller->prestigeTutorial || controller->prestigeTutorial->IsTutorialCompleted();
    };
    c_ = std::move(m);
}

namespace {

using platform::GameObject;

// Indexed by the position of the road anchor in its slot; SetMapRoad appends the suffix for built
// or unbuilt.
const char* const kRoadNames[] = {"ob_carretera_tramo_1", "ob_carretera_tramo_2", "ob_carreteras_tramo_almacenes"};

void SetActive(const Anchor& anchor, bool active) {
    if (anchor) anchor->SetActive(active);
}

GameObject* LastChild(GameObject* anchor) {
    return anchor && anchor->childCount() > 0 ? anchor->GetChild(anchor->childCount() - 1) : nullptr;
}

// A vehicle's own animator reference wins over the search through the children, which is only the
// fallback for objects without one.
platform::Animator* AnimatorOf(GameObject* object) {
    if (!object) return nullptr;
    if (auto* vehicle = object->GetComponent<VehicleController>(); vehicle && vehicle->animator)
        return vehicle->animator.Get();
    return object->GetComponentInChildren<platform::Animator>();
}

// Gives 0 when there is no animator, which RefreshMapShippingDepot treats the same as having no
// phase to carry over.
float NormalizedTimeOf(GameObject* object) {
    platform::Animator* animator = AnimatorOf(object);
    return animator ? animator->GetNormalizedTime(0) : 0;
}

// The length in seconds of the object's current animation state (1 without an animator).
float StateLengthOf(GameObject* object) {
    // A length of zero or less also counts as 1, so the callers that divide a phase in seconds by
    // it get a finite number.
    platform::Animator* animator = AnimatorOf(object);
    return animator && animator->stateLength > 0 ? animator->stateLength : 1;
}

void PlayAt(GameObject* object, const char* state, float normalizedTime) {
    if (platform::Animator* animator = AnimatorOf(object)) animator->Play(state, 0, normalizedTime);
}

// The box template follows the farm's current box index, so index 3 takes "box_3". An object
// without a VehicleController takes no box from the pool.
void GiveBox(GameObject* robot, const FarmModel& farm) {
    auto* vehicle = robot ? robot->GetComponent<VehicleController>() : nullptr;
    if (!vehicle) return;
    vehicle->SetBox(world::TakeFromPool("box_" + std::to_string(farm.GetCurrentBoxIndex())));
}

void TakeBoxOff(GameObject* robot) {
    if (auto* vehicle = robot ? robot->GetComponent<VehicleController>() : nullptr) vehicle->DeleteBox();
}

}  // namespace

// The single bounds check for farm slots: a missing map, a negative index or one past the end
// gives null, and callers test for that. The pointer leads into the farms vector, so it must not
// be kept across a change to that vector's size.
MapFarmModel* MapSystem::Slot(int typeIndex) const {
    if (!mapController || typeIndex < 0 || typeIndex >= static_cast<int>(mapController->farms.size())) return nullptr;
    return &mapController->farms[static_cast<size_t>(typeIndex)];
}

bool MapSystem::EventMode() const { return c_.events && c_.events->IsIdleEventModeActive(); }

void MapSystem::NotifyKitchenRefresh() {
    if (c_.messageBus) c_.messageBus->Notify(RefreshKitchenEvent{});
}

GameObject* MapSystem::SetMapObject(const std::string& templateName, GameObject* anchor) {
    return anchor ? world::PlaceUnder(templateName, *anchor) : nullptr;
}

// Counts down from the end, so the indexes still to be visited stay valid as children leave the
// anchor. With 3 children and a lowest index of 1 it returns children 2 and 1 and keeps child 0; a
// lowest index at or above the count does nothing.
void MapSystem::UnloadAllChildren(GameObject* anchor, size_t lowestIndex) {
    if (!anchor) return;
    for (size_t i = anchor->childCount(); i > lowestIndex; --i) world::ReturnToPool(anchor->GetChild(i - 1));
}

// Levels count from 0 and template numbers from 1, so level 0 ends in "_1" and level -1, used for
// a kitchen not yet built, ends in "_0". Every placement also sends the kitchen refresh event.
void MapSystem::SetMapCrop(const FarmStaticModel& farm, GameObject* anchor, int level) {
    SetMapObject("ob_cooking_" + farm.mesh_infix + "_" + std::to_string(level + 1), anchor);
    NotifyKitchenRefresh();
}

// The number goes into the name as it is, unlike the kitchen and belt levels. The character system
// is told even when no laboratory was placed, with null, so that it does not hold on to the
// previous one.
void MapSystem::SetMapLaboratory(const FarmStaticModel& farm, GameObject* anchor, int number) {
    GameObject* lab = SetMapObject("ob_laboratory_" + farm.mesh_infix + "_" + std::to_string(number), anchor);
    if (c_.characterSystem)
        c_.characterSystem->UpdateCurrentLaboratory(farm.type_index,
                                                    lab ? lab->GetComponentInChildren<LaboratoryStaticModel>() : nullptr);
}

void MapSystem::SetBeltSlot(GameObject* belt, int typeIndex) {
    if (auto* controller = belt ? belt->GetComponentInChildren<BeltController>() : nullptr)
        controller->farmTypeIndex = typeIndex;
}

// The belt learns its farm slot before the refresh event goes out, so a listener that reads
// farmTypeIndex finds it already set. Level -1 gives the "_0" belt.
void MapSystem::SetMapBelt(const FarmStaticModel& farm, GameObject* anchor, int level) {
    SetBeltSlot(SetMapObject("ob_conveyor_" + farm.mesh_infix + "_" + std::to_string(level + 1), anchor),
                farm.type_index);
    NotifyKitchenRefresh();
}

void MapSystem::SetMapEventBelt(const FarmStaticModel& farm, GameObject* anchor, int eventIndex) {
    SetBeltSlot(SetMapObject("ob_conveyor_event_" + std::to_string(eventIndex), anchor), farm.type_index);
    NotifyKitchenRefresh();
}

// No offset is added here: extractor level 0 takes the template ending in "_0".
void MapSystem::SetMapExtractor(const FarmStaticModel& farm, GameObject* anchor, int level) {
    SetMapObject("ob_extractor_" + farm.mesh_infix + "_" + std::to_string(level), anchor);
}

GameObject* MapSystem::SetMapVehicle(GameObject* anchor, int level) {
    return SetMapObject("robot_" + std::to_string(level + 1), anchor);
}

GameObject* MapSystem::SetMapTruck(GameObject* anchor, int level) {
    return SetMapObject("truck_" + std::to_string(level + 1), anchor);
}

void MapSystem::SetMapSilo(GameObject* anchor) { SetMapObject("ob_silo", anchor); }

void MapSystem::SetMapRoad(GameObject* anchor, const std::string& baseName, bool built) {
    SetMapObject(baseName + (built ? "_2" : "_1"), anchor);
}

void MapSystem::SetDoor(GameObject* anchor) { SetMapObject("ob_shutter", anchor); }

void MapSystem::SetStargateParticles(GameObject* anchor) {
    GameObject* glow = SetMapObject("FX_IdlePortal", anchor);
    if (!glow) return;
    glow->transform.localPosition = {0, 1.367f, -0.296f};
    if (auto* fx = glow->GetComponentInChildren<platform::ParticleSystem>()) fx->Play();
}

// Does nothing without a map or a farm system. The rest of the collaborators are optional, and the
// parts that need them are skipped.
void MapSystem::RefreshMap() {
    if (!mapController || !c_.farmSystem) return;
    const auto& farms = c_.farmSystem->modelManager.models;
    for (const auto& farm : farms) RefreshMapFarm(*farm);
    // Relies on the farm models filling the type indexes from 0 without gaps: with 2 models and 5
    // slots, slots 2, 3 and 4 are shown as locked.
    for (size_t i = farms.size(); i < mapController->farms.size(); ++i) PlaceLockedSlot(static_cast<int>(i));
    const GameModel* model = c_.gameController ? c_.gameController->model.get() : nullptr;
    for (int i = 0; model && i < model->silos.silos; ++i) RefreshMapSilo(i);
    if (c_.prestigeTutorialCompleted && c_.prestigeTutorialCompleted()) RefreshStargateParticles();
}

// A locked slot hides its kitchens, robots and trucks but still shows a laboratory and a belt,
// both asked for with -1: the laboratory name then ends in "_-1" and the belt name in "_0".
// RefreshMapFarm activates the anchors again once the farm exists.
void MapSystem::PlaceLockedSlot(int typeIndex) {
    MapFarmModel* slot = Slot(typeIndex);
    auto farm = c_.gameStaticModel ? c_.gameStaticModel->GetFarmByTypeIndex(typeIndex) : nullptr;
    if (!slot || !farm) return;
    for (auto& crop : slot->crops) SetActive(crop.cropTransform, false);
    SetMapLaboratory(*farm, slot->laboratoryTransform.Get(), -1);
    SetMapBelt(*farm, slot->beltTransform.Get(), -1);
    for (auto& anchor : slot->vehicleTransforms) SetActive(anchor, false);
    for (auto& anchor : slot->truckTransforms) SetActive(anchor, false);
}

// Rebuilds one slot from its farm, except for the roads, the door and the silos. With 4 kitchen
// anchors it sends 5 kitchen refresh events, one for each kitchen and one for the belt.
void MapSystem::RefreshMapFarm(FarmModel& farm) {
    MapFarmModel* slot = Slot(farm.staticModel->type_index);
    if (!slot) return;
    const FarmStaticModel& data = *farm.staticModel;
    const auto& crops = farm.dynamicModel->cropLevels;
    for (size_t i = 0; i < slot->crops.size(); ++i) {
        GameObject* anchor = slot->crops[i].cropTransform.Get();
        SetActive(slot->crops[i].cropTransform, true);
        // Kitchen anchors beyond the farm's list count as level -1: they get the unbuilt kitchen
        // and no workers.
        const int level = i < crops.size() ? crops[i] : -1;
        SetMapCrop(data, anchor, level);
        if (i < crops.size() && level >= 0 && c_.characterSystem)
            c_.characterSystem->CreateCropCharacters(farm, static_cast<int>(i));
    }
    SetActive(slot->buildFarmWarningTransform, false);
    // Tier 0 still shows laboratory 1; number 0 is placed only by the tutorial and -1 only by
    // locked slots.
    SetMapLaboratory(data, slot->laboratoryTransform.Get(), std::max(1, farm.researchHighestTier));
    // During an event the belt depends on the event index alone, not on the farm's level.
    // EventMode is true only when the events object exists, so using it here needs no further
    // check.
    if (EventMode())
        SetMapEventBelt(data, slot->beltTransform.Get(), c_.events->GetCurrentEventIndex());
    else
        SetMapBelt(data, slot->beltTransform.Get(), farm.dynamicModel->level);
    SetMapExtractor(data, slot->extractorTransform.Get(), farm.dynamicModel->extractorLevel);
    PlaceVehicles(farm, *slot);
    PlaceTrucks(farm, *slot);
    if (c_.characterSystem) c_.characterSystem->CreateLaboratoryCharacters(farm);
}

// An anchor without a level, or with a negative one, is hidden. Levels {2, -1} on three anchors
// put "robot_3" on the first and hide the other two.
void MapSystem::PlaceVehicles(FarmModel& farm, MapFarmModel& slot) {
    const auto& levels = farm.dynamicModel->vehicleLevels;
    for (size_t k = 0; k < slot.vehicleTransforms.size(); ++k) {
        const Anchor& anchor = slot.vehicleTransforms[k];
        if (k >= levels.size() || levels[k] < 0) {
            SetActive(anchor, false);
            continue;
        }
        SetActive(anchor, true);
        GameObject* robot = SetMapVehicle(anchor.Get(), levels[k]);
        GiveBox(robot, farm);
        // Each robot starts ROBOT_PHASE_SECONDS behind the one before it, turned into a fraction
        // of the animation's length. For k = 2 and a 12 second state this is -3 * 2 / 12 = -0.5,
        // half a cycle behind the first.
        PlayAt(robot, "robot", -ROBOT_PHASE_SECONDS * static_cast<float>(k) / StateLengthOf(robot));
    }
}

void MapSystem::PlaceTrucks(FarmModel& farm, MapFarmModel& slot) {
    const auto& levels = farm.dynamicModel->truckLevels;
    for (size_t b = 0; b < slot.truckTransforms.size(); ++b) {
        const Anchor& anchor = slot.truckTransforms[b];
        if (b >= levels.size() || levels[b] < 0) {
            SetActive(anchor, false);
            continue;
        }
        SetActive(anchor, true);
        // Each anchor carries two trucks, and RefreshMapTrucks counts on finding both as children
        // 0 and 1. For b = 1 and a 108 second state they start at -27 / 108 = -0.25 and -54 / 108
        // = -0.5.
        for (size_t n = 0; n < 2; ++n) {
            GameObject* truck = SetMapTruck(anchor.Get(), levels[b]);
            PlayAt(truck, "vehiculo_anim", -TRUCK_PHASE_SECONDS * static_cast<float>(b + n) / StateLengthOf(truck));
        }
    }
}

// Roads are emptied here because ClearMapFarm leaves them standing.
void MapSystem::ClearMap() {
    if (!mapController) return;
    for (size_t i = 0; i < mapController->farms.size(); ++i) {
        ClearMapFarm(static_cast<int>(i));
        for (auto& road : mapController->farms[i].roadTransforms) UnloadAllChildren(road.Get());
    }
}

void MapSystem::ClearMapFarm(const FarmModel& farm) { ClearMapFarm(farm.staticModel->type_index); }

void MapSystem::ClearMapFarm(int typeIndex) {
    MapFarmModel* slot = Slot(typeIndex);
    if (!slot) return;
    for (auto& crop : slot->crops) {
        UnloadAllChildren(crop.cropTransform.Get());
        for (auto& plant : crop.plantTransforms) UnloadAllChildren(plant.Get());
    }
    SetActive(slot->buildFarmWarningTransform, false);
    UnloadAllChildren(slot->laboratoryTransform.Get());
    UnloadAllChildren(slot->beltTransform.Get());
    UnloadAllChildren(slot->extractorTransform.Get());
    // Silos belong to the whole map, not to a slot, so clearing one farm empties all of them.
    // RefreshMapFarm does not bring them back; RefreshMap and RefreshMapSilo do.
    ClearSilos();
    for (auto& anchor : slot->vehicleTransforms) {
        if (!anchor) continue;
        // Boxes are pooled objects of their own and must come off before the robot goes back, or
        // it would return to the pool still carrying one.
        for (size_t i = 0; i < anchor->childCount(); ++i) TakeBoxOff(anchor->GetChild(i));
        UnloadAllChildren(anchor.Get());
    }
    for (auto& anchor : slot->truckTransforms) UnloadAllChildren(anchor.Get());
    if (c_.characterSystem) c_.characterSystem->ResetGameFarmModel(typeIndex);
}

void MapSystem::RefreshMapCrop(FarmModel& farm, int cropIndex) {
    MapFarmModel* slot = Slot(farm.staticModel->type_index);
    if (!slot || cropIndex < 0 || cropIndex >= static_cast<int>(slot->crops.size())) return;
    const Anchor& anchor = slot->crops[static_cast<size_t>(cropIndex)].cropTransform;
    if (!anchor) return;
    // Only the first child is swapped, so anything else under the kitchen anchor stays in place.
    if (anchor->childCount() > 0) world::ReturnToPool(anchor->GetChild(0));
    anchor->SetActive(true);
    SetMapCrop(*farm.staticModel, anchor.Get(), farm.GetCropLevel(cropIndex));
}

// Swaps one robot without a visible jump in its movement. A level other than 0 is an upgrade in
// place: the new robot takes over the old one's phase. Level 0 is handled as a first placement, so
// nothing is handed back to the pool.
void MapSystem::RefreshMapShippingDepot(FarmModel& farm, int vehicleIndex) {
    MapFarmModel* slot = Slot(farm.staticModel->type_index);
    if (!slot || vehicleIndex < 0 || vehicleIndex >= static_cast<int>(slot->vehicleTransforms.size())) return;
    GameObject* anchor = slot->vehicleTransforms[static_cast<size_t>(vehicleIndex)].Get();
    if (!anchor) return;
    anchor->SetActive(true);
    const int level = farm.GetVehicleLevel(vehicleIndex);
    float phase = 0;
    if (level != 0) {
        GameObject* old = LastChild(anchor);
        // The phase has to be read, and the box taken off, before the robot is returned to the
        // pool.
        phase = NormalizedTimeOf(old);
        TakeBoxOff(old);
        world::ReturnToPool(old);
    } else if (vehicleIndex == 0) {
        // The first robot has none ahead to follow, so it is placed without a box or a set phase.
        SetMapVehicle(anchor, 0);
        return;
    } else {
        GameObject* ahead = LastChild(slot->vehicleTransforms[static_cast<size_t>(vehicleIndex - 1)].Get());
        // Keeps the spacing of PlaceVehicles relative to where the robot ahead is now: if that one
        // is at 0.75 of a 12 second state, the new one starts at 0.75 - 3 / 12 = 0.5.
        phase = NormalizedTimeOf(ahead) - ROBOT_PHASE_SECONDS / StateLengthOf(ahead);
    }
    GameObject* robot = SetMapVehicle(anchor, level);
    if (phase != 0) {
        GiveBox(robot, farm);
        PlayAt(robot, "robot", phase);
    }
}

// Replaces both trucks of an anchor. Any level other than 0 requires the two trucks placed earlier
// to be there, since their phases are handed over in order; at level 0 both new trucks start at
// phase 0.
void MapSystem::RefreshMapTrucks(FarmModel& farm, int truckIndex) {
    MapFarmModel* slot = Slot(farm.staticModel->type_index);
    if (!slot || truckIndex < 0 || truckIndex >= static_cast<int>(slot->truckTransforms.size())) return;
    GameObject* anchor = slot->truckTransforms[static_cast<size_t>(truckIndex)].Get();
    if (!anchor) return;
    anchor->SetActive(true);
    const int level = farm.GetTruckLevel(truckIndex);
    float phases[2] = {0, 0};
    if (level != 0) {
        GameObject* first = anchor->GetChild(0);
        GameObject* second = anchor->GetChild(1);
        phases[0] = NormalizedTimeOf(first);
        phases[1] = NormalizedTimeOf(second);
        world::ReturnToPool(second);
        world::ReturnToPool(first);
    }
    for (float phase : phases) PlayAt(SetMapTruck(anchor, level), "vehiculo_anim", phase);
}

void MapSystem::RefreshMapSilo(int siloIndex) {
    // RefreshMap passes the model's silo count unchecked, so indexes beyond the scene's anchors
    // end here.
    if (!mapController || siloIndex < 0 || siloIndex >= static_cast<int>(mapController->silos.siloTransforms.size()))
        return;
    const Anchor& anchor = mapController->silos.siloTransforms[static_cast<size_t>(siloIndex)];
    SetActive(anchor, true);
    SetMapSilo(anchor.Get());
}

void MapSystem::ClearSilos() {
    if (!mapController) return;
    for (auto& anchor : mapController->silos.siloTransforms) UnloadAllChildren(anchor.Get());
}

void MapSystem::RefreshMapLaboratory(FarmModel& farm) {
    MapFarmModel* slot = Slot(farm.staticModel->type_index);
    if (!slot) return;
    UnloadAllChildren(slot->laboratoryTransform.Get());
    SetMapLaboratory(*farm.staticModel, slot->laboratoryTransform.Get(), std::max(1, farm.researchHighestTier));
}

void MapSystem::RefresMapExtractor(FarmModel& farm) {
    MapFarmModel* slot = Slot(farm.staticModel->type_index);
    if (!slot) return;
    UnloadAllChildren(slot->extractorTransform.Get());
    SetMapExtractor(*farm.staticModel, slot->extractorTransform.Get(), farm.dynamicModel->extractorLevel);
}

// Without an events object the scene counts as normal. Emptying the portal anchor first keeps
// glows from piling up, and also removes an opening effect left by PlayOpenStargate.
void MapSystem::RefreshStargateParticles() {
    if (!mapController || (c_.events && !c_.events->IsNormalSceneModeActive())) return;
    UnloadAllChildren(mapController->stargateTransform.Get());
    SetStargateParticles(mapController->stargateTransform.Get());
}

void MapSystem::PlayOpenStargate() {
    if (!mapController) return;
    GameObject* fx = SetMapObject("FX_OpenPortal", mapController->stargateTransform.Get());
    if (!fx) return;
    fx->transform.localPosition = {0, 1.367f, -0.335f};
    if (auto* particles = fx->GetComponentInChildren<platform::ParticleSystem>()) particles->Play();
}

// Shows the first farm as it stands before anything is built: a single kitchen and the belt at
// level -1, laboratory 0 and the closed door. The whole map is cleared first, because the
// placements below only add objects.
void MapSystem::RefreshMapFarmForTutorial() {
    if (!mapController || !c_.farmSystem || c_.farmSystem->modelManager.models.empty()) return;
    FarmModel& farm = *c_.farmSystem->modelManager.models.front();
    MapFarmModel* slot = Slot(farm.staticModel->type_index);
    if (!slot) return;
    ClearMap();
    const FarmStaticModel& data = *farm.staticModel;
    if (!slot->crops.empty()) {
        SetActive(slot->crops[0].cropTransform, true);
        SetMapCrop(data, slot->crops[0].cropTransform.Get(), -1);
    }
    SetActive(slot->buildFarmWarningTransform, false);
    SetMapLaboratory(data, slot->laboratoryTransform.Get(), 0);
    SetMapBelt(data, slot->beltTransform.Get(), -1);
    if (slot->doorTransform) {
        SetDoor(slot->doorTransform.Get());
        if (GameObject* door = slot->doorTransform->GetChild(0)) {
            if (auto* animator = door->GetComponentInChildren<platform::Animator>()) {
                // The current state is rewound to its start before the animator is disabled, which
                // leaves the door resting in that pose.
                animator->Play(animator->GetCurrentStateName(0), -1, 0);
                animator->SetEnabled(false);
            }
            if (auto* mesh = door->GetComponentInChildren<platform::MeshShape>()) mesh->SetEnabled(true);
            door->transform = platform::Transform{};
        }
    }
    shadow_ = world::TakeFromPool("shadow_tutorial");
    if (shadow_) shadow_->transform.localPosition = {};
    ClearSilos();
}

void MapSystem::HideShadow() {
    auto* mesh = shadow_ ? shadow_->GetComponentInChildren<platform::MeshShape>() : nullptr;
    if (!mesh) return;
    platform::Ref<platform::MeshShape> target = mesh;
    const platform::Color from = mesh->color;
    // Fades from the colour the shadow has now to fully transparent, so at t = 0.5 its alpha is
    // halved. The captured reference is tested at every step before the colour is written. The
    // shadow object itself stays in shadow_.
    platform::Tweens::Value(0, 1, 1, [target, from](float t) {
        if (target) target->color = platform::Color::Lerp(from, {0, 0, 0, 0}, t);
    }).SetTarget(mesh);
}

void MapSystem::ShowBuildFarmWarning(int typeIndex) {
    if (MapFarmModel* slot = Slot(typeIndex)) SetActive(slot->buildFarmWarningTransform, true);
}

void MapSystem::RefreshMapRoads(FarmModel& farm) {
    MapFarmModel* slot = Slot(farm.staticModel->type_index);
    if (!slot) return;
    for (auto& road : slot->roadTransforms) UnloadAllChildren(road.Get());
    // The limit of 3 matches kRoadNames; road anchors past the third are emptied above and stay
    // empty.
    for (size_t i = 0; i < slot->roadTransforms.size() && i < 3; ++i)
        SetMapRoad(slot->roadTransforms[i].Get(), kRoadNames[i], true);
}

// Searches the anchor's present children at each call. Callers should ask again after a refresh
// instead of keeping the pointer, as the kitchen may have gone back to the pool.
CookingController* MapSystem::FindCookingController(int typeIndex, int cropIndex) const {
    MapFarmModel* slot = Slot(typeIndex);
    if (!slot || cropIndex < 0 || cropIndex >= static_cast<int>(slot->crops.size())) return nullptr;
    const Anchor& anchor = slot->crops[static_cast<size_t>(cropIndex)].cropTransform;
    return anchor ? anchor->GetComponentInChildren<CookingController>() : nullptr;
}

BeltController* MapSystem::FindBeltController(int typeIndex) const {
    MapFarmModel* slot = Slot(typeIndex);
    return slot && slot->beltTransform ? slot->beltTransform->GetComponentInChildren<BeltController>() : nullptr;
}

}  // namespace quorvanta
