#pragma once
// The save slot: the game or the live-event game. Everything held per slot
// is indexed by it.
#include <array>
#include <string_view>

#include "platform/core/EnumNames.h"

namespace quorvanta {

enum class SaveType { Normal = 0, Event = 1 };

}  // namespace quorvanta

template <>
struct platform::EnumNames<quorvanta::SaveType> {
    static constexpr std::array<std::string_view, 2> names{"Normal", "Event"};
};
