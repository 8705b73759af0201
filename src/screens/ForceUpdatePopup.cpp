#include "screens/ForceUpdatePopup.h"

#include "presentation/NativeBackButtonController.h"

namespace quorvanta {

void ForceUpdatePopup::OnAcceptButtonClick() {
    if (auto callback = acceptCallback) callback();
}

void ForceUpdatePopup::OnNativeBackButtonClick() { presentation::NativeBackButtonController::ShowQuitAlert(); }

}  // namespace quorvanta
