#pragma once
// The immediate-mode GUI of the window: each area is a fixed Dear ImGui
// window without decoration, groups lay out their widgets side by side or
// one under the other, a "box" group is framed, scroll views are child
// windows. Texts use DejaVu Sans at the skin's font size. Call Run between
// ImGui::NewFrame and ImGui::Render.
#include <map>
#include <string>
#include <vector>

#include "platform/gui/ImmediateGui.h"

namespace platform {

class Engine;
class FontSet;

class ImGuiImmediateGui final : public ImmediateGui {
public:
    explicit ImGuiImmediateGui(const FontSet& fonts) : fonts_(fonts) {}

    // Runs the engine's GUI pass; `pixelsPerPoint` as for UiRenderer::Draw.
    void Run(Engine& engine, float pixelsPerPoint);

    void BeginArea(Rect area) override;
    void EndArea() override;
    void BeginHorizontal(const std::string& style = {}) override;
    void EndHorizontal() override { EndGroup(); }
    void BeginVertical(const std::string& style = {}) override;
    void EndVertical() override { EndGroup(); }
    Vector2 BeginScrollView(Vector2 position, float width, float height) override;
    void EndScrollView() override;
    void Space(float pixels) override;
    void Label(const std::string& text, float width = 0) override;
    void Box(const std::string& text, float minHeight = 0, float height = 0) override;
    bool Button(const std::string& text, float width = 0) override;
    std::string TextField(const std::string& text) override;
    bool Toggle(bool value) override;
    float HorizontalSlider(float value, float minValue, float maxValue) override;

private:
    struct Group {
        bool horizontal = false;
        bool boxed = false;
        bool window = false;  // an area or a scroll view: ends its own layout
        bool area = false;
        int items = 0;
    };
    // Before each item: side by side in a horizontal group.
    void NextItem();
    void BeginGroup(bool horizontal, const std::string& style);
    void EndGroup();
    float Points(float pixels) const { return pixels / pixelsPerPoint_; }
    float FontPixels(const GuiStyle& style) const;

    const FontSet& fonts_;
    float pixelsPerPoint_ = 1;
    std::vector<Group> groups_;
    int nextId_ = 0, nextArea_ = 0;
    std::map<unsigned, Vector2> scrolls_;  // scroll view id -> the position it last returned
    std::vector<unsigned> scrollIds_;
};

}  // namespace platform
