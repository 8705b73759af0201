#pragma once
// Plays the UI tree the way a player would, for tests: taps, presses and
// releases at the centre of an element found by path, through the pointer
// input and the event system (so a covered or filtered element behaves as on
// a device), and reads back what the screen shows.
//
// A path is "Root/Child/..." from a root of a loaded scene, a name found
// anywhere, or "Element/Child/..." starting at a UI element of that name
// (active or not). Lookups that fail record a message in lastError() and give
// an empty value.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/UiTypes.h"

namespace platform {

class PointerInput;

class UiTestDriver {
public:
    explicit UiTestDriver(Engine& engine, float frameTime = 1.0f / 60.0f);

    GameObject* Find(const std::string& path);

    // Each pointer action steps one frame so that it takes effect. They answer
    // whether the element was found, is active and is the topmost thing at its
    // centre (the action is made at that point either way once found).
    bool Tap(const std::string& path);
    bool Press(const std::string& path);
    bool Release(const std::string& path);
    bool MoveTo(const std::string& path);
    void TapAt(Vector2 screenPoint);
    void PressBackKey();

    std::string Text(const std::string& path);
    // Active in the hierarchy, and every UI element on it or above it is visible.
    bool IsVisible(const std::string& path);
    std::string Sprite(const std::string& path);
    std::string Material(const std::string& path);
    Color ColorOf(const std::string& path);
    float FillAmount(const std::string& path);
    float SliderValue(const std::string& path);
    // The combined alpha of the canvas groups on it and above it.
    float Alpha(const std::string& path);
    bool IsInteractable(const std::string& path);
    // Names of the visible UI elements.
    std::vector<std::string> VisibleElements() const;

    void Step(int frames = 1);
    void RunSeconds(double seconds);

    const std::string& lastError() const { return lastError_; }
    void ClearError() { lastError_.clear(); }

private:
    template <typename T>
    T* FindComponent(const std::string& path, const char* what);
    bool Act(const std::string& path, void (PointerInput::*action)(Vector2, int));
    void Fail(std::string message);

    Engine& engine_;
    float frameTime_;
    std::string lastError_;
};

}  // namespace platform
