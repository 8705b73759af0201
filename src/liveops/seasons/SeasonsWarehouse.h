#pragma once
// The registries of seasons and of season rewards. Resolving a season hands
// it every registered reward whose id holds the season's prizes prefix (an
// empty prefix takes them all) that it does not hold yet, in registry order;
// so the rewards are registered before the seasons are resolved.
#include <memory>

#include "data/DataWarehouse.h"
#include "liveops/seasons/Season.h"

namespace corebase {

class SeasonRewardsWarehouse : public DataWarehouse<ISeasonReward> {
public:
    SeasonRewardsWarehouse() : DataWarehouse("SeasonRewardsWarehouse") {}
};

class SeasonsWarehouse : public DataWarehouse<ISeason> {
public:
    explicit SeasonsWarehouse(std::shared_ptr<IWarehouse<ISeasonReward>> rewards)
        : DataWarehouse("SeasonsWarehouse"), rewards_(std::move(rewards)) {}

protected:
    bool DoResolveReferences(const Entity& season) override;

private:
    std::shared_ptr<IWarehouse<ISeasonReward>> rewards_;
};

}  // namespace corebase
