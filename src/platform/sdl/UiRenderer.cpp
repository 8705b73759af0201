#include "platform/sdl/UiRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/Screen.h"

namespace platform {
namespace {

constexpr float kSpriteNameSize = 13;
constexpr float kMinTextSize = 10;
constexpr float kMaxTextSize = 48;

ImU32 ToImColor(const Color& c, float alpha) {
    Color32 b = Color32::From({c.r, c.g, c.b, c.a * alpha});
    return IM_COL32(b.r, b.g, b.b, b.a);
}

// Screen rectangle (origin lower left) as ImGui's minimum and maximum corners (origin top left).
struct Box {
    ImVec2 min, max;
};

Box ToBox(const Rect& r, float screenHeight, float pixelsPerPoint) {
    return {{r.x / pixelsPerPoint, (screenHeight - r.y - r.height) / pixelsPerPoint},
            {(r.x + r.width) / pixelsPerPoint, (screenHeight - r.y) / pixelsPerPoint}};
}

// What the rect masks above an object leave visible of the screen.
Rect VisibleArea(const GameObject& object, Rect screen) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        const auto* mask = o->GetComponent<RectMask>();
        if (!mask || !mask->enabled()) continue;
        Rect m = RectTransform::ScreenRectOf(*o);
        float x0 = std::max(screen.x, m.x), y0 = std::max(screen.y, m.y);
        float x1 = std::min(screen.x + screen.width, m.x + m.width), y1 = std::min(screen.y + screen.height, m.y + m.height);
        screen = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return screen;
}

// Dimmed while pressed, greyed when the button can't be used.
Color ButtonTint(const GameObject& object, Color color) {
    const auto* button = object.GetComponent<Button>();
    if (!button) return color;
    float k = !button->IsInteractable() ? 0.5f : button->isPressed() ? 0.75f : 1.0f;
    return {color.r * k, color.g * k, color.b * k, color.a};
}

void DrawText(ImDrawList& list, const std::string& text, float size, const Box& box, ImU32 colour, const ImVec4& clip) {
    ImFont* font = ImGui::GetFont();
    float wrap = std::max(1.0f, box.max.x - box.min.x);
    ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, text.c_str());
    ImVec2 at{(box.min.x + box.max.x - extent.x) / 2, (box.min.y + box.max.y - extent.y) / 2};
    list.AddText(font, size, at, colour, text.c_str(), nullptr, wrap, &clip);
}

void DrawImage(ImDrawList& list, const Image& image, const Box& box, float alpha, const ImVec4& clip) {
    Color color = ButtonTint(*image.gameObject(), image.color);
    ImVec2 max{box.min.x + (box.max.x - box.min.x) * image.fillAmount, box.max.y};
    list.AddRectFilled(box.min, max, ToImColor(color, alpha));
    if (image.sprite.empty()) return;
    // Dark or light lettering, whichever stands out on the panel.
    float luminance = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
    Color ink = luminance > 0.5f ? Color{0.1f, 0.1f, 0.1f, 0.8f} : Color{1, 1, 1, 0.8f};
    list.AddText(ImGui::GetFont(), kSpriteNameSize, {box.min.x + 2, box.min.y + 1}, ToImColor(ink, alpha),
                 image.sprite.c_str(), nullptr, 0, &clip);
}

}  // namespace

std::string UiRenderer::PlainText(const std::string& text, float& size) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        size_t close = text[i] == '<' ? text.find('>', i) : std::string::npos;
        bool tag = close != std::string::npos &&
                   (text.compare(i + 1, 5, "size=") == 0 || text.compare(i + 1, 6, "color=") == 0 ||
                    text.compare(i + 1, 5, "/size") == 0 || text.compare(i + 1, 6, "/color") == 0 ||
                    text.compare(i + 1, 2, "b>") == 0 || text.compare(i + 1, 3, "/b>") == 0 ||
                    text.compare(i + 1, 2, "i>") == 0 || text.compare(i + 1, 3, "/i>") == 0);
        if (!tag) {
            out.push_back(text[i]);
            continue;
        }
        if (text.compare(i + 1, 5, "size=") == 0) {
            float value = std::strtof(text.c_str() + i + 6, nullptr);
            if (value > 0) size = value;
        }
        i = close;
    }
    return out;
}

int UiRenderer::Draw(Engine& engine, float pixelsPerPoint) {
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    const Screen& screen = engine.Service<Screen>();
    const Rect whole{0, 0, screen.width(), screen.height()};
    int drawn = 0;
    for (Graphic* graphic : GraphicsInDrawOrder(engine)) {
        if (!graphic->isActiveAndEnabled()) continue;
        const GameObject& object = *graphic->gameObject();
        if (UiElement::IsHiddenAt(object)) continue;  // a hidden screen, popup or background
        float alpha = CanvasGroup::EffectOn(object).alpha;
        if (alpha <= 0 || graphic->color.a <= 0) continue;
        Box box = ToBox(RectTransform::ScreenRectOf(object), screen.height(), pixelsPerPoint);
        Box visible = ToBox(VisibleArea(object, whole), screen.height(), pixelsPerPoint);
        ImVec4 clip{visible.min.x, visible.min.y, visible.max.x, visible.max.y};
        list.PushClipRect(visible.min, visible.max, true);
        if (auto* image = dynamic_cast<Image*>(graphic)) {
            DrawImage(list, *image, box, alpha, clip);
        } else if (auto* label = dynamic_cast<Label*>(graphic)) {
            // In screen pixels: from the rectangle's height unless a size tag says otherwise.
            float size = std::clamp(RectTransform::ScreenRectOf(object).height * 0.6f, kMinTextSize, kMaxTextSize);
            std::string text = label->richText ? PlainText(label->text, size) : label->text;
            DrawText(list, text, size / pixelsPerPoint, box, ToImColor(label->color, alpha), clip);
        }
        list.PopClipRect();
        ++drawn;
    }
    return drawn;
}

}  // namespace platform
