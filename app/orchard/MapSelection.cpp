#include "MapSelection.h"

#include "HeadlessEconomy.h"
#include "platform/Log.h"
#include "presentation/pools/SceneObjectPools.h"

namespace orchard {

MapSelection::MapSelection(platform::Engine& engine, HeadlessEconomy& economy) : engine_(engine), economy_(economy) {
    frameCallback_ = engine_.AddFrameCallback(platform::Engine::FramePhase::Input, [this] { LookForMap(); });
}

MapSelection::~MapSelection() {
    engine_.RemoveFrameCallback(frameCallback_);
    selection_.Disable();
}

void MapSelection::LookForMap() {
    if (enabled_ || !world_.FindMapController()) return;
    quorvanta::SelectSystem::Collaborators c;
    c.gameController = &economy_.controller();
    c.farmSystem = &economy_.farmSystem();
    c.world = &world_;
    c.worldPool = quorvanta::WorldObjectPool::instance;
    selection_.Setup(c);
    selection_.Enable();
    enabled_ = true;
    platform::Log::Info("orchard: taps on the map select its objects");
}

}  // namespace orchard
