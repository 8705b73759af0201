#pragma once
// The table from a badge name (the game's own upper-case achievement name) to
// the games service's achievement id of the current platform.
#include <string>
#include <string_view>

namespace quorvanta {

class IBadges {
public:
    virtual ~IBadges() = default;
    // Empty when the badge has no achievement.
    virtual std::string GetBadgeId(std::string_view badgeName) = 0;
};

}  // namespace quorvanta
