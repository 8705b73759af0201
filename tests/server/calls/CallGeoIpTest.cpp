/*
 * Checks the country lookup: it asks a web service, keeps the raw reply in the preferences, and
 * answers from that stored text on later starts while a new request refreshes it. The fixture puts
 * the component in a scene with a scripted transport, so replies are queued first and arrive as
 * the engine steps. Answers and failures are collected separately, which shows that a lookup ends
 * in one or the other.
 */
#include "server/calls/CallGeoIp.h"

#include <gtest/gtest.h>

#include "RecordingAnalytics.h"
#include "TestSupport.h"
#include "kernel/json/JsonSystem.h"
#include "platform/net/ScriptedHttpTransport.h"
#include "server/CoreServerSettings.h"

using server::CallGeoIp;
using server::GeoIpResult;
using platform::LogLevel;

namespace {

constexpr const char* kSpain = R"({"geoplugin_status":"200","geoplugin_countryCode":"ES","geoplugin_countryName":"Spain"})";
// Another country than kSpain, so a test can tell a stored reply from a fresh one.
constexpr const char* kFrance = R"({"geoplugin_countryCode":"FR","geoplugin_countryName":"France"})";

class CallGeoIpTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        geo = engine.CreateScene("Login")->CreateRoot("GeoIp")->AddComponent<CallGeoIp>();
        // The collaborators are set by hand and before the first step, so the component has them
        // when the engine first runs it.
        geo->transport = transport;
        geo->preferences = preferences;
        geo->json = std::make_shared<kernel::JsonSystem>();
        geo->_analyticsProvider = analytics;
        geo->geoIpURL = "http://geo.test/json";
        Step();
    }
    // Runs a whole lookup: the steps give the queued reply time to arrive. A test that looks at
    // what happens before any step calls the component directly.
    void Localize() {
        geo->Localize([this](const GeoIpResult& r) { answers.push_back(r.geoplugin_countryCode); },
                      [this] { ++failures; });
        Step(3);
    }

    std::shared_ptr<platform::ScriptedHttpTransport> transport = std::make_shared<platform::ScriptedHttpTransport>();
    // Holds on to the engine and the transport, so it must stay declared after the transport.
    platform::HttpPolling polling{engine, *transport};
    std::shared_ptr<platform::MemoryPreferenceStore> preferences = std::make_shared<platform::MemoryPreferenceStore>();
    std::shared_ptr<testsupport::RecordingAnalytics> analytics = std::make_shared<testsupport::RecordingAnalytics>();
    // The scene object owns the component; this pointer only refers to it.
    CallGeoIp* geo = nullptr;
    std::vector<std::string> answers;
    int failures = 0;
};

}  // namespace

TEST_F(CallGeoIpTest, AFirstLookupAnswersWithTheServiceAndStoresTheReply) {
    transport->QueueReply(200, kSpain);
    Localize();
    EXPECT_EQ(answers, (std::vector<std::string>{"ES"}));
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(geo->geoData().geoplugin_countryName, "Spain");
    EXPECT_EQ(geo->geoData().geoplugin_continentCode, "ND") << "members the reply lacks keep their defaults";
    // The reply is stored as the text received, including the status member, not as a rewritten
    // form of the parsed result.
    EXPECT_EQ(preferences->GetString("geoip_data"), kSpain);
    ASSERT_EQ(transport->sent().size(), 1u);
    EXPECT_EQ(transport->sent()[0].url, "http://geo.test/json");
    EXPECT_EQ(transport->sent()[0].method, platform::HttpMethod::Get);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "#networking# Calling geo ip..."));
    EXPECT_TRUE(log.Contains(LogLevel::Info, std::string("#networking# Geo ip result: ") + kSpain));
    EXPECT_FALSE(log.Contains(LogLevel::Info, "GEO IP CACHED!"));
}

TEST_F(CallGeoIpTest, ALaterStartAnswersFromTheStoredReplyAndOnlyRefreshesIt) {
    preferences->SetString("geoip_data", kSpain);
    transport->QueueReply(200, kFrance);
    // Called without the helper, because the stored answer has to arrive inside the call, before
    // any step.
    geo->Localize([this](const GeoIpResult& r) { answers.push_back(r.geoplugin_countryCode); },
                  [this] { ++failures; });
    EXPECT_EQ(answers, (std::vector<std::string>{"ES"})) << "at once";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "GEO IP CACHED!"));
    // The French reply arrives now. It replaces the stored text but neither answers again nor
    // changes the data of this run.
    Step(3);
    EXPECT_EQ(answers.size(), 1u) << "one answer only";
    EXPECT_EQ(geo->geoData().geoplugin_countryCode, "ES") << "this run keeps the stored values";
    EXPECT_EQ(preferences->GetString("geoip_data"), kFrance) << "for the next start";

    // The refresh fails this time. The stored reply has already answered, so the count rises to
    // two and the failure action stays silent.
    transport->QueueTransportFailure();
    Localize();
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_EQ(failures, 0) << "no failure once a stored answer was given";
}

TEST_F(CallGeoIpTest, AnUnreachableServiceOrABadReplyIsAFailureWithTheDefaults) {
    struct Case {
        const char* what;
        long status;  // 0: no connection
        const char* body;
        bool reported;
    };
    // Only the last case is reported to analytics: the service answered with 200, but its text
    // could not be read. A lost connection or an HTTP error just runs the failure action.
    const Case cases[] = {{"no connection", 0, "", false},
                          {"an HTTP error", 503, "busy", false},
                          {"a reply that is not JSON", 200, "<html>", true}};
    // The cases share one component, so the counters are reset for each. A failed lookup stores
    // nothing, so the next case starts without a stored reply as well.
    for (const auto& c : cases) {
        failures = 0;
        answers.clear();
        analytics->errors.clear();
        if (c.status == 0)
            transport->QueueTransportFailure();
        else
            transport->QueueReply(c.status, c.body);
        Localize();
        EXPECT_EQ(failures, 1) << c.what;
        EXPECT_TRUE(answers.empty()) << c.what;
        EXPECT_EQ(geo->geoData().geoplugin_countryCode, "ND") << c.what;
        EXPECT_FALSE(preferences->HasKey("geoip_data")) << c.what;
        ASSERT_EQ(analytics->errors.size(), c.reported ? 1u : 0u) << c.what;
        if (c.reported) {
            EXPECT_EQ(analytics->errors[0].Name, "GEOIP_FAILED");
            EXPECT_EQ(analytics->errors[0].Severity, kernel::ErrorEvent::ESeverity::Error);
            EXPECT_EQ(analytics->errors[0].Message, "Failed to get Geo IP");
        }
    }
}

TEST_F(CallGeoIpTest, AnUnreadableStoredReplyLeavesTheLookupToTheService) {
    // The stored text cannot be parsed, so it gives no answer; the service's reply answers instead
    // and overwrites it.
    preferences->SetString("geoip_data", "{broken");
    transport->QueueReply(200, kFrance);
    Localize();
    EXPECT_EQ(answers, (std::vector<std::string>{"FR"}));
    EXPECT_EQ(preferences->GetString("geoip_data"), kFrance);
}

TEST_F(CallGeoIpTest, WithoutAnAddressTheGameServerAnswers) {
    auto settings = std::make_shared<server::CoreServerSettings>();
    settings->SetServerAddress("http://127.0.0.1:9000/");
    geo->settings = settings;
    // With no address of its own, the component appends "geoip" to the server address, whose
    // closing slash is not doubled.
    geo->geoIpURL.clear();
    EXPECT_EQ(geo->EndpointURL(), "http://127.0.0.1:9000/geoip");
}
