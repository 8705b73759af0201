#pragma once
// A picture for a sprite name while the game has no art: a shape and a
// colour taken from the name, so that one name always looks the same and
// different names look different. Names that say what they show get the
// look a player expects (gems a blue diamond, gold and coins a yellow
// coin, seeds a green leaf, checks a green tick, medals a medal on its
// ribbon, bronze, silver or
// gold by the tier the name ends with and grey while locked, a switch's
// "_on" and "_off" a green switch thrown right and a grey one thrown left, a
// "gradient_" background an even fill of the image's own colour);
// every other name takes one of six shapes and a hue from a hash of its letters.
#include <cstdint>
#include <string>

#include "platform/math/Color.h"

namespace platform {

struct GeneratedIcon {
    enum class Shape { Circle, Diamond, RoundedSquare, Triangle, Hexagon, Star, Leaf, Medal, Check, SwitchOn, SwitchOff, Fill };
    Shape shape = Shape::Circle;
    Color color;

    static GeneratedIcon For(const std::string& spriteName);
    // A stable hash of the name (FNV-1a).
    static uint32_t Hash(const std::string& text);
};

}  // namespace platform
