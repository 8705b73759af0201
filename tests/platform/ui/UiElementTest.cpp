/*
 * Drives a single UI element through show and hide, and checks which animation events it raises
 * and in which frame. The fixture collects the events in a vector through a listener, while time
 * moves only when a test calls Step, so exact frame counts can be asserted. Further tests look at
 * the same element through UiManager's static queries, and at events that a scene file binds to
 * component methods by name.
 */
#include "platform/ui/UiElement.h"

#include <algorithm>

#include "TestSupport.h"
#include "platform/core/PlatformComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

using namespace platform;

namespace {

class UiElementTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        UiManager::ClearNavigationHistory();
        auto* scene = engine.CreateScene("UI");
        element = scene->CreateRoot("Panel")->AddComponent<UiElement>();
        // At this length an animation takes six frames, which the step counts below rely on.
        element->animationDuration = 0.1f;
        element->AddListener([this](UiAnimationEvent e) { events.push_back(e); });
    }
    UiElement* element = nullptr;
    std::vector<UiAnimationEvent> events;
};

}  // namespace

TEST_F(UiElementTest, AnimatedShowAndHideRaiseEventsOnTheGameClock) {
    element->Show(true);
    EXPECT_EQ(events, (std::vector<UiAnimationEvent>{UiAnimationEvent::InStart}));
    // Five of the six frames have passed, so the finish event must still be outstanding. The next
    // single step raises it.
    Step(5);
    EXPECT_EQ(events.size(), 1u);
    Step(1);
    EXPECT_EQ(events.back(), UiAnimationEvent::InFinish);
    element->Hide(true);
    Step(6);
    EXPECT_EQ(events, (std::vector<UiAnimationEvent>{UiAnimationEvent::InStart, UiAnimationEvent::InFinish,
                                                     UiAnimationEvent::OutStart, UiAnimationEvent::OutFinish}));
}

TEST_F(UiElementTest, InstantHideStillRaisesTheOutEvents) {
    // No Step follows: both events have to arrive inside the call itself.
    element->Hide(false);
    EXPECT_EQ(events, (std::vector<UiAnimationEvent>{UiAnimationEvent::OutStart, UiAnimationEvent::OutFinish}));
    EXPECT_FALSE(element->isVisible());
}

TEST_F(UiElementTest, ManagerFindsElementsByNameAndListsVisibleOnes) {
    EXPECT_EQ(UiManager::GetElements("Panel").size(), 1u);
    EXPECT_EQ(UiManager::VisibleElementNames(), (std::vector<std::string>{"Panel"}));
    element->Hide(false);
    EXPECT_TRUE(UiManager::VisibleElementNames().empty());
    // Showing an element is what enters it in the navigation history, even without an animation.
    element->Show(false);
    EXPECT_EQ(UiManager::NavigationHistory().back(), "Panel");
    UiManager::ClearNavigationHistory();
    EXPECT_TRUE(UiManager::NavigationHistory().empty());
}

TEST_F(UiElementTest, SilentInstantShowAndHideRaiseNothing) {
    // isVisible must change both ways although the listener hears nothing, so silence affects the
    // events and not the state.
    element->Hide(false, UiEvents::Silent);
    EXPECT_FALSE(element->isVisible());
    element->Show(false, UiEvents::Silent);
    EXPECT_TRUE(element->isVisible());
    EXPECT_TRUE(events.empty());
}

TEST_F(UiElementTest, HideAnimationHasItsOwnDurationWhenSet) {
    // 0.5 s is 30 frames. With animationDuration's 0.1 s the hide would have finished after six,
    // so the single event still seen after 29 frames, the out-start, shows which duration was
    // used.
    element->outAnimationDuration = 0.5f;
    EXPECT_FLOAT_EQ(element->OutAnimationsFinishTime(), 0.5f);
    element->Hide(true);
    Step(29);
    EXPECT_EQ(events.size(), 1u);
    Step(1);
    EXPECT_EQ(events.back(), UiAnimationEvent::OutFinish);
}

namespace {
// Stands in for game code: its methods are reached by the names registered for them.
struct Watcher : Component {
    std::vector<std::string> calls;
    void OnIn() { calls.push_back("in-start"); }
    void OnOut() { calls.push_back("out-finish"); }
};
}  // namespace

TEST_F(UiElementTest, SceneBindsTheAnimationEventsToMethods) {
    platform::RegisterPlatformComponents(engine.registry());
    // The type and both method names must be registered before the load, because the scene text
    // refers to them as strings.
    engine.registry().Register<Watcher>("Watcher");
    engine.registry().RegisterMethod("OnIn", &Watcher::OnIn);
    engine.registry().RegisterMethod("OnOut", &Watcher::OnOut);
    engine.LoadSceneFromText("Menus", R"({"objects": [
      {"name": "Popup", "components": [{"type": "Watcher"}, {"type": "UiElement", "startHidden": true,
        "animationDuration": 0.1, "onInAnimationStart": [{"target": "Popup", "method": "OnIn"}],
        "onOutAnimationFinish": [{"target": "Popup", "method": "OnOut"}]}]}]})",
                             LoadSceneMode::Additive);
    auto elements = UiManager::GetElements("Popup");
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_FALSE(elements[0]->isVisible());
    elements[0]->Show(true);
    // The instant hide cuts into the running show without a frame between them. Only in-start and
    // out-finish are bound in the scene, so those two calls are what the watcher records.
    elements[0]->Hide(false);
    EXPECT_EQ(elements[0]->gameObject()->GetComponent<Watcher>()->calls,
              (std::vector<std::string>{"in-start", "out-finish"}));
}
