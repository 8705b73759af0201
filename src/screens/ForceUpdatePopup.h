#pragma once
// The splash screen's screen that asks for an update of the game; its accept
// button runs the action it is given; its back button asks whether to quit.
#include <functional>

#include "presentation/BasicMenu.h"

namespace quorvanta {

class ForceUpdatePopup : public presentation::BasicMenu {
public:
    std::function<void()> acceptCallback;

    void SetAcceptButtonCallback(std::function<void()> callback) { acceptCallback = std::move(callback); }
    void OnAcceptButtonClick();
    void OnNativeBackButtonClick() override;
};

}  // namespace quorvanta
