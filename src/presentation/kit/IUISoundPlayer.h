#pragma once
// What the popups of the kit ask of the game's sound layer: an interface
// sound by name, or its default when the name is empty (nothing when both
// are). The game's music system implements it.
#include <string>

namespace presentation {

class IUISoundPlayer {
public:
    virtual ~IUISoundPlayer() = default;
    virtual void PlayUISound(const std::string& defaultName, const std::string& name) = 0;
};

}  // namespace presentation
