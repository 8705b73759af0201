#pragma once
// The game scene's start-up step that pays what the farms earned while the
// player was away: from the last save's server time to now, capped by what
// the silos hold. Away at least MIN_TIME seconds, with money earned and no
// tutorial running, it shows the loaded "WelcomeBackPopup" one frame later
// and completes when the popup is no longer visible; otherwise it completes
// at once (the money is paid all the same).
#include <memory>

#include "game/GameController.h"
#include "kernel/ITimeProvider.h"
#include "kernel/tasks/Task.h"
#include "platform/core/Routine.h"

namespace quorvanta {

class FarmSystem;
class IGameAccount;
class IGameScreens;

class TaskShowWelcomeBackPopup : public kernel::Task {
public:
    static constexpr int MIN_TIME = 120;

    platform::Ref<GameController> gameController;
    std::shared_ptr<FarmSystem> farmSystem;
    std::shared_ptr<IGameScreens> screens;
    std::shared_ptr<kernel::ITimeProvider> serverTime;
    std::shared_ptr<IGameAccount> account;

    void Inject(kernel::DiContainer& container) override;
    void DoStart() override;

private:
    platform::Routine ShowPopup(double oldMoney, int secondsAway, double earned);
    bool IsTutorialRunning() const;
};

}  // namespace quorvanta
