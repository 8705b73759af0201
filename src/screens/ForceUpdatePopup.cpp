#include "screens/ForceUpdatePopup.h"

#include "kernel/di/DiContainer.h"
#include "platform/core/Log.h"
#include "platform/device/UrlOpener.h"
#include "presentation/NativeBackButtonController.h"

namespace quorvanta {

void ForceUpdatePopup::Inject(kernel::DiContainer& container) {
    BasicMenu::Inject(container);
    if (auto settings = container.TryResolve<corebase::GameSettings>()) gameSettings = settings;
}

void ForceUpdatePopup::OnAcceptButtonClick() {
    if (!gameSettings) {
        platform::Log::Error("ForceUpdatePopup: no game settings to take the store page from");
        return;
    }
    platform::UrlOpener::Current().Open(gameSettings->URL_GOOGLE_PLAY);
}

void ForceUpdatePopup::OnNativeBackButtonClick() { presentation::NativeBackButtonController::ShowQuitAlert(); }

}  // namespace quorvanta
