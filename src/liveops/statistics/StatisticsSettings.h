#pragma once
// The statistics' settings asset: the ids of the player's statistics, as the
// game server creates them. Nothing reads them yet.
//
//   {"keys": ["plants_collected"]}
#include <memory>
#include <string>
#include <vector>

namespace corebase {

struct StatisticsSettings {
    std::vector<std::string> keys;

    // The asset `name` of the content's settings; empty (logged) when it cannot be read.
    static std::shared_ptr<StatisticsSettings> Load(const std::string& contentRoot, const std::string& name);

    template <typename V>
    void Visit(V& v) {
        v("keys", keys);
    }
};

}  // namespace corebase
