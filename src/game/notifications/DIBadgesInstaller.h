#pragma once
// Binds the game's achievements, both as single instances made when the
// container starts:
//
//   IBadges            AndroidBadges over the settings asset named by the
//                      field "settings" (default "AndroidBadgesSettings")
//   BadgesDispatcher   over those badges and the platform::IGamesService
//                      bound; where none is bound, the unavailable service,
//                      so every report is dropped
//
//   {"type": "DIBadgesInstaller", "settings": "AndroidBadgesSettings"}
#include <string>

#include "game/notifications/AndroidBadges.h"
#include "kernel/di/Installer.h"

namespace quorvanta {

class DIBadgesInstaller : public kernel::Installer {
public:
    std::string settings = AndroidBadges::kSettingsAsset;

    void Deserialize(platform::SceneFields& fields) override;
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace quorvanta
