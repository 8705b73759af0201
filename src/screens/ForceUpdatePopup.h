#pragma once
// The splash screen's screen that asks for an update of the game: its accept
// button opens the game's store page (GameSettings' URL_GOOGLE_PLAY) and the
// screen stays; its back button asks whether to quit.
#include <memory>

#include "data/GameSettings.h"
#include "presentation/BasicMenu.h"

namespace quorvanta {

class ForceUpdatePopup : public presentation::BasicMenu {
public:
    std::shared_ptr<corebase::GameSettings> gameSettings;

    void Inject(kernel::DiContainer& container) override;
    void OnAcceptButtonClick();
    void OnNativeBackButtonClick() override;
};

}  // namespace quorvanta
