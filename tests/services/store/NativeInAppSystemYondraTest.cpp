/*
 * Runs the purchase layer against the engine's sandbox store and checks what reaches the caller
 * and the analytics. Open sets up a store and starts the layer, Buy scripts the store's answers
 * and collects the callback's results, and Steps turns the recorded design events into short
 * texts. Answers arrive only as engine time passes, so a test must step the engine between a
 * request and its check.
 */
#include "services/store/NativeInAppSystemYondra.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RecordingAnalytics.h"
#include "TestSupport.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/store/SandboxStore.h"
#include "server/calls/ICallGeoIp.h"

namespace {

using corebase::PURCHASE_RESULT;
using services::NativeInAppSystemYondra;
constexpr const char* kSku = "com.orchard.gems_1";  // of the shipped product catalogue

// Localize calls neither callback, so the country has to be in result before the layer reads it.
struct FixedGeoIp : server::ICallGeoIp {
    server::GeoIpResult result;
    const server::GeoIpResult& geoData() const override { return result; }
    void Localize(OnAnswer, OnFailure) override {}
};

class NativeInAppSystemYondraTest : public testsupport::EngineFixture {
protected:
    NativeInAppSystemYondraTest() {
        engine.CreateScene("Game");
        // The scene must be active before the next line asks for the active scene.
        engine.SetActiveScene(engine.GetSceneByName("Game"));
        object = engine.GetActiveScene()->CreateRoot("Store");
        layer = object->AddComponent<NativeInAppSystemYondra>();
        layer->analyticsProvider = analytics;
    }
    // Turns seconds into frames at 60 a second. The added 0.5 rounds to the nearest frame: 0.2 s
    // gives 12.5, cut to 12 frames.
    void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
    // Takes the settings by value and fills in the shared ones, while fields such as initFailure
    // stay as the test set them. The store is handed over before Initialize, and the 0.2 s wait
    // outlasts the 0.1 s answer time.
    void Open(platform::SandboxStoreSettings settings) {
        settings.answerSeconds = 0.1;
        settings.receiptKey = "k";
        settings.products[kSku] = {"€1.99", "EUR", "Gems", "", 1.99};
        store = std::make_shared<platform::SandboxStore>(engine, settings, false);
        layer->store = store;
        layer->Initialize();
        Seconds(0.2);
    }
    // Buys, waits for the answer; the results the callback got.
    std::vector<PURCHASE_RESULT> Buy(std::vector<std::string> script) {
        store->Script(std::move(script));
        std::vector<PURCHASE_RESULT> results;
        layer->Purchase(kSku, [&](PURCHASE_RESULT r) { results.push_back(r); });
        // Long enough for two tries at 0.1 s each. The callback holds a reference to the local
        // results, so the answer has to come before this method returns.
        Seconds(0.5);
        return results;
    }
    // Names each event by its last category and adds the tries parameter where there is one:
    // category "Try" with tries "1" becomes "Try 1".
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        for (const auto& d : analytics->designs) {
            std::string step = d.Categories->back();
            if (d.Parameters && d.Parameters->count("tries")) step += " " + d.Parameters->at("tries");
            steps.push_back(step);
        }
        return steps;
    }

    std::shared_ptr<testsupport::RecordingAnalytics> analytics = std::make_shared<testsupport::RecordingAnalytics>();
    // The engine's scene owns the object and the layer; these are plain pointers into it.
    platform::GameObject* object = nullptr;
    NativeInAppSystemYondra* layer = nullptr;
    std::shared_ptr<platform::SandboxStore> store;
};

}  // namespace

// Unknown and DuplicateTransaction lead to one second try, while a cancelled or declined payment
// ends at the first and both come back as CANCEL. Each purchase calls back once, however many
// tries it took.
TEST_F(NativeInAppSystemYondraTest, APurchaseIsTriedAgainOnceOnAnErrorAndReportsEachStep) {
    Open({});
    ASSERT_TRUE(layer->areNativeInAppsLoaded());
    EXPECT_EQ(layer->nativeInApps().at(kSku).price(), "€1.99");
    struct Case {
        std::vector<std::string> script;
        std::vector<PURCHASE_RESULT> results;
        std::vector<std::string> steps;
    } cases[] = {
        {{"UserCancelled"}, {PURCHASE_RESULT::CANCEL}, {"Start", "Try 1", "Canceled"}},
        {{"Unknown", "Unknown"}, {PURCHASE_RESULT::ERROR}, {"Start", "Try 1", "Try 2", "Failed"}},
        {{"PaymentDeclined"}, {PURCHASE_RESULT::CANCEL}, {"Start", "Try 1", "Canceled"}},
        {{"DuplicateTransaction", "Success"}, {PURCHASE_RESULT::SUCCESS}, {"Start", "Try 1", "Try 2", "Success"}},
    };
    // The successful case has to stay last: the receipt, signature and pending checks after the
    // loop read what it left behind.
    for (const auto& c : cases) {
        analytics->designs.clear();
        EXPECT_EQ(Buy(c.script), c.results) << c.script.front();
        EXPECT_EQ(Steps(), c.steps) << c.script.front();
    }
    EXPECT_FALSE(layer->receipt().empty());
    EXPECT_FALSE(layer->signature().empty());
    EXPECT_EQ(store->pending(), std::vector<std::string>{kSku}) << "left open until the game finishes it";
    layer->FinishTransaction(kSku);
    EXPECT_TRUE(store->pending().empty());
}

TEST_F(NativeInAppSystemYondraTest, AReceiptWithoutPayloadFailsAndARunningPurchaseDropsANewOne) {
    Open({});
    // A missing payload counts as an error and is tried again, so this purchase starts the store
    // twice.
    EXPECT_EQ(Buy({"NoPayload", "NoPayload"}), std::vector<PURCHASE_RESULT>{PURCHASE_RESULT::ERROR});
    // The sum shows who was answered: 1 is the first caller alone, 10 the second alone, 11 both.
    // With the two tries above, three starts in the store mean the dropped purchase never reached
    // it.
    int answered = 0;
    store->Script({"Success"});
    layer->Purchase(kSku, [&](PURCHASE_RESULT) { ++answered; });
    layer->Purchase(kSku, [&](PURCHASE_RESULT) { answered += 10; });  // dropped
    Seconds(0.5);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(store->purchasesStarted(), 3);
}

TEST_F(NativeInAppSystemYondraTest, ARetriedCatalogueRequestWaitsItsSeconds) {
    Open({});
    ASSERT_TRUE(layer->areNativeInAppsLoaded());
    // After 54 frames the one-second wait still runs and the catalogue is untouched. Another 12
    // frames pass the second, and the request then leaves the layer without a loaded catalogue.
    layer->StartRoutine(layer->RetryRequestInAppsData(1.0f));
    Seconds(0.9);
    EXPECT_TRUE(layer->areNativeInAppsLoaded());
    Seconds(0.2);
    EXPECT_FALSE(layer->areNativeInAppsLoaded()) << "the engine store loads its catalogue only when it initialises";
}

// A store that refuses to initialise is reported once, as a warning for CN and as an error for ES.
TEST_F(NativeInAppSystemYondraTest, WithoutTheStoreEveryPurchaseIsUnavailableAndTheFailureIsReportedByCountry) {
    struct Case {
        const char* country;
        kernel::ErrorEvent::ESeverity severity;
    } cases[] = {{"CN", kernel::ErrorEvent::ESeverity::Warning}, {"ES", kernel::ErrorEvent::ESeverity::Error}};
    for (const auto& c : cases) {
        auto geo = std::make_shared<FixedGeoIp>();
        geo->result.geoplugin_countryCode = c.country;
        // Set before Open, because the failure is reported while Open runs and its severity
        // depends on the country.
        layer->geoIp = geo;
        analytics->errors.clear();
        platform::SandboxStoreSettings settings;
        settings.initFailure = platform::StoreInitFailure::PurchasingUnavailable;
        Open(settings);
        ASSERT_EQ(analytics->errors.size(), 1u);
        EXPECT_EQ(analytics->errors[0].Name, "INAPP_SYSTEM_INIT_FAILED");
        EXPECT_EQ(analytics->errors[0].Severity, c.severity) << c.country;
        EXPECT_EQ(Buy({}), std::vector<PURCHASE_RESULT>{PURCHASE_RESULT::PURCHASING_UNAVAILABLE}) << "not tried again";
    }
}

TEST_F(NativeInAppSystemYondraTest, TheDisplayPriceIsTheStoresTextExceptOnAJapaneseDevice) {
    corebase::NativeInApp entry;
    entry._price = "€1,234.50";
    // 1234.5 lies halfway between two whole numbers and is shown as 1,235, so halves go up. The
    // Japanese text is built from this number, with no decimals and a yen sign; the other device
    // shows _price as it stands.
    entry.priceValue = 1234.5f;
    EXPECT_EQ(entry.PriceFor(false), "€1,234.50");
    EXPECT_EQ(entry.PriceFor(true), "\u00a51,235");
}
