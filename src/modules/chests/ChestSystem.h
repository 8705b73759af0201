#pragma once
// Timed chests: prize boxes the player owns and opens over time. Each request
// is checked against the local chest record and the server clock, and then
// performed by the game server; on its OK an opened chest is removed locally
// and the server's prizes go to the success action (the call also publishes
// them on the bus as EventGachaCallSuccessful). Nothing changes locally before
// the server's OK: its reply updates the chest records and the account.
//
//   chests->StartOpen(id, [] { ShowTimer(); }, [](int code) { Explain(code); });
//   chests->FinishOpen(id, key, [](const auto& prizes) { Show(prizes); }, onError);
//
// A free chest (a record of the player state's free chests) counts before a
// chest model of the same id. Refusals: ChestsInvalidInstanceId 1813 (no such
// chest), ChestsInvalidState 1816, ChestsInvalidTime 1850,
// ChestsNotEnoughResources 1801 (the account's premium balance below the
// price of the time left; a chest that has not started opening is priced by
// its template's time_to_open); a failed call gives ResultCallError 2. Any
// action may be empty.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/ChestModel.h"
#include "data/Factory.h"
#include "data/GachaRecords.h"
#include "data/IGameDynamicModel.h"
#include "data/IGameStaticModel.h"
#include "data/IWarehouse.h"
#include "kernel/di/DiContainer.h"
#include "modules/AccountResources.h"

namespace corebase {
class BuildingsController;
class ResourcesWarehouse;
}  // namespace corebase
namespace server {
class CallBase;
class CallFactory;
class ServerTimeController;
}  // namespace server

namespace modules {

// Makes the chest models of the warehouse task.
class ChestFactory : public corebase::IFactory<corebase::ChestModel> {
public:
    std::shared_ptr<corebase::ChestModel> Create() override { return std::make_shared<corebase::ChestModel>(); }
};

class ChestSystem : public kernel::IInjectable {
public:
    using OnChestStartOpenSuccess = std::function<void()>;
    using OnChestSuccess = std::function<void(const std::vector<corebase::GachaPrizesModel>&)>;
    using OnChestError = std::function<void(int)>;

    std::shared_ptr<corebase::IGameDynamicModel> dynamicModel;
    std::shared_ptr<corebase::IGameStaticModel> staticModel;
    std::shared_ptr<server::ServerTimeController> serverTime;
    std::shared_ptr<corebase::BuildingsController> engine;
    std::shared_ptr<server::CallFactory> callFactory;
    std::shared_ptr<corebase::IWarehouse<corebase::ChestModel>> chestWarehouse;
    AccountResources account;

    void Inject(kernel::DiContainer& container) override;

    void StartOpen(const std::string& chestId, OnChestStartOpenSuccess onSuccess, OnChestError onError);
    void OpenInstantly(const std::string& chestId, const std::string& chestKey, OnChestSuccess onSuccess,
                       OnChestError onError);
    void FinishOpen(const std::string& chestId, const std::string& chestKey, OnChestSuccess onSuccess,
                    OnChestError onError);
    void FinishOpenFree(const std::string& chestId, OnChestSuccess onSuccess, OnChestError onError);
    void FinishOpenInstantly(const std::string& chestId, const std::string& chestKey, OnChestSuccess onSuccess,
                             OnChestError onError);

    // Seconds until finishOpenTime (negative once due).
    int64_t GetOpenTimeLeft(const corebase::ChestDynamicModel& record) const;
    // The same while the chest is opening, else its template's time_to_open.
    int64_t GetOpenTimeLeft(const corebase::ChestModel& chest) const;
    // The time left and its premium price (0 for a time left of 0 or less).
    std::pair<int64_t, int> GetOpenInstantlyPriceQuantity(const corebase::ChestDynamicModel& record);
    std::pair<int64_t, int> GetOpenInstantlyPriceQuantity(const corebase::ChestModel& chest);
    std::string GetOpenInstantlyPriceResource();

private:
    struct Found {
        std::shared_ptr<corebase::ChestDynamicModel> record;
        std::shared_ptr<corebase::ChestStaticModel> definition;
        bool free = false;
    };
    Found FindChest(const std::string& chestId) const;
    // The refusal of a finish that waits for the time: none (0) when due.
    int FinishRefusal(const Found& chest) const;
    int64_t Now() const;
    int64_t TimeLeft(const Found& chest) const;
    int PriceOf(int64_t seconds);
    bool Affords(const Found& chest);
    corebase::ResourcesWarehouse& Wallet();
    void Remove(const std::string& chestId, const std::string& chestKey, bool free);
    template <typename Call>
    void Send(const std::string& chestId, std::function<void(server::CallBase&)> onOk, OnChestError onError);
    template <typename Call>
    void Open(const std::string& chestId, const std::string& chestKey, bool free, OnChestSuccess onSuccess,
              OnChestError onError);
};

}  // namespace modules
