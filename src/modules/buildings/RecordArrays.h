#pragma once
// Reads the JSON arrays of designer records that the rules engine and its
// wallet load: one record per element, each member from the key of its name.
// Text that is not such an array is logged with the given tag and what was
// being read, and gives none.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "data/BuildingRecords.h"
#include "data/ResourceStaticModel.h"

namespace corebase {

std::optional<std::vector<std::shared_ptr<BuildingStaticModel>>> ReadBuildingTemplates(std::string_view json);
std::optional<std::vector<std::shared_ptr<ResourceStaticModel>>> ReadResourceDefinitions(std::string_view json);

}  // namespace corebase
