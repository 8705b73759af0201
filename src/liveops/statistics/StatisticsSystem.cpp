#include "liveops/statistics/StatisticsSystem.h"

#include <algorithm>

#include "kernel/di/DiContainer.h"
#include "platform/core/Log.h"

namespace corebase {

namespace {
constexpr const char* kStatisticsLocalPlayer = "localplayer";
}

StatisticsSystem::StatisticsSystem(kernel::DiContainer& container)
    : StatisticsSystem(container.TryResolve<IWarehouse<Statistic>>(),
                       container.TryResolve<IGameDynamicModel>(kStatisticsLocalPlayer),
                       container.TryResolve<Statistic::Factory>()) {
    if (!factory_) factory_ = std::make_shared<Statistic::Factory>();
}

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

std::string StatisticsSystem::GetProgressMessage(const std::string& id, const std::string& defaultValue) {
    auto statistic = Lookup(id);
    return statistic ? statistic->Data->string_value : defaultValue;
}

void DIStatisticsSystemInstaller::InstallBindings(kernel::DiContainer& container) {
    container.Bind<Statistic::Factory>().AsSingle();
    container.Bind<IStatisticsProvider, StatisticsSystem>().To<StatisticsSystem>().AsSingle();
}

}  // namespace corebase
