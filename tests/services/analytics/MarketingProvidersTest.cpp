// The attribution and app-event providers: the premium-spend rule they share,
// number formats, the records only a straight route brings, and their start-up.
#include <gtest/gtest.h>

#include "AnalyticsTestSupport.h"
#include "platform/text/CultureInfo.h"

namespace {

using kernel::ResourceEvent;

// Both providers under test write their service calls as JSON lines into recorders,
// attributionCalls and appEventCalls, so a test compares text and needs no real service.
class MarketingProvidersTest : public testsupport::AnalyticsHubFixture {
protected:
    // Parses the recorded TrackEvent lines in call order, so index 0 is the first event sent.
    // Calls of other kinds are left out, and a line that is not JSON would throw and end the test.
    std::vector<nlohmann::ordered_json> TrackedEvents() {
        std::vector<nlohmann::ordered_json> out;
        for (const auto& line : attributionCalls->Named("TrackEvent")) out.push_back(nlohmann::ordered_json::parse(line));
        return out;
    }
};

}  // namespace

// A spend of gems is reported by both providers. An addition of gems, or a spend of either other
// resource, is accepted but leaves no call behind.
TEST_F(MarketingProvidersTest, OnlySpendsOfADefinedPremiumResourceAreReported) {
    struct Case {
        ResourceEvent::EType operation;
        const char* resource;
        bool reported;
    } cases[] = {{ResourceEvent::EType::Substraction, "gems", true},
                 {ResourceEvent::EType::Addition, "gems", false},
                 {ResourceEvent::EType::Substraction, "ancient_seeds", false},
                 {ResourceEvent::EType::Substraction, "stars", false}};
    for (const Case& c : cases) {
        // The call recorders start empty for each case, so their size counts one record.
        // missingReports is not cleared and adds up over the loop: one unknown id looked up by two
        // providers gives the two errors checked afterwards.
        attributionCalls->lines.clear();
        appEventCalls->lines.clear();
        ResourceEvent record(c.operation, "BOOSTER", "BOLT_2", 50, c.resource);
        // True here means the record was handled, not that a call went out: three of the four
        // cases return true with nothing recorded.
        EXPECT_TRUE(appsFlyerProvider->SendEvent(&record));
        EXPECT_TRUE(facebookProvider->SendEvent(&record));
        EXPECT_EQ(attributionCalls->lines.size(), c.reported ? 1u : 0u) << c.resource;
        EXPECT_EQ(appEventCalls->lines.size(), c.reported ? 1u : 0u) << c.resource;
    }
    ASSERT_EQ(missingReports->errors.size(), 2u) << "the unknown id is reported by each provider's lookup";
    EXPECT_EQ(missingReports->errors[0].Name, "MISSING_STATIC");

    // An operation that is neither addition nor subtraction gives false, even though the resource
    // is the reported one.
    ResourceEvent odd(static_cast<ResourceEvent::EType>(5), "BOOSTER", "BOLT_2", 50, "gems");
    EXPECT_FALSE(appsFlyerProvider->SendEvent(&odd));
    EXPECT_FALSE(facebookProvider->SendEvent(&odd));
}

TEST_F(MarketingProvidersTest, RevenueIsCultureIndependentAndRatingsFollowTheDevicesNumbers) {
    // Spanish writes the decimal separator as a comma. The scope must open before the sends,
    // because the numbers become text there.
    platform::Culture::Scope spanish(*platform::CultureInfo::Find("es-ES"));
    kernel::BusinessEvent purchase("IAP", "pack_1", 1.99f, "1,99 EUR", "EUR", "SHOP", "", "");
    // The arguments are the maximum first and the rating second: 5 comes out as
    // af_max_rating_value and 4.5 as af_rating_value.
    kernel::RateEvent rating(5.0f, 4.5f);
    appsFlyerProvider->SendEvent(&purchase);
    appsFlyerProvider->SendEvent(&rating);
    auto events = TrackedEvents();
    ASSERT_EQ(events.size(), 2u);
    // Revenue keeps the point under the Spanish culture and has no digits left over from the
    // float, while the rating below takes the comma.
    EXPECT_EQ(events[0]["eventValues"]["af_revenue"], "1.99");
    EXPECT_EQ(events[1]["eventValues"]["af_rating_value"], "4,5");
    EXPECT_EQ(events[1]["eventValues"]["af_max_rating_value"], "5");
}

TEST_F(MarketingProvidersTest, ADesignRecordGoesStraightToAttributionWithItsParametersAndIsRefusedByAppEvents) {
    // The parameters become eventValues unchanged, while the name gains an underscore between its
    // words: OfferwallOpened is sent as Offerwall_Opened.
    kernel::DesignEvent design("OfferwallOpened", std::map<std::string, std::string>{{"zone", "shop"}});
    EXPECT_TRUE(hub->SendEventToAppsFlyer(&design));
    // Without parameters the event still carries eventValues, as an empty object.
    kernel::DesignEvent bare("VideoShown");
    EXPECT_TRUE(hub->SendEventToAppsFlyer(&bare));
    EXPECT_EQ(attributionCalls->Named("TrackEvent"),
              (std::vector<std::string>{
                  R"({"call":"TrackEvent","eventName":"Offerwall_Opened","eventValues":{"zone":"shop"}})",
                  R"({"call":"TrackEvent","eventName":"Video_Shown","eventValues":{}})"}));

    EXPECT_FALSE(hub->SendEventToFacebook(&design));
    EXPECT_TRUE(appEventCalls->lines.empty());
    EXPECT_TRUE(log.Entries().empty()) << "refused without a word";
}

// One Init and three activations are expected: one for each of the two starts and one for the
// later Resume. The Resume before the first start adds nothing.
TEST_F(MarketingProvidersTest, AppActivationsFollowTheServicesReadiness) {
    facebookProvider->Resume();
    EXPECT_TRUE(appEventCalls->lines.empty()) << "not ready yet";
    facebookProvider->Initialize();
    facebookProvider->Initialize();
    facebookProvider->Resume();
    EXPECT_EQ(appEventCalls->lines, (std::vector<std::string>{R"({"call":"Init"})", R"({"call":"ActivateApp"})",
                                                              R"({"call":"ActivateApp"})", R"({"call":"ActivateApp"})"}))
        << "a second start finds the service ready and reports at once";
}

TEST_F(MarketingProvidersTest, TheAttributionServiceLearnsTheUserAndTheCurrencyWithALineEach) {
    appsFlyerProvider->Initialize();
    appsFlyerProvider->SetUserId("user-9");
    appsFlyerProvider->SetCurrencyCode("EUR");
    EXPECT_EQ(attributionCalls->Named("SetCustomerUserId"),
              std::vector<std::string>{R"({"call":"SetCustomerUserId","customerUserId":"user-9"})"});
    EXPECT_EQ(attributionCalls->Named("SetCurrencyCode"),
              std::vector<std::string>{R"({"call":"SetCurrencyCode","currencyCode":"EUR"})"});
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "#Analytics# Attribution customer user id: user-9"));
    // Neither setter writes to the service's log, so the single Log call comes from the start-up.
    EXPECT_EQ(attributionCalls->Named("Log").size(), 1u) << "the receiver logged the organic install";
    // Searches all log entries, so a new log line that prints this text would fail the test.
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find("key-123"), std::string::npos) << entry.text;
}

TEST_F(MarketingProvidersTest, TheReceiverLogsEveryCallbackToTheServiceAndReadsItsData) {
    receiver->OnConversionDataFail("timeout");
    receiver->OnAppOpenAttribution(R"({"link":"x","n":2})");
    receiver->OnAppOpenAttributionFailure("none");
    // One Log call per callback, in call order. The logged method name can differ from the C++
    // one: OnConversionDataFail is logged as didReceiveConversionDataWithError.
    EXPECT_EQ(attributionCalls->lines,
              (std::vector<std::string>{R"({"call":"Log","method":"didReceiveConversionDataWithError","text":"timeout"})",
                                        R"({"call":"Log","method":"onAppOpenAttribution","text":"{\"link\":\"x\",\"n\":2}"})",
                                        R"({"call":"Log","method":"onAppOpenAttributionFailure","text":"none"})"}));
    // Values that are not strings are turned into text, so the number 2 is read as "2". Text that
    // is not JSON gives an empty map instead of an exception.
    EXPECT_EQ(services::AppsFlyerGameObject::ParseAttributionData(R"({"link":"x","n":2})"),
              (std::map<std::string, std::string>{{"link", "x"}, {"n", "2"}}));
    EXPECT_TRUE(services::AppsFlyerGameObject::ParseAttributionData("not json").empty());
}
