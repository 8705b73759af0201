#pragma once
// A page of the debug overlay: registered with the host under its unique
// name, which is also its menu-bar caption. The host calls Enable when the
// page becomes the open page, DrawEditor in each GUI pass while it is open
// and Disable when it stops being the open page.
#include <memory>
#include <string>

namespace devtools {

class IGameEditorMenu {
public:
    virtual ~IGameEditorMenu() = default;
    virtual std::string name() const = 0;
    virtual bool showInMenuBar() const = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    virtual void DrawEditor() = 0;
    virtual void DrawGizmos() = 0;
};

}  // namespace devtools

namespace devtools {

// The single instance of a page, made on the first read and kept for the
// run; it can be replaced (tests start from a fresh page).
template <typename T>
class GameEditorMenuInstance {
public:
    static T& instance() {
        auto& slot = Slot();
        if (!slot) slot = std::make_shared<T>();
        return *slot;
    }
    static void set_instance(std::shared_ptr<T> page) { Slot() = std::move(page); }

protected:
    // For actions that may run after the page was replaced.
    static std::weak_ptr<T> Weak() { return Slot(); }

private:
    static std::shared_ptr<T>& Slot() {
        static std::shared_ptr<T> slot;
        return slot;
    }
};

}  // namespace devtools
