/*
 * Converts and compares colours, and places copies of scene objects. ColorDistance takes both
 * colours through ToLab, which uses Linear and LabF, while Distance works on the raw channels.
 * Instantiate relies on WorldPosition to turn a world position into one relative to the parent.
 */
#include "kernel/extensions/Tools.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace kernel {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes the sRGB gamma curve, with a straight segment near black; 0.5 gives about 0.214.
double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The two branches meet at about 0.207. At 0 the result is 16/116, which makes L exactly cancel to
// 0 for black.
double LabF(double t) {
    return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0;
}

}  // namespace

platform::Color Tools::HexToRGB(std::string_view hex) {
    int bytes[3];
    for (int i = 0; i < 3; ++i) {
        // The length is tested before indexing, so a short text yields -1 and takes the error path
        // instead of being read past its end.
        const int high = hex.size() >= 6 ? HexDigit(hex[2 * i]) : -1;
        const int low = hex.size() >= 6 ? HexDigit(hex[2 * i + 1]) : -1;
        if (high < 0 || low < 0) {
            platform::Log::Error("#Tools# \"" + std::string(hex) + "\" is not a hexadecimal colour");
            return platform::Color::White();
        }
        bytes[i] = high * 16 + low;
    }
    return {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, 1.0f};
}

std::string Tools::ColorToHex(const platform::Color32& color) {
    // Six digits and the closing null need seven bytes.
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", color.r, color.g, color.b);
    return text;
}

// Runs from 0 for equal colours to 765 between black and white.
int Tools::Distance(const platform::Color& a, const platform::Color& b) {
    return static_cast<int>(std::fabs(a.r - b.r) * 255) + static_cast<int>(std::fabs(a.g - b.g) * 255) +
           static_cast<int>(std::fabs(a.b - b.b) * 255);
}

Tools::CIE_LAB Tools::ToLab(const platform::Color& color) {
    const double r = Linear(color.r) * 100, g = Linear(color.g) * 100, b = Linear(color.b) * 100;
    const double x = 0.4124 * r + 0.3576 * g + 0.1805 * b;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = 0.0193 * r + 0.1192 * g + 0.9505 * b;
    // X, Y and Z as they are, not divided by a reference white.
    return {static_cast<float>(116 * LabF(y) - 16), static_cast<float>(500 * (LabF(x) - LabF(y))),
            static_cast<float>(200 * (LabF(y) - LabF(z)))};
}

float Tools::ColorDistance(const platform::Color& a, const platform::Color& b) {
    const CIE_LAB l1 = ToLab(a), l2 = ToLab(b);
    const double c1 = std::sqrt(l1.A * l1.A + l1.B * l1.B);
    const double c2 = std::sqrt(l2.A * l2.A + l2.B * l2.B);
    const double dL = l2.L - l1.L;
    const double dC = c2 - c1;
    const double dE = std::sqrt((l1.L - l2.L) * (l1.L - l2.L) + (l1.A - l2.A) * (l1.A - l2.A) +
                                (l1.B - l2.B) * (l1.B - l2.B));
    // The condition implies dE > |dL| + |dC|, so the value under the root is positive; otherwise
    // the hue part counts as 0.
    const double dH = std::sqrt(dE) > std::sqrt(std::fabs(dL)) + std::sqrt(std::fabs(dC))
                          ? std::sqrt(dE * dE - dL * dL - dC * dC)
                          : 0.0;
    // Only the first colour's chroma sets the divisors, so swapping the arguments can change the
    // result. A chroma of 20 gives 1.9 here and 1.3 for hue.
    const double sC = dC / (1 + 0.045 * c1);
    const double sH = dH / (1 + 0.015 * c1);
    return static_cast<float>(std::sqrt(dL * dL + sC * sC + sH * sH));
}

// Sums local positions from the object up to its root; rotation and scale of the parents play no
// part.
platform::Vector3 Tools::WorldPosition(const platform::GameObject* object) {
    platform::Vector3 p;
    for (const platform::GameObject* o = object; o; o = o->parent()) {
        p.x += o->transform.localPosition.x;
        p.y += o->transform.localPosition.y;
        p.z += o->transform.localPosition.z;
    }
    return p;
}

platform::GameObject* Tools::Instantiate(platform::GameObject* original, platform::GameObject* parent,
                                         platform::Vector3 position, platform::Vector3 rotation,
                                         bool keepWorldPosition) {
    auto* copy = platform::Engine::Current().Instantiate(original, nullptr);
    if (!copy) return nullptr;
    copy->transform.localPosition = position;
    copy->transform.localEulerAngles = rotation;
    if (parent) {
        copy->SetParent(parent);
        if (keepWorldPosition) {
            platform::Vector3 base = WorldPosition(parent);
            // With the parent at x = 10 and a requested x of 12, the local x becomes 2. Without
            // keepWorldPosition the position is not adjusted for the parent.
            copy->transform.localPosition = {position.x - base.x, position.y - base.y, position.z - base.z};
        }
    }
    return copy;
}

}  // namespace kernel
