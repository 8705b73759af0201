/*
 * Follows a game event from its two sources, a button's gameEvents list and a direct UiManager
 * call, through the listener component to a method bound in the scene text.
 */
#include "platform/ui/UiGameEventListener.h"

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiManager.h"

using namespace platform;

namespace {

struct Provider : Component {
    std::vector<std::string> events;
    void OnGameEvent(const std::string& e) { events.push_back(e); }
};

class UiGameEventListenerTest : public uitest::UiFixture {};

}  // namespace

TEST_F(UiGameEventListenerTest, PassesEachEventToTheBoundMethodWhileEnabled) {
    // The binding is made by name, so the type and its method have to be registered before Load.
    engine.registry().Register<Provider>("Provider");
    engine.registry().RegisterMethod("OnGameEvent", &Provider::OnGameEvent);
    Load(R"({"objects": [
      {"name": "MenuProvider", "components": [{"type": "Provider"},
        {"type": "UiGameEventListener", "onGameEvent": [{"target": "MenuProvider", "method": "OnGameEvent"}]}]},
      {"name": "ShopButton", "components": [{"type": "Button", "gameEvents": ["M_ShopPopup"]}]}]})");
    // The click is made on the component itself, so no canvas or hit test is needed.
    driver.Find("ShopButton")->GetComponent<Button>()->Click();
    UiManager::SendGameEvent("Unload");
    auto* provider = driver.Find("MenuProvider")->GetComponent<Provider>();
    EXPECT_EQ(provider->events, (std::vector<std::string>{"M_ShopPopup", "Unload"}));
    // The event sent next must not arrive, which leaves the count at the two from before.
    driver.Find("MenuProvider")->GetComponent<UiGameEventListener>()->SetEnabled(false);
    UiManager::SendGameEvent("M_Other");
    EXPECT_EQ(provider->events.size(), 2u);
}
