#pragma once
// The splash screen's screen for a lost connection: a description and an
// accept button whose action runs after the popup has hidden; the back key
// asks whether to quit. It plays the game's popup sounds as it opens and
// closes ("ui_menu_open", "ui_menu_close", or its own openSound and
// closeSound). Disabling the popup hides it at once and drops the action.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Graphic.h"
#include "presentation/BasicMenu.h"
#include "presentation/kit/IUISoundPlayer.h"

namespace quorvanta {

class LoginFailPopup : public presentation::BasicMenu {
public:
    platform::Ref<platform::Label> descriptionLabel;
    std::function<void()> acceptCallback;
    std::string openSound, closeSound;
    std::shared_ptr<presentation::IUISoundPlayer> _musicSystem;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void OnDisable() override;
    void OnInAnimationStart() override;
    void OnOutAnimationStart() override;

    void SetDescriptionText(const std::string& text);
    void SetAcceptButtonCallback(std::function<void()> callback) { acceptCallback = std::move(callback); }
    // The accept button: hides the popup, then runs the action.
    void OnAcceptButtonClick();
    void OnNativeBackButtonClick() override;
};

}  // namespace quorvanta
