#pragma once
// The game's player-state container: the premium researches the account
// owns, keyed by template id. A reply or a load that delivers the key
// "premiumResearches" is merged into the records already held (updated in
// place, new ones added, none removed), so references to them stay valid.
#include <map>
#include <memory>
#include <string>

#include "game/ResearchModel.h"

namespace kernel {
class IJsonSystem;
}

namespace quorvanta {

class GameDynamicModel {
public:
    using PremiumResearches = std::map<std::string, std::shared_ptr<ResearchDynamicModel>>;

    const PremiumResearches& premiumResearches() const { return premiumResearches_; }
    // Merges the incoming records into the held ones; false (logged) when a record does not merge.
    bool SetPremiumResearches(kernel::IJsonSystem& json, const PremiumResearches& incoming);
    // The held record of that template, or null.
    std::shared_ptr<ResearchDynamicModel> GetPremiumResearch(const std::string& templateId) const;

private:
    PremiumResearches premiumResearches_;
};

}  // namespace quorvanta
