/*
 * Blends float colours and converts them to and from hex text. Parsing fills a local array first
 * and writes the result once every digit has passed. Printing clamps to 0..1 and rounds to the
 * nearest byte, so finer steps than 1/255 are lost in a round trip.
 */
#include "platform/math/Color.h"

#include <cmath>
#include <cstdio>

namespace platform {

Color Color::Lerp(const Color& from, const Color& to, float t) {
    // t is not clamped: values outside 0..1 extrapolate past the two colours.
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

bool Color::FromHex(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 1, so the six-digit form comes out opaque.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int value = 0;
        for (size_t k = i; k < i + 2; ++k) {
            char ch = text[k];
            int digit = ch >= '0' && ch <= '9' ? ch - '0'
                        : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                        : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                 : -1;
            if (digit < 0) return false;
            // "80" gives 8 * 16 + 0 = 128, stored as 128 / 255, about 0.502.
            value = value * 16 + digit;
        }
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::string Color::ToHex() const {
    auto byte = [](float v) {
        v = v < 0 ? 0 : v > 1 ? 1 : v;
        return static_cast<unsigned>(std::lround(v * 255.0f));
    };
    // Room for '#', eight digits and the terminating null.
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return text;
}

}  // namespace platform
