#pragma once
// A farm's conveyor belt: its surface scrolls and its products ride faster as
// the farm grows plants quicker and while the player taps it; it spawns the
// products and the boxes that leave it, and hands them back to the world pool
// when their animations end. The belt reads the farm of its own slot (set by
// the map system when it places the belt); a belt of a slot without a farm
// shows nothing.
#include <list>
#include <string>

#include "kernel/di/DiContainer.h"
#include "platform/graphics/Renderer.h"
#include "platform/math/Vector2.h"
#include "platform/media/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace quorvanta {

class FarmModel;
class FarmSystem;
class IWorldEvents;
class ProductModel;

class BeltController : public platform::Component, public kernel::IInjectable {
public:
    static constexpr float tapDuration = 0.1f;

    float scrollSpeed = -2.4f;
    platform::Ref<platform::Animator> beltStartAnimator;
    platform::Ref<platform::Animator> beltEndAnimator;
    platform::Ref<platform::Renderer> beltRenderer;
    platform::Ref<platform::GameObject> productPosition;
    platform::Ref<platform::GameObject> boxPosition;
    // The offset of the belt surface's main texture ("_MainTex"), as last scrolled.
    platform::Vector2 mainTextureOffset;
    // The farm slot the belt stands on.
    int farmTypeIndex = 0;

    std::list<platform::Ref<ProductModel>> products;  // oldest first
    std::list<platform::Ref<platform::GameObject>> boxes;  // oldest first

    FarmSystem* _farmSystem = nullptr;
    IWorldEvents* _idleEventSystem = nullptr;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void Update() override;
    // The per-frame step with a given frame time.
    void Step(float deltaTime);

    void SetTapSpeed(float tapSpeed);
    float tapSpeed() const { return _tapSpeed; }
    float extraSpeed() const { return _extraSpeed; }
    float productTimeLeft() const { return _productTimeLeft; }
    float boxTimeLeft() const { return _boxTimeLeft; }
    // Places a pooled copy of the template under the anchor, as the map does.
    platform::GameObject* SetMapObject(const std::string& templateName, platform::GameObject& anchor);

    static float ExtraSpeedFor(double plantsPerMinute);
    static float ProductIntervalFor(double plants);
    static float BoxIntervalFor(double productsPerMinute);

private:
    FarmModel* Farm() const;
    void UpdateAnimationSpeed(float extraSpeed);
    void RemoveOldProducts();
    void SpawnProduct(FarmModel& farm, float deltaTime);
    void RemoveOldBoxes();
    void SpawnBox(FarmModel& farm, float deltaTime);
    void CheckTapSpeed(float deltaTime);

    float _extraSpeed = 1;
    float _tapSpeed = 1;
    float _tapTimeLeft = 0;
    float _productTimeLeft = 0;
    float _boxTimeLeft = 0;
};

}  // namespace quorvanta
