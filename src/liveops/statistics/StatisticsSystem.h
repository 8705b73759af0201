#pragma once
// The player's statistics: named integer counters (with an optional text
// form) that the game server creates and sends in the player state. A lookup
// takes the registered statistic of that id, else the player state's record
// wrapped for that call only (not registered); either way it is the
// container's own record that is read and changed.
//
//   statistics->AddProgress("plants_collected", 5);     // never lowers a counter
//   statistics->GetProgressValue("plants_collected", 0);
//
// Nothing here talks to the server.
#include <memory>
#include <string>

#include "data/IGameDynamicModel.h"
#include "data/IWarehouse.h"
#include "data/Statistic.h"
#include "kernel/di/Installer.h"

namespace corebase {

class IStatisticsProvider {
public:
    virtual ~IStatisticsProvider() = default;
    // Adds max(amount, 0). False, with the error "#Stats# No statistic found
    // with id <id>. ..." logged and nothing changed, when there is no such statistic.
    virtual bool AddProgress(const std::string& id, int amount) = 0;
    virtual int GetProgressValue(const std::string& id, int defaultValue) = 0;
    virtual std::string GetProgressValueAsString(const std::string& id, const std::string& defaultValue) = 0;
    // The stored text (possibly empty), or the default when there is no such statistic.
    virtual std::string GetProgressMessage(const std::string& id, const std::string& defaultValue) = 0;
};

class StatisticsSystem : public IStatisticsProvider {
public:
    StatisticsSystem(std::shared_ptr<IWarehouse<Statistic>> warehouse, std::shared_ptr<IGameDynamicModel> dynamicModel,
                     std::shared_ptr<Statistic::Factory> factory = std::make_shared<Statistic::Factory>())
        : warehouse_(std::move(warehouse)), dynamicModel_(std::move(dynamicModel)), factory_(std::move(factory)) {}
    // Over the container's statistics warehouse, the local player's state and the factory.
    explicit StatisticsSystem(kernel::DiContainer& container);

    bool AddProgress(const std::string& id, int amount) override;
    int GetProgressValue(const std::string& id, int defaultValue) override;
    std::string GetProgressValueAsString(const std::string& id, const std::string& defaultValue) override;
    std::string GetProgressMessage(const std::string& id, const std::string& defaultValue) override;

private:
    std::shared_ptr<Statistic> Lookup(const std::string& id) const;

    std::shared_ptr<IWarehouse<Statistic>> warehouse_;
    std::shared_ptr<IGameDynamicModel> dynamicModel_;
    std::shared_ptr<Statistic::Factory> factory_;
};

// Binds StatisticsSystem (IStatisticsProvider and itself), Statistic::Factory
// and StatisticsSettings (from the settings asset); the statistics warehouse
// is the player state's (bound with it).
class DIStatisticsSystemInstaller : public kernel::Installer {
public:
    std::string settingsAsset = "StatisticsSettings";

    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace corebase
