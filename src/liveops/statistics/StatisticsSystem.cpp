/*
 * Reads and raises the player's statistics in place, and binds the service with its factory and
 * settings. Progress reads and additions go through Lookup, which gives a statistic or null; the
 * caller answers null with its default or, when adding, with a logged error. Nothing is cached
 * between calls, so each one sees the warehouse and the player state as they are then.
 */
#include "liveops/statistics/StatisticsSystem.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "kernel/di/DiContainer.h"
#include "kernel/json/SettingsReader.h"
#include "liveops/statistics/StatisticsSettings.h"
#include "platform/assets/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace corebase {

namespace {
constexpr const char* kStatisticsLocalPlayer = "localplayer";
}

// Both the warehouse and the local player's model may be unbound, and Lookup checks for that. The
// factory is used there without a check, so a missing one is replaced here.
StatisticsSystem::StatisticsSystem(kernel::DiContainer& container)
    : StatisticsSystem(container.TryResolve<IWarehouse<Statistic>>(),
                       container.TryResolve<IGameDynamicModel>(kStatisticsLocalPlayer),
                       container.TryResolve<Statistic::Factory>()) {
    if (!factory_) factory_ = std::make_shared<Statistic::Factory>();
}

// Callers dereference Data unchecked, so a registered statistic without Data is passed over and
// the player state is tried instead.
std::shared_ptr<Statistic> StatisticsSystem::Lookup(const std::string& id) const {
    if (warehouse_)
        if (auto registered = warehouse_->Find(std::string_view(id)); registered && registered->Data)
            return registered;
    auto record = dynamicModel_ ? dynamicModel_->GetStatistic(id) : nullptr;
    return record ? factory_->Create(record) : nullptr;
}

bool StatisticsSystem::AddProgress(const std::string& id, int amount) {
    auto statistic = Lookup(id);
    if (!statistic) {
        platform::Log::Error("#Stats# No statistic found with id " + id +
                             ". Make sure it's being created by the server and loaded in the game dynamic model "
                             "during login/register.");
        return false;
    }
    // With amount -5 this adds 0, and the call still succeeds because the statistic exists.
    statistic->Data->int_value += std::max(amount, 0);
    return true;
}

int StatisticsSystem::GetProgressValue(const std::string& id, int defaultValue) {
    auto statistic = Lookup(id);
    return statistic ? statistic->Data->GetIntValue() : defaultValue;
}

std::string StatisticsSystem::GetProgressValueAsString(const std::string& id, const std::string& defaultValue) {
    return GetProgressMessage(id, defaultValue);
}

// Reads string_value alone: AddProgress changes int_value and leaves this text untouched.
std::string StatisticsSystem::GetProgressMessage(const std::string& id, const std::string& defaultValue) {
    auto statistic = Lookup(id);
    return statistic ? statistic->Data->string_value : defaultValue;
}

// Gives an object even when the asset is unreadable, so callers need no null check.
std::shared_ptr<StatisticsSettings> StatisticsSettings::Load(const std::string& contentRoot, const std::string& name) {
    auto json = platform::Content::ReadSettings(contentRoot, name);
    if (!json) {
        platform::Log::Warning("#Stats# The settings asset '" + name + "' cannot be read; it has no keys");
        return std::make_shared<StatisticsSettings>();
    }
    return std::make_shared<StatisticsSettings>(kernel::ReadSettings<StatisticsSettings>(*json));
}

// An earlier binding of StatisticsSettings wins. The asset name is copied into the lambda, so the
// later read does not depend on this installer still existing.
void DIStatisticsSystemInstaller::InstallBindings(kernel::DiContainer& container) {
    // Read on the first request, not at start-up: nothing in the game asks for it yet.
    if (!container.HasBinding<StatisticsSettings>())
        container.Bind<StatisticsSettings>()
            .FromMethod<StatisticsSettings>([asset = settingsAsset](kernel::DiContainer&) {
                auto* engine = platform::Engine::TryCurrent();
                return engine ? StatisticsSettings::Load(engine->contentRoot(), asset)
                              : std::make_shared<StatisticsSettings>();
            })
            .AsSingle();
    container.Bind<Statistic::Factory>().AsSingle();
    container.Bind<IStatisticsProvider, StatisticsSystem>().To<StatisticsSystem>().AsSingle();
}

}  // namespace corebase
