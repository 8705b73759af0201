#pragma once
// A statistics record of the player state (map "statistics").
#include <string>

#include "data/DataRecord.h"

namespace corebase {

struct StatisticsDynamicModel : DataRecord {
    std::string id;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
    }
};

}  // namespace corebase
