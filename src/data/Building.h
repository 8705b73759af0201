#pragma once
// The run-time building: a template joined with an instance record. Both
// records are shared with the containers, never copied. The buildings module
// adds its rules.
#include <memory>
#include <string>

#include "data/BuildingRecords.h"

namespace corebase {

class Building {
public:
    virtual ~Building() = default;
    // The template may be none (its definition is missing from the static data).
    virtual void Init(std::shared_ptr<BuildingStaticModel> definition,
                      std::shared_ptr<BuildingDynamicModel> record) {
        Template = std::move(definition);
        Data = std::move(record);
    }
    std::string Id() const { return Data ? Data->id : std::string(); }

    std::shared_ptr<BuildingStaticModel> Template;
    std::shared_ptr<BuildingDynamicModel> Data;
};

}  // namespace corebase
