/*
 * Builds season and reward models from the static data that a registration loads. The installer
 * makes CustomGameStaticModel the static container, which adds the two season maps. After the
 * registration, RefreshWarehouses fills the reward registry, then the season registry, and finally
 * lets the seasons resolve their rewards. The test passes once that method returns; the reward
 * counts are logged and not compared.
 */
#include "devtools/selftests/SeasonsSelfTest.h"

#include "data/GameDataBindings.h"
#include "devtools/selftests/IntegrationTest.h"
#include "kernel/bus/MessageBus.h"
#include "liveops/seasons/SeasonSystem.h"
#include "liveops/seasons/SeasonsWarehouse.h"
#include "platform/core/Log.h"
#include "server/account/CallUserRegisterLogin.h"
#include "server/calls/CallFactory.h"

namespace devtools {

// Uses find so that an unknown id gives null and leaves the map unchanged; RefreshWarehouses
// relies on that null to skip an entry.
std::shared_ptr<CustomSeasonStaticModel> CustomGameStaticModel::GetSeason(const std::string& id) const {
    auto it = _seasons.find(id);
    return it != _seasons.end() ? it->second : nullptr;
}

std::shared_ptr<corebase::SeasonRewardStaticModel> CustomGameStaticModel::GetSeasonReward(
    const std::string& id) const {
    auto it = _seasonRewards.find(id);
    return it != _seasonRewards.end() ? it->second : nullptr;
}

// The base class does not know the two season maps, so they are emptied here; without this, their
// entries would outlive the rest of the data.
void CustomGameStaticModel::Clear() {
    Game::GameStaticModel::Clear();
    _seasons.clear();
    _seasonRewards.clear();
}

// The scene's server installer binds the bus, the call factory and the
// registration's creator too: a contract already bound is left as it is.
void DITestSeasonsInstaller::InstallBindings(kernel::DiContainer& container) {
    using namespace corebase;
    if (!container.HasBinding<kernel::IMessageBus>())
        container.Bind<kernel::IMessageBus>().To<kernel::MessageBus>().AsSingle();
    BindGameDataContainers<CustomGameStaticModel, Game::GameDynamicModel>(container);
    container.Bind<SeasonFactory>().AsSingle();
    container.Bind<SeasonRewardFactory>().AsSingle();
    // Both contracts lead to one instance, so the registry the test fills through the interface is
    // the one the seasons registry reads.
    container.Bind<SeasonRewardsWarehouse, IWarehouse<ISeasonReward>>().To<SeasonRewardsWarehouse>().AsSingle();
    // A factory method is used because the constructor needs the reward registry, which is
    // resolved from the container when the instance is made.
    container.Bind<SeasonsWarehouse, IWarehouse<ISeason>>()
        .FromMethod<SeasonsWarehouse>([](kernel::DiContainer& c) {
            return std::make_shared<SeasonsWarehouse>(c.Resolve<IWarehouse<ISeasonReward>>());
        })
        .AsSingle();
    container.Bind<SeasonSystem>().AsSingle();
    if (!container.HasBinding<server::CallFactory>()) container.Bind<server::CallFactory>().AsSingle().NonLazy();
    if (!container.HasBinding<server::CallUserRegister::Factory>())
        container.Bind<server::CallUserRegister::Factory>().AsSingle().NonLazy();
}

void TestSeasonsLoad::Inject(kernel::DiContainer& container) {
    _seasonSystem = container.Resolve<corebase::SeasonSystem>();
    _seasonsWarehouse = container.Resolve<corebase::IWarehouse<corebase::ISeason>>();
    _seasonRewardsWarehouse = container.Resolve<corebase::IWarehouse<corebase::ISeasonReward>>();
    _registerCallFactory = container.Resolve<server::CallUserRegister::Factory>();
    _gameStaticModel = container.Resolve<CustomGameStaticModel>();
    _seasonFactory = container.Resolve<corebase::SeasonFactory>();
    _seasonRewardFactory = container.Resolve<corebase::SeasonRewardFactory>();
}

void TestSeasonsLoad::DoTest() {
    Register(
        [this] {
            RefreshWarehouses();
            IntegrationTest::Pass();
        },
        [] { IntegrationTest::Fail(); });
}

// The reply is not read: the registration itself fills the static container
// (and so the season maps) before its OK action runs.
void TestSeasonsLoad::Register(std::function<void()> onOk, std::function<void()> onFail) {
    auto call = std::static_pointer_cast<server::CallUserRegister>(_registerCallFactory->CreateCall());
    // The two actions are moved into the call's callbacks, so they live as long as the call keeps
    // them and not just for this method.
    call->Call([onOk = std::move(onOk)](server::CallBase&) { onOk(); },
               [onFail = std::move(onFail)](server::CallBase&) { onFail(); });
}

void TestSeasonsLoad::RefreshWarehouses() {
    // Rewards come first because the seasons look them up in this registry when they are resolved
    // at the end.
    _seasonRewardsWarehouse->Clear();
    for (const auto& id : _gameStaticModel->SeasonRewards()) {
        auto definition = _gameStaticModel->GetSeasonReward(id);
        if (!definition) continue;
        auto reward = _seasonRewardFactory->Create();
        reward->AssociateWith(definition);
        // The id is the map key, set before registering so that the model and its registry entry
        // carry the same one.
        reward->SetId(id);
        _seasonRewardsWarehouse->Register(id, reward);
    }
    _seasonsWarehouse->Clear();
    for (const auto& id : _gameStaticModel->Seasons()) {
        auto definition = _gameStaticModel->GetSeason(id);
        if (!definition) continue;
        auto season = _seasonFactory->Create();
        season->AssociateWith(definition);
        season->SetId(id);
        _seasonsWarehouse->Register(id, season);
    }
    // Only now are both registries complete. Resolved any earlier, a season could miss rewards or
    // not be registered yet itself.
    _seasonsWarehouse->ResolveAllReferences();
    // Has to follow the resolving, since RewardCount reflects the rewards collected there.
    for (const auto& season : *_seasonsWarehouse)
        platform::Log::Info("#Test# Season " + season->Id() + " holds " + std::to_string(season->RewardCount()) +
                            " rewards");
}

}  // namespace devtools
