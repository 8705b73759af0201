#pragma once
// Routes the device's back key (escape on desktops), once a frame in which it
// went down: to the top popup's, else the current main menu's
// OnNativeBackButtonClick while the input filter is off; otherwise (the
// filter is on, or nothing is open) it posts EventShowQuitDialog. It switches
// the UI package's own back-key handling off.
#include <functional>
#include <memory>

#include "kernel/bus/MessageBus.h"
#include "kernel/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace presentation {

class FilteredInputModule;
class MenuController;

class NativeBackButtonController : public platform::Component, public kernel::IInjectable {
public:
    // A target's OnNativeBackButtonClick, bound to it.
    using OnBackButtonClick = std::function<void()>;

    void Inject(kernel::DiContainer& container) override;
    void OnInject() override;
    void Update() override;

    // The back key's target: the top popup, else the current main menu; null with neither.
    OnBackButtonClick Peek() const;

    // Post EventShowQuitDialog on the bus (global handlers first, then local ones).
    static void ShowQuitAlert();
    static void Quit();

private:
    platform::Ref<MenuController> _menuController;
    platform::Ref<FilteredInputModule> _filteredInputModule;
    std::shared_ptr<kernel::IMessageBusGlobalSubscriber> bus_;
};

}  // namespace presentation
