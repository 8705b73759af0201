#pragma once
// The game's own static data: farm types, researches and their tiers,
// premium researches, the configuration, boosters, drones, sales, live
// events, medals and event rewards, held beside the framework's definitions
// in one container. Each map goes from id to record, in the order the data
// lists them; a later document replaces the entries it names with new
// records, so models built earlier keep the records they were given.
//
// The data is checked whenever a document is read into the container (a
// login reply, the cached or packaged bundle, Apply): the game's maps are
// read into a staged copy first, and a document that leaves out a record the
// game cannot run without is refused whole, with an error naming what is
// missing; the data held before stays, the framework's maps too.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameStaticModel.h"
#include "game/liveevents/IdleEventStaticModel.h"
#include "game/model/BoosterStaticModel.h"
#include "game/model/DroneStaticModel.h"
#include "game/model/FarmStaticModel.h"
#include "game/model/GameConfigStaticModel.h"
#include "game/model/MedalModel.h"
#include "game/model/ResearchStaticModel.h"
#include "game/model/SaleStaticModel.h"

namespace kernel {
class IJsonSystem;
}

namespace quorvanta {

template <typename T>
using GameMap = corebase::StaticMap<std::shared_ptr<T>>;

// The game's thirteen maps. Copying one copies the maps, sharing the records:
// that is how a document is staged and checked before it is kept.
struct GameStaticData {
    static constexpr const char* kDefaultConfig = "default";
    // Farm type indexes a save can hold (tomato, banana, coconut, watermelon).
    static constexpr int kFarmTypeCount = 4;

    GameMap<FarmStaticModel> farms{"farms"};
    GameMap<ResearchStaticModel> researches{"researches"};
    GameMap<ResearchTierStaticModel> researchTiers{"researchTiers"};
    GameMap<ResearchStaticModel> premiumResearches{"premiumResearches"};
    GameMap<GameConfigStaticModel> gameConfig{"gameConfig"};
    GameMap<DroneStaticModel> drones{"drones"};
    GameMap<SaleInfoStaticModel> salesInfo{"salesInfo"};
    GameMap<BoosterStaticModel> boosters{"boosters"};
    GameMap<SaleStaticModel> sales{"sales"};
    GameMap<IdleEventStaticModel> events{"events"};
    GameMap<MedalStaticModel> medals{"medals"};
    GameMap<IdleEventRewardStaticModel> eventRewards{"eventRewards"};
    GameMap<SaleTierStaticModel> saleTiers{"saleTiers"};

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

    void ClearGameData();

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
    static std::shared_ptr<T> Find(const GameMap<T>& map, const std::string& id) {
        return corebase::FindRecord(map, id);
    }
};

class GameStaticModel : public corebase::GameStaticModel<>, public GameStaticData {
public:
    using Framework = corebase::GameStaticModel<>;
    using Framework::Framework;

    // Applies a game-data document ({"gameData": {...}}) by the populate
    // rules. A refused document is logged with what was wrong and changes nothing.
    bool Apply(kernel::IJsonSystem& json, std::string_view document);
    bool ApplyTree(kernel::IJsonSystem& json, const nlohmann::ordered_json& document);

    // The framework's maps and the game's.
    void Clear() override;

    template <typename V>
    void Visit(V& v) {
        Framework::Visit(v);
        GameStaticData::Visit(v);
    }

    // How the JSON service reads a container object: both parts checked, the
    // game's maps staged and checked for missing records, then the
    // framework's maps read and the staged maps kept. Without a target it
    // only checks that the object reads.
    static bool ReadChecked(kernel::JsonNode node, GameStaticModel* target, kernel::JsonReadContext& ctx);
};

}  // namespace quorvanta

namespace kernel {

template <>
struct JsonCodec<quorvanta::GameStaticModel> {
    static void Write(JsonWriter& w, const quorvanta::GameStaticModel& model, JsonWriteContext& ctx) {
        w.BeginObject();
        JsonWriteVisitor v{w, ctx};
        const_cast<quorvanta::GameStaticModel&>(model).Visit(v);  // writing never changes the data
        w.EndObject();
    }
    static bool Read(JsonNode n, quorvanta::GameStaticModel* target, JsonReadContext& ctx) {
        return quorvanta::GameStaticModel::ReadChecked(n, target, ctx);
    }
};

}  // namespace kernel
