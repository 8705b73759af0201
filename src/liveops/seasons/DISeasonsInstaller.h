#pragma once
// The seasons' bindings:
//
//   SeasonRewardFactory, SeasonFactory        make empty rewards and seasons
//   SeasonRewardsWarehouse, IWarehouse<ISeasonReward>
//   SeasonsWarehouse, IWarehouse<ISeason>     over the rewards' registry
//   SeasonSystem                              the seasons' clock and rewards
//   SeasonsLoader (and IInitializable)        fills the registries from the static data
//
// The static data arrives with the login and any reply that carries it; after
// every successful call the loader registers the rewards it does not hold
// yet, then the seasons, then resolves the seasons so each collects its rewards.
#include <memory>

#include "data/IGameStaticModel.h"
#include "data/IWarehouse.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/di/Installer.h"
#include "kernel/di/Lifecycle.h"
#include "liveops/seasons/Season.h"
#include "server/calls/CallEvents.h"

namespace corebase {

class SeasonsLoader : public kernel::IInitializable {
public:
    struct Collaborators {
        std::shared_ptr<IGameStaticModel> staticModel;
        std::shared_ptr<IWarehouse<ISeason>> seasons;
        std::shared_ptr<IWarehouse<ISeasonReward>> rewards;
        std::shared_ptr<SeasonFactory> seasonFactory;
        std::shared_ptr<SeasonRewardFactory> rewardFactory;
        std::shared_ptr<kernel::IMessageBusGlobalSubscriber> messageBus;
    };
    explicit SeasonsLoader(Collaborators c) : c_(std::move(c)) {}
    explicit SeasonsLoader(kernel::DiContainer& container);
    ~SeasonsLoader() override;

    void Initialize() override;
    // Registers what the static data holds and the registries do not.
    void Load();

private:
    void OnCallSuccess(const server::OnCallBaseOk&) { Load(); }

    Collaborators c_;
    bool initialized_ = false;
};

class DISeasonsInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace corebase
