#pragma once
// The splash screen's screen for a client too old for the server: it shows
// the game's version, and its accept button opens the game's store page
// (GameSettings' URL_GOOGLE_PLAY) and leaves the screen up, since the game
// cannot go on without the update; an accept action given to it is kept but
// never run. The back key only asks whether to quit (SplashPopup).
#include <functional>
#include <memory>

#include "data/GameSettings.h"
#include "platform/ui/Graphic.h"
#include "screens/SplashPopup.h"

namespace quorvanta {

class ForceUpdatePopup : public SplashPopup {
public:
    platform::Ref<platform::Label> versionLabel;
    std::shared_ptr<corebase::GameSettings> _gameSettings;
    std::function<void()> acceptCallback;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void OnInAnimationStart() override;

    void SetAcceptButtonCallback(std::function<void()> callback) { acceptCallback = std::move(callback); }
    void OnAcceptButtonClick();
};

}  // namespace quorvanta
