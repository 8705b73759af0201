#include "game/save/SaveCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/model/FarmSystem.h"
#include "game/model/GameStaticModel.h"
#include "game/save/SaveModel.h"

namespace quorvanta {

namespace {

// The highest level of each kind a farm of the data may hold; -1 for no limit.
struct FarmLimits {
    int fruit = -1, crop = -1, vehicle = -1, truck = -1;
};

// Kitchens, robots and trucks have no maximum of their own: their level tables
// read the last entry for any higher level. The highest level taken is the
// length of the longer of their tables (the level table, the price table with
// one row per level), one past its last entry, which no save of the game goes beyond.
template <typename T>
int HighestTableLevel(const std::vector<T>& table, const std::vector<std::vector<double>>& pricesByLevel) {
    return static_cast<int>(std::max(table.size(), pricesByLevel.size()));
}

FarmLimits LimitsOf(const FarmStaticModel& farm) {
    // A fruit level is discovered only below the number of fruit values.
    return {std::max(static_cast<int>(farm.fruit_values.size()) - 1, 0),
            HighestTableLevel(farm.crop_max_plants, farm.crop_prices),
            HighestTableLevel(farm.vehicle_max_fruits, farm.vehicle_prices),
            HighestTableLevel(farm.truck_max_boxes, farm.truck_prices)};
}

// The farm template of a saved farm: by type index in the normal game; in an
// event any farm type may be played, so the largest limits of them all.
std::optional<FarmLimits> LimitsFor(const GameStaticModel* data, SaveType type, size_t index) {
    if (!data) return std::nullopt;
    if (type == SaveType::Normal) {
        auto farm = data->GetFarmByTypeIndex(static_cast<int>(index));
        return farm ? std::optional(LimitsOf(*farm)) : std::nullopt;
    }
    std::optional<FarmLimits> widest;
    for (const auto& [id, farm] : data->farms) {
        if (!farm) continue;
        const FarmLimits l = LimitsOf(*farm);
        if (!widest) widest = l;
        widest->fruit = std::max(widest->fruit, l.fruit);
        widest->crop = std::max(widest->crop, l.crop);
        widest->vehicle = std::max(widest->vehicle, l.vehicle);
        widest->truck = std::max(widest->truck, l.truck);
    }
    return widest;
}

std::string Number(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// A non-negative, finite amount, or what is wrong with it.
std::optional<std::string> Amount(const std::string& what, double value) {
    if (!std::isfinite(value) || value < 0) return what + " of " + Number(value);
    return std::nullopt;
}

std::optional<std::string> Count(const std::string& what, int value) {
    if (value < 0) return what + " of " + std::to_string(value);
    return std::nullopt;
}

// A level from 0 to `highest` (no upper limit when it is -1).
std::optional<std::string> Level(const std::string& what, int level, int highest) {
    if (level < 0) return what + " " + std::to_string(level) + " below 0";
    if (highest >= 0 && level > highest)
        return what + " " + std::to_string(level) + " above its highest of " + std::to_string(highest);
    return std::nullopt;
}

std::optional<std::string> Levels(const std::string& what, const std::vector<int>& levels, int highest) {
    for (int level : levels)
        if (auto fault = Level(what, level, highest)) return fault;
    return std::nullopt;
}

std::optional<std::string> QuestFault(const std::string& what, const LocalQuestModel* quest) {
    if (!quest) return std::nullopt;
    if (auto fault = Amount(what + " progress", quest->progressValue)) return fault;
    if (auto fault = Amount(what + " best progress", quest->highestProgressValue)) return fault;
    return Count(what + " tier", quest->tier);
}

std::optional<std::string> CheckFarm(const SaveFarmModel& f, size_t index, const std::optional<FarmLimits>& limits,
                                     const GameStaticModel* data) {
    const std::string on = " on farm " + std::to_string(index);
    const FarmLimits l = limits.value_or(FarmLimits{});
    if (auto fault = Amount("plants" + on, f.plants)) return fault;
    if (auto fault = Level("fruit level" + on, f.level, l.fruit)) return fault;
    if (auto fault = Level("discovered fruit level" + on, f.fruitLevelDiscovered, l.fruit)) return fault;
    if (auto fault = Level("extractor level" + on, f.extractorLevel, FarmSystem::MAX_EXTRACTOR_LEVEL)) return fault;
    if (auto fault = Levels("crop level" + on, f.cropLevels, l.crop)) return fault;
    if (auto fault = Levels("robot level" + on, f.vehicleLevels, l.vehicle)) return fault;
    if (auto fault = Levels("truck level" + on, f.truckLevels, l.truck)) return fault;
    if (f.researchLevels)
        for (const auto& [id, level] : *f.researchLevels) {
            auto research = data ? data->GetResearch(id) : nullptr;
            if (auto fault = Level("research " + id + " level" + on, level, research ? research->max_level : -1))
                return fault;
        }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> FindSaveFault(const SaveModel& save, const GameStaticModel* data) {
    const int type = static_cast<int>(save.type);
    if (type != 0 && type != 1) return "slot type " + std::to_string(type);
    for (const auto& [what, value] : {std::pair<const char*, double>{"money", save.money},
                                      {"infinity seeds", save.infinitySeeds},
                                      {"lifetime money", save.totalMoneyEarned},
                                      {"products sold", save.totalProductSold}})
        if (auto fault = Amount(what, value)) return fault;
    if (auto fault = Count("drones caught", save.dronesCatched)) return fault;
    if (auto fault = Count("prestiges done", save.prestigeDoneCount)) return fault;
    int mostSilos = -1;
    if (auto config = data ? data->GetGameConfig() : nullptr; config && !config->max_silos.empty())
        mostSilos = *std::max_element(config->max_silos.begin(), config->max_silos.end());
    if (auto fault = Level("silo count", save.silos, mostSilos)) return fault;
    if (auto fault = QuestFault("current quest", save.currentQuest.get())) return fault;
    if (save.currentLocalChallenges)
        for (const auto& [group, challenge] : *save.currentLocalChallenges)
            if (auto fault = QuestFault("challenge " + std::to_string(group), challenge.get())) return fault;
    if (save.medalsLevel)
        for (const auto& [id, level] : *save.medalsLevel) {
            auto medal = data ? data->GetMedal(id) : nullptr;
            if (auto fault = Level("medal " + id + " level", level, medal ? medal->max_level() : -1)) return fault;
        }
    if (!save.farms) return std::nullopt;
    if (data && save.farms->size() > data->Farms().size())
        return std::to_string(save.farms->size()) + " farms for " + std::to_string(data->Farms().size()) +
               " farm types";
    for (size_t i = 0; i < save.farms->size(); ++i)
        if (auto fault = CheckFarm((*save.farms)[i], i, LimitsFor(data, save.type, i), data)) return fault;
    return std::nullopt;
}

}  // namespace quorvanta
