// The production popups in the shipped game, headless, against orchard-server:
// taps on a farm's laboratory, kitchen and silo open their popups for that
// farm, the HUD opens the shipping depot; the pro licence is bought through
// the sandbox store; a level bought in the research popup is charged and
// the HUD shows the money fall; the HUD's premium research button opens the
// premium popup, which buys a level with gems through the server.
#include "ShippedGame.h"
#include "game/DIGameProjectInstaller.h"
#include "game/calls/GameCalls.h"
#include "game/model/ExtensionsUtil.h"
#include "platform/testing/UiTestDriver.h"
#include "platform/ui/RectTransform.h"
#include "presentation/MenuController.h"
#include "platform/ui/UiScrollList.h"
#include "world/characters/CharacterSystem.h"
#include "screens/hud/MainMenu.h"
#include "screens/production/BuyButtons.h"
#include "screens/production/CropPopup.h"
#include "screens/production/PremiumResearchPopup.h"
#include "screens/production/ResearchPopup.h"
#include "screens/production/ShippingDepotPopup.h"
#include "screens/production/SilosPopup.h"
#include "platform/store/SandboxStore.h"
#include "server/account/UserModel.h"

namespace {

using namespace apptest;
using eType = quorvanta::SelectController::eType;

// Drives the popups through two layers: the fixture's helpers pick live objects out of the running
// game, and a UiTestDriver taps and reads widgets by their path. Tests boot a GameStart, reach the
// game, set up money or silos in the model, open a popup and step the engine before reading what
// changed. Checks compare what the widgets show with the model and with the requests the server
// received. Start and ReachGame have to succeed first, because the selectables, the HUD and the
// farm models are read from the running game.
class ProductionScreensTest : public ShippedGameTest {
protected:
    // Returns the first active match in the order the engine lists them, so with several kitchens
    // on a farm it settles for whichever comes first. A silo matches whatever farm is asked for.
    // The result is null when nothing fits, so callers assert on it before they dereference it.
    quorvanta::SelectController* Selectable(GameStart& game, eType type, int farm = 0) {
        for (auto* s : game.engine().FindObjectsOfType<quorvanta::SelectController>())
            if (s->type == type && (type == eType::SILO || s->farmTypeIndex == farm) &&
                s->gameObject()->activeInHierarchy())
                return s;
        return nullptr;
    }
    template <typename Popup>
    Popup* Find(platform::UiTestDriver& driver, const char* name) {
        // Null stands for two cases, no object of that name and an object without the component.
        // Asking for a base class works too: the first test fetches both the crop and the silos
        // popup as BasicMenu.
        auto* o = driver.Find(name);
        return o ? o->GetComponent<Popup>() : nullptr;
    }
    // The HUD's money as it writes it: the long-unit number and its unit.
    std::string HudMoney(platform::UiTestDriver& driver) {
        // Number and unit are joined so that a comparison also notices a fall that changes the
        // unit, which the number alone could hide.
        return driver.Text("MainMenu/TopBar/Money/Value") + " " + driver.Text("MainMenu/TopBar/Money/Unit");
    }
};

TEST_F(ProductionScreensTest, MapTapsOpenTheFarmsPopupsAndAResearchLevelIsChargedAndShownInTheHud) {
    GameStart game(server.baseUrl(), dataDir);
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.ReachGame()) << LogTail();
    // The money goes straight into the model so that the research bought at the end of this test
    // is affordable without waiting for income.
    game.Controller()->model->currentMoney = 1000;
    game.Step(0.5);
    platform::UiTestDriver driver(game.engine());

    struct Case {
        eType type;
        const char* popup;
    } cases[] = {{eType::KITCHEN, "CropPopup"}, {eType::SILO, "SilosPopup"}};
    // Each pass hides its popup and steps before the next one opens, so the silo tap is not made
    // with the crop popup still up.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popup);
        auto* selectable = Selectable(game, c.type);
        ASSERT_NE(selectable, nullptr);
        game.Selection().ClickSelectController(*selectable);
        game.Step(0.5);
        auto* popup = Find<presentation::BasicMenu>(driver, c.popup);
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->isVisible());
        EXPECT_TRUE(driver.IsVisible(std::string(c.popup) + "/Panel"));
        EXPECT_EQ(driver.Text(std::string(c.popup) + "/Panel/CloseButton/Text"), "X") << "the close button's mark";
        popup->Hide();
        game.Step(0.5);
        // A log line saying that the popup would be shown is no substitute for showing it, so its
        // presence fails the case.
        EXPECT_FALSE(log.Contains(platform::LogLevel::Info, std::string("#SCREENS# would show ") + c.popup));
    }
    // The crop popup was already hidden by the loop; its widgets keep the texts of their last
    // showing, and the driver can still read them.
    EXPECT_EQ(driver.Text("CropPopup/Panel/Crop1/UpgradeButton/Text"), "150") << "the second kitchen";
    // The shipped world has no selectable depot: the HUD's full-robots warning opens it.
    auto* hud = Find<quorvanta::MainMenu>(driver, "MainMenu");
    ASSERT_NE(hud, nullptr);
    hud->OnShippingDepotButtonClick(0);
    game.Step(0.5);
    auto* depot = Find<quorvanta::ShippingDepotPopup>(driver, "ShippingDepotPopup");
    ASSERT_NE(depot, nullptr);
    EXPECT_TRUE(depot->isVisible());
    EXPECT_EQ(driver.Text("ShippingDepotPopup/Panel/CloseButton/Text"), "X");
    EXPECT_EQ(driver.Text("ShippingDepotPopup/Panel/Robots/Content/Cell 1/Offer/UpgradeButton/Text"), "200");
    depot->Hide();
    game.Step(0.5);

    auto* laboratory = Selectable(game, eType::LABORATORY);
    ASSERT_NE(laboratory, nullptr);
    game.Selection().ClickSelectController(*laboratory);
    game.Step(0.5);
    auto* research = Find<quorvanta::ResearchPopup>(driver, "ResearchPopup");
    ASSERT_NE(research, nullptr);
    ASSERT_TRUE(research->isVisible());
    EXPECT_EQ(driver.Text("ResearchPopup/Panel/CloseButton/Text"), "X");
    // Comparing the farm model itself catches a popup that opened for the wrong farm, which its
    // texts might not reveal.
    EXPECT_EQ(research->farmModel(), game.Farms().GetModel(0));
    EXPECT_EQ(driver.Text("ResearchPopup/Panel/Researches/Content/Cell 1/Name"), "Growth");
    EXPECT_TRUE(driver.IsVisible("ResearchPopup/Panel/Researches/Content/Cell 1/RequiredResearch"))
        << "growth waits for the manager";
    // Cell 1 is still locked behind another research, so the purchase goes to Cell 2, the row that
    // the MAX mode test below reads as Fast Robots.
    const std::string firstRow = "ResearchPopup/Panel/Researches/Content/Cell 2";
    // Both the HUD text and the model's money are taken before the tap, as there is no way to
    // recover them once the level is charged.
    const std::string before = HudMoney(driver);
    const double money = game.Money();
    ASSERT_TRUE(driver.Tap(firstRow + "/UpgradeButton")) << driver.lastError();
    game.Step(0.2);
    EXPECT_EQ(game.Farms().GetModel(0)->researchLevelsCount, 1);
    EXPECT_LT(game.Money(), money);
    std::string unit;
    // ToLongUnit returns the number's text and writes the unit through its second argument. This
    // line checks the number alone; the unit takes part in the HudMoney comparison that follows.
    EXPECT_EQ(driver.Text("MainMenu/TopBar/Money/Value"), quorvanta::ExtensionsUtil::ToLongUnit(game.Money(), unit));
    EXPECT_NE(HudMoney(driver), before) << "the HUD shows the money fall";
    EXPECT_EQ(driver.Text(firstRow + "/LevelFrame/Level"), "1");
}

TEST_F(ProductionScreensTest, TheHudOpensThePremiumPopupWhichBuysALevelWithGemsThroughTheServer) {
    GameStart game(server.baseUrl(), dataDir);
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.ReachGame()) << LogTail();
    platform::UiTestDriver driver(game.engine());
    // 100 gems more: a verified pack claimed as the store flow would.
    auto user = game.SceneContainer().Resolve<server::UserModel>(quorvanta::DIGameProjectInstaller::kLocalPlayer);
    // The claim further down depends on this request: the server's control endpoint records a
    // purchase for this user, and CallClaimInapp then asks for the same product id. Leaving this
    // out would give the claim nothing to redeem.
    ASSERT_EQ(Send(platform::HttpRequest::Post(server.baseUrl() + "control/purchase",
                                               {{"id_user", user->id_user}, {"inApp", "GEMS_PACK_1"}}))
                  .status,
              200);
    bool claimed = false;
    auto claim = game.SceneContainer().Instantiate<quorvanta::CallClaimInapp>();
    claim->inApp("GEMS_PACK_1");
    // The first callback sets the flag and the second does nothing, so a failed claim shows up as
    // StepUntil giving up. The flag is captured by reference and has to live until the call has
    // finished.
    claim->Call([&](server::CallBase&) { claimed = true; }, [](server::CallBase&) {});
    ASSERT_TRUE(game.StepUntil([&] { return claimed; }));
    game.Step(0.2);
    EXPECT_EQ(driver.Text("MainMenu/TopBar/Gems/Value"), "120");

    ASSERT_TRUE(driver.Tap("MainMenu/TopButtons/PremiumResearch"));
    game.Step(0.5);
    auto* popup = Find<quorvanta::PremiumResearchPopup>(driver, "PremiumResearchPopup");
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(driver.Text("PremiumResearchPopup/Panel/CloseButton/Text"), "X");
    const std::string scientific = "PremiumResearchPopup/Panel/Researches/Content/Cell 1/Widget0";
    EXPECT_EQ(driver.Text(scientific + "/Name"), "Scientific");
    EXPECT_EQ(driver.Text(scientific + "/UpgradeButton/Text"), "50");
    ASSERT_TRUE(driver.Tap(scientific + "/UpgradeButton")) << driver.lastError();
    auto* model = game.Controller()->model.get();
    // Unlike a research level bought with money, this one depends on the server's answer, so the
    // test steps until the model has it instead of for a fixed time. The HUD then goes from 120
    // gems to 120 - 50 = 70.
    ASSERT_TRUE(game.StepUntil([&] { return model->GetResearchByTemplateId("SCIENTIFIC")->level() == 1; }))
        << LogTail();
    game.Step(0.2);
    EXPECT_EQ(driver.Text("MainMenu/TopBar/Gems/Value"), "70") << "the server spent the gems";
    EXPECT_TRUE(driver.IsVisible(scientific + "/Completed"));
    // Exactly one request: a tap that sent the purchase twice would fail here even if the level
    // and the gems looked right.
    EXPECT_EQ(RequestsOf("Research/LevelUpPremium"), 1);

    // A premium baker places its farmer at the first kitchen.
    auto& characters = *game.SceneContainer().Resolve<quorvanta::CharacterSystem>();
    // Counted before the baker is bought, since the last check expects this number plus one.
    const size_t farmers = characters.Workers(*game.Farms().GetModel(0)).farmers.size();
    auto* list = driver.Find("PremiumResearchPopup/Panel/Researches")->GetComponent<platform::UiScrollList>();
    std::string baker;
    int bakerRow = 0;
    // Scrolls through data rows 0 to 7 and after each jump looks at cells 0 to 9 with two widgets
    // each. Visibility is tested before the name, so the text of a widget that is not shown is
    // never read. Finding the baker ends all three loops through their shared condition.
    for (int row = 0; row < 8 && baker.empty(); ++row) {
        list->JumpToDataIndex(row);  // the player scrolls down the list
        game.Step(0.1);
        for (int cell = 0; cell < 10 && baker.empty(); ++cell)
            for (int w = 0; w < 2 && baker.empty(); ++w) {
                const std::string path = "PremiumResearchPopup/Panel/Researches/Content/Cell " + std::to_string(cell) +
                                         "/Widget" + std::to_string(w);
                if (driver.IsVisible(path) && driver.Text(path + "/Name") == "Baker Vesper") {
                    baker = path;
                    bakerRow = cell;  // a row's cell is named by its data index
                }
            }
    }
    ASSERT_FALSE(baker.empty()) << "the first baker is offered";
    // Jumping to the row before keeps the baker's row off the list's edge, where its button could
    // be out of reach of the tap: row 3 jumps to 2, and row 0 stays at 0. The saved path remains
    // valid after the scroll because cells are named by data index.
    list->JumpToDataIndex(std::max(bakerRow - 1, 0));  // its row well inside the list
    game.Step(0.1);
    ASSERT_TRUE(driver.Tap(baker + "/UpgradeButton")) << driver.lastError();
    ASSERT_TRUE(game.StepUntil([&] { return model->GetResearchByTemplateId("BAKER_VESPER")->level() == 1; }))
        << LogTail();
    game.Step(0.2);
    EXPECT_EQ(characters.Workers(*game.Farms().GetModel(0)).farmers.size(), farmers + 1) << "its farmer is placed";
}

// The silos popup sells the pro licence through the sandbox store: a
// cancelled purchase leaves the standard licence; a bought one is granted by
// orchard-server ("Buy/InApp"), switches the panel to the pro licence and
// offers the silo past the standard maximum at once.
TEST_F(ProductionScreensTest, TheProLicenceIsBoughtInTheSandboxStoreAndRaisesTheSiloLimit) {
    GameStart game(server.baseUrl(), dataDir);
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.ReachGame()) << LogTail();
    auto native = game.boot().container().Resolve<corebase::INativeInAppSystem>();
    // The popup shows the store's own price text, so the products have to be loaded before it is
    // opened.
    ASSERT_TRUE(game.StepUntil([&] { return native->areNativeInAppsLoaded(); }));
    auto* model = game.Controller()->model.get();
    // Six silos is the standard maximum, and the large sum rules out lack of money, so the licence
    // is what holds the button back. Both are set before the popup opens and works out its state.
    model->silos.silos = 6;
    model->currentMoney = 1e9;
    platform::UiTestDriver driver(game.engine());
    auto* silo = Selectable(game, eType::SILO);
    ASSERT_NE(silo, nullptr);
    game.Selection().ClickSelectController(*silo);
    game.Step(0.5);
    auto* popup = Find<quorvanta::SilosPopup>(driver, "SilosPopup");
    ASSERT_NE(popup, nullptr);
    using eState = quorvanta::SilosPopup::eButtonState;
    EXPECT_EQ(popup->buttonState(), eState::REQUIRES_PRO_LICENSE);
    const std::string buy = "SilosPopup/Panel/License/ProLicenseOffer/BuyLicenseButton";
    EXPECT_EQ(driver.Text(buy + "/Text"), "€4.99") << "the store's own price text";

    // The cast is to a reference, so it throws at once if the container holds some other store.
    // Each Script call comes before the tap whose outcome it decides.
    auto& store = dynamic_cast<platform::SandboxStore&>(*game.boot().container().Resolve<platform::IStoreService>());
    store.Script({"UserCancelled"});
    ASSERT_TRUE(driver.Tap(buy)) << driver.lastError();
    EXPECT_TRUE(driver.IsVisible("WaitPopup"));
    // The wait popup is up as soon as the tap returns, with no step between; its closing marks the
    // end of the purchase, and the licence level is meaningful only after that.
    ASSERT_TRUE(game.StepUntil([&] { return !driver.IsVisible("WaitPopup"); })) << LogTail();
    EXPECT_EQ(model->GetResearchByTemplateId("PRO_LICENSE")->level(), 0);
    EXPECT_EQ(popup->buttonState(), eState::REQUIRES_PRO_LICENSE);

    store.Script({"Success"});
    ASSERT_TRUE(driver.Tap(buy));
    ASSERT_TRUE(game.StepUntil([&] { return model->GetResearchByTemplateId("PRO_LICENSE")->level() == 1; }))
        << LogTail();
    game.Step(0.5);
    EXPECT_FALSE(driver.IsVisible("WaitPopup"));
    // The count covers both attempts, so it also proves that the cancelled purchase sent no
    // request to the server.
    EXPECT_EQ(RequestsOf("Buy/InApp"), 1);
    EXPECT_EQ(driver.Text("SilosPopup/Panel/License/Frame/Name"), "Pro licence");
    EXPECT_FALSE(driver.IsVisible("SilosPopup/Panel/License/ProLicenseOffer"));
    EXPECT_EQ(popup->buttonState(), eState::ENABLED) << "the seventh silo is offered at once";
    ASSERT_TRUE(driver.Tap("SilosPopup/Panel/BuildSiloButton"));
    EXPECT_EQ(model->silos.silos, 7);
}

}  // namespace

namespace {

// Taps a row's buy button until the row stands at its top level, checking
// that each step costs the price the button shows and that no step is free;
// the number of levels bought.
template <typename Row>
int BuyToTheTop(GameStart& game, platform::UiTestDriver& driver, Row& row, const std::string& path) {
    int bought = 0;
    // The button disappearing is what marks the top level. A failed tap leaves early with the
    // count so far, and the limit stops a button that never goes away after 11 purchases; in both
    // cases the callers' comparison with 5 exposes the problem.
    while (driver.IsVisible(path + "/UpgradeButton")) {
        SCOPED_TRACE(path + " at level " + std::to_string(row.level()));
        // Read before the tap, because buying moves the row on to the price of its next level.
        const double price = row.price, money = game.Money();
        EXPECT_GT(price, 0) << "no level is free";
        EXPECT_EQ(driver.Text(path + "/UpgradeButton/Text"), quorvanta::PriceText(price, true));
        if (!driver.Tap(path + "/UpgradeButton")) break;
        game.Step(0.1);
        // This near-exact comparison works at 1e12 because doubles hold whole numbers exactly up
        // to about 9e15, so a whole price survives the subtraction. Other money arriving during
        // the step would break it.
        EXPECT_DOUBLE_EQ(money - game.Money(), price) << "charged what it showed";
        if (++bought > 10) break;
    }
    return bought;
}

}  // namespace

// The first kitchen, the truck and a robot climb to their top levels at the
// prices their popups show, none of them free; the second kitchen costs the
// same before and after the first one was raised.
TEST_F(ProductionScreensTest, EveryKitchenTruckAndRobotLevelIsChargedAtItsShownPrice) {
    GameStart game(server.baseUrl(), dataDir);
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.ReachGame()) << LogTail();
    game.Controller()->model->currentMoney = 1e12;
    game.Step(0.5);
    platform::UiTestDriver driver(game.engine());
    auto* kitchen = Selectable(game, eType::KITCHEN);
    ASSERT_NE(kitchen, nullptr);
    game.Selection().ClickSelectController(*kitchen);
    game.Step(0.5);
    auto* crops = Find<quorvanta::CropPopup>(driver, "CropPopup");
    ASSERT_TRUE(crops && crops->isVisible());
    auto* first = crops->cropWidgets[0].Get();
    const std::string newKitchen = driver.Text("CropPopup/Panel/Crop1/UpgradeButton/Text");
    EXPECT_EQ(newKitchen, "150");
    // The widget object and the path have to mean the same row: price and level come from the
    // object, while the button and its text come from the path.
    EXPECT_EQ(BuyToTheTop(game, driver, *first, "CropPopup/Panel/Crop0"), 5);
    EXPECT_TRUE(driver.IsVisible("CropPopup/Panel/Crop0/Completed"));
    EXPECT_EQ(driver.Text("CropPopup/Panel/Crop1/UpgradeButton/Text"), newKitchen);
    // Widgets 0 to 3 have to be visible, and those past index 3 hidden.
    for (size_t i = 0; i < crops->cropWidgets.size(); ++i)
        EXPECT_EQ(driver.IsVisible("CropPopup/Panel/Crop" + std::to_string(i)), i < 4u)
            << "a widget for each of the farm's four kitchens";
    crops->Hide();
    game.Step(0.5);

    auto* hud = Find<quorvanta::MainMenu>(driver, "MainMenu");
    ASSERT_NE(hud, nullptr);
    hud->OnShippingDepotButtonClick(0);
    game.Step(0.5);
    auto* depot = Find<quorvanta::ShippingDepotPopup>(driver, "ShippingDepotPopup");
    ASSERT_TRUE(depot && depot->isVisible());
    // The truck tells what its next level adds, a robot what its next level carries (15 and 40 boxes a minute).
    EXPECT_EQ(driver.Text("ShippingDepotPopup/Panel/Truck/Built/NextLevel"), "Next level: +25/min");
    EXPECT_EQ(driver.Text("ShippingDepotPopup/Panel/Robots/Content/Cell 0/Built/NextLevel"), "Next level: 40/min");
    EXPECT_EQ(BuyToTheTop(game, driver, *depot->truckWidget.Get(), "ShippingDepotPopup/Panel/Truck"), 5);
    auto* robot = driver.Find("ShippingDepotPopup/Panel/Robots/Content/Cell 0");
    ASSERT_NE(robot, nullptr);
    // A robot's button sits under Offer, so the path goes one level deeper than the truck's, while
    // the price still comes from the cell's own component.
    EXPECT_EQ(BuyToTheTop(game, driver, *robot->GetComponent<quorvanta::VehicleCellView>(),
                          "ShippingDepotPopup/Panel/Robots/Content/Cell 0/Offer"),
              5);
    // The five purchases were counted from the buttons; these two lines check that the farm's
    // model arrived at the same levels.
    EXPECT_EQ(game.Farms().GetModel(0)->GetVehicleLevel(0), 5);
    EXPECT_EQ(game.Farms().GetModel(0)->GetTruckLevel(0), 5);
}

// In the MAX mode a research row says how many levels its button buys; a tier
// header says what its number counts.
TEST_F(ProductionScreensTest, TheMaxModeSaysHowManyLevelsItBuysAndATierWhatItStillNeeds) {
    GameStart game(server.baseUrl(), dataDir);
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.ReachGame()) << LogTail();
    game.Controller()->isDebugPaused = true;
    // The sum is 151, which covers three levels and leaves nothing for a fourth. Extra income
    // could raise the number the MAX mode offers, so the budget has to stay exact.
    game.Controller()->model->currentMoney = 25 + 45 + 81;  // Fast Robots' first three levels
    platform::UiTestDriver driver(game.engine());
    auto controller = game.boot().container().Resolve<presentation::MenuController>();
    // Both conditions are needed: no popup is on top before the offer appears either, so an empty
    // stack alone could end the wait too early and let the offer cover the button tapped next.
    ASSERT_TRUE(game.StepUntil([&] { return game.saleOfferCloseTaps > 0 && !controller->PeekTopPopup(); }, 10))
        << "the start-up offer of the sale has come and gone";
    ASSERT_TRUE(driver.Tap("MainMenu/BottomBar/Research")) << driver.lastError();
    game.Step(0.5);
    const std::string row = "ResearchPopup/Panel/Researches/Content/Cell 2";
    ASSERT_EQ(driver.Text(row + "/Name"), "Fast Robots");
    EXPECT_FALSE(driver.IsVisible(row + "/LevelsEarned")) << "one level at a time: nothing to say";
    ASSERT_TRUE(driver.Tap("ResearchPopup/Panel/ModeTabs/Mode1")) << driver.lastError();
    game.Step(0.2);
    EXPECT_EQ(driver.Text(row + "/UpgradeButton/Text"), "151");
    ASSERT_TRUE(driver.IsVisible(row + "/LevelsEarned"));
    EXPECT_EQ(driver.Text(row + "/LevelsEarned"), "+3 levels");
    EXPECT_FALSE(driver.IsVisible("ResearchPopup/Panel/Researches/Content/Cell 1/LevelsEarned"))
        << "growth waits for the manager: it buys nothing yet";
    ASSERT_TRUE(driver.Tap(row + "/UpgradeButton")) << driver.lastError();
    game.Step(0.2);
    // One tap bought all three levels, matching the +3 the row announced.
    EXPECT_EQ(driver.Text(row + "/LevelFrame/Level"), "3");

    auto* list = driver.Find("ResearchPopup/Panel/Researches")->GetComponent<platform::UiScrollList>();
    std::string tier;
    // The tier's position is not assumed: each of up to 30 rows is scrolled into place and its
    // cell, named by the same index, is checked for the Tier 2 header.
    for (int index = 0; index < 30 && tier.empty(); ++index) {
        list->JumpToDataIndex(index);
        game.Step(0.1);
        const std::string cell = "ResearchPopup/Panel/Researches/Content/Cell " + std::to_string(index);
        if (driver.IsVisible(cell + "/Tier") && driver.Text(cell + "/Tier") == "Tier 2") tier = cell;
    }
    ASSERT_FALSE(tier.empty());
    EXPECT_TRUE(driver.IsVisible(tier + "/Required/Missing"));
    EXPECT_EQ(driver.Text(tier + "/Required/Caption"), "more levels to unlock");
    const auto number = platform::RectTransform::ScreenRectOf(*driver.Find(tier + "/Required/Missing"));
    const auto caption = platform::RectTransform::ScreenRectOf(*driver.Find(tier + "/Required/Caption"));
    // Compares the number's right edge with the caption's left edge in screen coordinates; edges
    // that just touch still pass, an overlap does not.
    EXPECT_LE(number.max().x, caption.min().x) << "the number stands before its words";
}
