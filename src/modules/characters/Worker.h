#pragma once
// A character working in a room: its id and the share of the room's
// production it adds (0.1 adds a tenth).
#include <string>
#include <utility>

namespace corebase {

struct Worker {
    Worker() = default;
    Worker(std::string id, double productionBoost)
        : character_id(std::move(id)), production_boost_factor(productionBoost) {}

    std::string character_id;
    double production_boost_factor = 0;
};

}  // namespace corebase
