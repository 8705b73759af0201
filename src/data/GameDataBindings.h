#pragma once
// The bindings of a pair of static and dynamic containers: the static one
// (also as IGameStaticModel) and the dynamic one (also as IGameDynamicModel,
// with and without the identifier "localplayer") as single instances made when
// the container starts, and the reply members "gameData" and "dynamicData" of
// the server calls, which fill them in place. The game-data installers bind
// the framework's containers so; a product binds its own instantiation the
// same way.
//
//   corebase::BindGameDataContainers<Game::GameStaticModel, MyDynamicModel>(container);
#include <memory>
#include <string>

#include "data/IGameDynamicModel.h"
#include "data/IGameStaticModel.h"
#include "kernel/di/DiContainer.h"
#include "kernel/json/JsonModelRef.h"

namespace corebase {

inline constexpr const char* kLocalPlayerId = "localplayer";

template <typename Static, typename Dynamic>
void BindGameDataContainers(kernel::DiContainer& c) {
    const std::string localPlayer = kLocalPlayerId;
    c.Bind<IGameStaticModel>().FromResolve<Static>();
    c.Bind<Static>().AsSingle().NonLazy();
    c.Bind<Dynamic>().WithId(localPlayer).AsSingle().NonLazy();
    c.Bind<Dynamic>().AsSingle();  // the same single instance of the class
    c.Bind<IGameDynamicModel>().WithId(localPlayer).template To<Dynamic>().AsSingle().NonLazy();
    c.Bind<IGameDynamicModel>().template FromResolve<Dynamic>();
    c.Bind<kernel::JsonModelRef>().WithId("gameData").template FromMethod<kernel::JsonModelRef>([](kernel::DiContainer& d) {
        return std::make_shared<kernel::JsonModelRef>(kernel::JsonModelRef::Of(d.Resolve<Static>()));
    });
    c.Bind<kernel::JsonModelRef>().WithId("dynamicData").template FromMethod<kernel::JsonModelRef>(
        [](kernel::DiContainer& d) {
            return std::make_shared<kernel::JsonModelRef>(kernel::JsonModelRef::Of(d.Resolve<Dynamic>()));
        });
}

}  // namespace corebase
