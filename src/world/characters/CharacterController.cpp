/*
 * Drives one character's look: it plays an action by firing the animator trigger of the same name,
 * switches props by their index in items, shows at most one event prop at a time and turns the
 * model to the back or front. An index stands for a different prop on each kind of character, so
 * the named switches fit only the character whose list they were written for. A missing animator,
 * prop or alert point is skipped. CharacterSystem calls Disable before a character returns to the
 * pool.
 */
#include "world/characters/CharacterController.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"
#include "world/WorldFields.h"
#include "world/map/WorldTransforms.h"

namespace quorvanta {

const char* CharacterController::ActionName(eAction action) {
    // Indexed by the enum's value, so the order must match eAction: Run is 7 and names[7] is
    // "Run". A new action needs its name here at the same position.
    static const char* names[] = {"Idle", "Break1", "Break2", "Work",  "Work1",   "Work2",
                                  "Work3", "Run",   "Tap",    "Tired", "IdleAlt", "IdleAlt2"};
    return names[static_cast<int>(action)];
}

void CharacterController::Deserialize(platform::SceneFields& fields) {
    world::ReadObjects(fields, "items", items);
    world::ReadObjects(fields, "eventItems", eventItems);
    fields.Ref("animator", animator);
    world::ReadObject(fields, "alertTransformPoint", alertTransformPoint);
    // "type" names the component in a scene file, so the character's type is "characterType".
    const std::string name = fields.String("characterType", "FARMER");
    // Listed in eType order, since the position found becomes the type: "MECHANIC" at 3 casts to
    // eType::MECHANIC.
    const char* ordered[] = {"FARMER", "MANAGER", "MAYOR", "MECHANIC", "SCIENTIST",
                             "ENGINEER", "CHEFF", "SCIENTIST_PREMIUM", "EVENT_CHARACTER"};
    for (int i = 0; i < 9; ++i)
        if (name == ordered[i]) {
            type = static_cast<eType>(i);
            return;
        }
    platform::Log::Warning("#Character# unknown character type '" + name + "', taken as FARMER");
}

void CharacterController::PlayAction(eAction action) {
    currentAction = action;
    TriggerAnim(ActionName(action));
}

void CharacterController::TriggerAnim(const std::string& name) {
    if (animator) animator->SetTrigger(name);
}

void CharacterController::SetAnimatorSpeed(float speed) {
    if (animator) animator->SetSpeed(speed);
}

void CharacterController::ShowAlert() {
    if (alertTransformPoint) alertTransformPoint->SetActive(true);
}

void CharacterController::HideAlert() {
    if (alertTransformPoint) alertTransformPoint->SetActive(false);
}

void CharacterController::SetItem(size_t index, bool on) {
    if (index < items.size() && items[index]) items[index]->SetActive(on);
}

void CharacterController::EnableEngineerHandHelmet() {
    SetItem(0, false);
    SetItem(1, true);
}

void CharacterController::DisableEngineerHandHelmet() {
    SetItem(0, true);
    SetItem(1, false);
}

void CharacterController::DisableStartItems() {
    SetItem(1, false);
    SetItem(2, false);
}

void CharacterController::EnableCheffSpoon() {
    SetItem(0, false);
    SetItem(1, false);
    SetItem(2, true);
}

void CharacterController::EnableCheffPencilBook() {
    SetItem(2, false);
    SetItem(0, true);
    SetItem(1, true);
}

void CharacterController::DisableCheffPencilBook() {
    SetItem(0, false);
    SetItem(1, false);
}

void CharacterController::DisableAll() {
    for (size_t i = 0; i < items.size(); ++i) SetItem(i, false);
}

void CharacterController::EnableEventItems(int eventIndex) {
    // std::clamp needs a range that isn't reversed, and an empty list would give 0 to -1.
    if (eventItems.empty()) return;
    DisableEventItems();
    const int last = static_cast<int>(eventItems.size()) - 1;
    // An index outside the list takes the nearest prop: with three props, 7 gives 2 and -1 gives
    // 0.
    const auto& item = eventItems[static_cast<size_t>(std::clamp(eventIndex, 0, last))];
    if (item) item->SetActive(true);
}

void CharacterController::DisableEventItems() {
    for (const auto& item : eventItems)
        if (item) item->SetActive(false);
}

void CharacterController::Disable() {
    DisableEventItems();
    // These point into the records of CharacterSystem, so a pooled copy mustn't keep them.
    currentFarm = nullptr;
    currentCrop = nullptr;
    farmModel = nullptr;
    targetSpot = nullptr;
}

void CharacterController::TurnBack() {
    world::SetWorldEulerAngles(*gameObject(), {0, 0, 0});
    _turnedBack = true;
}

void CharacterController::TurnFront() {
    if (!_turnedBack) return;
    world::SetWorldEulerAngles(*gameObject(), {0, -180, 0});
}

}  // namespace quorvanta
