#pragma once
// The game scene's bindings: the scene's GameController, and one each of the
// farm economy, the map, the characters, the bonus drones, the touch
// selection and the world that joins them (the controller's IGameWorld), and
// the drones' services over the game's calls (DroneServices), and a new call
// at every request for each of the game's own server calls. The
// world reads the live events through IdleEventWorldEvents and plays its
// sounds through the music system, unless the container binds others. Each
// system takes its collaborators from the container when it is made (Inject),
// and the controller, a scene component, takes the systems it drives when the
// composition root injects the scene; the selection takes the map's world pool
// when the game switches it on. Screens the game
// does not have yet are a headless stand-in (HeadlessGameScreens) unless the
// container binds others.
//
//   {"type": "DIGameSceneInstaller", "gameController": "GameController"}
#include "game/GameController.h"
#include "kernel/di/Installer.h"
#include "platform/scene/Object.h"

namespace quorvanta {

class DIGameSceneInstaller : public kernel::Installer {
public:
    platform::Ref<GameController> gameController;

    void Deserialize(platform::SceneFields& fields) override;
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace quorvanta
