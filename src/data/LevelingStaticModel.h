#pragma once
// A leveling curve of the static game data (map "leveling"), which characters
// read by id when they compute their stats. The stored curve is not handed
// out: Curve() gives a new copy on every call.
#include <string>
#include <vector>

#include "data/DataRecord.h"

namespace corebase {

class LevelingStaticModel : public DataRecord {
public:
    const std::string& id() const { return id_; }
    std::vector<float> Curve() const { return curve_; }

    template <typename V>
    void Visit(V& v) {
        v("id", id_);
        v("curve", curve_);
    }

private:
    std::string id_;
    std::vector<float> curve_;
};

}  // namespace corebase
