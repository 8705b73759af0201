/*
 * Checks which object a screen point hits and which pointer events reach it. A scene with two
 * overlapping canvases is loaded, taps are fed in through the driver or PointerInput, and the
 * event system turns them into handler calls when a frame is stepped. The small components below
 * write those calls to one shared log, whose order the tests compare. The last tests add an input
 * module and a button to see how each can hold events back.
 */
#include "platform/ui/UiEventSystem.h"

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerInputModule.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiElement.h"

using namespace platform;

namespace {

// Global because the recorders are created from scene text by type name, which gives a test no
// chance to hand them a log. SetUp empties it, and tests that tap repeatedly clear it between
// taps.
std::vector<std::string> g_events;

// Writes every pointer event it receives as "Object:event".
struct Recorder : Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IPointerEnterHandler,
                  IPointerExitHandler {
    void OnPointerDown(const PointerEventData&) override { g_events.push_back(name() + ":down"); }
    void OnPointerUp(const PointerEventData&) override { g_events.push_back(name() + ":up"); }
    // The count is written only from the second click on, so a single click logs "Left:click" and
    // a quick second one "Left:click2".
    void OnPointerClick(const PointerEventData& d) override {
        g_events.push_back(name() + ":click" + (d.clickCount > 1 ? std::to_string(d.clickCount) : ""));
    }
    void OnPointerEnter(const PointerEventData&) override { g_events.push_back(name() + ":enter"); }
    void OnPointerExit(const PointerEventData&) override { g_events.push_back(name() + ":exit"); }
};

// Only reacts to clicks.
struct ClickOnly : Component, IPointerClickHandler {
    void OnPointerClick(const PointerEventData&) override { g_events.push_back(name() + ":click"); }
};

// Lets one object react, and records how taps ended.
struct OneObjectModule : PointerInputModule {
    std::string clickable;
    Clickability IsClickable(GameObject* target, bool pressed, bool released) const override {
        // A null target must be caught before name() is read. When the pointer is neither pressed
        // nor released, no decision is made and the default answer is returned.
        if (!target || (!pressed && !released)) return {};
        return {target->name() == clickable, target->name() == clickable};
    }
    // The flag separates the main object of a tap from a companion, which gets a prefix of its own
    // so that the log would show it.
    void OnTapHandled(GameObject* target, bool main) override {
        g_events.push_back(std::string(main ? "handled:" : "handled-companion:") + target->name());
    }
    void OnTapUnhandled(GameObject* target) override { g_events.push_back("unhandled:" + target->name()); }
};

// Screen 1000 x 2000. "Left" covers x 0..500 of the lower half, "Right" x 500..1000;
// "Popup" sorts above everything and holds "Cover" at the screen's centre.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Background", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"}]},
    {"name": "Left", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 0.5], "sizeDelta": [0, 0]},
      {"type": "Image"}, {"type": "Recorder"}],
     "children": [{"name": "Icon", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100]},
       {"type": "Image"}]}]},
    {"name": "Right", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 0.5], "sizeDelta": [0, 0]},
      {"type": "Image"}, {"type": "ClickOnly"}]},
    {"name": "Masked", "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [100, 100]},
      {"type": "RectMask"}],
     "children": [{"name": "Overflow", "components": [
       {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [300, 100]},
       {"type": "Image"}]}]}
  ]},
  {"name": "Popup", "components": [{"type": "Canvas", "sortingOrder": 10}], "children": [
    {"name": "Cover", "components": [
      {"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image"}, {"type": "Recorder"}]}
  ]}
]})";

class UiEventSystemTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        g_events.clear();
        // Both types must be known before the load, since the scene names them as strings.
        engine.registry().Register<Recorder>("Recorder");
        engine.registry().Register<ClickOnly>("ClickOnly");
        scene = Load(kScene);
    }
    GameObject* At(Vector2 p) { return UiEventSystem::Current().Raycast(p); }
    std::string NameAt(Vector2 p) {
        // A miss is turned into "-", so hits and misses can be compared as plain text.
        auto* o = At(p);
        return o ? o->name() : "-";
    }
    Scene* scene = nullptr;
};

}  // namespace

TEST_F(UiEventSystemTest, HitTestTakesTheTopmostGraphic) {
    // Points are in pixels with y growing upward. Masked covers x 0..100 and y 1900..2000, while
    // its child is 300 wide: x 50 is inside the mask, and x 250 is inside the child but outside
    // the mask. Cover spans x 400..600 and y 900..1100.
    struct Case {
        Vector2 point;
        const char* top;
    } cases[] = {
        {{50, 50}, "Icon"},          // a child above its parent
        {{250, 250}, "Left"},        // a later sibling above the background
        {{750, 250}, "Right"},
        {{500, 1050}, "Cover"},      // a higher sorting order above all
        {{250, 1500}, "Background"},
        {{50, 1950}, "Overflow"},    // inside its mask
        {{250, 1950}, "Background"}, // clipped by the mask
    };
    for (const auto& c : cases) EXPECT_EQ(NameAt(c.point), c.top) << c.point.x << "," << c.point.y;
}

// The changes add up: each one removes a further candidate, so the expected hit falls from Cover,
// Icon, Left and Right down to Background and finally to nothing. Reordering the steps changes the
// answers.
TEST_F(UiEventSystemTest, HitTestSkipsWhatCannotBeHit) {
    scene->FindObject("Popup")->GetComponent<Canvas>()->sortingOrder = -1;
    // y 1050 lies above the lower half, so neither Left nor Right is under this point and
    // Background is next.
    EXPECT_EQ(NameAt({500, 1050}), "Background") << "the popup now sorts below the canvas";
    scene->FindObject("Canvas/Left/Icon")->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(NameAt({50, 50}), "Left");
    // The group sits on the parent. Icon was already taken out above, so this step is what removes
    // Left.
    scene->FindObject("Canvas/Left")->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(NameAt({50, 50}), "Background");
    scene->FindObject("Canvas/Right")->SetActive(false);
    EXPECT_EQ(NameAt({750, 250}), "Background");
    scene->FindObject("Canvas/Background")->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(NameAt({750, 250}), "-");
    // With Background disabled, Cover is the one graphic left under the point, although its canvas
    // sorts last.
    EXPECT_EQ(UiEventSystem::Current().RaycastAll({500, 1050}).size(), 1u);
}

TEST_F(UiEventSystemTest, AHiddenElementTakesNoHitsFromTheStartOfItsHide) {
    auto* element = scene->FindObject("Popup")->AddComponent<UiElement>();
    element->Hide(true);
    // No frame has been stepped since Hide, so the element must stop taking hits in the call
    // itself and not when the animation ends.
    EXPECT_EQ(NameAt({500, 1050}), "Background") << "while its hide animation plays";
    Step(30);
    EXPECT_EQ(NameAt({500, 1050}), "Background");
    element->Show(true);
    EXPECT_EQ(NameAt({500, 1050}), "Cover") << "from the start of its show animation";
}

TEST_F(UiEventSystemTest, ATapEntersPressesReleasesClicksAndExits) {
    // Press and release are both queued here and handled within the one following frame, which has
    // to produce the full sequence in order.
    PointerInput::Current().Tap({250, 250});
    EXPECT_TRUE(g_events.empty()) << "input waits for the next frame";
    Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"Left:enter", "Left:down", "Left:up", "Left:click", "Left:exit"}));
    EXPECT_TRUE(UiEventSystem::Current().IsPointerOverUi());
}

TEST_F(UiEventSystemTest, AReleaseElsewhereGivesNoClick) {
    auto& input = PointerInput::Current();
    input.Down({250, 250});
    Step();
    EXPECT_TRUE(input.IsPointerDown());
    // The move gets a frame of its own, so the exit is logged before the up. The release still
    // goes to Left, where the press began, and since the pointer is then over Right neither object
    // gets a click.
    input.Move({750, 250});
    Step();
    input.Up({750, 250});
    Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"Left:enter", "Left:down", "Left:exit", "Left:up"}));
    EXPECT_FALSE(input.IsPointerDown());
}

TEST_F(UiEventSystemTest, ClickHandlerIsThePressTargetWithoutADownHandler) {
    // Right handles clicks but not presses. The press must still remember it as the click target,
    // or the release would find nothing to click.
    driver.Tap("Canvas/Right");
    EXPECT_EQ(g_events, (std::vector<std::string>{"Right:click"}));
    g_events.clear();
    driver.Tap("Canvas/Left/Icon");  // the icon has no handler: its parent gets the events
    EXPECT_EQ(g_events, (std::vector<std::string>{"Left:enter", "Left:down", "Left:up", "Left:click", "Left:exit"}));
}

TEST_F(UiEventSystemTest, QuickSecondTapCountsAsADoubleClick) {
    driver.Tap("Canvas/Left");
    driver.Tap("Canvas/Left");
    // Twenty frames are a third of a second, long enough for the next tap to start a new count
    // instead of becoming a third click.
    Step(20);
    driver.Tap("Canvas/Left");
    std::vector<std::string> clicks;
    for (const auto& e : g_events)
        if (e.find("click") != std::string::npos) clicks.push_back(e);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Left:click", "Left:click2", "Left:click"}));
}

TEST_F(UiEventSystemTest, TheActiveModuleDecidesWhoMayReact) {
    auto* module = scene->CreateRoot("EventSystem")->AddComponent<OneObjectModule>();
    // Left is now the one object allowed to react. For Cover the module holds back down, up and
    // click, but enter and exit still arrive. Right implements no hover handler, so its refused
    // tap leaves just the unhandled entry.
    module->clickable = "Left";
    struct Case {
        const char* tap;
        std::vector<std::string> events;
    } cases[] = {
        {"Canvas/Left", {"Left:enter", "Left:down", "Left:up", "Left:click", "handled:Left", "Left:exit"}},
        {"Popup/Cover", {"Cover:enter", "unhandled:Cover", "Cover:exit"}},
        {"Canvas/Right", {"unhandled:Right"}},
    };
    for (const auto& c : cases) {
        g_events.clear();
        driver.Tap(c.tap);
        EXPECT_EQ(g_events, c.events) << c.tap;
    }
    // Without an enabled module the tap on Right gives its click again, and no "handled" entry is
    // written either.
    module->SetEnabled(false);
    g_events.clear();
    driver.Tap("Canvas/Right");
    EXPECT_EQ(g_events, (std::vector<std::string>{"Right:click"})) << "a disabled module filters nothing";
}

// Taps three times: once freely, once with the button's own flag off, and once with that flag
// restored but a canvas group switched off. Restoring the flag makes the group the sole cause in
// the last case, and both counters must stay at 1.
TEST_F(UiEventSystemTest, ButtonsRaiseNothingWhenNotInteractable) {
    auto* object = scene->FindObject("Canvas/Right");
    auto* button = object->AddComponent<Button>();
    int clicks = 0, downs = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->onPointerDown.AddListener([&](const PointerEventData&) { ++downs; });
    driver.Tap("Canvas/Right");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    button->interactable = false;
    driver.Tap("Canvas/Right");
    button->interactable = true;
    object->AddComponent<CanvasGroup>()->interactable = false;
    driver.Tap("Canvas/Right");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    // The driver must agree with the button: here the flag is true and the group alone makes it
    // false.
    EXPECT_FALSE(driver.IsInteractable("Canvas/Right"));
}
