/*
 * Keeps the player's premium researches and statistics registry in step with the delivered
 * records. Premium researches pass through the JSON service's merge, and its status decides the
 * result. The registry is filled on demand: Init empties it and RefreshWarehouses fills it from
 * the statistics records, so a record that arrives later stays unregistered until the next
 * refresh.
 */
#include "game/model/GameDynamicModel.h"

#include "kernel/di/DiContainer.h"
#include "kernel/json/IJsonSystem.h"
#include "platform/core/Log.h"

namespace quorvanta {

bool GameDynamicModel::SetPremiumResearches(kernel::IJsonSystem& json, const PremiumResearches& incoming) {
    kernel::JsonStatus status = json.PopulateDictionary(premiumResearches_, incoming);
    if (!status) platform::Log::Error("#GameDynamicModel# premium researches not merged: " + status.error());
    return status.ok();
}

std::shared_ptr<ResearchDynamicModel> GameDynamicModel::GetPremiumResearch(const std::string& templateId) const {
    auto it = premiumResearches_.find(templateId);
    return it == premiumResearches_.end() ? nullptr : it->second;
}

void GameDynamicModel::Init() { statisticsWarehouse_->Clear(); }

// Ids already registered are skipped, so a statistic handed out earlier stays the registered one;
// null records are passed over and can be registered by a later call.
void GameDynamicModel::RefreshWarehouses() {
    for (const auto& [id, record] : statistics)
        if (record && !statisticsWarehouse_->Find(std::string_view(id)))
            statisticsWarehouse_->Register(id, std::make_shared<corebase::Statistic>(record));
}

GameDynamicModel::Ptr<corebase::ItemDynamicModel> GameDynamicModel::GetItemByTemplateId(
    const std::string& templateId) const {
    for (const auto& [id, item] : items)
        if (item && item->templateId == templateId) return item;
    return nullptr;
}

GameDynamicModel::GameDynamicModel(kernel::DiContainer& container)
    : GameDynamicModel(container.Resolve<kernel::IJsonSystem>()) {}

std::vector<GameDynamicModel::Ptr<corebase::CombatLogEntryDynamicModel>> GameDynamicModel::CombatLogEntries() const {
    std::vector<Ptr<corebase::CombatLogEntryDynamicModel>> all;
    for (const auto& [id, record] : combatLog)
        if (record) all.push_back(record);
    return all;
}

}  // namespace quorvanta
