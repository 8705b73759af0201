// How the buildings rules engine ends a running construction, tells how long
// it still runs, undoes it, removes instances, and prices the instant
// operations in premium currency.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "modules/buildings/BuildingsController.h"

namespace corebase {

namespace {

// Ends, cancels and removes building instances, and answers how much time or premium a
// construction still needs. Each public method forwards to an Internal twin, which looks up what
// it needs and reports through lastOperation. A construction works towards row level + 1 of its
// definition, and CompleteBuild is the step that raises the level here. The clock, the wallet and
// payments_ are shared with the operations that start a construction, so time has to be set before
// a call that compares against it.
const std::string kNone = "none";
const std::string kTime = "time";

// Clamps a 64-bit result into the int range, where a bare cast would lose the value: 3,000,000,000
// comes out as 2,147,483,647.
int SaturateInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                 std::numeric_limits<int>::max()));
}

}  // namespace

// The forwarders pass true so that the outcome is recorded as an operation of its own. A call
// nested in another operation passes false, which keeps its success from replacing the outer
// record; whatever reaches Fail is recorded either way.
bool BuildingsController::CheckBuildCompletion(const std::string& instanceId) {
    return CheckBuildCompletionInternal(instanceId, true);
}
int BuildingsController::CalculateBuildRemainingTime(const std::string& instanceId, int level) {
    return CalculateBuildRemainingTimeInternal(instanceId, level, true);
}
int BuildingsController::CalculateCreatePremiumCost(const std::string& templateId) {
    return CalculateCreatePremiumCostInternal(templateId, true);
}
int BuildingsController::CalculateBuildPremiumCost(const std::string& instanceId, int level) {
    return CalculateBuildPremiumCostInternal(instanceId, level, true);
}
int BuildingsController::CalculateFinishPremiumCost(const std::string& instanceId, int level) {
    return CalculateFinishPremiumCostInternal(instanceId, level, true);
}
bool BuildingsController::FinishBuild(const std::string& instanceId) { return FinishBuildInternal(instanceId, true); }
bool BuildingsController::FinishBuildInstantly(const std::string& instanceId, bool spendResources) {
    return FinishBuildInstantlyInternal(instanceId, spendResources, true);
}
bool BuildingsController::CancelBuild(const std::string& instanceId) { return CancelBuildInternal(instanceId, true); }
bool BuildingsController::Destroy(const std::string& instanceId) { return DestroyInternal(instanceId, true); }

// Writes no record; that is left to the caller. The level rises by one from wherever the instance
// stands, so a first construction goes from -1 to 0. The worker is given back here, so a caller
// must not free it again, and the payment is dropped because a finished construction has nothing
// left to refund.
void BuildingsController::CompleteBuild(BuildingDynamicModel& instance, const BuildingStaticModel& definition) {
    instance.bIsBuilding = 0;
    instance.level = instance.level + 1;
    instance.lastProductionTime = time;
    if (definition.worker_required != kNone) FreeWorker(definition.worker_required);
    payments_.erase(instance.id);
}

// Changes nothing in the instance. The comparison is strict: with start 1000 and duration 300,
// time 1300 gives false and 1301 gives true. A true answer writes no record; false can also mean
// that the lookup failed, with the reason recorded by Find.
bool BuildingsController::CheckBuildCompletionInternal(const std::string& instanceId, bool recordOperation) {
    Target target = Find(instanceId);
    if (!target) return false;
    const BuildingDynamicModel& instance = *target.instance;
    const auto& durations = target.definition->build_duration;
    int64_t end = int64_t{instance.startBuildTime} + durations[Clamp(instance.level + 1, durations.size())];
    if (time > end) return true;
    if (recordOperation) Success(instanceId, instance.templateId);
    return false;
}

// Here level is the row whose duration counts, clamped into the definition. With start 1000,
// duration 300 and time 1100 the answer is 200; at 1400 it is 0, and that overdue case writes no
// record. A failed lookup gives -1.
int BuildingsController::CalculateBuildRemainingTimeInternal(const std::string& instanceId, int level,
                                                             bool recordOperation) {
    Target target = Find(instanceId);
    if (!target) return -1;
    const BuildingStaticModel& d = *target.definition;
    int i = Clamp(level, d.build_cost_1.size());
    int64_t remaining = int64_t{target.instance->startBuildTime} + d.build_duration[i] - time;
    if (remaining < 0) return 0;
    if (recordOperation) Success(instanceId, target.instance->templateId);
    return SaturateInt(remaining);
}

namespace {

// The premium price of one construction row: its time and its two costs,
// each converted on its own.
int RowPremium(const ResourcesWarehouse& wallet, const BuildingStaticModel& d, int row) {
    // The first operand is widened, which makes the whole sum 64-bit, so three large prices
    // saturate instead of overflowing.
    int64_t sum = int64_t{wallet.CalculateConversionToPremium(kTime, d.build_duration[row])} +
                  wallet.CalculateConversionToPremium(d.build_resource_1[row], d.build_cost_1[row]) +
                  wallet.CalculateConversionToPremium(d.build_resource_2[row], d.build_cost_2[row]);
    return SaturateInt(sum);
}

}  // namespace

// Prices row 0, the creation row, without needing an instance. -1 means that the template is
// missing or malformed, with the reason in lastOperation.
int BuildingsController::CalculateCreatePremiumCostInternal(const std::string& templateId, bool recordOperation) {
    Template d = FindTemplate(templateId, "");
    if (!d) return -1;
    int premium = RowPremium(Wallet(), *d, 0);
    if (recordOperation) Success("", templateId);
    return premium;
}

// Clamps level, so in a definition of 5 rows level 9 is priced as row 4. Getting a price is
// therefore no proof that the row can be built; BuildChecks decides that.
int BuildingsController::CalculateBuildPremiumCostInternal(const std::string& instanceId, int level,
                                                           bool recordOperation) {
    Target target = Find(instanceId);
    if (!target) return -1;
    const BuildingStaticModel& d = *target.definition;
    int premium = RowPremium(Wallet(), d, Clamp(level, d.build_cost_1.size()));
    if (recordOperation) Success(instanceId, target.instance->templateId);
    return premium;
}

// Prices only the time left, not the row's two resource costs. An overdue construction is priced
// for 0 seconds, because the remaining time is floored there.
int BuildingsController::CalculateFinishPremiumCostInternal(const std::string& instanceId, int level,
                                                            bool recordOperation) {
    Target target = Find(instanceId);
    if (!target) return -1;
    int row = Clamp(level, target.definition->build_duration.size());
    int remaining = CalculateBuildRemainingTimeInternal(instanceId, row, false);
    if (recordOperation) Success(instanceId, target.instance->templateId);
    return Wallet().CalculateConversionToPremium(kTime, remaining);
}

// Gate for both ways of finishing. On success the instance is under construction and row level + 1
// exists, so callers may index the per-level arrays with it unchecked; an empty target means the
// reason is already recorded.
BuildingsController::Target BuildingsController::FindConstruction(const std::string& instanceId) {
    Target target = Find(instanceId);
    if (!target) return {};
    const BuildingDynamicModel& instance = *target.instance;
    if (instance.bIsBuilding == 0) {
        Fail(GenerateInvalidStateError(instanceId, instance.templateId));
        return {};
    }
    if (!HasRow(*target.definition, instance.level + 1)) {
        Fail(GenerateInvalidDefinitionError(instanceId, instance.templateId, time));
        return {};
    }
    return target;
}

bool BuildingsController::FinishBuildInternal(const std::string& instanceId, bool recordOperation) {
    Target target = FindConstruction(instanceId);
    if (!target) return false;
    BuildingDynamicModel& instance = *target.instance;
    const BuildingStaticModel& d = *target.definition;
    int next = instance.level + 1;
    // Due from the second start + duration on.
    if (time < int64_t{instance.startBuildTime} + d.build_duration[next]) {
        Fail(GenerateInvalidOperationError(instanceId, instance.templateId, time));
        return false;
    }
    // Read through next, which was taken before CompleteBuild raises the level; computing level +
    // 1 afterwards would point at the following row.
    int xp = d.experience_reward[next];
    CompleteBuild(instance, d);
    if (recordOperation) Success(instanceId, instance.templateId)->xp = xp;
    return true;
}

// Buys the remaining seconds with premium instead of waiting for them. The checks all stand before
// the spend, so a refusal leaves wallet and instance as they were.
bool BuildingsController::FinishBuildInstantlyInternal(const std::string& instanceId, bool spendResources,
                                                       bool recordOperation) {
    Target target = FindConstruction(instanceId);
    if (!target) return false;
    BuildingDynamicModel& instance = *target.instance;
    const BuildingStaticModel& d = *target.definition;
    int next = instance.level + 1;
    if (d.build_duration[next] < 0) {
        Fail(GenerateInvalidDefinitionError(instanceId, instance.templateId, time));
        return false;
    }
    int64_t left = int64_t{d.build_duration[next]} + instance.startBuildTime - time;
    int premium = Wallet().CalculateConversionToPremium(kTime, SaturateInt(left));
    std::string premiumId = Wallet().GetPremiumId();
    if (spendResources) {
        if (Wallet().GetPremium() < premium) {
            Fail(GenerateNoResourcesError(instanceId, instance.templateId, time));
            return false;
        }
        Wallet().Spend(premiumId, premium);
    }
    int xp = d.experience_reward[next];
    CompleteBuild(instance, d);
    if (recordOperation) {
        Record record = Success(instanceId, instance.templateId);
        record->resources = {premiumId};
        record->amounts = {premium};
        record->xp = xp;
    }
    return true;
}

// The refund is worked out first, since that step can still fail; only then do instance, wallet
// and worker change. An instance that is not under construction gives false without a record, so
// lastOperation still shows the earlier operation.
bool BuildingsController::CancelBuildInternal(const std::string& instanceId, bool recordOperation) {
    Target target = Find(instanceId);
    if (!target) return false;
    BuildingDynamicModel& instance = *target.instance;
    const BuildingStaticModel& d = *target.definition;
    if (instance.bIsBuilding == 0) return false;

    // A construction this engine started refunds what it paid: nothing when
    // it was free. One it did not start (loaded with the player state)
    // refunds its row's costs, which were paid when it started.
    std::vector<std::pair<std::string, int>> refund;
    // Level and start time must both match, so an entry left from an earlier construction is not
    // refunded. An entry with no costs still matches and keeps the row's costs from being
    // refunded.
    auto paid = payments_.find(instanceId);
    if (paid != payments_.end() && paid->second.level == instance.level &&
        paid->second.startBuildTime == instance.startBuildTime) {
        refund = paid->second.costs;
    } else {
        int next = instance.level + 1;
        if (!HasRow(d, next)) {
            Fail(GenerateInvalidDefinitionError(instanceId, instance.templateId, time));
            return false;
        }
        for (const auto& [resource, cost] : {std::pair{d.build_resource_1[next], d.build_cost_1[next]},
                                             std::pair{d.build_resource_2[next], d.build_cost_2[next]}})
            if (resource != kNone && cost > 0) refund.emplace_back(resource, cost);
    }

    // Cleared before the possible DestroyInternal call below, which would otherwise free the
    // worker a second time.
    instance.bIsBuilding = 0;
    for (const auto& [resource, cost] : refund) Wallet().Store(resource, cost);
    instance.lastProductionTime = time;
    if (d.worker_required != kNone) FreeWorker(d.worker_required);
    payments_.erase(instanceId);
    if (recordOperation) {
        Record record = Success(instanceId, instance.templateId);
        for (const auto& [resource, cost] : refund) {
            record->resources.push_back(resource);
            record->amounts.push_back(cost);
        }
    }
    // Level -1 means the first construction was not completed, so the instance is removed
    // altogether; one at level 2 stays at 2. Recording is off so that the cancel record, with its
    // refund, remains the last operation.
    if (instance.level >= 0) return true;
    return DestroyInternal(instanceId, false);
}

// Removes the instance at any level and refunds nothing. The local pointer keeps it alive after
// the erase, since the count and the record still need its template id.
bool BuildingsController::DestroyInternal(const std::string& instanceId, bool recordOperation) {
    Instance instance = GetData(instanceId);
    if (!instance) {
        Fail(GenerateMissingDataError(instanceId, time));
        return false;
    }
    // A construction holds a worker, which goes back to the wallet.
    if (instance->bIsBuilding == 1) {
        // Uses GetTemplate rather than FindTemplate, so an instance whose template is unknown can
        // still be removed without a failure being recorded.
        Template d = GetTemplate(instance->templateId);
        if (d && d->worker_required != kNone) FreeWorker(d->worker_required);
    }
    buildings_data.erase(instanceId);
    payments_.erase(instanceId);
    auto count = buildings_type_quantities.find(instance->templateId);
    // The count feeds CanBeBuiltByQuantity, so lowering it opens a place for another building of
    // this template; the guard keeps it from going below 0.
    if (count != buildings_type_quantities.end() && count->second > 0) --count->second;
    if (recordOperation) Success(instanceId, instance->templateId);
    return true;
}

}  // namespace corebase
