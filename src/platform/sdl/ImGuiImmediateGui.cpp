/*
 * Turns the engine's GUI calls into Dear ImGui windows, groups and widgets. Run clears the state
 * of the last pass and hands this object to ImmediateGuiPass, to be called through the methods
 * below. groups_ mirrors what is open in Dear ImGui, so an end call can tell whether it has
 * something to close. Widget ids come from the order of the calls, so a widget keeps its state
 * between frames while the calls before it stay the same. scrolls_ outlives the pass.
 */
#include "platform/sdl/ImGuiImmediateGui.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/gui/ImmediateGuiPass.h"
#include "platform/sdl/FontSet.h"

namespace platform {
namespace {

constexpr float kDefaultFontPixels = 15;
constexpr ImGuiWindowFlags kAreaFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                        ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                                        ImGuiWindowFlags_NoScrollWithMouse;
constexpr ImU32 kFrame = IM_COL32(150, 160, 175, 200);
constexpr ImU32 kBoxFill = IM_COL32(60, 66, 78, 230);

ImVec2 Align(TextAnchor anchor) { return anchor == TextAnchor::MiddleLeft ? ImVec2{0, 0.5f} : ImVec2{0.5f, 0.5f}; }

}  // namespace

void ImGuiImmediateGui::Run(Engine& engine, float pixelsPerPoint) {
    // Points divides by this, so zero or less becomes 1.
    pixelsPerPoint_ = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
    groups_.clear();
    nextId_ = 0;
    nextArea_ = 0;
    scrollIds_.clear();
    engine.Service<ImmediateGuiPass>().Run(*this);
    // A pass that left groups open is closed here, so Dear ImGui's stack stays whole.
    while (!groups_.empty()) {
        // An area sets window as well, so area is asked first. Each branch pops the innermost
        // entry, so the loop ends.
        if (groups_.back().area) EndArea();
        else if (groups_.back().window) EndScrollView();
        else EndGroup();
    }
}

float ImGuiImmediateGui::FontPixels(const GuiStyle& style) const {
    return Points(static_cast<float>(style.fontSize > 0 ? style.fontSize : kDefaultFontPixels));
}

void ImGuiImmediateGui::NextItem() {
    if (groups_.empty()) return;
    Group& g = groups_.back();
    // The first item starts where the group starts; SameLine before it would pull it beside
    // whatever came earlier.
    if (g.horizontal && g.items > 0) ImGui::SameLine();
    ++g.items;
}

void ImGuiImmediateGui::BeginArea(Rect area) {
    ImGui::SetNextWindowPos({Points(area.x), Points(area.y)});
    ImGui::SetNextWindowSize({Points(area.width), Points(area.height)});
    std::string name = "##GuiArea" + std::to_string(nextArea_++);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {4, 4});
    ImGui::Begin(name.c_str(), nullptr, kAreaFlags);
    ImGui::PopStyleVar();
    float pixels = FontPixels(skin().label);
    if (ImFont* font = fonts_.Pick(pixels, false)) {
        ImGui::PushFont(font);
        // Example: a 15-pixel text on the font baked at 18 gets a scale of 15 / 18, about 0.83.
        ImGui::SetWindowFontScale(pixels / font->FontSize);
    } else {
        // Pushes the current font again, so that EndArea's PopFont has its partner.
        ImGui::PushFont(ImGui::GetFont());
    }
    groups_.push_back({false, false, true, true, 0});
}

void ImGuiImmediateGui::EndArea() {
    while (!groups_.empty() && !groups_.back().window) EndGroup();
    // A scroll view still open on top stops the call here, as Begin and End must nest.
    if (groups_.empty() || !groups_.back().area) return;
    groups_.pop_back();
    ImGui::PopFont();
    ImGui::End();
}

void ImGuiImmediateGui::BeginGroup(bool horizontal, const std::string& style) {
    // Asked before the group opens, so that the whole group counts as one item of its parent.
    NextItem();
    ImGui::BeginGroup();
    bool boxed = style == GuiSkin::kBox;
    if (boxed) ImGui::Dummy({0, 1});
    groups_.push_back({horizontal, boxed, false, false, 0});
}

void ImGuiImmediateGui::BeginHorizontal(const std::string& style) { BeginGroup(true, style); }
void ImGuiImmediateGui::BeginVertical(const std::string& style) { BeginGroup(false, style); }

void ImGuiImmediateGui::EndGroup() {
    // Does not cross into a window: EndHorizontal straight inside an area or a scroll view does
    // nothing.
    if (groups_.empty() || groups_.back().window) return;
    bool boxed = groups_.back().boxed;
    groups_.pop_back();
    ImGui::EndGroup();
    if (boxed) {
        // After EndGroup the group is the last item, so these are the corners of its whole
        // content.
        ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
        ImGui::GetWindowDrawList()->AddRect({min.x - 2, min.y - 1}, {max.x + 2, max.y + 2}, kFrame, 3);
    }
}

Vector2 ImGuiImmediateGui::BeginScrollView(Vector2 position, float width, float height) {
    NextItem();
    ImGui::PushID(nextId_++);
    unsigned id = ImGui::GetID("##GuiScroll");
    ImGui::PopID();
    // No wider or taller than the room left, so that its edges stay in sight.
    const ImVec2 room = ImGui::GetContentRegionAvail();
    ImGui::BeginChild(id, {std::min(Points(width), room.x), std::min(Points(height), room.y)}, false,
                      ImGuiWindowFlags_HorizontalScrollbar);
    auto known = scrolls_.find(id);
    // The position last returned coming back means the caller left it alone, and Dear ImGui's own
    // scrolling stands. A new view or another position is applied.
    if (known == scrolls_.end() || !(known->second == position)) {
        ImGui::SetScrollX(position.x);  // the caller moved it (back to the top on entry)
        ImGui::SetScrollY(position.y);
    }
    Vector2 now{ImGui::GetScrollX(), ImGui::GetScrollY()};
    // SetScrollX and SetScrollY take effect at a later Begin, so the getters still give the old
    // values; the caller's position is returned instead.
    if (known == scrolls_.end() || !(known->second == position)) now = position;
    scrolls_[id] = now;
    scrollIds_.push_back(id);
    groups_.push_back({false, false, true, false, 0});
    return now;
}

void ImGuiImmediateGui::EndScrollView() {
    while (!groups_.empty() && !groups_.back().window) EndGroup();
    if (groups_.empty() || groups_.back().area) return;  // the area is ended by EndArea
    groups_.pop_back();
    ImGui::EndChild();
    if (!scrollIds_.empty()) scrollIds_.pop_back();
}

void ImGuiImmediateGui::Space(float pixels) {
    NextItem();
    bool horizontal = !groups_.empty() && groups_.back().horizontal;
    ImGui::Dummy(horizontal ? ImVec2{Points(pixels), 1} : ImVec2{1, Points(pixels)});
}

void ImGuiImmediateGui::Label(const std::string& text, float width) {
    NextItem();
    bool wrap = skin().label.wordWrap && width <= 0;
    // Text and filler form one group, so a horizontal parent places them as one item.
    ImGui::BeginGroup();
    if (width > 0) ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + Points(width));
    else if (wrap) ImGui::PushTextWrapPos(0);
    ImGui::TextUnformatted(text.c_str());
    if (width > 0 || wrap) ImGui::PopTextWrapPos();
    if (width > 0) {
        float used = ImGui::GetItemRectSize().x;
        if (used < Points(width)) {
            ImGui::SameLine(0, 0);
            // Example: a text 60 wide in a width of 100 gets a filler of 40, so that columns line
            // up.
            ImGui::Dummy({Points(width) - used, 1});
        }
    }
    ImGui::EndGroup();
}

void ImGuiImmediateGui::Box(const std::string& text, float minHeight, float height) {
    NextItem();
    float lineHeight = ImGui::GetTextLineHeight() + 6;
    // minHeight is a floor under both: at one pixel per point, minHeight 20 and height 12 give 20.
    // Without a height, an empty box is 4 high and a filled one is a line plus 6.
    float h = std::max(Points(minHeight), height > 0 ? Points(height) : (text.empty() ? 4.0f : lineHeight));
    float w = std::max(ImGui::GetContentRegionAvail().x, 8.0f);
    ImVec2 min = ImGui::GetCursorScreenPos();
    ImGui::Dummy({w, h});
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    draw.AddRectFilled(min, {min.x + w, min.y + h}, kBoxFill, 3);
    draw.AddRect(min, {min.x + w, min.y + h}, kFrame, 3);
    if (!text.empty()) {
        ImVec2 size = ImGui::CalcTextSize(text.c_str());
        draw.AddText({min.x + std::max(0.0f, (w - size.x) / 2), min.y + std::max(0.0f, (h - size.y) / 2)},
                     ImGui::GetColorU32(ImGuiCol_Text), text.c_str());
    }
}

bool ImGuiImmediateGui::Button(const std::string& text, float width) {
    NextItem();
    // Two buttons with the same text need different ids, or Dear ImGui would take them for one.
    ImGui::PushID(nextId_++);
    ImGui::PushStyleVar(ImGuiStyleVar_ButtonTextAlign, Align(skin().button.alignment));
    bool pressed = ImGui::Button(text.c_str(), {width > 0 ? Points(width) : 0, 0});
    ImGui::PopStyleVar();
    ImGui::PopID();
    return pressed;
}

std::string ImGuiImmediateGui::TextField(const std::string& text) {
    NextItem();
    std::array<char, 512> buffer{};
    // Copies at most 511 bytes; the last one stays zero and ends the text. A longer text comes
    // back cut to that length.
    std::strncpy(buffer.data(), text.c_str(), buffer.size() - 1);
    ImGui::PushID(nextId_++);
    ImGui::SetNextItemWidth(-1);
    ImGui::InputText("##GuiField", buffer.data(), buffer.size());
    ImGui::PopID();
    return buffer.data();
}

bool ImGuiImmediateGui::Toggle(bool value) {
    NextItem();
    const GuiOffset& pad = skin().toggle.padding;
    ImGui::PushID(nextId_++);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {Points(static_cast<float>(pad.left)) / 2,
                                                     Points(static_cast<float>(pad.top)) / 2});
    ImGui::Checkbox("##GuiToggle", &value);
    ImGui::PopStyleVar();
    ImGui::PopID();
    return value;
}

float ImGuiImmediateGui::HorizontalSlider(float value, float minValue, float maxValue) {
    NextItem();
    ImGui::PushID(nextId_++);
    ImGui::SetNextItemWidth(-1);
    // The empty format hides the number on the slider.
    ImGui::SliderFloat("##GuiSlider", &value, minValue, maxValue, "");
    ImGui::PopID();
    return value;
}

}  // namespace platform
