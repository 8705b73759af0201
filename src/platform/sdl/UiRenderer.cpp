/*
 * Walks the UI's graphics in draw order and turns each visible one into ImGui background draw list
 * commands. For each graphic the frame gives a screen rectangle, which is flipped and divided into
 * ImGui's display points, while the masks above it give the clip rectangle. Images then become an
 * effect, a plain rectangle or a generated icon, and labels go through tag removal, font choice
 * and text layout. The hovered button is found once per frame and handed down, so that each image
 * compares against the same one.
 */
#include "platform/sdl/UiRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/media/ParticleSystem.h"
#include "platform/sdl/GeneratedIcon.h"
#include "platform/sdl/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiEventSystem.h"

namespace platform {
namespace {

// Limits in screen pixels for a label without a font size of its own: a rectangle 40 high gives
// 24, one 10 high is raised to 10 and one 100 high stops at 48.
constexpr float kMinAutoTextSize = 10;
constexpr float kMaxAutoTextSize = 48;
constexpr float kPi = 3.14159265f;

// `alpha` is the fade from outside the graphic and multiplies the colour's own: 0.5 on a colour of
// alpha 0.5 leaves 0.25.
ImU32 ToImColor(const Color& c, float alpha) {
    Color32 b = Color32::From({c.r, c.g, c.b, c.a * alpha});
    return IM_COL32(b.r, b.g, b.b, b.a);
}

// Channels stop at 1 when brightening, and alpha is left alone, so lighting or dimming never
// changes how see-through something is.
Color Scaled(const Color& c, float k) { return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a}; }

// Screen rectangle (origin lower left) as ImGui's minimum and maximum corners (origin top left).
TextBox ToBox(const Rect& r, float screenHeight, float pixelsPerPoint) {
    // The upper edge in ImGui's sense comes from y + height. On a screen 600 high at one pixel per
    // point, a rectangle at y 100 and 50 high runs from 450 to 500.
    return {r.x / pixelsPerPoint, (screenHeight - r.y - r.height) / pixelsPerPoint,
            (r.x + r.width) / pixelsPerPoint, (screenHeight - r.y) / pixelsPerPoint};
}

// What the rect masks above an object leave visible of the screen.
Rect VisibleArea(const GameObject& object, Rect screen) {
    // Starts at the object itself, so a mask also clips the graphic on its own object. Nested
    // masks narrow the area step by step.
    for (const GameObject* o = &object; o; o = o->parent()) {
        const auto* mask = o->GetComponent<RectMask>();
        if (!mask || !mask->enabled()) continue;
        Rect m = RectTransform::ScreenRectOf(*o);
        float x0 = std::max(screen.x, m.x), y0 = std::max(screen.y, m.y);
        float x1 = std::min(screen.x + screen.width, m.x + m.width), y1 = std::min(screen.y + screen.height, m.y + m.height);
        // Masks that don't overlap give a width or height of zero rather than a negative one,
        // which would turn the corners round.
        screen = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return screen;
}

// The button a point is over: the nearest one above the topmost graphic there.
const Button* HoveredButton(std::optional<Vector2> mouse) {
    if (!mouse) return nullptr;
    // The walk ends at the first button found. If that one can't be used the result is null, and a
    // usable button further up is not lit in its place.
    for (GameObject* o = UiEventSystem::Current().Raycast(*mouse); o; o = o->parent())
        if (const auto* button = o->GetComponent<Button>()) return button->IsInteractable() ? button : nullptr;
    return nullptr;
}

// Dimmed while pressed, greyed when it can't be used, lit under the mouse.
Color ButtonTint(const GameObject& object, Color color, const Button* hovered) {
    // Only a button on the graphic's own object counts, so images on its children keep their
    // colour. The order of the tests decides: unusable wins over pressed, and pressed over
    // hovered.
    const auto* button = object.GetComponent<Button>();
    if (!button) return color;
    if (!button->IsInteractable()) return {color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, color.a};
    if (button->isPressed()) return Scaled(color, 0.75f);
    return button == hovered ? Scaled(color, 1.15f) : color;
}

Color Greyed(const Color& c) {
    // The weights add up to 1, so white stays white and any grey keeps its brightness.
    float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {l, l, l, c.a};
}

void Outline(ImDrawList& list, const ImVec2* points, int count, ImU32 colour, float thickness) {
    list.AddPolyline(points, count, colour, ImDrawFlags_Closed, thickness);
}

// Shapes are laid out around the box's centre from the radius r, so they scale with the shorter
// side and keep their proportions in a long box. The switch is the exception and measures itself
// from the box. The outline is the fill darkened to 0.6.
void DrawIcon(ImDrawList& list, const GeneratedIcon& icon, const TextBox& box, const Color& tint, float alpha) {
    const float side = std::min(box.width(), box.height()) * 0.9f;
    if (side <= 1) return;
    const ImVec2 c{(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2};
    const float r = side / 2;
    const Color fill = icon.color * tint;
    const ImU32 body = ToImColor(fill, alpha), edge = ToImColor(Scaled(fill, 0.6f), alpha);
    const float line = std::max(1.0f, r * 0.12f);
    // For convex outlines only, as ImGui's convex fill requires. The star is filled separately for
    // that reason.
    auto polygon = [&](std::initializer_list<ImVec2> points) {
        std::vector<ImVec2> p(points);
        list.AddConvexPolyFilled(p.data(), static_cast<int>(p.size()), body);
        Outline(list, p.data(), static_cast<int>(p.size()), edge, line);
    };
    switch (icon.shape) {
        case GeneratedIcon::Shape::Circle:
            list.AddCircleFilled(c, r, body);
            // Half a line inward, so the stroke's outer edge meets the disc's edge instead of
            // spilling over it.
            list.AddCircle(c, r - line / 2, edge, 0, line);
            list.AddCircle(c, r * 0.55f, edge, 0, line * 0.7f);
            break;
        case GeneratedIcon::Shape::Diamond:
            polygon({{c.x, c.y - r}, {c.x + r * 0.8f, c.y - r * 0.25f}, {c.x, c.y + r}, {c.x - r * 0.8f, c.y - r * 0.25f}});
            break;
        case GeneratedIcon::Shape::RoundedSquare: {
            const ImVec2 a{c.x - r * 0.85f, c.y - r * 0.85f}, b{c.x + r * 0.85f, c.y + r * 0.85f};
            list.AddRectFilled(a, b, body, r * 0.3f);
            list.AddRect(a, b, edge, r * 0.3f, 0, line);
            break;
        }
        case GeneratedIcon::Shape::Triangle:
            polygon({{c.x, c.y - r}, {c.x + r * 0.9f, c.y + r * 0.75f}, {c.x - r * 0.9f, c.y + r * 0.75f}});
            break;
        case GeneratedIcon::Shape::Hexagon: {
            ImVec2 p[6];
            for (int i = 0; i < 6; ++i) {
                // The turn of 30 degrees puts corners at the top and bottom and leaves the left
                // and right sides upright.
                float a = kPi / 3 * static_cast<float>(i) + kPi / 6;
                p[i] = {c.x + r * std::cos(a), c.y + r * std::sin(a)};
            }
            list.AddConvexPolyFilled(p, 6, body);
            Outline(list, p, 6, edge, line);
            break;
        }
        case GeneratedIcon::Shape::Star: {
            ImVec2 p[10];
            for (int i = 0; i < 10; ++i) {
                // Starts at -90 degrees, which is up because y grows downward, and steps by 36.
                // Even points are the tips, odd ones the notches at 0.45 of the radius.
                float a = -kPi / 2 + kPi / 5 * static_cast<float>(i);
                float d = i % 2 == 0 ? r : r * 0.45f;
                p[i] = {c.x + d * std::cos(a), c.y + d * std::sin(a)};
            }
            // The star is not convex, so it is filled as a fan of triangles from its centre. The
            // modulo joins the last point to the first.
            for (int i = 0; i < 10; ++i) list.AddTriangleFilled(c, p[i], p[(i + 1) % 10], body);
            Outline(list, p, 10, edge, line);
            break;
        }
        case GeneratedIcon::Shape::Leaf:
            list.AddCircleFilled({c.x, c.y + r * 0.25f}, r * 0.7f, body);
            list.AddTriangleFilled({c.x, c.y - r}, {c.x + r * 0.62f, c.y - r * 0.1f}, {c.x - r * 0.62f, c.y - r * 0.1f}, body);
            list.AddLine({c.x, c.y - r * 0.5f}, {c.x, c.y + r * 0.9f}, edge, line);
            break;
        case GeneratedIcon::Shape::Check: {
            const ImVec2 tick[3] = {{c.x - r * 0.75f, c.y}, {c.x - r * 0.2f, c.y + r * 0.55f}, {c.x + r * 0.8f, c.y - r * 0.6f}};
            list.AddPolyline(tick, 3, body, ImDrawFlags_None, std::max(2.0f, r * 0.32f));
            break;
        }
        case GeneratedIcon::Shape::Fill: break;  // drawn as the image's plain rectangle
        case GeneratedIcon::Shape::SwitchOn:
        case GeneratedIcon::Shape::SwitchOff: {
            // A pill as wide as the box allows, its knob at the right end when on, the left when off.
            const float h = std::min(box.height() * 0.7f, box.width() * 0.45f), w = std::min(box.width() * 0.9f, h * 2.1f);
            // A box of 100 by 50 gives a pill 73.5 wide and 35 high.
            const ImVec2 a{c.x - w / 2, c.y - h / 2}, b{c.x + w / 2, c.y + h / 2};
            list.AddRectFilled(a, b, body, h / 2);
            list.AddRect(a, b, edge, h / 2, 0, line);
            const bool on = icon.shape == GeneratedIcon::Shape::SwitchOn;
            // Half the height in from the end is the centre of the pill's round cap, so the knob
            // of radius 0.4 h leaves an even margin of 0.1 h.
            const ImVec2 knob{on ? b.x - h / 2 : a.x + h / 2, c.y};
            list.AddCircleFilled(knob, h * 0.4f, ToImColor(Color{1, 1, 1, 1} * tint, alpha));
            list.AddCircle(knob, h * 0.4f, edge, 0, line * 0.7f);
            break;
        }
        case GeneratedIcon::Shape::Medal: {
            // Two ribbon tails from the top edge down to a disc with a raised rim.
            const ImU32 ribbon = ToImColor(Color{0.82f, 0.22f, 0.25f, 1} * tint, alpha);
            const ImU32 ribbonDark = ToImColor(Color{0.2f, 0.35f, 0.75f, 1} * tint, alpha);
            // Lowered by 0.3 r with a radius of 0.68 r, the disc ends at 0.98 r, just inside the
            // icon's square.
            const ImVec2 disc{c.x, c.y + r * 0.3f};
            const float d = r * 0.68f;
            list.AddQuadFilled({c.x - r * 0.62f, c.y - r}, {c.x - r * 0.22f, c.y - r}, {c.x + r * 0.12f, disc.y},
                               {c.x - r * 0.28f, disc.y}, ribbon);
            list.AddQuadFilled({c.x + r * 0.22f, c.y - r}, {c.x + r * 0.62f, c.y - r}, {c.x + r * 0.28f, disc.y},
                               {c.x - r * 0.12f, disc.y}, ribbonDark);
            // Drawn after the ribbons, because both tails run down to the disc's centre line and
            // it has to cover their ends.
            list.AddCircleFilled(disc, d, body);
            list.AddCircle(disc, d - line / 2, edge, 0, line);
            list.AddCircle(disc, d * 0.62f, edge, 0, line * 0.7f);
            break;
        }
    }
}

// A UI effect (a plain image on an object with a particle effect) as a burst
// of sparkles in its colour, spreading and fading over the effect's life; not
// drawn once the effect has ended.
void DrawEffect(ImDrawList& list, const ParticleSystem& effect, const Color& color, const TextBox& box, float alpha) {
    if (!effect.IsAlive()) return;
    const float t = effect.LifeFraction();
    const float side = std::min(box.width(), box.height());
    if (side <= 1) return;
    const ImVec2 c{(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2};
    // Fades in a straight line to nothing at the end of the effect's life.
    const float fade = alpha * (1 - t);
    // The image's own alpha is raised to at least 0.6 here, so a faint image still gives visible
    // sparkles.
    const ImU32 body = ToImColor(Color{color.r, color.g, color.b, 1}, fade * std::max(color.a, 0.6f));
    // Over the effect's life the ring's radius grows from 0.15 to 0.5 of the side, while each
    // sparkle shrinks from 0.09 to 0.045.
    const float spread = side * (0.15f + 0.35f * t), spark = side * 0.09f * (1 - 0.5f * t);
    constexpr int kSparks = 8;
    for (int i = 0; i < kSparks; ++i) {
        // Sparkles sit 45 degrees apart, and the whole ring turns by 0.8 radians over the effect's
        // life.
        const float a = kPi * 2 / kSparks * static_cast<float>(i) + t * 0.8f;
        const ImVec2 p{c.x + spread * std::cos(a), c.y + spread * std::sin(a)};
        // Two thin diamonds, one upright and one lying, cross to make a four-pointed sparkle. Each
        // is convex, which the cross as a whole is not.
        const ImVec2 star[4] = {{p.x, p.y - spark}, {p.x + spark * 0.35f, p.y}, {p.x, p.y + spark}, {p.x - spark * 0.35f, p.y}};
        const ImVec2 across[4] = {{p.x - spark, p.y}, {p.x, p.y - spark * 0.35f}, {p.x + spark, p.y}, {p.x, p.y + spark * 0.35f}};
        list.AddConvexPolyFilled(star, 4, body);
        list.AddConvexPolyFilled(across, 4, body);
    }
    list.AddCircleFilled(c, side * 0.12f * (1 - t), ToImColor(Color{1, 1, 1, 1}, fade * 0.5f));
}

void DrawImage(ImDrawList& list, const Image& image, const TextBox& box, float alpha, float pixelScale,
               const Button* hovered) {
    // The effect takes the place of the image altogether: button tint, greying and fill amount
    // don't apply to it.
    if (image.sprite.empty())
        if (const auto* effect = image.gameObject()->GetComponent<ParticleSystem>()) {
            DrawEffect(list, *effect, image.color, box, alpha);
            return;
        }
    Color color = ButtonTint(*image.gameObject(), image.color, hovered);
    if (image.material.find("rey") != std::string::npos) color = Greyed(color);  // "UIGreyscale" and the like
    // The fill grows from the left edge: an image 200 wide with a fill amount of 0.25 shows its
    // first 50. At zero nothing is drawn.
    TextBox filled = box;
    filled.x1 = box.x0 + box.width() * image.fillAmount;
    if (filled.width() <= 0) return;
    GeneratedIcon icon = GeneratedIcon::For(image.sprite);
    if (image.sprite.empty() || icon.shape == GeneratedIcon::Shape::Fill) {
        // At most half the shorter side, where the corners meet in a round end. The later max
        // turns a negative radius into square corners.
        float rounding = std::min(image.cornerRadius * pixelScale, std::min(filled.width(), filled.height()) / 2);
        list.AddRectFilled({filled.x0, filled.y0}, {filled.x1, filled.y1}, ToImColor(color, alpha), std::max(0.0f, rounding));
        return;
    }
    // The tint was greyed above, but it is multiplied by the icon's own colour, so that has to be
    // greyed too or the hue would come back.
    if (image.material.find("rey") != std::string::npos) icon.color = Greyed(icon.color);
    // The icon is laid out in the full box and cut at the filled width, so a partial fill uncovers
    // it rather than squeezing it. Passing true keeps the clip within the one already set by Draw.
    list.PushClipRect({filled.x0, filled.y0}, {filled.x1, filled.y1}, true);
    DrawIcon(list, icon, box, color, alpha);
    list.PopClipRect();
}

// `pixelScale` is in screen pixels per UI unit here, unlike in DrawImage, where it is in display
// points. The size is therefore worked out in screen pixels and converted once, by the division
// below.
void DrawLabel(ImDrawList& list, const FontSet& fonts, const Label& label, const TextBox& box, float alpha,
               float pixelScale, float pixelsPerPoint, const ImVec4& clip) {
    const Rect screenRect = RectTransform::ScreenRectOf(*label.gameObject());
    float size = label.fontSize > 0 ? label.fontSize * pixelScale
                                    : std::clamp(screenRect.height * 0.6f, kMinAutoTextSize, kMaxAutoTextSize);
    std::string text = label.text;
    if (label.richText) {
        float tagged = 0;
        text = UiRenderer::PlainText(label.text, tagged);
        // A size tag replaces the label's size for the whole text, since the layout knows a single
        // size.
        if (tagged > 0) size = tagged * pixelScale;
    }
    if (text.empty()) return;
    size /= pixelsPerPoint;
    // The font is picked for the size before best fit; shrinking afterwards draws the same font
    // smaller.
    ImFont* font = fonts.Pick(size, label.bold);
    if (!font) font = ImGui::GetFont();
    TextStyle style{size, label.alignment, label.wrap, label.bestFit};
    TextLayoutResult layout = LayoutText(*font, text, box, style);
    const ImU32 colour = ToImColor(label.color, alpha);
    for (const auto& line : layout.lines) {
        // An empty line draws nothing, but the layout has already given it its height, so blank
        // lines still space the text.
        if (line.end <= line.begin) continue;
        // The wrap width is 0 because the lines are already broken. The size is the layout's,
        // which best fit may have made smaller than the one asked for.
        list.AddText(font, layout.size, {line.x, line.y}, colour, text.data() + line.begin, text.data() + line.end, 0,
                     &clip);
    }
}

}  // namespace

// Copies byte by byte and leaves out the tags it knows. A '<' without a closing '>', or one that
// starts something else, stays as text: "a < b" comes out unchanged. Since `size` is written only
// for a positive value, the caller sets it beforehand to tell whether a tag was there.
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
            // Six characters on from '<' is the first after "size=". Parsing stops at the '>', so
            // "<size=30>" gives 30; a value that isn't a number gives 0 and is ignored.
            float value = std::strtof(text.c_str() + i + 6, nullptr);
            if (value > 0) size = value;
        }
        // Lands on the '>', which the loop's own step then passes.
        i = close;
    }
    return out;
}

int UiRenderer::Draw(Engine& engine, float pixelsPerPoint, std::optional<Vector2> mouse) {
    // The background list lies behind all ImGui windows, so those stay on top of the UI.
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    const Screen& screen = engine.Service<Screen>();
    const Rect whole{0, 0, screen.width(), screen.height()};
    const Button* hovered = HoveredButton(mouse);
    int drawn = 0;
    for (Graphic* graphic : GraphicsInDrawOrder(engine)) {
        if (!graphic->isActiveAndEnabled()) continue;
        const GameObject& object = *graphic->gameObject();
        if (UiElement::IsHiddenAt(object)) continue;  // a hidden screen, popup or background
        float alpha = CanvasGroup::EffectOn(object).alpha;
        if (alpha <= 0 || graphic->color.a <= 0) continue;
        const RectTransform::Frame frame = RectTransform::FrameOf(object);
        TextBox box = ToBox(frame.ScreenRect(), screen.height(), pixelsPerPoint);
        TextBox visible = ToBox(VisibleArea(object, whole), screen.height(), pixelsPerPoint);
        ImVec4 clip{visible.x0, visible.y0, visible.x1, visible.y1};
        // UI units to display points, from the canvas's scale.
        const float pixelScale = std::abs(frame.scale.y) / pixelsPerPoint;
        // Each push needs the pop below, whichever branch runs, or the clip would carry over to
        // the next graphic.
        list.PushClipRect({visible.x0, visible.y0}, {visible.x1, visible.y1}, true);
        if (auto* image = dynamic_cast<Image*>(graphic)) {
            DrawImage(list, *image, box, alpha, pixelScale, hovered);
        } else if (auto* label = dynamic_cast<Label*>(graphic)) {
            // Multiplying by the pixels per point undoes the division above: a canvas scale of 3
            // at 2 pixels per point is 1.5 for images and 3 for labels.
            DrawLabel(list, fonts_, *label, box, alpha, pixelScale * pixelsPerPoint, pixelsPerPoint, clip);
        }
        list.PopClipRect();
        // Counts the graphics that got past the checks above, even one that then added nothing,
        // such as a label with an empty text.
        ++drawn;
    }
    return drawn;
}

}  // namespace platform
