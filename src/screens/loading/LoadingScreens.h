#pragma once
// The full-screen popups that cover the world while a big change plays out,
// passive views the transition sequences open by name, feed and close:
//
//   EvolutionLoadingScreen  the farm that evolved: its new fruit's picture and name
//   PrestigeLoadingScreen   the infinity seeds, total and earned, over a black or white frame
//   ArcaneLoadingScreen     the ancient seeds, total and earned
//   TimeMachineLoadingScreen the time-machine booster's effect, closing itself
//
// None plays an open or close sound; a tap on the background does nothing;
// the back key asks whether to quit the game and never closes the screen. The
// seed screens start with their texts transparent and fade them in when told.
#include "game/screens/LoadingScreens.h"
#include "platform/core/Routine.h"
#include "platform/media/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "presentation/PopupMenu.h"
#include "presentation/assets/IAssetProvider.h"

namespace quorvanta {

// What the four have in common: the background and the back key.
class TransitionPopup : public presentation::PopupMenu {
public:
    void OnPopupBackgroundClick() override {}
    void OnNativeBackButtonClick() override;
};

class EvolutionLoadingScreen : public TransitionPopup, public IEvolutionLoadingScreen {
public:
    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Label> fruitNameLabel;
    std::shared_ptr<presentation::IAssetProvider> _assetProvider;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void SetFarmModel(FarmModel* farm) { farmModel = farm; }
    void Show() override { PopupMenu::Show(); }
    void Hide() override { PopupMenu::Hide(); }
    void OnInAnimationStart() override;
    void OnOutAnimationStart() override { farmModel = nullptr; }
};

// The prestige and arcane screens' seed counts and fading text group.
class SeedsPopup : public TransitionPopup {
public:
    static constexpr float FADE_SECONDS = 1;

    platform::Ref<platform::Label> totalSeedsLabel;
    platform::Ref<platform::Label> seedsEarnedLabel;
    platform::Ref<platform::CanvasGroup> uiCanvasGroup;

    void Deserialize(platform::SceneFields& fields) override;
    void OnInAnimationStart() override;
    void OnDisable() override;
    void WriteTotalSeeds(double seeds);
    void WriteSeedsEarned(double seeds);
    void FadeInTexts();

private:
    platform::Tween fade_;
};

class PrestigeLoadingScreen : public SeedsPopup, public IPrestigeLoadingScreen {
public:
    platform::Ref<platform::Image> frame;

    void Deserialize(platform::SceneFields& fields) override;
    void Show() override { PopupMenu::Show(); }
    void Hide() override { PopupMenu::Hide(); }
    void SetTotalSeeds(double seeds) override { WriteTotalSeeds(seeds); }
    void SetSeedsEarned(double seeds) override { WriteSeedsEarned(seeds); }
    void ShowUiCanvasGroup() override { FadeInTexts(); }
    void SetBackgroundColor(const platform::Color& color) override;
};

class ArcaneLoadingScreen : public SeedsPopup, public IArcaneLoadingScreen {
public:
    void Show() override { PopupMenu::Show(); }
    void Hide() override { PopupMenu::Hide(); }
    void SetTotalSeeds(double seeds) override { WriteTotalSeeds(seeds); }
    void SetSeedsEarned(double seeds) override { WriteSeedsEarned(seeds); }
    void ShowUiCanvasGroup() override { FadeInTexts(); }
};

class TimeMachineLoadingScreen : public TransitionPopup {
public:
    static constexpr const char* kMenuName = "TimeMachineLoadingScreen";
    static constexpr float CLOSE_AFTER_SECONDS = 1.4f;

    platform::Ref<platform::ParticleSystem> timeParticle;

    void Deserialize(platform::SceneFields& fields) override;
    void OnInAnimationStart() override;
    void OnInAnimationFinish() override;

private:
    platform::Routine CloseLater();
    platform::RoutineHandle close_;
};

}  // namespace quorvanta
