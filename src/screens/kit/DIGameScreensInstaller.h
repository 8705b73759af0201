#pragma once
// The game scene's screens: binds IGameScreens to GameScreens, which finds
// the loaded menus of the scene's menu provider. Placed before the game
// scene's installer, which otherwise binds the headless stand-in.
//
//   {"type": "DIGameScreensInstaller"}
#include "kernel/di/Installer.h"

namespace quorvanta {

class DIGameScreensInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace quorvanta
