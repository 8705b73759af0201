/*
 * Gives index and name access to a pack's separate slot fields and its fill list; nothing here
 * changes the pack.
 */
#include "data/InAppStaticModel.h"

#include <algorithm>

namespace corebase {

int InAppStaticModel::GetResourcesCount() const {
    // Tested from the last slot down, so gaps are counted: "-", "-", "gems" gives 3, and a loop up
    // to the count can still meet "-".
    if (resource3 != kEmptySlot) return 3;
    if (resource2 != kEmptySlot) return 2;
    if (resource1 != kEmptySlot) return 1;
    return 0;
}

std::optional<std::string> InAppStaticModel::GetResourceType(int index) const {
    switch (index) {
        case 0:
            return resource1;
        case 1:
            return resource2;
        case 2:
            return resource3;
        default:
            return std::nullopt;
    }
}

int InAppStaticModel::GetResourceAmount(int index) const {
    switch (index) {
        case 0:
            return amount1;
        case 1:
            return amount2;
        case 2:
            return amount3;
        default:
            return 0;
    }
}

bool InAppStaticModel::IsWarehouseFilled(std::string_view resourceName) const {
    return std::find(fill_warehouses.begin(), fill_warehouses.end(), resourceName) != fill_warehouses.end();
}

}  // namespace corebase
