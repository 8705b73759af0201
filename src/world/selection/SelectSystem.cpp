/*
 * Turns touch gestures into actions on the map. A tap is dropped if a popup or UI element is in
 * the way; otherwise a ray from the map camera finds a selectable, the filter accepts or refuses
 * it, and its kind decides the action. A held finger is tracked per finger index and repeats the
 * belt action on a timer. Belt effects use a per-slot cache of kitchens and belts, rebuilt on
 * RefreshKitchenEvent or when a kitchen is gone. Collaborators must be set before Enable, which
 * reads the camera and connects the bus.
 */
#include "world/selection/SelectSystem.h"

#include <algorithm>

#include "game/GameController.h"
#include "game/model/FarmModel.h"
#include "game/model/FarmSystem.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/di/DiContainer.h"
#include "platform/core/Engine.h"
#include "platform/input/Physics.h"
#include "platform/ui/UiEventSystem.h"
#include "presentation/pools/PooledParticle.h"
#include "presentation/pools/QuorvantaObjectPool.h"
#include "world/IWorldEvents.h"
#include "world/IWorldSounds.h"
#include "world/characters/CharacterSystem.h"
#include "world/drones/DroneController.h"
#include "world/effects/Effects.h"
#include "world/map/BeltController.h"
#include "world/map/MapController.h"
#include "world/map/ProductionLine.h"
#include "world/map/RefreshKitchenEvent.h"

namespace quorvanta {

// Sounds, events and the message bus are optional here and are checked for null where they are
// used.
void SelectSystem::Inject(kernel::DiContainer& container) {
    Collaborators s;
    s.gameController = container.Resolve<GameController>().get();
    s.farmSystem = container.Resolve<FarmSystem>().get();
    s.screens = container.Resolve<IGameScreens>().get();
    s.sounds = container.TryResolve<IWorldSounds>().get();
    s.characterSystem = container.Resolve<CharacterSystem>().get();
    s.events = container.TryResolve<IWorldEvents>().get();
    s.messageBus = container.TryResolve<kernel::IMessageBusGlobalSubscriber>().get();
    s.world = container.Resolve<GameWorld>().get();
    // The pool comes from SetWorldPool and not from the container, so it is carried over before
    // the whole struct is replaced.
    s.worldPool = c_.worldPool;
    c_ = s;
}

// The listeners capture this, so they must be removed before the object goes. That is attempted
// only while an engine is still current.
SelectSystem::~SelectSystem() {
    if (platform::Engine::TryCurrent()) Disable();
}

// Calling it again re-reads the camera and forgets held fingers, but does not subscribe twice. A
// map controller that appears later is picked up only by another Enable.
void SelectSystem::Enable() {
    _layerMask = kLayer;
    MapController* map = c_.world ? c_.world->mapController() : nullptr;
    _gameCamera = map ? map->gameCamera.Get() : nullptr;
    _selectedControllers.clear();
    _selectedControllersTimeLeft.clear();
    if (_listeningToEvents) return;
    _listeningToEvents = true;
    auto& gestures = platform::TouchGestures::Current();
    listeners_[0] = gestures.onSimpleTap.AddListener([this](const platform::Gesture& g) { OnSimpleTap(g); });
    listeners_[1] = gestures.onTouchDown.AddListener([this](const platform::Gesture& g) { OnTouchDown(g); });
    listeners_[2] = gestures.onTouchUp.AddListener([this](const platform::Gesture& g) { OnTouchUp(g); });
    if (c_.messageBus)
        refreshKitchenConnection_ =
            c_.messageBus->Connect<RefreshKitchenEvent, &SelectSystem::RefreshCookingController>(this);
}

// Clearing the camera makes Pick return null, so even a direct DoClick does nothing while
// disabled. Records of held fingers stay until the next Enable clears them.
void SelectSystem::Disable() {
    _gameCamera = nullptr;
    if (!_listeningToEvents) return;
    _listeningToEvents = false;
    auto& gestures = platform::TouchGestures::Current();
    gestures.onSimpleTap.RemoveListener(listeners_[0]);
    gestures.onTouchDown.RemoveListener(listeners_[1]);
    gestures.onTouchUp.RemoveListener(listeners_[2]);
    refreshKitchenConnection_.Disconnect();
}

void SelectSystem::Filter(eType type, int farmTypeIndex) {
    _filterType = type;
    filterFarmTypeIndex = farmTypeIndex;
}

// NONE lets everything through and INVALID nothing, whatever the slot. With KITCHEN and slot 1,
// only the kitchen of slot 1 passes; with slot -1, a kitchen of any slot does. SetFilterType
// leaves the slot of the last Filter call in force.
bool SelectSystem::IsValidSelectController(const SelectController& selectable) const {
    if (_filterType == eType::NONE) return true;
    if (_filterType == eType::INVALID) return false;
    return selectable.type == _filterType &&
           (filterFarmTypeIndex == ALL_VALID_FARM_TYPE_INDEX || filterFarmTypeIndex == selectable.farmTypeIndex);
}

bool SelectSystem::IsPointerOverUiObject(platform::Vector2 screenPosition) const {
    return !platform::UiEventSystem::Current().RaycastAll(screenPosition).empty();
}

SelectController* SelectSystem::Pick(platform::Vector2 screenPosition) const {
    if (!_gameCamera) return nullptr;
    auto hit = platform::Physics::Raycast(platform::ScreenPointToRay(*_gameCamera, screenPosition), {_layerMask});
    if (!hit) return nullptr;
    // Only the hit object itself is asked, not its parents, so the SelectController must sit on
    // the same object as the collider.
    return hit->collider->gameObject()->GetComponent<SelectController>();
}

void SelectSystem::OnSimpleTap(const platform::Gesture& gesture) {
    if (c_.screens && c_.screens->IsPopupOpen()) return;
    if (IsPointerOverUiObject(gesture.position)) return;
    DoClick(gesture.position);
}

// The popup and UI checks belong to OnSimpleTap; a direct caller gets only the filter check.
void SelectSystem::DoClick(platform::Vector2 screenPosition) {
    SelectController* selectable = Pick(screenPosition);
    if (selectable && IsValidSelectController(*selectable)) ClickSelectController(*selectable);
}

// Expected on each frame a finger is down: the first call records the target and later ones count
// down by the frame time. The first call adds no plants, so a short touch is left to OnSimpleTap.
void SelectSystem::OnTouchDown(const platform::Gesture& gesture) {
    if (c_.screens && c_.screens->IsPopupOpen()) return;
    const int holdPlants = c_.gameController && c_.gameController->model ? c_.gameController->model->holdPlants : 0;
    if (holdPlants <= 0) return;
    const int finger = gesture.fingerIndex;
    const bool firstFrame = !_selectedControllers.count(finger);
    SelectController* selectable = Pick(gesture.position);
    if (!selectable) {
        // The null entry still counts as a record, so a finger that starts on empty ground and
        // slides onto a belt does not begin a hold.
        _selectedControllers[finger] = nullptr;
        return;
    }
    const float interval = 1.0f / static_cast<float>(holdPlants);
    if (firstFrame) {
        _selectedControllers[finger] = selectable;
        // The first wait is at least HOLD_TIME, to tell a hold from a tap. With holdPlants 20 the
        // interval is 0.05 but the first wait 0.1; with 4 both are 0.25.
        _selectedControllersTimeLeft[finger] = std::max(HOLD_TIME, interval);
        return;
    }
    if (_selectedControllers[finger].Get() != selectable) {
        _selectedControllers[finger] = nullptr;  // its wait stays; nothing more until the finger lifts
        return;
    }
    float& timeLeft = _selectedControllersTimeLeft[finger];
    timeLeft -= platform::Engine::Current().deltaTime();
    // A slow frame can owe several repeats. With 0.05 left, an interval of 0.05 and a frame of
    // 0.12, the time goes to -0.07, then -0.02, then 0.03: two belt clicks, with the remainder
    // kept so the rate holds.
    while (timeLeft <= 0) {
        // The filter is asked for each repeat, so a filter set during a hold stops the planting at
        // once. Other kinds just let the timer run.
        if (selectable->type == eType::CONVEYOR_BELT && IsValidSelectController(*selectable))
            OnConveyorBeltClick(*selectable, false);
        timeLeft += interval;
    }
}

// Both records go together, so the next touch with this finger index starts as a first frame
// again.
void SelectSystem::OnTouchUp(const platform::Gesture& gesture) {
    _selectedControllers.erase(gesture.fingerIndex);
    _selectedControllersTimeLeft.erase(gesture.fingerIndex);
}

FarmModel* SelectSystem::OwnedFarm(int farmTypeIndex) const {
    return c_.farmSystem ? c_.farmSystem->GetModel(farmTypeIndex) : nullptr;
}

namespace {

// Shows a farm's popup for the farm, when the popup is loaded.
template <typename Popup>
void ShowFor(Popup* popup, FarmModel& farm) {
    if (!popup) return;
    // Chosen at compile time: popups with a SetFarmModel get the call, the others have their field
    // set. Either way the farm is in place before Show.
    if constexpr (requires { popup->SetFarmModel(farm); })
        popup->SetFarmModel(farm);
    else
        popup->farmModel = &farm;
    popup->Show();
}

}  // namespace

bool SelectSystem::IsIdleEventModeActive() const { return c_.events && c_.events->IsIdleEventModeActive(); }

// Does not consult the filter itself; callers that need it must check first. A missing screen or
// popup makes the tap do nothing.
void SelectSystem::ClickSelectController(SelectController& selectable) {
    const int slot = selectable.farmTypeIndex;
    FarmModel* farm = OwnedFarm(slot);
    IGameScreens* screens = c_.screens;
    IMainMenu* mainMenu = screens ? screens->GetMainMenu() : nullptr;
    switch (selectable.type) {
        case eType::CONVEYOR_BELT:
            OnConveyorBeltClick(selectable, true);
            break;
        case eType::LABORATORY:
            if (farm) {
                ShowFor(screens ? screens->GetResearchPopup() : nullptr, *farm);
            } else if (c_.farmSystem && slot == static_cast<int>(c_.farmSystem->modelManager.models.size())) {
                if (IBuyFarmPopup* popup = screens ? screens->GetBuyFarmPopup() : nullptr) {
                    popup->_farmTypeIndex = slot;
                    popup->Show();
                }
            }
            break;
        case eType::SILO:
            if (ISilosPopup* popup = screens ? screens->GetSilosPopup() : nullptr) popup->Show();
            break;
        case eType::SHIPPING_DEPOT:
            if (farm) ShowFor(screens ? screens->GetShippingDepotPopup() : nullptr, *farm);
            break;
        case eType::KITCHEN:
            if (farm) ShowFor(screens ? screens->GetCropPopup() : nullptr, *farm);
            break;
        case eType::BIRD:
            // The tapped collider may sit below the drone's root, so the search climbs the parents
            // and stops at the first DroneController.
            for (platform::GameObject* o = selectable.gameObject(); o; o = o->parent())
                if (auto* drone = o->GetComponent<DroneController>()) {
                    drone->OnDroneClick();
                    break;
                }
            break;
        case eType::PRODUCTION:
            // Evolution, like prestige below, cannot be opened while the idle event mode is
            // active.
            if (!IsIdleEventModeActive() && farm) ShowFor(screens ? screens->GetEvolutionPopup() : nullptr, *farm);
            break;
        case eType::QUEST:
            if (mainMenu) mainMenu->OnQuestButtonClick();
            break;
        case eType::PRESTIGE:
            if (IPrestigePopup* popup = !IsIdleEventModeActive() && screens ? screens->GetPrestigePopup() : nullptr)
                popup->Show();
            break;
        case eType::IDLE_EVENT:
            if (mainMenu) mainMenu->OnIdleEventButtonClick();
            break;
        case eType::NONE:
        case eType::INVALID:
            break;
    }
}

// Shared by taps and holds, which behave alike since the flag is unused. A farm that is not owned
// or a negative crop level ends it silently, without the fail sound.
void SelectSystem::OnConveyorBeltClick(SelectController& selectable, bool /*singleTap*/) {
    const int slot = selectable.farmTypeIndex;
    FarmModel* farm = OwnedFarm(slot);
    if (!farm || farm->GetCropLevel(selectable.elementIndex) < 0) return;
    // OwnedFarm returned a farm, so farmSystem is known to be non-null here. When no plants could
    // be added, only the fail sound plays and the effects are skipped.
    if (!c_.farmSystem->AddPlants(*farm)) {
        if (c_.sounds) c_.sounds->PlayCropFail();
        return;
    }
    if (c_.sounds) c_.sounds->PlayCropTap();
    PlayTapEffects(*farm, slot);
    if (c_.characterSystem) {
        c_.characterSystem->PlayMayorTap(c_.characterSystem->Workers(*farm).mayor.Get());
        c_.characterSystem->OnTapBelt();
    }
}

// Kitchen and belt are handled separately, so either can react when the other is missing.
void SelectSystem::PlayTapEffects(FarmModel& farm, int farmTypeIndex) {
    TapTargets* targets = Targets(farmTypeIndex);
    CookingController* cooking = targets ? targets->cookingController.Get() : nullptr;
    auto place = [this](const std::string& name, platform::GameObject* under) {
        platform::GameObject* fx = c_.worldPool && !name.empty() ? c_.worldPool->getObject(name) : nullptr;
        if (!fx) return;
        // The effect is parented before it is started, so that it plays at the kitchen's point.
        if (auto* pooled = fx->GetComponent<PooledParticle>(); pooled && under) pooled->SetParentTransform(under);
        PlayEffects(fx);
    };
    if (cooking) {
        // The fire effect follows the level of the first crop, counted from one in the template
        // name: level 0 takes FX_Fire_1_TAP.
        place("FX_Fire_" + std::to_string(farm.GetCropLevel(0) + 1) + "_TAP", cooking->fxTapFirePosition.Get());
        place(farm.staticModel->tap_fx, cooking->fxTapPosition.Get());
        if (cooking->animator) cooking->animator->SetTrigger("Tap");
    }
    if (BeltController* belt = targets ? targets->beltController.Get() : nullptr) {
        belt->SetTapSpeed(2);
        if (belt->beltStartAnimator) belt->beltStartAnimator->SetTrigger("Tap");
        if (belt->beltEndAnimator) belt->beltEndAnimator->SetTrigger("Tap");
    }
}

// A kitchen reference that has become empty forces a rebuild of all slots. The result may still
// lack a kitchen or belt, so callers check both, and the pointer is good only until the next
// Refresh clears the map.
SelectSystem::TapTargets* SelectSystem::Targets(int farmTypeIndex) {
    auto it = tapTargets_.find(farmTypeIndex);
    if (it == tapTargets_.end() || !it->second.cookingController) {
        Refresh();
        it = tapTargets_.find(farmTypeIndex);
    }
    return it == tapTargets_.end() ? nullptr : &it->second;
}

void SelectSystem::RefreshCookingController(const RefreshKitchenEvent&) { Refresh(); }

void SelectSystem::Refresh() {
    // Cleared before the map is checked, so no stale targets remain when there is no map
    // controller.
    tapTargets_.clear();
    MapController* map = c_.world ? c_.world->mapController() : nullptr;
    if (!map) return;
    for (size_t slot = 0; slot < map->farms.size(); ++slot) {
        const MapFarmModel& anchors = map->farms[slot];
        TapTargets targets;
        // Only the first crop's kitchen is kept, so that one reacts whichever belt of the farm was
        // tapped.
        if (!anchors.crops.empty() && anchors.crops[0].cropTransform)
            targets.cookingController =
                anchors.crops[0].cropTransform->GetComponentInChildren<CookingController>();
        if (anchors.beltTransform)
            targets.beltController = anchors.beltTransform->GetComponentInChildren<BeltController>();
        // Stored even when both references are empty; Targets then searches again on the next tap.
        tapTargets_[static_cast<int>(slot)] = targets;
    }
}

}  // namespace quorvanta
