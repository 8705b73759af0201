/*
 * Lists the player's medals in a recycling scroll list, each drawn as locked or achieved by its
 * level. Opening the popup runs Refresh, which makes the scroller copy the medals from the game
 * model and reload its list. The list then asks for sizes and cells, and each cell is filled from
 * a medal and the event it belongs to. The copies are dropped when the closing animation ends, so
 * a change in the model shows only after another Refresh.
 */
#include "screens/quests/MedalsPopup.h"

#include <algorithm>

#include "game/GameController.h"
#include "game/liveevents/IdleEventStaticModel.h"
#include "game/model/GameStaticModel.h"
#include "game/model/MedalModel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/text/Localization.h"
#include "screens/quests/RewardFlights.h"

namespace quorvanta {

namespace {

constexpr const char* kEvents = "EVENTS";

}  // namespace

// ---- a medal -----------------------------------------------------------------

void MedalCellView::Deserialize(platform::SceneFields& fields) {
    InjectedCell::Deserialize(fields);
    fields.Ref("icon", _icon);
    fields.Ref("nameLabel", _nameLabel);
    fields.Ref("descriptionLabel", _descriptionLabel);
    fields.Ref("levelLabel", _levelLabel);
    fields.Ref("bonusDescLabel", _bonusDescLabel);
    fields.RefList("bonusLabels", _bonusLabels);
    fields.RefList("checkObjects", _checkObjects);
    fields.Ref("objectivesParent", _objectivesParent);
    fields.Ref("levelParent", _levelParent);
}

void MedalCellView::InjectCell(kernel::DiContainer& container) {
    _assetProvider = container.TryResolve<presentation::IAssetProvider>();
}

void MedalCellView::Show(const MedalModel& medal, const IdleEventStaticModel& event) {
    gameObject()->SetActive(true);
    // Level 0 means not yet earned. Cells are reused, so each of the two views has to set every
    // part that the other one switches.
    if (medal.level() == 0) SetViewAsLocked(medal, event);
    else SetViewAsAchieved(medal, event);
}

void MedalCellView::SetViewAsLocked(const MedalModel& medal, const IdleEventStaticModel& event) {
    ShowSprite(_icon.Get(), _assetProvider.get(), "icon_medal_locked");
    if (auto* name = _nameLabel.Get()) name->SetText(SheetText(medal.templateId(), kEvents));
    // The event title is translated first, then put in lower case, and only then placed into the
    // locked sentence.
    if (auto* description = _descriptionLabel.Get())
        description->SetText(SheetText("MEDAL_DESCRIPTION_LOCKED", kEvents, LowerCase(SheetText(event.title, kEvents))));
    if (auto* o = _objectivesParent.Get()) o->SetActive(false);
    if (auto* o = _levelParent.Get()) o->SetActive(false);
    if (auto* l = _bonusDescLabel.Get()) l->gameObject()->SetActive(false);
}

std::string MedalCellView::GetDescriptionAchievement(const IdleEventStaticModel& event) const {
    return platform::LocalizationService::Get().GetFormattedText("MEDAL_DESCRIPTION_ACHIEVEMENT", kEvents,
                                                                  SheetText(event.product_title, "FRUITS"),
                                                                  SheetText(event.title, kEvents));
}

// Switches on again what SetViewAsLocked turned off: the bonus description, the objectives and the
// level. Unlike the locked view it reads the medal's static model, for the icon and the bonus
// text.
void MedalCellView::SetViewAsAchieved(const MedalModel& medal, const IdleEventStaticModel& event) {
    if (auto* name = _nameLabel.Get()) name->SetText(SheetText(medal.templateId(), kEvents));
    if (auto* bonus = _bonusDescLabel.Get()) {
        bonus->SetText(SheetText(medal.staticModel->GetShortImprovementKey(), kEvents));
        bonus->gameObject()->SetActive(true);
    }
    if (auto* description = _descriptionLabel.Get()) description->SetText(GetDescriptionAchievement(event));
    ShowSprite(_icon.Get(), _assetProvider.get(), medal.staticModel->GetIcon(medal.level()));
    if (auto* level = _levelLabel.Get()) level->SetText(std::to_string(medal.level()));
    SetMedalValues(medal);
    if (auto* o = _objectivesParent.Get()) o->SetActive(true);
    if (auto* o = _levelParent.Get()) o->SetActive(true);
}

void MedalCellView::SetMedalValues(const MedalModel& medal) {
    const auto& values = medal.staticModel->improvement_values;
    // There are up to three rows to mark, so a level above 3 still marks the third.
    const int reached = std::clamp(medal.level(), 0, 3);
    // The value of the medal's own level (level L is value L - 1).
    const float current = values.empty() ? 0.0f
                                         : values[static_cast<size_t>(std::clamp(medal.level() - 1, 0,
                                                                                 static_cast<int>(values.size()) - 1))];
    // With values 0.1, 0.2, 0.3, 0.4, 0.5 and a medal of level 5, rows 1 and 2 show their own 10
    // and 20, while row 3 is marked and shows the medal's current 50 instead of 30. At level 2 the
    // marked row 2 shows 20, which is its own value. A row without a value shows 0.
    for (size_t i = 0; i < _bonusLabels.size(); ++i) {
        const bool marked = static_cast<int>(i) + 1 == reached;
        const float own = i < values.size() ? values[i] : 0.0f;
        const float shown = (marked ? current : own) * 100;
        if (auto* label = _bonusLabels[i].Get())
            label->SetText(platform::LocalizationService::Get().GetFormattedText(
                "MEDAL_LEVEL_" + std::to_string(i + 1), kEvents, shown));
        // Only the reached row is checked, not the ones below it. There may be fewer check objects
        // than labels.
        if (i < _checkObjects.size())
            if (auto* check = _checkObjects[i].Get()) check->SetActive(marked);
    }
}

// ---- the list ----------------------------------------------------------------

void MedalsScroller::Deserialize(platform::SceneFields& fields) {
    fields.Ref("list", list);
    fields.Ref("medalCell", medalCell);
}

void MedalsScroller::Inject(kernel::DiContainer& container) {
    if (auto g = container.TryResolve<GameController>()) _gameController = g.get();
    _container = &container;
}

void MedalsScroller::Show() {
    // The copies are made before the reload, because the count, sizes and cells are all answered
    // from this list. Without a model it stays empty.
    dataList_.clear();
    GameModel* model = _gameController ? _gameController->model.get() : nullptr;
    if (model)
        for (const auto& medal : model->medals) dataList_.push_back(std::make_shared<MedalModel>(medal));
    gameObject()->SetActive(true);
    if (auto* scroll = list.Get()) {
        // The position is read before the reload and passed back to it, so a Refresh while the
        // popup is open does not jump to the top.
        const float at = scroll->NormalizedScrollPosition();
        scroll->SetDelegate(this);
        scroll->ReloadData(at);
    }
}

void MedalsScroller::Hide() {
    gameObject()->SetActive(false);
    dataList_.clear();
}

float MedalsScroller::GetCellViewSize(platform::UiScrollList&, int dataIndex) {
    // This test has to agree with the one in MedalCellView::Show, or a cell would get the height
    // of the other view. An index out of range counts as locked.
    const bool achieved = dataIndex >= 0 && dataIndex < static_cast<int>(dataList_.size()) &&
                          dataList_[static_cast<size_t>(dataIndex)]->level() > 0;
    return achieved ? kAchievedSize : kLockedSize;
}

platform::UiScrollCell* MedalsScroller::GetCellView(platform::UiScrollList& scroll, int dataIndex, int cellIndex) {
    auto* cell = TakeCell(scroll, medalCell.Get(), dataIndex, cellIndex, _container);
    if (!cell) return nullptr;
    if (dataIndex < 0 || dataIndex >= static_cast<int>(dataList_.size())) return cell;
    const MedalModel& medal = *dataList_[static_cast<size_t>(dataIndex)];
    const auto* data = _gameController ? _gameController->collaborators().gameStaticModel : nullptr;
    // The medal knows its event only by id, so the event is looked up in the static data for each
    // cell. Without it the cell is returned but not filled.
    auto event = data ? data->GetEvent(medal.staticModel->event_id) : nullptr;
    if (event) cell->Show(medal, *event);
    return cell;
}

// ---- the popup ---------------------------------------------------------------

void MedalsPopup::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicPopup::Deserialize(fields);
    fields.Ref("medalsScroller", medalsScroller);
}

void MedalsPopup::OnPopupInAnimationStart() {
    QuorvantaBasicPopup::OnPopupInAnimationStart();
    Refresh();
}

void MedalsPopup::Refresh() {
    // Show doubles as the refresh: it can be called on an open list and rebuilds it from the
    // model.
    if (auto* scroller = medalsScroller.Get()) scroller->Show();
}

void MedalsPopup::OnOutAnimationFinish() {
    QuorvantaBasicPopup::OnOutAnimationFinish();
    // The medals are cleared only after the animation, so the rows stay filled while the popup
    // moves out.
    if (auto* scroller = medalsScroller.Get()) scroller->Hide();
}

}  // namespace quorvanta
