#pragma once
// The one-line summary of a run of the farm game, printed when it stops:
//   "orchard: money ..., earnings .../s, products sold ...; farm 0 TOMATO_FARM: ... plants, ... products
//   sold in this run; ..."
// the game's own count since the last prestige, then each farm's in this run,
// counted frame by frame while the game scene's controller is enabled.
#include <map>
#include <string>

#include "game/GameController.h"
#include "platform/core/Engine.h"

namespace orchard {

class RunSummary {
public:
    explicit RunSummary(platform::Engine& engine);
    ~RunSummary();
    RunSummary(const RunSummary&) = delete;
    RunSummary& operator=(const RunSummary&) = delete;

    // The running game's controller; null until the game scene is loaded.
    quorvanta::GameController* controller() const { return controller_.Get(); }
    // "orchard: the game was not started" until the controller has a game.
    std::string Line() const;

private:
    void Count();

    platform::Engine& engine_;
    platform::Ref<quorvanta::GameController> controller_;
    std::map<int, double> sold_;  // by farm id
    int frameCallback_ = 0;
};

}  // namespace orchard
