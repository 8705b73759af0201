#pragma once
// What the splash screen's own popups (the lost connection, the required
// update) share: they are plain menus that play the game's popup sounds as
// they open and close ("ui_menu_open", "ui_menu_close", or their own
// openSound and closeSound), and their back key only asks whether to quit.
#include <memory>
#include <string>

#include "data/GameSettings.h"
#include "presentation/BasicMenu.h"
#include "presentation/kit/IUISoundPlayer.h"

namespace quorvanta {

// The version as the splash screens show it: "v" and the settings'
// APP_VERSION ("v0.1"); a new asset's version without settings.
std::string VersionText(const corebase::GameSettings* settings);

class SplashPopup : public presentation::BasicMenu {
public:
    std::string openSound, closeSound;
    std::shared_ptr<presentation::IUISoundPlayer> _musicSystem;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void OnInAnimationStart() override;
    void OnOutAnimationStart() override;
    void OnNativeBackButtonClick() override;
};

}  // namespace quorvanta
