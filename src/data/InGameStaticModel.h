#pragma once
// A premium-currency good of the static game data (map "inGames"): pay
// `amount` of `resource`, receive `amount_result` of `result_resource`.
#include <string>

#include "data/DataRecord.h"

namespace corebase {

struct InGameStaticModel : DataRecord {
    std::string id;
    std::string code;
    std::string resource;
    int amount = 0;
    std::string result_resource;
    int amount_result = 0;
    std::string gacha;
    std::string event_name;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("code", code);
        v("resource", resource);
        v("amount", amount);
        v("result_resource", result_resource);
        v("amount_result", amount_result);
        v("gacha", gacha);
        v("event_name", event_name);
    }
};

}  // namespace corebase
