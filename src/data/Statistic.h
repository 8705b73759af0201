#pragma once
// The run-time statistic of one statistics record of the player state.
#include <memory>
#include <utility>

#include "data/StatisticsDynamicModel.h"

namespace corebase {

class Statistic {
public:
    explicit Statistic(std::shared_ptr<StatisticsDynamicModel> data = nullptr) : Data(std::move(data)) {}
    virtual ~Statistic() = default;
    std::shared_ptr<StatisticsDynamicModel> Data;
};

}  // namespace corebase
