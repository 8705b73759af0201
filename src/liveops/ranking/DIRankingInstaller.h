#pragma once
// The rankings' bindings:
//
//   RankingSettings                      from the settings asset (field "settings")
//   Game::RankingController              one instance, made when the container starts
//   IRankingController                   resolved to it
//   JsonModelRef "rankingData"           the controller, which the calls' replies fill
#include <string>

#include "kernel/di/Installer.h"

namespace Game {

class DIRankingInstaller : public kernel::Installer {
public:
    std::string settingsAsset = "RankingSettings";

    void Deserialize(platform::SceneFields& fields) override;
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace Game
