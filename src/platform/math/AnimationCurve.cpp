/*
 * Turns a list of keys into a piecewise linear function of time. The constructor sorts the keys,
 * and evaluation relies on that order for its end checks and its walk through the segments.
 * Reading from a scene goes through the same constructor, so a curve is replaced by a complete,
 * sorted list or not at all.
 */
#include "platform/math/AnimationCurve.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"

namespace platform {

AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    // Stable, so inner keys that share a time keep their given order and form a jump: (1, 5) then
    // (1, 9) arrives at 5 and leaves from 9.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart}, {timeEnd, valueEnd}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    for (size_t i = 1; i < keys_.size(); ++i) {
        const Key &a = keys_[i - 1], &b = keys_[i];
        if (time > b.time) continue;
        float span = b.time - a.time;
        // Between (0, 0) and (2, 10), time 0.5 gives 0 + 10 * 0.5 / 2 = 2.5.
        return span > 0 ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
    }
    return keys_.back().value;
}

void AnimationCurve::Read(const SceneFields& fields, const std::string& key) {
    const auto* raw = fields.Raw(key);
    if (!raw) return;
    // Collected apart from keys_, so a bad entry found halfway leaves the old curve whole. An
    // empty array is valid and clears the curve.
    std::vector<Key> keys;
    bool ok = raw->is_array();
    for (const auto& k : ok ? *raw : nlohmann::ordered_json::array()) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) {
            ok = false;
            break;
        }
        keys.push_back({k[0].get<float>(), k[1].get<float>()});
    }
    if (!ok) {
        Log::Error("A curve's keys must be [[time, value], ...]: " + key);
        return;
    }
    *this = AnimationCurve(std::move(keys));
}

}  // namespace platform
