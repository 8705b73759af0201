// The HUD's quest button and bubble, the challenge notification, the sale
// buttons and the live-event layout.
#include "game/GameController.h"
#include "game/quests/IGameQuests.h"
#include "game/liveevents/IIdleEventSystem.h"
#include "game/model/FarmSystem.h"
#include "game/model/GameDynamicModel.h"
#include "game/model/GameStaticModel.h"
#include "platform/text/Localization.h"
#include "screens/hud/MainMenu.h"

namespace quorvanta {

namespace {

std::string UiText(const char* key) { return platform::LocalizationService::Get().GetText(key, "UI"); }

}  // namespace

// Forgetting the recorded mode makes the next refresh count as a change, so a notification can be
// raised again even when the state is the same as before.
void MainMenu::RefreshNewQuestButton() {
    _questMode = eQuestMode::NONE;
    RefreshQuestButton();
}

// Challenges are considered only when there is no complete quest to show, that is, when either of
// the two quest pointers is null.
void MainMenu::RefreshQuestButton() {
    GameModel* model = _gameController ? _gameController->model.get() : nullptr;
    if (!model) return;
    if (!model->currentLocalQuest || !model->currentQuest) {
        RefreshChallengeButton();
        return;
    }
    const auto& goals = model->currentQuest->LocalGoalValues();
    // Just the first goal value counts. An empty list gives a goal of 0, which a progress of 0
    // already meets, so such a quest shows as completed.
    const double goal = goals.empty() ? 0 : goals.front();
    const double progress = model->currentLocalQuest->progressValue;
    QuestSign* sign = GetQuestSign();
    QuestInfoWidget* bubble = questInfoWidget.Get();
    // Reaching the goal exactly is enough: with a goal of 10, a progress of 10 is completed and 9
    // is still pending.
    if (goal <= progress) {
        if (sign) sign->SetQuestAsCompleted();
        if (_questMode != eQuestMode::COMPLETED && !TutorialRunning() && bubble)
            bubble->ShowInfo(UiText("UI_MAIN_MENU_QUEST_DIALOG_COMPLETED"), Shared().questCompletedSprite);
        return;
    }
    if (sign) sign->SetQuestAsPending();
    if (_questMode != eQuestMode::IN_PROGRESS && !TutorialRunning() && bubble)
        bubble->ShowInfo(UiText("UI_MAIN_MENU_QUEST_DIALOG_IN_PROGRESS"), Shared().questProgressSprite);
}

// Uses the controller and model unchecked, so a caller must have tested them, as
// RefreshQuestButton does. The mode works as a latch: once it matches the current state, further
// calls return early and neither the sign nor the notification is touched.
void MainMenu::RefreshChallengeButton() {
    GameModel& model = *_gameController->model;
    QuestSign* sign = GetQuestSign();
    if (model.currentLocalChallenges && !model.currentLocalChallenges->empty()) {
        if (_questMode == eQuestMode::COMPLETED) return;
        // Recorded before the tutorial check, so a notification withheld during the tutorial is
        // not raised by later calls until the mode changes or is reset.
        _questMode = eQuestMode::COMPLETED;
        if (sign) sign->SetQuestAsCompleted();
        if (TutorialRunning()) return;
        const auto& first = *model.currentLocalChallenges->begin();
        // The tier comes from the first entry in the container's order; an entry without a
        // challenge counts as tier 0.
        const int tier = first.second ? first.second->tier : 0;
        if (auto* banner = challengeNotificationMenu.Get()) {
            banner->SetModel(tier);
            return;
        }
        _screens.Open<presentation::BasicMenu>(
            kChallengeNotificationMenu, [tier](presentation::BasicMenu& menu) { menu.SetModel(tier); },
            "as completed (tier " + std::to_string(tier) + ")");
        return;
    }
    if (_questMode == eQuestMode::IN_PROGRESS) return;
    _questMode = eQuestMode::IN_PROGRESS;
    if (auto* image = questImage.Get()) image->SetSprite(kNewMissionSprite);
    if (sign) sign->SetQuestAsPending();
    if (TutorialRunning() || !_challengesGroup || _challengesGroup->QuestIds().empty()) return;
    if (auto* banner = challengeNotificationMenu.Get()) {
        // An empty value tells the menu that challenges are available, whereas the completed case
        // passes an int tier.
        banner->SetModel(std::any());
        return;
    }
    _screens.Open<presentation::BasicMenu>(kChallengeNotificationMenu, {}, "as available");
}

// Returns sales in the order the dynamic model lists their ids, at most limit of them, and none if
// either model is absent.
std::vector<std::shared_ptr<corebase::SaleDynamicModel>> MainMenu::RunningSales(size_t limit) const {
    std::vector<std::shared_ptr<corebase::SaleDynamicModel>> running;
    if (!_gameDynamicModel || !_gameStaticModel) return running;
    const int now = _serverTime ? _serverTime->Time() : 0;
    const bool eventMode = _idleEventSystem && _idleEventSystem->IsIdleEventModeActive();
    // Without an event system the HUD counts as being in the normal scene, so ordinary sales still
    // run and event sales do not.
    const bool normalMode = !_idleEventSystem || _idleEventSystem->IsNormalSceneModeActive();
    for (const std::string& id : _gameDynamicModel->Sales()) {
        if (running.size() >= limit) break;
        auto sale = _gameDynamicModel->GetSale(id);
        if (!sale || !_gameStaticModel->GetSaleInfo(sale->id)) continue;
        if (sale->only_event ? !eventMode : !normalMode) continue;
        // The start is inclusive and the end exclusive: a sale from 100 to 200 runs at 100 and 199
        // but not at 200.
        if (!(sale->start_time <= now && now < sale->end_time)) continue;
        running.push_back(sale);
    }
    return running;
}

void MainMenu::CheckSale() {
    if (saleButtonWidgets.empty()) return;
    size_t next = 0;
    const bool mainTutorialShown = _userModel && _userModel->wasMainTutorialShownThisSession;
    if (!TutorialRunning() && !mainTutorialShown && Online())
        for (const auto& sale : RunningSales(saleButtonWidgets.size())) {
            if (auto* button = saleButtonWidgets[next].Get()) {
                // The sale must be set before Show, which uses it to look up the icon and to run
                // the countdown.
                button->SetSaleDynamicModel(sale);
                button->Show();
            }
            // The slot is used up even if its widget reference is empty, so sales and slots stay
            // matched by position.
            ++next;
        }
    // Hides the slots left over: with three buttons and one sale, next is 1 and the last two go.
    // When sales are barred, next is still 0 and all of them go.
    for (; next < saleButtonWidgets.size(); ++next)
        if (auto* button = saleButtonWidgets[next].Get()) button->Hide();
}

void MainMenu::OnSalesButtonClick() {
    // Asked again at click time, so a sale that ended since the last refresh opens nothing.
    auto running = RunningSales(1);
    if (running.empty()) return;
    auto sale = running.front();
    _screens.Open<presentation::BasicMenu>(
        SaleButtonWidget::kSalePopup, [sale](presentation::BasicMenu& popup) { popup.SetModel(sale); },
        "for the sale " + sale->id);
}

void MainMenu::SetIdleEventButtons() {
    const bool eventMode = _idleEventSystem && _idleEventSystem->IsIdleEventModeActive();
    if (QuestSign* sign = GetQuestSign()) sign->gameObject()->SetActive(!eventMode);
    if (auto* o = moneyEarningsGroup.Get()) o->SetActive(!eventMode);
    if (auto* o = sweetsEarningsGroup.Get()) o->SetActive(eventMode);
    if (eventMode) {
        auto event = _idleEventSystem->GetCurrentIdleEvent();
        auto* icon = sweetsEarningIcon.Get();
        if (event && icon) {
            // If no sprite resource is found, the event's icon string itself serves as the sprite
            // name.
            auto* sprite = _assetProvider ? _assetProvider->ProvideResourceByName<platform::Sprite>(event->icon) : nullptr;
            icon->SetSprite(sprite ? sprite->name() : event->icon);
        }
    }
    // Depends on there being a current event, not on the mode, so the button can also show in the
    // normal scene.
    if (auto* button = idleEventButton.Get())
        button->SetActive(_idleEventSystem && _idleEventSystem->GetCurrentIdleEvent() != nullptr);
    if (auto* medals = medalsButton.Get()) {
        GameModel* model = _gameController ? _gameController->model.get() : nullptr;
        FarmModel* first = _farmSystem ? _farmSystem->GetModel(0) : nullptr;
        // Outside event mode the medals stay hidden until the player has prestiged once or the
        // first farm has risen above level 0.
        medals->SetActive(eventMode || (model && model->prestigeDoneCount > 0) || (first && first->dynamicModel->level > 0));
    }
}

}  // namespace quorvanta
