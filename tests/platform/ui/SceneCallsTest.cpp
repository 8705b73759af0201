/*
 * Clicks buttons whose calls are bound in scene JSON by target path and method name, and checks
 * what gets called, logged or skipped. SetUp registers a component that records its calls, and the
 * tests load a scene and click. Listeners added in code are covered too, including those tied to
 * an owner that is later destroyed.
 */
#include "platform/ui/SceneCalls.h"

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiManager.h"

using namespace platform;

namespace {

struct Menu : Component {
    std::vector<std::string> calls;
    void OnCloseButtonClick() { calls.push_back("close"); }
    void OnGameEvent(const std::string& e) { calls.push_back("event " + e); }
};

class SceneCallsTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        // Registration comes before Load, because the scenes refer to the type and its methods by
        // these names.
        engine.registry().Register<Menu>("Menu");
        engine.registry().RegisterMethod("OnCloseButtonClick", &Menu::OnCloseButtonClick);
        engine.registry().RegisterMethod("OnGameEvent", &Menu::OnGameEvent);
    }
};

}  // namespace

TEST_F(SceneCallsTest, ButtonClickCallsTheBoundMethodsInOrder) {
    // One click feeds three outlets: the bound methods, the global game events and listeners added
    // in code. The last binding gives no argument, so its method receives an empty string and
    // records "event " with nothing after it.
    Load(R"({"objects": [
      {"name": "Shop", "components": [{"type": "Menu"}]},
      {"name": "Close", "components": [{"type": "Button", "gameEvents": ["M_Settings"], "onClick": [
        {"target": "Shop", "method": "OnCloseButtonClick"},
        {"target": "Shop", "method": "OnGameEvent", "argument": "M_Shop"},
        {"target": "Shop", "method": "OnGameEvent"}]}]}]})");
    std::vector<std::string> sent;
    UiManager::GameEvents().AddListener([&](const std::string& e) { sent.push_back(e); });
    auto* button = driver.Find("Close")->GetComponent<Button>();
    int listened = 0;
    button->onClick.AddListener([&] { ++listened; });
    button->Click();
    EXPECT_EQ(driver.Find("Shop")->GetComponent<Menu>()->calls,
              (std::vector<std::string>{"close", "event M_Shop", "event "}));
    EXPECT_EQ(sent, (std::vector<std::string>{"M_Settings"}));
    EXPECT_EQ(listened, 1);
}

TEST_F(SceneCallsTest, MissingTargetsAndUnknownMethodsAreLoggedAndSkipped) {
    Load(R"({"objects": [
      {"name": "Shop", "components": [{"type": "Menu"}]},
      {"name": "Close", "components": [{"type": "Button", "onClick": [
        {"target": "Nowhere", "method": "OnCloseButtonClick"},
        {"target": "Shop", "method": "Explode"},
        {"target": "Shop"},
        {"target": "Shop", "method": "OnCloseButtonClick"}]}]}]})");
    // A call without a method is reported when the scene loads, before any click. A missing target
    // or an unknown method shows up only when the click tries the call.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "holds a call without a method"));
    driver.Find("Close")->GetComponent<Button>()->Click();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Event call 'OnCloseButtonClick' has no target object 'Nowhere'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No component on 'Shop' has a method 'Explode'"));
    // The faulty entries before it don't stop the last call from running.
    EXPECT_EQ(driver.Find("Shop")->GetComponent<Menu>()->calls, (std::vector<std::string>{"close"}));
}

TEST_F(SceneCallsTest, ListenersWithADestroyedOwnerAreSkipped) {
    auto* scene = engine.CreateScene("UI");
    auto* button = scene->CreateRoot("Button")->AddComponent<Button>();
    auto* owner = scene->CreateRoot("Owner")->AddComponent<Menu>();
    int calls = 0;
    // Passing an owner ties the listener to that component's life; the one below has none and
    // lasts until it is removed by its id.
    button->onClick.AddListener(owner, [&] { ++calls; });
    int free = button->onClick.AddListener([&] { ++calls; });
    button->Click();
    EXPECT_EQ(calls, 2);
    engine.DestroyImmediate(owner->gameObject());
    // With the free listener removed as well, only the one whose owner is gone remains, so any
    // further count would have to come from it.
    button->onClick.RemoveListener(free);
    button->Click();
    EXPECT_EQ(calls, 2);
    // After the click, the listener of the destroyed owner is no longer counted either.
    EXPECT_EQ(button->onClick.ListenerCount(), 0u);
}
