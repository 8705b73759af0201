#pragma once
// An animation state machine, as recorded state on the game clock: each
// layer is in one named state, entered at a normalised time (0 = its start,
// 1 = one whole cycle) and advancing by speed / stateLength per second. The
// scene gives each layer's default state ("layers": ["Idle", "Blink"]).
// Key frames call a method of the object's components (looked up in the
// component registry) each time layer 0 passes their normalised time within
// a cycle: "keyFrames": [{"time": 0.02, "method": "PlayBoxSound"}].
#include <map>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace platform {

class Animator : public Component {
public:
    struct KeyFrame {
        float time = 0;  // within a cycle, 0 to 1
        std::string method;
    };

    float speed = 1;
    float stateLength = 1;  // seconds per cycle of every state
    std::vector<KeyFrame> keyFrames;

    void Deserialize(SceneFields& fields) override;
    // Calls the key frames layer 0 passed since the last frame (none in the
    // first frame of a state: a state entered at a key frame's time skips it).
    void Update() override;

    int layerCount() const { return static_cast<int>(layers_.size()); }
    // "" for a layer that does not exist.
    std::string GetCurrentStateName(int layer) const;
    float GetNormalizedTime(int layer) const;
    // Enters the state on one layer, or on every layer with layer -1.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0);
    int playCount() const { return playCount_; }

    // Changes the speed from now on: the time already played keeps the old one.
    void SetSpeed(float value);
    // Moves every layer on by that many seconds at the current speed.
    void Advance(float seconds);
    // A trigger of the state graph; the last one set is kept.
    void SetTrigger(const std::string& name);
    const std::string& lastTrigger() const { return lastTrigger_; }
    // A bool parameter of the state graph (false until set).
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }
    int triggerCount() const { return triggerCount_; }

private:
    struct Layer {
        std::string state;
        float normalizedTime = 0;
        double enteredAt = 0;
    };
    std::vector<Layer> layers_;
    int playCount_ = 0;
    std::string lastTrigger_;
    int triggerCount_ = 0;
    std::map<std::string, bool> bools_;
    float lastKeyTime_ = 0;
    bool keyTimeSeen_ = false;
};

}  // namespace platform
