#pragma once
// The game's own static data: farm types, researches and their tiers,
// premium researches, the configuration, boosters, drones, sales, live
// events, medals and event rewards. Each map goes from id to record, in the
// order the data lists them; a later document replaces the entries it names
// with new records, so models built earlier keep the records they were given.
//
// The data is checked when it is applied: a document that lacks a record the
// game cannot run without is refused whole, with an error naming what is
// missing, and the data held before stays.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/BoosterStaticModel.h"
#include "game/DroneStaticModel.h"
#include "game/FarmStaticModel.h"
#include "game/GameConfigStaticModel.h"
#include "game/IdleEventStaticModel.h"
#include "game/MedalModel.h"
#include "game/OrderedMap.h"
#include "game/ResearchStaticModel.h"
#include "game/SaleStaticModel.h"

namespace kernel {
class IJsonSystem;
}

namespace quorvanta {

template <typename T>
using StaticMap = OrderedMap<std::string, std::shared_ptr<T>>;

class GameStaticModel {
public:
    static constexpr const char* kDefaultConfig = "default";
    // Farm type indexes a save can hold (tomato, banana, coconut, watermelon).
    static constexpr int kFarmTypeCount = 4;

    StaticMap<FarmStaticModel> farms;
    StaticMap<ResearchStaticModel> researches;
    StaticMap<ResearchTierStaticModel> researchTiers;
    StaticMap<ResearchStaticModel> premiumResearches;
    StaticMap<GameConfigStaticModel> gameConfig;
    StaticMap<DroneStaticModel> drones;
    StaticMap<SaleInfoStaticModel> salesInfo;
    StaticMap<BoosterStaticModel> boosters;
    StaticMap<SaleStaticModel> sales;
    StaticMap<IdleEventStaticModel> events;
    StaticMap<MedalStaticModel> medals;
    StaticMap<IdleEventRewardStaticModel> eventRewards;
    StaticMap<SaleTierStaticModel> saleTiers;

    // Id lists: the keys of one map, in order.
    std::vector<std::string> Farms() const { return farms.Keys(); }
    std::vector<std::string> Researches() const { return researches.Keys(); }
    std::vector<std::string> ResearchTiers() const { return researchTiers.Keys(); }
    std::vector<std::string> PremiumResearches() const { return premiumResearches.Keys(); }
    std::vector<std::string> GameConfig() const { return gameConfig.Keys(); }
    std::vector<std::string> SalesInfo() const { return salesInfo.Keys(); }
    std::vector<std::string> Boosters() const { return boosters.Keys(); }
    std::vector<std::string> Sales() const { return sales.Keys(); }
    std::vector<std::string> Events() const { return events.Keys(); }
    std::vector<std::string> Medals() const { return medals.Keys(); }
    std::vector<std::string> EventRewards() const { return eventRewards.Keys(); }
    std::vector<std::string> SaleTiers() const { return saleTiers.Keys(); }

    // The record under the id, or null (nothing is reported).
    std::shared_ptr<FarmStaticModel> GetFarm(const std::string& id) const { return Find(farms, id); }
    std::shared_ptr<ResearchStaticModel> GetResearch(const std::string& id) const { return Find(researches, id); }
    std::shared_ptr<ResearchTierStaticModel> GetResearchTier(const std::string& id) const {
        return Find(researchTiers, id);
    }
    std::shared_ptr<ResearchStaticModel> GetPremiumResearch(const std::string& id) const {
        return Find(premiumResearches, id);
    }
    std::shared_ptr<DroneStaticModel> GetDrone(const std::string& id) const { return Find(drones, id); }
    std::shared_ptr<SaleInfoStaticModel> GetSaleInfo(const std::string& id) const { return Find(salesInfo, id); }
    std::shared_ptr<BoosterStaticModel> GetBooster(const std::string& id) const { return Find(boosters, id); }
    std::shared_ptr<BoosterStaticModel> GetBooster(BoosterStaticModel::eBoosterId id) const {
        return Find(boosters, std::string(platform::EnumName(id)));
    }
    std::shared_ptr<SaleStaticModel> GetSale(const std::string& id) const { return Find(sales, id); }
    std::shared_ptr<IdleEventStaticModel> GetEvent(const std::string& id) const { return Find(events, id); }
    std::shared_ptr<MedalStaticModel> GetMedal(const std::string& id) const { return Find(medals, id); }
    std::shared_ptr<IdleEventRewardStaticModel> GetEventReward(const std::string& id) const {
        return Find(eventRewards, id);
    }
    std::shared_ptr<SaleTierStaticModel> GetSaleTier(const std::string& id) const { return Find(saleTiers, id); }

    // The first farm type, in order, of that type index; null when none.
    std::shared_ptr<FarmStaticModel> GetFarmByTypeIndex(int typeIndex) const;
    // The configuration "default" (the checked data always holds it).
    std::shared_ptr<GameConfigStaticModel> GetGameConfig() const { return Find(gameConfig, kDefaultConfig); }

    // What the data lacks for the game to run, one description per missing
    // record, in a fixed order; empty when nothing is missing.
    std::vector<std::string> FindMissingRecords() const;

    // Applies a game-data document ({"gameData": {...}}) by the populate
    // rules, checks the result and keeps it only when nothing is missing. A
    // refused document is logged with what was wrong and changes nothing.
    bool Apply(kernel::IJsonSystem& json, std::string_view document);
    bool ApplyTree(kernel::IJsonSystem& json, const nlohmann::ordered_json& document);

    template <typename V>
    void Visit(V& v) {
        v("farms", farms);
        v("researches", researches);
        v("researchTiers", researchTiers);
        v("premiumResearches", premiumResearches);
        v("gameConfig", gameConfig);
        v("drones", drones);
        v("salesInfo", salesInfo);
        v("boosters", boosters);
        v("sales", sales);
        v("events", events);
        v("medals", medals);
        v("eventRewards", eventRewards);
        v("saleTiers", saleTiers);
    }

private:
    template <typename T>
    static std::shared_ptr<T> Find(const StaticMap<T>& map, const std::string& id) {
        auto it = map.find(id);
        return it == map.end() ? nullptr : it->second;
    }
    bool Accept(GameStaticModel&& candidate, const std::string& readError);
};

}  // namespace quorvanta
