#pragma once
// The game side of the buildings rules engine. Each building operation sets
// the engine's clock to the server time, copies the account's resource
// amounts into the engine's wallet, runs the operation in the engine and,
// when the engine accepts it, charges or refunds the account, registers new
// buildings, grants the main character its experience, sends the matching
// building-service call and reports the resources to analytics. It answers
// the engine's result code at once (ErrorCodes: BuildingsNone 200 on
// success); the server's reply is checked on a later frame.
//
//   auto buildings = container.Resolve<BuildingSystem>();
//   buildings->Init();                                   // after the warehouse task
//   std::string id = buildings->GetNewBuildingId("TAVERN");
//   if (buildings->Create(id, "TAVERN", true) != ErrorCodes::BuildingsNone) ...
//
// The account is the real store of resources: the engine's wallet is a copy
// refreshed before each operation. A reply is checked against what the
// engine held right after the operation (the instance present or gone, its
// level, construction and boost): a reply that disagrees publishes
// SyncErrorEvent; a call that fails is reported to analytics as an error
// record ("BUILDING_<operation>_FAILED") and changes nothing locally.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/Character.h"
#include "data/IGameDynamicModel.h"
#include "data/IGameStaticModel.h"
#include "data/IWarehouse.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/di/DiContainer.h"
#include "modules/AccountResources.h"
#include "modules/buildings/Building.h"
#include "modules/buildings/BuildingsController.h"
#include "server/account/IBuildingSystem.h"

namespace kernel {
class IAnalyticsProvider;
}
namespace server {
class CallBase;
class ServerTimeController;
}  // namespace server

namespace modules {

class Character;

class BuildingSystem : public kernel::IInjectable,
                       public server::IBuildingSystem,
                       public std::enable_shared_from_this<BuildingSystem> {
public:
    using Record = corebase::BuildingsController::Record;

    // Collaborators, filled by Inject.
    std::shared_ptr<corebase::BuildingsController> engine;
    std::shared_ptr<corebase::IWarehouse<corebase::Building>> buildingWarehouse;
    std::shared_ptr<corebase::IWarehouse<corebase::Character>> characterWarehouse;
    std::shared_ptr<corebase::IGameStaticModel> staticModel;
    std::shared_ptr<corebase::IGameDynamicModel> dynamicModel;
    std::shared_ptr<kernel::IAnalyticsProvider> analytics;
    std::shared_ptr<kernel::IMessageBusGlobalSubscriber> messageBus;
    std::shared_ptr<server::ServerTimeController> serverTime;
    AccountResources account;

    // The buildings known to the system, in the order met (the building menu lists them).
    std::vector<std::shared_ptr<Building>> buildings;

    void Inject(kernel::DiContainer& container) override;

    // Loads the engine from the static data and the player state, and lists
    // the warehouse's buildings (filled beforehand by the warehouse task).
    void Init();

    int Create(const std::string& instanceId, const std::string& templateId, bool spendResources);
    int CreateInstantly(const std::string& instanceId, const std::string& templateId, bool spendResources);
    // `level` is the instance's current level; the engine builds level + 1.
    int Build(const std::string& instanceId, int level, bool spendResources);
    int BuildInstantly(const std::string& instanceId, int level, bool spendResources);
    int CancelBuild(const std::string& instanceId);
    int FinishBuild(const std::string& instanceId, bool spendResources);
    int FinishBuildInstantly(const std::string& instanceId, bool spendResources);
    int BoostProduction(const std::string& instanceId);
    // Sends the produce call, then collects (with its own call).
    int ProduceAndCollectResources(const std::string& instanceId);
    // Produces by the template's variant, then moves the store into the
    // engine's wallet; the account changes through the call's reply.
    virtual int CollectResources(const std::string& instanceId);

    bool CheckBuildCompletion(const std::string& instanceId);
    int CalculateBuildRemainingTime(const std::string& instanceId, int levelIndex);
    int CalculateRemainingBoostTime(const std::string& instanceId);
    bool UpdateBoostState(const std::string& instanceId);
    std::string GetNewBuildingId(const std::string& templateId);
    int GetMaxCapacity(const std::string& resource);
    int32_t GetPremiumForResource(const std::string& resource, int32_t amount) override;
    // The clock and the wallet refreshed.
    void Update();

    // Publishes SyncErrorEvent with the call's code.
    virtual void SendSyncErrorEvent(int errorCode);

private:
    // What a reply is checked against: the engine's instance right after the operation.
    struct Expectation {
        bool present = false;
        std::string templateId;
        int level = 0;
        bool building = false;
        bool boosted = false;
        bool checkBoost = false;
    };
    // How a call's outcome is reported.
    struct Report {
        bool check = true;
        Expectation expected;
        bool analyticsOnOk = false;
        bool addition = false;  // else a subtraction
        std::string itemType;
        std::string itemId;
        std::string failName;
        std::string failMessage;
    };

    static Report Unchecked(bool analyticsOnOk, std::string itemType, std::string itemId, std::string failName,
                            std::string failMessage);
    void UpdateTime();
    void UpdateResources();
    void Preamble();
    // The code of the engine's record, or BuildingStateInvalid when a refusal wrote none.
    int Code(const Record& before) const;
    void ChargeCosts(const corebase::BuildingOperationRecord& record);
    void GrantExperience(const corebase::BuildingOperationRecord& record);
    void AddBuilding(const std::string& instanceId);
    void ForgetBuilding(const std::string& instanceId);
    Expectation Expect(const std::string& instanceId) const;
    bool Holds(const std::string& instanceId, const Expectation& expected) const;
    std::string TemplateName(const std::string& templateId) const;
    std::shared_ptr<Character> MainCharacter();
    template <typename Call>
    std::shared_ptr<Call> NewCall(const std::string& instanceId);
    void Send(const std::shared_ptr<server::CallBase>& call, const std::string& instanceId, Record record,
              Report report);
    void SendResourceEvents(const corebase::BuildingOperationRecord& record, const Report& report) const;

    kernel::DiContainer* container_ = nullptr;
    std::shared_ptr<Character> mainCharacter_;
};

}  // namespace modules
