#pragma once
// An arena definition of the static game data (map "arenas").
#include <string>

#include "data/DataRecord.h"

namespace corebase {

struct ArenaStaticModel : DataRecord {
    std::string id;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
    }
};

}  // namespace corebase
