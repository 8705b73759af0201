/*
 * Turns a back key press into one action per frame: a click on the topmost menu or a request for
 * the quit dialog. Update asks Peek for the target and falls back to ShowQuitAlert. That function
 * is static and has no controller to ask, so OnInject publishes the injected bus in a per-engine
 * service where it can be found.
 */
#include "presentation/NativeBackButtonController.h"

#include "platform/core/Engine.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/UiManager.h"
#include "presentation/BasicMenu.h"
#include "presentation/EventShowQuitDialog.h"
#include "presentation/FilteredInputModule.h"
#include "presentation/MenuController.h"
#include "presentation/PopupMenu.h"

namespace presentation {

namespace {
// The bus of the engine's last controller injected, for the static calls.
struct BackButtonBus {
    // Held weakly, so this record does not keep the bus alive once its owners have let go.
    std::weak_ptr<kernel::IMessageBusGlobalSubscriber> bus;
};

BackButtonBus* Current() {
    auto* engine = platform::Engine::TryCurrent();
    return engine ? &engine->Service<BackButtonBus>() : nullptr;
}
}  // namespace

void NativeBackButtonController::Inject(kernel::DiContainer& container) {
    if (auto controller = container.TryResolve<MenuController>()) _menuController = controller.get();
    if (auto input = container.TryResolve<FilteredInputModule>()) _filteredInputModule = input.get();
    bus_ = container.TryResolve<kernel::IMessageBusGlobalSubscriber>();
}

void NativeBackButtonController::OnInject() {
    // A controller injected later replaces the bus of an earlier one.
    if (auto* current = Current()) current->bus = bus_;
    platform::UiManager::SetBackButtonHandling(false);
}

void NativeBackButtonController::Update() {
    if (!platform::PointerInput::Current().backKeyDown()) return;
    const FilteredInputModule* input = _filteredInputModule.Get();
    // Without an input module the filter counts as off, and the key still reaches the menus.
    if (!input || !input->isFilterEnabled()) {
        if (auto target = Peek()) {
            target();
            return;
        }
    }
    ShowQuitAlert();
}

NativeBackButtonController::OnBackButtonClick NativeBackButtonController::Peek() const {
    const MenuController* controller = _menuController.Get();
    if (!controller) return nullptr;
    BasicMenu* target = controller->PeekTopPopup();
    if (!target) target = controller->currentMenu();
    if (!target) return nullptr;
    // The returned function may be kept and called later; once the menu is gone it does nothing.
    platform::Ref<BasicMenu> menu = target;
    return [menu] {
        if (auto* m = menu.Get()) m->OnNativeBackButtonClick();
    };
}

void NativeBackButtonController::ShowQuitAlert() {
    auto* current = Current();
    // With no engine, or once the bus has expired, nothing is posted.
    if (auto bus = current ? current->bus.lock() : nullptr) bus->Notify(EventShowQuitDialog{});
}

void NativeBackButtonController::Quit() {
    // Does not end the application itself; it only asks for the dialog.
    ShowQuitAlert();
}

}  // namespace presentation
