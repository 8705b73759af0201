/*
 * Reads game-data documents into the static container and lets one in only when the result is
 * complete. Apply and ApplyTree wrap the container in a small document object; the codec of its
 * member hands the node to ReadChecked, which stages the game's maps, runs FindMissingRecords on
 * them and then commits. Missing records are logged in ReadChecked and other read errors in
 * LogRefusal, so the two share one message prefix.
 */
#include "game/model/GameStaticModel.h"

#include <nlohmann/json.hpp>

#include "kernel/json/IJsonSystem.h"
#include "platform/core/Log.h"

namespace quorvanta {

namespace {

// LogRefusal searches errors for this text to recognise a refusal that is already logged, so
// ReadChecked has to build its error from the same constant.
constexpr std::string_view kRefusedMissing = "game data refused, missing: ";

// The document's form: the container sits under "gameData". The member only
// points at the container it is read into.
struct ContainerMember {
    GameStaticModel* model = nullptr;
};

struct GameDataDocument {
    ContainerMember gameData;
    template <typename V>
    void Visit(V& v) {
        v("gameData", gameData);
    }
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Adds one entry per empty table, so a farm without crop_prices and truck_prices yields two. Only
// emptiness is tested, not the length or the values.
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

// The prices are rows by farm type index, and each index below typeCount needs a row with at least
// one price. With typeCount 4 and two filled rows, indexes 2 and 3 are both reported.
void CheckResearch(const ResearchStaticModel& research, int typeCount, std::vector<std::string>& missing) {
    if (research.tier < 1) missing.push_back("a tier of 1 or more for the research " + Quoted(research.id));
    for (int i = 0; i < typeCount; ++i) {
        const auto row = static_cast<size_t>(i);
        if (row >= research.prices.size() || research.prices[row].empty())
            missing.push_back("prices for farm type index " + std::to_string(i) + " in the research " +
                              Quoted(research.id));
    }
}

}  // namespace

}  // namespace quorvanta

namespace kernel {

// Stands ahead of Apply and ApplyTree because a specialization has to be declared before the code
// that would instantiate the template. It passes the pointed-at container on, so the document
// object never holds a container of its own.
template <>
struct JsonCodec<quorvanta::ContainerMember> {
    static void Write(JsonWriter& w, const quorvanta::ContainerMember& m, JsonWriteContext& ctx) {
        if (m.model)
            JsonCodec<quorvanta::GameStaticModel>::Write(w, *m.model, ctx);
        else
            w.Null();
    }
    static bool Read(JsonNode n, quorvanta::ContainerMember* target, JsonReadContext& ctx) {
        return quorvanta::GameStaticModel::ReadChecked(n, target ? target->model : nullptr, ctx);
    }
};

}  // namespace kernel

namespace quorvanta {

std::shared_ptr<FarmStaticModel> GameStaticData::GetFarmByTypeIndex(int typeIndex) const {
    for (const auto& [id, farm] : farms)
        if (farm && farm->type_index == typeIndex) return farm;
    return nullptr;
}

std::vector<std::string> GameStaticData::FindMissingRecords() const {
    std::vector<std::string> missing;
    if (auto config = GetGameConfig(); !config) {
        missing.push_back("the configuration " + Quoted(kDefaultConfig));
    } else if (!(config->prestige_earned_divider > 0) || !(config->prestige_earned_exponent > 0)) {
        // The negated comparisons also catch NaN, which a test for 0 or less would let through.
        missing.push_back("a prestige_earned_divider and a prestige_earned_exponent above 0 in the configuration " +
                          Quoted(kDefaultConfig));
    }
    for (auto id : {BoosterStaticModel::eBoosterId::BOLT_2, BoosterStaticModel::eBoosterId::BOLT_4,
                    BoosterStaticModel::eBoosterId::BOLT_50, BoosterStaticModel::eBoosterId::EVENT_100})
        if (!GetBooster(id)) missing.push_back("the booster " + Quoted(platform::EnumName(id)));
    for (const char* id : {"BLACK", "GOLD"})
        if (!GetDrone(id)) missing.push_back("the drone " + Quoted(id));
    for (int i = 0; i < kFarmTypeCount; ++i)
        if (!GetFarmByTypeIndex(i)) missing.push_back("a farm of type index " + std::to_string(i));
    for (const auto& [id, farm] : farms)
        if (farm) CheckFarm(*farm, missing);
    // An event names its farm by id, and the farm may come from this document or from the data
    // already held.
    for (const auto& [id, event] : events)
        if (event && !GetFarm(event->farm_id))
            missing.push_back("the farm " + Quoted(event->farm_id) + " of the event " + Quoted(id));
    for (const auto& [id, research] : researches)
        if (research) CheckResearch(*research, kFarmTypeCount, missing);
    return missing;
}

// Has to list each map that Visit lists; a map left out here would keep its old entries after
// Clear.
void GameStaticData::ClearGameData() {
    farms.clear();
    researches.clear();
    researchTiers.clear();
    premiumResearches.clear();
    gameConfig.clear();
    drones.clear();
    salesInfo.clear();
    boosters.clear();
    sales.clear();
    events.clear();
    medals.clear();
    eventRewards.clear();
    saleTiers.clear();
}

void GameStaticModel::Clear() {
    Framework::Clear();
    ClearGameData();
}

// A JSON null succeeds and leaves the container as it is. With a null target both parts are read
// only to see whether they parse, and the check for missing records is skipped, as there is no
// held data to complete the document with.
bool GameStaticModel::ReadChecked(kernel::JsonNode node, GameStaticModel* target, kernel::JsonReadContext& ctx) {
    using FrameworkCodec = kernel::JsonCodec<Framework>;
    using GameCodec = kernel::JsonCodec<GameStaticData>;
    if (!target || node.IsNull()) {
        if (node.IsNull()) return true;  // nothing to change
        return FrameworkCodec::Read(node, nullptr, ctx) && GameCodec::Read(node, nullptr, ctx);
    }
    // Nothing changes before both parts are known to read and the game's is complete.
    if (!FrameworkCodec::Read(node, nullptr, ctx)) return false;
    // Staging starts from the held maps, so the check sees the merged result: a document that
    // brings only one new sale passes when the held data already has the required records. On an
    // empty container the same document is refused.
    GameStaticData staged = *target;
    if (!GameCodec::Read(node, &staged, ctx)) return false;
    std::vector<std::string> missing = staged.FindMissingRecords();
    if (!missing.empty()) {
        std::string text;
        for (const auto& m : missing) text += (text.empty() ? "" : "; ") + m;
        platform::Log::Error("#GameData# " + std::string(kRefusedMissing) + text);
        return ctx.Fail(std::string(kRefusedMissing) + text);
    }
    // The framework's part is written only now, after the dry read above and the check have
    // passed. The staged maps follow last, so a failure on this line still leaves the game's maps
    // as they were.
    if (!FrameworkCodec::Read(node, target, ctx)) return false;
    // The cast limits the assignment to the game's maps; the framework's base was filled by the
    // read just before.
    static_cast<GameStaticData&>(*target) = std::move(staged);
    return true;
}

namespace {

// Turns the status into the plain result of Apply and ApplyTree, and logs each refusal once.
bool LogRefusal(const kernel::JsonStatus& status) {
    // A refusal for missing records has been logged where it was found.
    if (!status && status.error().find(kRefusedMissing) == std::string::npos)
        platform::Log::Error("#GameData# game data refused, it does not read: " + status.error());
    return status.ok();
}

}  // namespace

bool GameStaticModel::Apply(kernel::IJsonSystem& json, std::string_view document) {
    GameDataDocument candidate{{this}};
    return LogRefusal(json.PopulateObject(document, candidate));
}

// The same path as Apply for a document that is already parsed.
bool GameStaticModel::ApplyTree(kernel::IJsonSystem& json, const nlohmann::ordered_json& document) {
    GameDataDocument candidate{{this}};
    return LogRefusal(json.PopulateTree(document, candidate));
}

}  // namespace quorvanta
