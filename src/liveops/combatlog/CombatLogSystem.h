#pragma once
// The player's past fights: a refresh asks the server for them, and the
// entries of the combat log registry are found by context, outcome and
// direction, in registry order.
//
//   combatLog->RefreshData([&](bool ok) { if (ok) Show(combatLog->FindEntries("", EVictoryFilter::Defeat,
//                                                                              ETypeFilter::Defense)); });
//
// The refresh reply's player state carries the fights ("combatLog", by id);
// each one not registered yet becomes an entry of the factory, bound to its
// record. Entries are never removed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/IGameDynamicModel.h"
#include "data/IWarehouse.h"
#include "data/LiveOpsContracts.h"
#include "kernel/di/Installer.h"
#include "liveops/combatlog/CombatLogEntry.h"

namespace server {
class CallFactory;
}

namespace corebase {

enum class EVictoryFilter { None = 0, Victory = 1, Defeat = 2 };
enum class ETypeFilter { None = 0, Attack = 1, Defense = 2 };

// The face of a player-state container that holds the fights.
class ICombatLogContainer {
public:
    virtual ~ICombatLogContainer() = default;
    virtual std::vector<std::shared_ptr<CombatLogEntryDynamicModel>> CombatLogEntries() const = 0;
};

class ICombatLogSystem {
public:
    virtual ~ICombatLogSystem() = default;
    virtual void RefreshData(std::function<void(bool)> action) = 0;
    // An empty context passes every entry.
    virtual WarehouseWalk<ICombatLogEntry> FindEntries(const std::string& context, EVictoryFilter victory,
                                                       ETypeFilter type) = 0;
};

class CombatLogSystem : public ICombatLogSystem {
public:
    struct Collaborators {
        std::shared_ptr<IWarehouse<ICombatLogEntry>> entries;
        std::shared_ptr<CombatLogEntryFactory> factory;
        std::shared_ptr<server::CallFactory> callFactory;
        std::shared_ptr<IGameDynamicModel> dynamicModel;
    };
    explicit CombatLogSystem(Collaborators c) : c_(std::move(c)) {}
    explicit CombatLogSystem(kernel::DiContainer& container);

    void RefreshData(std::function<void(bool)> action) override;
    WarehouseWalk<ICombatLogEntry> FindEntries(const std::string& context, EVictoryFilter victory,
                                               ETypeFilter type) override;
    // Registers an entry for every fight of the player state not registered yet.
    void RefreshWarehouse();

private:
    Collaborators c_;
};

// Binds CombatLogEntryWarehouse and CombatLogSystem as single instances under
// all their interfaces, the entry factory and the refresh call's factory.
class DiCombatLogInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace corebase
