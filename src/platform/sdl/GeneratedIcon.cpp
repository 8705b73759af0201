/*
 * Turns a sprite name into a shape and a colour with nothing stored between calls, so equal names
 * get equal icons. For tries its rules in a fixed order: medals, the gradient prefix, the switch
 * suffixes, the kKnown words, and at last the hash. The first rule that fits returns at once, so
 * their order is part of the result.
 */
#include "platform/sdl/GeneratedIcon.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace platform {
namespace {

struct Known {
    const char* word;
    GeneratedIcon::Shape shape;
    Color color;
};

// Checked in order: the first word the name holds decides.
const Known kKnown[] = {
    {"check", GeneratedIcon::Shape::Check, {0.3f, 0.75f, 0.3f, 1}},
    {"gem", GeneratedIcon::Shape::Diamond, {0.36f, 0.62f, 1.0f, 1}},
    {"premium", GeneratedIcon::Shape::Diamond, {0.36f, 0.62f, 1.0f, 1}},
    {"gold", GeneratedIcon::Shape::Circle, {1.0f, 0.78f, 0.2f, 1}},
    {"coin", GeneratedIcon::Shape::Circle, {1.0f, 0.78f, 0.2f, 1}},
    {"money", GeneratedIcon::Shape::Circle, {1.0f, 0.78f, 0.2f, 1}},
    {"seed", GeneratedIcon::Shape::Leaf, {0.35f, 0.8f, 0.35f, 1}},
    {"quest", GeneratedIcon::Shape::Star, {1.0f, 0.6f, 0.2f, 1}},
    {"mission", GeneratedIcon::Shape::Star, {1.0f, 0.6f, 0.2f, 1}},
    {"booster", GeneratedIcon::Shape::Triangle, {1.0f, 0.45f, 0.3f, 1}},
    {"bolt", GeneratedIcon::Shape::Triangle, {1.0f, 0.85f, 0.25f, 1}},
    {"box", GeneratedIcon::Shape::RoundedSquare, {0.7f, 0.5f, 0.3f, 1}},
};

// A medal's metal by the tier its name ends with ("MEDAL_HARVEST_2"): 1
// bronze, 2 silver, 3 and any other ending gold; grey while locked.
bool MedalIcon(const std::string& spriteName, GeneratedIcon& icon) {
    std::string lower = spriteName;
    // Lowercasing is for the medal test alone; the rules in For compare the name as it is spelled.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (lower.find("medal") == std::string::npos) return false;
    icon.shape = GeneratedIcon::Shape::Medal;
    // back() has a character to read here, since the name holds at least "medal".
    if (lower.find("locked") != std::string::npos) icon.color = {0.62f, 0.62f, 0.64f, 1};
    else if (lower.back() == '1') icon.color = {0.8f, 0.5f, 0.25f, 1};
    else if (lower.back() == '2') icon.color = {0.78f, 0.8f, 0.84f, 1};
    else icon.color = {1.0f, 0.8f, 0.22f, 1};
    return true;
}

// Hue 0..1 at a fixed, lively saturation and brightness.
Color FromHue(float hue) {
    // Example: hue 0.5 gives h = 3, sector 3 and f = 0, so p is 0.36 and q is 0.9: the colour
    // {0.36, 0.9, 0.9}, a cyan.
    const float s = 0.6f, v = 0.9f;
    const float h = hue * 6;
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

}  // namespace

uint32_t GeneratedIcon::Hash(const std::string& text) {
    uint32_t h = 2166136261u;
    // Bytes are taken unsigned, so a non-ASCII letter hashes alike where char is signed; the
    // product wraps at 32 bits.
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

GeneratedIcon GeneratedIcon::For(const std::string& spriteName) {
    // Before the words, so that "medal_gold_1" is a bronze medal and not a gold circle.
    if (GeneratedIcon medal; MedalIcon(spriteName, medal)) return medal;
    auto endsWith = [&](const char* tail) {
        const std::string t(tail);
        // The name must be longer than the tail: "_on" by itself is no switch.
        return spriteName.size() > t.size() && spriteName.compare(spriteName.size() - t.size(), t.size(), t) == 0;
    };
    if (spriteName.rfind("gradient", 0) == 0) return {Shape::Fill, {1, 1, 1, 1}};
    if (endsWith("_on")) return {Shape::SwitchOn, {0.3f, 0.75f, 0.35f, 1}};
    if (endsWith("_off")) return {Shape::SwitchOff, {0.62f, 0.64f, 0.68f, 1}};
    for (const auto& k : kKnown)
        if (spriteName.find(k.word) != std::string::npos) return {k.shape, k.color};
    const uint32_t h = Hash(spriteName);
    GeneratedIcon icon;
    // Casts to the first six shapes, Circle to Star, so the order of the Shape enum matters here.
    icon.shape = static_cast<Shape>(h % 6);
    icon.color = FromHue(static_cast<float>((h >> 8) % 360) / 360.0f);
    return icon;
}

}  // namespace platform
