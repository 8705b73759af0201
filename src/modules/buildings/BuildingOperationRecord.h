#pragma once
// What an operation of the buildings rules engine did: the instance and
// template concerned, the resources it charged, refunded, produced or
// collected (one amount per resource, at the same position) and the
// experience it grants. The game side reads it to charge the player, refund,
// grant experience and report the operation.
#include <string>
#include <vector>

#include "modules/buildings/OperationRecord.h"

namespace corebase {

struct BuildingOperationRecord : OperationRecord {
    std::string buildingDataId;
    std::string buildingTemplateId;
    std::vector<std::string> resources;
    std::vector<int> amounts;
    int xp = 0;
};

}  // namespace corebase
