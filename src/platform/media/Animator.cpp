/*
 * Computes each layer's position from the game clock on demand. A layer holds a normalised time
 * and the clock time it was taken at; Play and SetSpeed rewrite both, while Advance shifts the
 * first. Update samples layer 0 once per call and invokes the key-frame methods that lie between
 * the previous sample and the new one.
 */
#include "platform/media/Animator.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"

namespace platform {

void Animator::Deserialize(SceneFields& fields) {
    speed = fields.Float("speed", speed);
    stateLength = fields.Float("stateLength", stateLength);
    layers_.clear();
    // Entry time 0 means that, until Play is called, the position is measured from clock time 0.
    for (auto& state : fields.Strings("layers")) layers_.push_back({state, 0, 0});
    keyFrames.clear();
    if (const auto* list = fields.Raw("keyFrames"); list && list->is_array()) {
        for (const auto& entry : *list) {
            if (!entry.is_object() || !entry.contains("method") || !entry["method"].is_string() ||
                !entry.value("time", nlohmann::ordered_json()).is_number()) {
                Log::Error("Animator key frame without a time and a method: " + entry.dump());
                continue;
            }
            keyFrames.push_back({entry["time"].get<float>(), entry["method"].get<std::string>()});
        }
    }
}

void Animator::Update() {
    if (keyFrames.empty() || layers_.empty()) return;
    const float now = GetNormalizedTime(0);
    // The first sample is just recorded, so the jump made by Play does not count as passing key
    // frames.
    if (!keyTimeSeen_) {
        keyTimeSeen_ = true;
        lastKeyTime_ = now;
        return;
    }
    const float before = lastKeyTime_;
    lastKeyTime_ = now;
    // A position that stood still or moved back calls nothing, but it is already stored as the
    // start of the next interval.
    if (now <= before) return;
    // For a key at 0.25, moving from 1.2 to 1.3 takes floor(0.95) = 0 to floor(1.05) = 1, so it is
    // called. A step across several cycles still calls it once. Calls follow list order, not time
    // order.
    for (const KeyFrame& key : keyFrames) {
        // Passed when a cycle's key time lies in (before, now].
        if (std::floor(now - key.time) > std::floor(before - key.time)) {
            if (!Engine::Current().registry().InvokeMethod(*gameObject(), key.method, nullptr))
                Log::Error("Animator key frame: no component on '" + gameObject()->name() + "' has a method '" +
                           key.method + "'");
        }
    }
}

std::string Animator::GetCurrentStateName(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[static_cast<size_t>(layer)].state : std::string();
}

float Animator::GetNormalizedTime(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    const Layer& l = layers_[static_cast<size_t>(layer)];
    double elapsed = Engine::Current().time() - l.enteredAt;
    // The result is not wrapped: 3 seconds at speed 2 with stateLength 4 gives 1.5, halfway
    // through the second cycle. A stateLength of 0 or less holds the layer still.
    return l.normalizedTime + static_cast<float>(stateLength > 0 ? elapsed * speed / stateLength : 0);
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    ++playCount_;
    double now = Engine::Current().time();
    for (int i = 0; i < layerCount(); ++i)
        if (layer < 0 || layer == i) layers_[static_cast<size_t>(i)] = {stateName, normalizedTime, now};
    // Key frames follow layer 0, which -1 includes, so Update must take a fresh first sample.
    if (layer <= 0) keyTimeSeen_ = false;
}

void Animator::SetSpeed(float value) {
    if (value == speed) return;
    double now = Engine::Current().time();
    for (int i = 0; i < layerCount(); ++i) {
        // Bank the time played before speed changes. With stateLength 1, going from speed 1 to 3
        // after 2 seconds must continue from 2, not jump to 6.
        float t = GetNormalizedTime(i);
        layers_[static_cast<size_t>(i)].normalizedTime = t;
        layers_[static_cast<size_t>(i)].enteredAt = now;
    }
    speed = value;
}

void Animator::Advance(float seconds) {
    if (stateLength <= 0) return;
    // The sampling state is left alone, so the next Update can call key frames that this step
    // passes.
    for (auto& l : layers_) l.normalizedTime += seconds * speed / stateLength;
}

void Animator::SetTrigger(const std::string& name) {
    lastTrigger_ = name;
    ++triggerCount_;
}

}  // namespace platform
