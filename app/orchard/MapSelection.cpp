/*
 * Joins a farm world to an economy's controller, farm system and data, then switches on tap
 * selection from a per-frame poll. The constructor links the parts by pointer and hands the world
 * to the economy. From then on LookForMap runs in the Input phase of each frame and gets as far as
 * its conditions allow, until enabled_ is set. The destructor takes back the callback, the
 * selection and the global container.
 */
#include "MapSelection.h"

#include "HeadlessEconomy.h"
#include "kernel/di/InjectionSystem.h"
#include "platform/Log.h"
#include "presentation/pools/SceneObjectPools.h"

namespace orchard {

// The economy plays the normal game only.
class MapSelection::NormalModeEvents : public quorvanta::IWorldEvents {
public:
    bool IsIdleEventModeActive() const override { return false; }
    bool IsNormalSceneModeActive() const override { return true; }
    bool IsIdleEventActive() const override { return false; }
    bool IsIdleEventActiveForAd() const override { return false; }
    int GetCurrentEventIndex() const override { return 0; }
    double GetTimeLeftForCurrentActiveEvent() const override { return 0; }
    double GetTimeLeftForCurrentActiveEventForAd() const override { return 0; }
    std::string GetCurrentEventIcon() const override { return ""; }
};

namespace {
template <typename T>
std::shared_ptr<T> Borrowed(T& object) {
    // The deleter does nothing, so the container's shared_ptr never frees the object; the economy
    // or events_ keeps ownership and must outlive its use.
    return std::shared_ptr<T>(&object, [](T*) {});
}
}  // namespace

MapSelection::MapSelection(platform::Engine& engine, HeadlessEconomy& economy, kernel::DiContainer& project)
    : engine_(engine),
      economy_(economy),
      events_(std::make_unique<NormalModeEvents>()),
      container_(std::make_shared<kernel::DiContainer>(&project, "MapWorld")) {
    quorvanta::GameController* controller = &economy_.controller();
    quorvanta::FarmSystem* farms = &economy_.farmSystem();
    container_->BindInstance<quorvanta::FarmSystem>(Borrowed(*farms));
    container_->BindInstance<quorvanta::IWorldEvents>(Borrowed<quorvanta::IWorldEvents>(*events_));
    mapSystem_.SetCollaborators(
        {&characters_, controller, &economy_.data(), farms, &bus_, events_.get(), [] { return false; }});
    characters_.SetCollaborators({controller, farms, events_.get()});
    world_.SetParts({&mapSystem_, &characters_, nullptr, &selection_});
    economy_.UseWorld({&world_, &characters_});
    // The callback captures this, so the destructor has to remove it before the members go away.
    frameCallback_ = engine_.AddFrameCallback(platform::Engine::FramePhase::Input, [this] { LookForMap(); });
}

MapSelection::~MapSelection() {
    engine_.RemoveFrameCallback(frameCallback_);
    selection_.Disable();
    // Cleared only while it is still this container, so one that was set later by other code stays
    // in place.
    if (kernel::InjectionSystem::Container() == container_) kernel::InjectionSystem::SetContainer(nullptr);
}

// Once the game scene is entered: the map beside it, the farms on it (when
// its pool has started), and the taps.
void MapSelection::LookForMap() {
    if (enabled_ || engine_.ActiveSceneName() != "Game") return;
    if (!world_.FindMapController()) {
        // The controller may stay unfound for some frames after the request; loading_ keeps those
        // frames from requesting the scene again.
        if (!loading_) engine_.LoadScene("Map", platform::LoadSceneMode::Additive);
        loading_ = true;
        return;
    }
    // Returning with enabled_ still false makes the next frame try again.
    if (!quorvanta::WorldObjectPool::instance) return;
    kernel::InjectionSystem::SetContainer(container_);
    selection_.Setup({.gameController = &economy_.controller(),
                      .farmSystem = &economy_.farmSystem(),
                      .characterSystem = &characters_,
                      .events = events_.get(),
                      .messageBus = &bus_,
                      .world = &world_,
                      .worldPool = quorvanta::WorldObjectPool::instance});
    world_.RefreshMap();
    world_.EnableSelection();
    enabled_ = true;
    platform::Log::Info("orchard: the map shows the farms; taps on it select its objects");
}

}  // namespace orchard
