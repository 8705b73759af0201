#pragma once
// The scene the frame benchmarks run: the shipped map (content/scenes/Map.json)
// with its world templates, built by the map system for a game of four farms
// of the shipped game data, each with its four kitchens, robots and trucks
// and plants on its belt, the workers walking it and the farm economy running
// every frame. The live-event view is the real one over the game data's
// events, in normal mode.
#include <memory>
#include <string>

#include "GameFakes.h"
#include "game/GameController.h"
#include "game/liveevents/IdleEventSystem.h"
#include "game/model/FarmSystem.h"
#include "game/model/GameDynamicModel.h"
#include "game/model/GameStaticModel.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/di/DiContainer.h"
#include "kernel/di/InjectionSystem.h"
#include "kernel/json/JsonSystem.h"
#include "platform/assets/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/PlatformComponents.h"
#include "platform/ui/Screen.h"
#include "presentation/PresentationComponents.h"
#include "world/GameWorld.h"
#include "world/IdleEventWorldEvents.h"
#include "world/WorldComponents.h"
#include "world/camera/CameraComponents.h"
#include "world/characters/CharacterSystem.h"
#include "world/map/MapSystem.h"

namespace bench {

inline std::string ContentRoot() { return ORCHARD_CONTENT_DIR; }

class FourFarmMap {
public:
    // The engine's content root must be ContentRoot(). `ok()` is false when the data or the map does not read.
    explicit FourFarmMap(platform::Engine& engine) {
        using namespace quorvanta;
        platform::Screen::Current().SetSize(540, 960);
        platform::RegisterPlatformComponents(engine.registry());
        presentation::RegisterPresentationComponents(engine.registry());
        RegisterWorldComponents(engine.registry());
        RegisterCameraComponents(engine.registry());
        auto bundle = platform::Content::ReadText(engine.contentRoot(), "gamedata/GameData.json");
        if (!bundle || !data_.Apply(json_, *bundle)) return;

        IdleEventSystem::Collaborators events;
        events.gameStaticModel = &data_;
        events.serverTime = &clock_;
        events_.Setup(events);
        container_->BindInstance<FarmSystem>(Borrowed(farms_));
        container_->BindInstance<IWorldEvents>(Borrowed<IWorldEvents>(worldEvents_));
        kernel::InjectionSystem::SetContainer(container_);

        platform::Scene* game = engine.CreateScene("Game");
        controller_ = game->CreateRoot("GameController")->AddComponent<GameController>();
        if (!engine.LoadScene("Map", platform::LoadSceneMode::Additive)) return;
        engine.Step(1.0f / 60);  // the map's pool starts

        map_.SetCollaborators({&characters_, controller_, &data_, &farms_, &bus_, &worldEvents_, [] { return true; }});
        characters_.SetCollaborators({controller_, &farms_, &worldEvents_});
        world_.SetParts({&map_, &characters_, nullptr, nullptr});
        farms_.SetCollaborators({.gameController = controller_, .gameStaticModel = &data_, .serverTime = &clock_,
                                 .world = &world_});
        controller_->Setup({.farmSystem = &farms_, .gameStaticModel = &data_, .gameDynamicModel = &dynamicModel_,
                            .idleEventSystem = &events_, .saveSystem = &saves_, .serverTime = &clock_,
                            .world = &world_, .characterSystem = &characters_});
        saves_.local = std::make_shared<SaveModel>(FourFarmSave());
        controller_->Enable();
        ok_ = controller_->hasMapController && farms_.modelManager.models.size() == 4;
    }
    ~FourFarmMap() { kernel::InjectionSystem::SetContainer(nullptr); }
    FourFarmMap(const FourFarmMap&) = delete;
    FourFarmMap& operator=(const FourFarmMap&) = delete;

    bool ok() const { return ok_; }

private:
    template <typename T>
    static std::shared_ptr<T> Borrowed(T& object) {
        return std::shared_ptr<T>(&object, [](T*) {});
    }
    static quorvanta::SaveModel FourFarmSave() {
        quorvanta::SaveModel save = quorvanta::SaveModel::CreateStarterSave(quorvanta::SaveType::Normal);
        save.farms.emplace();
        for (int i = 0; i < 4; ++i) {
            quorvanta::SaveFarmModel farm;
            farm.level = 2;
            farm.plants = 500;
            farm.cropLevels = {2, 2, 2, 2};
            farm.vehicleLevels = {2, 2, 2, 2};
            farm.truckLevels = {2, 2, 2, 2};
            save.farms->push_back(farm);
        }
        save.money = 1e6;
        save.silos = 2;
        return save;
    }

    kernel::JsonSystem json_;
    quorvanta::GameStaticModel data_;
    quorvanta::GameDynamicModel dynamicModel_;
    gametest::FakeClock clock_;
    gametest::FakeSaveSystem saves_;
    quorvanta::IdleEventSystem events_;
    quorvanta::IdleEventWorldEvents worldEvents_{events_};
    std::shared_ptr<kernel::DiContainer> container_ = std::make_shared<kernel::DiContainer>();
    kernel::MessageBus bus_;
    quorvanta::FarmSystem farms_;
    quorvanta::MapSystem map_;
    quorvanta::CharacterSystem characters_;
    quorvanta::GameWorld world_;
    quorvanta::GameController* controller_ = nullptr;
    bool ok_ = false;
};

}  // namespace bench
