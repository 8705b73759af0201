#pragma once
// Draws the UI tree over the world with Dear ImGui's draw lists, bottom
// first in the UI's draw order: images, buttons, slider parts and fills as
// coloured panels that show their sprite name until art exists, labels as
// text centred in their rectangle. Canvas groups fade what they hold; rect
// masks clip it. Call between ImGui::NewFrame and ImGui::Render.
#include <string>

namespace platform {

class Engine;

class UiRenderer {
public:
    // `pixelsPerPoint`: screen pixels per ImGui display point (1 unless the
    // window has more pixels than points). Returns how many graphics were drawn.
    int Draw(Engine& engine, float pixelsPerPoint);

    // The text as drawn: rich-text tags ("<color=#53616FFF>", "</size>") taken
    // out; `size` gets the last "<size=N>" value, when there is one.
    static std::string PlainText(const std::string& text, float& size);
};

}  // namespace platform
