/*
 * Connects the moving pieces of the production line to their scene objects, sounds and pooled
 * extras. Robots carry a box lent by the pool, kitchens show a reminder marker, and the depot
 * fires its animation when something enters it. Scene references may be absent, and each action
 * then does nothing or falls back.
 */
#include "world/map/ProductionLine.h"

#include "world/IWorldSounds.h"
#include "world/WorldFields.h"
#include "world/map/WorldPool.h"

namespace quorvanta {

void ProductModel::Deserialize(platform::SceneFields& fields) {
    fields.Ref("animator", animator);
    world::ReadObject(fields, "productTransform", productTransform);
}

void BoxAnimationHelper::Deserialize(platform::SceneFields& fields) {
    world::ReadObject(fields, "posBox", posBox);
    world::ReadObject(fields, "box", box);
}

void VehicleController::Deserialize(platform::SceneFields& fields) {
    fields.Ref("animator", animator);
    world::ReadObject(fields, "boxPoint", boxPoint);
}

void VehicleController::Inject(kernel::DiContainer& container) {
    if (auto sounds = container.TryResolve<IWorldSounds>()) _musicSystem = sounds.get();
}

// Overwrites the held box without returning it, so call DeleteBox first when one is carried.
// Without a boxPoint the box hangs on the vehicle itself.
void VehicleController::SetBox(platform::GameObject* box) {
    _box = box;
    if (!box) return;
    box->SetParent(boxPoint ? boxPoint.Get() : gameObject());
    // Reset after parenting, so that the zeros are relative to the new parent.
    box->transform.localPosition = {};
    box->transform.localEulerAngles = {};
}

void VehicleController::DeleteBox() {
    if (!_box) return;
    world::ReturnToPool(_box.Get());
    // Cleared so that a second call cannot return the same box twice.
    _box = nullptr;
}

void VehicleController::PlayTruckSound() {
    if (_musicSystem) _musicSystem->PlayUISound("truck_go", "");
}

void VehicleController::PlayBoxSound() {
    if (_musicSystem) _musicSystem->PlayRobotBox();
}

void CookingController::Deserialize(platform::SceneFields& fields) {
    world::ReadObject(fields, "fxTapPosition", fxTapPosition);
    world::ReadObject(fields, "fxTapFirePosition", fxTapFirePosition);
    fields.Ref("fireParticle", fireParticle);
    fields.Ref("animator", animator);
    world::ReadObject(fields, "alertTransformPoint", alertTransformPoint);
}

void CookingController::ShowAlert() {
    if (!alertTransformPoint) return;
    if (!alertCreated) {
        if (platform::GameObject* marker = world::PlaceUnder("reminder", *alertTransformPoint))
            marker->transform.localEulerAngles = {10, 0, 0};
        // Set even if no marker could be placed, so the pool is asked only once; later calls just
        // switch the anchor on, and HideAlert switches it off.
        alertCreated = true;
    }
    alertTransformPoint->SetActive(true);
}

void CookingController::HideAlert() {
    if (alertTransformPoint) alertTransformPoint->SetActive(false);
}

void EmptyCropController::Deserialize(platform::SceneFields& fields) { world::ReadObject(fields, "dialogObject", dialogObject); }

void EmptyCropController::EnableDialog() {
    if (dialogObject) dialogObject->SetActive(true);
}

void EmptyCropController::DisableDialog() {
    if (dialogObject) dialogObject->SetActive(false);
}

void ShippingDepotController::Deserialize(platform::SceneFields& fields) { fields.Ref("animator", animator); }

void ShippingDepotController::OnTriggerEnter() {
    if (animator) animator->SetTrigger("Trigger");
}

}  // namespace quorvanta
