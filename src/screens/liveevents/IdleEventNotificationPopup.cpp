/*
 * Shows a reached event reward and claims it when the player accepts. SetReward has to come before
 * the popup animates in, since that is when the reward goes to the cell view. Accepting puts up
 * the wait popup and starts the claim; either answer takes the wait popup down, hides this one and
 * asks the event system to check rewards again.
 */
#include "screens/liveevents/IdleEventNotificationPopup.h"

#include "game/liveevents/IdleEventStaticModel.h"
#include "game/liveevents/IdleEventSystem.h"
#include "game/save/SaveModel.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/text/Localization.h"
#include "presentation/MenuProvider.h"
#include "screens/dialogs/WaitPopup.h"
#include "screens/hud/MainMenu.h"
#include "screens/liveevents/IdleEventRewardCellView.h"
#include "screens/quests/RewardFlights.h"

namespace quorvanta {

void IdleEventNotificationPopup::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicPopup::Deserialize(fields);
    fields.Ref("rewardView", _rewardView);
}

void IdleEventNotificationPopup::Inject(kernel::DiContainer& container) {
    QuorvantaBasicPopup::Inject(container);
    if (auto e = container.TryResolve<IdleEventSystem>()) _idleEventSystem = e.get();
    if (auto provider = container.TryResolve<presentation::MenuProvider>()) _menuProvider = provider.get();
    container_ = &container;
}

void IdleEventNotificationPopup::SetReward(std::shared_ptr<IdleEventRewardStaticModel> reward) {
    _model = std::move(reward);
    // The save model is read once, here, so the cell shows the event that was active when the
    // reward was set.
    _saveModel = _idleEventSystem ? _idleEventSystem->GetActiveEventSaveModel() : nullptr;
}

void IdleEventNotificationPopup::OnPopupInAnimationStart() {
    QuorvantaBasicPopup::OnPopupInAnimationStart();
    _mainMenu = FindHud(_menuProvider.Get());
    if (auto* view = _rewardView.Get()) {
        // The cell is injected before its first Show and not again when the popup is reused.
        if (!view->isInjected && container_) container_->InjectGameObject(*view->gameObject());
        view->Show(_model, _saveModel);
    }
}

void IdleEventNotificationPopup::ShowWaitPopup() { WaitPopup::ShowPurchaseWait(_menuProvider.Get()); }

void IdleEventNotificationPopup::HideWaitPopup() { WaitPopup::HideWait(_menuProvider.Get()); }

void IdleEventNotificationPopup::OnAcceptButtonClick() {
    if (!_model || !_idleEventSystem) return;
    ShowWaitPopup();
    // The gem counter is locked before the claim is sent, so that it is already held when the
    // answer arrives; each outcome has to see to its release.
    if (_model->gems > 0)
        if (MainMenu* hud = _mainMenu.Get()) hud->LockGems();
    // The answer may come after the popup is destroyed; the reference is then empty and the answer
    // is dropped.
    platform::Ref<IdleEventNotificationPopup> self = this;
    // While an earlier claim is under way the event system ignores this one and the wait popup stays.
    _idleEventSystem->ClaimEventReward(
        _model,
        [self] {
            if (auto* popup = self.Get()) popup->OnClaimSucceeded();
        },
        [self] {
            if (auto* popup = self.Get()) popup->OnClaimFailed();
        });
}

void IdleEventNotificationPopup::OnClaimSucceeded() {
    platform::Log::Info("#IDLE EVENT# claim succeed");
    HideWaitPopup();
    Hide();
    if (_idleEventSystem) _idleEventSystem->SetShouldCheckIdleEventRewards(true);
    if (!_model) return;
    const platform::Vector2 origin = ScreenCentreOf(*gameObject());
    if (_model->gems > 0) {
        // When no gem widget takes off, nothing will land to unlock the counter, so it is unlocked
        // at once.
        if (!StartFlyingReward(_menuProvider.Get(), "FlyingGemsWidget", origin))
            if (MainMenu* hud = _mainMenu.Get()) hud->UnlockGems();
    } else if (!_model->hasMedal()) {
        // Reached only by a reward with neither gems nor a medal; a medal without gems is claimed
        // with no flight.
        StartFlyingReward(_menuProvider.Get(), "FlyingBoosterWidget", origin);
    }
}

void IdleEventNotificationPopup::OnClaimFailed() {
    platform::Log::Info("#IDLE EVENT# claim failed");
    HideWaitPopup();
    Hide();
    // No gems will fly after a failed claim, so the counter must be released here or it would stay
    // locked.
    if (MainMenu* hud = _mainMenu.Get()) hud->UnlockGems();
    if (_idleEventSystem) _idleEventSystem->SetShouldCheckIdleEventRewards(true);
}

}  // namespace quorvanta
