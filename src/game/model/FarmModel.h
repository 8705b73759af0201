#pragma once
// One farm at run time: its player record and its template, with the values
// derived from them (capacities, multipliers, stamina) that the farm economy
// keeps current. Multipliers are extra fractions (0 means factor 1).
#include <memory>
#include <string>
#include <vector>

#include "game/model/FarmStaticModel.h"
#include "game/model/IModelType.h"
#include "game/model/LevelTables.h"
#include "game/model/ResearchModel.h"
#include "kernel/collections/List.h"

namespace quorvanta {

// The farm's player record; levels below 0 mark slots not built.
struct FarmDynamicModel {
    int id = 0;  // the farm's index in the save (its type index in normal play)
    int level = 0;  // fruit evolution level
    int extractorLevel = 0;  // 0 to 7
    std::string templateId;
    double fruitsProduced = 0;  // products per minute of the last frame
    double plants = 0;
    kernel::List<int> vehicleLevels;
    kernel::List<int> truckLevels;
    kernel::List<int> cropLevels;
};

struct SilosModel {
    int silos = 0;
};

enum class eWarningMode { NONE = 0, ENABLED = 1, DISABLED = 2 };

class FarmModel : public IModelType {
public:
    FarmModel(std::shared_ptr<FarmDynamicModel> record, std::shared_ptr<FarmStaticModel> farmTemplate);
    void Init(std::shared_ptr<FarmDynamicModel> record, std::shared_ptr<FarmStaticModel> farmTemplate);

    int id() const override { return dynamicModel->id; }
    void SetId(int value) { dynamicModel->id = value; }
    const std::string& templateId() const { return staticModel->id; }
    double plants() const { return dynamicModel->plants; }
    void SetPlants(double value) { dynamicModel->plants = value; }
    // Products per minute the trucks carry.
    double truckFruitCapacity() const { return truckCapacity * staticModel->fruit_per_box; }

    float GetFruitValueMultiplier(int level) const { return LevelEntry(staticModel->fruit_values, level); }
    double GetVehicleMaxFruits(int level) const { return LevelEntry(staticModel->vehicle_max_fruits, level); }
    double GetTruckMaxBoxes(int level) const { return LevelEntry(staticModel->truck_max_boxes, level); }
    double GetMaxPlants(int cropLevel) const { return LevelEntry(staticModel->crop_max_plants, cropLevel); }

    // The level in a slot, -1 past the list's end.
    int GetCropLevel(int index) const { return SlotLevel(dynamicModel->cropLevels, index); }
    int GetVehicleLevel(int index) const { return SlotLevel(dynamicModel->vehicleLevels, index); }
    int GetTruckLevel(int index) const { return SlotLevel(dynamicModel->truckLevels, index); }
    int GetNumCropsAtLevel(int level) const { return CountAt(dynamicModel->cropLevels, level); }
    int GetNumVehiclesAtLevel(int level) const { return CountAt(dynamicModel->vehicleLevels, level); }
    // Robots built (slots at level 0 or more).
    int GetNumVehicles() const;
    int GetMaxVehicles() const { return staticModel->max_vehicles + maxVehiclesIncrease; }

    float GetResistancePercentage() const { return resistance / static_cast<float>(maxResistance); }
    // The farm's first research of that template, or null.
    ResearchModel* GetResearch(const std::string& templateId);

    double GetPlantsIncreasePerMin() const { return plantsIncreasePerMin * (1 + plantsIncreasePerMinMultiplier); }
    double GetPlantsIncreasePerSec() const { return GetPlantsIncreasePerMin() / 60; }
    // Products per whole plant per minute.
    float GetTotalFruitsMultiplier() const { return (1 + fruitsMultiplier) * staticModel->fruits_per_plant; }
    double GetFruitsProduced() const;
    double ToBoxesAmount(double quantity) const { return quantity / staticModel->fruit_per_box; }
    // Which box look the belt and the robots show: it changes every three fruit levels.
    int GetCurrentBoxIndex() const { return dynamicModel->level / 3; }

    std::shared_ptr<FarmDynamicModel> dynamicModel;
    std::shared_ptr<FarmStaticModel> staticModel;

    double maxPlants = 0;
    double vehicleCapacity = 0;  // products per minute
    double truckCapacity = 0;  // boxes per minute
    float fruitValue = 0;  // money per product
    int maxResistance = 0;
    float resistance = 0;
    float resistanceRegen = 0;  // per second
    float lastClickTimeLeft = 0;
    float tapValueMultiplier = 1;
    int researchLevelsCount = 0;
    int researchHighestTier = 1;

    float fruitsMultiplier = 0;
    float fruitValueMultiplier = 0;
    float tapValueMultiplierIncrease = 0;
    float maxTapValueMultiplierIncrease = 0;
    float maxTapValueMult = 0;
    float maxPlantsMultiplier = 0;
    float resistanceRegenMultiplier = 0;
    float maxResistanceIncrease = 0;
    double plantsIncreasePerMin = 0;
    float vehicleCapacityMultiplier = 0;
    float truckCapacityMultiplier = 0;  // no research sets it
    int maxVehiclesIncrease = 0;
    float plantsIncreasePerMinMultiplier = 0;
    float buildingCostMultiplier = 0;
    float vehicleCostMultiplier = 0;
    float researchCostMultiplier = 0;
    float plantsIncreasePerMinMultiplierNotPlaying = 0;

    std::vector<ResearchModel> researches;  // one per research template, in the data's order
    int fruitLevelDiscovered = 0;
    eWarningMode cropWarningMode = eWarningMode::NONE;
    eWarningMode vehicleWarningMode = eWarningMode::NONE;
    std::vector<int> cropPlantModes;  // one per kitchen, -2 when the kitchen is added

private:
    static int SlotLevel(const kernel::List<int>& levels, int index);
    static int CountAt(const kernel::List<int>& levels, int level);
};

}  // namespace quorvanta
