/*
 * Both readers share one template that parses the text into a list of records and, when there is
 * no list, logs the reason under the caller's label and returns an empty optional.
 */
#include "modules/buildings/RecordArrays.h"

#include <nlohmann/json.hpp>
#include <string>

#include "kernel/json/JsonSystem.h"
#include "platform/core/Log.h"

namespace corebase {

namespace {

template <typename T>
std::optional<std::vector<std::shared_ptr<T>>> ReadArray(std::string_view json, std::string_view what) {
    kernel::JsonSystem reader;
    kernel::JsonStatus status;
    auto list = reader.DeserializeObject<std::vector<std::shared_ptr<T>>>(json, &status);
    // A good status without a list means the text could be read but was not an array, so there is
    // no error text to quote.
    if (!list)
        platform::Log::Error(std::string(what) + " couldn't be read: " +
                             (status ? std::string("not an array") : status.error()));
    return list;
}

}  // namespace

std::optional<std::vector<std::shared_ptr<BuildingStaticModel>>> ReadBuildingTemplates(std::string_view json) {
    return ReadArray<BuildingStaticModel>(json, "#Buildings# The building templates");
}

std::optional<std::vector<std::shared_ptr<ResourceStaticModel>>> ReadResourceDefinitions(std::string_view json) {
    return ReadArray<ResourceStaticModel>(json, "#Resources# The resource definitions");
}

}  // namespace corebase
