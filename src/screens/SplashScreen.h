#pragma once
// The loading screen of the start-up scene: it shows the version and the
// stored player id while the start-up tasks run, follows the loading of the
// game scene with a bar that never moves back, and once released (Unlock)
// enters the game scenes as soon as the start-up scene's enter tasks have all
// completed. A login error leaves it up with its error box or a popup.
//
//   {"type": "SplashScreen", "progressBar": "Splash/Bar", "popupError": "Splash/Error",
//    "popupErrorText": "Splash/Error/Text", "versionLabel": "Splash/Version", "userID": "Splash/User",
//    "loginFailPopup": "Splash/LoginFail", "forceUpdatePopup": "Splash/ForceUpdate"}
#include <memory>
#include <string>

#include "data/GameSettings.h"
#include "data/IGameStaticModel.h"
#include "game/audio/MusicSystem.h"
#include "game/screens/SplashScreenBase.h"
#include "kernel/KernelSettings.h"
#include "platform/core/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"
#include "screens/ForceUpdatePopup.h"
#include "screens/LoginFailPopup.h"

namespace quorvanta {

class SplashScreen : public SplashScreenBase {
public:
    platform::Ref<platform::Slider> progressBar;
    platform::Ref<platform::Button> enterButton;
    platform::Ref<platform::GameObject> popupError;
    platform::Ref<platform::Label> popupErrorText;
    platform::Ref<platform::Label> versionLabel;
    platform::Ref<LoginFailPopup> loginFailPopup;
    platform::Ref<ForceUpdatePopup> forceUpdatePopup;
    platform::Ref<platform::Label> userID;
    std::shared_ptr<MusicSystem> musicSystem;
    std::shared_ptr<corebase::GameSettings> gameSettings;
    std::shared_ptr<corebase::IGameStaticModel> staticModel;
    // The scene whose load progress the bar follows (the scene with id 1).
    kernel::SceneModel* sceneModel = nullptr;
    float lastProgress = 0;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void OnInject() override;
    void Update() override;

    void OnInAnimationStart() override;
    void OnOutAnimationStart() override;
    void OnOutAnimationFinish() override;
    void RefreshProgressUI() override;

    // Keeps the text in the (hidden) error box and enters the game scenes once
    // the start-up scene's enter tasks have completed; a second call restarts the wait.
    void Unlock(const std::string& text);
    void ShowError(const std::string& text);
    void OnEnterButtonClick();

private:
    kernel::Kernel* TheKernel();
    platform::Routine WaitAndEnter();
    platform::RoutineHandle waitAndEnter_;
};

}  // namespace quorvanta
