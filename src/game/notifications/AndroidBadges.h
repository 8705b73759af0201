#pragma once
// The Android games service's achievement id of each of the game's 47
// badges. The names are the game's own; the ids the service issued for them
// come from a settings asset, so a build can carry them without a change of
// code:
//
//   content/settings/AndroidBadgesSettings.json
//   {"achievementIds": {"FARM_PLANTS_1": "ORCHARD_ACH_000001", ...}}
//
// The shipped ids are the 18-character ids of this build's registration
// (the local games service takes any id).
//
// A badge whose id is empty or missing in the asset has no achievement
// (GetBadgeId answers empty and the dispatcher drops its reports), and so has
// a name outside the 47.
#include <array>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "game/notifications/IBadges.h"

namespace quorvanta {

class AndroidBadges : public IBadges {
public:
    static constexpr const char* kSettingsAsset = "AndroidBadgesSettings";
    static constexpr size_t kBadgeCount = 47;
    // The game's badges in the order of their numbers (IOSBadges' ids count from 1 along it).
    static const std::array<const char*, kBadgeCount>& BadgeNames();

    // No ids: every badge answers empty.
    AndroidBadges() = default;
    // The ids of the asset's "achievementIds"; a name outside the 47 or an id
    // that is not a text is logged and left out.
    explicit AndroidBadges(const nlohmann::ordered_json& settings);
    // The asset of that name under the content folder; without it (logged), no ids.
    static std::shared_ptr<AndroidBadges> Load(const std::string& contentRoot, const std::string& asset);

    std::string GetBadgeId(std::string_view badgeName) override;

private:
    std::map<std::string, std::string, std::less<>> ids_;
};

}  // namespace quorvanta
