// The shop and the booster inventory of the shipped game, over the shipped
// scenes, the sandbox store and orchard-server on loopback: the HUD opens the
// shop on its packs tab with the store's prices; a pack is bought through the
// store and its gems fly to the counter, which unlocks; a booster is bought
// with gems ("Buy/InGame") into the inventory, where using it
// ("/User/ConsumeBoost") runs it after the running one, and the time machine
// pays the coming earnings at once and pulls the running booster's end earlier;
// the day's sale is bought from its popup and the rotation moves on; the
// start-up offer opens once a session.
#include <gtest/gtest.h>

#include "ShippedGame.h"
#include "data/INativeInAppSystem.h"
#include "game/model/GameDynamicModel.h"
#include "presentation/MenuProvider.h"
#include "game/IGameAccount.h"
#include "game/tasks/TaskCreateLocalSale.h"
#include "screens/hud/MainMenu.h"
#include "screens/hud/SaleButtonWidget.h"
#include "screens/shop/BoosterInventoryPopup.h"
#include "screens/shop/SalePopup.h"
#include "screens/shop/ShopPopup.h"
#include "server/account/UserModel.h"
#include "server/account/view/UserController.h"

namespace {

using quorvanta::BoosterInventoryPopup;
using quorvanta::BoosterItemWidget;
using quorvanta::BoosterShopWidget;
using quorvanta::ShopPopup;
using quorvanta::ShopWidget;
using Id = quorvanta::BoosterStaticModel::eBoosterId;

// Drives one running game for these tests. Its accessors look their object up again on every call
// and store nothing, so they stay usable after a menu is reopened or the game restarts, while a
// pointer a test kept from before may not.
class ShopGame : public apptest::GameStart {
public:
    using GameStart::GameStart;

    // The HUD alone is not enough: the price labels are compared with the store's texts, so the
    // wait also needs the native in-app system to report its products loaded. A system that is not
    // bound yet counts as not ready and the stepping goes on.
    bool ReachShop() {
        if (!Start() || !ReachGame()) return false;
        return StepUntil([this] {
            auto native = boot().container().TryResolve<corebase::INativeInAppSystem>();
            return native && native->areNativeInAppsLoaded() && Hud() && Hud()->isVisible();
        });
    }
    // Menus live in the current scene's container, not in the boot container that holds the
    // player's models, so this works once a scene with a menu provider runs.
    presentation::MenuProvider& Menus() { return *SceneContainer().Resolve<presentation::MenuProvider>(); }
    quorvanta::MainMenu* Hud() { return Menus().GetMenuNow<quorvanta::MainMenu>("MainMenu"); }
    // Presses a HUD button through its handler and steps until the named menu is visible. The
    // wait's outcome is not passed on: after a timeout the caller gets whatever the provider
    // holds, possibly null, so a test checks the pointer before using it.
    template <typename T>
    T* OpenFromHud(void (quorvanta::MainMenu::*button)(), const char* name) {
        (Hud()->*button)();
        StepUntil([&] {
            auto* menu = Menus().GetMenuNow<T>(name);
            return menu && menu->isVisible();
        });
        // Visibility comes first; these extra frames let the menu go on with its opening before a
        // test reads its labels or taps in it.
        Step(0.5);
        return Menus().GetMenuNow<T>(name);
    }
    ShopPopup* OpenShop() { return OpenFromHud<ShopPopup>(&quorvanta::MainMenu::OnShopButtonClick, ShopPopup::kMenuName); }
    BoosterInventoryPopup* OpenInventory() {
        return OpenFromHud<BoosterInventoryPopup>(&quorvanta::MainMenu::OnBoosterInventoryButtonClick,
                                                  BoosterInventoryPopup::kMenuName);
    }
    int Gems() { return SceneContainer().Resolve<server::UserController>()->GetResourceAmount("gems"); }
    quorvanta::GameDynamicModel& Dynamic() {
        return *boot().container().Resolve<quorvanta::GameDynamicModel>("localplayer");
    }
    // Zero stands both for a record with quantity 0 and for no record at all; a test that must
    // tell them apart asks for the item itself.
    int Held(const std::string& booster) {
        auto item = Dynamic().GetItemByTemplateId(booster);
        return item ? item->quantity : 0;
    }
    int Now() { return SceneContainer().Resolve<kernel::ITimeProvider>()->Time(); }
    quorvanta::GameModel& Model() { return *Controller()->model; }
};

// Finds the shop's widget for a booster. Widgets that are gone or have no model yet are skipped,
// and null means the booster is not on offer, which is what the first test expects for EVENT_100.
BoosterShopWidget* OfferOf(ShopPopup& shop, Id id) {
    for (auto& ref : shop.boosterShopWidgets)
        if (auto* w = ref.Get(); w && w->boosterStaticModel && w->boosterStaticModel->id == id) return w;
    return nullptr;
}

// The same search over the inventory. This list also has entries for boosters the player holds
// none of, so a widget found here does not mean the booster can be used; its use button tells
// that.
BoosterItemWidget* ItemOf(BoosterInventoryPopup& inventory, Id id) {
    for (auto& ref : inventory.itemWidgets())
        if (auto* w = ref.Get(); w && w->boosterStaticModel && w->boosterStaticModel->id == id) return w;
    return nullptr;
}

class ShippedShopTest : public apptest::ShippedGameTest {};

// Reads both tabs without buying anything. Exactly one of the two layout objects is active at a
// time, and that is how the test tells which tab is showing.
TEST_F(ShippedShopTest, TheShopListsThePacksWithStorePricesAndTheBoostersNotMeantForEvents) {
    ShopGame game(server.baseUrl(), dataDir);
    ASSERT_TRUE(game.ReachShop()) << LogTail();
    ShopPopup* shop = game.OpenShop();
    ASSERT_NE(shop, nullptr) << LogTail();
    ASSERT_TRUE(shop->isVisible());
    ASSERT_NE(shop->selectedTab(), nullptr);
    EXPECT_EQ(shop->selectedTab()->index, 0) << "opens on the packs tab";
    EXPECT_TRUE(shop->shopWidgetsLayoutObject->activeSelf());
    EXPECT_FALSE(shop->boosterShopWidgetsLayoutObject->activeSelf());
    std::vector<std::string> packs, prices;
    // Inactive widgets are passed over, since the list may hold more widgets than the shop
    // displays. The ids and prices are gathered in widget order, so the comparisons below also fix
    // the order of the packs.
    for (auto& ref : shop->shopWidgets)
        if (auto* w = ref.Get(); w && w->gameObject()->activeSelf()) {
            packs.push_back(w->inAppStaticModel->id);
            prices.push_back(w->priceLabel->text);
        }
    EXPECT_EQ(packs, (std::vector<std::string>{"GEMS_PACK_1", "GEMS_PACK_2"})) << "only packs of category 0";
    EXPECT_EQ(prices, (std::vector<std::string>{"€1.99", "€9.99"})) << "the store's display prices";
    // The indices follow the order just compared: 0 is GEMS_PACK_1 with 100 gems, 1 is GEMS_PACK_2
    // with 550.
    EXPECT_EQ(shop->shopWidgets[0]->amountLabel->text, "100");
    EXPECT_EQ(shop->shopWidgets[1]->amountLabel->text, "550");
    EXPECT_TRUE(shop->shopWidgets[1]->featuredFrame->gameObject()->activeSelf()) << "GEMS_PACK_2 is featured";
    EXPECT_EQ(shop->shopWidgets[1]->featuredLabel->text, "Best value");
    EXPECT_EQ(shop->ancientSeedsDescriptionLabel->text, "Ancient seeds from events add 10% each.");

    // Invoked through the button's click event, so the wiring from button to tab is tested along
    // with the switch itself.
    shop->tabButtons[1]->button->onClick.Invoke();
    game.Step(0.2);
    EXPECT_EQ(shop->selectedTab(), shop->tabButtons[1].Get());
    EXPECT_FALSE(shop->shopWidgetsLayoutObject->activeSelf());
    EXPECT_TRUE(shop->boosterShopWidgetsLayoutObject->activeSelf());
    EXPECT_EQ(shop->boosterWidgetsUsed(), 6) << "every booster but the event-only one";
    EXPECT_EQ(OfferOf(*shop, Id::EVENT_100), nullptr);
    EXPECT_EQ(shop->boltDescriptionLabel->text, "Bolts multiply your earnings, up to x56 all together!");
    BoosterShopWidget* bolt = OfferOf(*shop, Id::BOLT_2);
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(bolt->title->text, "Bolt x2");
    EXPECT_EQ(bolt->earningsLabel->text, "Earnings x2");
    EXPECT_EQ(bolt->durationLabel->text, "1 hour");
    // A multiplier shows its earnings and duration and hides the description; the time machine,
    // further down, shows a description and hides the earnings label.
    EXPECT_FALSE(bolt->descriptionLabel->gameObject()->activeSelf());
    EXPECT_EQ(bolt->purchaseButton->label->text, "20");
    BoosterShopWidget* machine = OfferOf(*shop, Id::TIME_MACHINE);
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->descriptionLabel->text, "Collect 2 hours of earnings at once");
    EXPECT_FALSE(machine->earningsLabel->gameObject()->activeSelf());
    // The starting balance is read instead of assumed, and the buttons are compared with the
    // prices 20 and 50. With 30 gems, for example, the bolt could be bought and the machine would
    // show its disabled button.
    const int gems = game.Gems();
    EXPECT_EQ(bolt->purchaseButton->gameObject()->activeSelf(), gems >= 20);
    EXPECT_EQ(machine->disabledPurchaseButton->gameObject()->activeSelf(), gems < 50);

    // Hidden from the boosters tab on purpose: reopening has to reset the selection, not keep the
    // last one.
    shop->Hide();
    game.Step(0.5);
    shop = game.OpenShop();
    EXPECT_EQ(shop->selectedTab()->index, 0) << "reopening selects the packs tab again";
    // Checked last so that it covers the whole run, start-up included. Comparing with an empty
    // list makes a failure print the offending lines.
    EXPECT_EQ(log.Lines(platform::LogLevel::Error), std::vector<std::string>{}) << LogTail(10);
}

TEST_F(ShippedShopTest, APackIsBoughtBoostersAreBoughtWithItsGemsAndUsedFromTheInventory) {
    // The end times below are compared for equality with sums such as now + 3600, which needs a
    // clock that does not run on while the frames are stepped.
    PinClocks();
    ShopGame game(server.baseUrl(), dataDir);
    ASSERT_TRUE(game.ReachShop()) << LogTail();
    ShopPopup* shop = game.OpenShop();
    ASSERT_NE(shop, nullptr);
    quorvanta::MainMenu* hud = game.Hud();
    EXPECT_FALSE(hud->boosterInventoryNotificationIcon->activeSelf())
        << "a new account holds items of other kinds but no booster: no badge";

    // A pack through the store: the counter is locked until the gems land.
    const int gems = game.Gems();
    // The lock is expected right after the tap, before any frame is stepped. The balance and the
    // lock are then awaited separately, and the label is read after the unlock, when the counter
    // may show the new amount.
    shop->shopWidgets[0]->OnButtonClick();
    EXPECT_TRUE(hud->isGemsLocked());
    ASSERT_TRUE(game.StepUntil([&] { return game.Gems() == gems + 100; }, 20)) << LogTail();
    ASSERT_TRUE(game.StepUntil([&] { return !hud->isGemsLocked(); }, 5)) << "the flying gems unlock the counter" << LogTail(40);
    EXPECT_EQ(hud->gemsLabel->text, std::to_string(gems + 100));

    // Boosters with gems: BOLT_2 twice, the time machine once.
    shop->tabButtons[1]->button->onClick.Invoke();
    game.Step(0.2);
    // Taps without stepping between them, so all taps fall into one frame, then waits until the
    // balance is lower by exactly one price. The price comes from the offer and the balance is
    // read anew per call, so calls can follow each other.
    auto buy = [&](Id id, int taps) {
        BoosterShopWidget* offer = OfferOf(*shop, id);
        const int before = game.Gems();
        for (int i = 0; i < taps; ++i) offer->OnButtonClick();
        return game.StepUntil([&] { return game.Gems() == before - offer->Price(); }, 10);
    };
    ASSERT_TRUE(buy(Id::BOLT_2, 2)) << LogTail();  // two taps in one frame: the second is dropped
    // A second charge would pass through the balance awaited above on its way down. Stepping on
    // and counting the requests is what shows that no second purchase followed.
    game.Step(0.5);
    EXPECT_EQ(RequestsOf("Buy/InGame"), 1) << "one purchase for two taps";
    // The popup may never have been created, so null counts as no error shown.
    auto* error = game.Menus().GetMenuNow<presentation::BasicMenu>("LabelPopup");
    EXPECT_FALSE(error && error->isVisible()) << "and no purchase error shown for the dropped tap";
    EXPECT_EQ(game.Held("BOLT_2"), 1);
    ASSERT_TRUE(buy(Id::BOLT_2, 1)) << LogTail();
    ASSERT_TRUE(buy(Id::TIME_MACHINE, 1)) << LogTail();
    game.Step(0.5);
    EXPECT_EQ(game.Held("BOLT_2"), 2);
    EXPECT_EQ(game.Held("TIME_MACHINE"), 1);
    EXPECT_TRUE(hud->boosterInventoryNotificationIcon->activeSelf()) << "the HUD's badge shows boosters are held";
    shop->Hide();
    game.Step(0.5);

    // BOLT_2 used twice: the second runs after the first.
    BoosterInventoryPopup* inventory = game.OpenInventory();
    ASSERT_NE(inventory, nullptr) << LogTail();
    EXPECT_EQ(inventory->itemWidgets().size(), 7u) << "every booster, the event one too";
    BoosterItemWidget* bolt = ItemOf(*inventory, Id::BOLT_2);
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(bolt->amountLabel->text, "x2");
    EXPECT_TRUE(bolt->useButton->gameObject()->activeSelf());
    EXPECT_FALSE(ItemOf(*inventory, Id::BOLT_4)->useButton->gameObject()->activeSelf()) << "none held";
    // Read before the tap, as the first use must end one hour, 3600 s, after this moment.
    const int now = game.Now();
    bolt->OnButtonClick();
    bolt->OnButtonClick();  // ignored while the first use is with the server
    // Without a running booster the end timestamp is not positive, so any value above zero means
    // the server's answer has been applied.
    ASSERT_TRUE(game.StepUntil([&] { return game.Model().GetBoosterEndTimestamp(Id::BOLT_2) > 0; }, 10)) << LogTail();
    EXPECT_EQ(game.Model().GetBoosterEndTimestamp(Id::BOLT_2), now + 3600);
    EXPECT_EQ(game.Held("BOLT_2"), 1) << "holding two, one is left and the record stays";
    game.Step(0.5);
    EXPECT_FALSE(inventory->isVisible()) << "using a booster closes the inventory";

    // The popup closed after the use, so it is opened again and the item widget looked up anew
    // before its label is read.
    inventory = game.OpenInventory();
    bolt = ItemOf(*inventory, Id::BOLT_2);
    EXPECT_EQ(bolt->amountLabel->text, "x1");
    bolt->OnButtonClick();
    // The first use already left a positive end time, so the wait asks for one beyond now + 3600.
    // The second hour is added to the first: now + 3600 + 3600 = now + 7200.
    ASSERT_TRUE(game.StepUntil([&] { return game.Model().GetBoosterEndTimestamp(Id::BOLT_2) > now + 3600; }, 10));
    EXPECT_EQ(game.Model().GetBoosterEndTimestamp(Id::BOLT_2), now + 7200) << "after the running one";
    // Asks for the record itself, because Held would return 0 for an empty record as well.
    EXPECT_EQ(game.Dynamic().GetItemByTemplateId("BOLT_2"), nullptr) << "the last one's record is removed";
    game.Step(0.5);

    // The time machine: two hours of earnings at once, the running bolt pulled two hours earlier.
    inventory = game.OpenInventory();
    BoosterItemWidget* machine = ItemOf(*inventory, Id::TIME_MACHINE);
    ASSERT_NE(machine, nullptr);
    // Both values are taken before the use, which moves the bolt's end. At this point BOLT_2 runs
    // until now + 7200, so the whole two-hour span is calculated with its multiplier.
    const double money = game.Money();
    const double expected = game.Farms().CalculateMoneyEarned(game.Now(), game.Now() + 7200);
    machine->OnButtonClick();
    ASSERT_TRUE(game.StepUntil([&] { return game.Held("TIME_MACHINE") == 0; }, 10)) << LogTail();
    // A lower bound with one percent of slack: rounding does not fail the test, nor does income
    // that arrives while the frames are stepped.
    EXPECT_GE(game.Money(), money + expected * 0.99);
    // The two hours skipped are exactly what the bolt had left, so its end falls back to now.
    EXPECT_EQ(game.Model().GetBoosterEndTimestamp(Id::BOLT_2), now + 7200 - 7200);
    EXPECT_EQ(game.Model().GetBoosterEndTimestamp(Id::TIME_MACHINE), -1) << "no end time of its own";
    ASSERT_TRUE(game.StepUntil([&] {
        auto* screen = game.Menus().GetMenuNow<presentation::BasicMenu>("TimeMachineLoadingScreen");
        return screen && screen->isVisible();
    }, 2)) << "the time machine's screen shows";
    // Two uses of the bolt and one of the time machine make three.
    EXPECT_EQ(RequestsOf("User/ConsumeBoost"), 3) << "the tap while busy sent nothing";
}

// The day's sale of the local rotation, offered by a HUD sale button: its
// popup shows the pack's gems, the store's price and the countdown; bought
// through "Sales/Purchase", it leaves the player's sales and the rotation
// moves on to the next sale, starting at the next day's midnight.
TEST_F(ShippedShopTest, TheDaysSaleIsBoughtFromItsPopupAndTheRotationMovesOn) {
    // The countdown text is rebuilt below from the same clock, and the next midnight is calculated
    // from it, so time must stand still between the popup's reading and the test's.
    PinClocks();
    ShopGame game(server.baseUrl(), dataDir);
    ASSERT_TRUE(game.ReachShop()) << LogTail();
    quorvanta::MainMenu* hud = game.Hud();
    // Asks the HUD for the sale buttons directly instead of waiting for it to look by itself.
    hud->CheckSale();
    game.Step(0.5);
    ASSERT_FALSE(hud->saleButtonWidgets.empty());
    quorvanta::SaleButtonWidget* button = hud->saleButtonWidgets[0].Get();
    ASSERT_TRUE(button && button->gameObject()->activeSelf() && button->saleDynamicModel) << LogTail();
    // Kept because the sale's id is needed after the purchase, when the player's sales no longer
    // contain it and the button may have moved on.
    auto sale = button->saleDynamicModel;
    auto preferences = game.boot().container().Resolve<quorvanta::IGamePreferences>();
    // The index before the purchase, -1 if none was stored. The expected successor wraps round: -1
    // gives 0, 0 gives 1 and 2 gives 0 again.
    const int index = preferences->GetInt(quorvanta::TaskCreateLocalSale::KEY_LAST_SALE_INDEX, -1);
    button->OnButtonClick();
    ASSERT_TRUE(game.StepUntil([&] {
        auto* popup = game.Menus().GetMenuNow<quorvanta::SalePopup>(quorvanta::SalePopup::kMenuName);
        return popup && popup->isVisible();
    }, 5)) << LogTail();
    auto* popup = game.Menus().GetMenuNow<quorvanta::SalePopup>(quorvanta::SalePopup::kMenuName);
    EXPECT_EQ(popup->gemsLabel->text, "+ 300 gems");
    EXPECT_EQ(popup->buyButton->label->text, "€4.99");
    EXPECT_EQ(popup->timeLeftLabel->text, quorvanta::SalePopup::TimeLeftText(sale->end_time - game.Now()));
    ASSERT_NE(popup->localTierSale(), nullptr);
    EXPECT_EQ(popup->localTierSale()->id, sale->id) << "the day's offer is the rotation's";

    const int gems = game.Gems();
    popup->OnBuyButtonClick();
    EXPECT_TRUE(hud->isGemsLocked());
    ASSERT_TRUE(game.StepUntil([&] { return game.Gems() == gems + 300; }, 20)) << LogTail();
    // Two things have to end, in either order: the popup closes itself after the purchase and the
    // gem counter is released.
    ASSERT_TRUE(game.StepUntil([&] { return !popup->isVisible() && !hud->isGemsLocked(); }, 5)) << LogTail();
    EXPECT_EQ(game.Dynamic().GetSale(sale->id), nullptr) << "the bought sale leaves the player's sales";
    const int count = 3;  // QEVS_SALE_TIER_2
    EXPECT_EQ(preferences->GetInt(quorvanta::TaskCreateLocalSale::KEY_LAST_SALE_INDEX, -1), (index + 1) % count);
    // Whole days since the epoch plus one, turned back into seconds. Any time on 2027-01-15 gives
    // 2027-01-16 00:00 UTC, and an exact midnight gives the following one, not itself.
    const int nextDay = (game.Now() / 86400 + 1) * 86400;
    EXPECT_EQ(preferences->GetInt(quorvanta::TaskCreateLocalSale::KEY_LAST_SALE_START_DATE, -1), nextDay)
        << "the next offer starts at the next day's midnight";
    EXPECT_EQ(RequestsOf("Sales/Purchase"), 1);
}

}  // namespace

namespace {

// Searches the engine's live objects, so it needs no request to the menu provider for the popup.
// Hidden popups do not count: null means that no offer is on screen at this moment.
quorvanta::SalePopup* OpenSaleOffer(ShopGame& game) {
    auto popups = game.engine().FindObjectsOfType<quorvanta::SalePopup>();
    for (auto* popup : popups)
        if (popup->isVisible()) return popup;
    return nullptr;
}

// The start-up offer: once the HUD runs, the day's sale opens over it by
// itself, once in a session; the player closes it with its close button and
// the session goes on without it (the HUD shown again after the shop brings
// it back no more); a restart logs in again, a new session, which offers it
// again.
TEST_F(ShippedShopTest, TheStartUpOfferOpensOncePerSessionAndNotAgain) {
    PinClocks();
    ShopGame game(server.baseUrl(), dataDir);
    // Must be set before the start-up is driven, so that the offer is left open for the test to
    // find and close.
    game.closeSaleOffer = false;
    ASSERT_TRUE(game.ReachShop()) << LogTail();
    quorvanta::SalePopup* popup = nullptr;
    // The predicate stores what it finds, so popup is set when the wait succeeds.
    ASSERT_TRUE(game.StepUntil([&] { return (popup = OpenSaleOffer(game)) != nullptr; }, 5)) << LogTail();
    ASSERT_NE(popup->saleDynamicModel, nullptr);
    EXPECT_NE(game.Dynamic().GetSale(popup->saleDynamicModel->id), nullptr) << "one of the player's sales";
    // The offer must be running now: the start may equal the current time, the end must lie after
    // it.
    EXPECT_LE(popup->saleDynamicModel->start_time, game.Now());
    EXPECT_GT(popup->saleDynamicModel->end_time, game.Now());
    EXPECT_TRUE(game.Hud()->isVisible()) << "over the HUD";
    // The flag sits on the account model and is already set while the offer is still open, not
    // first when it is closed.
    auto account = game.boot().container().Resolve<server::UserModel>("localplayer");
    EXPECT_TRUE(account->wasSaleShownThisSession);

    // Taps the button found by its path in the popup, so the test depends on the names in the
    // shipped scene as well as on the close handler.
    ASSERT_TRUE(apptest::GameStart::TapOn(popup->gameObject()->FindChild("Panel/CloseButton")));
    game.Step(0.5);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(log.Count(platform::LogLevel::Info, "#Sale# the start-up offer shows"), 1u);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "#Sale# the start-up offer closed"));

    ShopPopup* shop = game.OpenShop();
    ASSERT_TRUE(shop && shop->isVisible());
    shop->OnNativeBackButtonClick();
    // An absence can only be shown by giving the offer time to appear: ten seconds here, twice
    // what the first opening was allowed.
    game.Step(10);
    EXPECT_TRUE(game.Hud()->isVisible());
    EXPECT_EQ(OpenSaleOffer(game), nullptr) << "not again in this session";
    EXPECT_EQ(log.Count(platform::LogLevel::Info, "#Sale# the start-up offer shows"), 1u);

    // From here on the popup, shop and account pointers belong to the run that ended and are not
    // used again. The longer limit covers a whole start-up with its login.
    game.Restart();
    ASSERT_TRUE(game.StepUntil([&] { return OpenSaleOffer(game) != nullptr; }, 30)) << LogTail();
    // The log is kept across the restart, so the count adds up: one showing in the first session
    // and one in the second.
    EXPECT_EQ(log.Count(platform::LogLevel::Info, "#Sale# the start-up offer shows"), 2u) << "the next session's";
}

}  // namespace
