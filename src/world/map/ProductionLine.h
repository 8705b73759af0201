#pragma once
// The components on the production line's pooled objects: product and box
// carriers, robots and trucks, kitchens, empty kitchen slots and the
// shipping depot. They show the farm state and never change the economy.
#include "kernel/di/DiContainer.h"
#include "platform/media/Animator.h"
#include "platform/media/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace quorvanta {

class IWorldSounds;

// The carrier of one product riding the belt; its animation moves it.
class ProductModel : public platform::Component {
public:
    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::GameObject> productTransform;  // holds the product's look
    void Deserialize(platform::SceneFields& fields) override;
};

// The carrier of one box leaving the belt.
class BoxAnimationHelper : public platform::Component {
public:
    platform::Ref<platform::GameObject> posBox;
    platform::Ref<platform::GameObject> box;
    void Deserialize(platform::SceneFields& fields) override;
};

// A robot or a truck: carries a box and plays its sounds at its animation's key frames.
class VehicleController : public platform::Component, public kernel::IInjectable {
public:
    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::GameObject> boxPoint;
    IWorldSounds* _musicSystem = nullptr;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;

    void SetBox(platform::GameObject* box);
    // Hands a held box back to the world pool and forgets it.
    void DeleteBox();
    platform::GameObject* box() const { return _box.Get(); }
    void PlayTruckSound();
    void PlayBoxSound();

private:
    platform::Ref<platform::GameObject> _box;
};

// A kitchen: its tap effects' points and its alert marker.
class CookingController : public platform::Component {
public:
    platform::Ref<platform::GameObject> fxTapPosition;
    platform::Ref<platform::GameObject> fxTapFirePosition;
    platform::Ref<platform::ParticleSystem> fireParticle;
    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::GameObject> alertTransformPoint;  // optional
    bool alertCreated = false;

    void Deserialize(platform::SceneFields& fields) override;
    void ShowAlert();
    void HideAlert();
};

// An unbuilt kitchen slot with its speech bubble, switched back on whenever
// the slot is put away so a reused slot starts with it on.
class EmptyCropController : public platform::Component {
public:
    platform::Ref<platform::GameObject> dialogObject;  // optional

    void Deserialize(platform::SceneFields& fields) override;
    void OnDisable() override { EnableDialog(); }
    void EnableDialog();
    void DisableDialog();
};

// The shipping depot reacts to what enters its trigger volume.
class ShippingDepotController : public platform::Component {
public:
    platform::Ref<platform::Animator> animator;
    void Deserialize(platform::SceneFields& fields) override;
    void OnTriggerEnter();
};

}  // namespace quorvanta
