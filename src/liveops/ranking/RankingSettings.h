#pragma once
// The rankings' settings asset: how long a received ranking counts as fresh.
#include <memory>
#include <string>

namespace corebase {

struct RankingSettings {
    float expirationDuration = 1800;  // seconds of real time

    // The asset `name` of the content's settings; the defaults (logged) when it cannot be read.
    static std::shared_ptr<RankingSettings> Load(const std::string& contentRoot, const std::string& name);
};

}  // namespace corebase
