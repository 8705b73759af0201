#pragma once
// The template game's containers: the framework's, with the framework's own
// records, under their own names.
#include "data/GameDynamicModel.h"
#include "data/GameStaticModel.h"

namespace Game {

class GameStaticModel : public corebase::GameStaticModel<> {
public:
    using corebase::GameStaticModel<>::GameStaticModel;
};

class GameDynamicModel : public corebase::GameDynamicModel<> {
public:
    using corebase::GameDynamicModel<>::GameDynamicModel;
};

}  // namespace Game
