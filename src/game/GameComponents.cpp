/*
 * Ties the game's scene component classes to the strings a registry knows them by, so that they
 * can be created from a name alone.
 */
#include "game/GameComponents.h"

#include "game/DIGameProjectInstaller.h"
#include "game/GameController.h"
#include "game/audio/DIAudioSystemInstaller.h"
#include "game/liveevents/IdleEventReminder.h"
#include "game/notifications/DIBadgesInstaller.h"
#include "game/notifications/QuorvantaLocalNotificationGenerator.h"
#include "game/save/SaveSystem.h"
#include "game/tasks/TaskCreateLocalSale.h"
#include "game/tasks/TaskInitWarehouses.h"
#include "game/tasks/TaskInitializeIdleEventSystem.h"
#include "game/tasks/TaskLoadBundles.h"
#include "game/tasks/TaskLoadSave.h"
#include "game/tasks/TaskQuorvantaLoginOrRegister.h"
#include "game/tasks/TaskSetupGraphics.h"
#include "game/tasks/TaskShowQuitDialog.h"
#include "game/tasks/TaskShowWelcomeBackPopup.h"
#include "game/tasks/TaskStartGame.h"
#include "platform/scene/ComponentRegistry.h"

namespace quorvanta {

// A new component needs both its header above and a line here, since Register is a template over
// the class itself. The key is a plain string that the compiler does not check against the class
// name, so renaming a class leaves its key as it was.
void RegisterGameComponents(platform::ComponentRegistry& registry) {
    registry.Register<TaskQuorvantaLoginOrRegister>("TaskQuorvantaLoginOrRegister");
    registry.Register<TaskSetupGraphics>("TaskSetupGraphics");
    registry.Register<TaskLoadBundles>("TaskLoadBundles");
    // This is the one key with a namespace prefix; nothing here registers the bare
    // "TaskInitWarehouses".
    registry.Register<TaskInitWarehouses>("quorvanta.TaskInitWarehouses");
    registry.Register<TaskStartGame>("TaskStartGame");
    registry.Register<TaskEndGame>("TaskEndGame");
    registry.Register<IdleEventReminder>("IdleEventReminder");
    // Installers are scene components too, which is how this one receives its "saveSystem" and
    // "dataFolder" fields.
    registry.Register<DIGameProjectInstaller>("DIGameProjectInstaller");
    registry.Register<DIAudioSystemInstaller>("DIAudioSystemInstaller");
    registry.Register<DIBadgesInstaller>("DIBadgesInstaller");
    registry.Register<QuorvantaLocalNotificationGenerator>("QuorvantaLocalNotificationGenerator");
    registry.Register<GameController>("GameController");
    registry.Register<SaveSystem>("SaveSystem");
    registry.Register<TaskLoadSave>("TaskLoadSave");
    // This class has no header named after it above; its declaration comes in through one of the
    // others.
    registry.Register<TaskResetIdleEventModel>("TaskResetIdleEventModel");
    registry.Register<TaskInitializeIdleEventSystem>("TaskInitializeIdleEventSystem");
    registry.Register<TaskCreateLocalSale>("TaskCreateLocalSale");
    registry.Register<TaskShowQuitDialog>("TaskShowQuitDialog");
    registry.Register<TaskShowWelcomeBackPopup>("TaskShowWelcomeBackPopup");
}

}  // namespace quorvanta
