#pragma once
// The documents the suites apply JSON to: a login call's "gameData" member
// that fills the static container, and a reply's "dynamicData" member that
// fills the player's state.
#include <memory>

#include "data/GameDynamicModel.h"
#include "data/GameStaticModel.h"
#include "kernel/json/JsonContext.h"

namespace testsupport {

using StaticModel = corebase::GameStaticModel<>;
using DynamicModel = corebase::GameDynamicModel<>;

struct StaticDocument {
    std::shared_ptr<StaticModel> gameData;
    template <typename V>
    void Visit(V& v) {
        v("gameData", gameData, kernel::JsonMark::IgnoreNull);
    }
};

struct DynamicDocument {
    std::shared_ptr<DynamicModel> dynamicData;
    template <typename V>
    void Visit(V& v) {
        v("dynamicData", dynamicData, kernel::JsonMark::IgnoreNull);
    }
};

}  // namespace testsupport
