#pragma once
// Calls that a scene binds to the start of an object, once, in the frame it
// first runs (after every object of the scene has woken and been injected):
//
//   {"type": "StartCalls", "onStart": [{"target": "LevelMenu", "method": "Initialize"}]}
#include "platform/scene/Component.h"
#include "platform/ui/SceneCalls.h"

namespace platform {

class StartCalls : public Component {
public:
    void Deserialize(SceneFields& fields) override { calls_.Read(fields, "onStart"); }
    void Start() override { calls_.Invoke(); }

private:
    SceneCalls calls_;
};

}  // namespace platform
