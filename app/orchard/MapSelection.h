#pragma once
// Taps on the map of the game scene reach the farm game: once a loaded
// scene holds a map controller, the touch selection is enabled over it with
// the running game's controller and farm system.
#include "platform/Engine.h"
#include "world/GameWorld.h"
#include "world/SelectSystem.h"

namespace orchard {

class HeadlessEconomy;

class MapSelection {
public:
    MapSelection(platform::Engine& engine, HeadlessEconomy& economy);
    ~MapSelection();
    MapSelection(const MapSelection&) = delete;
    MapSelection& operator=(const MapSelection&) = delete;

    bool enabled() const { return enabled_; }

private:
    void LookForMap();

    platform::Engine& engine_;
    HeadlessEconomy& economy_;
    quorvanta::GameWorld world_;
    quorvanta::SelectSystem selection_;
    int frameCallback_ = 0;
    bool enabled_ = false;
};

}  // namespace orchard
