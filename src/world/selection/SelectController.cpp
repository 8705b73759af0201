/*
 * Fills a selectable's kind and indices from scene data, accepting the kind as a number or as one
 * of the names in the table. Fields absent from the data keep the values they had.
 */
#include "world/selection/SelectController.h"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"

namespace quorvanta {
namespace {

// The size must equal the number of entries: a spare one would hold a null name, which the
// comparison in TypeFromName cannot take.
constexpr std::array<std::pair<const char*, SelectController::eType>, 12> kNames{{
    {"CONVEYOR_BELT", SelectController::eType::CONVEYOR_BELT},
    {"LABORATORY", SelectController::eType::LABORATORY},
    {"SILO", SelectController::eType::SILO},
    {"SHIPPING_DEPOT", SelectController::eType::SHIPPING_DEPOT},
    {"KITCHEN", SelectController::eType::KITCHEN},
    {"BIRD", SelectController::eType::BIRD},
    {"PRODUCTION", SelectController::eType::PRODUCTION},
    {"QUEST", SelectController::eType::QUEST},
    {"PRESTIGE", SelectController::eType::PRESTIGE},
    {"NONE", SelectController::eType::NONE},
    {"INVALID", SelectController::eType::INVALID},
    {"IDLE_EVENT", SelectController::eType::IDLE_EVENT},
}};

}  // namespace

// On failure out is left untouched, and Deserialize relies on this to keep the earlier type. The
// match is case-sensitive.
bool SelectController::TypeFromName(const std::string& name, eType& out) {
    for (const auto& [n, t] : kNames)
        if (name == n) {
            out = t;
            return true;
        }
    return false;
}

void SelectController::Deserialize(platform::SceneFields& fields) {
    if (const auto* raw = fields.Raw("selectType")) {
        // The upper bound is the last value of eType and must grow with it. A number outside 0 to
        // 11 falls to the next branch, where the string check comes first so that a non-string is
        // logged and never read as text.
        if (raw->is_number_integer() && raw->get<int>() >= 0 && raw->get<int>() <= 11)
            type = static_cast<eType>(raw->get<int>());
        else if (!raw->is_string() || !TypeFromName(raw->get<std::string>(), type))
            platform::Log::Error("SelectController: unknown selectType " + raw->dump());
    }
    farmTypeIndex = fields.Int("farmTypeIndex", farmTypeIndex);
    elementIndex = fields.Int("elementIndex", elementIndex);
}

}  // namespace quorvanta
