/*
 * Hands incoming premium research records to the JSON system's dictionary merge, reports a failed
 * status, and looks records up by template id in the same map.
 */
#include "game/GameDynamicModel.h"

#include "kernel/json/IJsonSystem.h"
#include "platform/Log.h"

namespace quorvanta {

bool GameDynamicModel::SetPremiumResearches(kernel::IJsonSystem& json, const PremiumResearches& incoming) {
    // Nothing is rolled back here after a failure.
    kernel::JsonStatus status = json.PopulateDictionary(premiumResearches_, incoming);
    if (!status) platform::Log::Error("#GameDynamicModel# premium researches not merged: " + status.error());
    return status.ok();
}

std::shared_ptr<ResearchDynamicModel> GameDynamicModel::GetPremiumResearch(const std::string& templateId) const {
    auto it = premiumResearches_.find(templateId);
    return it == premiumResearches_.end() ? nullptr : it->second;
}

}  // namespace quorvanta
