// The overlay's widgets, drawn in passes of the scripted GUI: what each shows,
// what each returns after the pass's input, and that none keeps state.
#include "devtools/overlay/GameEditorUI.h"

#include <gtest/gtest.h>

#include <functional>

#include "TestSupport.h"
#include "devtools/overlay/GameEditor.h"
#include "platform/gui/ImmediateGui.h"
#include "platform/gui/ImmediateGuiPass.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/testing/ScriptedGui.h"

namespace {

using devtools::GameEditorUI;
using Kind = platform::ScriptedGui::Kind;

// Draws single widgets without the overlay around them; a host is created only in the test that
// needs one.
class GameEditorUITest : public testsupport::EngineFixture {
protected:
    GameEditorUITest() { owner = engine.CreateScene("Game")->CreateRoot("Page"); }

    // One pass drawing `draw`.
    void Pass(std::function<void()> draw) {
        // The callback is registered for one pass and then removed. The tests' callbacks capture
        // local variables by reference, so none may stay behind to be run by a later pass.
        int id = platform::ImmediateGuiPass::Current().Add(owner, std::move(draw));
        gui.Pass();
        platform::ImmediateGuiPass::Current().Remove(id);
    }
    int IntAfterTyping(int val, const std::string& typed) {
        int out = 0;
        // Typed text is queued before the pass that draws the field, since the field takes it up
        // while it is being drawn.
        gui.Type("Int", typed);
        Pass([&] { out = GameEditorUI::IntField("Int", val); });
        return out;
    }

    platform::GameObject* owner = nullptr;
    platform::ScriptedGui gui;
};

TEST_F(GameEditorUITest, TheWholeNumberFieldKeepsDigitsAndMinusAndIgnoresWhatDoesNotParse) {
    // Characters are filtered first and the rest is parsed: "4x2" becomes 42, and " 12 " becomes
    // 12. Where the rest is no number the old value is returned: "1-2" passes the filter but does
    // not parse, and 9999999999 does not fit an int, so 3 and 5 stay.
    struct Case {
        int val;
        const char* typed;
        int expected;
    } cases[] = {{42, "4x2", 42}, {42, "-17", -17}, {42, "", 42}, {5, "9999999999", 5}, {3, "-", 3}, {3, "1-2", 3},
                 {0, " 12 ", 12}};
    for (const auto& c : cases) EXPECT_EQ(IntAfterTyping(c.val, c.typed), c.expected) << c.typed;
    int shown = 0;
    Pass([&] { shown = GameEditorUI::IntField("Int", 42); });
    EXPECT_EQ(shown, 42);
    EXPECT_EQ(gui.FieldText("Int"), "42");
}

TEST_F(GameEditorUITest, TheDecimalFieldShowsAtLeastOneDecimalAndDropsOtherCharacters) {
    struct Shown {
        // A zero before the point is not written, so 0.25 shows as ".25", while a whole number
        // still gets one decimal, as in "10.0".
        float val;
        const char* text;
    } shown[] = {{0, ".0"}, {1.5f, "1.5"}, {10, "10.0"}, {-2.5f, "-2.5"}, {0.25f, ".25"}};
    for (const auto& s : shown) EXPECT_EQ(GameEditorUI::FormatFloat(s.val), s.text) << s.val;
    float out = 0;
    Pass([&] { out = GameEditorUI::FloatField("Float", -2.5f); });
    EXPECT_EQ(out, -2.5f);
    // The comma is not a decimal sign here: it is dropped like any other character, which turns
    // "3,25" into 325.
    gui.Type("Float", "3,25");
    Pass([&] { out = GameEditorUI::FloatField("Float", 1); });
    EXPECT_EQ(out, 325);
    // Both points pass the filter, but "1.2.3" does not parse, so the 7 passed in comes back.
    gui.Type("Float", "1.2.3");
    Pass([&] { out = GameEditorUI::FloatField("Float", 7); });
    EXPECT_EQ(out, 7);
}

TEST_F(GameEditorUITest, TextFieldAndToggleReturnTheirInput) {
    std::string text;
    bool flag = false;
    gui.Type("Name", "typed");
    gui.SetToggle("On", true);
    Pass([&] {
        text = GameEditorUI::TextField("Name", std::nullopt);
        flag = GameEditorUI::Toggle("On", false);
    });
    EXPECT_EQ(text, "typed");
    EXPECT_TRUE(flag);
    // The field records the text it was given at the start of the pass, not the typed text it
    // returned.
    EXPECT_EQ(gui.FieldText("Name"), "") << "no text shows as the empty text";
}

TEST_F(GameEditorUITest, ACollapsibleSectionFlipsOnItsHeaderAndNamesItsState) {
    bool open = false;
    gui.Press("\u25B7 Section");
    Pass([&] {
        // The caller keeps the state: it passes the flag in and stores what comes back.
        // EndCollapse follows whether the section is open or not.
        open = GameEditorUI::StartCollapse("Section", open);
        GameEditorUI::EndCollapse();
    });
    EXPECT_TRUE(open);
    // The header was drawn before the press flipped the flag, so it still carries the closed sign
    // in this pass.
    const auto* header = gui.Find(Kind::Button, "\u25B7 Section");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->alignment, platform::TextAnchor::MiddleLeft);
    gui.Press("\u25BC Section");
    Pass([&] {
        open = GameEditorUI::StartCollapse("Section", open);
        GameEditorUI::EndCollapse();
        GameEditorUI::Gui().Label("after");
    });
    EXPECT_FALSE(open);
    // The header is aligned left through the shared button style, which must be back to centred
    // afterwards or later buttons would change too.
    EXPECT_EQ(platform::ImmediateGuiPass::Current().skin().button.alignment, platform::TextAnchor::MiddleCenter);
    EXPECT_EQ(gui.Find(Kind::Label, "after")->depth, 0) << "EndCollapse closes the three groups it opened";
}

TEST_F(GameEditorUITest, TheListPickersFallBackToTheFirstNameAndMarkTheCurrentOne) {
    const std::vector<std::string> names{"A", "B", "C"};
    bool isOpen = false;
    int index = -1;
    gui.Press("A");
    // 7 is outside the three names, so the picker takes index 0. The button pressed is the one
    // showing the current name, and it opens the list.
    Pass([&] { index = GameEditorUI::ListPicker("Pick", 7, names, isOpen); });
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(isOpen);
    Pass([&] { index = GameEditorUI::ListPicker("Pick", 7, names, isOpen); });
    // The open list marks the current name with " > " and the others with " - ".
    EXPECT_EQ(gui.Texts(Kind::Label), (std::vector<std::string>{"Pick", " > ", " - ", " - "}));
    // The second "C" is the list's (the first would be the current name's button).
    gui.Press("C");
    Pass([&] { index = GameEditorUI::ListPicker("Pick", 1, names, isOpen); });
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(isOpen);

    std::string name;
    // The overload that takes a name falls back in the same way: "Z" is not among the names, so
    // the first one is returned.
    Pass([&] { name = GameEditorUI::ListPicker("Pick", std::string("Z"), names, isOpen); });
    EXPECT_EQ(name, "A");
    EXPECT_TRUE(gui.Has(Kind::Button, "A"));
}

TEST_F(GameEditorUITest, TheSliderShowsThreeDecimalsAndTheBackButtonPopsTheStack) {
    float value = 0;
    gui.SetSlider("Speed", 0.75f);
    Pass([&] { value = GameEditorUI::Slider("Speed", 0.5f, 0, 1); });
    EXPECT_EQ(value, 0.75f);
    EXPECT_TRUE(gui.Has(Kind::Label, "0.500")) << "the value as it was at the start of the pass";

    // Up to here the test has made no host, and the slider draws without one. With a host its
    // label takes its width from the page column: 250 / 5 = 50.
    auto settings = std::make_shared<devtools::GameEditorSettings>();
    settings->EnableMobileUI();
    auto* host = engine.CreateScene("Editor")->CreateRoot("GameEditor")->AddComponent<devtools::GameEditor>();
    host->settings = settings;
    Pass([&] { GameEditorUI::Slider("Speed", 0.5f, 0, 1); });
    EXPECT_EQ(gui.Find(Kind::Label, "0.500")->width, 50) << "a fifth of the page width";
    bool pressed = false;
    gui.Press("Back");
    Pass([&] { pressed = GameEditorUI::BackButton(); });
    EXPECT_TRUE(pressed) << "pressed on an empty stack, the open page stays";
    // No page was opened in this test, so the name is empty, and going back on an empty stack
    // leaves it so.
    EXPECT_EQ(host->currentMenuName(), "");
}

}  // namespace
