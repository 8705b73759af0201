/*
 * Turns the two JSON lists of spots into ActionInfo records, using the same reader for both.
 * Action names are matched against a fixed table, and object references are filled in through
 * callbacks.
 */
#include "world/map/LaboratoryStaticModel.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"

namespace quorvanta {

namespace {

using eAction = LaboratoryStaticModel::eTYPE_SCIENTIST_ACTTION;

// Matching is exact and case-sensitive, and "MAX" is not in the table, so it also reads as IDLE.
eAction ActionFromName(const std::string& name) {
    static const std::pair<const char*, eAction> names[] = {
        {"IDLE", eAction::IDLE}, {"BOARD", eAction::BOARD}, {"PC", eAction::PC}, {"MICRO", eAction::MICRO}};
    for (const auto& [n, a] : names)
        if (name == n) return a;
    platform::Log::Warning("#Laboratory# unknown scientist action '" + name + "', taken as IDLE");
    return eAction::IDLE;
}

void ReadList(platform::SceneFields& fields, const char* key, std::vector<LaboratoryStaticModel::ActionInfo>& out) {
    const auto* list = fields.Raw(key);
    if (!list || !list->is_array()) return;
    // The list gets its full size first because the callbacks below write to out[i]; resizing it
    // before they have run would break them.
    out.assign(list->size(), {});
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& entry = (*list)[i];
        // A malformed entry keeps its default record, so later spots keep their indexes.
        if (!entry.is_object()) continue;
        // The default covers a missing key only; a key that is present must hold a string.
        out[i].action = ActionFromName(entry.value("action", std::string("IDLE")));
        out[i].animationName = entry.value("animationName", std::string());
        if (auto p = entry.find("position"); p != entry.end() && p->is_string())
            fields.Reference(p->get<std::string>(), [&out, i](platform::GameObject* o) { out[i].position = o; });
    }
}

}  // namespace

void LaboratoryStaticModel::Deserialize(platform::SceneFields& fields) {
    ReadList(fields, "positions", positions);
    ReadList(fields, "positionsScientist2", positionsScientist2);
}

}  // namespace quorvanta
