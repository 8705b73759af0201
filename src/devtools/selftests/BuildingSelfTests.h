#pragma once
// The building service of the game server and the game-side buildings
// service over it.
//
// TestCallCreate (scene "TestWebEngine") drives the building-service calls
// alone on one building: create, finish, instant level-up, boost, produce and
// collect, each from the OK action of the one before, each checking the
// building's record that the reply updated in place. Its times are the
// device's local clock less one hour, but for the produce, which is sent at
// the server clock plus 30 s, so that the building has produced for an hour
// and a half-minute when it is asked to.
//
// TestBuilding (scene "TestBuilding") runs BuildingSystem through four
// scenarios as frame routines: a timed build and upgrade, a boosted
// production and collect, an instant creation and an instant finish; each
// check reads the building warehouse, which the service updates at once.
#include <memory>
#include <string>

#include "devtools/selftests/SelfTestLogin.h"
#include "platform/core/Routine.h"

namespace corebase {
class IGameDynamicModel;
class IGameStaticModel;
class Building;
class Character;
class ICharacterFactory;
template <typename T>
class IWarehouse;
}  // namespace corebase
namespace server {
class ServerTimeController;
}
namespace modules {
class Building;
class BuildingSystem;
}  // namespace modules

namespace devtools {

class TestCallCreate : public ServerCallTest {
public:
    void CreateHouse();
    void DoFinishLevelUpTest(const std::string& id);
    void DolevelUpInstantlyTest(const std::string& id);
    void DoBoostTest(const std::string& id);
    void DoProduceTest(const std::string& id);
    void DoCollectTest(const std::string& id);

protected:
    void Run() override;

private:
    // The device's local time less one hour, in whole seconds.
    static int32_t LocalHourAgo();
    std::shared_ptr<server::ServerTimeController> timeController;
    std::shared_ptr<corebase::IGameDynamicModel> dynamicData;
};

class TestBuilding : public ServerRoutineTest {
public:
    TestBuilding() : ServerRoutineTest(true, true) {}

    platform::Routine DoTest() override;
    platform::Routine TestBuild();
    platform::Routine TestCollect();
    platform::Routine TestCreateInstantly();
    platform::Routine TestFinishBuildInstantly();

private:
    // The building of the id in the warehouse when it is of the template; null (and the failure reported) otherwise.
    std::shared_ptr<modules::Building> CheckBuilding(const std::string& id, const std::string& templateId,
                                                     const std::string& failure);
    // Frames until the building's construction is done (at once when it is not under construction).
    platform::Routine PollCompletion(std::shared_ptr<modules::Building> building);
    // False, with the failure reported, when the code is not BuildingsNone.
    bool Succeeded(int code, const std::string& failure);

    std::shared_ptr<modules::BuildingSystem> _buildingSystem;
    std::shared_ptr<corebase::IWarehouse<corebase::Building>> _buildingWarehouse;
    std::shared_ptr<corebase::IGameDynamicModel> _gameDynamicModel;
    std::shared_ptr<corebase::IGameStaticModel> _gameStaticModel;
    std::shared_ptr<corebase::IWarehouse<corebase::Character>> _characterWarehouse;
    std::shared_ptr<corebase::ICharacterFactory> _characterFactory;
};

}  // namespace devtools
