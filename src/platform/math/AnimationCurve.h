#pragma once
// A curve of keys (time, value), evaluated by straight lines between the
// keys and held flat before the first and after the last. In a scene file:
//   "zoomCurve": [[0, 0], [1, 1]]
#include <string>
#include <vector>

namespace platform {

class SceneFields;

class AnimationCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // Zero for a curve without keys.
    float Evaluate(float time) const;
    const std::vector<Key>& keys() const { return keys_; }

    // Reads the keys under `key`; a malformed list is logged and leaves the curve as it was.
    void Read(const SceneFields& fields, const std::string& key);

private:
    std::vector<Key> keys_;  // by time
};

}  // namespace platform
