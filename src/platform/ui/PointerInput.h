#pragma once
// The device's pointer and back key, one per engine. The window backend and
// tests inject presses at screen points; they take effect at the input point
// of the next frame (Engine::Step), where the UI event system dispatches them
// in the order given and then raises the back key.
#include <utility>
#include <vector>

#include "platform/ui/UiEvent.h"
#include "platform/ui/UiTypes.h"

namespace platform {

enum class PointerAction { Down, Move, Up };

struct PointerSample {
    PointerAction action;
    int pointerId;
    Vector2 position;
};

class PointerInput {
public:
    PointerInput();
    ~PointerInput();
    PointerInput(const PointerInput&) = delete;
    PointerInput& operator=(const PointerInput&) = delete;
    static PointerInput& Current();

    void Down(Vector2 position, int pointerId = 0);
    void Move(Vector2 position, int pointerId = 0);
    void Up(Vector2 position, int pointerId = 0);
    // Down and up at one point within the same frame.
    void Tap(Vector2 position, int pointerId = 0);
    // The device's back key (escape on desktops).
    void PressBackKey() { backPending_ = true; }

    // This frame's pointer samples, in order.
    const std::vector<PointerSample>& frameSamples() const { return frame_; }
    bool IsPointerDown(int pointerId = 0) const;
    // Where the pointer was last seen (down, move or up); the origin before that.
    Vector2 Position(int pointerId = 0) const;
    // Whether the back key went down this frame.
    bool backKeyDown() const { return backKeyDown_; }
    // Raised at the input point of a frame in which the back key went down.
    UiEvent<> onBackKey;

private:
    void BeginFrame();
    std::vector<PointerSample> pending_, frame_;
    std::vector<int> down_;
    std::vector<std::pair<int, Vector2>> positions_;
    bool backPending_ = false, backKeyDown_ = false;
    int frameCallback_ = 0;
};

}  // namespace platform
