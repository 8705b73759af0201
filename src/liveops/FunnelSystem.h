#pragma once
// The player's marketing funnel, which names the sale analytics: the
// account's `funnel` index into the funnel names of the settings asset
// ("FunnelSettings": {"funnelNames": ["...", ...]}).
#include <memory>
#include <string>
#include <vector>

#include "kernel/di/DiContainer.h"
#include "kernel/di/Installer.h"

namespace server {
class UserModel;
}

namespace corebase {

struct FunnelSettings {
    std::vector<std::string> funnelNames;
};

class IFunnelSystem {
public:
    virtual ~IFunnelSystem() = default;
    virtual bool HasFunnel() const = 0;
    virtual std::string FunnelId() const = 0;
};

class FunnelSystem : public IFunnelSystem, public kernel::IInjectable {
public:
    std::shared_ptr<FunnelSettings> settings;
    std::shared_ptr<server::UserModel> userModel;

    void Inject(kernel::DiContainer& container) override;
    int funnel() const;
    bool HasFunnel() const override;
    std::string FunnelId() const override;
};

// Binds the settings asset (field "FunnelSettings") and FunnelSystem, one instance each.
class FunnelSystemInstaller : public kernel::Installer {
public:
    std::string FunnelSettingsAsset = "FunnelSettings";
    void Deserialize(platform::SceneFields& fields) override;
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace corebase
