// Every kind of analytics record, sent through the hub to the three
// providers over the local services: the calls each service receives, with
// their names, keys and value formats (a JSON integer, a number with a
// fraction or a text), in the order they are made.
#include <gtest/gtest.h>

#include "AnalyticsTestSupport.h"

namespace {

using kernel::ResourceEvent;
using kernel::VideoAdEvent;
using Action = VideoAdEvent::VIDEO_AD_EVENT_ACTION;

// One record and the exact lines expected from each service. Lines are compared as whole text, so
// the order of keys and the format of numbers count too. An empty list is a claim as well: that
// service must receive nothing.
struct Row {
    const char* what;
    std::shared_ptr<kernel::IEvent> record;
    std::vector<std::string> gameAnalytics, appEvents, attribution;
};

// Returns the base type that Row stores. Arguments are forwarded as deduced types, and a bare
// braced list has none, which is why the table spells out Params and Cats.
template <typename T, typename... A>
std::shared_ptr<kernel::IEvent> Make(A&&... a) {
    return std::make_shared<T>(std::forward<A>(a)...);
}

// Builds fresh records on each call. The rows own them, so a row has to live as long as the raw
// pointer taken from it is in use.
std::vector<Row> Table() {
    using Params = std::map<std::string, std::string>;
    using Cats = std::vector<std::string>;
    // The rows pin these conversions. Categories come first, joined by colons, with the name last.
    // A value of 0 is sent as 0.0, while a missing one leaves the key out. A price of 4.99 becomes
    // the whole amount 499 for the first service and stays 4.99 for the others. "Gems & Coins"
    // turns into "GemsAndCoins" for the first service alone. A spend of 50 is the number 50.0 in
    // app events but the text "50" in attribution. An empty placement still leaves its place, as
    // in "GoldBirdFail::VIDEO".
    return {
        {"design record with categories",
         Make<kernel::DesignEvent>("pack_1", Params{{"k", "v"}}, Cats{"InApps", "Client", "Start"}),
         {R"({"call":"NewDesignEvent","eventId":"InApps:Client:Start:pack_1"})"},
         {},
         {}},
        {"design record with the value 0", Make<kernel::DesignEvent>("Tap", std::nullopt, std::nullopt, 0.0f),
         {R"({"call":"NewDesignEvent","eventId":"Tap","value":0.0})"},
         {},
         {}},
        {"design record with a value", Make<kernel::DesignEvent>("Tap", std::nullopt, std::nullopt, 2.5f),
         {R"({"call":"NewDesignEvent","eventId":"Tap","value":2.5})"},
         {},
         {}},
        {"business record",
         Make<kernel::BusinessEvent>("IAP", "Gems & Coins", 4.99f, "4,99 EUR", "EUR", "SHOP", "the-receipt", "the-signature"),
         {R"({"call":"NewBusinessEvent","store":"android","currency":"EUR","amount":499,"itemType":"IAP","itemId":"GemsAndCoins","cartType":"SHOP","receipt":"the-receipt","signature":"the-signature"})"},
         {R"({"call":"LogPurchase","amount":4.99,"currency":"EUR","parameters":{"fb_num_items":1,"fb_content_type":"IAP","fb_content_id":"Gems & Coins","fb_currency":"EUR"}})"},
         {R"({"call":"TrackEvent","eventName":"af_purchase","eventValues":{"af_content_type":"IAP","af_content_id":"Gems & Coins","af_currency":"EUR","af_quantity":"1","af_revenue":"4.99"}})"}},
        {"premium spend", Make<ResourceEvent>(ResourceEvent::EType::Substraction, "BOOSTER", "BOLT_2", 50, "gems"),
         {R"({"call":"NewResourceEvent","flow":"Sink","currency":"gems","amount":50,"itemType":"BOOSTER","itemId":"BOLT_2"})"},
         {R"({"call":"LogAppEvent","name":"fb_mobile_spent_credits","valueToSum":50.0,"parameters":{"fb_content_type":"BOOSTER","fb_content_id":"BOLT_2"}})"},
         {R"({"call":"TrackEvent","eventName":"af_spent_credits","eventValues":{"af_price":"50","af_content_type":"BOOSTER","af_content_id":"BOLT_2"}})"}},
        {"premium addition", Make<ResourceEvent>(ResourceEvent::EType::Addition, "IAP", "pack_1", 50, "gems"),
         {R"({"call":"NewResourceEvent","flow":"Source","currency":"gems","amount":50,"itemType":"IAP","itemId":"pack_1"})"},
         {},
         {}},
        {"spend of a resource that is not premium",
         Make<ResourceEvent>(ResourceEvent::EType::Substraction, "PRESTIGE", "farm_2", 3, "ancient_seeds"),
         {R"({"call":"NewResourceEvent","flow":"Sink","currency":"ancient_seeds","amount":3,"itemType":"PRESTIGE","itemId":"farm_2"})"},
         {},
         {}},
        {"error record", Make<kernel::ErrorEvent>("MISSING_STATIC", kernel::ErrorEvent::ESeverity::Critical, "InApp pack_9"),
         {R"({"call":"NewErrorEvent","severity":"Critical","message":"InApp pack_9"})"},
         {},
         {}},
        {"video watched", Make<VideoAdEvent>(Action::Saw, "boost", "LocalAds"),
         {R"({"call":"NewDesignEvent","eventId":"Saw:LocalAds:boost:VIDEO"})"},
         {},
         {}},
        {"video cancelled", Make<VideoAdEvent>(Action::Cancelled, "welcome_back", "LocalAds"),
         {R"({"call":"NewDesignEvent","eventId":"Cancelled:welcome_back:VIDEO"})"},
         {},
         {}},
        {"video availability", Make<VideoAdEvent>(Action::Available, "boost", "LocalAds"),
         {R"({"call":"NewDesignEvent","eventId":"Available:Statistics:VIDEO"})"},
         {},
         {}},
        {"golden bird without a video", Make<VideoAdEvent>(Action::GoldBirdFail),
         {R"({"call":"NewDesignEvent","eventId":"GoldBirdFail::VIDEO"})"},
         {},
         {}},
        {"checkout record", Make<kernel::CheckoutInitiatedEvent>("IAP", "pack_1", 1.99f, "USD"),
         {},
         {R"({"call":"LogAppEvent","name":"fb_mobile_initiated_checkout","valueToSum":1.99,"parameters":{"fb_num_items":1,"fb_content_type":"IAP","fb_content_id":"pack_1","fb_currency":"USD","fb_payment_info_available":1}})"},
         {}},
        {"rating record", Make<kernel::RateEvent>(5.0f, 4.5f),
         {},
         {R"({"call":"LogAppEvent","name":"fb_mobile_rate","valueToSum":4.5,"parameters":{"fb_content_type":"APP_RATE","fb_content_id":"APP_RATE","fb_max_rating_value":5.0}})"},
         {R"({"call":"TrackEvent","eventName":"af_rate","eventValues":{"af_rating_value":"4.5","af_content_type":"APP_RATE","af_content_id":"APP_RATE","af_max_rating_value":"5"}})"}},
        {"level record", Make<kernel::LevelAchievedEvent>(7, 1200),
         {},
         {R"({"call":"LogAppEvent","name":"fb_mobile_level_achieved","parameters":{"fb_level":7}})"},
         {R"({"call":"TrackEvent","eventName":"af_level_achieved","eventValues":{"af_level":"7","af_score":"1200"}})"}},
        {"tutorial record", Make<kernel::TutorialCompletionEvent>("tutorial_1"),
         {},
         {R"({"call":"LogAppEvent","name":"fb_mobile_tutorial_completion","parameters":{"fb_success":1,"fb_content_id":"tutorial_1"}})"},
         {R"({"call":"TrackEvent","eventName":"af_tutorial_completion","eventValues":{"af_success":"True","af_content_id":"tutorial_1"}})"}},
        {"achievement record", Make<kernel::AchievementUnlockedEvent>("first_farm"),
         {},
         {R"({"call":"LogAppEvent","name":"fb_mobile_achievement_unlocked","parameters":{"fb_description":"first_farm"}})"},
         {R"({"call":"TrackEvent","eventName":"af_achievement_unlocked","eventValues":{"af_description":"first_farm"}})"}},
        {"share record", Make<kernel::SocialShareEvent>("farm_photo"),
         {},
         {},
         {R"({"call":"TrackEvent","eventName":"af_share","eventValues":{"af_description":"farm_photo"}})"}},
        {"invite record", Make<kernel::SocialInviteEvent>("friend"),
         {},
         {},
         {R"({"call":"TrackEvent","eventName":"af_invite","eventValues":{"af_description":"friend"}})"}},
        {"login record", Make<kernel::LoginEvent>(), {}, {}, {R"({"call":"TrackEvent","eventName":"af_login","eventValues":{}})"}},
        {"registration record", Make<kernel::CompleteRegistrationEvent>(),
         {},
         {R"({"call":"LogAppEvent","name":"fb_mobile_complete_registration","parameters":{}})"},
         {R"({"call":"TrackEvent","eventName":"af_complete_registration","eventValues":{}})"}},
        {"push-open record", Make<kernel::OpenedFromPushNotificationEvent>(),
         {},
         {},
         {R"({"call":"TrackEvent","eventName":"af_opened_from_push_notification","eventValues":{}})"}},
    };
}

class AnalyticsRecordTableTest : public testsupport::AnalyticsHubFixture {
protected:
    // The lines each service received while `send` ran.
    struct Received {
        // Same names and order as the columns of Row, so the two can be compared side by side.
        std::vector<std::string> gameAnalytics, appEvents, attribution;
    };
    // Runs one action and cuts out what it added to the three logs. The logs keep growing over the
    // whole test, and nothing is cleared between rows.
    template <typename Send>
    Received During(Send send) {
        // Positions are noted instead of iterators, because the logs may reallocate while they
        // grow. With 3 lines noted before the action and 5 after it, the result is the last two.
        const size_t g = gameAnalyticsCalls->lines.size(), a = appEventCalls->lines.size(),
                     t = attributionCalls->lines.size();
        // Has to run between noting the sizes and copying the tails; lines written before or after
        // it belong to someone else.
        send();
        auto since = [](const Calls& calls, size_t from) {
            // If the action added nothing, both ends are the same and the result is an empty list,
            // which matches an empty column in the table.
            return std::vector<std::string>(calls.lines.begin() + static_cast<long>(from), calls.lines.end());
        };
        return {since(*gameAnalyticsCalls, g), since(*appEventCalls, a), since(*attributionCalls, t)};
    }
};

}  // namespace

TEST_F(AnalyticsRecordTableTest, EachRecordKindReachesEachServiceAsItsOwnCalls) {
    // Called outside During, so the start-up lines do not count towards the first row.
    hub->Initialize();
    // The table is a temporary, but the loop keeps it alive to its end, and with it the records.
    for (const Row& row : Table()) {
        bool accepted = false;
        // The record goes in as a raw pointer while the row keeps ownership. The answer is caught
        // by reference because During returns the lines, not the result of the action.
        Received got = During([&] { accepted = hub->SendEvent(row.record.get()); });
        // A record that a service has no use for is still accepted: the login record, for one,
        // leaves two columns empty and must give true all the same.
        EXPECT_TRUE(accepted) << row.what;
        EXPECT_EQ(got.gameAnalytics, row.gameAnalytics) << row.what;
        EXPECT_EQ(got.appEvents, row.appEvents) << row.what;
        EXPECT_EQ(got.attribution, row.attribution) << row.what;
    }
    // Checked once after all rows, because an error from any of them would still be in the list.
    EXPECT_TRUE(missingReports->errors.empty()) << "every resource looked up is defined";
}

TEST_F(AnalyticsRecordTableTest, WithAnalyticsOffTheServicesStartAndLearnTheUserButReceiveNoRecord) {
    // Both settings matter together: this is a debug build, and analytics in development are
    // switched off. They are set before Initialize, so the start-up lines are measured under them
    // too.
    settings->isDebugBuild = true;
    settings->analyticsInDevelopmentEnabled = false;
    // Start-up and user id are taken as one action, so the lists below also show which services
    // are told the user.
    Received start = During([&] {
        hub->Initialize();
        hub->SetUserId("user-7");
    });
    // One line for both calls: setting the user id makes no call on this service.
    EXPECT_EQ(start.gameAnalytics, (std::vector<std::string>{
                                       R"({"call":"Initialize","resourceCurrencies":["gems","ancient_seeds"]})"}))
        << "both names are kept as they are registered";
    // Nothing about the user here either, just the two calls of the start.
    EXPECT_EQ(start.appEvents, (std::vector<std::string>{R"({"call":"Init"})", R"({"call":"ActivateApp"})"}));
    // The order is part of the check: the SDK is set up before tracking starts, the conversion
    // data has come in before the user id is set, and the user id is last. The key itself does not
    // show up in the line, just the fact that one was given.
    EXPECT_EQ(start.attribution, (std::vector<std::string>{
                                     R"({"call":"InitSdk","devKeyGiven":true,"appId":"orchard.app"})",
                                     R"({"call":"StartTracking"})",
                                     R"({"call":"Log","method":"didReceiveConversionData","text":"{\"af_status\":\"Organic\"}"})",
                                     R"({"call":"SetCustomerUserId","customerUserId":"user-7"})"}));
    // The same rows as in the test above, but their expected columns are not used: with analytics
    // off, each record must leave all three logs untouched.
    for (const Row& row : Table()) {
        bool accepted = false;
        Received got = During([&] { accepted = hub->SendEvent(row.record.get()); });
        // A dropped record counts as accepted, so a caller cannot tell from the answer whether
        // anything was sent.
        EXPECT_TRUE(accepted) << row.what << ": dropped because analytics are off";
        // The three logs are joined into one condition, so a failure names the row but not the
        // service that received something.
        EXPECT_TRUE(got.gameAnalytics.empty() && got.appEvents.empty() && got.attribution.empty()) << row.what;
    }
}
