#include "screens/ScreensComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "screens/ForceUpdatePopup.h"
#include "screens/LoginFailPopup.h"
#include "screens/SplashScreen.h"
#include "screens/TabButton.h"
#include "screens/TaskRefreshSplashScreen.h"

namespace quorvanta {

void RegisterScreensComponents(platform::ComponentRegistry& registry) {
    registry.Register<SplashScreen>("SplashScreen");
    registry.Register<TaskRefreshSplashScreen>("TaskRefreshSplashScreen");
    registry.Register<LoginFailPopup>("LoginFailPopup");
    registry.Register<ForceUpdatePopup>("ForceUpdatePopup");
    registry.Register<TabButton>("TabButton");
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
