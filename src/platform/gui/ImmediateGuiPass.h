#pragma once
// The GUI pass of each frame, one per engine: components add a drawing
// callback (owned by them: it is dropped once the owner is gone), and the
// backend runs the pass after the frame with its GUI, every callback in the
// order added. Headless, tests run it with a ScriptedGui.
//
// The pass also carries the device's key for the developer overlay (F1 in
// the window): the overlay that claims it says whether it is shown.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/ImmediateGui.h"
#include "platform/scene/Object.h"

namespace platform {

class ImmediateGuiPass {
public:
    using Draw = std::function<void()>;

    static ImmediateGuiPass& Current();

    // `draw` must not outlive `owner`.
    int Add(const Object* owner, Draw draw);
    void Remove(int id);
    // Draws every live callback with `gui`; a pass inside a pass is a misuse.
    void Run(ImmediateGui& gui);
    bool running() const { return running_; }
    GuiSkin& skin() { return skin_; }

    // The developer overlay's key. `toggle` flips it, `shown` reads it; both
    // belong to `owner`.
    void ClaimOverlayKey(const Object* owner, std::function<void()> toggle, std::function<bool()> shown);
    // False when no live owner has claimed the key.
    bool PressOverlayKey();
    // None when no live owner has claimed the key.
    std::optional<bool> overlayShown() const;

private:
    struct Entry {
        int id;
        Draw draw;
        Ref<Object> owner;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
    bool running_ = false;
    GuiSkin skin_;
    Ref<Object> keyOwner_;
    std::function<void()> toggle_;
    std::function<bool()> shown_;
};

}  // namespace platform
