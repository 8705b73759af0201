#pragma once
// Colour helpers (hexadecimal codes, a quick channel distance, the CIE94
// colour difference) and copies of object templates.
#include <string>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/scene/GameObject.h"

namespace kernel {

class Tools {
public:
    struct CIE_LAB {
        float L = 0, A = 0, B = 0;
    };

    // "FF8000" (no number sign) as red, green and blue bytes over 255, alpha
    // 1. A text that is not six hexadecimal digits is logged and gives white.
    static platform::Color HexToRGB(std::string_view hex);
    // Six upper-case hexadecimal digits: red, green, blue (alpha dropped).
    static std::string ColorToHex(const platform::Color32& color);
    // The sum over red, green and blue of |a - b| x 255, each truncated before adding; alpha ignored.
    static int Distance(const platform::Color& a, const platform::Color& b);
    // The CIE94 difference with all weighting factors 1.
    static float ColorDistance(const platform::Color& a, const platform::Color& b);
    static CIE_LAB ToLab(const platform::Color& color);

    // A copy of the template at the position and rotation, then attached to
    // the parent, keeping its world position when asked (positions compose by
    // translation along the parent chain). Null (logged) for a missing template.
    static platform::GameObject* Instantiate(platform::GameObject* original, platform::GameObject* parent,
                                             platform::Vector3 position, platform::Vector3 rotation,
                                             bool keepWorldPosition = true);
    // The same for the object holding `original`; the copy's T.
    template <typename T>
    static T* Instantiate(T* original, platform::GameObject* parent, platform::Vector3 position,
                          platform::Vector3 rotation, bool keepWorldPosition = true) {
        auto* copy = original ? Instantiate(original->gameObject(), parent, position, rotation, keepWorldPosition)
                              : nullptr;
        return copy ? copy->template GetComponent<T>() : nullptr;
    }
    // At the origin, without rotation or parent.
    template <typename T>
    static T* Instantiate(T* original) {
        return Instantiate(original, nullptr, {}, {}, true);
    }
    static platform::Vector3 WorldPosition(const platform::GameObject* object);

    // Only inside an editor, which this platform has none of: always false.
    static bool IsEditorInputPrefixPressed() { return false; }
};

}  // namespace kernel
