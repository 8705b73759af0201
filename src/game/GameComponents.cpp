#include "game/GameComponents.h"

#include "game/DIAudioSystemInstaller.h"
#include "game/DIBadgesInstaller.h"
#include "game/ForceUpdatePopup.h"
#include "game/GameController.h"
#include "game/IdleEventReminder.h"
#include "game/LoginFailPopup.h"
#include "game/QuorvantaLocalNotificationGenerator.h"
#include "game/SaveSystem.h"
#include "game/SplashScreen.h"
#include "game/TabButton.h"
#include "game/TaskCreateLocalSale.h"
#include "game/TaskInitWarehouses.h"
#include "game/TaskInitializeIdleEventSystem.h"
#include "game/TaskLoadBundles.h"
#include "game/TaskLoadSave.h"
#include "game/TaskQuorvantaLoginOrRegister.h"
#include "game/TaskRefreshSplashScreen.h"
#include "game/TaskSetupGraphics.h"
#include "game/TaskShowQuitDialog.h"
#include "game/TaskShowWelcomeBackPopup.h"
#include "game/TaskStartGame.h"
#include "platform/ComponentRegistry.h"

namespace quorvanta {

void RegisterGameComponents(platform::ComponentRegistry& registry) {
    registry.Register<SplashScreen>("SplashScreen");
    registry.Register<TaskRefreshSplashScreen>("TaskRefreshSplashScreen");
    registry.Register<TaskQuorvantaLoginOrRegister>("TaskQuorvantaLoginOrRegister");
    registry.Register<TaskSetupGraphics>("TaskSetupGraphics");
    registry.Register<TaskLoadBundles>("TaskLoadBundles");
    registry.Register<TaskInitWarehouses>("quorvanta.TaskInitWarehouses");
    registry.Register<TaskStartGame>("TaskStartGame");
    registry.Register<TaskEndGame>("TaskEndGame");
    registry.Register<LoginFailPopup>("LoginFailPopup");
    registry.Register<ForceUpdatePopup>("ForceUpdatePopup");
    registry.Register<TabButton>("TabButton");
    registry.Register<IdleEventReminder>("IdleEventReminder");
    registry.Register<DIAudioSystemInstaller>("DIAudioSystemInstaller");
    registry.Register<DIBadgesInstaller>("DIBadgesInstaller");
    registry.Register<QuorvantaLocalNotificationGenerator>("QuorvantaLocalNotificationGenerator");
    registry.Register<GameController>("GameController");
    registry.Register<SaveSystem>("SaveSystem");
    registry.Register<TaskLoadSave>("TaskLoadSave");
    registry.Register<TaskResetIdleEventModel>("TaskResetIdleEventModel");
    registry.Register<TaskInitializeIdleEventSystem>("TaskInitializeIdleEventSystem");
    registry.Register<TaskCreateLocalSale>("TaskCreateLocalSale");
    registry.Register<TaskShowQuitDialog>("TaskShowQuitDialog");
    registry.Register<TaskShowWelcomeBackPopup>("TaskShowWelcomeBackPopup");
    registry.RegisterMethod("OnAcceptButtonClick", [](platform::Component& c, const std::string*) {
        if (auto* popup = dynamic_cast<LoginFailPopup*>(&c)) {
            popup->OnAcceptButtonClick();
            return true;
        }
        if (auto* popup = dynamic_cast<ForceUpdatePopup*>(&c)) {
            popup->OnAcceptButtonClick();
            return true;
        }
        return false;
    });
}

}  // namespace quorvanta
