/*
 * Checks how the analytics hub passes calls on to its four providers. Spies write into one shared
 * journal, so a single comparison shows who was called, in which order and who was left out.
 * Start-up calls go to all four, a design record stops at the first provider, and other records go
 * to the three service providers. A last test puts a redactor in between and checks that providers
 * see a cleaned copy.
 */
#include "services/analytics/AnalyticsController.h"

#include <gtest/gtest.h>

#include "AnalyticsTestSupport.h"
#include "server/security/SecretRedactor.h"

namespace {

using services::AnalyticsController;

// A provider that notes every call in one shared journal, and answers as told.
class SpyProvider : public kernel::IAnalyticsProvider {
public:
    // The journal is held by reference, so it has to outlive the spy, and every spy of a test must
    // get the same one.
    SpyProvider(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
    void Initialize() override { journal_.push_back(name_ + " Initialize"); }
    void SetUserId(const std::string& id) override { journal_.push_back(name_ + " SetUserId " + id); }
    void SetCurrencyCode(const std::string& code) override { journal_.push_back(name_ + " SetCurrencyCode " + code); }
    void Pause() override { journal_.push_back(name_ + " Pause"); }
    void Resume() override { journal_.push_back(name_ + " Resume"); }
    bool SendEvent(const kernel::IEvent* record) override {
        journal_.push_back(name_ + " SendEvent");
        last = record;  // compared only: a redacted copy is gone after the call
        // Copied while the call lasts, so that the contents can still be checked when the record
        // behind the pointer no longer exists.
        if (auto* b = dynamic_cast<const kernel::BusinessEvent*>(record)) business.emplace(*b);
        if (auto* d = dynamic_cast<const kernel::DesignEvent*>(record)) design.emplace(*d);
        return answer;
    }
    bool answer = true;
    const kernel::IEvent* last = nullptr;
    std::optional<kernel::BusinessEvent> business;
    std::optional<kernel::DesignEvent> design;

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

class AnalyticsControllerTest : public ::testing::Test {
protected:
    // Declared before the spies, whose initializers take a reference to it.
    std::vector<std::string> journal;
    std::shared_ptr<SpyProvider> game = std::make_shared<SpyProvider>("game", journal);
    std::shared_ptr<SpyProvider> facebook = std::make_shared<SpyProvider>("facebook", journal);
    std::shared_ptr<SpyProvider> appsFlyer = std::make_shared<SpyProvider>("appsflyer", journal);
    std::shared_ptr<SpyProvider> console = std::make_shared<SpyProvider>("console", journal);
    AnalyticsController hub{game, facebook, appsFlyer, console};
    platform::CapturingLogSink log;
};

}  // namespace

TEST_F(AnalyticsControllerTest, StartUpCallsReachTheFourProvidersInOrderWithTheConsoleLines) {
    hub.Initialize();
    hub.SetUserId("u-1");
    hub.SetCurrencyCode("EUR");
    hub.Pause();
    hub.Resume();
    std::vector<std::string> expected;
    // Calls on the outside and providers on the inside: each call must have reached all four
    // providers before the next one starts, which gives 5 times 4, or 20 lines.
    for (const char* call : {"Initialize", "SetUserId u-1", "SetCurrencyCode EUR", "Pause", "Resume"})
        for (const char* provider : {"game", "facebook", "appsflyer", "console"})
            expected.push_back(std::string(provider) + " " + call);
    EXPECT_EQ(journal, expected);
    // The whole list is compared, so the other three calls must not write an Info line.
    EXPECT_EQ(log.Lines(platform::LogLevel::Info),
              (std::vector<std::string>{"#Analytics# Pausing analytics while the game is on the background.",
                                        "#Analytics# Resuming analytics after coming from background."}));
}

TEST_F(AnalyticsControllerTest, ComingBackFromTheBackgroundResumesAndGoingThereDoesNothing) {
    hub.OnGameGoesToBackground();
    // The hub does not pause by itself here; the Pause call is a separate one.
    EXPECT_TRUE(journal.empty());
    hub.OnGameReturnsFromBackground();
    EXPECT_EQ(journal, (std::vector<std::string>{"game Resume", "facebook Resume", "appsflyer Resume", "console Resume"}));
}

TEST_F(AnalyticsControllerTest, ADesignRecordStopsAtTheGameAnalyticsProviderAndTakesItsAnswer) {
    kernel::DesignEvent design("Start");
    // The refusal is tried first to show that the hub hands on the provider's answer instead of a
    // fixed true.
    game->answer = false;
    EXPECT_FALSE(hub.SendEvent(&design));
    game->answer = true;
    EXPECT_TRUE(hub.SendEvent(&design));
    // Two sends, two entries: no other provider was asked, not even after the refusal.
    EXPECT_EQ(journal, (std::vector<std::string>{"game SendEvent", "game SendEvent"}));
}

TEST_F(AnalyticsControllerTest, OtherRecordsReachAllThreeServiceProvidersAndNeedAllThreeToAccept) {
    kernel::BusinessEvent purchase("IAP", "pack_1", 1.99f, "1.99", "USD", "SHOP", "r", "s");
    struct Case {
        // One case where all accept, then one for each provider refusing alone, so each of the
        // three answers is shown to count.
        bool game, facebook, appsFlyer, expected;
    } cases[] = {{true, true, true, true}, {false, true, true, false}, {true, false, true, false}, {true, true, false, false}};
    for (const Case& c : cases) {
        // The spies are shared by all cases, so without this the journal would still hold the
        // calls of the case before.
        journal.clear();
        game->answer = c.game;
        facebook->answer = c.facebook;
        appsFlyer->answer = c.appsFlyer;
        EXPECT_EQ(hub.SendEvent(&purchase), c.expected);
        EXPECT_EQ(journal, (std::vector<std::string>{"game SendEvent", "facebook SendEvent", "appsflyer SendEvent"}))
            << "every provider is asked whatever the earlier answers; the console provider never";
    }
}

TEST_F(AnalyticsControllerTest, NoRecordIsRefusedAndTheStraightRoutesTakeOneProvidersAnswer) {
    // A null record is turned down before it gets to a provider, on the straight route to Facebook
    // as well.
    EXPECT_FALSE(hub.SendEvent(nullptr));
    EXPECT_FALSE(hub.SendEventToFacebook(nullptr));
    EXPECT_TRUE(journal.empty());
    kernel::DesignEvent design("OfferwallOpened");
    facebook->answer = false;
    EXPECT_FALSE(hub.SendEventToFacebook(&design));
    // The design record does reach this provider here: the rule that stops such records at the
    // first one belongs to SendEvent, not to the straight routes.
    EXPECT_TRUE(hub.SendEventToAppsFlyer(&design));
    EXPECT_EQ(journal, (std::vector<std::string>{"facebook SendEvent", "appsflyer SendEvent"}));
}

TEST_F(AnalyticsControllerTest, WithTheRedactorProvidersGetARedactedCopyAndTheSendersRecordStaysWhole) {
    auto redactor = std::make_shared<server::SecretRedactor>();
    redactor->AddSecret("S-abc");
    // A second hub over the same spies; the one from the fixture has no redactor.
    AnalyticsController redacting(game, facebook, appsFlyer, console, redactor);
    kernel::BusinessEvent purchase("IAP", "pack_1", 1.99f, "1.99", "USD", "SHOP", "receipt-text", "sig");
    EXPECT_TRUE(redacting.SendEvent(&purchase));
    // The copy is optional and is dereferenced below, so the test must stop here if no business
    // record arrived.
    ASSERT_TRUE(game->business);
    EXPECT_NE(game->last, &purchase);
    // The receipt is emptied even though its text was not registered as a secret.
    EXPECT_EQ(game->business->Receipt, "");
    EXPECT_EQ(purchase.Receipt, "receipt-text");

    kernel::DesignEvent design("CALL", std::map<std::string, std::string>{{"Sent", R"({"session":"S-abc","n":1})"}});
    redacting.SendEventToAppsFlyer(&design);
    ASSERT_TRUE(appsFlyer->design);
    // The member with the secret is taken out of the JSON text altogether, key included, and the
    // rest stays as it was.
    EXPECT_EQ(appsFlyer->design->Parameters->at("Sent"), R"({"n":1})");
}
