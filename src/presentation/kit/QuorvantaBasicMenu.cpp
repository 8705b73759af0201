/*
 * Reads the menu's scene fields, takes the menu provider from the container and handles the back
 * key. With both a target name and a provider it asks for that menu and shows it as the main one;
 * without either it falls back to the quit alert.
 */
#include "presentation/kit/QuorvantaBasicMenu.h"

#include "platform/scene/SceneFields.h"
#include "presentation/MenuController.h"
#include "presentation/NativeBackButtonController.h"

namespace presentation {

void QuorvantaBasicMenu::Deserialize(platform::SceneFields& fields) {
    BasicMenu::Deserialize(fields);
    backToMenu = fields.String("backToMenu", backToMenu);
    closeSound = fields.String("closeSound", closeSound);
}

void QuorvantaBasicMenu::Inject(kernel::DiContainer& container) {
    BasicMenu::Inject(container);
    if (auto provider = container.TryResolve<MenuProvider>()) _menuProvider = provider.get();
}

void QuorvantaBasicMenu::OnNativeBackButtonClick() {
    auto* provider = _menuProvider.Get();
    if (backToMenu.empty() || !provider) {
        QuitGameAlert();
        return;
    }
    // The callback captures a Ref instead of `this`, so a menu destroyed before the provider
    // answers is seen as null and nothing is shown.
    platform::Ref<QuorvantaBasicMenu> self = this;
    provider->GetMenu<BasicMenu>(backToMenu, [self](BasicMenu* menu) {
        auto* me = self.Get();
        MenuController* controller = me ? me->menuController() : nullptr;
        if (controller && menu) controller->ShowMainMenu(menu, true);
    });
}

void QuorvantaBasicMenu::QuitGameAlert() { NativeBackButtonController::ShowQuitAlert(); }

}  // namespace presentation
