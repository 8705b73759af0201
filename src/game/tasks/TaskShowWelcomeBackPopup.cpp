/*
 * Pays the silo income for the time away and, when it is worth telling, shows it in a popup.
 * DoStart does the payment itself and ShowPopup only presents the figures, so the task completes
 * either directly or once the popup has closed.
 */
#include "game/tasks/TaskShowWelcomeBackPopup.h"

#include "game/model/FarmSystem.h"
#include "game/IGameAccount.h"
#include "kernel/di/DiContainer.h"
#include "game/screens/IGameScreens.h"

namespace quorvanta {

void TaskShowWelcomeBackPopup::Inject(kernel::DiContainer& container) {
    Task::Inject(container);
    if (auto controller = container.TryResolve<GameController>()) gameController = controller.get();
    farmSystem = container.TryResolve<FarmSystem>();
    screens = container.TryResolve<IGameScreens>();
    serverTime = container.TryResolve<kernel::ITimeProvider>();
    account = container.TryResolve<IGameAccount>();
}

bool TaskShowWelcomeBackPopup::IsTutorialRunning() const { return account && account->IsTutorialRunning(); }

void TaskShowWelcomeBackPopup::DoStart() {
    GameController* controller = gameController.Get();
    GameModel* model = controller ? controller->model.get() : nullptr;
    // A negative timestamp counts as no earlier visit: nothing is paid. Zero is accepted.
    if (!model || model->timestamp < 0 || !farmSystem || !serverTime) {
        Complete();
        return;
    }
    const int start = model->timestamp;
    const int end = serverTime->Time();
    const double earned = farmSystem->CalculateSilosMoneyEarned(start, end);
    // Read before the payment, so the popup can show the balance from before it.
    const double oldMoney = model->currentMoney;
    model->AddMoney(earned);
    // The money is already added, so a short absence or a running tutorial suppresses only the
    // popup.
    if (end - start >= MIN_TIME && earned != 0 && !IsTutorialRunning()) {
        StartRoutine(ShowPopup(oldMoney, end - start, earned));
        return;
    }
    Complete();
}

platform::Routine TaskShowWelcomeBackPopup::ShowPopup(double oldMoney, int secondsAway, double earned) {
    co_await platform::NextFrame();
    // Asked again, as the tutorial may have started during the frame just waited.
    IWelcomeBackPopup* popup = !IsTutorialRunning() && screens ? screens->GetWelcomeBackPopup() : nullptr;
    if (popup) {
        popup->SetOldMoney(oldMoney);
        popup->SetTimeLapsed(secondsAway);
        popup->SetMoneyEarned(earned);
        popup->Show();
        auto closed = platform::WaitUntil([popup] { return !popup->isVisible(); });
        co_await closed;
    }
    Complete();
}

}  // namespace quorvanta
