/*
 * Drives the UI input filter with pointer gestures and compares the exact order of the reactions.
 * SetUp adds a scene of three buttons and a drag target, and the button listeners and the module's
 * two touch hooks append to one list, events. Each test sets clickableObject on the module before
 * it presses, drags or taps, then reads that list or the module's answers.
 */
#include "presentation/FilteredInputModule.h"

#include "MenuFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerInput.h"

namespace menutest {
namespace {

using Lines = std::vector<std::string>;

// The rectangles do not overlap, so a gesture hits one object. With a centre anchor on the 1000 x
// 2000 screen, Dragger's middle is at (500, 1000 - 800) = (500, 200) and it spans x 200 to 800, y
// 125 to 275; the drag test's raw coordinates rely on this.
const char* kButtons = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 50}], "children": [
    {"name": "Target", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 400], "sizeDelta": [300, 150]}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Other", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [300, 150]}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Companion", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, -400], "sizeDelta": [300, 150]}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Dragger", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, -800], "sizeDelta": [600, 150]}, {"type": "Image"}, {"type": "DragProbe"}]}
  ]}
]})";

class DragProbe : public platform::Component, public platform::IDragHandler {
public:
    void OnDrag(const platform::PointerEventData&) override { ++drags; }
    int drags = 0;
};

class FilteredInputModuleTest : public MenuFixture {
protected:
    void SetUp() override {
        // Must come before the scene text is loaded, because that text names the component type
        // "DragProbe".
        engine.registry().Register<DragProbe>("DragProbe");
        MenuFixture::SetUp();
        ASSERT_NE(engine.LoadSceneFromText("Buttons", kButtons, platform::LoadSceneMode::Additive), nullptr);
        for (const char* name : {"Target", "Other", "Companion"}) {
            auto* button = driver.Find(std::string("Canvas/") + name)->GetComponent<platform::Button>();
            std::string n = name;
            button->onPointerDown.AddListener(
                [this, n](const platform::PointerEventData&) { events.push_back(n + ":down"); });
            button->onPointerUp.AddListener(
                [this, n](const platform::PointerEventData&) { events.push_back(n + ":up"); });
            button->onClick.AddListener([this, n] { events.push_back(n + ":click"); });
        }
        input->onTouchHandled = [this] { events.push_back("handled"); };
        input->onTouchUnhandled = [this] { events.push_back("unhandled"); };
    }
    Lines events;
};

TEST_F(FilteredInputModuleTest, OnlyTheFilteredObjectAndItsCompanionsReact) {
    // An unset filter lets all input through, while an empty name is a filter that matches
    // nothing: it blocks the press although isFilterEnabled() is false. A companion reacts like a
    // normal button but raises neither "handled" nor "unhandled".
    struct Case {
        const char* name;
        std::optional<std::string> filter;
        const char* press;
        const char* release;
        Lines events;
        bool enabled;
    } cases[] = {
        {"the filtered object",
         "Target",
         "Target",
         "Target",
         {"Target:down", "Target:up", "Target:click", "handled"},
         true},
        {"another object", "Target", "Other", "Other", {"unhandled"}, true},
        {"a companion",
         "Target",
         "Companion",
         "Companion",
         {"Companion:down", "Companion:up", "Companion:click"},
         true},
        {"released elsewhere", "Target", "Target", "Other", {"Target:down", "Target:up"}, true},
        {"a name no object has", "Nothing", "Target", "Target", {"unhandled"}, true},
        {"an empty name blocks too", "", "Target", "Target", {"unhandled"}, false},
        {"no filter",
         std::nullopt,
         "Other",
         "Other",
         {"Other:down", "Other:up", "Other:click", "handled"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        input->clickableObject = c.filter;
        input->clickableWithoutCallbackObjects = Lines{"Companion"};
        EXPECT_EQ(input->isFilterEnabled(), c.enabled);
        driver.Press(std::string("Canvas/") + c.press);
        // Moving before the release lets a press end on another object. Pressed on Target and
        // released on Other, Target gets its down and up but no click, and neither touch hook
        // runs.
        driver.MoveTo(std::string("Canvas/") + c.release);
        driver.Release(std::string("Canvas/") + c.release);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(FilteredInputModuleTest, ClickabilityNeedsAPressOrAReleaseAndATarget) {
    platform::GameObject* target = driver.Find("Canvas/Target");
    input->clickableObject = "Target";
    // The target must be non-null and at least one of pressed and released must be true. Companion
    // is refused here because this test leaves the companion list unset.
    struct Case {
        platform::GameObject* target;
        bool pressed, released, clickable, main;
    } cases[] = {
        {target, false, false, false, false},
        {nullptr, true, false, false, false},
        {target, true, false, true, true},
        {target, false, true, true, true},
        {driver.Find("Canvas/Companion"), true, false, false, false},  // no companions listed
    };
    for (const auto& c : cases) {
        auto r = input->IsClickable(c.target, c.pressed, c.released);
        EXPECT_EQ(r.clickable, c.clickable);
        EXPECT_EQ(r.main, c.main);
    }
}

TEST_F(FilteredInputModuleTest, APressTheFilterRefusesStartsNoDrag) {
    auto* probe = driver.Find("Canvas/Dragger")->GetComponent<DragProbe>();
    platform::PointerInput& pointer = platform::PointerInput::Current();
    // One press at x = 400 and two moves of 50 units, all on Dragger, so an accepted gesture gives
    // one OnDrag per move: 2. A refused press gives 0, which lets the second run be checked
    // against 2 without resetting the probe.
    auto drag = [&] {
        pointer.Down({400, 200});
        pointer.Move({450, 200});
        pointer.Move({500, 200});
        pointer.Up({500, 200});
        driver.Step();
    };
    input->clickableObject = "Target";
    drag();
    EXPECT_EQ(probe->drags, 0);
    input->clickableObject = "Dragger";
    drag();
    EXPECT_EQ(probe->drags, 2);
    EXPECT_EQ(events, Lines{}) << "a drag is no tap";
}

TEST_F(FilteredInputModuleTest, ABlockedUiKeepsPopupsOpenOnBackgroundTaps) {
    Current("MainMenu");
    TestPopup* info = Open("InfoPopup");
    input->clickableObject = "Nothing";
    driver.TapAt({50, 50});
    info->OnPopupBackgroundClick();
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(events, Lines{"unhandled"});
    // The background click was ignored while the filter refused input. The filter is lifted before
    // the back button is tried, so the popup closes and is known to have stayed open only because
    // of the filter.
    input->clickableObject.reset();
    info->OnNativeBackButtonClick();
    EXPECT_FALSE(info->isVisible());
}

}  // namespace
}  // namespace menutest
