/*
 * Draws the calendar of daily rewards, claims today's quest, and lets a start-up task wait until
 * the popup is closed. Opening looks up the HUD and the quest group, then Refresh fills the day
 * widgets and picks the quest to claim. A click sets the claiming flag and sends the claim; one of
 * two callbacks handles the answer, and each path through them clears the flag. The task completes
 * at once when there is nothing to show, otherwise when the popup is hidden or gone.
 */
#include "screens/quests/DailyRewardPopup.h"

#include "game/GameController.h"
#include "game/model/FarmSystem.h"
#include "liveops/QuestsWarehouses.h"
#include "liveops/quests/QuestsSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "screens/hud/MainMenu.h"
#include "screens/quests/RewardFlights.h"
#include "server/account/UserModel.h"

namespace quorvanta {

namespace {

using DayState = corebase::DailyQuestCalendar::eState;

// The field order matters: DayColoursOf fills this struct by position, so a new or moved colour
// has to change in both places.
struct DayColours {
    platform::Color frameNext, frameCompleted, frameCollect, labelCompleted, labelCollect, amountCompleted,
        amountCollect;
};

// Read once per run from the colour library.
const DayColours& DayColoursOf(const kernel::IColorLibrary* library) {
    static DayColours colours;
    static bool loaded = false;
    // The flag is set only after a real read, so a first call without a library returns default
    // colours and a later call can still load them.
    if (!loaded && library) {
        colours = {library->GetAssociatedColor("dailyRewardFrameNext"),
                   library->GetAssociatedColor("dailyRewardFrameCompleted"),
                   library->GetAssociatedColor("dailyRewardFrameCollect"),
                   library->GetAssociatedColor("dailyRewardLabelCompleted"),
                   library->GetAssociatedColor("dailyRewardLabelCollect"),
                   library->GetAssociatedColor("dailyRewardAmountCompleted"),
                   library->GetAssociatedColor("dailyRewardAmountCollect")};
        loaded = true;
    }
    return colours;
}

// Only the first entry counts: {"gems"} gives true, while an empty list, an empty first entry or
// {"none", "gems"} gives false. The popup uses the result to choose which of its labels to show.
bool HasServerReward(const corebase::QuestStaticModel& definition) {
    return !definition.reward_resource.empty() && !definition.reward_resource.front().empty() &&
           definition.reward_resource.front() != "none";
}

int FirstAmount(const corebase::QuestStaticModel& definition) {
    // An empty list counts as 0, so front() is never called on it and the day widget reads "+0".
    return definition.reward_amount.empty() ? 0 : definition.reward_amount.front();
}

}  // namespace

// ---- a day -------------------------------------------------------------------

void DailyRewardWidget::Deserialize(platform::SceneFields& fields) {
    fields.Ref("frame", frame);
    fields.Ref("icon", icon);
    fields.Ref("dayLabel", dayLabel);
    fields.Ref("amountLabel", amountLabel);
    fields.Ref("amountFrame", amountFrame);
}

void DailyRewardWidget::Inject(kernel::DiContainer& container) {
    _colorLibrary = container.TryResolve<kernel::IColorLibrary>();
    _assetProvider = container.TryResolve<presentation::IAssetProvider>();
}

void DailyRewardWidget::Show(const corebase::DailyQuestCalendar::Day& day) {
    gameObject()->SetActive(true);
    const DayColours& colours = DayColoursOf(_colorLibrary.get());
    if (day.definition) SetInfo(*day.definition);
    state_ = day.state;
    // The frame tells three states apart, with COMING as the fallback. The day label below knows
    // two looks, so READY and COMING share the collect colour there.
    if (auto* f = frame.Get())
        f->SetColor(state_ == DayState::COLLECTED ? colours.frameCompleted
                    : state_ == DayState::READY   ? colours.frameCollect
                                               : colours.frameNext);
    if (auto* label = dayLabel.Get())
        label->SetColor(state_ == DayState::COLLECTED ? colours.labelCompleted : colours.labelCollect);
}

void DailyRewardWidget::Hide() { gameObject()->SetActive(false); }

void DailyRewardWidget::SetInfo(const corebase::QuestStaticModel& definition) {
    const DayColours& colours = DayColoursOf(_colorLibrary.get());
    if (auto* label = dayLabel.Get()) label->SetText(SheetText(definition.id, "QUESTS"));
    if (auto* f = amountFrame.Get()) f->SetColor(HasServerReward(definition) ? colours.amountCompleted : colours.amountCollect);
    if (auto* amount = amountLabel.Get()) amount->SetText("+" + DotNumber(FirstAmount(definition)));
    ShowSprite(icon.Get(), _assetProvider.get(), definition.icon);
}

// ---- the popup ---------------------------------------------------------------

void DailyRewardPopup::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicPopup::Deserialize(fields);
    fields.RefList("rewardWidgets", rewardWidgets);
    fields.Ref("rewardIcon", rewardIcon);
    fields.Ref("dayLabel", dayLabel);
    fields.Ref("gemsLabel", gemsLabel);
    fields.Ref("typeLabel", typeLabel);
    fields.Ref("nameLabel", nameLabel);
}

void DailyRewardPopup::Inject(kernel::DiContainer& container) {
    QuorvantaBasicPopup::Inject(container);
    _questsGroupsWarehouse = container.TryResolve<corebase::IWarehouse<corebase::QuestGroup>>();
    _questsSystem = container.TryResolve<corebase::QuestsSystem>();
    _gameStaticModel = container.TryResolve<corebase::IGameStaticModel>();
    _assetProvider = container.TryResolve<presentation::IAssetProvider>();
    if (auto provider = container.TryResolve<presentation::MenuProvider>()) _menuProvider = provider.get();
    // The controller and the farm system are kept as raw pointers and the shared pointer is
    // dropped at once, so both have to outlive the popup's use of them.
    if (auto g = container.TryResolve<GameController>()) _gameController = g.get();
    if (auto f = container.TryResolve<FarmSystem>()) _farmSystem = f.get();
}

void DailyRewardPopup::OnPopupInAnimationStart() {
    QuorvantaBasicPopup::OnPopupInAnimationStart();
    // Reset on each opening, so a claim left without an answer last time does not block the
    // button.
    claiming = false;
    _mainMenu = FindHud(_menuProvider.Get());
    // Looked up before Refresh, which returns early without the group.
    _dailyRewardsGroup = _questsGroupsWarehouse ? _questsGroupsWarehouse->Find(std::string_view(dailyRewardsID)) : nullptr;
    Refresh();
    platform::Log::Info(std::string("DailyRewardPopup: shown for ") + (_questToClaim ? _questToClaim->Id() : "no day"));
}

void DailyRewardPopup::OnOutAnimationFinish() {
    QuorvantaBasicPopup::OnOutAnimationFinish();
    platform::Log::Info("DailyRewardPopup: hidden");
}

void DailyRewardPopup::Refresh() {
    if (!_dailyRewardsGroup || !_gameStaticModel) return;
    const auto days = corebase::DailyQuestCalendar::Days(*_dailyRewardsGroup, *_gameStaticModel);
    // Widgets and days are paired by index. With 7 widgets and 5 days, widgets 0 to 4 are shown
    // and 5 and 6 hidden; days beyond the last widget are not drawn.
    for (size_t i = 0; i < rewardWidgets.size(); ++i)
        if (auto* widget = rewardWidgets[i].Get()) {
            if (i < days.size()) widget->Show(days[i]);
            else widget->Hide();
        }
    RefreshTodayQuest();
}

void DailyRewardPopup::RefreshTodayQuest() {
    // Assigned before the early return, so when no quest is due today the claim button has nothing
    // left to claim.
    _questToClaim = _dailyRewardsGroup ? corebase::DailyQuestCalendar::Today(*_dailyRewardsGroup) : nullptr;
    const auto* definition = _questToClaim ? _questToClaim->Template.get() : nullptr;
    if (!definition) return;
    const std::string& id = definition->id;
    const std::string amount = std::to_string(FirstAmount(*definition));
    if (auto* day = dayLabel.Get()) day->SetText(SheetText(id, "QUESTS"));
    // The description goes to one of two labels: the gems label for a server reward, otherwise the
    // name label, which is then joined by the type label. Each label is switched on or off here
    // because an earlier Refresh may have left it the other way. For a quest id "A" the text keys
    // are "A_DESC" and "A_TYPE".
    const bool server = HasServerReward(*definition);
    if (auto* gems = gemsLabel.Get()) {
        gems->gameObject()->SetActive(server);
        if (server) gems->SetText(SheetText(id + "_DESC", "QUESTS", amount));
    }
    if (auto* name = nameLabel.Get()) {
        name->gameObject()->SetActive(!server);
        if (!server) name->SetText(SheetText(id + "_DESC", "QUESTS", amount));
    }
    if (auto* type = typeLabel.Get()) {
        type->gameObject()->SetActive(!server);
        if (!server) type->SetText(SheetText(id + "_TYPE", "QUESTS", amount));
    }
    ShowSprite(rewardIcon.Get(), _assetProvider.get(), definition->icon);
}

void DailyRewardPopup::OnClaimQuestClick() {
    // The flag makes a second tap do nothing while the first claim is still waiting for its
    // answer.
    if (claiming || !_questToClaim || !_dailyRewardsGroup || !_questsSystem) return;
    claiming = true;
    const auto* definition = _questToClaim->Template.get();
    // The counter is locked before Claim, since the claim grants the quest at once and the gems
    // should show only when they fly in. OnClaimedFail releases it, and so does FlyAndHide when no
    // flight starts.
    if (definition && !definition->reward_resource.empty() && definition->reward_resource.front() == "gems")
        if (MainMenu* hud = _mainMenu.Get()) hud->LockGems();
    // The answer can arrive after the popup is gone, so the callbacks hold a Ref and look it up
    // again instead of capturing this.
    platform::Ref<DailyRewardPopup> self = this;
    _questsSystem->Claim(
        _dailyRewardsGroup, _questToClaim,
        [self](server::CallQuestsClaim& call) {
            if (auto* popup = self.Get()) popup->OnClaimedOk(call);
        },
        [self](server::CallQuestsClaim&) {
            if (auto* popup = self.Get()) popup->OnClaimedFail();
        });
}

void DailyRewardPopup::OnClaimedOk(server::CallQuestsClaim& call) {
    // Prizes are checked before the quest's own reward, so a prize list that is not empty decides
    // the outcome by its first entry.
    const auto& prizes = call.questGachaReward.gacha;
    if (!prizes.empty()) {
        const auto& first = prizes.front();
        if (first.Type() != corebase::GachaType::ITEMS) {
            // Runs before RefreshResearches, which looks the research up in the controller's
            // model. For a prize that is not ITEMS, the json field is used as the research's
            // template id.
            if (_gameController) _gameController->RefreshPremiumResearches();
            RefreshResearches(first.json);
            Hide();
            PlayPooledEffect("FX_SpawnEpic", ScreenCentreOf(*gameObject()));
            if (_musicSystem) _musicSystem->PlayUISound("ui_win_resource", "");
            claiming = false;
            return;
        }
        if (MainMenu* hud = _mainMenu.Get()) hud->RefreshBoosterInventoryNotificationIcon();
        FlyAndHide("FlyingBoosterWidget");
        return;
    }
    // The shared pointer keeps the claimed quest readable here, even though the claim has taken it
    // out of the group.
    const auto* definition = _questToClaim ? _questToClaim->Template.get() : nullptr;
    if (definition && !definition->reward_resource.empty() && definition->reward_resource.front() == "gems") {
        FlyAndHide("FlyingGemsWidget");
        return;
    }
    // Neither gems nor prizes: the calendar shows the next day.
    claiming = false;
    Refresh();
}

void DailyRewardPopup::FlyAndHide(const char* widgetName) {
    // The flight starts from the popup's place on screen, so it is launched before Hide. If it
    // cannot start, no reward will land on the counter, and the lock is released here instead.
    if (!StartFlyingReward(_menuProvider.Get(), widgetName, ScreenCentreOf(*gameObject())))
        if (MainMenu* hud = _mainMenu.Get()) hud->UnlockGems();
    Hide();
    claiming = false;
}

void DailyRewardPopup::OnClaimedFail() {
    claiming = false;
    // Released whatever the reward was, as this answer does not look at the quest again.
    if (MainMenu* hud = _mainMenu.Get()) hud->UnlockGems();
    Hide();
}

void DailyRewardPopup::RefreshResearches(const std::string& researchTemplateId) {
    GameModel* model = _gameController ? _gameController->model.get() : nullptr;
    ResearchModel* research = model ? model->GetResearchByTemplateId(researchTemplateId) : nullptr;
    // An id that matches no research ends here, as does a missing controller, model or farm
    // system.
    if (!research || !_farmSystem) return;
    // Farms are refreshed by the research's type, not by its template id.
    for (const auto& farm : _farmSystem->modelManager.models) _farmSystem->RefreshResearch(*farm, research->type());
}

// ---- the start-up step -------------------------------------------------------

void TaskShowDailyRewardPopup::Inject(kernel::DiContainer& container) {
    kernel::Task::Inject(container);
    _userModel = container.TryResolve<server::UserModel>("localplayer");
    if (auto provider = container.TryResolve<presentation::MenuProvider>()) _menuProvider = provider.get();
    _questsGroupsWarehouse = container.TryResolve<corebase::IWarehouse<corebase::QuestGroup>>();
}

void TaskShowDailyRewardPopup::DoStart() {
    // Without a user model nothing counts as blocking, and the checks below decide alone.
    const bool blocked = _userModel && (_userModel->isTutorialRunning || _userModel->wasMainTutorialShownThisSession ||
                                        _userModel->isOffline);
    auto group = _questsGroupsWarehouse
                     ? _questsGroupsWarehouse->Find(std::string_view(DailyRewardPopup::dailyRewardsID))
                     : nullptr;
    auto* provider = _menuProvider.Get();
    // The order of the tests matters: the group is checked before IsTodayReady uses it, and the
    // provider before IsMenuKnown.
    if (blocked || !group || !corebase::DailyQuestCalendar::IsTodayReady(*group) || !provider ||
        !provider->IsMenuKnown(DailyRewardPopup::kMenuName)) {
        // A step with nothing to show must still complete, or whatever waits for it would not go
        // on.
        Complete();
        return;
    }
    platform::Ref<TaskShowDailyRewardPopup> self = this;
    // The menu may be delivered later, so the task is looked up again through its Ref. A null
    // popup completes the task, since there is nothing to wait for.
    provider->GetMenu<DailyRewardPopup>(DailyRewardPopup::kMenuName, [self](DailyRewardPopup* popup) {
        auto* task = self.Get();
        if (!task) return;
        if (!popup) {
            task->Complete();
            return;
        }
        popup->Show();
        // Started after Show, because the wait ends as soon as the popup is not visible.
        task->StartRoutine(task->WaitWhileShown(popup));
    });
}

platform::Routine TaskShowDailyRewardPopup::WaitWhileShown(platform::Ref<DailyRewardPopup> popup) {
    // The Ref is tested first, so a popup that has been destroyed ends the wait just as a hidden
    // one does.
    auto closed = platform::WaitUntil([popup] { return !popup.Get() || !popup->isVisible(); });
    co_await closed;
    Complete();
}

}  // namespace quorvanta
