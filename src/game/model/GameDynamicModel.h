#pragma once
// The game's player-state container: the framework's, plus the premium
// researches the account owns (keyed by template id) and the registry of the
// player's statistics. A reply or a load that delivers the key
// "premiumResearches" is merged into the records already held (updated in
// place, new ones added, none removed), so references to them stay valid.
#include <map>
#include <memory>
#include <string>

#include "data/GameDynamicModel.h"
#include "data/Warehouses.h"
#include "game/model/ResearchModel.h"
#include "liveops/clans/Clan.h"
#include "liveops/combatlog/CombatLogSystem.h"

namespace kernel {
class IJsonSystem;
}

namespace quorvanta {

class GameDynamicModel : public corebase::GameDynamicModel<>,
                         public corebase::ICombatLogContainer,
                         public corebase::IClansContainer {
public:
    using Framework = corebase::GameDynamicModel<>;
    using PremiumResearches = std::map<std::string, std::shared_ptr<ResearchDynamicModel>>;

    // Makes new containers for the dependency-injection container.
    class Factory {
    public:
        explicit Factory(std::shared_ptr<kernel::IJsonSystem> json) : json_(std::move(json)) {}
        std::shared_ptr<GameDynamicModel> Create() const { return std::make_shared<GameDynamicModel>(json_); }

    private:
        std::shared_ptr<kernel::IJsonSystem> json_;
    };

    GameDynamicModel() = default;
    explicit GameDynamicModel(std::shared_ptr<kernel::IJsonSystem> json) : Framework(json) {
        combatLog.SetJson(json.get());
        clans.SetJson(json.get());
    }
    explicit GameDynamicModel(kernel::DiContainer& container);

    const PremiumResearches& premiumResearches() const { return premiumResearches_; }
    // Merges the incoming records into the held ones with the JSON service
    // given; false (logged) when a record does not merge.
    bool SetPremiumResearches(kernel::IJsonSystem& json, const PremiumResearches& incoming);
    // The same with the container's own JSON service.
    bool SetPremiumResearches(const PremiumResearches& incoming) { return SetPremiumResearches(Json(), incoming); }
    // The held record of that template, or null.
    std::shared_ptr<ResearchDynamicModel> GetPremiumResearch(const std::string& templateId) const;

    corebase::StatisticsWarehouse& statisticsWarehouse() { return *statisticsWarehouse_; }
    const std::shared_ptr<corebase::StatisticsWarehouse>& statisticsWarehousePtr() const {
        return statisticsWarehouse_;
    }
    // Empties the statistics registry.
    void Init();
    // Registers a statistic for every statistics record whose id is not registered yet.
    void RefreshWarehouses();

    // The first item record, in map order, of that template; null when none.
    Ptr<corebase::ItemDynamicModel> GetItemByTemplateId(const std::string& templateId) const;

    // The player's past fights by id, merged id by id (none removed).
    corebase::MergedMap<Ptr<corebase::CombatLogEntryDynamicModel>> combatLog{"combatLog"};
    std::vector<Ptr<corebase::CombatLogEntryDynamicModel>> CombatLogEntries() const override;
    // The clans the server told of (the player's own and those it found), merged id by id.
    corebase::MergedMap<Ptr<corebase::ClanDynamicModel>> clans{"clans"};
    std::vector<std::string> Clans() const override { return clans.Keys(); }
    Ptr<corebase::ClanDynamicModel> GetClan(const std::string& id) const override {
        return corebase::FindRecord(clans, id);
    }

    template <typename V>
    void Visit(V& v) {
        Framework::Visit(v);
        v("combatLog", combatLog);
        v("clans", clans);
        v.Property(
            "premiumResearches", [this] { return premiumResearches_; },
            [this](PremiumResearches incoming) { SetPremiumResearches(incoming); });
    }

private:
    PremiumResearches premiumResearches_;
    std::shared_ptr<corebase::StatisticsWarehouse> statisticsWarehouse_ =
        std::make_shared<corebase::StatisticsWarehouse>();
};

}  // namespace quorvanta
