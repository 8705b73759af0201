/*
 * Keeps tutorial progress in the running game's model and gathers the menus and systems that
 * tutorial steps use. Inject must run first: both progress methods go through gameController to
 * the model, under the key progressId(). Live-event mode changes what is read, not what may be
 * written.
 */
#include "screens/tutorial/QuorvantaTutorialController.h"

#include "game/GameController.h"
#include "game/audio/MusicSystem.h"
#include "game/liveevents/IIdleEventSystem.h"
#include "game/model/FarmSystem.h"
#include "kernel/bus/MessageBus.h"
#include "presentation/MenuController.h"
#include "presentation/MenuProvider.h"
#include "world/characters/CharacterSystem.h"
#include "world/drones/DroneSystem.h"
#include "world/map/MapSystem.h"
#include "world/selection/SelectSystem.h"

namespace quorvanta {

void QuorvantaTutorialController::Inject(kernel::DiContainer& container) {
    TutorialController::Inject(container);
    // A lookup may come back empty, so these fields can stay null and steps test them before use.
    // The systems below are shared pointers and live at least as long as this controller holds
    // them.
    if (auto provider = container.TryResolve<presentation::MenuProvider>()) menuProvider = provider.get();
    if (auto controller = container.TryResolve<presentation::MenuController>()) menuController = controller.get();
    if (auto game = container.TryResolve<GameController>()) gameController = game.get();
    selectSystem = container.TryResolve<SelectSystem>();
    farmSystem = container.TryResolve<FarmSystem>();
    characterSystem = container.TryResolve<CharacterSystem>();
    droneSystem = container.TryResolve<DroneSystem>();
    messageBus = container.TryResolve<kernel::IMessageBus>();
    mapSystem = container.TryResolve<MapSystem>();
    musicSystem = container.TryResolve<MusicSystem>();
    idleEventSystem = container.TryResolve<IIdleEventSystem>();
}

// The live-event check comes first, so it answers even without a game or model; otherwise a
// missing model gives -1.
int QuorvantaTutorialController::GetProgress() const {
    if (idleEventSystem && idleEventSystem->IsIdleEventModeActive()) return COMPLETED_PROGRESS_LEVEL;
    GameController* game = gameController.Get();
    return game && game->model ? game->model->GetTutorialProgress(progressId()) : -1;
}

// Progress moves forward only. If 3 is stored, then 2 and 3 are refused and 4 is written; the
// completed level is accepted over any unfinished one, and afterwards nothing changes it. The
// stored value is read from the model, not through GetProgress, so live-event mode does not block
// the write.
bool QuorvantaTutorialController::SetProgress(int progressLevel) {
    GameController* game = gameController.Get();
    if (!game || !game->model) return false;
    const int stored = game->model->GetTutorialProgress(progressId());
    if (stored == COMPLETED_PROGRESS_LEVEL || (progressLevel != COMPLETED_PROGRESS_LEVEL && stored >= progressLevel))
        return false;
    game->model->SetTutorialProgress(progressId(), progressLevel);
    return true;
}

}  // namespace quorvanta
