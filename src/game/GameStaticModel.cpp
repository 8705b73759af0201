/*
 * Merges a game-data document into a copy of the current data, checks the copy and puts it in
 * place of the current data only when it passes. The text and tree entry points differ just in how
 * they read the document, and both end in Accept. Accept turns down a read error first and then
 * anything FindMissingRecords lists. Because the check runs on the merged copy, a partial document
 * passes when the records it leaves out are already held.
 */
#include "game/GameStaticModel.h"

#include <nlohmann/json.hpp>

#include "kernel/json/IJsonSystem.h"
#include "platform/Log.h"

namespace quorvanta {

namespace {

// The document's form: the container sits under "gameData".
struct GameDataDocument {
    GameStaticModel gameData;
    template <typename V>
    void Visit(V& v) {
        v("gameData", gameData);
    }
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Looks only for empty tables, not for tables of unequal length, and adds one message per empty
// table instead of stopping at the first. A farm "x" without crop prices gives: entries of
// crop_prices in the farm "x".
void CheckFarm(const FarmStaticModel& farm, std::vector<std::string>& missing) {
    struct Table {
        const char* name;
        bool empty;
    } tables[] = {
        {"fruit_values", farm.fruit_values.empty()},
        {"discover_prices", farm.discover_prices.empty()},
        {"evolve_prices", farm.evolve_prices.empty()},
        {"plants_per_farmer", farm.plants_per_farmer.empty()},
        {"crop_max_plants", farm.crop_max_plants.empty()},
        {"crop_prices", farm.crop_prices.empty()},
        {"vehicle_max_fruits", farm.vehicle_max_fruits.empty()},
        {"vehicle_prices", farm.vehicle_prices.empty()},
        {"truck_max_boxes", farm.truck_max_boxes.empty()},
        {"truck_prices", farm.truck_prices.empty()},
    };
    for (const auto& t : tables)
        if (t.empty) missing.push_back("entries of " + std::string(t.name) + " in the farm " + Quoted(farm.id));
}

// The rows of prices are indexed by farm type index, so each type needs its own row with at least
// one entry. With a typeCount of 4 and three filled rows, index 3 is reported.
void CheckResearch(const ResearchStaticModel& research, int typeCount, std::vector<std::string>& missing) {
    if (research.tier < 1) missing.push_back("a tier of 1 or more for the research " + Quoted(research.id));
    for (int i = 0; i < typeCount; ++i) {
        const auto row = static_cast<size_t>(i);
        // The size test must come first, since it keeps the index inside prices when rows are
        // absent.
        if (row >= research.prices.size() || research.prices[row].empty())
            missing.push_back("prices for farm type index " + std::to_string(i) + " in the research " +
                              Quoted(research.id));
    }
}

}  // namespace

std::shared_ptr<FarmStaticModel> GameStaticModel::GetFarmByTypeIndex(int typeIndex) const {
    // Walks the farms in data order and skips null records, so when two farms share a type index
    // the earlier one is returned.
    for (const auto& [id, farm] : farms)
        if (farm && farm->type_index == typeIndex) return farm;
    return nullptr;
}

std::vector<std::string> GameStaticModel::FindMissingRecords() const {
    std::vector<std::string> missing;
    if (auto config = GetGameConfig(); !config) {
        missing.push_back("the configuration " + Quoted(kDefaultConfig));
    } else if (!(config->prestige_earned_divider > 0) || !(config->prestige_earned_exponent > 0)) {
        // The test is written as !(value > 0) so that a NaN is refused too; value <= 0 would let
        // it through.
        missing.push_back("a prestige_earned_divider and a prestige_earned_exponent above 0 in the configuration " +
                          Quoted(kDefaultConfig));
    }
    for (auto id : {BoosterStaticModel::eBoosterId::BOLT_2, BoosterStaticModel::eBoosterId::BOLT_4,
                    BoosterStaticModel::eBoosterId::BOLT_50, BoosterStaticModel::eBoosterId::EVENT_100})
        if (!GetBooster(id)) missing.push_back("the booster " + Quoted(platform::EnumName(id)));
    for (const char* id : {"BLACK", "GOLD"})
        if (!GetDrone(id)) missing.push_back("the drone " + Quoted(id));
    // Demands a farm for each index from 0 to kFarmTypeCount - 1; farms with other indexes are
    // allowed.
    for (int i = 0; i < kFarmTypeCount; ++i)
        if (!GetFarmByTypeIndex(i)) missing.push_back("a farm of type index " + std::to_string(i));
    // Null records are passed over here; if one leaves a type index without a farm, the loop above
    // has reported it.
    for (const auto& [id, farm] : farms)
        if (farm) CheckFarm(*farm, missing);
    // Events name their farm by id, and GetFarm also gives null for an id whose record is null, so
    // both cases are reported.
    for (const auto& [id, event] : events)
        if (event && !GetFarm(event->farm_id))
            missing.push_back("the farm " + Quoted(event->farm_id) + " of the event " + Quoted(id));
    for (const auto& [id, research] : researches)
        if (research) CheckResearch(*research, kFarmTypeCount, missing);
    return missing;
}

bool GameStaticModel::Apply(kernel::IJsonSystem& json, std::string_view document) {
    // The copy shares its records with the current data through shared pointers, and reading into
    // it leaves the maps of this object as they are.
    GameDataDocument candidate{*this};
    kernel::JsonStatus status = json.PopulateObject(document, candidate);
    // An empty error text is how Accept is told that the document was read.
    return Accept(std::move(candidate.gameData), status ? std::string() : status.error());
}

bool GameStaticModel::ApplyTree(kernel::IJsonSystem& json, const nlohmann::ordered_json& document) {
    GameDataDocument candidate{*this};
    kernel::JsonStatus status = json.PopulateTree(document, candidate);
    return Accept(std::move(candidate.gameData), status ? std::string() : status.error());
}

bool GameStaticModel::Accept(GameStaticModel&& candidate, const std::string& readError) {
    // Checked before the records, because a failed read can leave the candidate half filled and
    // its missing records would then mislead.
    if (!readError.empty()) {
        platform::Log::Error("#GameData# game data refused, it does not read: " + readError);
        return false;
    }
    std::vector<std::string> missing = candidate.FindMissingRecords();
    if (!missing.empty()) {
        std::string text;
        // Joins the messages with "; " so that one log line names everything missing.
        for (const auto& m : missing) text += (text.empty() ? "" : "; ") + m;
        platform::Log::Error("#GameData# game data refused, missing: " + text);
        return false;
    }
    *this = std::move(candidate);
    return true;
}

}  // namespace quorvanta
