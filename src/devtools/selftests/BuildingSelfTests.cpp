/*
 * Checks buildings at two levels: raw server calls chained through their replies, and the game's
 * BuildingSystem driven by coroutines. In the call chain each step is started by the success
 * action of the one before, so the building's state carries over and the order cannot be changed
 * freely; only the last step passes the test. In the coroutine test each scenario makes a building
 * of its own, and DoTest stops at the first scenario that has recorded a failure.
 */
#include "devtools/selftests/BuildingSelfTests.h"

#include "data/Character.h"
#include "data/IGameDynamicModel.h"
#include "data/IGameStaticModel.h"
#include "data/IWarehouse.h"
#include "data/TaskInitWarehouses.h"
#include "devtools/selftests/IntegrationTest.h"
#include "devtools/selftests/Test.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/di/DiContainer.h"
#include "modules/buildings/Building.h"
#include "modules/buildings/BuildingSystem.h"
#include "platform/core/Log.h"
#include "platform/time/WallClock.h"
#include "server/ServerTimeController.h"
#include "server/calls/BuildingCalls.h"
#include "server/protocol/ErrorCodes.h"

namespace devtools {

// ---- TestCallCreate ------------------------------------------------------------

namespace {

// The building record under `id` in the player's records, or null.
std::shared_ptr<corebase::BuildingDynamicModel> RecordOf(const corebase::IGameDynamicModel& data,
                                                         const std::string& id) {
    return data.GetBuilding(id);
}

// The building id a building-service reply answered.
template <typename Call>
std::string BuildingIdOf(server::CallBase& call) {
    // A reply of another type gives an empty id instead of a crash; the callers then find no
    // record under it, or test for it, and fail.
    auto* typed = dynamic_cast<Call*>(&call);
    return typed ? typed->buildingId : std::string();
}

}  // namespace

// Computed afresh at each call, so the times of later steps move on with the clock. At 14:00:00
// local time it gives the timestamp made from 13:00:00.
int32_t TestCallCreate::LocalHourAgo() {
    return static_cast<int32_t>(
        TestUtil::UnixTimestampFromDateTime(platform::WallClock::Get().LocalNow().AddSeconds(-3600)));
}

// Both members are filled before Register, since the later steps of the chain use them without a
// check.
void TestCallCreate::Run() {
    timeController = Container().Resolve<server::ServerTimeController>();
    dynamicData = Container().Resolve<corebase::IGameDynamicModel>("localplayer");
    Register(TestDevice::kName, true, [this] { CreateHouse(); });
}

void TestCallCreate::CreateHouse() {
    auto call = Container().Resolve<server::CallCreate>();
    call->Set("StaticId", "HOUSE");
    call->Set("Id", "House1");
    call->Set("Time", LocalHourAgo());
    call->Call(
        [this](server::CallBase& reply) {
            // The id is taken from the reply and not from the "House1" sent, and this answered id
            // is the one passed down the chain.
            const std::string id = BuildingIdOf<server::CallCreate>(reply);
            if (id.empty() || !RecordOf(*dynamicData, id)) {
                IntegrationTest::Fail();
                return;
            }
            DoFinishLevelUpTest(id);
        },
        Failed());
}

void TestCallCreate::DoFinishLevelUpTest(const std::string& id) {
    auto call = Container().Resolve<server::CallFinishLevelUp>();
    call->Set("Id", id);
    // Ten seconds later than the creation time, so the finish does not precede the creation:
    // created at 13:00:00, the building is finished at 13:00:10, plus whatever time the first
    // reply took.
    call->Set("Time", LocalHourAgo() + 10);
    call->Call(
        [this](server::CallBase& reply) {
            auto* finish = dynamic_cast<server::CallFinishLevelUp*>(&reply);
            if (!finish) {
                IntegrationTest::Fail();
                return;
            }
            DolevelUpInstantlyTest(finish->buildingId);
        },
        Failed());
}

void TestCallCreate::DolevelUpInstantlyTest(const std::string& id) {
    auto call = Container().Resolve<server::CallLevelUpInstantly>();
    call->Set("Id", id);
    call->Set("Time", LocalHourAgo());
    call->Call(
        [this, id](server::CallBase& reply) {
            // The record is read after the reply, when it already holds the new state. The level
            // must be exactly 1, so a building that was skipped ahead or left at 0 fails.
            auto record = RecordOf(*dynamicData, BuildingIdOf<server::CallLevelUpInstantly>(reply));
            if (!record || record->level != 1) {
                IntegrationTest::Fail();
                return;
            }
            DoBoostTest(id);
        },
        Failed());
}

void TestCallCreate::DoBoostTest(const std::string& id) {
    auto call = Container().Resolve<server::CallBoost>();
    call->Set("Id", id);
    call->Set("Time", LocalHourAgo());
    call->Call(
        [this, id](server::CallBase&) {
            // Looked up under the id handed down the chain, not the reply's.
            auto record = RecordOf(*dynamicData, id);
            if (!record || record->bIsBoosted != 1) {
                IntegrationTest::Fail();
                return;
            }
            DoProduceTest(id);
        },
        Failed());
}

void TestCallCreate::DoProduceTest(const std::string& id) {
    auto call = Container().Resolve<server::CallProduce>();
    call->Set("Id", id);
    // The one step that uses the server clock. The value is narrowed to 32 bits, as the other
    // times are.
    call->Set("Time", static_cast<int32_t>(timeController->GetServerTimestamp() + 30));
    call->Call(
        [this, id](server::CallBase& reply) {
            auto record = RecordOf(*dynamicData, BuildingIdOf<server::CallProduce>(reply));
            // An exact match, not a minimum: the amount depends on the times sent by the earlier
            // steps and on the boost before it, so changing those can make this number wrong.
            if (!record || record->storedResources != 6) {
                IntegrationTest::Fail();
                return;
            }
            DoCollectTest(id);
        },
        Failed());
}

void TestCallCreate::DoCollectTest(const std::string& id) {
    auto call = Container().Resolve<server::CallCollect>();
    call->Set("Id", id);
    call->Set("Time", LocalHourAgo());
    call->Call(
        [this](server::CallBase& reply) {
            auto record = RecordOf(*dynamicData, BuildingIdOf<server::CallCollect>(reply));
            // The stock has to be emptied completely; since the step before required a stock above
            // zero, a zero here shows that the collect took effect.
            if (!record || record->storedResources != 0) {
                IntegrationTest::Fail();
                return;
            }
            IntegrationTest::Pass();
        },
        Failed());
}

// ---- TestBuilding --------------------------------------------------------------

namespace {
constexpr const char* kTower = "TOWER";
constexpr const char* kMine = "TEST_MINE";
constexpr const char* kSawmill = "SAWMILL";
}  // namespace

// Resolves the services, fills the character warehouse from the dynamic and static models, and
// only then initialises the building system and runs the scenarios one after another. A scenario
// has no return value, so its outcome is read from _failed after each await; without those tests a
// later Pass could follow a reported failure.
platform::Routine TestBuilding::DoTest() {
    _buildingSystem = _container->Resolve<modules::BuildingSystem>();
    _buildingWarehouse = _container->Resolve<corebase::IWarehouse<corebase::Building>>();
    _gameDynamicModel = _container->Resolve<corebase::IGameDynamicModel>("localplayer");
    _gameStaticModel = _container->Resolve<corebase::IGameStaticModel>();
    _characterWarehouse = _container->Resolve<corebase::IWarehouse<corebase::Character>>();
    _characterFactory = _container->Resolve<corebase::ICharacterFactory>();
    game::TaskInitWarehouses().InitCharacterWarehouse(*_gameDynamicModel, *_gameStaticModel, *_characterWarehouse,
                                                      *_characterFactory);
    _buildingSystem->Init();
    co_await TestBuild();
    if (_failed) co_return;
    co_await TestCollect();
    if (_failed) co_return;
    co_await TestCreateInstantly();
    if (_failed) co_return;
    co_await TestFinishBuildInstantly();
    if (_failed) co_return;
    co_await platform::WaitSeconds(1);
    IntegrationTest::Pass();
}

// The code is appended to the message, so a caller's text should end with a separator, as in
// "error: ". Callers only have to leave the routine on false, because the failure is already
// reported.
bool TestBuilding::Succeeded(int code, const std::string& failure) {
    if (code == server::ErrorCodes::BuildingsNone) return true;
    Fail(failure + std::to_string(code));
    return false;
}

// A missing building, a wrong id and a wrong template all give the same failure text. Callers must
// test for null before they use the result.
std::shared_ptr<modules::Building> TestBuilding::CheckBuilding(const std::string& id, const std::string& templateId,
                                                               const std::string& failure) {
    auto building = modules::Building::Of(_buildingWarehouse->Find(id));
    if (!building || building->Id() != id || building->TemplateId() != templateId) {
        Fail(failure);
        return nullptr;
    }
    return building;
}

// The building is taken by value so that the coroutine holds its own share of it across the frames
// it waits.
platform::Routine TestBuilding::PollCompletion(std::shared_ptr<modules::Building> building) {
    // Completion is asked for before the first wait, so a building that is already due costs no
    // frame. Otherwise each pass waits one frame and refreshes the service's time before asking
    // again. There is no limit here on the number of passes.
    while (building->IsBuilding() && !_buildingSystem->CheckBuildCompletion(building->Id())) {
        co_await platform::NextFrame();
        _buildingSystem->UpdateTime();
    }
}

// Create, wait for the construction, finish it, then start the upgrade from the level the building
// reports. Each step needs the one before: the upgrade is asked for only after FinishBuild has
// answered BuildingsNone.
platform::Routine TestBuilding::TestBuild() {
    const std::string id = _buildingSystem->GetNewBuildingId(kTower);
    if (!Succeeded(_buildingSystem->Create(id, kTower, true), "TestBuild Create error: ")) co_return;
    co_await platform::WaitSeconds(0.2);
    auto building = CheckBuilding(id, kTower, "TestBuild Invalid building");
    if (!building) co_return;
    co_await PollCompletion(building);
    if (!Succeeded(_buildingSystem->FinishBuild(id, true), "TestBuild Finish error: ")) co_return;
    co_await platform::WaitSeconds(0.2);
    // The code alone is not enough: the building must also be under construction again. All three
    // values go into the failure text, so the log shows which condition broke.
    const int code = _buildingSystem->Build(id, building->Level(), true);
    // The upgrade runs: the level stays the finished one (0) until the construction completes.
    if (code != server::ErrorCodes::BuildingsNone || !building->IsBuilding() || building->Level() != 0) {
        Fail("TestBuild Build error: " + std::to_string(code) +
             ", isBuilding: " + (building->IsBuilding() ? "True" : "False") +
             ", level: " + std::to_string(building->Level()));
        co_return;
    }
    co_await platform::WaitSeconds(0.2);
}

// Follows the same path as the timed build up to the finish, then boosts the mine. Production is
// tested only on a finished building, so an error in the first half is reported under this
// scenario's own messages.
platform::Routine TestBuilding::TestCollect() {
    const std::string id = _buildingSystem->GetNewBuildingId(kMine);
    if (!Succeeded(_buildingSystem->Create(id, kMine, true), "TestCollect Create error: ")) co_return;
    co_await platform::WaitSeconds(0.2);
    auto building = CheckBuilding(id, kMine, "TestCollect Invalid building");
    if (!building) co_return;
    co_await PollCompletion(building);
    if (!Succeeded(_buildingSystem->FinishBuild(id, true), "TestCollect Finish error: ")) co_return;
    co_await platform::WaitSeconds(0.2);
    if (!Succeeded(_buildingSystem->BoostProduction(id), "TestCollect Boost error: ")) co_return;
    // Gives the boosted mine time to produce; without the wait there might be nothing to collect.
    // The amount is not fixed, so any positive number is accepted: 1 passes, 0 or a negative
    // result fails and is printed.
    co_await platform::WaitSeconds(1);
    const int collected = _buildingSystem->CollectResources(id);
    if (collected <= 0) Fail("TestCollect resourcesCollected: " + std::to_string(collected));
}

platform::Routine TestBuilding::TestCreateInstantly() {
    platform::Log::Warning("TestCreateInstantly");
    const std::string id = _buildingSystem->GetNewBuildingId(kSawmill);
    if (!Succeeded(_buildingSystem->CreateInstantly(id, kSawmill, true), "TestCreateInstantly Create error: "))
        co_return;
    co_await platform::WaitSeconds(0.2);
    auto building = modules::Building::Of(_buildingWarehouse->Find(id));
    // CheckBuilding is not used because a further condition applies: an instantly created building
    // must not be under construction when it is first looked at.
    if (!building || building->Id() != id || building->TemplateId() != kSawmill || building->IsBuilding())
        Fail("TestCreateInstantly Invalid building");
}

// Does not poll for completion, unlike the timed scenarios: the mine is finished through the
// instant call a fraction of a second after its creation.
platform::Routine TestBuilding::TestFinishBuildInstantly() {
    platform::Log::Warning("TestFinishBuildInstantly");
    const std::string id = _buildingSystem->GetNewBuildingId(kMine);
    if (!Succeeded(_buildingSystem->Create(id, kMine, true), "TestFinishBuildInstantly Create error: ")) co_return;
    co_await platform::WaitSeconds(0.2);
    if (!CheckBuilding(id, kMine, "TestFinishBuildInstantly Invalid building")) co_return;
    // The result can be ignored because this is the last step: Succeeded has reported any failure,
    // and DoTest looks at _failed next.
    Succeeded(_buildingSystem->FinishBuildInstantly(id, true), "TestFinishBuildInstantly Finish error: ");
}

}  // namespace devtools
