#pragma once
// The boosters' ids (BoosterStaticModel::eBoosterId), apart from the booster
// record so that a header naming one includes only this.
#include <array>
#include <string_view>

#include "platform/core/EnumNames.h"

namespace quorvanta {

enum class BoosterId { BOLT_2, BOLT_4, BOLT_50, ULTRA_QEV, MANY_BIRD, TIME_MACHINE, EVENT_100, MAX_TYPE };

}  // namespace quorvanta

template <>
struct platform::EnumNames<quorvanta::BoosterId> {
    static constexpr std::array<std::string_view, 8> names{"BOLT_2",    "BOLT_4",       "BOLT_50",   "ULTRA_QEV",
                                                           "MANY_BIRD", "TIME_MACHINE", "EVENT_100", "MAX_TYPE"};
};
