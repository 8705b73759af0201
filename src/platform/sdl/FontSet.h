#pragma once
// The window's typeface: DejaVu Sans (Debian's fonts-dejavu-core), regular
// and bold, baked by Dear ImGui's font atlas (stb_truetype) at a few pixel
// sizes. A text is drawn with the smallest baked size at least as large as
// it asks (the largest beyond them), scaled down to the exact size, so it
// stays sharp at every size. Without the font files the atlas keeps Dear
// ImGui's built-in font, which then serves every text (logged once).
#include <array>
#include <string>

struct ImFont;
struct ImFontAtlas;

namespace platform {

class FontSet {
public:
    static constexpr const char* kFolder = "/usr/share/fonts/truetype/dejavu/";
    static constexpr const char* kRegular = "DejaVuSans.ttf";
    static constexpr const char* kBold = "DejaVuSans-Bold.ttf";
    static constexpr std::array<float, 6> kSizes{13, 18, 26, 36, 52, 72};

    // Adds the fonts to the atlas before its texture is built; false (the
    // atlas's default font in place) when a file is missing. `folder` ends in "/".
    bool Load(ImFontAtlas& atlas, const std::string& folder = kFolder);
    bool loaded() const { return loaded_; }
    // The font to draw `pixels`-high text with; null before a successful Load.
    ImFont* Pick(float pixels, bool bold) const;

private:
    std::array<ImFont*, kSizes.size()> regular_{}, bold_{};
    bool loaded_ = false;
};

}  // namespace platform
