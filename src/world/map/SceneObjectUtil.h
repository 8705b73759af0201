#pragma once
// Components found by the layer of their objects.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace quorvanta {

class SceneObjectUtil {
public:
    // Every live T whose object is on the layer; none (not an empty list) when there is none.
    template <typename T>
    static std::optional<std::vector<T*>> FindSceneObjectsWithLayer(const std::string& layer) {
        std::vector<T*> found;
        for (T* t : platform::Engine::Current().FindObjectsOfType<T>())
            if (t->gameObject() && !t->gameObject()->isDestroyed() && t->gameObject()->layer == layer)
                found.push_back(t);
        if (found.empty()) return std::nullopt;
        return found;
    }
};

}  // namespace quorvanta
