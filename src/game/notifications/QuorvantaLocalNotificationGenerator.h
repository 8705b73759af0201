#pragma once
// The game's local notifications: the daily-reward reminder, the moment the
// silos are full, the end of the video power-up and, over all farms, the
// earliest moments at which stored plants fill the crops, a robot load and a
// truck load. Proposed in that order; the scheduler applies the quiet hours.
//
// Every delay is measured on server time, the daily reward's too: it is due
// at 00:01 UTC of the server's next day.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/GameSettings.h"
#include "kernel/ITimeProvider.h"
#include "kernel/notifications/LocalPushNotificationApi.h"
#include "platform/scene/Object.h"

namespace quorvanta {

class GameController;
class GameStaticModel;

class QuorvantaLocalNotificationGenerator : public kernel::LocalPushNotificationGenerator {
public:
    struct Proposal {
        std::string key;  // also its tracking type
        int delay = 0;    // seconds
        bool operator==(const Proposal&) const = default;
    };

    std::shared_ptr<GameStaticModel> gameStaticModel;
    std::shared_ptr<corebase::GameSettings> gameSettings;
    std::shared_ptr<kernel::ITimeProvider> serverTime;
    // The game scene's controller; looked up in the loaded scenes when not set.
    platform::Ref<GameController> gameController;

    void Inject(kernel::DiContainer& container) override;
    Notifications GenerateNotifications() override;

    // The proposals in order; none without a game controller, the static
    // model, its game configuration or the game model.
    std::optional<std::vector<Proposal>> ProposeNotifications();
    kernel::PendingNotification CreateNotification(const std::string& key, int delay, const std::string& trackingType);

    // Seconds from now to 00:01 UTC of the next day.
    static int DailyRewardDelay(int now);

private:
    GameController* FindController();
};

}  // namespace quorvanta
