#pragma once
// Colour helpers: hexadecimal codes, a quick channel distance and the CIE94
// colour difference.
#include <string>
#include <string_view>

#include "platform/Color.h"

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

    // Only inside an editor, which this platform has none of: always false.
    static bool IsEditorInputPrefixPressed() { return false; }
};

}  // namespace kernel
