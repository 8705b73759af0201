#pragma once
// The farm world of the game scene, played with taps: once the game scene is
// entered the map scene ("Map") is loaded beside it (unless it already is),
// the map system builds the farms on it, the workers walk it, and the touch
// selection takes the taps on it. The running game's controller, farm system
// and data drive it; only the normal game is shown (no live event, no
// screens, no drones).
#include <memory>

#include "kernel/MessageBus.h"
#include "kernel/di/DiContainer.h"
#include "platform/Engine.h"
#include "world/CharacterSystem.h"
#include "world/GameWorld.h"
#include "world/IWorldEvents.h"
#include "world/MapSystem.h"
#include "world/SelectSystem.h"

namespace orchard {

class HeadlessEconomy;

class MapSelection {
public:
    // Hands the world to the economy: construct before the economy starts.
    MapSelection(platform::Engine& engine, HeadlessEconomy& economy, kernel::DiContainer& project);
    ~MapSelection();
    MapSelection(const MapSelection&) = delete;
    MapSelection& operator=(const MapSelection&) = delete;

    bool enabled() const { return enabled_; }

private:
    class NormalModeEvents;
    void LookForMap();

    platform::Engine& engine_;
    HeadlessEconomy& economy_;
    std::unique_ptr<NormalModeEvents> events_;
    // The world's copies are injected from here: the farm system and the live-event view.
    std::shared_ptr<kernel::DiContainer> container_;
    kernel::MessageBus bus_;
    quorvanta::MapSystem mapSystem_;
    quorvanta::CharacterSystem characters_;
    quorvanta::SelectSystem selection_;
    quorvanta::GameWorld world_;
    int frameCallback_ = 0;
    bool loading_ = false;
    bool enabled_ = false;
};

}  // namespace orchard
