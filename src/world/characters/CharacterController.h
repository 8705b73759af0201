#pragma once
// The component on every character template: its type, its props, its
// current action and timer, where it stands or walks to, and the farm slot,
// kitchen and runtime farm it works for. Each action's name is also the
// animator trigger it sets. The prop switches are called by the characters'
// animations.
#include <string>
#include <vector>

#include "platform/media/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace quorvanta {

class FarmModel;
struct GameCropModel;
struct GameFarmModel;

class CharacterController : public platform::Component {
public:
    enum class eType {
        FARMER = 0, MANAGER = 1, MAYOR = 2, MECHANIC = 3, SCIENTIST = 4,
        ENGINEER = 5, CHEFF = 6, SCIENTIST_PREMIUM = 7, EVENT_CHARACTER = 8
    };
    enum class eAction {
        Idle = 0, Break1 = 1, Break2 = 2, Work = 3, Work1 = 4, Work2 = 5,
        Work3 = 6, Run = 7, Tap = 8, Tired = 9, IdleAlt = 10, IdleAlt2 = 11
    };
    static const char* ActionName(eAction action);

    std::vector<platform::Ref<platform::GameObject>> items;
    std::vector<platform::Ref<platform::GameObject>> eventItems;
    platform::Ref<platform::Animator> animator;
    eType type = eType::FARMER;
    platform::GameObject* cachedTransform = nullptr;
    platform::Ref<platform::GameObject> alertTransformPoint;  // optional
    float timeLeft = 0;
    eAction currentAction = eAction::Idle;
    GameFarmModel* currentFarm = nullptr;
    GameCropModel* currentCrop = nullptr;
    FarmModel* farmModel = nullptr;
    platform::Ref<platform::GameObject> targetSpot;
    bool isNormalDirection = true;

    // An unknown type name is logged and leaves FARMER.
    void Deserialize(platform::SceneFields& fields) override;
    void Awake() override { cachedTransform = gameObject(); }

    void PlayAction(eAction action);
    void TriggerAnim(const std::string& name);
    float animatorSpeed() const { return animator ? animator->speed : 1.0f; }
    void SetAnimatorSpeed(float speed);

    void ShowAlert();
    void HideAlert();

    void EnableEngineerPlane() { SetItem(2, true); }
    void DisableEngineerPlane() { SetItem(2, false); }
    void EnableEngineerHandHelmet();
    void DisableEngineerHandHelmet();
    void DisableStartItems();
    void EnableCheffSpoon();
    void EnableCheffPencilBook();
    void DisableCheffSpoon() { SetItem(2, false); }
    void DisableCheffPencilBook();
    void DisableAll();
    // Props the animations name that this world has no model for.
    void EnableFarmerShovel() {}
    void EnableFarmerWateringCan() {}
    void EnableManagerFolder() {}
    void EnableManagerPhone() {}
    void EnableMayorPhone() {}
    void DisableMayorPhone() {}
    void EnableMechanicWrench() {}
    void EnableMechanicWrenchAnim() {}
    void EnableScientistTestTubes() {}
    void EnableScientistFolder() {}
    void Enable() {}

    void EnableEventItems(int eventIndex);
    void DisableEventItems();
    // Event props off; forgets the farm, kitchen, runtime farm and target.
    void Disable();

    void TurnBack();
    void TurnFront();
    bool turnedBack() const { return _turnedBack; }

private:
    void SetItem(size_t index, bool on);
    bool _turnedBack = false;
};

}  // namespace quorvanta
