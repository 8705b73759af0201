/*
 * Runs the popup that extends a timed earnings multiplier by video and hands out a gem prize.
 * Opening it resets the action flags and fills the parts that stay fixed while it is open, then
 * Update redraws the remaining time and the prize area from the game model and the server clock.
 * The two buttons only start work: a watched video changes the model, a claim goes to the server,
 * and the next Update shows the outcome. `videoPrizeToCollect` in the model links the two halves,
 * as Update raises it and a successful claim lowers it. The gems counter is locked during a claim,
 * and `_gemsLocked` records whether this popup still has to release it.
 */
#include "screens/rewards/MultiplyEarningsPopup.h"

#include "data/IGameStaticModel.h"
#include "game/DIGameProjectInstaller.h"
#include "game/GameController.h"
#include "game/calls/GameCalls.h"
#include "game/model/GameStaticModel.h"
#include "kernel/extensions/IntExtensions.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/text/Localization.h"
#include "screens/hud/MainMenu.h"
#include "screens/kit/RewardFlow.h"
#include "screens/kit/WidgetToggles.h"
#include "server/account/UserModel.h"
#include "services/VideoAdSystem.h"

namespace quorvanta {

namespace {

using widgets::SetActive;
using widgets::SetText;
using kernel::IntExtensions;
using kernel::TIME_UNIT;

// The one-day maximum is set before the value, so every bar shares one scale and they can be
// compared by eye: 43200 seconds is half of the 86400 maximum.
void SetBar(const platform::Ref<platform::Slider>& bar, float value) {
    if (auto* s = bar.Get()) {
        s->maxValue = MultiplyEarningsPopup::kBarSeconds;
        s->SetValue(value);
    }
}

}  // namespace

// The order of `timeLabels` in the scene matters: the index of a label times `kMarkSeconds` is the
// time it stands for, so label 2 is the 8-hour mark.
void MultiplyEarningsPopup::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicPopup::Deserialize(fields);
    widgets::Bind(fields, "descriptionLabel", descriptionLabel);
    widgets::Bind(fields, "maxDurationLabel", maxDurationLabel);
    widgets::Bind(fields, "timeLeftLabel", timeLeftLabel);
    widgets::Bind(fields, "maxTimeBar", maxTimeBar);
    widgets::Bind(fields, "timeLeftBar", timeLeftBar);
    widgets::Bind(fields, "nextTimeLeftBar", nextTimeLeftBar);
    widgets::Bind(fields, "requiresOnlineLabel", requiresOnlineLabel);
    widgets::Bind(fields, "watchMoreButton", watchMoreButton);
    widgets::Bind(fields, "disabledWatchMoreButton", disabledWatchMoreButton);
    widgets::Bind(fields, "comebackLabel", comebackLabel);
    widgets::Bind(fields, "comebackGemsLabel", comebackGemsLabel);
    widgets::Bind(fields, "nextLabel", nextLabel);
    widgets::Bind(fields, "nextGemsLabel", nextGemsLabel);
    widgets::Bind(fields, "claimButton", claimButton);
    fields.RefList("timeLabels", timeLabels);
}

// The controller is kept as a plain pointer without ownership, so it has to outlive the popup. A
// service that can't be resolved leaves its member empty, which is why later code tests these
// members; without a controller, for instance, Update returns at once.
void MultiplyEarningsPopup::Inject(kernel::DiContainer& container) {
    QuorvantaBasicPopup::Inject(container);
    _container = &container;
    _videoAdSystem = container.TryResolve<services::VideoAdSystem>();
    if (auto c = container.TryResolve<GameController>()) _gameController = c.get();
    _gameStaticModel = container.TryResolve<GameStaticModel>();
    _frameworkStaticModel = container.TryResolve<corebase::IGameStaticModel>();
    _serverTime = container.TryResolve<kernel::ITimeProvider>();
    _colorLibrary = container.TryResolve<kernel::IColorLibrary>();
    if (auto p = container.TryResolve<presentation::MenuProvider>()) _menuProvider = p.get();
    _userModel = container.TryResolve<server::UserModel>(DIGameProjectInstaller::kLocalPlayer);
}

// With 7 marks and a longest power-up of 28800 seconds the result is 0, 1, 2: mark 2 is exactly
// 28800 and still counts, 3 is skipped, and 4 (57600) ends the loop. With 86400 it is 0, 1, 2, 4,
// 5, 6.
std::vector<int> MultiplyEarningsPopup::ColouredMarks(int marks, int maxPowerUpSeconds) {
    std::vector<int> coloured;
    for (int i = 0; i < marks; ++i) {
        if (i == kSkippedMark) continue;
        if (i * kMarkSeconds > maxPowerUpSeconds) break;
        coloured.push_back(i);
    }
    return coloured;
}

// The mark colour is looked up on the first show only and kept for later ones. The durations fall
// back to 0 without a controller, so the popup can still open.
void MultiplyEarningsPopup::OnInAnimationStart() {
    if (_firstShow) {
        _firstShow = false;
        if (_colorLibrary) _timeMarkColor = _colorLibrary->GetAssociatedColor("timeMarkColor");
    }
    // Cleared on each show, because a flag left over from an earlier one would make its button
    // ignore taps.
    _watching = _claiming = _gemsLocked = false;
    if (_videoAdSystem) _videoAdSystem->PreloadVideo({});
    const int bonus = _gameController ? _gameController->GetVideoBonusDuration() : 0;
    const int longest = _gameController ? _gameController->GetMaxVideoPowerUpDuration() : 0;
    auto config = _gameStaticModel ? _gameStaticModel->GetGameConfig() : nullptr;
    auto& texts = platform::LocalizationService::Get();
    SetText(descriptionLabel,
            texts.GetText("UI_MULTIPLY_EARNINGS_DESC", "UI",
                          std::vector<std::string>{std::to_string(config ? config->video_power_up : 0),
                                                   IntExtensions::ToShortReadableTime(bonus, 2, TIME_UNIT::SECOND,
                                                                                      TIME_UNIT::DAY)}));
    SetText(maxDurationLabel, IntExtensions::ToLongReadableTime(longest, 2, TIME_UNIT::SECOND, TIME_UNIT::DAY));
    SetBar(maxTimeBar, static_cast<float>(longest));
    SetBar(timeLeftBar, 0);
    SetBar(nextTimeLeftBar, 0);
    // ColouredMarks gets the size of the list and returns only smaller indexes, so the lookup
    // stays in range; an empty list gives no marks.
    for (int i : ColouredMarks(static_cast<int>(timeLabels.size()), longest))
        if (auto* mark = timeLabels[static_cast<size_t>(i)].Get()) mark->SetColor(_timeMarkColor);
    // A missing user model counts as offline. This is decided once per show: Update doesn't switch
    // the buttons if the connection changes while the popup is open.
    const bool offline = !_userModel || _userModel->isOffline;
    SetActive(watchMoreButton, !offline);
    SetActive(disabledWatchMoreButton, offline);
    SetActive(requiresOnlineLabel, offline);
    Update();
}

// Clearing the flag here also tells a claim that fails later that the counter is already released,
// so it is not unlocked twice.
void MultiplyEarningsPopup::OnOutAnimationStart() {
    if (_gemsLocked)
        if (MainMenu* hud = RewardFlow::Hud(_menuProvider.Get())) hud->UnlockGems();
    _gemsLocked = false;
}

// Reads the finish time from the model on each call, so an extension from a video appears without
// any extra refresh.
void MultiplyEarningsPopup::Update() {
    GameModel* model = _gameController ? _gameController->model.get() : nullptr;
    if (!isVisible() || !model) return;
    const int now = _serverTime ? _serverTime->Time() : 0;
    // Comparing first keeps the result from going negative: a finish at 1000 gives 600 at time 400
    // and 0 at time 1200.
    const int left = now < model->finishVideoPowerUpTimestamp ? model->finishVideoPowerUpTimestamp - now : 0;
    SetText(timeLeftLabel, IntExtensions::ToShortReadableTime(left, -1, TIME_UNIT::SECOND, TIME_UNIT::DAY));
    // 43200 seconds left raises the flag, 43199 does not. Nothing here lowers it when the time
    // runs down, so a prize once earned stays collectable until it is claimed.
    if (left > kPrizeThreshold) model->videoPrizeToCollect = true;
    SetBar(timeLeftBar, static_cast<float>(left));
    SetBar(nextTimeLeftBar, static_cast<float>(left + (_gameController ? _gameController->GetVideoBonusDuration() : 0)));
    RefreshPrizeArea(now);
}

// Picks one of three states: waiting, claimable, or not yet earned. Each branch sets the same five
// widgets, so the result never depends on what the previous call left visible.
void MultiplyEarningsPopup::RefreshPrizeArea(int now) {
    auto configuration = _frameworkStaticModel ? _frameworkStaticModel->GetConfiguration() : nullptr;
    const int base = configuration ? configuration->video_base_amount : 0;
    const int step = configuration ? configuration->video_step_amount : 0;
    const int wait = configuration ? configuration->video_wait_time : 0;
    const int steps = _userModel ? _userModel->video_reward_steps : 0;
    const int rewardTime = _userModel ? _userModel->video_reward_time : 0;
    // The prize grows with each step counted on the account: a base of 5, a step of 2 and 3 steps
    // give 11.
    const int prize = base + steps * step;
    const int ready = rewardTime + wait;
    auto& texts = platform::LocalizationService::Get();
    const std::string gems = "+" + std::to_string(prize) + texts.GetText("gems", "RESOURCES");
    const bool toCollect = _gameController && _gameController->model && _gameController->model->videoPrizeToCollect;
    // The wait is tested before the prize flag, so a raised flag doesn't bring up the claim button
    // early. When `now` equals `ready` the wait is over.
    if (now < ready) {
        SetActive(comebackLabel, true);
        SetActive(comebackGemsLabel, true);
        SetText(comebackLabel, texts.GetText("UI_MULTIPLY_EARNING_COMEBACK", "UI",
                                             std::vector<std::string>{IntExtensions::ToCronometer(
                                                 ready - now, TIME_UNIT::SECOND, TIME_UNIT::HOUR)}));
        SetText(comebackGemsLabel, gems);
        SetActive(nextLabel, false);
        SetActive(nextGemsLabel, false);
        SetActive(claimButton, false);
    } else if (toCollect) {
        SetActive(comebackLabel, false);
        SetActive(comebackGemsLabel, false);
        SetActive(nextLabel, false);
        SetActive(nextGemsLabel, false);
        SetActive(claimButton, true);
    } else {
        SetActive(comebackLabel, false);
        SetActive(comebackGemsLabel, false);
        SetActive(claimButton, false);
        SetActive(nextLabel, true);
        SetActive(nextGemsLabel, true);
        SetText(nextGemsLabel, gems);
    }
}

void MultiplyEarningsPopup::OnWatchMoreButtonClick() {
    if (!isVisible() || _watching) return;
    // Set before the video starts, so a callback that runs inside ShowVideo already finds the flag
    // set and its reset is not overwritten afterwards.
    _watching = true;
    RewardFlow::ShowVideo(
        _videoAdSystem.get(), _serverTime.get(), kPlacement, this, _videoStartTimestamp,
        [this] {
            _watching = false;
            if (_gameController) _gameController->AddVideoPowerUp();
        },
        [this] {
            _watching = false;
            Hide();
        });
}

// Locks the gems counter before the request goes out, so the new balance doesn't show there ahead
// of the flying gems.
void MultiplyEarningsPopup::OnClaimButtonClick() {
    if (!isVisible() || _claiming || !_container) return;
    _claiming = true;
    MainMenu* hud = RewardFlow::Hud(_menuProvider.Get());
    if (hud) hud->LockGems();
    _gemsLocked = true;
    // The reply can arrive after the popup is gone, so both callbacks test this reference before
    // they touch a member.
    platform::Ref<platform::Component> alive = this;
    auto call = _container->Instantiate<CallClaimVideoPrize>();
    call->Call(
        [this, alive](server::CallBase&) {
            if (!alive) return;
            _claiming = false;
            // Cleared before the flight starts: from here on, closing the popup no longer unlocks
            // the counter under the flying gems.
            _gemsLocked = false;
            RewardFlow::Fly(_menuProvider.Get(), FlyingResourceWidget::eType::GEMS,
                            RewardFlow::ScreenCenter(*gameObject()));
            if (_gameController && _gameController->model) _gameController->model->videoPrizeToCollect = false;
        },
        [this, alive](server::CallBase&) {
            if (!alive) return;
            _claiming = false;
            // If the popup was hidden while the claim ran, OnOutAnimationStart has already
            // released the counter and this is skipped.
            if (_gemsLocked)
                if (MainMenu* h = RewardFlow::Hud(_menuProvider.Get())) h->UnlockGems();
            _gemsLocked = false;
        });
}

}  // namespace quorvanta
