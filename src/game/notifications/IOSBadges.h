#pragma once
// The iOS games service's achievement ids: "ZUN_AC_" followed by the badge's
// number, its place in the game's list of 47 badges from 1 (FARM_PLANTS_1 is
// ZUN_AC_1, FARM_TIER_1 ZUN_AC_5, FRUITS_MAX ZUN_AC_47). A name outside the
// list has no id. The Android build binds AndroidBadges; this table is the
// other platform's.
#include <string>
#include <string_view>

#include "game/notifications/IBadges.h"

namespace quorvanta {

class IOSBadges : public IBadges {
public:
    std::string GetBadgeId(std::string_view badgeName) override;
};

}  // namespace quorvanta
