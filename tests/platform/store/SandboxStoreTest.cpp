/*
 * Runs the sandbox store through simulated frames and compares what its listener heard with the
 * expected words. Make builds a store, initialises it with the shared listener and steps past the
 * answer delay. Outside a window, purchases, restores and repeated initialisations are also
 * answered later, so the tests wait again before they read `answers`. What the listener returns
 * for a purchase decides whether its transaction stays open. The receipt test calls the signing
 * and verifying functions directly, without a store.
 */
#include "platform/store/SandboxStore.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "platform/scene/GameObject.h"
#include "platform/store/SandboxReceipt.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace {

using platform::SandboxReceipt;
using platform::SandboxStore;
using platform::SandboxStoreSettings;

// Writes what the store answers as words; leaves each transaction pending unless `complete`.
struct Answers : platform::IStoreListener {
    std::vector<std::string> heard;
    // Handed back by ProcessPurchase. False leaves the transaction open, so a later initialisation
    // or restore offers it again; true closes it.
    bool complete = false;
    void OnInitialized() override { heard.push_back("initialized"); }
    void OnInitializeFailed(platform::StoreInitFailure r) override {
        heard.push_back(std::string("init failed ") + platform::StoreInitFailureName(r));
    }
    bool ProcessPurchase(const platform::StoreProduct& p) override {
        heard.push_back("bought " + p.id);
        return complete;
    }
    void OnPurchaseFailed(const platform::StoreProduct& p, platform::StorePurchaseFailure r) override {
        heard.push_back("failed " + p.id + " " + platform::StorePurchaseFailureName(r));
    }
};

constexpr const char* kKey = "test-receipt-key";

class SandboxStoreTest : public testsupport::EngineFixture {
protected:
    SandboxStoreTest() { engine.CreateScene("Game"); engine.SetActiveScene(engine.GetSceneByName("Game")); }
    // Turns seconds into whole frames at 60 a second, rounded to the nearest. 0.6 gives 36.5, cut
    // to 36 frames, which is past the 0.5 s (30 frames) that the settings use as the answer delay.
    void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
    // "gems" is priced here and also asked for by Make. "unused" is priced but not in Make's
    // catalogue, so the offer test can see it left out.
    static SandboxStoreSettings Settings() {
        return SandboxStoreSettings::FromJson(
            {{"answerSeconds", 0.5},
             {"receiptKey", kKey},
             {"products",
              {{"gems", {{"price", "€1.99"}, {"priceValue", 1.99}, {"currencyCode", "EUR"}, {"title", "Gems"}}},
               {"unused", {{"price", "€5"}}}}}});
    }
    // The catalogue's "unpriced" has no price in the settings, the opposite case to "unused". The
    // wait lets the initialisation answer arrive, so `answers` already holds it on return. The
    // store is given the address of a fixture member, which outlives a store held in the test
    // body.
    std::unique_ptr<SandboxStore> Make(SandboxStoreSettings s = Settings(), bool window = false) {
        auto store = std::make_unique<SandboxStore>(engine, std::move(s), window);
        store->Initialize(&answers, {{"gems", platform::StoreProductType::Consumable}, {"unpriced"}});
        Seconds(0.6);
        return store;
    }
    Answers answers;
};

}  // namespace

TEST_F(SandboxStoreTest, AReceiptVerifiesOnlyUnderItsKeyAndUnchanged) {
    const std::string data = SandboxReceipt::PurchaseData({"SBX-1", "gems", 5});
    const std::string signature = SandboxReceipt::Sign(kKey, data);
    auto purchase = SandboxReceipt::Verify(kKey, data, signature);
    ASSERT_TRUE(purchase);
    EXPECT_EQ(purchase->orderId, "SBX-1");
    EXPECT_EQ(purchase->productId, "gems");
    EXPECT_EQ(purchase->purchaseTimeMs, 5);
    // The swap keeps the length and the shape of the text and keeps the old signature, so the
    // refusal comes from the signature no longer matching.
    std::string tampered = data;
    tampered.replace(tampered.find("gems"), 4, "gold");
    EXPECT_FALSE(SandboxReceipt::Verify(kKey, tampered, signature)) << "changed data";
    EXPECT_FALSE(SandboxReceipt::Verify("another key", data, signature));
    EXPECT_FALSE(SandboxReceipt::Verify("", data, SandboxReceipt::Sign("", data))) << "no key verifies nothing";
    // This text is correctly signed, so here it is the content that is refused.
    EXPECT_FALSE(SandboxReceipt::Verify(kKey, "[]", SandboxReceipt::Sign(kKey, "[]"))) << "not purchase data";
    // The whole receipt carries both in its payload.
    auto receipt = nlohmann::ordered_json::parse(SandboxReceipt::Make(kKey, {"SBX-2", "gems", 0}));
    // The payload is JSON text held in a string and needs a second parse. Its "json" entry is
    // passed on exactly as it stands, because the signature covers those characters.
    auto payload = nlohmann::ordered_json::parse(receipt["Payload"].get<std::string>());
    EXPECT_TRUE(SandboxReceipt::Verify(kKey, payload["json"], payload["signature"]));
}

TEST_F(SandboxStoreTest, OffersThePricedProductsOfTheCatalogueAndAnswersTheScriptThenItsSetting) {
    auto store = Make();
    EXPECT_EQ(answers.heard, std::vector<std::string>{"initialized"});
    ASSERT_EQ(store->Products().size(), 1u) << "unpriced and uncatalogued products are not offered";
    EXPECT_EQ(store->Product("gems")->localizedPriceString, "€1.99");
    EXPECT_FLOAT_EQ(static_cast<float>(store->Product("gems")->localizedPrice), 1.99f);

    // Each purchase uses up one entry. The four rounds give a cancel, a purchase that still
    // reaches the listener as bought, a failure as Unknown for the word that is no result, and
    // then, with the script empty, the result from the settings.
    store->Script({"UserCancelled", "NoPayload", "not a result"});
    // Waiting inside the loop keeps the purchases apart; one started while another runs is
    // refused. The purchase left open in the second round does not block the third.
    for (int i = 0; i < 4; ++i) {
        store->InitiatePurchase("gems");
        Seconds(0.6);
    }
    EXPECT_EQ(answers.heard, (std::vector<std::string>{"initialized", "failed gems UserCancelled", "bought gems",
                                                       "failed gems Unknown", "bought gems"}));
    const auto* product = store->Product("gems");
    auto receipt = nlohmann::ordered_json::parse(product->receipt);
    ASSERT_TRUE(receipt.contains("Payload")) << "the setting's Success";
    EXPECT_EQ(receipt["TransactionID"], product->transactionId);
    // Bought in the second and the fourth round and completed in neither, yet listed once.
    EXPECT_EQ(store->pending(), std::vector<std::string>{"gems"}) << "left pending by the listener";

    // A product that is not offered is still answered through the listener, under the id that was
    // asked for.
    store->InitiatePurchase("nothing");
    Seconds(0.6);
    EXPECT_EQ(answers.heard.back(), "failed nothing ProductUnavailable");
}

TEST_F(SandboxStoreTest, APendingTransactionIsOfferedAgainAtTheNextInitialisationUntilConfirmed) {
    auto store = Make();
    store->InitiatePurchase("gems");
    // The refusal of this second request is heard before the first one's success, and does not
    // disturb it.
    store->InitiatePurchase("gems");  // while one runs
    Seconds(0.6);
    EXPECT_EQ(answers.heard, (std::vector<std::string>{"initialized", "failed gems ExistingPurchasePending",
                                                       "bought gems"}));
    answers.heard.clear();
    // Initialising again does not close the open purchase: it is offered after "initialized", and
    // would be once more next time. Only after ConfirmPendingPurchase does the third
    // initialisation bring nothing else.
    store->Initialize(&answers, {{"gems"}});
    Seconds(0.6);
    EXPECT_EQ(answers.heard, (std::vector<std::string>{"initialized", "bought gems"}));
    store->ConfirmPendingPurchase("gems");
    answers.heard.clear();
    store->Initialize(&answers, {{"gems"}});
    Seconds(0.6);
    EXPECT_EQ(answers.heard, std::vector<std::string>{"initialized"});
}

TEST_F(SandboxStoreTest, ARestoreOffersTheOpenTransactionsAgainAndSaysWhetherTheStoreAnswered) {
    // The callback keeps a reference to this vector, so it has to outlive the calls made by both
    // stores.
    std::vector<bool> done;
    auto record = [&done](bool answered) { done.push_back(answered); };
    SandboxStore early(engine, Settings(), false);
    early.RestoreTransactions(record);  // never initialised
    Seconds(0.6);
    EXPECT_EQ(done, std::vector<bool>{false});

    auto store = Make();
    // True says that the store answered, not that something was restored: no transaction is open
    // yet.
    store->RestoreTransactions(record);
    Seconds(0.6);
    EXPECT_EQ(done, (std::vector<bool>{false, true}));
    EXPECT_EQ(answers.heard, std::vector<std::string>{"initialized"}) << "nothing open";
    store->InitiatePurchase("gems");
    Seconds(0.6);
    answers.heard.clear();
    store->RestoreTransactions(record);
    Seconds(0.6);
    EXPECT_EQ(answers.heard, std::vector<std::string>{"bought gems"}) << "the open transaction again";
    // The listener now returns true when the restore offers the purchase, which closes it without
    // a call to ConfirmPendingPurchase.
    answers.complete = true;
    store->RestoreTransactions(record);
    Seconds(0.6);
    EXPECT_TRUE(store->pending().empty()) << "completed by the listener";
}

TEST_F(SandboxStoreTest, AStoreThatCannotInitialiseSaysWhyAndEveryPurchaseIsUnavailable) {
    auto settings = Settings();
    settings.initFailure = platform::StoreInitFailure::AppNotKnown;
    auto store = Make(settings);
    EXPECT_EQ(answers.heard, std::vector<std::string>{"init failed AppNotKnown"});
    // The reason is PurchasingUnavailable rather than ProductUnavailable, although "gems" has a
    // price: the failed initialisation decides.
    store->InitiatePurchase("gems");
    Seconds(0.6);
    EXPECT_EQ(answers.heard.back(), "failed gems PurchasingUnavailable");

    // Unknown words for two settings, text for a number and a number for an object. None of them
    // throws: parsing falls back to no forced failure, "Success" and 0.5 s.
    auto parsed = SandboxStoreSettings::FromJson(
        {{"initFailure", "Sunspots"}, {"headlessResult", "Maybe"}, {"answerSeconds", "soon"}, {"products", 3}});
    EXPECT_FALSE(parsed.initFailure);
    EXPECT_EQ(parsed.headlessResult, "Success");
    EXPECT_DOUBLE_EQ(parsed.answerSeconds, 0.5);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "\"headlessResult\" Maybe is no purchase result"));
}

TEST_F(SandboxStoreTest, InAWindowThePlayerConfirmsOrCancelsThePurchase) {
    // With the window flag set, a purchase waits for a button. The screen exists one frame after
    // the request and is gone one frame after the click, with the answer already heard, so single
    // steps replace the 0.6 s waits.
    auto store = Make(Settings(), true);
    for (const char* choice : {"Buy", "Cancel"}) {
        store->InitiatePurchase("gems");
        Step();
        platform::GameObject* screen = store->screen();
        ASSERT_NE(screen, nullptr);
        EXPECT_FLOAT_EQ(screen->GetComponent<platform::Image>()->color.a, 1) << "nothing of the game shows through";
        platform::GameObject* button = screen->FindChild(choice);
        ASSERT_NE(button, nullptr) << choice;
        button->GetComponent<platform::Button>()->Click();
        Step();
        EXPECT_EQ(store->screen(), nullptr);
    }
    EXPECT_EQ(answers.heard,
              (std::vector<std::string>{"initialized", "bought gems", "failed gems UserCancelled"}));
}
