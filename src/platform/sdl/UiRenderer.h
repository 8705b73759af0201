#pragma once
// Draws the UI tree over the world with Dear ImGui's draw lists, bottom
// first in the UI's draw order. Images without a sprite are panels of their
// colour (corners rounded as they ask); an image's sprite is drawn as its
// generated icon (GeneratedIcon), tinted by the image's colour; slider
// fills are images. Labels are set in DejaVu Sans (FontSet) at their size,
// aligned and wrapped in their rectangle (TextLayout). A button is dimmed
// while pressed, greyed when it can't be used and lit while the mouse is
// over it. What a hidden UI element holds is not drawn (from the start of its
// hide). Canvas groups fade what they hold; rect masks clip it. Call
// between ImGui::NewFrame and ImGui::Render.
#include <optional>
#include <string>

#include "platform/math/Vector2.h"
#include "platform/sdl/FontSet.h"

struct ImFontAtlas;

namespace platform {

class Engine;

class UiRenderer {
public:
    // Before the atlas's texture is built (see FontSet::Load).
    bool LoadFonts(ImFontAtlas& atlas, const std::string& folder = FontSet::kFolder) {
        return fonts_.Load(atlas, folder);
    }
    const FontSet& fonts() const { return fonts_; }

    // `pixelsPerPoint`: screen pixels per ImGui display point (1 unless the
    // window has more pixels than points); `mouse`: the pointer's screen
    // point (origin lower left) when it is over the window. Returns how many
    // graphics were drawn.
    int Draw(Engine& engine, float pixelsPerPoint, std::optional<Vector2> mouse = std::nullopt);

    // The text as drawn: rich-text tags ("<color=#53616FFF>", "</size>") taken
    // out; `size` gets the last "<size=N>" value, when there is one.
    static std::string PlainText(const std::string& text, float& size);

private:
    FontSet fonts_;
};

}  // namespace platform
