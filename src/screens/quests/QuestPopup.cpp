/*
 * Fills the quest popup and carries a claim from the tap to its reward. Opening looks up the HUD
 * and the quest group, then draws everything once; after that, each frame redraws the progress
 * alone. Refresh chooses `_rewardType`, and the claim later uses it to decide which HUD counter is
 * locked, released or paid, so Refresh has to run before a claim. A claim ends in OnClaimedOk or
 * OnClaimedFail, or is abandoned on the popup's side when the popup closes.
 */
#include "screens/quests/QuestPopup.h"

#include <algorithm>

#include "game/GameController.h"
#include "game/model/LocalQuestModel.h"
#include "liveops/QuestsWarehouses.h"
#include "liveops/quests/QuestsSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "screens/hud/MainMenu.h"
#include "screens/quests/RewardFlights.h"
#include "server/account/UserModel.h"

namespace quorvanta {

namespace {

using QuestType = LocalQuestModel::eType;

}  // namespace

void QuestPopup::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicPopup::Deserialize(fields);
    fields.Ref("title", title);
    fields.Ref("questIcon", questIcon);
    fields.Ref("questNameLabel", questNameLabel);
    fields.Ref("questDescriptionLabel", questDescriptionLabel);
    fields.Ref("highestQuestProgressBar", highestQuestProgressBar);
    fields.Ref("questProgressBar", questProgressBar);
    fields.Ref("rewardIcon", rewardIcon);
    fields.Ref("rewardLabel", rewardLabel);
    fields.Ref("claimButton", claimButton);
    fields.Ref("disabledClaimButton", disabledClaimButton);
    fields.Ref("requiresOnlineLabel", requiresOnlineLabel);
    fields.Ref("questCountLabel", questCountLabel);
    fields.Ref("questProgressLabel", questProgressLabel);
}

// Every service is resolved with TryResolve and may be missing, so the methods below test each
// pointer before use. The game controller is kept as a plain pointer, without ownership.
void QuestPopup::Inject(kernel::DiContainer& container) {
    QuorvantaBasicPopup::Inject(container);
    _questsGroupsWarehouse = container.TryResolve<corebase::IWarehouse<corebase::QuestGroup>>();
    _questsSystem = container.TryResolve<corebase::QuestsSystem>();
    if (auto g = container.TryResolve<GameController>()) _gameController = g.get();
    _assetProvider = container.TryResolve<presentation::IAssetProvider>();
    if (auto provider = container.TryResolve<presentation::MenuProvider>()) _menuProvider = provider.get();
    _userModel = container.TryResolve<server::UserModel>("localplayer");
}

// The order matters: Refresh reads `_questGroup` for the place in the group and for the reward,
// and both refreshes read the progress that the controller has just updated. Setting
// `_lastProgressPercentage` back to 0 lets RefreshProgress set the title and buttons again.
void QuestPopup::OnPopupInAnimationStart() {
    QuorvantaBasicPopup::OnPopupInAnimationStart();
    _isClaiming = false;
    _lastProgressPercentage = 0;
    _mainMenu = FindHud(_menuProvider.Get());
    _questGroup = _questsGroupsWarehouse ? _questsGroupsWarehouse->Find(std::string_view(LocalQuestModel::QUEST_GROUP))
                                         : nullptr;
    if (_gameController) _gameController->RefreshQuestProgress();
    Refresh();
    RefreshProgress();
}

void QuestPopup::OnPopupOutAnimationStart() {
    QuorvantaBasicPopup::OnPopupOutAnimationStart();
    // Closing during a claim releases the locked counter, which must happen while `_mainMenu` is
    // still set. After a successful claim `_isClaiming` is already false here, so the counter
    // stays locked for the flying reward.
    if (_isClaiming) UnlockResources();
    _isClaiming = false;
    _mainMenu = nullptr;
}

void QuestPopup::Update() {
    if (isVisible() && _localQuest) RefreshProgress();
}

// Only the first goal value counts. 0 stands for no quest or no goal, which is why callers test
// for goal > 0 before they divide.
double QuestPopup::Goal() const {
    GameModel* model = _gameController ? _gameController->model.get() : nullptr;
    if (!model || !model->currentQuest || model->currentQuest->LocalGoalValues().empty()) return 0;
    return model->currentQuest->LocalGoalValues().front();
}

// For the evolution types the goal is a fruit level and the text is the fruit's name: a goal of 3
// with BANANA_EVOLUTION reads the key "FRUIT_1_3" of sheet "FRUITS".
std::string QuestPopup::DescriptionValue(int localQuestType, double goal) {
    const auto type = static_cast<QuestType>(localQuestType);
    const std::string level = std::to_string(static_cast<int>(goal));
    switch (type) {
        case QuestType::TOMATO_EVOLUTION: return LowerCase(SheetText("FRUIT_0_" + level, "FRUITS"));
        case QuestType::BANANA_EVOLUTION: return LowerCase(SheetText("FRUIT_1_" + level, "FRUITS"));
        case QuestType::COCONUT_EVOLUTION: return LowerCase(SheetText("FRUIT_2_" + level, "FRUITS"));
        case QuestType::WATERMELON_EVOLUTION: return LowerCase(SheetText("FRUIT_3_" + level, "FRUITS"));
        case QuestType::TRANSPORT_CAPACITY: return DotNumber(goal);
        default:
            // This compares positions in the enum: types up to INFINITY_SEEDS get a unit, later
            // ones a grouped count. Moving or inserting enum values changes the number format of a
            // quest.
            if (localQuestType <= static_cast<int>(QuestType::INFINITY_SEEDS)) return LongNumber(goal);
            return DotNumber(goal);
    }
}

// Unlike the description, evolution types show plain level numbers here, since a fruit name would
// not read as progress.
std::string QuestPopup::ProgressText(int localQuestType, double progress, double goal) {
    const auto type = static_cast<QuestType>(localQuestType);
    auto number = [&](double value) {
        switch (type) {
            case QuestType::TOMATO_EVOLUTION:
            case QuestType::BANANA_EVOLUTION:
            case QuestType::COCONUT_EVOLUTION:
            case QuestType::WATERMELON_EVOLUTION:
            case QuestType::TRANSPORT_CAPACITY: return DotNumber(value);
            default:
                if (localQuestType <= static_cast<int>(QuestType::INFINITY_SEEDS)) return LongNumber(value);
                return DotNumber(value);
        }
    };
    // Progress beyond the goal is cut off, so 25 of 20 reads "20 / 20". std::clamp needs a goal of
    // at least 0; RefreshProgress calls this only with a goal above 0.
    return number(std::clamp(progress, 0.0, goal)) + " / " + number(goal);
}

void QuestPopup::Refresh() {
    GameModel* model = _gameController ? _gameController->model.get() : nullptr;
    if (!model || !model->currentQuest) return;
    _localQuest = model->currentLocalQuest;
    const auto& quest = *model->currentQuest;
    const std::string id = quest.TemplateId();
    if (auto* count = questCountLabel.Get(); count && _questGroup && _questGroup->Template) {
        const auto& ids = _questGroup->Template->quests;
        const auto at = std::find(ids.begin(), ids.end(), id);
        count->SetText(std::to_string(at - ids.begin() + 1) + "/" + std::to_string(ids.size()));
    }
    const double goal = Goal();
    // A best value of 15 with a goal of 20 sets the bar to 0.75.
    if (auto* best = highestQuestProgressBar.Get(); best && _localQuest && goal > 0)
        best->SetValue(static_cast<float>(_localQuest->highestProgressValue / goal));
    if (auto* name = questNameLabel.Get()) name->SetText(SheetText(id, "QUESTS"));
    if (auto* description = questDescriptionLabel.Get())
        description->SetText(SheetText(id + "_DESC", "QUESTS",
                                       DescriptionValue(_localQuest ? static_cast<int>(_localQuest->type) : 0, goal)));

    // The server's reward has priority and is shown as gems whatever its resource is called. If
    // that is empty or "none", a local "gold" reward is next, and everything else falls to
    // infinity seeds, with amount 0 when no quest definition is found. So "none" with a local
    // reward of 500 "gold" becomes GOLD with 500.
    auto claimed = ClaimedQuest();
    const auto* definition = claimed ? claimed->Template.get() : nullptr;
    std::string icon, label;
    if (definition && !definition->reward_resource.empty() && definition->reward_resource.front() != "none") {
        _rewardType = eRewardType::GEMS;
        icon = "icon_gem";
        label = DotNumber(definition->reward_amount.empty() ? 0 : definition->reward_amount.front());
    } else if (definition && definition->local_reward_resource == "gold") {
        _rewardType = eRewardType::GOLD;
        icon = "icon_gold";
        label = LongNumber(definition->local_reward_amount);
    } else {
        _rewardType = eRewardType::INFINITY_SEEDS;
        icon = "icon_cooking_experience";
        label = DotNumber(definition ? definition->local_reward_amount : 0);
    }
    ShowSprite(rewardIcon.Get(), _assetProvider.get(), icon);
    if (auto* reward = rewardLabel.Get()) reward->SetText(label);
}

// Runs each frame through Update. Bar and number are always redrawn, while title, icon and buttons
// change only until completion has been shown once.
void QuestPopup::RefreshProgress() {
    const double goal = Goal();
    const float x = _localQuest && goal > 0 ? static_cast<float>(_localQuest->progressValue / goal) : 0.0f;
    if (auto* bar = questProgressBar.Get()) bar->SetValue(x);
    if (auto* label = questProgressLabel.Get(); label && _localQuest && goal > 0)
        label->SetText(ProgressText(static_cast<int>(_localQuest->type), _localQuest->progressValue, goal));
    // The pass that first sees x >= 1 still runs to the end and sets the completed look; later
    // passes stop here. With a goal of 20, progress 12 gives 0.6 and goes on, 20 gives 1 and is
    // the last full pass until the popup opens again.
    if (_lastProgressPercentage >= 1) return;
    // Without a user model the player counts as online.
    const bool online = !_userModel || !_userModel->isOffline;
    if (auto* offline = requiresOnlineLabel.Get()) offline->gameObject()->SetActive(!online);
    const bool completed = x >= 1;
    if (auto* t = title.Get())
        t->SetText(SheetText(completed ? "UI_QUEST_POPUP_TITLE_COMPLETED" : "UI_QUEST_POPUP_TITLE_IN_PROGRESS", "UI"));
    ShowSprite(questIcon.Get(), _assetProvider.get(), completed ? "icon_quest_completed" : "icon_quest_progress");
    if (auto* on = claimButton.Get()) on->SetActive(completed && online);
    if (auto* off = disabledClaimButton.Get()) off->SetActive(!(completed && online));
    _lastProgressPercentage = x;
}

// The quest of the group under the game's current quest.
std::shared_ptr<corebase::Quest> QuestPopup::ClaimedQuest() const {
    // The group's map is keyed by the quest's Id, whereas Refresh finds its place in the
    // template's list by TemplateId; the two are not interchangeable.
    GameModel* model = _gameController ? _gameController->model.get() : nullptr;
    if (!model || !model->currentQuest || !_questGroup) return nullptr;
    auto it = _questGroup->Quests.find(model->currentQuest->Id());
    return it == _questGroup->Quests.end() ? nullptr : it->second;
}

void QuestPopup::OnClaimButtonClick() {
    if (_isClaiming) return;
    auto quest = ClaimedQuest();
    if (!quest || !_questsSystem) return;
    // Set before the call to Claim, so that a callback that runs at once is not overwritten and
    // the popup left claiming forever.
    _isClaiming = true;
    // OnClaimedOk pays from this copy, so the amount is fixed when the claim starts.
    _localRewardAmount = quest->Template ? quest->Template->local_reward_amount : 0.0;
    // Infinity seeds lock nothing. Each lock made here needs one release: by the flying reward, or
    // by UnlockResources.
    if (MainMenu* hud = _mainMenu.Get()) {
        if (_rewardType == eRewardType::GOLD) hud->LockMoney();
        if (_rewardType == eRewardType::GEMS) hud->LockGems();
    }
    // The reply can arrive after the popup is gone, so the callbacks go through this reference and
    // do nothing when it is empty.
    platform::Ref<QuestPopup> self = this;
    _questsSystem->Claim(
        _questGroup, quest,
        [self](server::CallQuestsClaim&) {
            if (auto* popup = self.Get()) popup->OnClaimedOk();
        },
        [self](server::CallQuestsClaim&) {
            if (auto* popup = self.Get()) popup->OnClaimedFail();
        });
}

void QuestPopup::OnClaimedOk() {
    _isClaiming = false;
    GameModel* model = _gameController ? _gameController->model.get() : nullptr;
    const platform::Vector2 origin = ScreenCentreOf(*gameObject());
    const double amount = _localRewardAmount;
    switch (_rewardType) {
        case eRewardType::GEMS:
            // A started widget releases the counter when it lands. If none starts, the counter has
            // to be released here or it would stay locked.
            if (!StartFlyingReward(_menuProvider.Get(), "FlyingGemsWidget", origin))
                if (MainMenu* hud = _mainMenu.Get()) hud->UnlockGems();
            break;
        case eRewardType::GOLD:
            // Gold is added to the model here, as are infinity seeds below; the gems case adds
            // nothing, since the server grants those.
            if (model) model->currentMoney += amount;
            if (!StartFlyingReward(_menuProvider.Get(), "FlyingGoldWidget", origin))
                if (MainMenu* hud = _mainMenu.Get()) hud->UnlockMoney();
            break;
        case eRewardType::INFINITY_SEEDS:
            if (model) model->infinitySeeds += amount;
            PlayPooledEffect("FX_SpawnInfinity", origin);
            if (_musicSystem) _musicSystem->PlayUISound("ui_win_resource", "");
            break;
    }
    // The next quest is picked only after the reward is paid. `_localQuest` and the HUD's quest
    // button are then updated from the new state before the popup hides.
    if (_gameController) _gameController->SetNewQuest();
    if (model) _localQuest = model->currentLocalQuest;
    if (MainMenu* hud = _mainMenu.Get()) hud->RefreshQuestButton();
    Hide();
}

void QuestPopup::OnClaimedFail() {
    _isClaiming = false;
    UnlockResources();
}

// Mirrors the locks of OnClaimButtonClick and relies on `_rewardType` being unchanged since then.
void QuestPopup::UnlockResources() {
    MainMenu* hud = _mainMenu.Get();
    if (!hud) return;
    if (_rewardType == eRewardType::GOLD) hud->UnlockMoney();
    if (_rewardType == eRewardType::GEMS) hud->UnlockGems();
}

}  // namespace quorvanta
