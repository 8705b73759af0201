#pragma once
// The seasons self-test (scene "TestSeasons"): registers a fresh account,
// then rebuilds the season-reward and season registries from the season maps
// the registration's game data filled, lets every season collect its rewards
// and passes. The scene also shows how a product extends the framework's
// data: CustomGameStaticModel adds two season maps of its own to the
// template static container, read under "_seasons" and "_seasonRewards".
#include <functional>
#include <memory>
#include <string>

#include "data/DataMaps.h"
#include "data/GameDataContainers.h"
#include "data/SeasonStaticModel.h"
#include "devtools/selftests/Test.h"
#include "kernel/di/Installer.h"
#include "liveops/seasons/Season.h"

namespace server {
class CallUserRegister;
template <typename T>
class CallCreator;
}  // namespace server
namespace corebase {
class SeasonSystem;
template <typename T>
class IWarehouse;
}  // namespace corebase

namespace devtools {

// A product's season record and season model; neither adds a member.
struct CustomSeasonStaticModel : corebase::SeasonStaticModel {};
class CustomSeason : public corebase::Season {};

class CustomGameStaticModel : public Game::GameStaticModel {
public:
    using Game::GameStaticModel::GameStaticModel;

    corebase::StaticMap<std::shared_ptr<CustomSeasonStaticModel>> _seasons{"_seasons"};
    corebase::StaticMap<std::shared_ptr<corebase::SeasonRewardStaticModel>> _seasonRewards{"_seasonRewards"};

    template <typename V>
    void Visit(V& v) {
        Game::GameStaticModel::Visit(v);
        v("_seasons", _seasons);
        v("_seasonRewards", _seasonRewards);
    }

    Ids Seasons() const { return _seasons.Keys(); }
    Ids SeasonRewards() const { return _seasonRewards.Keys(); }
    // The entry under the id, or null (nothing is reported).
    std::shared_ptr<CustomSeasonStaticModel> GetSeason(const std::string& id) const;
    std::shared_ptr<corebase::SeasonRewardStaticModel> GetSeasonReward(const std::string& id) const;

    // The framework's maps and the two season maps.
    void Clear() override;
};

// The bus (unless the scene's server installer bound one), the template
// game's dynamic container as the local player's, CustomGameStaticModel as
// the scene's static container, the season and reward factories, the two
// registries and the seasons service, each as one instance. The registration
// call and its creator come from the scene's server installer.
class DITestSeasonsInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

class TestSeasonsLoad : public Test {
public:
    void Inject(kernel::DiContainer& container) override;
    // Empties both registries, registers a reward (then a season) for every
    // record of the custom maps and resolves the seasons, so each collects
    // the rewards whose ids hold its prizes prefix; logs each season's
    // reward count ("#Test# Season <id> holds <n> rewards").
    void RefreshWarehouses();

protected:
    void DoTest() override;

private:
    void Register(std::function<void()> onOk, std::function<void()> onFail);

    std::shared_ptr<corebase::SeasonSystem> _seasonSystem;  // taken, not used
    std::shared_ptr<corebase::IWarehouse<corebase::ISeason>> _seasonsWarehouse;
    std::shared_ptr<corebase::IWarehouse<corebase::ISeasonReward>> _seasonRewardsWarehouse;
    std::shared_ptr<server::CallCreator<server::CallUserRegister>> _registerCallFactory;
    std::shared_ptr<CustomGameStaticModel> _gameStaticModel;
    std::shared_ptr<corebase::SeasonFactory> _seasonFactory;
    std::shared_ptr<corebase::SeasonRewardFactory> _seasonRewardFactory;
};

}  // namespace devtools
