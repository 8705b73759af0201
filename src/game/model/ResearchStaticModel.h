#pragma once
// Researches of the designers' data: farm researches (every farm holds one
// level of each) and premium researches (game-wide), with their tiers.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EnumNames.h"

namespace quorvanta {

struct ResearchStaticModel {
    // What a research raises; each type feeds one value of a farm or of the game.
    enum class eResearchType {
        FRUITS_MULT,
        FRUIT_VALUE_MULT,
        TAP_VALUE_MULT,
        MAX_TAP_VALUE_INCR,
        MAX_PLANTS_MULT,
        RESISTANCE_REGEN_MULT,
        MAX_RESISTANCE,
        PLANTS_INCR_PER_MIN,
        VEHICLE_CAPACITY_MULT,
        MAX_VEHICLES,
        HOLD_TAP_PLANTS,
        PLANTS_PER_MIN_MULT,
        VIDEO_POWER_UP_TIME_INCR,
        MAX_VIDEO_POWER_UP,
        BUILDING_COST_MULT,
        VEHICLE_COST_MULT,
        RESEARCH_COST_MULT,
        SILO_DURATION_INCR,
        PLANTS_PER_MIN_MULT_NOT_PLAYING,
        INFINITY_SEED_BONUS_INCR,
        INFINITY_SEED_EARNED_MULT,
        CROW_REWARD_BONUS_MULT,
        MAX_TAP_VALUE_MULT_IT,
        FRUIT_VALUE_MULT_IT,
        PRO_LICENSE,
        MULTI_FARM_TAP,
        MAX_TYPE,
    };
    static constexpr int kTypeCount = static_cast<int>(eResearchType::MAX_TYPE);

    std::string id;
    eResearchType type = eResearchType::FRUITS_MULT;
    int tier = 1;
    std::string icon;
    int max_level = 0;
    double bonus_per_level = 0;
    std::vector<std::vector<double>> prices;  // one row per farm type index, by the level being bought
    bool show_in_menu = false;
    bool is_in_app = false;
    std::string in_app;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("type", type);
        v("tier", tier);
        v("icon", icon);
        v("max_level", max_level);
        v("bonus_per_level", bonus_per_level);
        v("prices", prices);
        v("show_in_menu", show_in_menu);
        v("is_in_app", is_in_app);
        v("in_app", in_app);
    }
};

struct ResearchTierStaticModel {
    std::string id;
    int required_researches = 0;  // research levels a farm needs before the tier's researches

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("required_researches", required_researches);
    }
};

}  // namespace quorvanta

template <>
struct platform::EnumNames<quorvanta::ResearchStaticModel::eResearchType> {
    static constexpr std::array<std::string_view, 27> names{
        "FRUITS_MULT",
        "FRUIT_VALUE_MULT",
        "TAP_VALUE_MULT",
        "MAX_TAP_VALUE_INCR",
        "MAX_PLANTS_MULT",
        "RESISTANCE_REGEN_MULT",
        "MAX_RESISTANCE",
        "PLANTS_INCR_PER_MIN",
        "VEHICLE_CAPACITY_MULT",
        "MAX_VEHICLES",
        "HOLD_TAP_PLANTS",
        "PLANTS_PER_MIN_MULT",
        "VIDEO_POWER_UP_TIME_INCR",
        "MAX_VIDEO_POWER_UP",
        "BUILDING_COST_MULT",
        "VEHICLE_COST_MULT",
        "RESEARCH_COST_MULT",
        "SILO_DURATION_INCR",
        "PLANTS_PER_MIN_MULT_NOT_PLAYING",
        "INFINITY_SEED_BONUS_INCR",
        "INFINITY_SEED_EARNED_MULT",
        "CROW_REWARD_BONUS_MULT",
        "MAX_TAP_VALUE_MULT_IT",
        "FRUIT_VALUE_MULT_IT",
        "PRO_LICENSE",
        "MULTI_FARM_TAP",
        "MAX_TYPE",
    };
};
