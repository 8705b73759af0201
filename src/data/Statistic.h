#pragma once
// The run-time statistic of one statistics record of the player state: the
// record is shared with the container (not copied), the id is copied from it
// when the statistic is built.
#include <memory>
#include <string>
#include <utility>

#include "data/StatisticsDynamicModel.h"

namespace corebase {

class Statistic {
public:
    explicit Statistic(std::shared_ptr<StatisticsDynamicModel> data = nullptr)
        : Data(std::move(data)), Id(Data ? Data->id : std::string()) {}
    virtual ~Statistic() = default;

    // Makes a statistic over a record.
    struct Factory {
        std::shared_ptr<Statistic> Create(std::shared_ptr<StatisticsDynamicModel> record) const {
            return std::make_shared<Statistic>(std::move(record));
        }
    };

    std::shared_ptr<StatisticsDynamicModel> Data;
    std::string Id;
};

}  // namespace corebase
