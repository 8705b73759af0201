/*
 * Runs the engine's production for a room, then adds the staff's bonus on top. The public
 * functions funnel into Produce, where the variant only picks the engine call; the Client forms
 * first wrap plain workers in shared pointers. Produce reads the instance's store before and
 * after, so the returned growth covers the engine's output and the bonus together.
 */
#include "modules/buildings/RoomOperations.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "modules/buildings/BuildingsController.h"

namespace corebase {

namespace {

enum class Variant { OwnStore, Combined };

// Subtracts in 64 bits and clamps, because the difference of two ints can be too large for an int.
int Growth(int before, int after) {
    int64_t growth = int64_t{after} - before;
    return static_cast<int>(std::clamp<int64_t>(growth, std::numeric_limits<int>::min(),
                                                 std::numeric_limits<int>::max()));
}

int Produce(BuildingsController* engine, const std::optional<std::string>& building,
            const RoomOperations::Workers* workers, Variant variant) {
    if (!engine || !building || !workers) return 0;
    auto instance = engine->GetData(*building);
    if (!instance) return -1;
    if (instance->bIsBuilding == 1 || instance->level < 0) return 0;
    int before = instance->storedResources;
    int produced = variant == Variant::OwnStore ? engine->ProduceResources(*building)
                                                : engine->ProduceCombinedResources(*building);
    double factor = 0;
    for (const auto& worker : *workers)
        if (worker) factor += worker->production_boost_factor;
    auto definition = engine->GetTemplate(instance->templateId);
    if (!definition) return -1;
    // A template with a reported problem earns no bonus, but what the engine has already stored is
    // still returned.
    if (!BuildingsController::DefinitionProblem(*definition).empty()) return Growth(before, instance->storedResources);
    // A production that shrank the store (a combined one over its cap) earns no bonus.
    double bonus = std::floor(factor * std::max(produced, 0));
    // An infinite factor times a production of 0 is not a number; it counts as no bonus.
    if (std::isnan(bonus)) bonus = 0;
    const auto& storage = definition->resource_storage;
    // A level past the end of the table uses the last entry: level 5 with three entries reads
    // entry 2.
    int i = std::clamp(instance->level, 0, static_cast<int>(storage.size()) - 1);
    // With boosts 0.1 and 0.15, 30 produced and a store that went from 50 to 80, the bonus is
    // floor(7.5) = 7; a cap of 85 cuts 87 to 85, and 35 is returned.
    double total = std::min<double>(storage[i], static_cast<double>(instance->storedResources) + bonus);
    // Negative boosts can pull the total below the range of int, where the cast would be
    // undefined.
    instance->storedResources = static_cast<int>(std::max<double>(total, std::numeric_limits<int>::min()));
    return Growth(before, instance->storedResources);
}

RoomOperations::Workers Copy(const std::vector<Worker>& workers) {
    RoomOperations::Workers list;
    list.reserve(workers.size());
    for (const auto& worker : workers) list.push_back(std::make_shared<Worker>(worker));
    return list;
}

}  // namespace

int RoomOperations::ProduceResources(BuildingsController* engine, const std::optional<std::string>& building,
                                     const Workers* workers) {
    return Produce(engine, building, workers, Variant::OwnStore);
}

int RoomOperations::ProduceResourcesClient(BuildingsController* engine, const std::optional<std::string>& building,
                                           const std::vector<Worker>& workers) {
    Workers list = Copy(workers);
    return ProduceResources(engine, building, &list);
}

int RoomOperations::ProduceResourcesCombined(BuildingsController* engine,
                                             const std::optional<std::string>& building, const Workers* workers) {
    return Produce(engine, building, workers, Variant::Combined);
}

int RoomOperations::ProduceResourcesCombinedClient(BuildingsController* engine,
                                                   const std::optional<std::string>& building,
                                                   const std::vector<Worker>& workers) {
    Workers list = Copy(workers);
    return ProduceResourcesCombined(engine, building, &list);
}

}  // namespace corebase
