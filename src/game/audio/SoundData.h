#pragma once
// Gameplay sounds bound to world objects: the name picked is the object's own
// sound, or the default when it has none. Nothing is played from here.
#include <string>

namespace platform {
class GameObject;
}

namespace quorvanta {

struct SoundData {
    static std::string GameplaySound(const platform::GameObject* /*target*/, const std::string& defaultName,
                                     const std::string& name) {
        return name.empty() ? defaultName : name;
    }
};

}  // namespace quorvanta
