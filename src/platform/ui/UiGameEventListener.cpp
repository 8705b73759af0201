/*
 * Registers with the UI event channel on enable, keeps the returned handle for the removal on
 * disable, and passes each event's name to the calls read from the scene.
 */
#include "platform/ui/UiGameEventListener.h"

#include "platform/ui/UiManager.h"

namespace platform {

void UiGameEventListener::Deserialize(SceneFields& fields) { calls_.Read(fields, "onGameEvent"); }

void UiGameEventListener::OnEnable() {
    listener_ = UiManager::GameEvents().AddListener(this, [this](const std::string& e) { OnGameEvent(e); });
}

void UiGameEventListener::OnDisable() { UiManager::GameEvents().RemoveListener(listener_); }

void UiGameEventListener::OnGameEvent(const std::string& gameEvent) { calls_.Invoke(&gameEvent); }

}  // namespace platform
