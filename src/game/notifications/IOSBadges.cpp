/*
 * Derives the id from the name's position in the list AndroidBadges supplies, so reordering that
 * list changes ids.
 */
#include "game/notifications/IOSBadges.h"

#include "game/notifications/AndroidBadges.h"

namespace quorvanta {

std::string IOSBadges::GetBadgeId(std::string_view badgeName) {
    const auto& names = AndroidBadges::BadgeNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (badgeName == names[i]) return "ZUN_AC_" + std::to_string(i + 1);
    return {};
}

}  // namespace quorvanta
