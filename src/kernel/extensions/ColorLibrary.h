#pragma once
// The game's named colours, a settings asset: screens look their colours up
// by key. The asset's JSON form:
//
//   { "defaultColor": { "r": 1, "g": 1, "b": 1, "a": 1 },
//     "colors": [ { "key": "tab0", "color": { "r": 0.2, "g": 0.6, "b": 1, "a": 1 } } ] }
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace kernel {

struct ColorLibraryNode {
    std::string key;
    platform::Color color;
};

class IColorLibrary {
public:
    virtual ~IColorLibrary() = default;
    virtual platform::Color GetAssociatedColor(std::string_view key) const = 0;
};

class ColorLibrary : public IColorLibrary {
public:
    platform::Color defaultColor = platform::Color::White();
    std::vector<ColorLibraryNode> colors;

    // The colour of the first entry with exactly that key; defaultColor when none has it.
    platform::Color GetAssociatedColor(std::string_view key) const override;

    // Members that are missing or malformed keep their defaults (each malformed one is logged).
    static ColorLibrary FromJson(const nlohmann::ordered_json& json);
};

}  // namespace kernel
