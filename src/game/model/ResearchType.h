#pragma once
// The kinds of research (ResearchStaticModel::eResearchType), apart from the
// research records so that a header naming one includes only this.
#include <array>
#include <string_view>

#include "platform/core/EnumNames.h"

namespace quorvanta {

// What a research raises; each type feeds one value of a farm or of the game.
enum class ResearchType {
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

}  // namespace quorvanta

template <>
struct platform::EnumNames<quorvanta::ResearchType> {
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
