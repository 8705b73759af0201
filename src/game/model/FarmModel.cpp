/*
 * Ties a farm to its shared player record and template and derives slot levels, counts and output
 * from them, so both must be non-null before these are asked for.
 */
#include "game/model/FarmModel.h"

#include <cmath>

#include "game/model/LevelTables.h"

namespace quorvanta {

FarmModel::FarmModel(std::shared_ptr<FarmDynamicModel> record, std::shared_ptr<FarmStaticModel> farmTemplate) {
    Init(std::move(record), std::move(farmTemplate));
}

void FarmModel::Init(std::shared_ptr<FarmDynamicModel> record, std::shared_ptr<FarmStaticModel> farmTemplate) {
    // Only the two links change; the derived values and the researches keep what they held.
    dynamicModel = std::move(record);
    staticModel = std::move(farmTemplate);
}

int FarmModel::SlotLevel(const kernel::List<int>& levels, int index) {
    if (index < 0 || static_cast<size_t>(index) >= levels.size()) return -1;
    return levels[static_cast<size_t>(index)];
}

int FarmModel::CountAt(const kernel::List<int>& levels, int level) {
    int n = 0;
    for (int l : levels)
        if (l == level) ++n;
    return n;
}

int FarmModel::GetNumVehicles() const {
    int n = 0;
    for (int l : dynamicModel->vehicleLevels)
        if (l >= 0) ++n;
    return n;
}

ResearchModel* FarmModel::GetResearch(const std::string& id) {
    // The result points into the vector, so adding or removing researches can leave it dangling.
    for (auto& r : researches)
        if (r.templateId() == id) return &r;
    return nullptr;
}

// Only whole plants produce: 2.9 plants at 3 products each give 6.
double FarmModel::GetFruitsProduced() const { return std::floor(plants()) * GetTotalFruitsMultiplier(); }

}  // namespace quorvanta
