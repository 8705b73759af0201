#pragma once
// The platform's games service as the badges use it, and the table from a
// badge name to the service's achievement id.
#include <functional>
#include <string>
#include <string_view>

namespace quorvanta {

class IBadges {
public:
    virtual ~IBadges() = default;
    // Empty when the badge has no achievement.
    virtual std::string GetBadgeId(std::string_view badgeName) = 0;
};

class IGamesService {
public:
    virtual ~IGamesService() = default;
    virtual bool IsSignedIn() const = 0;
    // The answer comes later, through the callback.
    virtual void ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> done) = 0;
    virtual void IncrementAchievement(const std::string& achievementId, int steps, std::function<void(bool)> done) = 0;
};

}  // namespace quorvanta
