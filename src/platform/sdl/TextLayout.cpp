/*
 * Turns a text into positioned lines: it breaks the text at the current size, shrinks and breaks
 * again while best fit asks for it, then gives each line its rounded top left corner. Lines are
 * byte ranges into the caller's text, so they hold good only for that same string. Widths are
 * measured during breaking and reused for the fit test, the alignment and the bounds.
 */
#include "platform/sdl/TextLayout.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

float Width(const ImFont& font, float size, const std::string& text, size_t begin, size_t end) {
    return font.CalcTextSizeA(size, FLT_MAX, 0, text.data() + begin, text.data() + end).x;
}

// Line ranges at `size`, before placing.
std::vector<TextLine> BreakLines(const ImFont& font, const std::string& text, float size, float width, bool wrap) {
    std::vector<TextLine> lines;
    // The test is <= so that an empty text, or one ending in a line feed, still yields a last
    // empty line: "a\n" gives the ranges 0-1 and 2-2.
    size_t start = 0;
    while (start <= text.size()) {
        size_t stop = text.find('\n', start);
        if (stop == std::string::npos) stop = text.size();
        size_t at = start;
        do {
            size_t end = stop;
            if (wrap && width > 0) {
                const char* cut = font.CalcWordWrapPositionA(size / font.FontSize, text.data() + at,
                                                             text.data() + stop, width);
                // At least one byte is taken each time, even when nothing fits the width, or the
                // loop would never advance.
                end = std::max(static_cast<size_t>(cut - text.data()), at + 1);
                end = std::min(end, stop);
            }
            // Blanks around a break belong to neither line, so they don't shift centred or
            // right-aligned text.
            size_t trimmed = end;
            while (trimmed > at && IsBlank(text[trimmed - 1])) --trimmed;
            lines.push_back({at, trimmed, 0, 0, Width(font, size, text, at, trimmed)});
            at = end;
            while (at < stop && IsBlank(text[at])) ++at;
        } while (at < stop);
        start = stop + 1;
    }
    return lines;
}

// Each line counts as `size` high. The half pixel of slack keeps rounding from forcing another
// shrink.
bool Fits(const std::vector<TextLine>& lines, float size, const TextBox& box) {
    if (static_cast<float>(lines.size()) * size > box.height() + 0.5f) return false;
    return std::all_of(lines.begin(), lines.end(), [&](const TextLine& l) { return l.width <= box.width() + 0.5f; });
}

}  // namespace

TextBox TextLayoutResult::Bounds() const {
    if (lines.empty()) return {};
    TextBox b{lines[0].x, lines[0].y, lines[0].x + lines[0].width, lines[0].y + size};
    for (const auto& l : lines) {
        b.x0 = std::min(b.x0, l.x);
        b.x1 = std::max(b.x1, l.x + l.width);
        b.y1 = std::max(b.y1, l.y + size);
    }
    return b;
}

TextLayoutResult LayoutText(const ImFont& font, const std::string& text, const TextBox& box, const TextStyle& style) {
    TextLayoutResult result;
    result.size = std::max(1.0f, style.size);
    result.lines = BreakLines(font, text, result.size, box.width(), style.wrap);
    if (style.bestFit) {
        // The floor is tested before shrinking, so the size never passes it: from 20 it can go 18,
        // 16.2 and so on to 10.63, but not to 9.57. Text that still doesn't fit is placed as it
        // is.
        const float smallest = result.size / 2;
        while (!Fits(result.lines, result.size, box) && result.size * 0.9f >= smallest) {
            result.size *= 0.9f;
            result.lines = BreakLines(font, text, result.size, box.width(), style.wrap);
        }
    }
    const int anchor = static_cast<int>(style.alignment);
    // An anchor of 5 gives column 2 and row 1: right, middle.
    const int column = anchor % 3, row = anchor / 3;  // left, centre, right; upper, middle, lower
    const float height = static_cast<float>(result.lines.size()) * result.size;
    float y = row == 0 ? box.y0 : row == 1 ? (box.y0 + box.y1 - height) / 2 : box.y1 - height;
    for (auto& line : result.lines) {
        float x = column == 0 ? box.x0 : column == 1 ? (box.x0 + box.x1 - line.width) / 2 : box.x1 - line.width;
        line.x = std::round(x);
        line.y = std::round(y);
        y += result.size;
    }
    return result;
}

}  // namespace platform
