#pragma once
// Touch selection on the map: a tap casts a ray from the map camera on the
// "Gameplay" layer and runs the tapped selectable's action (a belt tap adds
// plants and plays its effects on that farm's kitchen and belt; the others
// open their screens or catch a drone); a finger held on a belt repeats the
// belt tap holdPlants times a second. A type filter lets the tutorial and the
// transitions allow one kind of object, or none.
#include <map>
#include <string>

#include "game/screens/IGameScreens.h"
#include "kernel/bus/BusConnection.h"
#include "kernel/di/IInjectable.h"
#include "platform/graphics/Camera.h"
#include "platform/input/TouchGestures.h"
#include "platform/scene/GameObject.h"
#include "world/GameWorld.h"
#include "world/selection/SelectController.h"
#include "world/transitions/TransitionStage.h"

namespace kernel {
class IMessageBus;
}

namespace quorvanta {

class BeltController;
class CharacterSystem;
class CookingController;
class FarmModel;
class FarmSystem;
class GameController;
class IWorldEvents;
class IWorldSounds;
class ObjectPool;
struct RefreshKitchenEvent;

class SelectSystem : public IMapSelection, public ISelectionFilter, public kernel::IInjectable {
public:
    using eType = SelectController::eType;
    static constexpr float HOLD_TIME = 0.1f;
    static constexpr int ALL_VALID_FARM_TYPE_INDEX = -1;
    static constexpr float DISABLED_CAMERA_DURATION = 0.3f;
    static constexpr const char* kLayer = "Gameplay";

    struct Collaborators {
        GameController* gameController = nullptr;
        FarmSystem* farmSystem = nullptr;
        IGameScreens* screens = nullptr;
        IWorldSounds* sounds = nullptr;
        CharacterSystem* characterSystem = nullptr;
        const IWorldEvents* events = nullptr;
        kernel::IMessageBus* messageBus = nullptr;  // the bus the map sends RefreshKitchenEvent on
        const GameWorld* world = nullptr;  // gives the map's controller
        ObjectPool* worldPool = nullptr;
    };

    SelectSystem() = default;
    ~SelectSystem() override;
    SelectSystem(const SelectSystem&) = delete;
    SelectSystem& operator=(const SelectSystem&) = delete;
    void Setup(const Collaborators& collaborators) { c_ = collaborators; }
    // The collaborators from the game scene's container; the world pool comes
    // with SetWorldPool once the map scene holds one.
    void Inject(kernel::DiContainer& container) override;
    void SetWorldPool(ObjectPool* pool) { c_.worldPool = pool; }

    void Enable() override;
    void Disable() override;
    void Filter(int type, int farmTypeIndex) override { Filter(static_cast<eType>(type), farmTypeIndex); }
    void Filter(eType type, int farmTypeIndex);
    void Unfilter() override { _filterType = eType::NONE; }
    eType filterType() const { return _filterType; }
    void SetFilterType(eType type) { _filterType = type; }
    int filterFarmTypeIndex = ALL_VALID_FARM_TYPE_INDEX;

    void DoClick(platform::Vector2 screenPosition);
    void ClickSelectController(SelectController& selectable);
    void OnConveyorBeltClick(SelectController& selectable, bool singleTap);
    bool IsValidSelectController(const SelectController& selectable) const;
    bool IsPointerOverUiObject(platform::Vector2 screenPosition) const;
    void RefreshCookingController(const RefreshKitchenEvent& event);
    // The selectable under a screen point; null when nothing selectable is there.
    SelectController* Pick(platform::Vector2 screenPosition) const;

    void OnSimpleTap(const platform::Gesture& gesture);
    void OnTouchDown(const platform::Gesture& gesture);
    void OnTouchUp(const platform::Gesture& gesture);

    bool listeningToEvents() const { return _listeningToEvents; }

private:
    struct TapTargets {
        platform::Ref<CookingController> cookingController;
        platform::Ref<BeltController> beltController;
    };
    void Refresh();
    TapTargets* Targets(int farmTypeIndex);
    void PlayTapEffects(FarmModel& farm, int farmTypeIndex);
    FarmModel* OwnedFarm(int farmTypeIndex) const;
    bool IsIdleEventModeActive() const;

    Collaborators c_;
    std::string _layerMask;
    platform::Ref<platform::Camera> _gameCamera;
    bool _listeningToEvents = false;
    kernel::BusConnection refreshKitchenConnection_;
    std::map<int, platform::Ref<SelectController>> _selectedControllers;
    std::map<int, float> _selectedControllersTimeLeft;
    eType _filterType = eType::NONE;
    std::map<int, TapTargets> tapTargets_;  // by farm slot
    int listeners_[3] = {0, 0, 0};
};

}  // namespace quorvanta
