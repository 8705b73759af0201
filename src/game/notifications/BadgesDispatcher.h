#pragma once
// Sends achievement unlocks (100 percent) and increments to the platform's
// games service. Reports are dropped while the player is not signed in or
// when the badge has no achievement id; the service's answer is only logged.
#include <string_view>

#include "game/notifications/IBadges.h"
#include "platform/device/GamesService.h"

namespace quorvanta {

class BadgesDispatcher {
public:
    BadgesDispatcher(IBadges& badges, platform::IGamesService& gamesService)
        : badges_(badges), gamesService_(gamesService) {}

    void UnlockAchievement(std::string_view gameBadgeID);
    // requiredBadgeSteps is the achievement's total; the service knows it already.
    void IncrementAchievement(std::string_view gameBadgeID, int badgeSteps, int requiredBadgeSteps);
    // "#Test# Badge" + name + " True" or " False".
    static void Log(bool success, std::string_view badgeName);

private:
    IBadges& badges_;
    platform::IGamesService& gamesService_;
};

}  // namespace quorvanta
