/*
 * Makes a single shared GameScreens the container's answer to requests for IGameScreens.
 */
#include "screens/kit/DIGameScreensInstaller.h"

#include "screens/kit/GameScreens.h"

namespace quorvanta {

void DIGameScreensInstaller::InstallBindings(kernel::DiContainer& container) {
    container.Bind<IGameScreens>().To<GameScreens>().AsSingle();
}

}  // namespace quorvanta
