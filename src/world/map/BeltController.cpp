/*
 * Drives the belt with one Step per frame, which finds the slot's farm, derives a speed from its
 * plant growth, then removes finished carriers and spawns new ones on countdown timers. A carrier
 * comes from the world pool with a second pooled object placed beneath it, and both go back once
 * the carrier's animation has played through. SetTapSpeed starts a short boost that reaches the
 * scroll, the products' animators and the gap between products, but not the boxes.
 */
#include "world/map/BeltController.h"

#include <cmath>
#include <vector>

#include "game/model/FarmSystem.h"
#include "game/model/FarmModel.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneFields.h"
#include "world/IWorldEvents.h"
#include "world/WorldFields.h"
#include "world/map/ProductionLine.h"
#include "world/map/WorldPool.h"

namespace quorvanta {

namespace {
// A pooled carrier starts its ride from the beginning, whatever its copy played before.
void RestartRide(platform::Animator* animator) {
    // Without the rewind, a reused carrier that had already played to its end would count as
    // finished at the next removal.
    if (animator) animator->Play(animator->GetCurrentStateName(0), -1, 0);
}
}  // namespace

void BeltController::Deserialize(platform::SceneFields& fields) {
    scrollSpeed = fields.Float("scrollSpeed", scrollSpeed);
    fields.Ref("beltStartAnimator", beltStartAnimator);
    fields.Ref("beltEndAnimator", beltEndAnimator);
    fields.Ref("beltRenderer", beltRenderer);
    world::ReadObject(fields, "productPosition", productPosition);
    world::ReadObject(fields, "boxPosition", boxPosition);
}

void BeltController::Inject(kernel::DiContainer& container) {
    // Only a raw pointer is kept, so the service must outlive the belt.
    if (auto farms = container.TryResolve<FarmSystem>()) _farmSystem = farms.get();
    if (auto events = container.TryResolve<IWorldEvents>()) _idleEventSystem = events.get();
}

// Each limit belongs to the faster band: 249 gives 1.0, while exactly 250 gives 1.2.
float BeltController::ExtraSpeedFor(double plantsPerMinute) {
    if (plantsPerMinute < 250) return 1.0f;
    if (plantsPerMinute < 1000) return 1.2f;
    if (plantsPerMinute < 2000) return 1.4f;
    if (plantsPerMinute < 3000) return 1.6f;
    if (plantsPerMinute < 4000) return 1.8f;
    return 2.0f;
}

// Seconds between two products before the tap speed is applied; more plants mean a shorter gap,
// down to 0.25.
float BeltController::ProductIntervalFor(double plants) {
    if (plants < 100) return 1.4f;
    if (plants < 500) return 1.1f;
    if (plants < 2500) return 0.9f;
    if (plants < 10000) return 0.75f;
    if (plants < 50000) return 0.55f;
    if (plants < 100000) return 0.4f;
    if (plants < 1000000) return 0.3f;
    return 0.25f;
}

// Seconds between two boxes; 5e6, for example, falls in the second band and gives 4.5.
float BeltController::BoxIntervalFor(double productsPerMinute) {
    if (productsPerMinute < 1e5) return 5.0f;
    if (productsPerMinute < 1e7) return 4.5f;
    if (productsPerMinute < 1e8) return 4.0f;
    if (productsPerMinute < 1e11) return 3.5f;
    return 3.0f;
}

FarmModel* BeltController::Farm() const {
    if (!_farmSystem) return nullptr;
    // The slot is matched by the farm's type_index, not by its place in the list.
    for (const auto& farm : _farmSystem->modelManager.models)
        if (farm->staticModel->type_index == farmTypeIndex) return farm.get();
    return nullptr;
}

void BeltController::Update() { Step(platform::Engine::Current().deltaTime()); }

// The tap check comes last, so a tap affects at least one full step even when that frame is longer
// than tapDuration. A product spawned here gets its animator speed in the next step.
void BeltController::Step(float deltaTime) {
    FarmModel* farm = Farm();
    if (!farm) return;
    _extraSpeed = ExtraSpeedFor(farm->plantsIncreasePerMin);
    UpdateAnimationSpeed(_extraSpeed);
    RemoveOldProducts();
    SpawnProduct(*farm, deltaTime);
    RemoveOldBoxes();
    SpawnBox(*farm, deltaTime);
    CheckTapSpeed(deltaTime);
}

void BeltController::UpdateAnimationSpeed(float extraSpeed) {
    // Whole turns of the texture are dropped and the sign is kept: at time 1 with scrollSpeed -2.4
    // and both factors 1, the offset is about -0.4.
    double scrolled = platform::Engine::Current().time() * scrollSpeed * extraSpeed * _tapSpeed;
    mainTextureOffset = {static_cast<float>(std::fmod(scrolled, 1.0)), 0};
    for (const auto& product : products)
        if (product && product->animator) product->animator->SetSpeed(_tapSpeed * extraSpeed);
}

void BeltController::RemoveOldProducts() {
    // Finished entries are gathered first because removing them inside the loop would invalidate
    // its iterator. Carriers that are gone or have no animator count as finished too, so they
    // can't stay in the list.
    std::vector<platform::Ref<ProductModel>> finished;
    for (const auto& product : products)
        if (!product || !product->animator || product->animator->GetNormalizedTime(0) >= 1) finished.push_back(product);
    for (const auto& product : finished) {
        products.remove(product);
        if (!product) continue;
        // The product's look is a pooled object of its own, so it is handed back separately,
        // before its carrier.
        if (product->productTransform) world::ReturnToPool(product->productTransform->GetChild(0));
        world::ReturnToPool(product->gameObject());
    }
}

void BeltController::SpawnProduct(FarmModel& farm, float deltaTime) {
    // Overshoot is not carried over: with 0.1 left, a 0.25 frame ends at -0.15 and the product
    // comes in the next step.
    if (_productTimeLeft > 0) {
        _productTimeLeft -= deltaTime;
        return;
    }
    if (farm.plants() <= 0 || !productPosition) return;
    // With 300 plants and tap speed 2 the wait is 1.1 / 2 = 0.55 seconds. It is set before the
    // carrier is fetched, so a failed placement waits a full interval instead of retrying every
    // frame.
    _productTimeLeft = ProductIntervalFor(farm.plants()) / _tapSpeed;
    platform::GameObject* carrier = SetMapObject("ob_producto", *productPosition);
    ProductModel* product = carrier ? carrier->GetComponent<ProductModel>() : nullptr;
    if (!product) return;
    RestartRide(product->animator.Get());
    products.emplace_back(product);
    const bool eventMode = _idleEventSystem && _idleEventSystem->IsIdleEventModeActive();
    // Level 0 gives "mirel_evol_1", while the event index is used unchanged.
    const std::string look = eventMode ? "mirel_event_" + std::to_string(_idleEventSystem->GetCurrentEventIndex())
                                       : "mirel_evol_" + std::to_string(farm.dynamicModel->level + 1);
    if (product->productTransform) SetMapObject(look, *product->productTransform);
}

void BeltController::RemoveOldBoxes() {
    std::vector<platform::Ref<platform::GameObject>> finished;
    for (const auto& carrier : boxes) {
        auto* animator = carrier ? carrier->GetComponentInChildren<platform::Animator>() : nullptr;
        if (!carrier || !animator || animator->GetNormalizedTime(0) >= 1) finished.push_back(carrier);
    }
    for (const auto& carrier : finished) {
        boxes.remove(carrier);
        if (!carrier) continue;
        if (auto* helper = carrier->GetComponent<BoxAnimationHelper>()) {
            world::ReturnToPool(helper->box.Get());
            // The carrier will be reused, so it must not keep pointing at a box it has given back.
            helper->box = nullptr;
        }
        world::ReturnToPool(carrier.Get());
    }
}

void BeltController::SpawnBox(FarmModel& farm, float deltaTime) {
    if (_boxTimeLeft > 0) {
        _boxTimeLeft -= deltaTime;
        return;
    }
    const double produced = farm.GetFruitsProduced();
    if (produced == 0 || !boxPosition) return;
    _boxTimeLeft = BoxIntervalFor(produced);
    platform::GameObject* carrier = SetMapObject("ob_caja", *boxPosition);
    if (!carrier) return;
    RestartRide(carrier->GetComponentInChildren<platform::Animator>());
    if (auto* helper = carrier->GetComponent<BoxAnimationHelper>()) {
        // A carrier without a separate holder carries the box directly.
        platform::GameObject* holder = helper->posBox ? helper->posBox.Get() : carrier;
        helper->box = SetMapObject("box_" + std::to_string(farm.GetCurrentBoxIndex()), *holder);
    }
    boxes.emplace_back(carrier);
}

void BeltController::CheckTapSpeed(float deltaTime) {
    if (_tapTimeLeft > 0)
        _tapTimeLeft -= deltaTime;
    else
        _tapSpeed = 1;
}

// Another tap replaces the speed and restarts the countdown; boosts do not add up.
void BeltController::SetTapSpeed(float tapSpeed) {
    _tapSpeed = tapSpeed;
    _tapTimeLeft = tapDuration;
}

platform::GameObject* BeltController::SetMapObject(const std::string& templateName, platform::GameObject& anchor) {
    return world::PlaceUnder(templateName, anchor);
}

}  // namespace quorvanta
