#pragma once
// The run-time chest: a player record joined with its definition. The chests
// module adds its rules.
#include <memory>

#include "data/GachaRecords.h"

namespace corebase {

class ChestModel {
public:
    virtual ~ChestModel() = default;
    virtual void Init(std::shared_ptr<ChestDynamicModel> record,
                      std::shared_ptr<ChestStaticModel> definition) {
        data = std::move(record);
        template_ = std::move(definition);
    }

    std::shared_ptr<ChestDynamicModel> data;
    std::shared_ptr<ChestStaticModel> template_;
};

}  // namespace corebase
