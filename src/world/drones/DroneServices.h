#pragma once
// The drones' outside services in the running game: the account's online
// flag, the rewarded-video service, the analytics entry point, the prize
// screens (the main screen's gift widget and "BirdVideoPopup") and the gem
// prize of a gold drone, asked with a new "/User/DroneKill" call made by the
// scene's container. A screen that is not loaded is skipped; without a
// container to make the call, the gem prize fails at once.
#include "kernel/di/IInjectable.h"
#include "world/drones/IDroneServices.h"

namespace kernel {
class DiContainer;
class IAnalyticsProvider;
}  // namespace kernel
namespace server {
class UserModel;
}
namespace services {
class VideoAdSystem;
}

namespace quorvanta {

class IGameScreens;

class DroneServices : public IDroneServices, public kernel::IInjectable {
public:
    struct Collaborators {
        const server::UserModel* account = nullptr;  // none counts as offline
        services::VideoAdSystem* videoAdSystem = nullptr;
        kernel::IAnalyticsProvider* analytics = nullptr;
        IGameScreens* screens = nullptr;
        kernel::DiContainer* container = nullptr;
    };

    DroneServices() = default;
    explicit DroneServices(const Collaborators& collaborators) : c_(collaborators) {}
    void SetCollaborators(const Collaborators& collaborators) { c_ = collaborators; }
    // The collaborators from the game scene's container.
    void Inject(kernel::DiContainer& container) override;

    bool IsOffline() const override;
    bool IsVideoAvailable() const override;
    void ReportGoldBirdFail() override;
    void ShowBirdGiftWidget(double money) override;
    void ShowBirdVideoPopup(eGift gift, double amount) override;
    void CallDroneKill(std::function<void(int prizeGems)> onOk, std::function<void()> onFail) override;

private:
    Collaborators c_;
};

}  // namespace quorvanta
