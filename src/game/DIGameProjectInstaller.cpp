#include "game/DIGameProjectInstaller.h"

#include <memory>

#include "data/IGameStaticModel.h"
#include "game/GameDynamicModel.h"
#include "game/GameStaticModel.h"
#include "kernel/di/DiContainer.h"
#include "kernel/json/IJsonSystem.h"
#include "kernel/json/JsonModelRef.h"

namespace quorvanta {

void DIGameProjectInstaller::InstallBindings(kernel::DiContainer& container) {
    using kernel::DiContainer;
    container.Bind<corebase::IGameStaticModel>().FromResolve<GameStaticModel>();
    container.Bind<GameStaticModel>().AsSingle();

    container.Bind<GameDynamicModel>()
        .WithId(kLocalPlayer)
        .FromMethod<GameDynamicModel>(
            [](DiContainer& c) { return std::make_shared<GameDynamicModel>(c.Resolve<kernel::IJsonSystem>()); })
        .AsSingle();
    container.Bind<corebase::IGameDynamicModel>().WithId(kLocalPlayer).FromResolve<GameDynamicModel>(kLocalPlayer);
    container.Bind<GameDynamicModel>().AsTransient();
    container.Bind<corebase::IGameDynamicModel>().To<GameDynamicModel>().AsTransient();
    container.Bind<GameDynamicModel::Factory>()
        .FromMethod<GameDynamicModel::Factory>([](DiContainer& c) {
            return std::make_shared<GameDynamicModel::Factory>(c.Resolve<kernel::IJsonSystem>());
        })
        .AsSingle();

    // The shared models the server calls' replies fill in place, by their member names.
    container.Bind<kernel::JsonModelRef>().WithId("gameData").FromMethod<kernel::JsonModelRef>([](DiContainer& c) {
        return std::make_shared<kernel::JsonModelRef>(kernel::JsonModelRef::Of(c.Resolve<GameStaticModel>()));
    }).AsSingle();
    container.Bind<kernel::JsonModelRef>().WithId("dynamicData").FromMethod<kernel::JsonModelRef>([](DiContainer& c) {
        return std::make_shared<kernel::JsonModelRef>(
            kernel::JsonModelRef::Of(c.Resolve<GameDynamicModel>(kLocalPlayer)));
    }).AsSingle();

    container.Bind<corebase::IWarehouse<corebase::Statistic>, corebase::StatisticsWarehouse>()
        .FromMethod<corebase::StatisticsWarehouse>(
            [](DiContainer& c) { return c.Resolve<GameDynamicModel>(kLocalPlayer)->statisticsWarehousePtr(); })
        .AsSingle();
}

}  // namespace quorvanta
