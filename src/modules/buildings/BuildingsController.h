#pragma once
// The buildings rules engine: building templates, building instances, how
// many instances of each template exist, which instance is the main building,
// the current time, a resource wallet and the record of the last operation.
// It reads no clock, sends nothing and draws nothing: a caller sets its time,
// fills its templates, instances and wallet, runs operations and reads the
// results.
//
//   BuildingsController engine;
//   engine.Init(templatesJson);
//   engine.resources = wallet;                  // or fill engine.resources
//   engine.UpdateTime(now);
//   if (!engine.Create("tavern_1", "TAVERN"))
//       Report(engine.lastOperation->errorCode, engine.lastOperation->message);
//
// Per-level arrays of a template are read by a level index. For the
// construction arrays (`build_*`, `experience_reward`,
// `main_building_requeriment`) entry i is the construction that takes an
// instance TO level i (0 creates it); for the production arrays and
// `boost_cost` entry i describes an instance AT level i.
//
// Calling convention: an operation X that changes state runs XInternal with
// recordOperation = true. spendResources = false performs the operation
// without checking or paying its costs. A success writes its record into
// `lastOperation` only when asked to; a failure always writes its error
// record and changes nothing else. Nothing throws for ordinary bad input.
//
// Records put into the engine are shared, not copied: the game side puts its
// player-state records in, so every change here is a change of those records.
// Templates are checked when they are added (every per-level array non-empty
// and as long as `build_cost_1`, `main_building_requeriment` possibly absent,
// `max_per_main_building_level` non-empty); a template edited afterwards into
// another shape, or a row an instance's level points past, fails the
// operation with `BuildingsInvalidDefinition`.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/BuildingRecords.h"
#include "kernel/collections/OrderedMap.h"
#include "modules/buildings/BuildingOperationRecord.h"
#include "modules/buildings/ResourcesWarehouse.h"

namespace corebase {

class BuildingsController {
public:
    using Template = std::shared_ptr<BuildingStaticModel>;
    using Instance = std::shared_ptr<BuildingDynamicModel>;
    using Record = std::shared_ptr<BuildingOperationRecord>;

    BuildingsController();
    virtual ~BuildingsController() = default;

    kernel::OrderedMap<std::string, Template> buildings_templates;
    kernel::OrderedMap<std::string, Instance> buildings_data;
    // Instances per template id; a missing entry reads as 0.
    kernel::OrderedMap<std::string, int> buildings_type_quantities;
    // The INSTANCE id of the main building.
    std::string main_building_id = "MAIN_BUILDING";
    // Seconds; only UpdateTime changes it.
    int time = 0;
    // Pays and receives every cost, refund and worker; a caller may put a
    // wallet of its own here (never none).
    std::shared_ptr<ResourcesWarehouse> resources;
    // None until the first operation writes one.
    Record lastOperation;

    // ---- state and lookups ----------------------------------------------
    // Reads a JSON array of templates and adds each under its id (replacing
    // one of the same id) with a count of 0. Text that is not such an array,
    // and templates of the wrong shape, are logged and left out (false).
    virtual bool Init(std::string_view buildingsJson);
    virtual void Clear();
    virtual void ClearTemplates();
    // Every instance, then the count of every template still registered.
    virtual void ClearData();
    // Adds or replaces each template; counts are untouched. Templates of the
    // wrong shape are logged and left out (false).
    virtual bool SetTemplates(const std::vector<Template>& templates);
    // Adds each instance whose id is not present yet and counts it; an id
    // already present is skipped.
    virtual void SetData(const std::vector<Instance>& instances);
    virtual int QuantityOf(const std::string& templateId) const;
    virtual Template GetTemplate(const std::string& templateId) const;
    virtual Instance GetData(const std::string& instanceId) const;
    // Removes the instance; its template's count is untouched.
    virtual void RemoveData(const std::string& instanceId);
    // "[A,B,]": every template id followed by a comma, in the map's order.
    virtual std::string TemplatesList() const;
    virtual void UpdateTime(int seconds);

    // ---- checks (they write no record) ----------------------------------
    // True when the id holds at least one ASCII letter, anywhere.
    virtual bool IsValidId(const std::string& instanceId) const;
    virtual bool IsIdAvailable(const std::string& instanceId) const;
    // Free workers come from the wallet; capacity from built instances
    // whose produced resource at their level is the worker.
    virtual int CalculateWorkerCapacity(const std::string& workerId) const;
    virtual int CalculateWorkersInUse(const std::string& workerId) const;
    // Whether the wallet holds a worker. Asked with recordOperation, it
    // fails with BuildingsMaxWorkersUsed while every worker of the capacity
    // is in use. The only operation whose flag means false when absent.
    virtual bool IsWorkerAvailable(const std::string& workerId, bool recordOperation = false);
    virtual void UseWorker(const std::string& workerId);
    virtual void FreeWorker(const std::string& workerId);
    virtual bool RequiresWorker(const std::string& templateId) const;
    virtual bool CanBeBuiltByQuantity(const std::string& templateId) const;
    virtual bool CanBeBuiltByLevel(const std::string& templateId, int level) const;
    virtual bool CanBeBuiltByResources(const std::string& templateId, int level) const;
    virtual int GetMainBuildingRequirement(const std::string& templateId, int level) const;

    // ---- construction ---------------------------------------------------
    // `level` is the target level index: callers pass the instance's level + 1.
    virtual bool Create(const std::string& instanceId, const std::string& templateId, bool spendResources = true);
    virtual bool CreateInternal(const std::string& instanceId, const std::string& templateId,
                                bool spendResources = true, bool recordOperation = true);
    virtual bool CreateInstantly(const std::string& instanceId, const std::string& templateId,
                                 bool spendResources = true);
    virtual bool CreateInstantlyInternal(const std::string& instanceId, const std::string& templateId,
                                         bool spendResources = true, bool recordOperation = true);
    virtual bool Build(const std::string& instanceId, int level, bool spendResources = true);
    virtual bool BuildInternal(const std::string& instanceId, int level, bool spendResources = true,
                               bool recordOperation = true);
    virtual bool BuildInstantly(const std::string& instanceId, int level, bool spendResources = true);
    virtual bool BuildInstantlyInternal(const std::string& instanceId, int level, bool spendResources = true,
                                        bool recordOperation = true);
    // True when the resource is "none" or the wallet holds the amount.
    virtual bool HasEnoughResources(const std::string& resource, int amount) const;

    // ---- completion, cancellation and premium prices --------------------
    virtual bool CheckBuildCompletion(const std::string& instanceId);
    virtual bool CheckBuildCompletionInternal(const std::string& instanceId, bool recordOperation = true);
    virtual int CalculateBuildRemainingTime(const std::string& instanceId, int level);
    virtual int CalculateBuildRemainingTimeInternal(const std::string& instanceId, int level,
                                                    bool recordOperation = true);
    virtual int CalculateCreatePremiumCost(const std::string& templateId);
    virtual int CalculateCreatePremiumCostInternal(const std::string& templateId, bool recordOperation = true);
    virtual int CalculateBuildPremiumCost(const std::string& instanceId, int level);
    virtual int CalculateBuildPremiumCostInternal(const std::string& instanceId, int level,
                                                  bool recordOperation = true);
    virtual int CalculateFinishPremiumCost(const std::string& instanceId, int level);
    virtual int CalculateFinishPremiumCostInternal(const std::string& instanceId, int level,
                                                   bool recordOperation = true);
    virtual bool FinishBuild(const std::string& instanceId);
    virtual bool FinishBuildInternal(const std::string& instanceId, bool recordOperation = true);
    virtual bool FinishBuildInstantly(const std::string& instanceId, bool spendResources = true);
    virtual bool FinishBuildInstantlyInternal(const std::string& instanceId, bool spendResources = true,
                                              bool recordOperation = true);
    // Refunds what the construction paid (nothing for a free one) and
    // returns its worker; a cancelled creation removes the instance. An
    // instance that is not building gives false and writes no record.
    virtual bool CancelBuild(const std::string& instanceId);
    virtual bool CancelBuildInternal(const std::string& instanceId, bool recordOperation = true);
    // Removes the instance and lowers its template's count; nothing is
    // refunded, and a construction's worker goes back to the wallet.
    virtual bool Destroy(const std::string& instanceId);
    virtual bool DestroyInternal(const std::string& instanceId, bool recordOperation = true);

    // ---- production, storage and boosts ---------------------------------
    // Storage of the built pure storage instances (production 0) of the resource.
    virtual int CalculateMaxCapacity(const std::string& resource) const;
    // What the instances producing the resource hold in their stores.
    virtual int CalculateCurrentAmount(const std::string& resource) const;
    // For templates that produce when full: into the instance's own store.
    virtual int ProduceResources(const std::string& instanceId);
    virtual int ProduceResourcesInternal(const std::string& instanceId, bool recordOperation = true);
    // For the others: capped by the storage less the wallet's stock.
    virtual int ProduceCombinedResources(const std::string& instanceId);
    virtual int ProduceCombinedResourcesInternal(const std::string& instanceId, bool recordOperation = true);
    virtual bool UpdateLastProductionTime(const std::string& instanceId);
    virtual bool UpdateLastProductionTimeInternal(const std::string& instanceId, bool recordOperation = true);
    // Moves the whole store into the wallet.
    virtual int CollectResources(const std::string& instanceId);
    virtual int CollectResourcesInternal(const std::string& instanceId, bool recordOperation = true);
    virtual int RemoveResources(const std::string& instanceId, int amount);
    virtual int RemoveResourcesInternal(const std::string& instanceId, int amount, bool recordOperation = true);
    virtual bool BoostProduction(const std::string& instanceId);
    virtual bool BoostProductionInternal(const std::string& instanceId, bool recordOperation = true);
    virtual int CalculateRemainingBoostTime(const std::string& instanceId);
    // Ends an expired boost, and one of a building instance; true while one runs.
    virtual bool UpdateBoostState(const std::string& instanceId);
    virtual bool UpdateBoostStateInternal(const std::string& instanceId, bool recordOperation = true);

    // ---- error records ---------------------------------------------------
    virtual Record GenerateMissingTemplateError(const std::string& templateId, int atTime);
    virtual Record GenerateMissingDataError(const std::string& instanceId, int atTime);
    virtual Record GenerateMissingMainBuildingError(const std::string& instanceId, const std::string& templateId,
                                                    int atTime);
    virtual Record GenerateMaxQuantityReachedError(const std::string& instanceId, const std::string& templateId,
                                                   int atTime);
    virtual Record GenerateInvalidDefinitionError(const std::string& instanceId, const std::string& templateId,
                                                  int atTime);
    virtual Record GenerateMaxLevelReachedError(const std::string& instanceId, const std::string& templateId,
                                                int atTime);
    virtual Record GenerateNoResourcesError(const std::string& instanceId, const std::string& templateId, int atTime);
    virtual Record GenerateNoProductionError(const std::string& instanceId, const std::string& templateId,
                                             int atTime);
    virtual Record GenerateInvalidOperationError(const std::string& instanceId, const std::string& templateId,
                                                 int atTime);
    virtual Record GenerateInvalidMainBuildingLevelError(const std::string& instanceId,
                                                         const std::string& templateId, int atTime);
    virtual Record GenerateInvalidIdError(const std::string& instanceId);
    virtual Record GenerateIdUsedError(const std::string& instanceId);
    virtual Record GenerateInvalidStateError(const std::string& instanceId, const std::string& templateId);
    virtual Record GenerateWorkerNotAvailableError(const std::string& instanceId, const std::string& templateId,
                                                   int atTime);
    virtual Record GenerateAllWorkersUsedError(int workersInUse, int workerCapacity, int workersInWallet);

    // ---- production formulas, in units per hour --------------------------
    static double CalculateRegularProduction(double production, int lastCollectionTime, int currentTime);
    static double CalculateBoostedProduction(double production, int lastCollectionTime, int boostStartTime,
                                             int boostDuration, double boostFactor, int currentTime);
    static double CalculateProduction(double production, int lastCollectionTime, int boostStartTime,
                                      int boostDuration, double boostFactor, int currentTime);

    // Why a template cannot be used by the rules, or empty when it can.
    static std::string DefinitionProblem(const BuildingStaticModel& definition);

protected:
    // What a running construction paid, so that a cancel refunds no more.
    struct Payment {
        int level = 0;
        int startBuildTime = 0;
        std::vector<std::pair<std::string, int>> costs;
    };

    // An instance with its template, or the error record of the first missing.
    struct Target {
        Instance instance;
        Template definition;
        explicit operator bool() const { return instance && definition; }
    };
    // Looks both up, writing 213 or 211, and 203 for a template of the wrong shape.
    Target Find(const std::string& instanceId);
    // The template, with 211 or 203 written when it cannot be used.
    Template FindTemplate(const std::string& templateId, const std::string& instanceId);
    // A running construction whose next level the template has: 213, 211,
    // 203, then 216 for an idle instance and 203 for a level past the rows.
    Target FindConstruction(const std::string& instanceId);
    // The checks of Build and BuildInstantly up to the target row.
    bool BuildChecks(const std::string& instanceId, int level, Target& target);

    // The row count of a template: the length of `build_cost_1`.
    static int Rows(const BuildingStaticModel& definition);
    static bool HasRow(const BuildingStaticModel& definition, int row);
    // The clamped index of x into an array of n entries (n > 0).
    static int Clamp(int x, size_t n);

    Instance MainInstance() const;
    ResourcesWarehouse& Wallet();
    const ResourcesWarehouse& Wallet() const;
    void Fail(Record record);
    Record Success(const std::string& instanceId, const std::string& templateId);
    // Raises a running construction's instance to its next level.
    void CompleteBuild(BuildingDynamicModel& instance, const BuildingStaticModel& definition);
    bool AddTemplates(const std::vector<Template>& templates, bool resetCounts);

    kernel::OrderedMap<std::string, Payment> payments_;
};

}  // namespace corebase
