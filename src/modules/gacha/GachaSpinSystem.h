#pragma once
// Spins of the static data launched on the game server: a spin is checked
// locally (it exists, it is active, the server time is within its dates, the
// account holds its price) and then launched with "/Spin/Launch"; the
// server draws, charges the price and answers the prizes, which the call
// also publishes on the bus (EventGachaCallSuccessful). Nothing is charged
// locally: the reply updates the account.
//
//   spins->LaunchSpin("DAILY_SPIN",
//                     [](const std::vector<corebase::GachaPrizesModel>& prizes) { Show(prizes); },
//                     [](int code) { Explain(code); });
//
// A refusal (SpinNotFound 703, SpinNotActive 705, SpinInvalidDate 706,
// SpinNotEnoughResources 704) runs the error action and sends nothing; a
// failed call runs it with ResultCallError 2. Either action may be empty.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/GachaRecords.h"
#include "data/IGameStaticModel.h"
#include "kernel/di/DiContainer.h"
#include "modules/AccountResources.h"

namespace server {
class ServerTimeController;
}

namespace modules {

class GachaSpinSystem : public kernel::IInjectable {
public:
    using OnSuccess = std::function<void(const std::vector<corebase::GachaPrizesModel>&)>;
    using OnError = std::function<void(int)>;

    std::shared_ptr<corebase::IGameStaticModel> staticModel;
    std::shared_ptr<server::ServerTimeController> serverTime;
    AccountResources account;

    void Inject(kernel::DiContainer& container) override;
    void LaunchSpin(const std::string& spinId, OnSuccess onSuccess, OnError onError);

private:
    kernel::DiContainer* container_ = nullptr;
};

}  // namespace modules
