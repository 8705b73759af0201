// The shop's menu scene ("Shop") over a running game: the price rules of a
// pack, the lists the shop fills (offline, categories, event-only boosters),
// a pack with ancient seeds whose flying gems wait 11 seconds and die with
// the widget, and the booster runs a confirmed use writes into the game model.
#include "screens/shop/BoosterInventoryPopup.h"
#include "screens/shop/ShopDialogs.h"
#include "screens/shop/ShopPopup.h"

#include "ScreensFixture.h"
#include "platform/text/TestLocalization.h"
#include "server/account/UserModel.h"
#include "server/calls/StoreCalls.h"

namespace {

using namespace screenstest;
using Id = BoosterStaticModel::eBoosterId;

TEST(ShopPriceText, TheFirstRuleThatAppliesNamesThePrice) {
    struct Case {
        shop::StorePrice price;
        std::string expected;
    };
    // The order of the rules matters, as several can fit one price. Either flag being false leads
    // to the pseudo-price 7 even though a display price is present, a price of 0 wins over
    // "€0.00", and the store's own symbol wins over "$1.50", with 1.5 printed without a trailing
    // zero.
    const Case cases[] = {
        {{false, true, 1.99f, "", "€1.99"}, "$ 7"},       // the catalogue is not loaded
        {{true, false, 1.99f, "", "€1.99"}, "$ 7"},       // the store does not list the pack
        {{true, true, 0.0f, "", "€0.00"}, "FREE"},        // a price of 0
        {{true, true, 1.99f, "", "€1.99"}, "€1.99"},      // the store's display price
        {{true, true, 1.5f, "US$", "$1.50"}, "US$ 1.5"},  // a symbol of the store's own
    };
    for (const Case& c : cases) EXPECT_EQ(shop::PriceText(c.price, 7, "FREE"), c.expected);
}

// The constructor fills the static data before a test opens the shop, so the lists are built from
// these three packs. They differ in category and seeds, which are the two things the tests tell
// them apart by.
class ShopScreensTest : public ScreensFixture {
protected:
    ShopScreensTest() {
        // The first entry fixes the tuple type, which the plain braced entries after it then take.
        for (auto [id, category, seeds] : {std::tuple{"PACK_A", 0, 0}, {"PACK_SALE", 1, 0}, {"PACK_SEEDS", 0, 5}}) {
            auto pack = std::make_shared<corebase::InAppStaticModel>();
            pack->id = id;
            pack->sku = std::string("sku.") + id;
            pack->pseudoprice = 3;
            pack->resource1 = "gems";
            pack->amount1 = 1200;
            // A pack without seeds gets "-" as its second resource and an amount of 0, and its
            // seeds label is expected to be hidden.
            pack->resource2 = seeds ? "ancient_seeds" : "-";
            pack->amount2 = seeds;
            pack->category_id = category;
            data.inApps.insert_or_assign(id, pack);
        }
        // One booster is marked event-only so that the listing test has something to leave out.
        data.boosters.at("EVENT_100")->event_only = true;
    }
    // The account and the game binding come before the menus are loaded, and one frame runs after
    // Show before the caller reads the widgets. State that should shape the lists, such as the
    // offline flag, is set before this call.
    ShopPopup& OpenShop() {
        MakeAccount(30);
        BindGame();
        LoadMenus("Shop");
        auto* popup = Menu<ShopPopup>("ShopPopup");
        EXPECT_NE(popup, nullptr);
        popup->Show();
        Step();
        return *popup;
    }
    // Returns the pack ids in widget order. Hidden widgets are skipped before their model is read,
    // since the shop has more widgets than packs and the spare ones are switched off.
    static std::vector<std::string> Listed(const ShopPopup& shop) {
        std::vector<std::string> ids;
        for (auto& ref : shop.shopWidgets)
            if (auto* w = ref.Get(); w && w->gameObject()->activeSelf()) ids.push_back(w->inAppStaticModel->id);
        return ids;
    }
    platform::TestLocalization texts;
    // Declared after texts, so the scope opens once the texts exist and closes before they are
    // destroyed.
    platform::LocalizationService::Scope useTexts{texts};
};

TEST_F(ShopScreensTest, OnlyPacksOfCategoryZeroAndBoostersOutsideEventsAreListedWithPseudoPrices) {
    ShopPopup& shop = OpenShop();
    // PACK_SALE is missing because its category is 1, which moves PACK_SEEDS up to widget 1 and
    // leaves widget 2 without a pack.
    EXPECT_EQ(Listed(shop), (std::vector<std::string>{"PACK_A", "PACK_SEEDS"}));
    EXPECT_EQ(shop.shopWidgets[0]->priceLabel->text, "$ 3") << "no store catalogue: the pseudo-price";
    EXPECT_EQ(shop.shopWidgets[0]->amountLabel->text, "1,200");
    EXPECT_FALSE(shop.shopWidgets[0]->ancientSeedsLabel->gameObject()->activeSelf());
    EXPECT_TRUE(shop.shopWidgets[1]->ancientSeedsLabel->gameObject()->activeSelf());
    EXPECT_FALSE(shop.shopWidgets[2]->gameObject()->activeSelf()) << "the widgets left over hide";
    EXPECT_EQ(shop.boosterWidgetsUsed(), 6);
    // Booster widgets without a model are unused and are passed over.
    for (auto& ref : shop.boosterShopWidgets)
        if (auto* w = ref.Get(); w && w->boosterStaticModel) {
            EXPECT_NE(w->boosterStaticModel->id, Id::EVENT_100);
        }
    EXPECT_FALSE(shop.requiresOnlineLabel->gameObject()->activeSelf());
}

TEST_F(ShopScreensTest, OfflineOnlyTheLabelAskingForAConnectionShows) {
    // Set before the shop opens, so its very first filling already happens offline.
    account->isOffline = true;
    ShopPopup& shop = OpenShop();
    EXPECT_TRUE(shop.requiresOnlineLabel->gameObject()->activeSelf());
    EXPECT_FALSE(shop.shopWidgetsLayoutObject->activeSelf());
    EXPECT_FALSE(shop.boosterShopWidgetsLayoutObject->activeSelf());
}

TEST_F(ShopScreensTest, APackWithAncientSeedsRunsItsPurchaseCallbackElevenSecondsLaterUnlessTheWidgetGoes) {
    ShopPopup& shop = OpenShop();
    ShopWidget* seeds = shop.shopWidgets[1].Get();
    ASSERT_EQ(seeds->inAppStaticModel->id, "PACK_SEEDS");
    int purchases = 0;
    // Counts the runs of the callback, so a second or a missing payout would show as a wrong
    // number.
    seeds->SetPurchaseCallback([&] { ++purchases; });
    server::CallInApp bought;
    bought.result = 1;
    // The finished purchase is handed straight to the widget, so no store takes part in the test.
    seeds->OnInAppPurchaseFinished(bought);
    EXPECT_TRUE(seeds->isWaitingForSeeds());
    // The callback must come after step 630 and by step 690. At 60 steps a second, 11 seconds are
    // 660 steps, which lies in the middle of that window.
    Step(630);
    EXPECT_EQ(purchases, 0);
    Step(60);
    EXPECT_EQ(purchases, 1) << "11 seconds after the purchase";

    // The second purchase is cut off after 120 steps by Hide. The 720 steps that follow bring the
    // total to 840, well past the 690 by which the first one had paid, so a count still at 1 shows
    // the wait was cancelled and not just late.
    seeds->OnInAppPurchaseFinished(bought);
    Step(120);
    seeds->Hide();
    Step(720);
    EXPECT_EQ(purchases, 1) << "the delayed step died with the widget";
    EXPECT_FALSE(seeds->isWaitingForSeeds());
}

class BoosterRunTest : public ScreensFixture {
protected:
    void SetUp() override {
        Start({TestSaveFarm({0}, {0}, {0})});
        game->isDebugPaused = true;
        BindGame();
        // The item widget is made alone in its own scene and injected by hand, because
        // ApplyBooster can be tested without the inventory popup around it.
        widget = engine.CreateScene("Items")->CreateRoot("Item")->AddComponent<BoosterItemWidget>();
        widget->Inject(*container);
    }
    // Works on a copy, so the duration chosen by a test does not change the shared static data.
    BoosterStaticModel Booster(Id id, int duration) {
        BoosterStaticModel b = *data.GetBooster(id);
        b.duration = duration;
        return b;
    }
    BoosterItemWidget* widget = nullptr;
};

TEST_F(BoosterRunTest, AnEarningsBoosterRunsAfterTheRunningOneOrFromNow) {
    const int now = clock.now;
    widget->ApplyBooster(Booster(Id::BOLT_2, 600));
    EXPECT_EQ(Model().GetBoosterEndTimestamp(Id::BOLT_2), now + 600) << "never ran: starts now";
    widget->ApplyBooster(Booster(Id::BOLT_2, 600));
    EXPECT_EQ(Model().GetBoosterEndTimestamp(Id::BOLT_2), now + 1200) << "running: after its end";
    // An end that has passed must not be extended: counting from it would give now + 550 instead
    // of now + 600.
    SetBoosterEnd(Id::BOLT_4, now - 50);
    widget->ApplyBooster(Booster(Id::BOLT_4, 600));
    EXPECT_EQ(Model().GetBoosterEndTimestamp(Id::BOLT_4), now + 600) << "ended: from now";
}

TEST_F(BoosterRunTest, TheTimeMachinePaysItsDurationsEarningsAndPullsRunningEndsEarlier) {
    const int now = clock.now;
    SetBoosterEnd(Id::BOLT_4, now + 100);
    SetBoosterEnd(Id::BOLT_2, now - 10);
    Model().finishVideoPowerUpTimestamp = now + 5000;
    const double money = Model().currentMoney;
    // Worked out before the booster is applied, because applying it changes both the money and the
    // end times.
    const double earned = farmSystem.CalculateMoneyEarned(now, now + 3600);
    widget->ApplyBooster(Booster(Id::TIME_MACHINE, 3600));
    EXPECT_DOUBLE_EQ(Model().currentMoney, money + earned);
    // The end moves from now + 100 to now - 3500, which is in the past, so the booster is over.
    EXPECT_EQ(Model().GetBoosterEndTimestamp(Id::BOLT_4), now + 100 - 3600) << "ends at once";
    EXPECT_EQ(Model().GetBoosterEndTimestamp(Id::BOLT_2), now - 10) << "an ended booster stays as it was";
    // The video power-up is moved back by the same 3600 seconds but keeps 1400 of its 5000.
    EXPECT_EQ(Model().finishVideoPowerUpTimestamp, now + 5000 - 3600);
    EXPECT_EQ(Model().GetBoosterEndTimestamp(Id::TIME_MACHINE), -1) << "no end time of its own";
}

}  // namespace
