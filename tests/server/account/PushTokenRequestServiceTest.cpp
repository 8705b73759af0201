/*
 * Tests when the push service asks for a device token and what it does with one it receives. A
 * login event triggers a check of the stored token and version, EventRequestToken asks directly,
 * and SendTokenToServer passes a token on and stores or drops it by the reply. The decisions are
 * read from the log and the preferences, so the exact log texts are part of what is tested. A
 * second service type adds a condition on the tutorial.
 */
#include "server/account/PushTokenRequestService.h"

#include <gtest/gtest.h>

#include "AccountCallsRig.h"
#include "TestSupport.h"
#include "data/GameDynamicModel.h"
#include "platform/device/DeviceLocale.h"

using namespace server;
using platform::LogLevel;

namespace {

class PushTokenRequestServiceTest : public testsupport::EngineFixture {
protected:
    // Fills the fields by hand and then calls OnInject, which stands in for the container. The
    // order matters: the service needs its bus before OnInject can listen for events.
    template <typename Service>
    Service* Make() {
        auto* service = engine.CreateScene("Push" + std::to_string(++made))->CreateRoot("Push")->AddComponent<Service>();
        service->messageBus = rig.bus;
        service->callFactory = rig.factory;
        service->gameSettings = settings;
        service->preferences = preferences;
        service->OnInject();
        return service;
    }
    void Login() { rig.bus->Notify(LoginOkEvent{}); }

    testsupport::AccountCallsRig rig;
    std::shared_ptr<corebase::GameSettings> settings = std::make_shared<corebase::GameSettings>();
    std::shared_ptr<platform::MemoryPreferenceStore> preferences = std::make_shared<platform::MemoryPreferenceStore>();
    platform::FixedDeviceLocale locale{"Spanish"};
    // The scope refers to the locale above it, so the two have to stay in this order: the locale
    // is built first and destroyed last.
    platform::DeviceLocale::Scope useLocale{locale};
    int made = 0;
};

}  // namespace

TEST_F(PushTokenRequestServiceTest, TheLoginAsksAgainOnlyAfterAnUpdateWithoutAToken) {
    settings->APP_VERSION = 1.3f;
    Make<PushTokenRRequestService>();
    struct Case {
        const char* what;
        bool storeVersion;
        float version;
        const char* token;
        bool asks;
    };
    // A request at login needs two things: a stored version that differs from the current one, and
    // no stored token. With 1.2 stored, 1.3 current and no token the service asks; the same
    // versions with "T-1" stored do not.
    const Case cases[] = {
        {"a fresh install: the missing version counts as the current one", false, 0, "", false},
        {"asked under this version already", true, 1.3f, "", false},
        {"asked under an older version, no token since", true, 1.2f, "", true},
        {"a token is registered, whatever the versions", true, 1.2f, "T-1", false},
    };
    for (const auto& c : cases) {
        // One service handles all the cases. What it remembers between logins lies in the
        // preferences, so clearing them and the log separates the cases.
        preferences->DeleteAll();
        log.Clear();
        if (c.storeVersion) preferences->SetFloat("last_token_version", c.version);
        if (*c.token) preferences->SetString("last_token", c.token);
        Login();
        EXPECT_TRUE(log.Contains(LogLevel::Info, "#push# Test if is neccesary claim token at login...")) << c.what;
        EXPECT_EQ(log.Contains(LogLevel::Info, "#push# Token not demanded"), !c.asks) << c.what;
        EXPECT_EQ(log.Contains(LogLevel::Info, "#push# Not token but already demanded, demanding again..."), c.asks)
            << c.what;
        EXPECT_EQ(log.Contains(LogLevel::Info, "#push# Requesting token..."), c.asks) << c.what;
        if (c.asks) {
            // The request stores the current version, so another login under 1.3 matches the
            // second case and does not ask again.
            EXPECT_EQ(preferences->GetFloat("last_token_version"), 1.3f) << c.what;
        }
    }
}

TEST_F(PushTokenRequestServiceTest, ARequestStoresTheCurrentVersion) {
    settings->APP_VERSION = 2.5f;
    Make<PushTokenRRequestService>();
    // This event asks without looking at a stored version; the preferences are empty here, a state
    // in which a login would not ask.
    rig.bus->Notify(EventRequestToken{});
    EXPECT_EQ(preferences->GetFloat("last_token_version"), 2.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "#push# Requesting token..."));
    EXPECT_FALSE(log.Contains(LogLevel::Info, "TOKEN POSTREGISTER"));
}

TEST_F(PushTokenRequestServiceTest, TheGamesVariantWaitsForTheMainTutorial) {
    settings->APP_VERSION = 1.3f;
    auto* service = Make<QuorvantaPushTokenRequestService>();
    auto dynamicModel = std::make_shared<corebase::GameDynamicModel<>>();
    // The model is supplied after OnInject has run, which works because the service reads it when
    // a login arrives.
    service->dynamicModel = dynamicModel;
    // An older version without a token would make the plain service ask, so the tutorial is what
    // holds this one back.
    preferences->SetFloat("last_token_version", 1.2f);
    Login();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "#push# Token not demanded")) << "no tutorial record";
    auto progress = std::make_shared<corebase::ProgressDynamicModel>();
    progress->id = "tutorial_Main";
    progress->currentLevel = 5;
    dynamicModel->SetProgress("tutorial_Main", progress);
    Login();
    // The log is not cleared in this test, so the expectation covers both logins so far.
    EXPECT_FALSE(log.Contains(LogLevel::Info, "#push# Requesting token...")) << "unfinished";
    // The record is changed in place and not set again; the service sees the new level because the
    // model holds the same object. Level 5 counts as unfinished and 100000 as finished.
    progress->currentLevel = 100000;
    Login();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "#push# Requesting token..."));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "TOKEN POSTREGISTER"));
    EXPECT_EQ(preferences->GetFloat("last_token_version"), 1.3f);
}

TEST_F(PushTokenRequestServiceTest, ATokenIsKeptWhenTheServerTakesItAndForgottenWhenItRefuses) {
    auto* service = Make<PushTokenRRequestService>();
    // The session is set after the service was made and still appears in the call, so it is read
    // when the call goes out.
    rig.settings->SetSession("S-9");
    service->SendTokenToServer("T-abc");
    // The call is looked for only after an engine step, not straight after SendTokenToServer.
    Step();
    ASSERT_EQ(rig.engine->calls.size(), 1u);
    EXPECT_EQ(rig.Command(0), "User/UpdateToken");
    EXPECT_EQ(rig.Sent(0),
              R"({"id_user":"U1234567890123","session":"S-9","platform":"ANDROID","language":"Spanish","token":"T-abc"})");
    rig.Answer(0, 1, 99);
    EXPECT_EQ(preferences->GetString("last_token"), "T-abc");
    EXPECT_FALSE(log.Contains(LogLevel::Info, "T-abc")) << "a token is never logged";

    service->SendTokenToServer("T-def");
    Step();
    ASSERT_EQ(rig.engine->calls.size(), 2u);
    rig.Answer(1, 2, 11);
    // The refusal of "T-def" also removes "T-abc", which was accepted before, so no token remains
    // stored.
    EXPECT_FALSE(preferences->HasKey("last_token"));
}

TEST_F(PushTokenRequestServiceTest, ADestroyedServiceHearsNoMoreLogins) {
    auto* service = Make<PushTokenRRequestService>();
    engine.Destroy(service->gameObject());
    // The step gives the engine a frame to carry out the destruction before the login is
    // announced.
    Step();
    Login();
    // A live service logs this line at a login whether or not it asks, so its absence shows that
    // the handler is gone.
    EXPECT_FALSE(log.Contains(LogLevel::Info, "#push# Test if is neccesary claim token at login..."));
}
