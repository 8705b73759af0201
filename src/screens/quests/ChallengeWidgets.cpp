/*
 * Draws the cells of the challenge list from a quest's template, the first farm and the game
 * model. The owner hands a cell its group, quest and hook before Show, which calls Refresh for a
 * full redraw; RefreshProgress is the cheaper update that moves the bar and notices completion.
 * The button state links the two: Refresh clears it, RefreshProgress sets it and Refresh then
 * reads it to draw the plants goal. The reward type chosen during the redraw later decides which
 * HUD counter a claim locks and unlocks. The colours are loaded once and shared between cells.
 */
#include "screens/quests/ChallengeWidgets.h"

#include "game/GameController.h"
#include "game/model/FarmSystem.h"
#include "game/model/GameStaticModel.h"
#include "liveops/quests/QuestsSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "screens/hud/MainMenu.h"
#include "screens/quests/RewardFlights.h"
#include "server/account/view/UserController.h"

namespace quorvanta {

namespace {

// Colours common to all plants goal widgets. Three are copied from the graphics of the first
// widget shown, the disabled one comes from the colour library.
struct FruitColours {
    bool loaded = false;
    platform::Color disabled, icon, label, background;
};
// The function-local static gives one instance for the whole program, created on the first call.
FruitColours& SharedFruitColours() {
    static FruitColours colours;
    return colours;
}

struct CellColours {
    bool loaded = false;
    platform::Color inProgress, completed;
};
CellColours& SharedCellColours() {
    static CellColours colours;
    return colours;
}

// Whole values lose their decimals, since the text becomes part of a sprite name: 4.0 gives "4",
// while 2.5 gives "2.500000". The value must fit in a long long for the cast to be defined.
std::string FormatGoal(double value) {
    const double whole = static_cast<double>(static_cast<long long>(value));
    return whole == value ? std::to_string(static_cast<long long>(value)) : std::to_string(value);
}

}  // namespace

// ---- the plants goal ---------------------------------------------------------

void ChallengeFruitWidget::Deserialize(platform::SceneFields& fields) {
    fields.Ref("progressBar", progressBar);
    fields.Ref("plantsIcon", plantsIcon);
    fields.Ref("plantsLabel", plantsLabel);
    fields.Ref("progressBarBackground", progressBarBackground);
}

void ChallengeFruitWidget::Inject(kernel::DiContainer& container) {
    _colorLibrary = container.TryResolve<kernel::IColorLibrary>();
    if (auto g = container.TryResolve<GameController>()) _gameController = g.get();
}

// Must run before SetAsEnabled or SetAsDisabled, as ChallengeWidget::Refresh does. The first call
// copies the normal colours from the graphics, and a widget already greyed would hand its grey to
// every other one.
void ChallengeFruitWidget::Show() {
    gameObject()->SetActive(true);
    FruitColours& colours = SharedFruitColours();
    if (colours.loaded) return;
    colours.loaded = true;
    if (_colorLibrary) colours.disabled = _colorLibrary->GetAssociatedColor("challengeFruitWidgetDisabled");
    if (auto* i = plantsIcon.Get()) colours.icon = i->color;
    if (auto* l = plantsLabel.Get()) colours.label = l->color;
    if (auto* b = progressBarBackground.Get()) colours.background = b->color;
}

void ChallengeFruitWidget::Hide() { gameObject()->SetActive(false); }

// Besides restoring the look, this sets the flag that lets ChallengeWidget::RefreshProgress move
// the bar.
void ChallengeFruitWidget::SetAsEnabled() {
    isShownAsEnabled = true;
    const FruitColours& colours = SharedFruitColours();
    if (auto* i = plantsIcon.Get()) i->SetMaterial("");
    if (auto* l = plantsLabel.Get()) l->SetColor(colours.label);
    if (auto* b = progressBarBackground.Get()) b->SetColor(colours.background);
}

// The icon is greyed through a material, while the label and the bar background take the shared
// disabled colour. Clearing the flag also stops RefreshProgress from moving the bar.
void ChallengeFruitWidget::SetAsDisabled() {
    isShownAsEnabled = false;
    const FruitColours& colours = SharedFruitColours();
    if (auto* i = plantsIcon.Get()) i->SetMaterial(GameController::GreyscaleUiMaterial(_gameController));
    if (auto* l = plantsLabel.Get()) l->SetColor(colours.disabled);
    if (auto* b = progressBarBackground.Get()) b->SetColor(colours.disabled);
}

// ---- an open challenge -------------------------------------------------------

void ChallengeWidget::Deserialize(platform::SceneFields& fields) {
    InjectedCell::Deserialize(fields);
    fields.Ref("nameLabel", nameLabel);
    fields.Ref("descriptionLabel", descriptionLabel);
    fields.Ref("rankIcon", rankIcon);
    fields.Ref("challengeFruitWidget", challengeFruitWidget);
    fields.Ref("evolutionIcon", evolutionIcon);
    fields.Ref("evolutionUnknown", evolutionUnknown);
    fields.Ref("rewardFrame", rewardFrame);
    fields.Ref("rewardIcon", rewardIcon);
    fields.Ref("rewardLabel", rewardLabel);
    fields.Ref("claimButton", claimButton);
    fields.Ref("disabledClaimButton", disabledClaimButton);
}

void ChallengeWidget::InjectCell(kernel::DiContainer& container) {
    _colorLibrary = container.TryResolve<kernel::IColorLibrary>();
    _assetProvider = container.TryResolve<presentation::IAssetProvider>();
    if (auto provider = container.TryResolve<presentation::MenuProvider>()) _menuProvider = provider.get();
    _questsSystem = container.TryResolve<corebase::QuestsSystem>();
    if (auto g = container.TryResolve<GameController>()) _gameController = g.get();
    if (auto f = container.TryResolve<FarmSystem>()) _farmSystem = f.get();
    _userController = container.TryResolve<server::UserController>();
    _musicSystem = container.TryResolve<presentation::IUISoundPlayer>();
}

// Only stores the quest. Nothing on the cell changes until Show or Refresh runs.
void ChallengeWidget::SetQuestModel(std::shared_ptr<corebase::Quest> quest) { quest_ = std::move(quest); }

std::string ChallengeWidget::ChallengeId() const { return quest_ && quest_->Template ? quest_->Template->id : std::string(); }

// Index 0 is the fruit level and index 1 the number of plants: values {3, 500} ask for 500 plants
// at level 3. A missing quest, template or entry reads as 0.
double ChallengeWidget::Goal(size_t index) const {
    const auto* definition = quest_ ? quest_->Template.get() : nullptr;
    return definition && index < definition->local_goal_values.size() ? definition->local_goal_values[index] : 0;
}

void ChallengeWidget::Show() {
    gameObject()->SetActive(true);
    CellColours& colours = SharedCellColours();
    // The flag is set only once a library was there to ask, so a cell without one leaves the
    // loading to a later cell.
    if (!colours.loaded && _colorLibrary) {
        colours.inProgress = _colorLibrary->GetAssociatedColor("challengeWidgetRewardFrameInProgress");
        colours.completed = _colorLibrary->GetAssociatedColor("challengeWidgetRewardFrameCompleted");
        colours.loaded = true;
    }
    _isClaiming = false;
    // Looked up on each Show because OnDisable drops the reference.
    _mainMenu = FindHud(_menuProvider.Get());
    Refresh();
}

void ChallengeWidget::Hide() { gameObject()->SetActive(false); }

// Full redraw. The order matters: the reward and the button state are settled first, since the
// plants goal at the end depends on whether RefreshProgress found the challenge completed.
void ChallengeWidget::Refresh() {
    if (!quest_ || !quest_->Template) return;
    const int level = static_cast<int>(Goal(0));
    const double plantsGoal = Goal(1);
    FarmModel* farm = _farmSystem ? _farmSystem->GetModel(0) : nullptr;
    // Without a farm the fruit counts as undiscovered. For level 5, a farm that has discovered
    // level 4 hides the name, description and icon, and one at 5 shows them.
    const bool undiscovered = !farm || farm->fruitLevelDiscovered < level;
    if (auto* unknown = evolutionUnknown.Get()) unknown->SetActive(undiscovered);
    if (auto* icon = evolutionIcon.Get()) icon->gameObject()->SetActive(!undiscovered);
    ChallengeFruitWidget* fruit = challengeFruitWidget.Get();
    if (fruit) {
        if (auto* label = fruit->plantsLabel.Get()) label->SetText(DotNumber(plantsGoal));
        // Shown before it is enabled or disabled below, so that the normal colours are captured
        // first.
        fruit->Show();
    }
    const std::string id = ChallengeId();
    if (auto* name = nameLabel.Get())
        name->SetText(undiscovered ? SheetText("UI_EVOLUTION_POPUP_NOT_DISCOVERED_FRUIT_NAME", "UI")
                                   : SheetText(id, "CHALLENGES"));
    if (auto* description = descriptionLabel.Get())
        description->SetText(undiscovered ? "????" : SheetText(id + "_DESC", "CHALLENGES"));
    ShowSprite(rankIcon.Get(), _assetProvider.get(), "icon_emblem_" + std::to_string(quest_->Template->group_tier));
    RefreshReward();
    // Forces RefreshProgress to paint the frame and buttons again. With the old state kept, a cell
    // given another quest would be skipped as already completed or already in progress.
    _buttonState = eButtonState::NONE;
    RefreshProgress();
    const auto* data = _gameController ? _gameController->collaborators().gameStaticModel : nullptr;
    auto farmTemplate = data ? data->GetFarmByTypeIndex(0) : nullptr;
    if (farmTemplate)
        ShowSprite(evolutionIcon.Get(), _assetProvider.get(),
                   farmTemplate->icon + "_evolution_" + std::to_string(level));
    if (!fruit) return;
    auto* bar = fruit->progressBar.Get();
    // A completed challenge shows a full bar even if the farm has since moved to another level.
    if (_buttonState == eButtonState::COMPLETED) {
        fruit->SetAsEnabled();
        if (bar) bar->SetValue(1);
    } else if (farm && farm->dynamicModel->level == level) {
        fruit->SetAsEnabled();
        // Plants on the farm as a share of the goal: 150 of 600 gives 0.25. A goal of zero counts
        // as met and avoids the division.
        if (bar) bar->SetValue(plantsGoal > 0 ? static_cast<float>(farm->plants() / plantsGoal) : 1.0f);
    } else {
        fruit->SetAsDisabled();
        if (bar) bar->SetValue(0);
    }
}

// Needs a quest with a template, which Refresh has checked. A first reward_resource other than
// "none" wins, then local gold, and anything else is paid as infinity seeds. So {"none"} with
// local gold of 5000 becomes GOLD with 5000 on the label.
void ChallengeWidget::RefreshReward() {
    const auto& definition = *quest_->Template;
    std::string label;
    if (!definition.reward_resource.empty() && definition.reward_resource.front() != "none") {
        const std::string& resource = definition.reward_resource.front();
        if (resource == "gems") ShowSprite(rewardIcon.Get(), _assetProvider.get(), "icon_gem");
        if (resource == "ancient_seeds") ShowSprite(rewardIcon.Get(), _assetProvider.get(), "icon_mirellin");
        label = DotNumber(definition.reward_amount.empty() ? 0 : definition.reward_amount.front());
        // GEMS stands for any resource named in reward_resource, ancient seeds included, so those
        // claims lock the gems counter too.
        _rewardType = eRewardType::GEMS;
    } else if (definition.local_reward_resource == "gold") {
        ShowSprite(rewardIcon.Get(), _assetProvider.get(), "icon_gold");
        label = LongNumber(definition.local_reward_amount);
        _rewardType = eRewardType::GOLD;
    } else {
        ShowSprite(rewardIcon.Get(), _assetProvider.get(), "icon_cooking_experience");
        label = DotNumber(definition.local_reward_amount);
        _rewardType = eRewardType::INFINITY_SEEDS;
    }
    if (auto* reward = rewardLabel.Get()) reward->SetText(label);
}

void ChallengeWidget::RefreshProgress() {
    // Completion is final until Refresh clears the state, so repeated calls on a completed cell
    // cost nothing.
    if (_buttonState == eButtonState::COMPLETED || !quest_ || !quest_->Template) return;
    GameModel* model = _gameController ? _gameController->model.get() : nullptr;
    bool completed = false;
    if (model && model->currentLocalChallenges) {
        auto it = model->currentLocalChallenges->find(quest_->Template->group_id);
        // Records are kept by group, so the one found may belong to another quest of the same
        // group; the id has to match as well.
        completed = it != model->currentLocalChallenges->end() && it->second && it->second->id == quest_->Id();
    }
    const CellColours& colours = SharedCellColours();
    if (completed) {
        _buttonState = eButtonState::COMPLETED;
        if (auto* frame = rewardFrame.Get()) frame->SetColor(colours.completed);
        if (auto* on = claimButton.Get()) on->SetActive(true);
        if (auto* off = disabledClaimButton.Get()) off->SetActive(false);
        return;
    }
    // Frame and buttons are painted only on entering this state, while the bar below is updated on
    // every call.
    if (_buttonState != eButtonState::IN_PROGRESS) {
        _buttonState = eButtonState::IN_PROGRESS;
        if (auto* frame = rewardFrame.Get()) frame->SetColor(colours.inProgress);
        if (auto* on = claimButton.Get()) on->SetActive(false);
        if (auto* off = disabledClaimButton.Get()) off->SetActive(true);
    }
    ChallengeFruitWidget* fruit = challengeFruitWidget.Get();
    FarmModel* farm = _farmSystem ? _farmSystem->GetModel(0) : nullptr;
    // The enabled flag dates from the last Refresh, which compared the farm's level with the goal.
    // After a change of level a Refresh is needed before the bar follows the new situation.
    if (fruit && fruit->isShownAsEnabled && farm)
        if (auto* bar = fruit->progressBar.Get())
            bar->SetValue(Goal(1) > 0 ? static_cast<float>(farm->plants() / Goal(1)) : 1.0f);
}

void ChallengeWidget::OnClaimButtonClick() {
    // A second tap during a running claim is ignored, so a counter is locked and a claim sent only
    // once.
    if (_isClaiming || !quest_ || !questGroup_ || !_questsSystem) return;
    _isClaiming = true;
    if (MainMenu* hud = _mainMenu.Get()) {
        // Locked before the claim is sent. Infinity seeds have no counter to lock here.
        if (_rewardType == eRewardType::GOLD) hud->LockMoney();
        if (_rewardType == eRewardType::GEMS) hud->LockGems();
    }
    // The reply may come after the cell is gone, so both callbacks go through this reference
    // instead of a raw this.
    platform::Ref<ChallengeWidget> self = this;
    _questsSystem->Claim(
        questGroup_, quest_,
        [self](server::CallQuestsClaim&) {
            if (auto* cell = self.Get()) cell->OnClaimedOk();
        },
        [self](server::CallQuestsClaim&) {
            if (auto* cell = self.Get()) cell->OnClaimedFail();
        });
}

void ChallengeWidget::OnClaimedOk() {
    _isClaiming = false;
    GameModel* model = _gameController ? _gameController->model.get() : nullptr;
    const auto& definition = *quest_->Template;
    // Dropped before SetNewChallenge is called further down, so the group no longer holds the
    // claimed record when the next challenge is chosen.
    if (model && model->currentLocalChallenges) model->currentLocalChallenges->erase(definition.group_id);
    // Read from the template again because _rewardType does not tell gems from ancient seeds.
    const std::string resource = definition.reward_resource.empty() ? "none" : definition.reward_resource.front();
    const int amount = definition.reward_amount.empty() ? 0 : definition.reward_amount.front();
    const platform::Vector2 origin = ScreenCentreOf(*gameObject());
    if (resource == "gems") {
        // If the flight starts, the counter stays locked here; if it cannot start, the lock is
        // released at once so the counter does not stay frozen.
        if (!StartFlyingReward(_menuProvider.Get(), "FlyingGemsWidget", origin))
            if (MainMenu* hud = _mainMenu.Get()) hud->UnlockGems();
    } else if (resource == "ancient_seeds") {
        // No reward flies: the counter locked at the tap is let go at once.
        if (MainMenu* hud = _mainMenu.Get()) hud->UnlockGems();
        // The balance is taken to include the reward already: 12 held and 5 won passes 5 and the
        // earlier 7. Without a user controller the earlier balance becomes 0.
        const int held = _userController ? _userController->GetResourceAmount("ancient_seeds") : amount;
        if (_gameController) _gameController->ShowArcaneLoading(amount, held - amount);
    } else if (definition.local_reward_resource == "gold") {
        // The money is added directly to the model, before the flight, so the player has it even
        // if no flight starts.
        if (model) model->currentMoney += definition.local_reward_amount;
        if (!StartFlyingReward(_menuProvider.Get(), "FlyingGoldWidget", origin))
            if (MainMenu* hud = _mainMenu.Get()) hud->UnlockMoney();
    } else {
        if (model) model->infinitySeeds += definition.local_reward_amount;
        PlayPooledEffect("FX_SpawnInfinity", origin);
        if (_musicSystem) _musicSystem->PlayUISound("ui_win_resource", "");
    }
    if (_gameController) _gameController->SetNewChallenge();
    if (MainMenu* hud = _mainMenu.Get()) hud->RefreshQuestButton();
    // Called last and from a copy: if the hook disables this cell, OnDisable empties
    // claimCallback_ while the hook is still running.
    if (auto hook = claimCallback_) hook();
}

// The quest and its completion record are left alone, so the player can tap claim again.
void ChallengeWidget::OnClaimedFail() {
    _isClaiming = false;
    UnlockCounter();
}

// The mirror of the locks in OnClaimButtonClick. It relies on _rewardType still being what it was
// at the tap; otherwise the wrong counter would be released.
void ChallengeWidget::UnlockCounter() {
    MainMenu* hud = _mainMenu.Get();
    if (!hud) return;
    if (_rewardType == eRewardType::GOLD) hud->UnlockMoney();
    if (_rewardType == eRewardType::GEMS) hud->UnlockGems();
}

// The unlock has to come first, as it needs both the claiming flag and the HUD reference that are
// cleared below. Group, quest and hook are dropped too, so the owner must set them again before
// the cell is next used.
void ChallengeWidget::OnDisable() {
    if (_isClaiming) UnlockCounter();
    _isClaiming = false;
    questGroup_.reset();
    quest_.reset();
    claimCallback_ = {};
    _mainMenu = nullptr;
}

// ---- a finished challenge group ----------------------------------------------

void CompletedChallengeWidget::Deserialize(platform::SceneFields& fields) {
    InjectedCell::Deserialize(fields);
    fields.Ref("nameLabel", nameLabel);
    fields.Ref("rankIcon", rankIcon);
    fields.Ref("evolutionIcon", evolutionIcon);
}

void CompletedChallengeWidget::InjectCell(kernel::DiContainer& container) {
    _assetProvider = container.TryResolve<presentation::IAssetProvider>();
}

void CompletedChallengeWidget::Show() {
    gameObject()->SetActive(true);
    // SetQuestStaticModel has to come before Show; without a definition the cell appears with its
    // previous content.
    if (!definition_) return;
    if (auto* name = nameLabel.Get()) name->SetText(SheetText(definition_->id, "CHALLENGES"));
    ShowSprite(rankIcon.Get(), _assetProvider.get(), "icon_emblem_" + std::to_string(definition_->group_tier));
    // The first goal value picks the picture: 4 leads to "icon_mirel_evolution_4", and an empty
    // list counts as 0.
    const double goal = definition_->local_goal_values.empty() ? 0 : definition_->local_goal_values.front();
    ShowSprite(evolutionIcon.Get(), _assetProvider.get(), "icon_mirel_evolution_" + FormatGoal(goal));
}

void CompletedChallengeWidget::Hide() { gameObject()->SetActive(false); }

}  // namespace quorvanta
