/*
 * Keeps the quest and quest-group warehouses in step with the player state and evaluates quest
 * goals. A successful server call reaches OnCallSuccess, whose rebuild registers, refreshes and
 * drops entries before references are resolved. CheckGoal picks a test by check type, and
 * GetCurrentProgress reads the measured values through CurrentValue. Claim changes the local state
 * first and tells the server afterwards. Initialize has to run before server replies can trigger a
 * rebuild.
 */
#include "liveops/quests/QuestsSystem.h"

#include <set>
#include <vector>

#include "kernel/di/DiContainer.h"
#include "platform/core/Log.h"
#include "server/account/view/UserController.h"

namespace corebase {

namespace {

// The binding id under which the container constructor asks for the player's IGameDynamicModel.
constexpr const char* kQuestsLocalPlayer = "localplayer";

}  // namespace

// Only the factories get a default, because the two Consolidate methods call them without a null
// test.
QuestsSystem::QuestsSystem(Collaborators c) : c_(std::move(c)) {
    if (!c_.questFactory) c_.questFactory = std::make_shared<QuestFactory>();
    if (!c_.groupFactory) c_.groupFactory = std::make_shared<QuestGroupFactory>();
}

// The initializer list is positional, so its order must follow the fields of Collaborators.
// Delegating to the other constructor supplies the factories when the container has none.
QuestsSystem::QuestsSystem(kernel::DiContainer& container)
    : QuestsSystem(Collaborators{
          container.TryResolve<IWarehouse<Arena>>(),
          container.TryResolve<IWarehouse<Quest>>(),
          container.TryResolve<IWarehouse<QuestGroup>>(),
          container.TryResolve<IWarehouse<Progress>>(),
          container.TryResolve<IBuildingLevels>(),
          container.TryResolve<ICharacterLevels>(),
          container.TryResolve<IItemCounts>(),
          container.TryResolve<server::ServerTimeController>(),
          container.TryResolve<server::UserController>(),
          container.TryResolve<IStatisticsProvider>(),
          container.TryResolve<server::CallFactory>(),
          container.TryResolve<QuestFactory>(),
          container.TryResolve<QuestGroupFactory>(),
          container.TryResolve<IGameDynamicModel>(kQuestsLocalPlayer),
          container.TryResolve<IGameStaticModel>(),
          container.TryResolve<GameSettings>(),
          container.TryResolve<kernel::IMessageBusGlobalSubscriber>(),
          container.TryResolve<kernel::IAnalyticsProvider>(),
      }) {}

// The bus was handed this pointer, so the subscription has to end with the object.
QuestsSystem::~QuestsSystem() {
    if (initialized_ && c_.messageBus)
        c_.messageBus->UnSubscribeFromGlobalBus<server::OnCallBaseOk, &QuestsSystem::OnCallSuccess>(this);
}

// Repeated calls do nothing, which keeps one subscription to match the single unsubscribe in the
// destructor. Without a bus initialized_ stays false.
void QuestsSystem::Initialize() {
    if (initialized_ || !c_.messageBus) return;
    initialized_ = true;
    c_.messageBus->SubscribeToGlobalBus<server::OnCallBaseOk, &QuestsSystem::OnCallSuccess>(this);
}

void QuestsSystem::OnCallSuccess(const server::OnCallBaseOk&) { RebuildWarehouses(); }

// The order matters: quests are registered before groups, dropped entries leave next, and
// references are resolved last, so that groups link to the quests that remain.
void QuestsSystem::RebuildWarehouses() {
    if (!c_.dynamicModel) return;
    const auto questIds = c_.dynamicModel->Quests();
    // Records are watched even when the setting below turns the rebuild off.
    for (const auto& id : questIds)
        if (auto record = c_.dynamicModel->GetQuest(id)) record->InitSubscriptions(c_.messageBus);
    if (c_.settings && c_.settings->DISABLE_REBUILD_WAREHOUSES_IN_QUESTS) return;
    if (!c_.quests || !c_.groups) return;
    for (const auto& id : questIds) ConsolidateQuestInWarehouses(id);
    for (const auto& id : c_.dynamicModel->QuestsGroups()) ConsolidateQuestGroupInWarehouses(id);
    RemoveDropped();
    c_.quests->ResolveAllReferences();
    c_.groups->ResolveAllReferences();
}

// A quest no group of the player state lists any more, or whose record left
// it, was dropped by the server; so was a group whose record left it.
void QuestsSystem::RemoveDropped() {
    // RebuildWarehouses has already tested the player state and both warehouses, which are used
    // here without a test. With groups listing a and b and records for a, b and c, quest c is
    // dropped although its record exists.
    std::set<std::string> listed;
    for (const auto& id : c_.dynamicModel->QuestsGroups())
        if (auto record = c_.dynamicModel->GetQuestGroup(id)) listed.insert(record->quests.begin(), record->quests.end());
    // Ids are gathered first and removed afterwards, because unregistering inside the loops would
    // change a warehouse while it is being iterated.
    std::vector<std::string> droppedQuests, droppedGroups;
    for (const auto& quest : *c_.quests)
        if (!c_.dynamicModel->GetQuest(quest->Id()) || !listed.count(quest->Id())) droppedQuests.push_back(quest->Id());
    for (const auto& group : *c_.groups)
        if (!c_.dynamicModel->GetQuestGroup(group->Id())) droppedGroups.push_back(group->Id());
    // The record goes too, since an unlisted one left in the player state would be registered
    // again by the next rebuild.
    for (const auto& id : droppedQuests) {
        c_.quests->Unregister(id);
        c_.dynamicModel->RemoveQuest(id);
    }
    for (const auto& id : droppedGroups) c_.groups->Unregister(id);
}

// The lookup goes from record to template to warehouse, and a missing step returns null. A
// registered quest is returned as it is; the factory runs only for an id the warehouse does not
// know yet.
std::shared_ptr<Quest> QuestsSystem::ConsolidateQuestInWarehouses(const std::string& id) {
    auto record = c_.dynamicModel ? c_.dynamicModel->GetQuest(id) : nullptr;
    if (!record) {
        platform::Log::Error("No quest data found in game dynamic model with id " + id);
        return nullptr;
    }
    auto definition = c_.staticModel ? c_.staticModel->GetQuest(record->template_id) : nullptr;
    if (!definition) {
        platform::Log::Error("No template with id " + record->template_id + " found for quest " + id);
        return nullptr;
    }
    if (!c_.quests) return nullptr;
    if (auto registered = c_.quests->Find(std::string_view(record->id))) return registered;
    auto quest = c_.questFactory->Create(definition, record);
    c_.quests->Register(record->id, quest);
    return quest;
}

// Takes the same steps as for a quest, except that a known group is updated in place. The
// QuestGroup object is kept, so pointers held elsewhere see the new quest list.
std::shared_ptr<QuestGroup> QuestsSystem::ConsolidateQuestGroupInWarehouses(const std::string& id) {
    auto record = c_.dynamicModel ? c_.dynamicModel->GetQuestGroup(id) : nullptr;
    if (!record) {
        platform::Log::Error("No quest group data found in game dynamic model with id " + id);
        return nullptr;
    }
    auto definition = c_.staticModel ? c_.staticModel->GetQuestGroup(record->template_id) : nullptr;
    if (!definition) {
        platform::Log::Error("No template with id " + record->template_id + " found for quest group " + id);
        return nullptr;
    }
    if (!c_.groups) return nullptr;
    if (auto registered = c_.groups->Find(std::string_view(record->id))) {
        // Resolved anew from the current record's quest list.
        if (registered->Data && registered->Data != record) registered->Data->quests = record->quests;
        // Emptied so that quests no longer listed cannot linger; RebuildWarehouses resolves the
        // references afterwards.
        registered->Quests.clear();
        c_.groups->Unregister(record->id);
        c_.groups->Register(record->id, registered);
        return registered;
    }
    auto group = c_.groupFactory->Create(definition, record);
    c_.groups->Register(record->id, group);
    return group;
}

// Both callbacks may be empty, and they run only as the outcome of a call that was sent: an early
// return logs an error and runs neither.
void QuestsSystem::Claim(const std::shared_ptr<QuestGroup>& group, const std::shared_ptr<Quest>& quest,
                         ClaimAction onOk, ClaimAction onFail) {
    if (!group || !quest) {
        platform::Log::Error("QuestsSystem::Claim needs a group and a quest");
        return;
    }
    // Set before the request goes out, so IsQuestAvailable already answers false while the call is
    // under way.
    quest->SetIsClaimed(true);
    for (int i = 0; i < quest->RewardsCount(); ++i)
        if (c_.userController) c_.userController->AddResourceAmount(quest->GetResourceRewardId(i), quest->GetResourceRewardAmount(i));
    auto call = c_.callFactory ? c_.callFactory->Create<server::CallQuestsClaim>() : nullptr;
    const std::string groupId = group->Data ? group->Data->id : group->Id();
    DeleteClaimedQuest(*group, *quest);
    if (!call) {
        platform::Log::Error("QuestsSystem::Claim: no call factory for /Quests/Claim");
        return;
    }
    call->Set("quest_group", groupId);
    call->Set("quest_id", quest->Id());
    auto analytics = c_.analytics;
    // The success handler captures shared pointers to the quest and the analytics provider instead
    // of this, so the quest outlives its removal from the warehouses and the handler does not need
    // the system to exist.
    call->Call(
        [quest, analytics, onOk](server::CallBase& done) {
            const std::string templateId = quest->Template ? quest->Template->id : std::string();
            if (analytics) {
                kernel::DesignEvent design(templateId, std::nullopt, std::vector<std::string>{"Quests", "Claimed"});
                analytics->SendEvent(&design);
                // One resource event per reward follows the single design event, so a quest with
                // two rewards sends three events.
                for (int i = 0; i < quest->RewardsCount(); ++i) {
                    kernel::ResourceEvent resource(kernel::ResourceEvent::EType::Addition, "Quest", templateId,
                                                   quest->GetResourceRewardAmount(i), quest->GetResourceRewardId(i));
                    analytics->SendEvent(&resource);
                }
            }
            if (onOk) onOk(static_cast<server::CallQuestsClaim&>(done));
        },
        [onFail](server::CallBase& done) {
            if (onFail) onFail(static_cast<server::CallQuestsClaim&>(done));
        });
}

// Touches no warehouse itself: the rebuild comes from OnCallSuccess through the bus, so Initialize
// must have run.
void QuestsSystem::Refresh(RefreshAction onOk, RefreshAction onFail) {
    auto call = c_.callFactory ? c_.callFactory->Create<server::CallQuestsRefresh>() : nullptr;
    if (!call) {
        platform::Log::Error("QuestsSystem::Refresh: no call factory for /Quests/Refresh");
        return;
    }
    call->Call(
        [onOk](server::CallBase& done) {
            if (onOk) onOk(static_cast<server::CallQuestsRefresh&>(done));
        },
        [onFail](server::CallBase& done) {
            if (onFail) onFail(static_cast<server::CallQuestsRefresh&>(done));
        });
}

// The id is kept in its own string because erasing the group's entry may release the quest, after
// which the reference must not be read.
void QuestsSystem::DeleteClaimedQuest(QuestGroup& group, const Quest& quest) {
    const std::string id = quest.Id();
    group.Quests.erase(id);
    if (c_.quests && c_.quests->Find(std::string_view(id))) c_.quests->Unregister(id);
    if (c_.dynamicModel) c_.dynamicModel->RemoveQuest(id);
}

// A quest checked on the server is judged by its completed flag alone. Otherwise the first failing
// goal ends the loop, and a quest without checks counts as complete.
bool QuestsSystem::CheckQuestCompletion(const Quest& quest) {
    if (quest.IsCheckedInServer()) return quest.IsCompleted();
    for (int i = 0; i < quest.ChecksCount(); ++i) {
        const int initial = quest.GetContext(i) == Quest::EContext::LOCAL ? quest.GetInitialValue(i) : 0;
        if (!CheckGoal(quest.GetCheckType(i), quest.GetParameter(i), initial, quest.GetTargetValue(i))) return false;
    }
    return true;
}

// The flag is tried first, so goals are evaluated only for unflagged quests. Null entries are
// skipped, and an empty group counts as complete.
bool QuestsSystem::CheckQuestsCompletion(const QuestGroup& group) {
    for (const auto& [id, quest] : group.Quests)
        if (quest && !quest->IsCompleted() && !CheckQuestCompletion(*quest)) return false;
    return true;
}

// Groups outside their time window do not hold the result back, so the answer is true when no
// group is open.
bool QuestsSystem::CheckQuestsCompletion() {
    if (!c_.groups) return true;
    for (const auto& group : *c_.groups)
        if (IsGroupAvailable(*group) && !CheckQuestsCompletion(*group)) return false;
    return true;
}

// Both ends belong to the window: with start 100 and end 200, time 200 is open and 201 is closed.
// Without a server clock the time reads 0.
bool QuestsSystem::IsGroupAvailable(const QuestGroup& group) const {
    const int64_t now = c_.serverTime ? c_.serverTime->GetServerTimestamp() : 0;
    return now >= group.StartTime() && now <= group.EndTime();
}

// The quest has its own start but shares the group's end. In a group open from 100 to 200, a quest
// starting at 150 is available from 150 to 200 unless claimed.
bool QuestsSystem::IsQuestAvailable(const QuestGroup& group, const Quest& quest) const {
    const int64_t now = c_.serverTime ? c_.serverTime->GetServerTimestamp() : 0;
    return IsGroupAvailable(group) && now >= quest.StartTime() && !quest.IsClaimed();
}

// With a current value of 12 and an initial value of 5, a LOCAL goal reports 7 and any other
// context 12. A current value below the initial one gives a negative result.
int QuestsSystem::GetCurrentProgress(const std::string& checkType, Quest::EContext context,
                                     const std::string& parameter, int initialValue) {
    // A quest-completed goal, like an unknown type, has no current value and reads 0.
    const int current = CurrentValue(checkType, parameter).value_or(0);
    return context == Quest::EContext::LOCAL ? current - initialValue : current;
}

// The type strings appear again in CurrentValue, so a new measured type belongs in both. Arena
// goals ignore the parameter, and quest-completed goals ignore both numbers.
bool QuestsSystem::CheckGoal(const std::string& checkType, const std::string& parameter, int initialValue,
                             int targetValue) {
    if (checkType == "CHECK_RESOURCE_AMOUNT") return CheckResource(parameter, initialValue, targetValue);
    if (checkType == "CHECK_RESOURCE_COLLECTION_AMOUNT")
        return CheckResourceCollection(parameter, initialValue, targetValue);
    if (checkType == "CHECK_PROGRESS_AMOUNT") return CheckProgress(parameter, initialValue, targetValue);
    if (checkType == "CHECK_BUILDING_LEVEL") return CheckBuildingLevel(parameter, initialValue, targetValue);
    if (checkType == "CHECK_CHARACTER_LEVEL") return CheckCharacterLevel(parameter, initialValue, targetValue);
    if (checkType == "CHECK_ITEM_QUANTITY") return CheckItemQuantity(parameter, initialValue, targetValue);
    if (checkType == "CHECK_STATISTIC") return CheckStatistic(parameter, initialValue, targetValue);
    if (checkType == "CHECK_ARENA_LEVEL") return CheckArenaLevel(initialValue, targetValue);
    if (checkType == "CHECK_QUEST_COMPLETED") return CheckQuest(parameter);
    return false;
}

bool QuestsSystem::CheckResource(const std::string& resource, int initialValue, int targetValue) const {
    return CheckValue(initialValue, ResourceAmount(resource), targetValue);
}

// For a resource named GOLD the counter is GOLD_COLLECTED; CurrentValue builds the same name, and
// the two must agree.
bool QuestsSystem::CheckResourceCollection(const std::string& resource, int initialValue, int targetValue) const {
    return CheckProgress(resource + "_COLLECTED", initialValue, targetValue);
}

// A missing counter differs from one at 0: with initial and target both 0, a counter at 0 passes
// while a missing one fails.
bool QuestsSystem::CheckProgress(const std::string& progressId, int initialValue, int targetValue) const {
    const std::optional<int> level = ProgressLevel(progressId);
    return level && CheckValue(initialValue, *level, targetValue);
}

bool QuestsSystem::CheckBuildingLevel(const std::string& templateId, int initialValue, int targetValue) const {
    return CheckValue(initialValue, BuildingLevel(templateId), targetValue);
}

bool QuestsSystem::CheckCharacterLevel(const std::string& templateId, int initialValue, int targetValue) const {
    return CheckValue(initialValue, CharacterLevel(templateId), targetValue);
}

bool QuestsSystem::CheckItemQuantity(const std::string& templateId, int initialValue, int targetValue) const {
    return CheckValue(initialValue, ItemQuantity(templateId), targetValue);
}

bool QuestsSystem::CheckStatistic(const std::string& statisticId, int initialValue, int targetValue) const {
    return CheckValue(initialValue, StatisticValue(statisticId), targetValue);
}

bool QuestsSystem::CheckArenaLevel(int initialValue, int targetValue) const {
    return CheckValue(initialValue, PlayerArenaLevel(), targetValue);
}

bool QuestsSystem::CheckQuest(const std::string& questId) const {
    auto quest = c_.quests ? c_.quests->Find(std::string_view(questId)) : nullptr;
    return quest && quest->IsCompleted();
}

// An empty result means there is nothing to measure, as distinct from a measured 0;
// GetCurrentProgress turns both into 0.
std::optional<int> QuestsSystem::CurrentValue(const std::string& checkType, const std::string& parameter) const {
    if (checkType == "CHECK_RESOURCE_AMOUNT") return ResourceAmount(parameter);
    if (checkType == "CHECK_RESOURCE_COLLECTION_AMOUNT") return ProgressLevel(parameter + "_COLLECTED");
    if (checkType == "CHECK_PROGRESS_AMOUNT") return ProgressLevel(parameter);
    if (checkType == "CHECK_BUILDING_LEVEL") return BuildingLevel(parameter);
    if (checkType == "CHECK_CHARACTER_LEVEL") return CharacterLevel(parameter);
    if (checkType == "CHECK_ITEM_QUANTITY") return ItemQuantity(parameter);
    if (checkType == "CHECK_STATISTIC") return StatisticValue(parameter);
    if (checkType == "CHECK_ARENA_LEVEL") return PlayerArenaLevel();
    return std::nullopt;
}

int QuestsSystem::ResourceAmount(const std::string& resource) const {
    return c_.userController ? c_.userController->GetResourceAmount(resource) : 0;
}

std::optional<int> QuestsSystem::ProgressLevel(const std::string& id) const {
    auto progress = c_.progress ? c_.progress->Find(std::string_view(id)) : nullptr;
    if (!progress || !progress->Data) return std::nullopt;
    return progress->Data->currentLevel;
}

int QuestsSystem::BuildingLevel(const std::string& templateId) const {
    return c_.buildings ? c_.buildings->HighestBuildingLevel(templateId) : 0;
}

int QuestsSystem::CharacterLevel(const std::string& templateId) const {
    return c_.characters ? c_.characters->HighestCharacterLevel(templateId) : 0;
}

int QuestsSystem::ItemQuantity(const std::string& templateId) const {
    return c_.items ? c_.items->ItemCount(templateId) : 0;
}

int QuestsSystem::StatisticValue(const std::string& statisticId) const {
    return c_.statistics ? c_.statistics->GetProgressValue(statisticId, 0) : 0;
}

int QuestsSystem::PlayerArenaLevel() const {
    return ArenaLevel(c_.userController ? c_.userController->GetElo() : 0);
}

// Bands include min_elo and exclude max_elo: with [0, 100) and [100, 200), elo 99 gives 0 and elo
// 100 gives 1. An elo outside the bands gives 0, the same as the first arena, and where bands
// overlap the last match wins.
int QuestsSystem::ArenaLevel(int elo) const {
    if (!c_.staticModel || !c_.arenas) return 0;
    int level = 0, index = 0;
    for (const auto& id : c_.staticModel->Arenas()) {
        auto arena = c_.arenas->Find(std::string_view(id));
        if (arena && arena->Template && arena->Template->min_elo <= elo && elo < arena->Template->max_elo) level = index;
        // Counted even for an arena that is not registered, so the level stays the position in the
        // static list.
        ++index;
    }
    return level;
}

}  // namespace corebase
