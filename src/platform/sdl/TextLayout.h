#pragma once
// Places a text in a rectangle as the window draws it: broken into lines at
// its line feeds and, when wrapping, at the blanks before a line would leave
// the rectangle; each line placed by the label's alignment; with best fit,
// the size shrunk by tenths (to half at most) until the text fits. Points are
// Dear ImGui's (origin at the top left, y down).
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"

struct ImFont;

namespace platform {

struct TextBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // top left and bottom right
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
};

struct TextLine {
    size_t begin = 0, end = 0;  // byte range in the text
    float x = 0, y = 0;         // top left of the line
    float width = 0;
};

struct TextLayoutResult {
    float size = 0;  // pixels, after best fit
    std::vector<TextLine> lines;
    // The box the lines cover.
    TextBox Bounds() const;
};

struct TextStyle {
    float size = 20;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool bestFit = false;
};

TextLayoutResult LayoutText(const ImFont& font, const std::string& text, const TextBox& box, const TextStyle& style);

}  // namespace platform
