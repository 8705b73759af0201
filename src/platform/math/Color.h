#pragma once
// Colours: four floats from 0 to 1 (Color) or four bytes (Color32).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace platform {

// Linear RGBA, each channel 0..1; white unless set.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    // Component-wise product.
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static Color Lerp(const Color& from, const Color& to, float t);
    // "#RRGGBB" or "#RRGGBBAA"; false (out unchanged) for anything else.
    static bool FromHex(const std::string& text, Color& out);
    std::string ToHex() const;  // "#RRGGBBAA"
};

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;

    // Each channel clamped to 0..1 and scaled to the nearest byte.
    static Color32 From(const Color& c) {
        auto byte = [](float v) {
            return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    }
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

}  // namespace platform
