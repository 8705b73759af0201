/*
 * Passes badge reports on to the games service under the service's own ids. Both report methods
 * take the same path: drop the report unless the player is authenticated, translate the name
 * through the badges table, drop it if the id is empty, then send. Dropped reports are neither
 * queued nor logged.
 */
#include "game/notifications/BadgesDispatcher.h"

#include <string>

#include "platform/core/Log.h"

namespace quorvanta {

void BadgesDispatcher::UnlockAchievement(std::string_view gameBadgeID) {
    if (!gamesService_.IsAuthenticated()) return;
    std::string id = badges_.GetBadgeId(gameBadgeID);
    if (id.empty()) return;
    // The callback owns a copy of the name, because the view's text may be gone when the reply
    // comes. It captures no dispatcher either.
    gamesService_.ReportProgress(id, 100, [name = std::string(gameBadgeID)](bool success) { Log(success, name); });
}

// The required step count is ignored; only the steps given are sent.
void BadgesDispatcher::IncrementAchievement(std::string_view gameBadgeID, int badgeSteps, int /*requiredBadgeSteps*/) {
    if (!gamesService_.IsAuthenticated()) return;
    std::string id = badges_.GetBadgeId(gameBadgeID);
    if (id.empty()) return;
    gamesService_.IncrementAchievement(id, badgeSteps,
                                       [name = std::string(gameBadgeID)](bool success) { Log(success, name); });
}

void BadgesDispatcher::Log(bool success, std::string_view badgeName) {
    platform::Log::Info("#Test# Badge" + std::string(badgeName) + " " + (success ? "True" : "False"));
}

}  // namespace quorvanta
