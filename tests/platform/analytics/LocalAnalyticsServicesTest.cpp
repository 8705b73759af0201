// The local analytics services: what each writes for a call, and how the
// two with callbacks answer them.
#include <gtest/gtest.h>

#include <memory>

#include "TestSupport.h"
#include "platform/analytics/AppEventService.h"
#include "platform/analytics/AttributionService.h"
#include "platform/analytics/GameAnalyticsService.h"

namespace {

using platform::RecordingAnalyticsCalls;

// Keeps each conversion payload in arrival order and drops the other three callbacks. It is
// attached with AddComponent, so it goes when its GameObject is destroyed.
class Receiver : public platform::IConversionDataListener {
public:
    void OnConversionData(const std::string& data) override { received.push_back(data); }
    void OnConversionDataFail(const std::string&) override {}
    void OnAppOpenAttribution(const std::string&) override {}
    void OnAppOpenAttributionFailure(const std::string&) override {}
    std::vector<std::string> received;
};

class LocalAnalyticsServicesTest : public testsupport::EngineFixture {
protected:
    // The service under test is given this same pointer, so its calls can be read back here
    // afterwards.
    std::shared_ptr<RecordingAnalyticsCalls> calls = std::make_shared<RecordingAnalyticsCalls>();
};

}  // namespace

TEST_F(LocalAnalyticsServicesTest, TheAttributionServiceNeverWritesItsKeyAndReportsAnOrganicInstallOnce) {
    platform::LocalAttributionService service(calls);
    auto* receiver = engine.CreateScene("S")->CreateRoot("Receiver")->AddComponent<Receiver>();
    service.InitSdk("secret-key", "orchard.app", receiver);
    service.StartTracking();
    // The second call is still written as a line of its own, but it brings no second conversion
    // callback: received holds one entry while calls holds two StartTracking lines.
    service.StartTracking();
    EXPECT_EQ(receiver->received, std::vector<std::string>{platform::LocalAttributionService::kOrganicInstall});
    // b goes in before a, so a container that sorts its keys would write a first and fail the
    // comparison below.
    service.TrackEvent("af_purchase", {{"b", "2"}, {"a", "1"}});
    EXPECT_EQ(calls->lines, (std::vector<std::string>{
                                R"({"call":"InitSdk","devKeyGiven":true,"appId":"orchard.app"})",
                                R"({"call":"StartTracking"})",
                                R"({"call":"StartTracking"})",
                                R"({"call":"TrackEvent","eventName":"af_purchase","eventValues":{"b":"2","a":"1"}})"}))
        << "values keep the order they were added in";
}

TEST_F(LocalAnalyticsServicesTest, ADestroyedReceiverIsCalledNoMore) {
    platform::LocalAttributionService service(calls);
    auto* object = engine.CreateScene("S")->CreateRoot("Receiver");
    service.InitSdk("", "orchard.app", object->AddComponent<Receiver>());
    // The service still has the receiver from InitSdk when DestroyImmediate takes it away, so
    // StartTracking has to notice that it is gone.
    engine.DestroyImmediate(object);
    service.StartTracking();  // nothing to call: no crash under the sanitizers
    EXPECT_EQ(calls->lines.front(), R"({"call":"InitSdk","devKeyGiven":false,"appId":"orchard.app"})");
}

TEST_F(LocalAnalyticsServicesTest, TheAppEventServiceIsReadyAtOnceAndWritesTypedParameters) {
    platform::LocalAppEventService service(calls);
    EXPECT_FALSE(service.IsInitialized());
    int completed = 0;
    // The callback runs inside Init, before it returns: completed is already 1 with no frame
    // stepped in between.
    service.Init([&] { ++completed; });
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_EQ(completed, 1);
    service.LogAppEvent("fb_mobile_rate", 4.5f, {{"n", 1}, {"f", 5.0f}, {"s", "APP_RATE"}});
    // With nullopt the line has no valueToSum field at all, rather than a null or a 0, while the
    // empty parameter list is still written as {}.
    service.LogAppEvent("fb_mobile_complete_registration", std::nullopt, {});
    // The float 4.99f is really about 4.98999977, so the expected text 4.99 needs the float's
    // short form, not its digits as a double.
    service.LogPurchase(4.99f, "USD", {{"fb_num_items", 1}});
    EXPECT_EQ(calls->lines, (std::vector<std::string>{
                                R"({"call":"Init"})",
                                R"({"call":"LogAppEvent","name":"fb_mobile_rate","valueToSum":4.5,"parameters":{"n":1,"f":5.0,"s":"APP_RATE"}})",
                                R"({"call":"LogAppEvent","name":"fb_mobile_complete_registration","parameters":{}})",
                                R"({"call":"LogPurchase","amount":4.99,"currency":"USD","parameters":{"fb_num_items":1}})"}));
}

TEST_F(LocalAnalyticsServicesTest, TheGameAnalyticsServiceKeepsItsRegisteredCurrencies) {
    platform::LocalGameAnalyticsService service(calls, {"gems", "gold_coins"});
    service.Initialize();
    // Replaces the whole list given to the constructor: gold_coins is gone afterwards, not joined
    // by goldcoins.
    service.SetResourceCurrencies({"gems", "goldcoins"});
    EXPECT_EQ(service.ResourceCurrencies(), (std::vector<std::string>{"gems", "goldcoins"}));
    // A zero value is still written, and as 0.0, so it reads as a float.
    service.NewDesignEvent("A:B", 0.0f);
    EXPECT_EQ(calls->lines, (std::vector<std::string>{
                                R"({"call":"Initialize","resourceCurrencies":["gems","gold_coins"]})",
                                R"({"call":"SetResourceCurrencies","resourceCurrencies":["gems","goldcoins"]})",
                                R"({"call":"NewDesignEvent","eventId":"A:B","value":0.0})"}));
    EXPECT_EQ(calls->Named("NewDesignEvent").size(), 1u);
}
