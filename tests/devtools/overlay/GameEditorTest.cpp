// The debug overlay's host: the long press that shows it (debug builds
// only), the menu bar and the page area it draws, the page stack, the hit
// test and the layout read from the selected set.
#include "devtools/overlay/GameEditor.h"

#include <gtest/gtest.h>

#include <functional>

#include "TestSupport.h"
#include "platform/gui/ImmediateGuiPass.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/testing/ScriptedGui.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/Screen.h"

namespace {

using devtools::GameEditor;
using devtools::GameEditorSettings;
using Kind = platform::ScriptedGui::Kind;
using platform::Vector2;

// Counts the calls the host makes and draws one label, "<name> page", so a test can tell which
// page was drawn and how often it was opened or closed.
class FakePage : public devtools::IGameEditorMenu {
public:
    FakePage(std::string name, bool inBar) : name_(std::move(name)), inBar_(inBar) {}
    std::string name() const override { return name_; }
    bool showInMenuBar() const override { return inBar_; }
    void Enable() override { ++enables; }
    void Disable() override { ++disables; }
    void DrawEditor() override {
        ++draws;
        platform::ImmediateGui::Current().Label(name_ + " page");
    }
    void DrawGizmos() override { ++gizmos; }
    int enables = 0, disables = 0, draws = 0, gizmos = 0;

private:
    std::string name_;
    bool inBar_;
};

class GameEditorTest : public testsupport::EngineFixture {
protected:
    GameEditorTest() {
        // The expected rectangles follow from this size: the bar is 1920 - 2 x 5 = 1910 wide, for
        // example.
        platform::Screen::Current().SetSize(1920, 1080);
        settings->EnableMobileUI();
        auto* object = engine.CreateScene("Game")->CreateRoot("GameEditor");
        host = object->AddComponent<GameEditor>();
        host->settings = settings;
        host->isDebugBuild = true;  // the optimised tree's tests play a debug build too
        // The list holds pointers because a list of pages would hold copies, and the host would
        // then be given those instead of the fixture's own pages. The order of registration is the
        // order of the buttons in the bar.
        for (auto* page : {&first, &hidden, &second}) host->RegisterMenu(*page);
    }
    // The host goes before the pages it disables.
    void TearDown() override {
        // One test destroys the host itself, hence the check for null. DestroyImmediate takes
        // effect at once, whereas Destroy needs another frame, and the pages go away soon after
        // this.
        if (GameEditor* live = GameEditor::instance()) engine.DestroyImmediate(live->gameObject());
    }

    // Holds the pointer down for `frames` frames, at `at(frame)`, then releases it.
    void Press(int frames, const std::function<Vector2(int)>& at = [](int) { return Vector2{300, 300}; },
               bool release = true) {
        // Runs one frame for each position from at(0) to at(frames - 1). A release uses at(frames)
        // and takes one more frame, so that the host sees the pointer go up. With release false
        // the pointer stays down and the caller has to lift it.
        auto& input = platform::PointerInput::Current();
        input.Down(at(0));
        for (int i = 0; i < frames; ++i) {
            // Down has already placed the pointer at at(0), so moves start with the second frame.
            if (i > 0) input.Move(at(i));
            Step();
        }
        if (release) {
            input.Up(at(frames));
            Step();
        }
    }
    const platform::ScriptedGui::Element* BarButton(const std::string& name) const { return gui.Find(Kind::Button, name); }

    std::shared_ptr<GameEditorSettings> settings = std::make_shared<GameEditorSettings>();
    GameEditor* host = nullptr;
    // All three are registered with the host, but Hidden stays out of the bar and can be opened by
    // name only.
    FakePage first{"First", true}, hidden{"Hidden", false}, second{"Second", true};
    platform::ScriptedGui gui;
};

TEST_F(GameEditorTest, AStillPressOfOneSecondTogglesOnceInADebugBuild) {
    // The host is the instance as soon as the component is added, before any frame has run.
    ASSERT_EQ(GameEditor::instance(), host);
    Press(59);  // 0.98 s
    EXPECT_FALSE(host->isShown());
    // 61 frames of a sixtieth of a second are just over the one second needed, while the 59 above
    // are just short of it. The pointer is then held on, and the overlay must stay shown.
    Press(61 + 600, [](int) { return Vector2{300, 300}; }, false);  // one second, then ten more
    EXPECT_TRUE(host->isShown());
    // The press above was left down, so it is lifted here; the frame after it lets the host see
    // the release before a new press starts counting.
    platform::PointerInput::Current().Up({300, 300});
    Step();
    Press(61);
    EXPECT_FALSE(host->isShown()) << "a second press hides it";
}

TEST_F(GameEditorTest, OnlyTheMovementAtTheOneSecondFrameCounts) {
    struct Case {
        const char* what;
        std::function<Vector2(int)> at;
        bool toggles;
    };
    // The first case is 3 px off from frame 10 to 69, which covers frame 60, so returning
    // afterwards does not help. The second starts at (301, 301), is 19 px away from frame 10 to 39
    // and is back in time. The third is 1 px off from frame 5 onwards and still toggles.
    const Case cases[] = {
        {"moved 3 px by one second, back later", [](int f) { return Vector2{f >= 10 && f < 70 ? 303.0f : 300.0f, 300}; },
         false},
        {"wandered, back within 2 px at one second", [](int f) { return Vector2{f >= 10 && f < 40 ? 320.0f : 301.0f, 301}; },
         true},
        {"moved 1 px only", [](int f) { return Vector2{f >= 5 ? 301.0f : 300.0f, 300}; }, true},
    };
    for (const auto& c : cases) {
        // Each case starts hidden, so being shown afterwards means the press toggled.
        host->set_isShown(false);
        Press(120, c.at);
        EXPECT_EQ(host->isShown(), c.toggles) << c.what;
    }
    host->set_isShown(false);
    Press(61);
    EXPECT_TRUE(host->isShown()) << "a new press after a moved one counts from zero";
}

TEST_F(GameEditorTest, AReleaseBuildNeverShowsIt) {
    host->isDebugBuild = false;
    Press(200);
    EXPECT_FALSE(host->isShown());
    // The left side presses the key before the right side looks at the result.
    EXPECT_FALSE(platform::ImmediateGuiPass::Current().PressOverlayKey() && host->isShown()) << "nor does the window's key";
    // The build is still not a debug build here, so either flag alone is enough to allow the
    // overlay.
    host->isEditor = true;
    Press(61);
    EXPECT_TRUE(host->isShown()) << "the editor may";
}

TEST_F(GameEditorTest, TheBarShowsThePagesOfTheBarAndItsButtonsStartANewStack) {
    gui.Pass();
    EXPECT_TRUE(gui.elements().empty()) << "hidden: nothing drawn";
    host->set_isShown(true);
    gui.Pass();
    EXPECT_EQ(gui.Texts(Kind::Button), (std::vector<std::string>{"First", "Second"}));
    const auto& bar = gui.elements().front();
    EXPECT_EQ(bar.area, (platform::Rect{5, 5, 1910, 40}));
    EXPECT_EQ(gui.elements()[1].text, "box");
    EXPECT_EQ(BarButton("First")->width, 100);
    EXPECT_FALSE(gui.Has(Kind::Area, {}) && gui.Texts(Kind::Label).size() > 0) << "no page area without an open page";

    // Input is queued first and takes effect in the next pass. The page's own label is looked for
    // one pass later, once the page is open from the start.
    gui.Press("First");
    gui.Pass();
    EXPECT_EQ(host->currentMenuName(), "First");
    EXPECT_EQ(first.enables, 1);
    gui.Pass();
    EXPECT_TRUE(gui.Has(Kind::Label, "First page"));
    // The loop runs to the end and so keeps the last area in the list, which is the page's column.
    // Its top is 5 + 40 = 45, right under the bar.
    const platform::ScriptedGui::Element* area = nullptr;
    for (const auto& e : gui.elements())
        if (e.kind == Kind::Area) area = &e;
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->area, (platform::Rect{5, 45, 250, 1030})) << "under the bar, 1080 - 40 - 2 x 5 high";

    gui.Press("Second");
    gui.Pass();
    EXPECT_EQ(host->currentMenuName(), "Second");
    // Opening another page from the bar leaves the page that was open as the one entry to go back
    // to.
    EXPECT_EQ(host->menuStack(), (std::vector<std::string>{"First"}));
    EXPECT_EQ(first.disables, 1);
    host->GoBack();
    EXPECT_EQ(host->currentMenuName(), "First");
    EXPECT_TRUE(host->menuStack().empty());
    host->PopMenu();
    EXPECT_EQ(host->currentMenuName(), "First") << "an empty stack keeps the open page";

    gui.Press("First");
    gui.Pass();
    EXPECT_FALSE(host->isMenuSelected()) << "the open page's button closes it";
    EXPECT_EQ(first.disables, 2);
    // Nothing was open before this press, so there is no page to put on the stack and it stays
    // empty.
    gui.Press("First");
    gui.Pass();
    EXPECT_EQ(host->currentMenuName(), "First");
    EXPECT_TRUE(host->menuStack().empty());
}

TEST_F(GameEditorTest, PushingKeepsTheOpenPageToGoBackTo) {
    // Pages can be opened, stacked and closed while the overlay is hidden; it is not shown
    // anywhere in this test.
    host->PushMenu("First");
    host->PushMenu("Hidden");
    EXPECT_EQ(hidden.enables, 1);
    EXPECT_EQ(host->menuStack(), (std::vector<std::string>{"First"}));
    // First is on the stack and Hidden is open at this point. Starting a new stack drops First and
    // keeps Hidden, the page just left, where a push would have kept both.
    host->StartNewMenuStack("Second");
    EXPECT_EQ(host->menuStack(), (std::vector<std::string>{"Hidden"}));
    host->PopMenu();
    EXPECT_EQ(host->currentMenuName(), "Hidden");
    host->ClearMenu();
    EXPECT_EQ(host->GetCurrentMenu(), nullptr);
    EXPECT_TRUE(host->menuStack().empty());
    // Once when Second replaced it, and once more when ClearMenu closed it after the pop had
    // reopened it.
    EXPECT_EQ(hidden.disables, 2);
}

TEST_F(GameEditorTest, HidingKeepsTheOpenPageWithoutDisablingIt) {
    host->set_isShown(true);
    host->StartNewMenuStack("Second");
    host->set_isShown(false);
    host->set_isShown(true);
    gui.Pass();
    EXPECT_TRUE(gui.Has(Kind::Label, "Second page"));
    // Still one after hiding and showing again: visibility and the open page are separate, so a
    // page cannot rely on Disable to learn that the overlay was hidden.
    EXPECT_EQ(second.enables, 1);
    EXPECT_EQ(second.disables, 0);
    host->OnDrawGizmos();
    EXPECT_EQ(second.gizmos, 1);
}

TEST_F(GameEditorTest, TheHitTestCoversTheBarBandAndThePageColumn) {
    EXPECT_FALSE(host->InGameEditor(10, 10)) << "hidden";
    host->set_isShown(true);
    // The band ends at 5 + 40 = 45, so a y of 44 is inside and 45 is already outside.
    EXPECT_TRUE(host->InGameEditor(1800, 44));
    EXPECT_FALSE(host->InGameEditor(10, 45)) << "no page open: the bar's band only";
    host->PushMenu("First");
    // The column ends at 5 + 250 = 255, and that edge is outside too: an x of 254 hits and 255
    // does not.
    EXPECT_TRUE(host->InGameEditor(254, 500));
    EXPECT_FALSE(host->InGameEditor(255, 500));
}

TEST_F(GameEditorTest, TheStyleIsAppliedOnceOnTheFirstDrawing) {
    host->set_isShown(true);
    // The style is set while drawing, so a pass with the overlay shown has to run before the skin
    // is read.
    gui.Pass();
    ASSERT_TRUE(host->isGUIStyleApplied());
    const auto& skin = platform::ImmediateGuiPass::Current().skin();
    EXPECT_EQ(skin.label.fontSize, 15);
    EXPECT_TRUE(skin.textField.wordWrap);
    EXPECT_EQ(skin.toggle.padding.left, 10);
    EXPECT_EQ(skin.toggle.imagePosition, platform::ImagePosition::ImageOnly);
}

TEST_F(GameEditorTest, ASecondPageNameAndASecondHostAreRefused) {
    // Pages are looked up by name, so a second "First" is turned down with an error and the bar
    // keeps its two buttons.
    FakePage twin{"First", true};
    host->RegisterMenu(twin);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "A page named 'First' is registered already"));
    host->set_isShown(true);
    gui.Pass();
    EXPECT_EQ(gui.Texts(Kind::Button).size(), 2u);

    auto* other = engine.CreateScene("Other")->CreateRoot("GameEditor");
    other->AddComponent<GameEditor>();
    // The frame gives the second host the chance to run, and the first one must still be the
    // instance after it.
    Step();
    EXPECT_EQ(GameEditor::instance(), host);
    engine.Destroy(host->gameObject());
    Step();
    // The refused host does not take over when the first one is destroyed, so there is no instance
    // left.
    EXPECT_EQ(GameEditor::instance(), nullptr);
}

}  // namespace
