#pragma once
// The run-time progress counter of one progress record (shared with the
// container), registered under the record's id.
#include <memory>
#include <string>
#include <utility>

#include "data/QuestRecords.h"

namespace corebase {

class Progress {
public:
    explicit Progress(std::shared_ptr<ProgressDynamicModel> data = nullptr)
        : Data(std::move(data)), Id(Data ? Data->id : std::string()) {}
    virtual ~Progress() = default;
    std::shared_ptr<ProgressDynamicModel> Data;
    std::string Id;
};

}  // namespace corebase
