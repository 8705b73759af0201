// State, lookups and checks of the buildings rules engine, and the four
// operations that start a construction.
#include "modules/buildings/BuildingsController.h"

#include <algorithm>

#include "modules/buildings/RecordArrays.h"
#include "platform/core/Log.h"

namespace corebase {

namespace {
// Keeps the templates, the instances and a count per template, and runs the operations that start
// a construction. An operation makes its checks first, then changes wallet, workers and instance,
// and leaves its outcome in lastOperation, where a caller finds the reason for a refusal. Creating
// adds an instance at level -1 and hands it to the build step on row 0; the instant variants run
// that same build step for free and take a premium price instead. Templates must be loaded and
// time must be set beforehand, because start times and records are taken from that clock.
const std::string kNone = "none";
}  // namespace

BuildingsController::BuildingsController() : resources(std::make_shared<ResourcesWarehouse>()) {}

// ---- helpers ---------------------------------------------------------------

int BuildingsController::Rows(const BuildingStaticModel& definition) {
    // The length of build_cost_1 stands for the number of levels; DefinitionProblem holds the
    // other per-level arrays to the same length.
    return static_cast<int>(definition.build_cost_1.size());
}

// Refuses a row outside the definition, where Clamp would move it to the nearest one. Used where a
// wrong row must not be charged or refunded.
bool BuildingsController::HasRow(const BuildingStaticModel& definition, int row) {
    return row >= 0 && row < Rows(definition);
}

// Nearest valid index: with n = 5, 7 becomes 4 and -1 becomes 0. With n = 0 the result is -1, so
// callers must make sure that the array is not empty.
int BuildingsController::Clamp(int x, size_t n) {
    int last = static_cast<int>(n) - 1;
    return std::min(std::max(x, 0), last);
}

// Returns the first problem as text for the log, or an empty string for a usable definition.
// Passing it is what allows the other methods to index any per-level array with a row below Rows.
std::string BuildingsController::DefinitionProblem(const BuildingStaticModel& d) {
    size_t rows = d.build_cost_1.size();
    if (rows == 0) return "it has no level (build_cost_1 is empty)";
    const std::pair<const char*, size_t> perLevel[] = {
        {"build_resource_1", d.build_resource_1.size()},       {"build_resource_2", d.build_resource_2.size()},
        {"build_cost_2", d.build_cost_2.size()},               {"build_duration", d.build_duration.size()},
        {"experience_reward", d.experience_reward.size()},     {"resource_produced", d.resource_produced.size()},
        {"resource_production", d.resource_production.size()}, {"resource_storage", d.resource_storage.size()},
        {"boost_cost", d.boost_cost.size()}};
    for (const auto& [name, size] : perLevel)
        if (size != rows)
            return std::string(name) + " has " + std::to_string(size) + " entries for " + std::to_string(rows) +
                   " levels";
    // This list may be absent altogether, which GetMainBuildingRequirement reads as level 0; if
    // present it needs one entry per level.
    if (!d.main_building_requeriment.empty() && d.main_building_requeriment.size() != rows)
        return "main_building_requeriment has " + std::to_string(d.main_building_requeriment.size()) +
               " entries for " + std::to_string(rows) + " levels";
    // Indexed by the main building's level, not by this building's, so its length is free as long
    // as there is one entry to clamp to.
    if (d.max_per_main_building_level.empty()) return "max_per_main_building_level is empty";
    return {};
}

// Null until the main building exists; the checks that depend on it then refuse other buildings.
BuildingsController::Instance BuildingsController::MainInstance() const { return GetData(main_building_id); }

// resources can be replaced from outside, so a null is caught here. The new wallet is stored,
// which means later spends and refunds meet the same one.
ResourcesWarehouse& BuildingsController::Wallet() {
    if (!resources) {
        platform::Log::Error("#Buildings# The rules engine was given no wallet; it goes on with an empty one.");
        resources = std::make_shared<ResourcesWarehouse>();
    }
    return *resources;
}

// A const method cannot install a wallet, so reads fall back to one shared empty instance that is
// not kept in resources.
const ResourcesWarehouse& BuildingsController::Wallet() const {
    static const ResourcesWarehouse kEmpty;
    return resources ? *resources : kEmpty;
}

// Only replaces the last record; the caller still has to return its own failure value.
void BuildingsController::Fail(Record record) { lastOperation = std::move(record); }

// Makes a new record instead of editing the last one, so whoever holds the previous record keeps
// it unchanged. The returned pointer is the one stored in lastOperation, which lets callers add
// resources, amounts and experience afterwards.
BuildingsController::Record BuildingsController::Success(const std::string& instanceId,
                                                         const std::string& templateId) {
    auto record = std::make_shared<BuildingOperationRecord>();
    record->time = time;
    record->success = true;
    record->errorCode = 200;
    record->buildingDataId = instanceId;
    record->buildingTemplateId = templateId;
    lastOperation = record;
    return record;
}

// Separates an unknown template from a malformed one in the recorded error. The instance id serves
// only that error, so a caller without an instance can pass an empty one.
BuildingsController::Template BuildingsController::FindTemplate(const std::string& templateId,
                                                                const std::string& instanceId) {
    Template definition = GetTemplate(templateId);
    if (!definition) {
        Fail(GenerateMissingTemplateError(templateId, time));
        return nullptr;
    }
    if (!DefinitionProblem(*definition).empty()) {
        Fail(GenerateInvalidDefinitionError(instanceId, templateId, time));
        return nullptr;
    }
    return definition;
}

// Records the reason itself when the instance or its definition can't be used, so callers just
// test the target and return. A target that passes has a definition that went through
// DefinitionProblem.
BuildingsController::Target BuildingsController::Find(const std::string& instanceId) {
    Instance instance = GetData(instanceId);
    if (!instance) {
        Fail(GenerateMissingDataError(instanceId, time));
        return {};
    }
    return {instance, FindTemplate(instance->templateId, instanceId)};
}

// ---- state and lookups ---------------------------------------------------

bool BuildingsController::AddTemplates(const std::vector<Template>& templates, bool resetCounts) {
    // One bad template does not stop the load: it is logged and left out, the others go in, and
    // the result is false. Null entries are skipped without affecting the result. A template whose
    // id is already known replaces the earlier one.
    bool all = true;
    for (const auto& definition : templates) {
        if (!definition) continue;
        std::string problem = DefinitionProblem(*definition);
        if (!problem.empty()) {
            platform::Log::Error("#Buildings# Template " + definition->id + " left out: " + problem + ".");
            all = false;
            continue;
        }
        buildings_templates[definition->id] = definition;
        if (resetCounts) buildings_type_quantities[definition->id] = 0;
    }
    return all;
}

// Sets the count of each loaded template to 0, so instances have to be handed to SetData after
// this call; otherwise they would no longer count towards the quantity limits. An unreadable list
// gives false and adds nothing.
bool BuildingsController::Init(std::string_view buildingsJson) {
    auto list = ReadBuildingTemplates(buildingsJson);
    return list && AddTemplates(*list, true);
}

// Data goes first because ClearData walks the templates to find the counts to erase; with the
// templates already gone it would erase none of them.
void BuildingsController::Clear() {
    ClearData();
    ClearTemplates();
}

void BuildingsController::ClearTemplates() { buildings_templates.clear(); }

void BuildingsController::ClearData() {
    buildings_data.clear();
    payments_.clear();
    for (const auto& [id, definition] : buildings_templates) buildings_type_quantities.erase(id);
}

bool BuildingsController::SetTemplates(const std::vector<Template>& templates) {
    // Unlike Init, leaves the counts alone, so definitions can be replaced while instances exist.
    return AddTemplates(templates, false);
}

void BuildingsController::SetData(const std::vector<Instance>& instances) {
    // The first instance with an id wins; nulls and repeated ids are skipped before the count goes
    // up, so each stored instance is counted once. The pointer itself is stored, so the engine
    // changes the same object that the caller holds.
    for (const auto& instance : instances) {
        if (!instance || buildings_data.contains(instance->id)) continue;
        buildings_data.emplace(instance->id, instance);
        ++buildings_type_quantities[instance->templateId];
    }
}

// Looks up with find, so asking about an unknown template gives 0 and adds no entry.
int BuildingsController::QuantityOf(const std::string& templateId) const {
    auto it = buildings_type_quantities.find(templateId);
    return it == buildings_type_quantities.end() ? 0 : it->second;
}

BuildingsController::Template BuildingsController::GetTemplate(const std::string& templateId) const {
    auto it = buildings_templates.find(templateId);
    return it == buildings_templates.end() ? nullptr : it->second;
}

BuildingsController::Instance BuildingsController::GetData(const std::string& instanceId) const {
    auto it = buildings_data.find(instanceId);
    return it == buildings_data.end() ? nullptr : it->second;
}

void BuildingsController::RemoveData(const std::string& instanceId) {
    buildings_data.erase(instanceId);
    payments_.erase(instanceId);
}

std::string BuildingsController::TemplatesList() const {
    // Each id is followed by a comma, the last one too: ids A and B read "[A,B,]".
    std::string text = "[";
    for (const auto& [id, definition] : buildings_templates) text += id + ",";
    return text + "]";
}

// This clock does not advance by itself. Start times, remaining times and records all use the last
// value set here, so it has to be refreshed before an operation.
void BuildingsController::UpdateTime(int seconds) { time = seconds; }

// ---- checks ----------------------------------------------------------------

bool BuildingsController::IsValidId(const std::string& instanceId) const {
    // One ASCII letter anywhere is enough: "A1" passes, while "12" and an empty id fail.
    return std::any_of(instanceId.begin(), instanceId.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

bool BuildingsController::IsIdAvailable(const std::string& instanceId) const {
    return !buildings_data.contains(instanceId);
}

// An unknown template counts as needing no worker, so callers check the template separately.
bool BuildingsController::RequiresWorker(const std::string& templateId) const {
    Template definition = GetTemplate(templateId);
    return definition && definition->worker_required != kNone;
}

// The limit follows the main building's level. With limits {1, 2, 3}, a main building at level 1
// allows 2, so a third is refused; at level 5 the last entry, 3, applies. The test for an empty
// list must stay ahead of Clamp, which would return -1.
bool BuildingsController::CanBeBuiltByQuantity(const std::string& templateId) const {
    Template definition = GetTemplate(templateId);
    Instance main = MainInstance();
    if (!definition || !main || definition->max_per_main_building_level.empty()) return false;
    const auto& limits = definition->max_per_main_building_level;
    return QuantityOf(templateId) < limits[Clamp(main->level, limits.size())];
}

// False without a main building, even when nothing is required. A main building still in its first
// construction stands at -1 and so fails a requirement of 0 as well.
bool BuildingsController::CanBeBuiltByLevel(const std::string& templateId, int level) const {
    Instance main = MainInstance();
    return main && main->level >= GetMainBuildingRequirement(templateId, level);
}

// A pure query that writes no record. The row is not clamped: a level outside the definition gives
// false rather than the answer for a neighbouring row.
bool BuildingsController::CanBeBuiltByResources(const std::string& templateId, int level) const {
    Template d = GetTemplate(templateId);
    if (!d || !DefinitionProblem(*d).empty() || !HasRow(*d, level)) return false;
    const ResourcesWarehouse& wallet = Wallet();
    return wallet.Get(d->build_resource_1[level]) >= d->build_cost_1[level] &&
           wallet.Get(d->build_resource_2[level]) >= d->build_cost_2[level];
}

int BuildingsController::GetMainBuildingRequirement(const std::string& templateId, int level) const {
    Template definition = GetTemplate(templateId);
    if (!definition || definition->main_building_requeriment.empty()) return 0;
    const auto& required = definition->main_building_requeriment;
    return required[Clamp(level, required.size())];
}

// The name "none" marks an unused cost slot, so it passes whatever the amount and without asking
// the wallet.
bool BuildingsController::HasEnoughResources(const std::string& resource, int amount) const {
    return resource == kNone || Wallet().Get(resource) >= amount;
}

// ---- construction ----------------------------------------------------------

bool BuildingsController::Create(const std::string& instanceId, const std::string& templateId, bool spendResources) {
    // As a public entry point it asks for a record; the build step that runs inside it is called
    // with recording off.
    return CreateInternal(instanceId, templateId, spendResources, true);
}

bool BuildingsController::CreateInstantly(const std::string& instanceId, const std::string& templateId,
                                          bool spendResources) {
    return CreateInstantlyInternal(instanceId, templateId, spendResources, true);
}

bool BuildingsController::Build(const std::string& instanceId, int level, bool spendResources) {
    return BuildInternal(instanceId, level, spendResources, true);
}

bool BuildingsController::BuildInstantly(const std::string& instanceId, int level, bool spendResources) {
    return BuildInstantlyInternal(instanceId, level, spendResources, true);
}

namespace {

// The checks a new instance passes before anything is made: its id, its
// template, the main building, and a valid creation row.
struct NewInstanceChecks {
    // The members are references, so the object must not outlive the call's arguments; it is used
    // as a temporary within one expression.
    BuildingsController& engine;
    const std::string& id;
    const std::string& templateId;

    // Returns the definition, or null with the reason recorded. The order decides which error is
    // reported when several apply, and nothing is added to the engine until all the checks have
    // passed.
    BuildingsController::Template Run() {
        if (!engine.IsValidId(id)) return Fail(engine.GenerateInvalidIdError(id));
        if (!engine.IsIdAvailable(id)) return Fail(engine.GenerateIdUsedError(id));
        BuildingsController::Template d = engine.GetTemplate(templateId);
        if (!d) return Fail(engine.GenerateMissingTemplateError(templateId, engine.time));
        if (!BuildingsController::DefinitionProblem(*d).empty())
            return Fail(engine.GenerateInvalidDefinitionError(id, templateId, engine.time));
        // The main building is exempt, since the checks below need one to exist already and it
        // could otherwise not be created.
        if (id != engine.main_building_id) {
            if (!engine.GetData(engine.main_building_id))
                return Fail(engine.GenerateMissingMainBuildingError(id, templateId, engine.time));
            if (!engine.CanBeBuiltByQuantity(templateId))
                return Fail(engine.GenerateMaxQuantityReachedError(id, templateId, engine.time));
            if (!engine.CanBeBuiltByLevel(templateId, 0))
                return Fail(engine.GenerateInvalidMainBuildingLevelError(id, templateId, engine.time));
        }
        // Tested here although BuildInternal tests it too: by then the instance would already be
        // stored and counted.
        if (d->build_duration[0] < 0) return Fail(engine.GenerateInvalidDefinitionError(id, templateId, engine.time));
        return d;
    }
    BuildingsController::Template Fail(BuildingsController::Record record) {
        engine.lastOperation = std::move(record);
        return nullptr;
    }
};

// Level -1 stands for not yet built. It makes level + 1 point at row 0, and CancelBuildInternal
// relies on it to remove an instance whose first construction is called off.
BuildingsController::Instance NewInstance(const std::string& id, const std::string& templateId) {
    auto instance = std::make_shared<BuildingDynamicModel>();
    instance->id = id;
    instance->templateId = templateId;
    instance->level = -1;
    return instance;
}

}  // namespace

bool BuildingsController::CreateInternal(const std::string& instanceId, const std::string& templateId,
                                         bool spendResources, bool recordOperation) {
    Template d = NewInstanceChecks{*this, instanceId, templateId}.Run();
    if (!d) return false;
    // Resources and worker are checked before the instance is stored, because a refusal inside
    // BuildInternal would leave it behind in the maps.
    if (spendResources && !(HasEnoughResources(d->build_resource_1[0], d->build_cost_1[0]) &&
                            HasEnoughResources(d->build_resource_2[0], d->build_cost_2[0]))) {
        Fail(GenerateNoResourcesError(instanceId, templateId, time));
        return false;
    }
    if (RequiresWorker(templateId) && !IsWorkerAvailable(d->worker_required)) {
        Fail(GenerateWorkerNotAvailableError(instanceId, templateId, time));
        return false;
    }
    buildings_data.emplace(instanceId, NewInstance(instanceId, templateId));
    ++buildings_type_quantities[templateId];
    if (recordOperation) {
        // Written before the build step, which runs with recording off and so leaves this record
        // in place on success; a refusal there would replace it.
        Record record = Success(instanceId, templateId);
        record->resources = {d->build_resource_1[0], d->build_resource_2[0]};
        record->amounts = {d->build_cost_1[0], d->build_cost_2[0]};
    }
    return BuildInternal(instanceId, 0, spendResources, false);
}

bool BuildingsController::CreateInstantlyInternal(const std::string& instanceId, const std::string& templateId,
                                                  bool spendResources, bool recordOperation) {
    Template d = NewInstanceChecks{*this, instanceId, templateId}.Run();
    if (!d) return false;
    // Priced from the template, as there is no instance yet. BuildInstantlyInternal works out the
    // price of row 0 again and takes the payment, so nothing is spent here.
    int premium = CalculateCreatePremiumCostInternal(templateId, false);
    std::string premiumId = Wallet().GetPremiumId();
    if (spendResources && !HasEnoughResources(premiumId, premium)) {
        Fail(GenerateNoResourcesError(instanceId, templateId, time));
        return false;
    }
    buildings_data.emplace(instanceId, NewInstance(instanceId, templateId));
    ++buildings_type_quantities[templateId];
    if (recordOperation) {
        Record record = Success(instanceId, templateId);
        record->resources = {premiumId};
        record->amounts = {premium};
        record->xp = d->experience_reward[0];
    }
    return BuildInstantlyInternal(instanceId, 0, spendResources, false);
}

// The checks shared by the timed and the instant construction, up to the
// target row: the instance, its state, its template, the main building, and
// a target row (and a next level for the instance) that the template has.
bool BuildingsController::BuildChecks(const std::string& instanceId, int level, Target& target) {
    Instance instance = GetData(instanceId);
    if (!instance) {
        Fail(GenerateMissingDataError(instanceId, time));
        return false;
    }
    const std::string& templateId = instance->templateId;
    // A second start would overwrite the start time and the payment of the construction already
    // running.
    if (instance->bIsBuilding == 1) {
        Fail(GenerateInvalidStateError(instanceId, templateId));
        return false;
    }
    Template d = GetTemplate(templateId);
    if (!d) {
        Fail(GenerateMissingTemplateError(templateId, time));
        return false;
    }
    if (instanceId != main_building_id) {
        if (!MainInstance()) {
            Fail(GenerateMissingMainBuildingError(instanceId, templateId, time));
            return false;
        }
        if (!CanBeBuiltByLevel(templateId, level)) {
            Fail(GenerateInvalidMainBuildingLevelError(instanceId, templateId, time));
            return false;
        }
    }
    // The instance's next level is checked as well: completion always raises
    // it by one, whatever row was asked for.
    if (level > Rows(*d) - 1 || instance->level + 1 > Rows(*d) - 1) {
        // With 3 rows the last level is 2, so an instance at level 2 would need row 3 and is
        // refused here.
        Fail(GenerateMaxLevelReachedError(instanceId, templateId, time));
        return false;
    }
    if (level < 0 || instance->level + 1 < 0 || !DefinitionProblem(*d).empty()) {
        Fail(GenerateInvalidDefinitionError(instanceId, templateId, time));
        return false;
    }
    // Filled only once all the checks have passed, so on false the caller's target is untouched.
    target = {instance, d};
    return true;
}

// Here level is the row to build, counted from 0, and it selects duration and costs. Checks come
// first; from UseWorker on, nothing makes the call return false, so a refusal changes no worker,
// wallet or instance.
bool BuildingsController::BuildInternal(const std::string& instanceId, int level, bool spendResources,
                                        bool recordOperation) {
    Target target;
    if (!BuildChecks(instanceId, level, target)) return false;
    BuildingDynamicModel& instance = *target.instance;
    const BuildingStaticModel& d = *target.definition;
    if (d.build_duration[level] < 0) {
        Fail(GenerateInvalidDefinitionError(instanceId, d.id, time));
        return false;
    }
    bool needsWorker = RequiresWorker(instance.templateId);
    if (needsWorker && !IsWorkerAvailable(d.worker_required)) {
        Fail(GenerateWorkerNotAvailableError(instanceId, instance.templateId, time));
        return false;
    }
    if (spendResources && !(HasEnoughResources(d.build_resource_1[level], d.build_cost_1[level]) &&
                            HasEnoughResources(d.build_resource_2[level], d.build_cost_2[level]))) {
        Fail(GenerateNoResourcesError(instanceId, instance.templateId, time));
        return false;
    }
    if (needsWorker) UseWorker(d.worker_required);
    // Takes the level and start time that CancelBuildInternal later compares with the instance to
    // recognise this construction.
    Payment payment{instance.level, time, {}};
    if (spendResources) {
        for (const auto& [resource, cost] : {std::pair{d.build_resource_1[level], d.build_cost_1[level]},
                                             std::pair{d.build_resource_2[level], d.build_cost_2[level]}}) {
            // Only a cost that the wallet really gave up is noted, so a refund can't return more
            // than was taken.
            if (resource != kNone && Wallet().Spend(resource, cost)) payment.costs.emplace_back(resource, cost);
        }
    }
    // Stored even when empty: a free construction without an entry would be treated as one loaded
    // with the player state and be refunded its row's costs.
    payments_[instanceId] = std::move(payment);
    instance.lastProductionTime = time;
    instance.startBuildTime = time;
    instance.bIsBuilding = 1;
    UpdateBoostStateInternal(instanceId, false);
    if (recordOperation) {
        Record record = Success(instanceId, instance.templateId);
        if (spendResources) {
            record->resources = {d.build_resource_1[level], d.build_resource_2[level]};
            record->amounts = {d.build_cost_1[level], d.build_cost_2[level]};
        }
    }
    // A row that takes no time is complete at once, whichever row it was.
    if (d.build_duration[level] == 0) CompleteBuild(instance, d);
    return true;
}

// Runs the timed build for free, completes it on the spot and charges premium last, so a refusal
// costs nothing.
bool BuildingsController::BuildInstantlyInternal(const std::string& instanceId, int level, bool spendResources,
                                                 bool recordOperation) {
    Target target;
    if (!BuildChecks(instanceId, level, target)) return false;
    BuildingDynamicModel& instance = *target.instance;
    const BuildingStaticModel& d = *target.definition;
    int premium = CalculateBuildPremiumCostInternal(instanceId, level, false);
    if (d.build_duration[level] < 0) {
        Fail(GenerateInvalidDefinitionError(instanceId, d.id, time));
        return false;
    }
    std::string premiumId = Wallet().GetPremiumId();
    if (spendResources && !HasEnoughResources(premiumId, premium)) {
        Fail(GenerateNoResourcesError(instanceId, instance.templateId, time));
        return false;
    }
    // The construction started below takes a worker: one is lent to it, so
    // an instant build needs no free worker and leaves their count as it was.
    bool needsWorker = RequiresWorker(instance.templateId);
    if (needsWorker) FreeWorker(d.worker_required);
    if (!BuildInternal(instanceId, level, false, false)) {
        // Takes the lent worker back, since the refused build did not use it.
        if (needsWorker) UseWorker(d.worker_required);
        return false;
    }
    // With 3 free workers the loan makes 4 and the build takes one, back to 3; so this branch
    // completes by hand, because CompleteBuild would free one more. A row of duration 0 has
    // already been completed and its worker freed, giving 4 again, which the other branch corrects
    // to 3.
    if (instance.bIsBuilding == 1) {
        instance.bIsBuilding = 0;
        instance.level = instance.level + 1;
        payments_.erase(instanceId);
    } else if (needsWorker) {
        UseWorker(d.worker_required);  // the completion gave the lent worker back
    }
    // Charged only now that the build has succeeded. A free build sets the price to 0, so its
    // record does not report a premium that was not taken.
    if (spendResources)
        Wallet().Spend(premiumId, premium);
    else
        premium = 0;
    UpdateBoostStateInternal(instanceId, false);
    if (recordOperation) {
        Record record = Success(instanceId, instance.templateId);
        record->resources = {premiumId};
        record->amounts = {premium};
        // The level has already been raised, so this reads the reward of the level just reached:
        // going from 1 to 2 gives the entry of row 2.
        record->xp = d.experience_reward[instance.level];
    }
    return true;
}

}  // namespace corebase
