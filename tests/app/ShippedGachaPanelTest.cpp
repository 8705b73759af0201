// The prize panel as the shipped game holds it: the panels' menu scene has
// "GachaPanel", which the game scene's menu provider opens by name. Given the
// prizes of the daily spin (drawn by orchard-server) and a few more, it lays
// out an icon per resource prize in order and previews a won character; the
// player's tap on its close button destroys what it made and runs the close
// actions registered after it showed, once.
#include <gtest/gtest.h>

#include "ShippedGame.h"
#include "modules/gacha/GachaSpinSystem.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "presentation/MenuProvider.h"
#include "screens/gacha/GachaPanel.h"
#include "screens/gacha/GachaPrizeViews.h"

namespace {

using apptest::GameStart;
using corebase::GachaPanel;
using corebase::GachaPrizesModel;

// Adds nothing to the shared fixture; it only gives the test its suite name.
class ShippedGachaPanelTest : public apptest::ShippedGameTest {};

TEST_F(ShippedGachaPanelTest, TheSpinsPrizesShowAsIconsAndACharacterAndTheCloseTearsThemDown) {
    GameStart start(server.baseUrl(), dataDir);
    ASSERT_TRUE(start.Start());
    ASSERT_TRUE(start.ReachGame()) << LogTail();

    // Filled by the callback once the server has answered, during the stepping below, so the
    // vector must outlive that wait.
    std::vector<GachaPrizesModel> prizes;
    start.boot().container().Resolve<modules::GachaSpinSystem>()->LaunchSpin(
        "DAILY_SPIN", [&](const std::vector<GachaPrizesModel>& won) { prizes = won; },
        [](int code) { ADD_FAILURE() << "the spin failed with " << code; });
    ASSERT_TRUE(start.StepUntil([&] { return !prizes.empty(); })) << LogTail();
    ASSERT_EQ(prizes.size(), 1u);
    ASSERT_EQ(prizes[0].json, "gems");
    // Four prizes join the spin's one: two more resources, a character, and an item the panel has
    // no view for. The true marks the prize that must come out highlighted.
    prizes.emplace_back("RESOURCES", "ancient_seeds", 3, true, std::vector<std::string>{}, std::vector<std::string>{});
    prizes.emplace_back("CHARACTERS", "World/Mechanic", 1, false, std::vector<std::string>{}, std::vector<std::string>{});
    prizes.emplace_back("ITEMS", "SWORD", 1, false, std::vector<std::string>{}, std::vector<std::string>{});
    prizes.emplace_back("RESOURCES", "gems", 1250, false, std::vector<std::string>{}, std::vector<std::string>{});

    auto provider = start.SceneContainer().Resolve<presentation::MenuProvider>();
    platform::Ref<GachaPanel> panel;
    // The provider may answer later, so the test steps until the callback has set the reference.
    provider->GetMenu<GachaPanel>(GachaPanel::kMenuName, [&](GachaPanel* p) { panel = p; });
    ASSERT_TRUE(start.StepUntil([&] { return panel.Get() != nullptr; }, 5)) << LogTail();
    ASSERT_NE(panel->previewCamera.Get(), nullptr);
    EXPECT_FALSE(panel->previewCamera->enabled()) << "off until the panel shows";

    int droppedRuns = 0, closeRuns = 0;
    // Registered before the show, this action must be dropped by it; the one added after Show has
    // to run at the close.
    panel->OnClose([&] { ++droppedRuns; });
    panel->Setup(prizes);
    panel->Show();
    start.Step(0.5);
    panel->OnClose([&] { ++closeRuns; });
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->previewCamera->enabled());

    platform::GameObject* grid = panel->iconsGrid.Get();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->childCount(), 3u) << "one icon per resource prize; none for the item";
    struct Shown {
        std::string sprite, value;
        bool highlighted;
    };
    // Five prizes make three icons, in the order given: the character goes to its own holder and
    // the item is skipped, so the 1250 gems, fifth in the list, come third here.
    const std::vector<Shown> expected = {{"icon_gems", "2", false}, {"icon_ancient_seeds", "3", true},
                                         {"icon_gems", "1250", false}};
    for (size_t i = 0; i < expected.size(); ++i) {
        auto* view = grid->GetChild(i)->GetComponent<corebase::IconGachaView>();
        ASSERT_NE(view, nullptr) << i;
        EXPECT_EQ(view->icon, expected[i].sprite) << i;
        EXPECT_EQ(view->imgHolder->sprite, expected[i].sprite) << i;
        EXPECT_EQ(view->valueText->text, expected[i].value) << i;
        // Compares two truth values, so a highlight on the wrong icon fails as well as a missing
        // one.
        EXPECT_EQ(view->imgHolder->color == view->highlightColor, expected[i].highlighted) << i;
    }
    EXPECT_NE(grid->GetChild(0)->GetComponent<platform::RectTransform>()->anchoredPosition,
              grid->GetChild(1)->GetComponent<platform::RectTransform>()->anchoredPosition)
        << "the grid lays the icons out side by side";
    platform::Ref<platform::GameObject> character = panel->createdCharacter;
    ASSERT_NE(character.Get(), nullptr);
    EXPECT_EQ(character->parent(), panel->characterPlaceHolder.Get());
    // Two levels hang under the holder: the created view, and inside it the copy of the character,
    // named after the last part of "World/Mechanic".
    auto* preview = character->GetComponent<corebase::CharacterGachaView>();
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->character(), nullptr);
    EXPECT_EQ(preview->character()->name(), "Mechanic(Clone)");
    EXPECT_EQ(preview->character()->parent(), character.Get());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "#Gacha# the panel shows no prize of type ITEMS (SWORD)"));
    // Copied before the close. Such a reference reads as null once its object is destroyed, which
    // is how the checks below tell destroyed icons from ones merely taken off the grid.
    std::vector<platform::Ref<platform::GameObject>> icons = panel->iconsCreated;

    // The assertion covers the path of the button, since TapOn fails on a missing object; the
    // close itself comes with the frames stepped next.
    ASSERT_TRUE(GameStart::TapOn(panel->gameObject()->FindChild("Panel/CloseButton")));
    start.Step(0.5);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(panel->previewCamera->enabled());
    EXPECT_EQ(grid->childCount(), 0u);
    EXPECT_EQ(panel->characterPlaceHolder->childCount(), 0u);
    for (const auto& icon : icons) EXPECT_EQ(icon.Get(), nullptr) << "destroyed";
    EXPECT_EQ(character.Get(), nullptr);
    EXPECT_EQ(droppedRuns, 0) << "registered before the show";
    EXPECT_EQ(closeRuns, 1);

    // Opened again with the spin's prize alone, it shows that one only.
    panel->Setup({prizes[0]});
    panel->Show();
    start.Step(0.5);
    EXPECT_EQ(grid->childCount(), 1u);
    EXPECT_EQ(panel->createdCharacter.Get(), nullptr);
    // The back key is a second way to close, and must tear down just like the button.
    platform::PointerInput::Current().PressBackKey();
    start.Step(0.5);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(grid->childCount(), 0u);
    EXPECT_EQ(closeRuns, 1) << "the close actions ran once and were cleared";
}

}  // namespace
