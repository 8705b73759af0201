// The debug overlay of the shipped game, placed with the kernel of the
// start-up scene, over the shipped scenes and orchard-server on loopback,
// headless with the scripted GUI: a still press of one second shows it; its
// bar holds the four pages of the bar; the server page's echo succeeds;
// the player page shows the account and its resources and registers anew;
// the purchases page lists the store's and the static data's products and
// buys them; the showcase pages edit their values and use the page stack.
#include <gtest/gtest.h>

#include "ShippedGame.h"
#include "data/IGameStaticModel.h"
#include "data/INativeInAppSystem.h"
#include "devtools/overlay/CoreServerGameEditorMenu.h"
#include "devtools/overlay/GameEditor.h"
#include "devtools/overlay/InAppGameEditorMenu.h"
#include "devtools/overlay/PlayerInfoGameEditorMenu.h"
#include "devtools/overlay/TestUIGameEditorMenu.h"
#include "kernel/Kernel.h"
#include "platform/testing/ScriptedGui.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/Screen.h"
#include "screens/shop/SalePopup.h"
#include "server/account/UserModel.h"
#include "server/account/view/UserController.h"
#include "services/store/IInAppSystem.h"
#include "services/store/InGameSystem.h"

namespace {

using devtools::GameEditor;
using Kind = platform::ScriptedGui::Kind;

// Joins the game to a scripted GUI, and the two advance apart: stepping moves game time without
// drawing, while a pass draws the overlay and takes queued input without moving time. The tests
// rely on this to look at a page between a press and the reply to it.
class OverlayGame : public apptest::GameStart {
public:
    using GameStart::GameStart;

    kernel::DiContainer& project() { return boot().container(); }
    GameEditor* editor() const { return GameEditor::instance(); }
    std::shared_ptr<server::UserModel> player() { return project().Resolve<server::UserModel>("localplayer"); }
    corebase::IGameStaticModel& gameData() { return *project().Resolve<corebase::IGameStaticModel>(); }
    int Gems() { return project().Resolve<server::UserController>()->GetResourceAmount("gems"); }

    // A still press of a little over a second, where the map shows nothing to tap.
    void LongPress() {
        auto& input = platform::PointerInput::Current();
        // Half the width and a tenth of the height; press and release use the same point, so that
        // the press counts as still.
        const platform::Vector2 at{platform::Screen::Current().width() / 2, platform::Screen::Current().height() * 0.1f};
        input.Down(at);
        // Sixty-six frames, just past the one second that makes a long press.
        Step(1.1);
        input.Up(at);
        // Lets the release be handled before the caller looks at the overlay.
        Step(0.1);
    }
    // Steps and draws until `done` holds, at most `seconds` of game time.
    bool DrawUntil(const std::function<bool()>& done, double seconds = 10) {
        return StepUntil(
            [&] {
                // Drawing comes before the check, so the condition reads what the page shows in
                // this frame and not an older pass.
                gui.Pass();
                return done();
            },
            seconds);
    }
    // Presses the button of that caption in the next pass, then draws once more.
    void Press(const std::string& caption) {
        gui.Press(caption);
        gui.Pass();
        // An input that is still pending found no button of that caption. The pass after this
        // shows the page's answer to the press.
        EXPECT_FALSE(gui.inputPending()) << "no button '" << caption << "' was drawn";
        gui.Pass();
    }
    std::string LabelAfter(const std::string& caption) const {
        const auto& e = gui.elements();
        // The bound on i + 1 keeps the look at the next element inside the list, also when the
        // list is empty. Only a label directly behind the button counts; without one the result is
        // empty.
        for (size_t i = 0; i + 1 < e.size(); ++i)
            if (e[i].kind == Kind::Button && e[i].text == caption && e[i + 1].kind == Kind::Label) return e[i + 1].text;
        return {};
    }

    platform::ScriptedGui gui;
};

class ShippedGameEditorTest : public apptest::ShippedGameTest {
protected:
    ShippedGameEditorTest() {
        // Each test starts from fresh pages, as a new run does.
        devtools::TestUIGameEditorMenu::set_instance(std::make_shared<devtools::TestUIGameEditorMenu>());
        devtools::TestUIGameEditorMenu2::set_instance(std::make_shared<devtools::TestUIGameEditorMenu2>());
        devtools::CoreServerGameEditorMenu::set_instance(std::make_shared<devtools::CoreServerGameEditorMenu>());
        devtools::InAppGameEditorMenu::set_instance(std::make_shared<devtools::InAppGameEditorMenu>());
        devtools::PlayerInfoGameEditorMenu::set_instance(std::make_shared<devtools::PlayerInfoGameEditorMenu>());
    }
    // The game shown with the overlay open.
    void Open(OverlayGame& run) {
        ASSERT_TRUE(run.Start());
        ASSERT_TRUE(run.ReachGame()) << LogTail();
        // The start-up offer opens and is closed first, so that no tap of its
        // close cuts the press short.
        ASSERT_TRUE(run.StepUntil(
            [&] {
                // No tap yet means that the offer is still to come, so finding none visible is not
                // enough to go on.
                if (run.saleOfferCloseTaps == 0) return false;
                for (auto* offer : run.engine().FindObjectsOfType<quorvanta::SalePopup>())
                    if (offer->isVisible()) return false;
                return true;
            },
            20))
            << LogTail();
        ASSERT_NE(run.editor(), nullptr);
        run.gui.Pass();
        ASSERT_TRUE(run.gui.elements().empty()) << "hidden at start";
        run.editor()->isDebugBuild = true;  // what a debug build has; the optimised tree's tests play one too
        run.LongPress();
        ASSERT_TRUE(run.editor()->isShown());
        // Refreshes the drawn elements, so a test can read the bar as soon as Open returns.
        run.gui.Pass();
    }
};

TEST_F(ShippedGameEditorTest, APressShowsTheBarAndTheServerPagesEchoSucceeds) {
    OverlayGame run(server.baseUrl(), dataDir);
    Open(run);
    EXPECT_EQ(run.gui.Texts(Kind::Button), (std::vector<std::string>{"TestUI", "CoreServer", "InApp", "Player"}));

    run.Press("CoreServer");
    EXPECT_EQ(run.LabelAfter("Echo"), "Not sent");
    // Uses the GUI's own press with a single pass, because run.Press draws twice and the status is
    // wanted on the pass that takes the press. No frame is stepped in between.
    run.gui.Press("Echo");
    run.gui.Pass();
    EXPECT_EQ(run.LabelAfter("Echo"), "Sent, not replied") << "on the pass of the press";
    ASSERT_TRUE(run.DrawUntil([&] { return run.LabelAfter("Echo") == "echo success"; })) << LogTail();
    EXPECT_EQ(RequestsOf("echo"), 1);

    // Leaving and entering again shows "Not sent", even while an echo is outstanding.
    run.Press("Echo");
    // The first press leaves the page and the second enters it again. Presses only draw, so game
    // time has not moved since the echo was sent.
    run.Press("CoreServer");
    run.Press("CoreServer");
    EXPECT_EQ(run.LabelAfter("Echo"), "Not sent");
    ASSERT_TRUE(run.DrawUntil([&] { return run.LabelAfter("Echo") == "echo success"; })) << "its reply still shows";

    run.LongPress();
    EXPECT_FALSE(run.editor()->isShown());
    run.gui.Pass();
    EXPECT_TRUE(run.gui.elements().empty());
    ASSERT_TRUE(run.Quit());
}

TEST_F(ShippedGameEditorTest, ThePlayerPageShowsTheAccountAndRegistersANewOne) {
    OverlayGame run(server.baseUrl(), dataDir);
    Open(run);
    // Copied, as the new registration replaces the account it is read from.
    const std::string firstId = run.player()->id_user;
    ASSERT_FALSE(firstId.empty());
    run.Press("Player");
    EXPECT_TRUE(run.gui.Has(Kind::Label, "ID: " + firstId));
    EXPECT_EQ(run.gui.FieldText("LocalUserId"), run.gameData().LocalUserId());

    // The escaped character belongs to the caption, so the press must name it too.
    run.Press("\u25B7 Resources");
    auto controller = run.project().Resolve<server::UserController>();
    std::vector<std::string> expected;
    for (const auto& id : run.gameData().Resources())
        expected.push_back(id + " " + std::to_string(controller->GetResourceAmount(id)));
    ASSERT_FALSE(expected.empty());
    std::vector<std::string> shown;
    // Keeps the labels that have a space and do not begin with "ID: ", so "gems 5" stays while the
    // account line and one-word labels drop out. Here rfind with position 0 is a test of the
    // beginning only.
    for (const auto& text : run.gui.Texts(Kind::Label))
        if (text.find(' ') != std::string::npos && text.rfind("ID: ", 0) != 0) shown.push_back(text);
    EXPECT_EQ(shown, expected) << "every resource of the static data, in its order";

    run.Press("Register");
    // The id is emptied at once, before any frame is stepped; the registration of the restarted
    // game fills it again, which the wait below looks for.
    EXPECT_EQ(run.gameData().LocalUserId(), "");
    ASSERT_TRUE(run.StepUntil([&] { return !run.gameData().LocalUserId().empty(); }, 30)) << LogTail();
    ASSERT_TRUE(run.ReachGame()) << LogTail();
    EXPECT_NE(run.player()->id_user, firstId) << "the restart registered a new account";
    EXPECT_EQ(run.gameData().LocalUserId(), run.player()->id_user);
    // One for the first start and one for the restart.
    EXPECT_EQ(RequestsOf("User/Register"), 2);
    ASSERT_TRUE(run.editor()->isShown()) << "the overlay lives on through the restart";
    ASSERT_TRUE(run.Quit());
}

TEST_F(ShippedGameEditorTest, ThePurchasesPageListsTheProductsAndBuysThem) {
    OverlayGame run(server.baseUrl(), dataDir);
    Open(run);
    // The products load while the game runs, so the page is opened only when they are there.
    ASSERT_TRUE(run.StepUntil([&] { return run.project().Resolve<corebase::INativeInAppSystem>()->areNativeInAppsLoaded(); }));
    run.Press("InApp");
    EXPECT_EQ(run.gui.Texts(Kind::Button), (std::vector<std::string>{"TestUI", "CoreServer", "InApp", "Player",
                                                                     "\u25B7 Skus", "\u25B7 InApps", "\u25B7 InGames"}))
        << "closed sections draw nothing";

    run.Press("\u25B7 Skus");
    const auto& skus = run.project().Resolve<corebase::INativeInAppSystem>()->Skus();
    ASSERT_FALSE(skus.empty());
    for (const auto& sku : skus) EXPECT_TRUE(run.gui.Has(Kind::Button, sku)) << sku;
    EXPECT_TRUE(run.gui.Has(Kind::Label, "Native InApp error")) << "the store layer's state before any purchase";

    run.Press("\u25B7 InApps");
    auto pack = run.gameData().GetInApp(run.gameData().InApps().front());
    // The caption joins both names: code "A" with id "B" gives "A(B)".
    const std::string caption = pack->code + "(" + pack->id + ")";
    EXPECT_TRUE(run.gui.Has(Kind::Button, caption));
    // Taken before the purchase, since the test asks only that the amount grows and not by how
    // much.
    const int gems = run.Gems();
    run.Press(caption);
    EXPECT_TRUE(run.gui.Has(Kind::Label, "InApp in process"));
    ASSERT_TRUE(run.DrawUntil([&] { return run.gui.Has(Kind::Label, "InApp success"); }, 30)) << LogTail();
    // The log line may follow the label by some frames, so it gets a wait of its own.
    EXPECT_TRUE(run.StepUntil([&] { return log.Contains(platform::LogLevel::Info, "inapp result: SUCCESS"); }));
    EXPECT_GT(run.Gems(), gems);
    EXPECT_EQ(Requests().value("Buy/InApp", 0), 1);

    run.Press("\u25B7 InGames");
    auto good = run.gameData().GetInGame(run.gameData().InGames().front());
    run.Press(good->code + "(" + good->id + ")");
    ASSERT_TRUE(run.DrawUntil([&] { return run.gui.Has(Kind::Label, "InGame success"); }, 30)) << LogTail();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "ingame result: SUCCESS"));
    EXPECT_EQ(Requests().value("Buy/InGame", 0), 1);
    ASSERT_TRUE(run.Quit());
}

TEST_F(ShippedGameEditorTest, TheShowcasePagesEditTheirValuesAndUseTheStack) {
    OverlayGame run(server.baseUrl(), dataDir);
    Open(run);
    run.Press("TestUI");
    auto* scene = run.project().Resolve<kernel::Kernel>()->currentScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(run.gui.Has(Kind::Box, "Current SceneController"));
    EXPECT_TRUE(run.gui.Has(Kind::Label, scene->sceneControllerName));
    const auto* view = run.gui.Find(Kind::ScrollView, {});
    ASSERT_NE(view, nullptr);
    const auto& layout = *run.editor()->settings;
    EXPECT_EQ(view->width, layout.menuWidth());
    EXPECT_EQ(view->height, layout.menuHeight() - 100);
    for (const char* label : {"Toggle", "IntField", "FloatField", "TextField"})
        EXPECT_TRUE(run.gui.Has(Kind::Label, label)) << label;

    run.gui.SetToggle("Toggle", true);
    // The letter is dropped and the digits around it join, which gives the 123 checked below.
    run.gui.Type("IntField", "12a3");
    run.gui.Type("FloatField", "2.5");
    // One pass takes all three queued inputs.
    run.gui.Pass();
    auto& page = devtools::TestUIGameEditorMenu::instance();
    EXPECT_TRUE(page.toggleValue());
    EXPECT_EQ(page.intValue(), 123);
    // 2.5 has an exact float value, so plain equality holds.
    EXPECT_EQ(page.floatValue(), 2.5f);

    run.Press("\u25B7 Collapsible");
    EXPECT_EQ(run.gui.Texts(Kind::Button).back(), "Value1") << "both pickers on the first value, lists closed";
    EXPECT_EQ(page.pickedName(), "Value1");
    run.Press("Value1");  // the picker by index opens
    run.Press("Value3");
    // Indices count from 0, so Value3 is 2.
    EXPECT_EQ(page.pickedIndex(), 2);

    run.Press("TestUI2");
    EXPECT_EQ(run.editor()->currentMenuName(), "TestUI2");
    // The stack holds the pages to return to, without the current one; Back takes the last off and
    // leaves it empty.
    EXPECT_EQ(run.editor()->menuStack(), (std::vector<std::string>{"TestUI"}));
    EXPECT_TRUE(run.gui.Has(Kind::Box, "Test Settings 2"));
    EXPECT_TRUE(run.gui.FieldText("IntField").has_value());
    run.Press("Back");
    EXPECT_EQ(run.editor()->currentMenuName(), "TestUI");
    EXPECT_TRUE(run.editor()->menuStack().empty());
    // The picked index belongs to the page object and outlasts leaving the page, while the open
    // section does not.
    EXPECT_EQ(page.pickedIndex(), 2) << "the picked index stays";
    EXPECT_FALSE(run.gui.Has(Kind::Button, "Value3")) << "entering closed the section";
    ASSERT_TRUE(run.Quit());
}

}  // namespace
