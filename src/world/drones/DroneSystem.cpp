/*
 * Runs two separate countdowns, one for black drones and one for gold, and looks after the drones
 * in flight. Enable loads the drone data and the first waits; UpdateSystem then counts down, and
 * CreateDrone takes a copy from the pool and hangs it on a free map point. Each new drone joins
 * activeDrones_, which ClearDrones ages once per update, returning finished drones to the pool.
 * The collaborators must be set before Enable, and mapController before drones can appear.
 */
#include "world/drones/DroneSystem.h"

#include <algorithm>
#include <vector>

#include "game/GameController.h"
#include "game/model/FarmSystem.h"
#include "game/model/GameStaticModel.h"
#include "game/notifications/BadgesDispatcher.h"
#include "kernel/di/DiContainer.h"
#include "platform/core/Log.h"
#include "platform/core/RandomSource.h"
#include "world/IWorldSounds.h"
#include "world/drones/IDroneServices.h"
#include "world/map/MapController.h"
#include "world/map/WorldPool.h"

namespace quorvanta {

void DroneSystem::Inject(kernel::DiContainer& container) {
    c_.gameController = container.Resolve<GameController>().get();
    c_.gameStaticModel = container.Resolve<GameStaticModel>().get();
    c_.serverTime = container.TryResolve<kernel::ITimeProvider>().get();
    c_.services = container.TryResolve<IDroneServices>().get();
    c_.musicSystem = container.TryResolve<IWorldSounds>().get();
    c_.farmSystem = container.Resolve<FarmSystem>().get();
    c_.badgesDispatcher = container.TryResolve<BadgesDispatcher>().get();
}

// With a minimum of 10 and a maximum of 30, a draw of 0.25 gives 10 + 0.25 * 20 = 15.
float DroneSystem::RandomWait(const DroneStaticModel* model) const {
    if (!model) return 0;
    return model->min_wait_time +
           static_cast<float>(platform::RandomSource::Get().Value()) * (model->max_wait_time - model->min_wait_time);
}

void DroneSystem::Enable() {
    _pause = false;
    if (!c_.gameStaticModel) return;
    _blackDroneModel = c_.gameStaticModel->GetDrone("BLACK");
    // A start_time of 0 means no fixed first wait, so a random one is drawn. Without data the
    // timer keeps its value.
    if (_blackDroneModel)
        timeUntilNextDrone = _blackDroneModel->start_time != 0 ? _blackDroneModel->start_time : RandomWait(_blackDroneModel.get());
    _goldDroneModel = c_.gameStaticModel->GetDrone("GOLD");
    if (_goldDroneModel)
        timeUntilNextProDrone = _goldDroneModel->start_time != 0 ? _goldDroneModel->start_time : RandomWait(_goldDroneModel.get());
    _boosterModel = c_.gameStaticModel->GetBooster(BoosterStaticModel::eBoosterId::MANY_BIRD);
}

// True implies that _boosterModel is set, which UpdateSystem relies on when it reads bonus.
bool DroneSystem::ManyBirdRunning() const {
    const GameModel* model = c_.gameController ? c_.gameController->model.get() : nullptr;
    return _boosterModel && model && c_.serverTime &&
           c_.serverTime->Time() < model->GetBoosterEndTimestamp(BoosterStaticModel::eBoosterId::MANY_BIRD);
}

void DroneSystem::UpdateSystem(float deltaTime) {
    // A pause freezes the flying drones too, since their lifetimes run down in ClearDrones below.
    if (_pause || !c_.gameController || !c_.gameController->model) return;
    const bool booster = ManyBirdRunning();
    // Caps a wait already running and never lengthens it: with a bonus of 5, a remaining 40
    // becomes 5 and a remaining 3 stays 3.
    if (booster) timeUntilNextDrone = std::min(timeUntilNextDrone, _boosterModel->bonus);
    timeUntilNextDrone -= deltaTime;
    if (timeUntilNextDrone < 0) {
        if (c_.musicSystem) c_.musicSystem->PlayMoneyFall();
        CreateDrone(DRONE_NAME);
        timeUntilNextDrone = booster ? _boosterModel->bonus : RandomWait(_blackDroneModel.get());
    }
    // Offline, the gold countdown stands still and later resumes from the same value.
    if (c_.services && !c_.services->IsOffline()) {
        timeUntilNextProDrone -= deltaTime;
        if (timeUntilNextProDrone < 0) {
            // Drawn before the video check, so a missing video costs a whole new wait instead of
            // another try next frame.
            timeUntilNextProDrone = RandomWait(_goldDroneModel.get());
            if (c_.services->IsVideoAvailable()) {
                CreateDrone(PRO_DRONE_NAME);
            } else {
                platform::Log::Error("No video available, No Golden bird is spawn");
                c_.services->ReportGoldBirdFail();
            }
        }
    }
    ClearDrones(deltaTime);
}

platform::GameObject* DroneSystem::SelectParent(const std::string& templateName) {
    if (!mapController) return nullptr;
    const std::vector<Anchor>* points = templateName == DRONE_NAME       ? &mapController->moneyTransforms
                                        : templateName == PRO_DRONE_NAME ? &mapController->businessmanTransforms
                                                                         : nullptr;
    if (!points || points->empty()) return nullptr;
    auto draw = [points] {
        return (*points)[static_cast<size_t>(platform::RandomSource::Get().Range(0, static_cast<int32_t>(points->size())))].Get();
    };
    platform::GameObject* point = draw();
    // A taken point is redrawn up to SPAWN_RETRIES times, so no drone may appear although a free
    // point exists.
    for (int retry = 0; retry < SPAWN_RETRIES && point && point->childCount() > 0; ++retry) point = draw();
    return point && point->childCount() == 0 ? point : nullptr;
}

DroneController* DroneSystem::CreateDrone(const std::string& templateName) {
    platform::GameObject* parent = SelectParent(templateName);
    if (!parent) return nullptr;
    platform::GameObject* copy = world::TakeFromPool(templateName);
    auto* drone = copy ? copy->GetComponent<DroneController>() : nullptr;
    if (!drone) {
        if (copy) world::ReturnToPool(copy);
        return nullptr;
    }
    drone->Setup({c_.gameStaticModel, c_.farmSystem, c_.gameController, c_.services, c_.musicSystem,
                  c_.badgesDispatcher});
    drone->lifeTimeLeft = MOVE_ANIMATION_DURATION;
    copy->SetParent(parent);
    copy->transform.localPosition = {};
    copy->transform.localEulerAngles = {};
    drone->Show();
    copy->SetActive(true);
    // Restarts the current state from time 0, since a pooled copy may hold a half-played flight.
    if (drone->animator) drone->animator->Play(drone->animator->GetCurrentStateName(0), -1, 0);
    activeDrones_.emplace_back(drone);
    return drone;
}

void DroneSystem::ClearDrones(float deltaTime) {
    // Collected first because removing from activeDrones_ inside its own loop would disturb the
    // iteration.
    std::vector<platform::Ref<DroneController>> leaving;
    for (auto& drone : activeDrones_) {
        if (!drone) {
            leaving.push_back(drone);
            continue;
        }
        drone->lifeTimeLeft -= deltaTime;
        // A caught drone stays past its lifetime until its prize is settled; otherwise Hide would
        // wipe the state the prize routine still needs.
        if (drone->lifeTimeLeft <= 0 && !drone->isProcessing) leaving.push_back(drone);
    }
    for (auto& drone : leaving) {
        activeDrones_.remove(drone);
        if (!drone) continue;
        drone->Hide();
        world::ReturnToPool(drone->gameObject());
    }
}

}  // namespace quorvanta
