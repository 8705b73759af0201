#pragma once
// Hands the UI package's named events to the methods a scene binds, with the
// event's name as their argument:
//
//   {"type": "UiGameEventListener", "onGameEvent": [{"target": "MenuProvider", "method": "OnGameEvent"}]}
//
// It listens while it is enabled.
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/SceneCalls.h"

namespace platform {

class UiGameEventListener : public Component {
public:
    void Deserialize(SceneFields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameEvent(const std::string& gameEvent);
    SceneCalls calls_;
    int listener_ = 0;
};

}  // namespace platform
