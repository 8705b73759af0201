#pragma once
// Binds the server layer into its scene's container: settings, clock,
// engine, scheduler, events handler, signer, downloader, the call factory and
// the creators of the framework's account, store, quest, inbox, chest and
// spin calls, the register and login service, the geo-IP lookup and the local
// player's account. The call engine and the downloader are the components of
// the installer's own scene object.
//
// Scene: {"type": "DICoreServerInstaller", "settings": "CoreServerSettings",
//         "BindUserModel": true, "GeoIpEngine": "Path/To/GeoIp"}
// When the container already holds server settings (the game configures its
// own at boot: server address, storage address), those are the ones bound;
// otherwise the named asset is loaded.
#include <memory>
#include <string>

#include "kernel/di/Installer.h"
#include "server/CoreServerSettings.h"
#include "server/calls/ICallGeoIp.h"

namespace server {

class DICoreServerInstaller : public kernel::Installer {
public:
    std::shared_ptr<CoreServerSettings> settings;
    bool BindUserModel = true;
    ICallGeoIp* GeoIpEngine = nullptr;  // a scene component, not owned

    std::string settingsAsset = "CoreServerSettings";

    void Deserialize(platform::SceneFields& fields) override;
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace server
