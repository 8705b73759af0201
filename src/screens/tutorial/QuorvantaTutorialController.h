#pragma once
// The game's tutorial controller: the framework's controller with the
// progress kept in the running game model (it travels with the save, no
// server call), every tutorial counted as finished while live-event mode is
// on, and the game's systems at hand for the steps (QuorvantaTutorialSteps.h).
// It is also the tutorial contract the game controller and the screens call.
#include <memory>

#include "game/screens/IQuorvantaTutorialController.h"
#include "platform/scene/Object.h"
#include "services/tutorial/TutorialController.h"

namespace kernel {
class IMessageBus;
}
namespace presentation {
class MenuController;
class MenuProvider;
}  // namespace presentation

namespace quorvanta {

class CharacterSystem;
class DroneSystem;
class FarmSystem;
class GameController;
class IIdleEventSystem;
class MapSystem;
class MusicSystem;
class SelectSystem;

class QuorvantaTutorialController : public services::TutorialController, public IQuorvantaTutorialController {
public:
    platform::Ref<presentation::MenuProvider> menuProvider;
    platform::Ref<presentation::MenuController> menuController;
    platform::Ref<GameController> gameController;
    std::shared_ptr<SelectSystem> selectSystem;
    std::shared_ptr<FarmSystem> farmSystem;
    std::shared_ptr<CharacterSystem> characterSystem;
    std::shared_ptr<DroneSystem> droneSystem;
    std::shared_ptr<kernel::IMessageBus> messageBus;
    std::shared_ptr<MapSystem> mapSystem;
    std::shared_ptr<MusicSystem> musicSystem;
    std::shared_ptr<IIdleEventSystem> idleEventSystem;

    void Inject(kernel::DiContainer& container) override;

    int GetProgress() const override;
    bool SetProgress(int progressLevel) override;

    // The game's contract.
    bool CanBeEnabled() override { return TutorialController::CanBeEnabled(); }
    void Enable(bool forced) override { TutorialController::Enable(forced); }
    bool IsRunning() const override { return isRunning; }
    bool IsTutorialCompleted() const override { return TutorialController::IsTutorialCompleted(); }
};

}  // namespace quorvanta
