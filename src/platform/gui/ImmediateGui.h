#pragma once
// The engine's immediate-mode GUI: developer panels drawn anew in every GUI
// pass with automatic layout (areas, horizontal and vertical groups, scroll
// views) and widgets that take the value to show and return it after this
// pass's input. The caller keeps every value between passes. Positions are
// in screen pixels with the origin at the top-left corner.
//
// The window backend implements it with Dear ImGui (src/platform/sdl/);
// tests use ScriptedGui (src/platform/testing/), which records what a pass
// drew and plays scripted input. Code draws only inside a pass
// (ImmediateGuiPass), through ImmediateGui::Current().
#include <string>

#include "platform/math/Vector2.h"
#include "platform/ui/Graphic.h"  // TextAnchor
#include "platform/ui/UiTypes.h"

namespace platform {

enum class ImagePosition { ImageLeft, ImageOnly };

struct GuiOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
};

struct GuiStyle {
    int fontSize = 0;  // 0: the skin's default font size
    bool wordWrap = false;
    TextAnchor alignment = TextAnchor::MiddleLeft;
    GuiOffset border, overflow, padding;
    ImagePosition imagePosition = ImagePosition::ImageLeft;
};

// The named styles the widgets draw with, one skin per engine.
struct GuiSkin {
    static constexpr const char* kBox = "box";

    GuiSkin() {
        box.alignment = TextAnchor::MiddleCenter;
        button.alignment = TextAnchor::MiddleCenter;
    }
    GuiStyle box, button, label, toggle, textArea, textField, window;
};

class ImmediateGui {
public:
    virtual ~ImmediateGui() = default;

    // The GUI of the pass that is running; a misuse outside a pass.
    static ImmediateGui& Current();
    static bool InPass();

    GuiSkin& skin() { return *skin_; }

    // A fixed rectangle in which the groups and widgets inside lay out from the top.
    virtual void BeginArea(Rect area) = 0;
    virtual void EndArea() = 0;
    // `style`: a skin style name ("box" draws a frame around the group), or none.
    virtual void BeginHorizontal(const std::string& style = {}) = 0;
    virtual void EndHorizontal() = 0;
    virtual void BeginVertical(const std::string& style = {}) = 0;
    virtual void EndVertical() = 0;
    // A view of that size scrolled to `position`; returns the position after input.
    virtual Vector2 BeginScrollView(Vector2 position, float width, float height) = 0;
    virtual void EndScrollView() = 0;
    // Empty room along the current group's direction.
    virtual void Space(float pixels) = 0;

    // `width` 0: as wide as the text needs.
    virtual void Label(const std::string& text, float width = 0) = 0;
    // A framed box with a text; heights 0 fit the text.
    virtual void Box(const std::string& text, float minHeight = 0, float height = 0) = 0;
    // True on the pass in which it was pressed.
    virtual bool Button(const std::string& text, float width = 0) = 0;
    virtual std::string TextField(const std::string& text) = 0;
    // A check box without text.
    virtual bool Toggle(bool value) = 0;
    virtual float HorizontalSlider(float value, float minValue, float maxValue) = 0;

protected:
    friend class ImmediateGuiPass;
    GuiSkin* skin_ = nullptr;
};

}  // namespace platform
