#pragma once
// What the buttons of the kit ask of the game's sound layer: the click of a
// button (a normal button plays the forced name or the default click; a back
// button only a forced name). The game's music system implements it.
#include <string>

namespace presentation {

class IButtonSoundPlayer {
public:
    virtual ~IButtonSoundPlayer() = default;
    virtual void PlayButtonClick(bool isBackButton, const std::string& forcedName) = 0;
};

}  // namespace presentation
