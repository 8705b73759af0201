#pragma once
// The run-time progress of one template: its progress record.
#include <memory>

#include "data/QuestRecords.h"

namespace corebase {

class Progress {
public:
    virtual ~Progress() = default;
    std::shared_ptr<ProgressDynamicModel> Data;
};

}  // namespace corebase
