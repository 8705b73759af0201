/*
 * Runs the popup that shows the current event's rewards and lets the player change mode. When the
 * opening animation starts it subscribes to the clock's second and then fills the list, header and
 * footer. Each later second refreshes just the visible cells, the timer and the buttons. The
 * scroller hands out cells on demand from its own reward list and save, and drops both once the
 * closing animation has ended.
 */
#include "screens/liveevents/IdleEventRewardsPopup.h"

#include "game/GameController.h"
#include "game/liveevents/IdleEventStaticModel.h"
#include "game/liveevents/IdleEventSystem.h"
#include "game/model/FarmSystem.h"
#include "game/model/GameStaticModel.h"
#include "game/model/MedalModel.h"
#include "game/save/SaveModel.h"
#include "kernel/extensions/TimeSpanExtensions.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/text/CompositeFormat.h"
#include "platform/text/Localization.h"
#include "screens/liveevents/IdleEventRewardCellView.h"
#include "screens/quests/RewardFlights.h"

namespace quorvanta {

namespace {

using SecondElapsed = server::ServerTimeController::SecondElapsedEvent;
// The footer presents the medal at this fixed level, whatever level the player owns.
constexpr int kMedalLevelShown = 3;

void SetShown(platform::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// ---- the list ----------------------------------------------------------------

void IdleEventRewardsScroller::Deserialize(platform::SceneFields& fields) {
    fields.Ref("list", list);
    fields.Ref("eventRewardCell", eventRewardCell);
}

// The container pointer is kept because GetCellView passes it to TakeCell each time a cell is
// requested. The scroller does not own it, so the container has to outlive the scroller.
void IdleEventRewardsScroller::Inject(kernel::DiContainer& container) {
    if (auto e = container.TryResolve<IdleEventSystem>()) _idleEventSystem = e.get();
    _container = &container;
}

void IdleEventRewardsScroller::Show(const std::string& eventId) {
    dataList = _idleEventSystem ? _idleEventSystem->GetIdleEventRewardsForEvent(eventId)
                                : std::vector<std::shared_ptr<IdleEventRewardStaticModel>>{};
    // An event that is not active yet has no save here. Its cells then draw zero progress unless
    // event mode supplies a running count.
    _saveModel = _idleEventSystem && _idleEventSystem->IsIdleEventActive() ? _idleEventSystem->GetActiveEventSaveModel()
                                                                           : nullptr;
    gameObject()->SetActive(true);
    if (auto* scroll = list.Get()) {
        // The position is read before the reload and handed back to it, so showing the list again
        // keeps the player's place. The delegate must be set, and dataList filled, before
        // ReloadData, since the delegate supplies the number, size and content of the cells.
        const float at = scroll->NormalizedScrollPosition();
        scroll->SetDelegate(this);
        scroll->ReloadData(at);
    }
}

// Releases this object's hold on the rewards and the save. The list is not reloaded here, and the
// range check in GetCellView covers a request that arrives after dataList is emptied.
void IdleEventRewardsScroller::Hide() {
    gameObject()->SetActive(false);
    dataList.clear();
    _saveModel.reset();
}

// Visible cells are enough, because a cell scrolled in later is drawn in full by Show in
// GetCellView.
void IdleEventRewardsScroller::RefreshRewards() {
    if (auto* scroll = list.Get())
        for (platform::UiScrollCell* cell : scroll->VisibleCells()) cell->RefreshCellView();
}

platform::UiScrollCell* IdleEventRewardsScroller::GetCellView(platform::UiScrollList& scroll, int dataIndex,
                                                              int cellIndex) {
    auto* cell = TakeCell(scroll, eventRewardCell.Get(), dataIndex, cellIndex, _container);
    if (!cell) return nullptr;
    // An index outside dataList still returns the cell, but without new content.
    if (dataIndex >= 0 && dataIndex < static_cast<int>(dataList.size()))
        cell->Show(dataList[static_cast<size_t>(dataIndex)], _saveModel);
    return cell;
}

// ---- the popup ---------------------------------------------------------------

void IdleEventRewardsPopup::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicPopup::Deserialize(fields);
    fields.Ref("rewardsScroller", _rewardsScroller);
    fields.Ref("iconProduct", _iconProduct);
    fields.Ref("descLabel", _descLabel);
    fields.Ref("titleLabel", _titleLabel);
    fields.Ref("medalDescLabel", _medalDescLabel);
    fields.Ref("medalTitleLabel", _medalTitleLabel);
    fields.Ref("medalIcon", _medalIcon);
    fields.Ref("timerLabel", _timerLabel);
    fields.Ref("accessEventButton", _accessEventButton);
    fields.Ref("accessNormalButton", _accessNormalButton);
    fields.Ref("accessDisabledButton", _accessDisabledButton);
    fields.Ref("accessEventButtonLabel", _accessEventButtonLabel);
    fields.Ref("productValueLabel", _productValueLabel);
}

void IdleEventRewardsPopup::Inject(kernel::DiContainer& container) {
    QuorvantaBasicPopup::Inject(container);
    if (auto g = container.TryResolve<GameController>()) _gameStaticModel = g->collaborators().gameStaticModel;
    // Runs after the controller lookup on purpose of order: a GameStaticModel found directly in
    // the container replaces the one taken from the controller, which then serves only as the
    // fallback.
    if (auto d = container.TryResolve<GameStaticModel>()) _gameStaticModel = d.get();
    if (auto f = container.TryResolve<FarmSystem>()) _farmSystem = f.get();
    if (auto e = container.TryResolve<IdleEventSystem>()) _eventSystem = e.get();
    _assetProvider = container.TryResolve<presentation::IAssetProvider>();
    _messageBus = container.TryResolve<kernel::IMessageBusGlobalSubscriber>();
}

// Without a bus nothing is subscribed and the flag stays false, so the countdown is drawn only by
// SetContent.
void IdleEventRewardsPopup::Subscribe() {
    if (!_messageBus) return;
    // Never two handlers: an earlier subscription of the same handler goes first.
    _messageBus->UnSubscribe<SecondElapsed, &IdleEventRewardsPopup::OnSecondElapsed>(this);
    _messageBus->Subscribe<SecondElapsed, &IdleEventRewardsPopup::OnSecondElapsed>(this);
    subscribed_ = true;
}

// Can run twice, once when the closing animation ends and again from OnDestroy, so it does not
// depend on a subscription being present.
void IdleEventRewardsPopup::Unsubscribe() {
    if (_messageBus) _messageBus->UnSubscribe<SecondElapsed, &IdleEventRewardsPopup::OnSecondElapsed>(this);
    subscribed_ = false;
}

void IdleEventRewardsPopup::OnPopupInAnimationStart() {
    QuorvantaBasicPopup::OnPopupInAnimationStart();
    Subscribe();
    SetContent();
}

// The subscription lasts until the closing animation is over, so the timer keeps counting while
// the popup animates out.
void IdleEventRewardsPopup::OnOutAnimationFinish() {
    QuorvantaBasicPopup::OnOutAnimationFinish();
    Unsubscribe();
    if (auto* scroller = _rewardsScroller.Get()) scroller->Hide();
}

void IdleEventRewardsPopup::SetContent() {
    auto event = _eventSystem ? _eventSystem->GetCurrentIdleEvent() : nullptr;
    if (!event) {
        platform::Log::Info("#IDLE EVENT# No event ready to show. Popup shouldn't be enabled");
        // With no current event, a player still in event mode is sent back to normal mode and the
        // popup is not hidden from here. In normal mode the popup hides itself.
        if (_eventSystem && _eventSystem->IsIdleEventModeActive()) _eventSystem->EnterNormalMode();
        else Hide();
        return;
    }
    if (auto* scroller = _rewardsScroller.Get()) scroller->Show(event->id);
    SetHeader(*event);
    SetFooter(*event);
}

void IdleEventRewardsPopup::SetHeader(const IdleEventStaticModel& event) {
    if (auto* label = _titleLabel.Get()) label->SetText(SheetText(event.title, "EVENTS"));
    if (auto* label = _descLabel.Get()) label->SetText(SheetText(event.description, "EVENTS"));
    ShowSprite(_iconProduct.Get(), _assetProvider.get(), event.icon);
    auto farm = _gameStaticModel ? _gameStaticModel->GetFarm(event.farm_id) : nullptr;
    // initial_evolution is an index into the farm's fruit_values, so five values accept 0 to 4.
    // Outside that range, or without a farm, the label keeps its earlier text.
    if (farm && event.initial_evolution >= 0 && event.initial_evolution < static_cast<int>(farm->fruit_values.size()))
        if (auto* label = _productValueLabel.Get())
            label->SetText(platform::ArgText(farm->fruit_values[static_cast<size_t>(event.initial_evolution)]));
}

void IdleEventRewardsPopup::SetFooter(const IdleEventStaticModel& event) {
    // Without a medal template the medal's widgets stay as they were, while the buttons and the
    // timer are still set.
    if (auto medal = _eventSystem ? _eventSystem->GetMedalTemplateForEvent(event.id) : nullptr) {
        if (auto* label = _medalDescLabel.Get()) label->SetText(medal->GetImprovementDescription(kMedalLevelShown));
        ShowSprite(_medalIcon.Get(), _assetProvider.get(), medal->GetIcon(kMedalLevelShown));
        if (auto* label = _medalTitleLabel.Get()) label->SetText(medal->GetTitle());
    }
    SetButtons();
    SetTimer();
}

// Exactly one button is shown: the normal-mode one during an active event in event mode, the event
// one during an active event in normal mode, and the disabled one whenever the event is not
// active, whatever the mode.
void IdleEventRewardsPopup::SetButtons() {
    const bool active = _eventSystem && _eventSystem->IsIdleEventActive();
    const bool eventMode = _eventSystem && _eventSystem->IsIdleEventModeActive();
    SetShown(_accessNormalButton.Get(), active && eventMode);
    SetShown(_accessEventButton.Get(), active && !eventMode);
    SetShown(_accessDisabledButton.Get(), !active);
}

void IdleEventRewardsPopup::SetTimer() {
    auto* label = _timerLabel.Get();
    if (!label || !_eventSystem) return;
    const bool active = _eventSystem->IsIdleEventActive();
    // The same label serves two countdowns: to the end of an active event, or to the start of one
    // that is only announced.
    const platform::TimeSpan left = active ? _eventSystem->GetTimeLeftForCurrentActiveEvent()
                                           : _eventSystem->GetTimeLeftForCurrentActiveEventForAd();
    auto& texts = platform::LocalizationService::Get();
    // Zero or negative time shows the completed text in both cases, so a negative countdown is
    // never displayed.
    if (left.TotalSeconds() > 0)
        label->SetText(texts.GetFormattedText(active ? "UI_ENDS_IN" : "UI_STARTS_IN", "UI",
                                              kernel::TimeSpanExtensions::ToShortReadableTime(left, 2)));
    else
        label->SetText(texts.GetText("UI_EVENT_COMPLETED", "UI"));
}

void IdleEventRewardsPopup::RefreshRewards() {
    if (auto* scroller = _rewardsScroller.Get()) scroller->RefreshRewards();
}

// The event can start or end while the popup is open, so the buttons are worked out again along
// with the timer. The header and the set of rewards are not rebuilt here.
void IdleEventRewardsPopup::OnSecondElapsed(const SecondElapsed&) {
    RefreshRewards();
    SetTimer();
    SetButtons();
}

void IdleEventRewardsPopup::OnEnterEventButtonClick() {
    // The buttons are refreshed only once a second, so the event may have ended since the button
    // was drawn; the state is checked again before entering.
    if (_eventSystem && _eventSystem->IsIdleEventActive()) _eventSystem->EnterIdleEventMode();
}

// Needs no active event, so a player can leave event mode even after the event has ended.
void IdleEventRewardsPopup::OnEnterNormalButtonClick() {
    if (_eventSystem) _eventSystem->EnterNormalMode();
}

}  // namespace quorvanta
