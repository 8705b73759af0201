/*
 * Checks that showing and hiding an element raises start and finish events, at once or spread over
 * game time, and that UiManager keeps track of elements by name. The fixture records events in
 * order, and time passes only through Step, so the animation tests do not depend on real time.
 */
#include "platform/UiElement.h"

#include <algorithm>

#include "TestSupport.h"
#include "platform/Scene.h"

using namespace platform;

namespace {

class UiElementTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // The history belongs to UiManager, not to an element, so entries of an earlier test would
        // otherwise still be there.
        UiManager::ClearNavigationHistory();
        auto* scene = engine.CreateScene("UI");
        element = scene->CreateRoot("Panel")->AddComponent<UiElement>();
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
    // InStart comes from Show itself, before any step. With a duration of 0.1 the animation is
    // still running after five steps and finishes on the sixth.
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
    // No Step follows: both events are raised within the call, so listeners waiting for OutFinish
    // work without an animation too.
    element->Hide(false);
    EXPECT_EQ(events, (std::vector<UiAnimationEvent>{UiAnimationEvent::OutStart, UiAnimationEvent::OutFinish}));
    EXPECT_FALSE(element->isVisible());
}

TEST_F(UiElementTest, ManagerFindsElementsByNameAndListsVisibleOnes) {
    EXPECT_EQ(UiManager::GetElements("Panel").size(), 1u);
    // The element counts as visible from its creation, before any Show.
    EXPECT_EQ(UiManager::VisibleElementNames(), (std::vector<std::string>{"Panel"}));
    element->Hide(false);
    EXPECT_TRUE(UiManager::VisibleElementNames().empty());
    element->Show(false);
    EXPECT_EQ(UiManager::NavigationHistory().back(), "Panel");
    UiManager::ClearNavigationHistory();
    EXPECT_TRUE(UiManager::NavigationHistory().empty());
}
