/*
 * Puts the pictures, numbers and effects of the transition screens in place around the popup's
 * opening and closing animations. The evolution screen reads a farm it must be given before it
 * opens. The seed screens receive their numbers from the caller and fade in on request, while the
 * time-machine screen starts its own closing timer.
 */
#include "screens/loading/LoadingScreens.h"

#include "game/model/ExtensionsUtil.h"
#include "game/model/FarmModel.h"
#include "platform/scene/SceneFields.h"
#include "platform/text/Localization.h"
#include "platform/ui/UiTweens.h"
#include "presentation/NativeBackButtonController.h"

namespace quorvanta {

void TransitionPopup::OnNativeBackButtonClick() { presentation::NativeBackButtonController::ShowQuitAlert(); }

void EvolutionLoadingScreen::Deserialize(platform::SceneFields& fields) {
    TransitionPopup::Deserialize(fields);
    fields.Ref("icon", icon);
    fields.Ref("fruitNameLabel", fruitNameLabel);
}

void EvolutionLoadingScreen::Inject(kernel::DiContainer& container) {
    TransitionPopup::Inject(container);
    _assetProvider = container.TryResolve<presentation::IAssetProvider>();
}

void EvolutionLoadingScreen::OnInAnimationStart() {
    // The farm is cleared when the closing animation starts, so SetFarmModel is needed before each
    // opening; without it the old picture and name remain.
    if (!farmModel) return;
    const int level = farmModel->dynamicModel->level;
    // An icon named "corn" at level 3 gives "corn_evolution_3".
    const std::string spriteName = farmModel->staticModel->icon + "_evolution_" + std::to_string(level);
    if (auto* i = icon.Get()) {
        auto* sprite = _assetProvider ? _assetProvider->ProvideResourceByName<platform::Sprite>(spriteName) : nullptr;
        // When the provider has no such sprite, the composed name is passed on instead.
        i->SetSprite(sprite ? sprite->name() : spriteName);
    }
    if (auto* l = fruitNameLabel.Get())
        l->SetText(platform::LocalizationService::Get().GetText(
            "FRUIT_" + std::to_string(farmModel->staticModel->type_index) + "_" + std::to_string(level), "FRUITS"));
}

void SeedsPopup::Deserialize(platform::SceneFields& fields) {
    TransitionPopup::Deserialize(fields);
    fields.Ref("totalSeedsLabel", totalSeedsLabel);
    fields.Ref("seedsEarnedLabel", seedsEarnedLabel);
    fields.Ref("uiCanvasGroup", uiCanvasGroup);
}

void SeedsPopup::OnInAnimationStart() {
    // The fade is stopped before the alpha is zeroed, or one left from an earlier showing could
    // raise it again.
    fade_.Kill();
    if (auto* group = uiCanvasGroup.Get()) group->alpha = 0;
}

void SeedsPopup::OnDisable() {
    fade_.Kill();
    TransitionPopup::OnDisable();
}

void SeedsPopup::WriteTotalSeeds(double seeds) {
    if (auto* l = totalSeedsLabel.Get()) l->SetText(DoubleExtensions::ToDotSeparated(seeds, "N0"));
}

void SeedsPopup::WriteSeedsEarned(double seeds) {
    if (auto* l = seedsEarnedLabel.Get()) l->SetText("+" + DoubleExtensions::ToDotSeparated(seeds, "N0"));
}

void SeedsPopup::FadeInTexts() {
    auto* group = uiCanvasGroup.Get();
    if (!group) return;
    // Stops a fade already under way, so two tweens never drive the same alpha.
    fade_.Kill();
    fade_ = platform::UiTweens::Fade(group, 1, FADE_SECONDS);
}

void PrestigeLoadingScreen::Deserialize(platform::SceneFields& fields) {
    SeedsPopup::Deserialize(fields);
    fields.Ref("frame", frame);
}

void PrestigeLoadingScreen::SetBackgroundColor(const platform::Color& color) {
    if (auto* f = frame.Get()) f->SetColor(color);
}

void TimeMachineLoadingScreen::Deserialize(platform::SceneFields& fields) {
    TransitionPopup::Deserialize(fields);
    fields.Ref("timeParticle", timeParticle);
}

void TimeMachineLoadingScreen::OnInAnimationStart() {
    if (auto* p = timeParticle.Get()) p->Stop();
}

void TimeMachineLoadingScreen::OnInAnimationFinish() {
    if (auto* p = timeParticle.Get()) p->Play();
    // Cancels a timer left from an earlier opening, which would otherwise close the reopened
    // screen too soon.
    StopRoutine(close_);
    close_ = StartRoutine(CloseLater());
}

platform::Routine TimeMachineLoadingScreen::CloseLater() {
    // The wait counts from the end of the opening animation, because OnInAnimationFinish starts
    // it.
    co_await platform::WaitSeconds(CLOSE_AFTER_SECONDS);
    Hide();
}

}  // namespace quorvanta
