/*
 * Builds a table from badge name to achievement id out of the settings JSON and answers lookups
 * from it. Load reads the asset and hands it to the constructor, which checks each entry against
 * BadgeNames before storing it. A bad entry is logged and skipped on its own, so the rest still
 * load. After construction the table is only read.
 */
#include "game/notifications/AndroidBadges.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/assets/Content.h"
#include "platform/core/Log.h"

namespace quorvanta {

const std::array<const char*, AndroidBadges::kBadgeCount>& AndroidBadges::BadgeNames() {
    // The list must fill kBadgeCount exactly: a surplus name does not compile, but a shortfall
    // leaves null pointers at the end, which the constructor's search would turn into string
    // views. The order matters too, since IOSBadges numbers its ids along it.
    static const std::array<const char*, kBadgeCount> names = {
        "FARM_PLANTS_1",  "RESEARCH_AMOUNT", "BIRD_CATCH",      "INFINITY_SEEDS",  "FARM_TIER_1",   "FARM_TIER_2",
        "FARM_TIER_3",    "FARM_TIER_4",     "FARM_TIER_5",     "FARM_TIER_6",     "FARM_TIER_7",   "FARM_TIER_8",
        "FARM_TIER_9",    "FARM_TIER_10",    "FARM_TIER_11",    "FARM_TIER_ALL",   "FARM_PLANTS_2", "FARM_PLANTS_3",
        "FARM_PLANTS_4",  "FARM_PLANTS_5",   "FARM_PLANTS_6",   "FARM_PLANTS_7",   "CASH_MONEY_1",  "CASH_MONEY_2",
        "CASH_MONEY_3",   "CASH_MONEY_4",    "CASH_MONEY_5",    "CASH_MONEY_6",    "TOMATO_1",      "TOMATO_2",
        "TOMATO_3",       "TOMATO_4",        "TOMATO_5",        "TOMATO_7",        "TOMATO_9",      "BANANA_2",
        "BANANA_4",       "BANANA_7",        "BANANA_10",       "BANANA_FARM",     "COCONUT_FARM",  "WATERMELON_FARM",
        "TOMATO_MAX",     "BANANA_MAX",      "COCONUT_MAX",     "WATERMELON_MAX",  "FRUITS_MAX"};
    return names;
}

AndroidBadges::AndroidBadges(const nlohmann::ordered_json& settings) {
    auto ids = settings.find("achievementIds");
    // A missing key is accepted without a log entry and leaves the table empty, unlike a key of
    // the wrong type.
    if (ids == settings.end()) return;
    if (!ids->is_object()) {
        platform::Log::Error("#Badges# \"achievementIds\" is not an object; no badge has an achievement");
        return;
    }
    const auto& names = BadgeNames();
    for (const auto& [name, id] : ids->items()) {
        if (std::find(names.begin(), names.end(), std::string_view(name)) == names.end()) {
            platform::Log::Error("#Badges# " + name + " is not a badge of the game; its id is left out");
            continue;
        }
        if (!id.is_string()) {
            platform::Log::Error("#Badges# the id of " + name + " is not a text; the badge has no achievement");
            continue;
        }
        ids_[name] = id.get<std::string>();
    }
}

std::shared_ptr<AndroidBadges> AndroidBadges::Load(const std::string& contentRoot, const std::string& asset) {
    auto json = platform::Content::ReadSettings(contentRoot, asset);
    // The result is never null, so a caller needs no check when the asset cannot be read.
    return json ? std::make_shared<AndroidBadges>(*json) : std::make_shared<AndroidBadges>();
}

std::string AndroidBadges::GetBadgeId(std::string_view badgeName) {
    // The map's transparent std::less<> lets it search by string view without building a temporary
    // string.
    auto it = ids_.find(badgeName);
    return it == ids_.end() ? std::string() : it->second;
}

}  // namespace quorvanta
