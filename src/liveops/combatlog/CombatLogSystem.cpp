/*
 * Fetches the player's fights from the server and turns them into registry entries that can be
 * filtered. A successful refresh reply first runs RefreshWarehouse, which wraps unregistered
 * records of the player state in entries, and only then informs the caller, so FindEntries can be
 * used from the callback. The map-based getters of CombatLogEntry are defined here as well, and
 * the installer ties the pieces together. Collaborators are resolved with TryResolve, so the
 * methods check for missing ones.
 */
#include "liveops/combatlog/CombatLogSystem.h"

#include "data/Warehouses.h"
#include "kernel/di/DiContainer.h"
#include "platform/core/Log.h"
#include "server/calls/CallFactory.h"
#include "server/calls/SocialCalls.h"

namespace corebase {

namespace {
template <typename Map>
std::vector<std::string> Keys(const Map& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}
// An id that is not in the map counts as no change: with {gold: -50}, asking for gold gives -50
// and asking for wood gives 0.
template <typename Map>
int DeltaOf(const Map& map, const std::string& id) {
    auto it = map.find(id);
    return it == map.end() ? 0 : it->second;
}
}  // namespace

std::vector<std::string> CombatLogEntry::OpponentClanVisualElements() const {
    return record_ ? Keys(record_->opponentClanVisuals) : std::vector<std::string>();
}

std::vector<std::string> CombatLogEntry::ResourceIds() const {
    return record_ ? Keys(record_->resourceDeltas) : std::vector<std::string>();
}

std::vector<std::string> CombatLogEntry::ItemIds() const {
    return record_ ? Keys(record_->itemDeltas) : std::vector<std::string>();
}

std::string CombatLogEntry::GetOpponentClanVisual(const std::string& elementId) const {
    if (record_) {
        auto it = record_->opponentClanVisuals.find(elementId);
        if (it != record_->opponentClanVisuals.end()) return it->second;
    }
    // Reached both for an unknown element and for an entry without a record; in the latter case
    // Id() is empty, so the message names no entry.
    platform::Log::Warning("No visual element " + elementId + " found in combat log entry " + Id() +
                           " for the opponents clan.");
    return {};
}

int CombatLogEntry::GetResourceDelta(const std::string& resourceId) const {
    return record_ ? DeltaOf(record_->resourceDeltas, resourceId) : 0;
}

int CombatLogEntry::GetItemDelta(const std::string& itemId) const {
    return record_ ? DeltaOf(record_->itemDeltas, itemId) : 0;
}

CombatLogSystem::CombatLogSystem(kernel::DiContainer& container)
    : CombatLogSystem(Collaborators{
          container.TryResolve<IWarehouse<ICombatLogEntry>>(),
          container.TryResolve<CombatLogEntryFactory>(),
          container.TryResolve<server::CallFactory>(),
          container.TryResolve<IGameDynamicModel>("localplayer"),
      }) {}

// The action's flag tells whether the server call succeeded, not whether new fights turned up.
// When no call can be made, the action gets false before this method returns.
void CombatLogSystem::RefreshData(std::function<void(bool)> action) {
    auto call = c_.callFactory ? c_.callFactory->Create<server::CallRefreshCombatLog>() : nullptr;
    if (!call) {
        if (action) action(false);
        return;
    }
    // The success handler keeps a plain this pointer, so the system has to outlive a pending call.
    call->Call(
        [this, action](server::CallBase&) {
            // Must precede the action, or a caller listing fights from its callback would miss the
            // ones just received.
            RefreshWarehouse();
            if (action) action(true);
        },
        [action](server::CallBase&) {
            if (action) action(false);
        });
}

void CombatLogSystem::RefreshWarehouse() {
    auto* container = dynamic_cast<ICombatLogContainer*>(c_.dynamicModel.get());
    // The cast gives null both for a missing model and for one that does not hold fights; either
    // way nothing is registered.
    if (!container || !c_.entries || !c_.factory) return;
    for (const auto& record : container->CombatLogEntries()) {
        // Skipping known ids makes repeated refreshes harmless: an existing entry stays registered
        // and keeps the record it was first bound to.
        if (!record || c_.entries->Find(std::string_view(record->id))) continue;
        auto entry = c_.factory->Create();
        // Bound before registering, so the registry never receives an entry that still lacks its
        // record.
        entry->AssociateWith(record);
        c_.entries->Register(record->id, entry);
    }
    c_.entries->ResolvePending();
}

WarehouseWalk<ICombatLogEntry> CombatLogSystem::FindEntries(const std::string& context, EVictoryFilter victory,
                                                           ETypeFilter type) {
    if (!c_.entries) return WarehouseWalk<ICombatLogEntry>([] { return std::shared_ptr<ICombatLogEntry>(); });
    // The filters are captured by value, so the predicate does not depend on the caller's
    // arguments staying alive. Each test only rejects, and None matches neither of its values, so
    // it lets both through. With an empty context, Defeat and Defense, a lost defense passes while
    // a won one fails the Defeat test.
    return c_.entries->Find([context, victory, type](const ICombatLogEntry& entry) {
        if (!context.empty() && entry.Context() != context) return false;
        if (victory == EVictoryFilter::Victory && !entry.IsVictory()) return false;
        if (victory == EVictoryFilter::Defeat && entry.IsVictory()) return false;
        if (type == ETypeFilter::Attack && entry.IsDefense()) return false;
        if (type == ETypeFilter::Defense && !entry.IsDefense()) return false;
        return true;
    });
}

void DiCombatLogInstaller::InstallBindings(kernel::DiContainer& container) {
    container.Bind<CombatLogEntryWarehouse, IWarehouse<ICombatLogEntry>>().To<CombatLogEntryWarehouse>().AsSingle();
    container.Bind<CombatLogSystem, ICombatLogSystem>().To<CombatLogSystem>().AsSingle();
    container.Bind<CombatLogEntryFactory>().AsSingle();
    // Registered in the call factory when the container starts, when there is one.
    container.Bind<server::CallRefreshCombatLog::Factory>()
        .FromMethod<server::CallRefreshCombatLog::Factory>([](kernel::DiContainer& c) {
            auto creator = std::make_shared<server::CallRefreshCombatLog::Factory>();
            // Registration is a side effect of building this object, hence NonLazy below: a lazy
            // binding would postpone it until somebody resolved the factory.
            if (c.HasBinding<server::CallFactory>()) creator->Inject(c);
            return creator;
        })
        .AsSingle()
        .NonLazy();
}

}  // namespace corebase
