// Production of the buildings rules engine: built instances produce a
// resource over time into their own store, the store moves into the wallet,
// boosts multiply production for a while, pure storage buildings add up to a
// capacity, and workers are a resource of the wallet that constructions hold.
//
// Production counts from an instance's `lastProductionTime`. What did not
// fit into the store stays as time credit: the production time is set back
// by the seconds that the unstored units took.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "modules/buildings/BuildingsController.h"

namespace corebase {

namespace {

const std::string kNone = "none";

// Converting a NaN or an out-of-range double to an integer is undefined in C++, so both are dealt
// with before the cast. The limit of 9.0e18 lies a little below the largest int64_t, about
// 9.22e18.
int64_t SaturateInt64(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kLimit = 9.0e18;
    return static_cast<int64_t>(std::clamp(value, -kLimit, kLimit));
}

// Sums and differences are formed in 64 bits and pass through here on their way back to int, so
// they stop at the int limits instead of wrapping round.
int SaturateInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                 std::numeric_limits<int>::max()));
}

// The production time that keeps what did not fit as credit: now, less the
// seconds the unstored part of `accrued` took at `perHour` units an hour.
int CreditedTime(int now, double accrued, int64_t added, int perHour) {
    // Needs a positive perHour, which the callers check first. The seconds per unit are rounded
    // up: 1000 an hour gives 3.6, so 4. With 10.5 accrued and 10 added, the remaining 0.5 is worth
    // 2 seconds and the result is now - 2. The rate is the plain one, so units left over from a
    // boost are also credited as plain-rate seconds.
    double secondsPerUnit = std::ceil(1 / (static_cast<double>(perHour) / 3600));
    return SaturateInt(int64_t{now} - SaturateInt64(std::floor((accrued - static_cast<double>(added)) * secondsPerUnit)));
}

}  // namespace

// ---- formulas ----------------------------------------------------------------

double BuildingsController::CalculateRegularProduction(double production, int lastCollectionTime, int currentTime) {
    // Widening to double before the subtraction keeps distant times from overflowing int. 1800
    // seconds at 120 an hour give 60. A last time later than now gives a negative result, which
    // the producing methods treat as nothing accrued.
    return ((static_cast<double>(currentTime) - lastCollectionTime) / 3600) * production;
}

double BuildingsController::CalculateBoostedProduction(double production, int lastCollectionTime,
                                                       int boostStartTime, int boostDuration, double boostFactor,
                                                       int currentTime) {
    // Returns only the extra that the boost adds, since CalculateProduction adds the regular part
    // for the whole span. Last collection 0, boost from 1800 for 3600 seconds, factor 2, rate 100,
    // now 3600: the overlap is 1800 seconds and the extra is 50, so with the regular 100 the total
    // is 150.
    double end = static_cast<double>(boostStartTime) + boostDuration;
    // A boost that ended by the last collection has nothing left to add.
    if (lastCollectionTime >= end) return 0;
    double overlap = std::min<double>(currentTime, end) - std::max(boostStartTime, lastCollectionTime);
    // The boost has not begun by the current time.
    if (overlap <= 0) return 0;
    return (boostFactor - 1) * ((overlap / 3600) * production);
}

double BuildingsController::CalculateProduction(double production, int lastCollectionTime, int boostStartTime,
                                                int boostDuration, double boostFactor, int currentTime) {
    // The boost counts by its time window and not by the bIsBoosted flag, so one that ran out
    // between two collections still pays for the part it covered.
    return CalculateRegularProduction(production, lastCollectionTime, currentTime) +
           CalculateBoostedProduction(production, lastCollectionTime, boostStartTime, boostDuration, boostFactor,
                                      currentTime);
}

// ---- producing and collecting ------------------------------------------------

int BuildingsController::ProduceResources(const std::string& instanceId) {
    // The public methods pass true to get a success record of their own. The Internal versions
    // take false when they are a step of another operation, as UpdateBoostStateInternal is during
    // production. Failures go to Fail whichever value is passed.
    return ProduceResourcesInternal(instanceId, true);
}
int BuildingsController::ProduceCombinedResources(const std::string& instanceId) {
    return ProduceCombinedResourcesInternal(instanceId, true);
}
bool BuildingsController::UpdateLastProductionTime(const std::string& instanceId) {
    return UpdateLastProductionTimeInternal(instanceId, true);
}
int BuildingsController::CollectResources(const std::string& instanceId) {
    return CollectResourcesInternal(instanceId, true);
}
int BuildingsController::RemoveResources(const std::string& instanceId, int amount) {
    return RemoveResourcesInternal(instanceId, amount, true);
}
bool BuildingsController::BoostProduction(const std::string& instanceId) {
    return BoostProductionInternal(instanceId, true);
}
bool BuildingsController::UpdateBoostState(const std::string& instanceId) {
    return UpdateBoostStateInternal(instanceId, true);
}

int BuildingsController::ProduceResourcesInternal(const std::string& instanceId, bool recordOperation) {
    Target target = Find(instanceId);
    if (!target) return 0;
    BuildingDynamicModel& instance = *target.instance;
    const BuildingStaticModel& d = *target.definition;
    // This path is for templates with produce_when_full, whose store is limited by its own
    // capacity alone. ProduceCombinedResourcesInternal takes the others, and each method refuses
    // the other's templates.
    if (!d.produce_when_full) {
        Fail(GenerateInvalidOperationError(instanceId, instance.templateId, time));
        return 0;
    }
    if (instance.bIsBuilding == 1 || instance.level < 0) {
        Fail(GenerateInvalidStateError(instanceId, instance.templateId));
        return 0;
    }
    // The same index reads the rate, the resource and the storage below, so it must be valid in
    // all of these per-level arrays.
    int i = Clamp(instance.level, d.resource_production.size());
    int perHour = d.resource_production[i];
    if (perHour <= 0) {
        Fail(GenerateNoProductionError(instanceId, instance.templateId, time));
        return 0;
    }
    double accrued = CalculateProduction(perHour, instance.lastProductionTime, instance.boostStartTime,
                                         d.boost_duration, d.boost_factor, time);
    // No time has passed since the last production, or the clock stands before it. This counts as
    // a success with amount 0, and the production time stays as it was.
    if (accrued <= 0) {
        Record record = Success(instanceId, instance.templateId);
        record->resources = {d.resource_produced[i]};
        record->amounts = {0};
        return 0;
    }
    // A store above its capacity is brought down to it.
    int64_t added = std::min(SaturateInt64(std::floor(accrued)), int64_t{d.resource_storage[i]} - instance.storedResources);
    instance.storedResources = SaturateInt(int64_t{instance.storedResources} + added);
    // At 1000 an hour, with a capacity of 100, 95 stored and 12.5 accrued, 5 units are added and
    // 7.5 are left over. At 4 seconds a unit the production time becomes now - 30, so the next
    // call starts with that credit.
    instance.lastProductionTime = CreditedTime(time, accrued, added, perHour);
    UpdateBoostStateInternal(instanceId, false);
    if (recordOperation) {
        Record record = Success(instanceId, instance.templateId);
        record->resources = {d.resource_produced[i]};
        record->amounts = {perHour};
    }
    return SaturateInt(added);
}

int BuildingsController::ProduceCombinedResourcesInternal(const std::string& instanceId, bool recordOperation) {
    // Fetched without the template so that the state is judged first: a building under
    // construction fails with the state error even when its template cannot be found.
    Instance found = GetData(instanceId);
    if (!found) {
        Fail(GenerateMissingDataError(instanceId, time));
        return 0;
    }
    if (found->level < 0 || found->bIsBuilding == 1) {
        Fail(GenerateInvalidStateError(instanceId, found->templateId));
        return 0;
    }
    Template definition = FindTemplate(found->templateId, instanceId);
    if (!definition) return 0;
    BuildingDynamicModel& instance = *found;
    const BuildingStaticModel& d = *definition;
    int i = Clamp(instance.level, d.resource_production.size());
    int perHour = d.resource_production[i];
    if (perHour <= 0) {
        Fail(GenerateNoProductionError(instanceId, instance.templateId, time));
        return 0;
    }
    // The counterpart of the check in ProduceResourcesInternal. It comes after the rate check
    // here, so a level without production is reported as such whatever the template's kind.
    if (d.produce_when_full) {
        Fail(GenerateInvalidOperationError(instanceId, instance.templateId, time));
        return 0;
    }
    double accrued = CalculateProduction(perHour, instance.lastProductionTime, instance.boostStartTime,
                                         d.boost_duration, d.boost_factor, time);
    const std::string& produced = d.resource_produced[i];
    if (accrued <= 0) {
        Record record = Success(instanceId, instance.templateId);
        record->resources = {produced};
        record->amounts = {perHour};
        return 0;
    }
    // The capacity is shared with the wallet's stock of the resource; while
    // there is no room, the production keeps accruing.
    int64_t room = int64_t{d.resource_storage[i]} - Wallet().Get(produced) - instance.storedResources;
    int64_t added = std::min(SaturateInt64(std::floor(accrued)), room);
    // With no room, or less than one whole unit accrued, neither the store nor the production time
    // changes. Moving the time here would throw away the fraction gathered so far.
    if (added > 0) {
        instance.storedResources = SaturateInt(int64_t{instance.storedResources} + added);
        instance.lastProductionTime = CreditedTime(time, accrued, added, perHour);
    }
    UpdateBoostStateInternal(instanceId, false);
    if (recordOperation) {
        Record record = Success(instanceId, instance.templateId);
        record->resources = {produced};
        record->amounts = {SaturateInt(added)};
    }
    return SaturateInt(added);
}

bool BuildingsController::UpdateLastProductionTimeInternal(const std::string& instanceId, bool recordOperation) {
    Target target = Find(instanceId);
    if (!target) return false;
    BuildingDynamicModel& instance = *target.instance;
    const BuildingStaticModel& d = *target.definition;
    int i = Clamp(instance.level, d.resource_production.size());
    if (d.resource_production[i] < 1) {
        Fail(GenerateNoProductionError(instanceId, instance.templateId, time));
        return false;
    }
    // Restarts the count from now. What had accrued since the old time is given up, while the
    // units already in the store stay there.
    instance.lastProductionTime = time;
    if (recordOperation) {
        Record record = Success(instanceId, instance.templateId);
        record->resources = {d.resource_produced[i]};
        record->amounts = {d.resource_production[i]};
    }
    return true;
}

// Moves only what is already in the store; it does not produce first, so units accrued since the
// last production call are not part of the amount.
int BuildingsController::CollectResourcesInternal(const std::string& instanceId, bool recordOperation) {
    Target target = Find(instanceId);
    if (!target) return 0;
    BuildingDynamicModel& instance = *target.instance;
    const BuildingStaticModel& d = *target.definition;
    int i = Clamp(instance.level, d.resource_production.size());
    const std::string& produced = d.resource_produced[i];
    int amount = instance.storedResources;
    instance.storedResources = 0;
    // The stock that is measured against the capacity: the store alone for produce_when_full,
    // otherwise the wallet and the store together, as in ProduceCombinedResourcesInternal. It must
    // be read before the wallet receives the amount, or that amount would count twice.
    int64_t total = d.produce_when_full ? amount : int64_t{Wallet().Get(produced)} + amount;
    // A full store drops the time credit: production beyond it is lost.
    if (total >= d.resource_storage[i]) instance.lastProductionTime = time;
    Wallet().Store(produced, amount);
    if (recordOperation) {
        Record record = Success(instanceId, instance.templateId);
        record->resources = {produced};
        record->amounts = {amount};
    }
    return amount;
}

// Takes units out of the instance's store without crediting the wallet. Asking for 8 when 5 are
// stored removes 5, returns 5 and records -5.
int BuildingsController::RemoveResourcesInternal(const std::string& instanceId, int amount, bool recordOperation) {
    Target target = Find(instanceId);
    if (!target) return 0;
    BuildingDynamicModel& instance = *target.instance;
    const BuildingStaticModel& d = *target.definition;
    // A negative amount removes nothing rather than filling the store.
    int removed = std::max(0, std::min(amount, instance.storedResources));
    instance.storedResources -= removed;
    if (recordOperation) {
        Record record = Success(instanceId, instance.templateId);
        record->resources = {d.resource_produced[Clamp(instance.level, d.resource_production.size())]};
        record->amounts = {-removed};
    }
    return removed;
}

// ---- totals ------------------------------------------------------------------

int BuildingsController::CalculateMaxCapacity(const std::string& resource) const {
    // A rate of exactly 0 marks a pure storage building. Two of them holding 500 and 800 give
    // 1300, and a producer's own store adds nothing. Definitions with a problem are skipped before
    // their per-level arrays are indexed.
    int64_t total = 0;
    for (const auto& [id, instance] : buildings_data) {
        if (!instance || instance->level < 0) continue;
        Template d = GetTemplate(instance->templateId);
        if (!d || !DefinitionProblem(*d).empty()) continue;
        int i = Clamp(instance->level, d->resource_production.size());
        if (d->resource_produced[i] == resource && d->resource_production[i] == 0) total += d->resource_storage[i];
    }
    return SaturateInt(total);
}

int BuildingsController::CalculateCurrentAmount(const std::string& resource) const {
    // Adds up the units waiting in the buildings' stores; the wallet's stock is not included.
    // Unlike the capacity, this does not leave out buildings of a level below 0.
    int64_t total = 0;
    for (const auto& [id, instance] : buildings_data) {
        if (!instance) continue;
        Template d = GetTemplate(instance->templateId);
        if (!d || !DefinitionProblem(*d).empty()) continue;
        if (d->resource_produced[Clamp(instance->level, d->resource_storage.size())] == resource)
            total += instance->storedResources;
    }
    return SaturateInt(total);
}

// ---- boosts --------------------------------------------------------------------

bool BuildingsController::BoostProductionInternal(const std::string& instanceId, bool recordOperation) {
    Target target = Find(instanceId);
    if (!target) return false;
    BuildingDynamicModel& instance = *target.instance;
    const BuildingStaticModel& d = *target.definition;
    // Goes by the flag and not by the clock; UpdateBoostStateInternal is what clears it once the
    // boost has run out.
    if (instance.bIsBoosted == 1) {
        Fail(GenerateInvalidOperationError(instanceId, instance.templateId, time));
        return false;
    }
    int cost = d.boost_cost[Clamp(instance.level, d.resource_production.size())];
    // Has to come before the instance is changed, because the result of Spend below is not looked
    // at.
    if (Wallet().GetPremium() < cost) {
        Fail(GenerateNoResourcesError(instanceId, instance.templateId, time));
        return false;
    }
    instance.bIsBoosted = 1;
    instance.boostStartTime = time;
    std::string premiumId = Wallet().GetPremiumId();
    Wallet().Spend(premiumId, cost);
    if (recordOperation) {
        Record record = Success(instanceId, instance.templateId);
        record->resources = {premiumId};
        record->amounts = {cost};
    }
    return true;
}

int BuildingsController::CalculateRemainingBoostTime(const std::string& instanceId) {
    Target target = Find(instanceId);
    if (!target) return 0;
    // Worked out from the start time alone, without the flag: a start at 1000 with a duration of
    // 600 leaves 400 at time 1200, and 0 from 1600 on.
    int64_t left = int64_t{target.instance->boostStartTime} + target.definition->boost_duration - time;
    return SaturateInt(std::max<int64_t>(0, left));
}

// Clears the flag when the boost is over and returns whether it is still set. A boost from 1000
// lasting 600 seconds is kept at 1600 and cleared at 1601.
bool BuildingsController::UpdateBoostStateInternal(const std::string& instanceId, bool recordOperation) {
    Target target = Find(instanceId);
    if (!target) return false;
    BuildingDynamicModel& instance = *target.instance;
    if (instance.bIsBoosted == 1) {
        // Strictly: the boost still runs at its last second.
        if (int64_t{instance.boostStartTime} + target.definition->boost_duration < time) instance.bIsBoosted = 0;
        // A building under construction loses its boost mark at once, however much time was left.
        if (instance.bIsBuilding == 1) instance.bIsBoosted = 0;
    }
    if (recordOperation) Success(instanceId, instance.templateId);
    return instance.bIsBoosted == 1;
}

// ---- workers -------------------------------------------------------------------

int BuildingsController::CalculateWorkerCapacity(const std::string& workerId) const {
    // Counts the storage of every valid building whose resource is this worker, whatever its rate,
    // whereas CalculateMaxCapacity wants a rate of 0.
    int64_t total = 0;
    for (const auto& [id, instance] : buildings_data) {
        if (!instance || instance->level < 0) continue;
        Template d = GetTemplate(instance->templateId);
        if (!d || !DefinitionProblem(*d).empty()) continue;
        int j = Clamp(instance->level, d->resource_storage.size());
        if (d->resource_produced[j] == workerId) total += d->resource_storage[j];
    }
    return SaturateInt(total);
}

int BuildingsController::CalculateWorkersInUse(const std::string& workerId) const {
    int inUse = 0;
    for (const auto& [id, instance] : buildings_data) {
        // A worker is held for as long as the construction lasts, so the count comes from the
        // buildings under way and needs no counter of its own.
        if (!instance || instance->bIsBuilding != 1) continue;
        Template d = GetTemplate(instance->templateId);
        if (d && d->worker_required == workerId) ++inUse;
    }
    return inUse;
}

bool BuildingsController::IsWorkerAvailable(const std::string& workerId, bool recordOperation) {
    int inUse = CalculateWorkersInUse(workerId);
    int capacity = CalculateWorkerCapacity(workerId);
    int inWallet = Wallet().Get(workerId);
    if (recordOperation && inUse >= capacity) {
        Fail(GenerateAllWorkersUsedError(inUse, capacity, inWallet));
        return false;
    }
    // The wallet holds the free workers, since UseWorker takes one out and FreeWorker puts one
    // back. Nothing is reserved here: the caller still has to call UseWorker.
    return inWallet > 0;
}

// Spend refuses when the stock is 0 and that result is dropped here, so availability has to be
// checked beforehand.
void BuildingsController::UseWorker(const std::string& workerId) { Wallet().Spend(workerId, 1); }

// Call once for each worker taken; a further call would add a worker to the wallet.
void BuildingsController::FreeWorker(const std::string& workerId) { Wallet().Store(workerId, 1); }

}  // namespace corebase
