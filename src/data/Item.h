#pragma once
// The run-time item: a definition joined with a player record. It needs its
// definition. The items module adds its rules.
#include <memory>
#include <string>

#include "data/ItemRecords.h"

namespace corebase {

class Item {
public:
    virtual ~Item() = default;
    virtual void Init(std::shared_ptr<ItemStaticModel> definition, std::shared_ptr<ItemDynamicModel> record) {
        Template = std::move(definition);
        Data = std::move(record);
    }
    virtual std::string Id() const { return Data ? Data->id : std::string(); }
    // Writes the record's id.
    virtual void SetId(const std::string& id) {
        if (Data) Data->id = id;
    }

    std::shared_ptr<ItemStaticModel> Template;
    std::shared_ptr<ItemDynamicModel> Data;
};

}  // namespace corebase
