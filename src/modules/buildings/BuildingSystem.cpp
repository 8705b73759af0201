/*
 * Runs building operations in the local rules engine first and then reports them to the server.
 * Building, finishing, cancelling and boosting share one path: refresh the engine, let it accept
 * or refuse, apply its operation record to the account, and send a call with the state expected
 * afterwards. A refusal returns an error code and sends nothing. When a call succeeds, the player
 * state is compared with that expectation, and a mismatch raises a sync error. Inject must run
 * before operations, and Init loads the engine from the static data and the player state.
 */
#include "modules/buildings/BuildingSystem.h"

#include <algorithm>
#include <stdexcept>

#include "kernel/analytics/AnalyticsEvents.h"
#include "kernel/bus/SyncErrorEvent.h"
#include "kernel/extensions/RandomIdGenerator.h"
#include "modules/characters/Character.h"
#include "server/ServerTimeController.h"
#include "server/calls/BuildingCalls.h"
#include "server/protocol/ErrorCodes.h"

namespace modules {

using server::ErrorCodes;

namespace {

constexpr const char* kNone = "none";

std::string CodeText(const server::CallBase& call) {
    return std::to_string(call.errorCode);
}

}  // namespace

// What the container lacks stays null and is checked where it is used. The engine is the
// exception: it is used unchecked throughout, so one is made here if none is bound. The container
// is kept as a plain pointer for making calls and buildings later, so it must outlive those uses.
void BuildingSystem::Inject(kernel::DiContainer& container) {
    container_ = &container;
    engine = container.TryResolve<corebase::BuildingsController>();
    buildingWarehouse = container.TryResolve<corebase::IWarehouse<corebase::Building>>();
    characterWarehouse = container.TryResolve<corebase::IWarehouse<corebase::Character>>();
    staticModel = container.TryResolve<corebase::IGameStaticModel>();
    dynamicModel = container.TryResolve<corebase::IGameDynamicModel>("localplayer");
    analytics = container.TryResolve<kernel::IAnalyticsProvider>();
    messageBus = container.TryResolve<kernel::IMessageBusGlobalSubscriber>();
    serverTime = container.TryResolve<server::ServerTimeController>();
    account.Inject(container);
    if (!engine) engine = std::make_shared<corebase::BuildingsController>();
}

// ---- set-up and the preamble ---------------------------------------------------

void BuildingSystem::Init() {
    // Starting from an empty engine lets Init run again, for example after the player state has
    // been replaced, without leftovers from the previous run.
    engine->Clear();
    std::vector<corebase::BuildingsController::Template> templates;
    if (staticModel)
        for (const auto& id : staticModel->Buildings())
            if (auto definition = staticModel->GetBuilding(id)) templates.push_back(definition);
    engine->SetTemplates(templates);
    if (dynamicModel) engine->SetData(dynamicModel->GetBuildingsArray());
    buildings.clear();
    // The cached character may belong to the earlier player state; clearing it makes MainCharacter
    // look it up afresh.
    mainCharacter_.reset();
    // Only ids whose warehouse entry is a modules::Building enter the list; other kinds and
    // missing entries are skipped.
    if (dynamicModel && buildingWarehouse)
        for (const auto& id : dynamicModel->Buildings())
            if (auto building = Building::Of(buildingWarehouse->Find(id))) buildings.push_back(building);
    if (staticModel) engine->resources->InitWithArray(staticModel->GetResourcesArray());
}

// Without a server clock the engine's time is 0. That time also goes out with each call, see
// NewCall.
void BuildingSystem::UpdateTime() {
    engine->UpdateTime(serverTime ? static_cast<int>(serverTime->GetServerTimestamp()) : 0);
}

// The account is the source and the engine's amounts are a copy, overwritten at each refresh. A
// cost must therefore be taken from the account too, or the next refresh would bring the spent
// amount back.
void BuildingSystem::UpdateResources() {
    if (!staticModel) return;
    for (const auto& id : staticModel->Resources()) engine->resources->Set(id, account.Get(id));
}

void BuildingSystem::Preamble() {
    UpdateTime();
    UpdateResources();
}

void BuildingSystem::Update() {
    Preamble();
}

// Compares record pointers, not contents: an operation counts as having left its own record when
// lastOperation points to another object than the one noted before it.
int BuildingSystem::Code(const Record& before) const {
    const Record& after = engine->lastOperation;
    // A refusal that leaves no record of its own (a cancel of an idle
    // building) must not answer the code of an earlier operation.
    if (!after || (after == before && before)) return ErrorCodes::BuildingStateInvalid;
    return after->errorCode;
}

// ---- the account, the warehouse and the main character ---------------------------

void BuildingSystem::ChargeCosts(const corebase::BuildingOperationRecord& record) {
    // Resources and amounts are parallel lists, and the shorter one ends the loop. With resources
    // {"gold", "none"} and amounts {100, 0}, 100 gold is taken and the second entry is skipped.
    for (size_t i = 0; i < record.resources.size() && i < record.amounts.size(); ++i) {
        if (record.amounts[i] == 0 || record.resources[i] == kNone) continue;
        account.Add(record.resources[i], -record.amounts[i]);
    }
}

// Without a main character the experience is dropped without an error.
void BuildingSystem::GrantExperience(const corebase::BuildingOperationRecord& record) {
    if (auto character = MainCharacter()) character->SetExperiencePoints(character->ExperiencePoints() + record.xp);
}

// Only a successful lookup is kept. While the character is missing, each call tries again, so one
// registered later is still found.
std::shared_ptr<Character> BuildingSystem::MainCharacter() {
    if (mainCharacter_ || !characterWarehouse || !dynamicModel) return mainCharacter_;
    if (auto record = dynamicModel->GetMainCharacter())
        mainCharacter_ = Character::Of(characterWarehouse->Find(record->id));
    return mainCharacter_;
}

// Makes a creation in the engine known to the rest of the game. The player state and the building
// get the engine's record itself, so later engine changes show in both. The building is given its
// template and record before it is registered, because registering also resolves it.
void BuildingSystem::AddBuilding(const std::string& instanceId) {
    auto record = engine->GetData(instanceId);
    if (!record) return;
    auto definition = staticModel ? staticModel->GetBuilding(record->templateId) : nullptr;
    // A container may bind another kind of corebase::Building, for which Of gives null; a plain
    // modules::Building is used then.
    std::shared_ptr<Building> building =
        container_ ? Building::Of(container_->TryResolve<corebase::Building>()) : nullptr;
    if (!building) building = std::make_shared<Building>();
    building->Init(definition, record);
    if (dynamicModel) dynamicModel->SetBuilding(instanceId, record);
    if (buildingWarehouse) buildingWarehouse->RegisterAndResolve(instanceId, building);
    buildings.push_back(building);
}

// A cancelled creation leaves no instance in the engine: the player state,
// the warehouse and the list let go of it too, so that the id can be used again.
void BuildingSystem::ForgetBuilding(const std::string& instanceId) {
    // While the engine still has the instance, as after a cancelled upgrade of an existing
    // building, nothing is removed.
    if (engine->GetData(instanceId)) return;
    if (dynamicModel && dynamicModel->GetBuilding(instanceId)) dynamicModel->RemoveBuilding(instanceId);
    if (buildingWarehouse && buildingWarehouse->Find(instanceId)) buildingWarehouse->Unregister(instanceId);
    buildings.erase(std::remove_if(buildings.begin(), buildings.end(),
                                   [&](const auto& b) { return b && b->Id() == instanceId; }),
                    buildings.end());
}

// Used as the item id in analytics; empty when the template is unknown.
std::string BuildingSystem::TemplateName(const std::string& templateId) const {
    auto definition = staticModel ? staticModel->GetBuilding(templateId) : nullptr;
    return definition ? definition->name : std::string();
}

// ---- replies ---------------------------------------------------------------------

BuildingSystem::Expectation BuildingSystem::Expect(const std::string& instanceId) const {
    Expectation e;
    auto instance = engine->GetData(instanceId);
    if (!instance) return e;
    // The fields are copied out, not referenced, because the engine's instance goes on changing
    // while the call is under way.
    e.present = true;
    e.templateId = instance->templateId;
    e.level = instance->level;
    e.building = instance->bIsBuilding != 0;
    e.boosted = instance->bIsBoosted != 0;
    return e;
}

// Compares that earlier copy with the player state's record at the time of the reply. If level 2
// and not building were expected, a record at level 2 that is still building does not hold.
bool BuildingSystem::Holds(const std::string& instanceId, const Expectation& expected) const {
    auto record = dynamicModel ? dynamicModel->GetBuilding(instanceId) : nullptr;
    // An instance expected to be gone, as after a cancelled creation, holds only if the player
    // state has no record of it.
    if (!expected.present) return !record;
    if (!record) return false;
    if (record->templateId != expected.templateId || record->level != expected.level ||
        (record->bIsBuilding != 0) != expected.building)
        return false;
    // Only BoostProduction asks for the boost flag to be compared; the other operations accept
    // either value.
    return !expected.checkBoost || (record->bIsBoosted != 0) == expected.boosted;
}

void BuildingSystem::SendSyncErrorEvent(int errorCode) {
    if (messageBus) messageBus->Notify(kernel::SyncErrorEvent(errorCode));
}

void BuildingSystem::SendResourceEvents(const corebase::BuildingOperationRecord& record,
                                        const Report& report) const {
    if (!analytics) return;
    // The direction is carried by the event type, so the amounts are passed on as the record has
    // them, without a change of sign.
    auto type = report.addition ? kernel::ResourceEvent::EType::Addition : kernel::ResourceEvent::EType::Substraction;
    for (size_t i = 0; i < record.resources.size() && i < record.amounts.size(); ++i) {
        if (record.amounts[i] == 0) continue;
        kernel::ResourceEvent event(type, report.itemType, report.itemId, record.amounts[i], record.resources[i]);
        analytics->SendEvent(&event);
    }
}

// Prefers the container's binding of the call and otherwise has the container build one. An empty
// instanceId leaves the "Id" field unset, which the main building's creation relies on.
template <typename Call>
std::shared_ptr<Call> BuildingSystem::NewCall(const std::string& instanceId) {
    if (!container_)
        throw std::logic_error("BuildingSystem: inject it (DIBuildingInstaller binds it) before its operations");
    std::shared_ptr<Call> call = container_->TryResolve<Call>();
    if (!call) call = container_->Instantiate<Call>();
    if (!instanceId.empty()) call->Set("Id", instanceId);
    // The engine's own time is sent, not a new reading of the clock, so the server gets the moment
    // the local rules worked with.
    call->Set("Time", engine->time);
    return call;
}

// Sends the call with one handler for success and one for failure. A null record becomes an empty
// one, which yields no resource events. The system has to be owned by a shared_ptr: otherwise
// weak_from_this is empty and both handlers do nothing.
void BuildingSystem::Send(const std::shared_ptr<server::CallBase>& call, const std::string& instanceId,
                          Record record, Report report) {
    // Each call keeps its own copy of the operation's record.
    auto kept = std::make_shared<corebase::BuildingOperationRecord>(
        record ? *record : corebase::BuildingOperationRecord{});
    // A reply that comes after the system has gone finds nothing to check.
    std::weak_ptr<BuildingSystem> self = weak_from_this();
    call->Call(
        [self, instanceId, kept, report](server::CallBase& c) {
            auto system = self.lock();
            if (!system) return;
            // A mismatch ends the handling here, so an operation that did not hold is not counted
            // in the resource analytics.
            if (report.check && !system->Holds(instanceId, report.expected)) {
                system->SendSyncErrorEvent(c.errorCode);
                return;
            }
            if (report.analyticsOnOk) system->SendResourceEvents(*kept, report);
        },
        [self, report](server::CallBase& c) {
            auto system = self.lock();
            auto provider = system ? system->analytics : nullptr;
            if (!provider) return;
            // The event's text is the report's failMessage followed by the reply's code, as in
            // "... with error code 7".
            kernel::ErrorEvent event(report.failName, kernel::ErrorEvent::ESeverity::Error,
                                     report.failMessage + " with error code " + CodeText(c));
            provider->SendEvent(&event);
        });
}

// ---- the operations --------------------------------------------------------------

namespace {

// Gives "tavern_1(tavern)" for instance tavern_1 of template tavern, for the failure messages.
std::string Of(const std::string& instanceId, const std::string& templateId) {
    return instanceId + "(" + templateId + ")";
}

}  // namespace

// A report of a call whose reply is not checked: an addition to analytics, or none.
BuildingSystem::Report BuildingSystem::Unchecked(bool analyticsOnOk, std::string itemType, std::string itemId,
                                                 std::string failName, std::string failMessage) {
    Report report;
    report.check = false;
    report.analyticsOnOk = analyticsOnOk;
    // Matters only with analyticsOnOk set: collected resources come in to the player, so they are
    // reported as additions.
    report.addition = true;
    report.itemType = std::move(itemType);
    report.itemId = std::move(itemId);
    report.failName = std::move(failName);
    report.failMessage = std::move(failMessage);
    return report;
}

// Starts a construction and grants no experience; that follows when FinishBuild succeeds.
int BuildingSystem::Create(const std::string& instanceId, const std::string& templateId, bool spendResources) {
    Preamble();
    // Noted before the engine runs, so that Code can tell a new record from an old one if the
    // engine refuses.
    Record before = engine->lastOperation;
    if (!engine->Create(instanceId, templateId, spendResources)) return Code(before);
    Record record = engine->lastOperation;
    if (spendResources) ChargeCosts(*record);
    // Has to precede Send: the reply check looks in the player state, which knows the new building
    // only from here on.
    AddBuilding(instanceId);
    // The values are positional: check, expected state, analytics on success, addition, item type,
    // item id, failure name, failure message. The operations below fill their reports in the same
    // order.
    Report report{true, Expect(instanceId), true, false, "Build", TemplateName(templateId),
                  "BUILDING_CREATE_FAILED", "Failed to create building of type " + templateId};
    // The main building has its own call, which carries only the time. The instance id still goes
    // to Send, where the reply check needs it.
    if (instanceId == engine->main_building_id) {
        Send(NewCall<server::CallCreateMainBuilding>(""), instanceId, record, report);
    } else {
        auto call = NewCall<server::CallCreate>(instanceId);
        call->Set("templateId", templateId);
        Send(call, instanceId, record, report);
    }
    return record->errorCode;
}

// Differs from Create in two ways: the main building gets no call of its own, and the experience
// is granted at once, as no separate finish follows.
int BuildingSystem::CreateInstantly(const std::string& instanceId, const std::string& templateId,
                                    bool spendResources) {
    Preamble();
    Record before = engine->lastOperation;
    if (!engine->CreateInstantly(instanceId, templateId, spendResources)) return Code(before);
    Record record = engine->lastOperation;
    if (spendResources) ChargeCosts(*record);
    AddBuilding(instanceId);
    auto call = NewCall<server::CallCreateInstantly>(instanceId);
    call->Set("templateId", templateId);
    Send(call, instanceId, record,
         {true, Expect(instanceId), true, false, "Build", TemplateName(templateId),
          "BUILDING_CREATE_INSTANTLY_FAILED",
          "Failed to create building of type " + templateId + " using premium"});
    GrantExperience(*record);
    return record->errorCode;
}

// The engine is asked for the level after the one given: level 1 here becomes 2 there. The call
// itself carries no level, only the instance id and the time.
int BuildingSystem::Build(const std::string& instanceId, int level, bool spendResources) {
    Preamble();
    Record before = engine->lastOperation;
    if (!engine->Build(instanceId, level + 1, spendResources)) return Code(before);
    Record record = engine->lastOperation;
    if (spendResources) ChargeCosts(*record);
    const std::string templateId = record->buildingTemplateId;
    Send(NewCall<server::CallLevelUp>(instanceId), instanceId, record,
         {true, Expect(instanceId), true, false, "Build", TemplateName(templateId), "BUILDING_BUILD_FAILED",
          "Failed to upgrade building " + Of(instanceId, templateId) + " to level " + std::to_string(level)});
    return record->errorCode;
}

// Shifts the level as Build does, and grants the experience in the same step.
int BuildingSystem::BuildInstantly(const std::string& instanceId, int level, bool spendResources) {
    Preamble();
    Record before = engine->lastOperation;
    if (!engine->BuildInstantly(instanceId, level + 1, spendResources)) return Code(before);
    Record record = engine->lastOperation;
    if (spendResources) ChargeCosts(*record);
    const std::string templateId = record->buildingTemplateId;
    Send(NewCall<server::CallLevelUpInstantly>(instanceId), instanceId, record,
         {true, Expect(instanceId), true, false, "Build", TemplateName(templateId),
          "BUILDING_BUILD_INSTANTLY_FAILED",
          "Failed to upgrade building " + Of(instanceId, templateId) + " to level " + std::to_string(level) +
              " using premium"});
    GrantExperience(*record);
    return record->errorCode;
}

// The refund comes from the engine's record and is added per resource, as far as the account has
// room.
int BuildingSystem::CancelBuild(const std::string& instanceId) {
    Preamble();
    Record before = engine->lastOperation;
    if (!engine->CancelBuild(instanceId)) return Code(before);
    Record record = engine->lastOperation;
    // The refund never takes the account past what it can store.
    for (size_t i = 0; i < record->resources.size() && i < record->amounts.size(); ++i) {
        const std::string& resource = record->resources[i];
        if (record->amounts[i] == 0 || resource == kNone) continue;
        // With a capacity of 1000, 950 held and a refund of 100, the room is 50 and 50 is added.
        // An account already at or over its capacity gets nothing.
        int room = GetMaxCapacity(resource) - account.Get(resource);
        if (room > 0) account.Add(resource, std::min(record->amounts[i], room));
    }
    // Read from the record, because a cancelled creation no longer has an instance to ask.
    const std::string templateId = record->buildingTemplateId;
    Expectation expected = Expect(instanceId);
    ForgetBuilding(instanceId);
    // The refund is reported as an addition, and the item id is the template's id, not its name.
    Send(NewCall<server::CallCancelLevelUp>(instanceId), instanceId, record,
         {true, expected, true, true, "Cancel", templateId, "BUILDING_CANCEL_FAILED",
          "Failed to cancel construction of building " + Of(instanceId, templateId)});
    return record->errorCode;
}

// The engine is not told about spendResources here; the flag only decides whether the record's
// costs reach the account. A successful finish sends no resource events, so the item type and id
// stay empty.
int BuildingSystem::FinishBuild(const std::string& instanceId, bool spendResources) {
    Preamble();
    Record before = engine->lastOperation;
    if (!engine->FinishBuild(instanceId)) return Code(before);
    Record record = engine->lastOperation;
    if (spendResources) ChargeCosts(*record);
    const std::string templateId = record->buildingTemplateId;
    Send(NewCall<server::CallFinishLevelUp>(instanceId), instanceId, record,
         {true, Expect(instanceId), false, false, "", "", "BUILDING_FINISH_FAILED",
          "Failed to finish construction of building " + Of(instanceId, templateId)});
    GrantExperience(*record);
    return record->errorCode;
}

// Unlike FinishBuild, this passes spendResources on to the engine as well, and reports what was
// spent once the reply has been checked.
int BuildingSystem::FinishBuildInstantly(const std::string& instanceId, bool spendResources) {
    Preamble();
    Record before = engine->lastOperation;
    if (!engine->FinishBuildInstantly(instanceId, spendResources)) return Code(before);
    Record record = engine->lastOperation;
    if (spendResources) ChargeCosts(*record);
    const std::string templateId = record->buildingTemplateId;
    Send(NewCall<server::CallFinishLevelUpInstantly>(instanceId), instanceId, record,
         {true, Expect(instanceId), true, false, "Build", TemplateName(templateId),
          "BUILDING_FINISH_INSTANTLY_FAILED",
          "Failed to finish building " + Of(instanceId, templateId) + " using premium"});
    GrantExperience(*record);
    return record->errorCode;
}

// There is no flag to skip the cost: an accepted boost is charged.
int BuildingSystem::BoostProduction(const std::string& instanceId) {
    Preamble();
    Record before = engine->lastOperation;
    if (!engine->BoostProduction(instanceId)) return Code(before);
    Record record = engine->lastOperation;
    ChargeCosts(*record);
    const std::string templateId = record->buildingTemplateId;
    Expectation expected = Expect(instanceId);
    // Set by hand, since Expect copies the boost flag but does not ask for it to be compared.
    expected.checkBoost = true;
    Send(NewCall<server::CallBoost>(instanceId), instanceId, record,
         {true, expected, true, false, "Boost", "BOOST-" + TemplateName(templateId), "BUILDING_BOOST_FAILED",
          "Failed to boost production of building " + Of(instanceId, templateId)});
    return record->errorCode;
}

// Returns the amount collected, not an error code as the operations above do. Production is
// brought up to date first, so that the collection includes it.
int BuildingSystem::CollectResources(const std::string& instanceId) {
    Preamble();
    auto instance = engine->GetData(instanceId);
    auto definition = instance ? engine->GetTemplate(instance->templateId) : nullptr;
    const std::string templateId = instance ? instance->templateId : std::string();
    // The template chooses the way of producing. An unknown instance or template takes the second
    // branch.
    if (definition && definition->produce_when_full)
        engine->ProduceResources(instanceId);
    else
        engine->ProduceCombinedResources(instanceId);
    int amount = engine->CollectResources(instanceId);
    Record record = engine->lastOperation;
    // Sent whatever the amount is, even 0, and the reply is not compared with the player state.
    Send(NewCall<server::CallCollect>(instanceId), instanceId, record,
         Unchecked(true, "Collect", templateId, "BUILDING_COLLECT_FAILED",
                   "Failed to collect resources from building " + Of(instanceId, templateId)));
    return amount;
}

// Only sends the produce call; the local production happens inside CollectResources. The order of
// the two sends matters, so that production is asked for before collection.
int BuildingSystem::ProduceAndCollectResources(const std::string& instanceId) {
    Preamble();
    auto instance = engine->GetData(instanceId);
    const std::string templateId = instance ? instance->templateId : std::string();
    // No engine operation has run yet, so there is no record to pass and nothing for analytics.
    Send(NewCall<server::CallProduce>(instanceId), instanceId, nullptr,
         Unchecked(false, "", "", "BUILDING_PRODUCE_FAILED",
                   "Failed to produce resources from building " + Of(instanceId, templateId)));
    return CollectResources(instanceId);
}

// ---- queries ---------------------------------------------------------------------

bool BuildingSystem::CheckBuildCompletion(const std::string& instanceId) {
    // Does not refresh the clock, unlike the two time queries below, so the engine answers with
    // the time it was last given.
    return engine->CheckBuildCompletion(instanceId);
}

// Refreshes only the clock; the engine's resource amounts stay as they were.
int BuildingSystem::CalculateBuildRemainingTime(const std::string& instanceId, int levelIndex) {
    UpdateTime();
    return engine->CalculateBuildRemainingTime(instanceId, levelIndex);
}

int BuildingSystem::CalculateRemainingBoostTime(const std::string& instanceId) {
    UpdateTime();
    return engine->CalculateRemainingBoostTime(instanceId);
}

bool BuildingSystem::UpdateBoostState(const std::string& instanceId) {
    Preamble();
    return engine->UpdateBoostState(instanceId);
}

// The main building's template id doubles as its instance id. That fixed id is what Create looks
// for when it chooses the call; other buildings get a generated one.
std::string BuildingSystem::GetNewBuildingId(const std::string& templateId) {
    if (templateId == engine->main_building_id) return engine->main_building_id;
    return kernel::RandomIdGenerator::GenerateNewId();
}

// The definition's minimum is a floor, not an addition: a calculated 0 with a minimum of 500 gives
// 500, and 1200 stays 1200. A resource without a definition keeps the calculated figure.
int BuildingSystem::GetMaxCapacity(const std::string& resource) {
    int capacity = engine->CalculateMaxCapacity(resource);
    auto definition = engine->resources->GetDefinition(resource);
    return definition ? std::max(capacity, definition->min_warehouse_capacity) : capacity;
}

// A missing definition is taken as the sign that the definitions are not loaded. For a resource
// the static data does not know either, they are loaded again at each call.
int32_t BuildingSystem::GetPremiumForResource(const std::string& resource, int32_t amount) {
    // The account prices conversions before any building screen has run Init.
    if (!engine->resources->GetDefinition(resource) && staticModel)
        engine->resources->InitWithArray(staticModel->GetResourcesArray());
    return engine->resources->CalculateConversionToPremium(resource, amount);
}

}  // namespace modules
