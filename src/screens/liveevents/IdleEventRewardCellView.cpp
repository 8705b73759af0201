/*
 * Fills one list cell with a live-event reward and keeps its progress bar current. Show stores the
 * save and passes the reward to RefreshView, which draws the progress first and then the icon and
 * texts. After that RefreshCellView redraws only the progress, using the running game's count.
 * Progress comes from the game model in event mode and from the stored save otherwise, so the cell
 * has to be injected before it is shown.
 */
#include "screens/liveevents/IdleEventRewardCellView.h"

#include <algorithm>
#include <cctype>

#include "game/GameController.h"
#include "game/liveevents/IdleEventStaticModel.h"
#include "game/liveevents/IdleEventSystem.h"
#include "game/model/ExtensionsUtil.h"
#include "game/model/GameStaticModel.h"
#include "game/model/MedalModel.h"
#include "game/save/SaveModel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/text/Localization.h"
#include "platform/ui/Slider.h"
#include "screens/quests/RewardFlights.h"

namespace quorvanta {

namespace {

// The lambda takes an unsigned char because toupper is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

}  // namespace

std::string ShortUnitText(double value) {
    std::string unit;
    std::string text = ExtensionsUtil::ToShortUnit(value, unit);
    return unit.empty() ? text : text + " " + unit;
}

// ---- the badge ---------------------------------------------------------------

void IdleEventRewardView::Deserialize(platform::SceneFields& fields) {
    fields.Ref("icon", _icon);
    fields.Ref("amountLabel", _amountLabel);
}

void IdleEventRewardView::Show(const std::string& sprite) {
    if (auto* amount = _amountLabel.Get()) amount->gameObject()->SetActive(false);
    if (auto* icon = _icon.Get()) icon->SetSprite(sprite);
}

void IdleEventRewardView::Show(const std::string& sprite, const std::string& amountText) {
    if (auto* amount = _amountLabel.Get()) {
        // The overload without an amount switches this label off, so it has to be switched on
        // again here.
        amount->gameObject()->SetActive(true);
        amount->SetText(amountText);
    }
    if (auto* icon = _icon.Get()) icon->SetSprite(sprite);
}

// ---- a reward ----------------------------------------------------------------

void IdleEventRewardCellView::Deserialize(platform::SceneFields& fields) {
    InjectedCell::Deserialize(fields);
    fields.Ref("icon", _icon);
    fields.Ref("checkIcon", _checkIcon);
    fields.Ref("titleLabel", _titleLabel);
    fields.Ref("descLabel", _descLabel);
    fields.Ref("sliderObjective", _sliderObjective);
    fields.Ref("rewardsTransform", _rewardsTransform);
    fields.Ref("objectiveLabel", _objectiveLabel);
}

// The controller and the event system are kept as raw pointers, so they must outlive the cell; the
// asset provider is held by shared pointer. A service that cannot be resolved leaves its pointer
// as it was, null at first.
void IdleEventRewardCellView::InjectCell(kernel::DiContainer& container) {
    _assetProvider = container.TryResolve<presentation::IAssetProvider>();
    if (auto g = container.TryResolve<GameController>()) _gameController = g.get();
    if (auto e = container.TryResolve<IdleEventSystem>()) _idleEventSystem = e.get();
}

bool IdleEventRewardCellView::InEventMode() const {
    return _idleEventSystem && _idleEventSystem->IsIdleEventModeActive();
}

void IdleEventRewardCellView::Show(std::shared_ptr<IdleEventRewardStaticModel> reward, std::shared_ptr<SaveModel> save) {
    // The save has to be stored before RefreshView runs, because RefreshObjective reads it when
    // event mode is off.
    _saveModel = std::move(save);
    gameObject()->SetActive(true);
    RefreshView(std::move(reward));
}

// With a null reward both halves return early, so the cell keeps whatever it showed before.
void IdleEventRewardCellView::RefreshView(std::shared_ptr<IdleEventRewardStaticModel> reward) {
    eventRewardModel = std::move(reward);
    RefreshObjective();
    RefreshReward();
}

void IdleEventRewardCellView::RefreshCellView() {
    // Outside event mode the progress drawn from the save by RefreshObjective is left alone.
    if (!eventRewardModel || !InEventMode()) return;
    GameModel* model = _gameController ? _gameController->model.get() : nullptr;
    if (model) RefreshProgress(model->totalProductSold, eventRewardModel->objective);
}

void IdleEventRewardCellView::RefreshObjective() {
    if (!eventRewardModel) return;
    GameModel* model = _gameController ? _gameController->model.get() : nullptr;
    double current = 0;
    // The running game's count wins in event mode. Without event mode or a model the save is used,
    // and without a save the progress starts at 0.
    if (InEventMode() && model) current = model->totalProductSold;
    else if (_saveModel) current = _saveModel->totalProductSold;
    RefreshProgress(std::min(current, eventRewardModel->objective), eventRewardModel->objective);
}

void IdleEventRewardCellView::RefreshProgress(double current, double objective) {
    // RefreshCellView passes the count uncapped, so it is limited here: 1500 sold against 1000 is
    // drawn as 1000 of 1000.
    current = std::min(current, objective);
    // 250 of 1000 gives 0.25. An objective of zero or less counts as reached, which also avoids
    // dividing by zero.
    fill_ = objective > 0 ? std::clamp(static_cast<float>(current / objective), 0.0f, 1.0f) : 1.0f;
    if (auto* label = _objectiveLabel.Get())
        label->SetText(ShortUnitText(current) + "/" + ShortUnitText(objective));
    if (auto* slider = _sliderObjective.Get()) slider->SetValue(fill_);
    // A capped count equal to the objective divides to exactly 1, so the equality test recognises
    // a reached objective.
    ShowSprite(_checkIcon.Get(), _assetProvider.get(), fill_ == 1.0f ? kCompletedIcon : kIncompleteIcon);
}

// Gems take precedence, then items, and a medal is looked up only when the reward has no gems.
void IdleEventRewardCellView::RefreshReward() {
    if (!eventRewardModel) return;
    const IdleEventRewardStaticModel& reward = *eventRewardModel;
    const GameStaticModel* data = _gameController ? _gameController->collaborators().gameStaticModel : nullptr;
    auto& texts = platform::LocalizationService::Get();
    std::string icon, title;
    if (reward.gems > 0) {
        icon = "icon_inapp_2";
        title = texts.GetFormattedText("UI_GEMS_REWARD", "UI", reward.gems);
    } else if (!reward.hasMedal()) {
        size_t position = 0;  // among the non-empty item ids
        std::vector<int> amounts;
        // Drops the amounts paired with empty item ids, so the rest line up with position below.
        // Items {"", "a"} with amounts {5, 7} leave {7}, and "a" gets 7.
        for (size_t i = 0; i < reward.items_amounts.size(); ++i)
            if (i >= reward.items.size() || !reward.items[i].empty()) amounts.push_back(reward.items_amounts[i]);
        // Each pass overwrites the title, so with several items the last non-empty one is shown.
        // The icon changes only when the booster is found.
        for (const std::string& item : reward.items) {
            if (item.empty()) continue;
            if (auto booster = data ? data->GetBooster(item) : nullptr) icon = booster->icon;
            const int amount = position < amounts.size() ? amounts[position] : 0;
            title = texts.GetFormattedText("UI_" + UpperCase(item) + "_REWARD", "UI", amount);
            ++position;
        }
    } else {
        auto medal = data ? data->GetMedal(reward.medal_id) : nullptr;
        GameModel* model = _gameController ? _gameController->model.get() : nullptr;
        int level = 0;
        if (model)
            for (const MedalModel& owned : model->medals)
                if (owned.templateId() == reward.medal_id) level = owned.level();
        // An owned level of 2, a medal_index of 3 and 1 claimed medal give level 4. If a claim
        // raises both the owned level and the claimed count by one, the result stays 4.
        level += reward.medal_index - (_idleEventSystem ? _idleEventSystem->GetMedalsClaimedInCurrentEvent() : 0);
        if (medal) {
            icon = medal->GetIcon(level);
            title = medal->GetTitleSpecific(level);
        }
    }
    ShowSprite(_icon.Get(), _assetProvider.get(), icon);
    // Written even when no title was found, so a reused cell does not keep the previous reward's
    // title.
    if (auto* label = _titleLabel.Get()) label->SetText(title);
    auto event = data ? data->GetEvent(reward.event_id) : nullptr;
    if (auto* label = _descLabel.Get()) label->SetText(GetObjectiveDescription(&reward, event.get()));
}

// Falls back to the literal text "NULL" when the reward or its event is missing, which includes
// the case of no static data.
std::string IdleEventRewardCellView::GetObjectiveDescription(const IdleEventRewardStaticModel* reward,
                                                             const IdleEventStaticModel* event) const {
    if (!reward || !event) return "NULL";
    return platform::LocalizationService::Get().GetFormattedText(
        "EVENT_OBJECTIVE", "EVENTS", ShortUnitText(reward->objective),
        SheetText(event->product_title, "FRUITS"));
}

}  // namespace quorvanta
