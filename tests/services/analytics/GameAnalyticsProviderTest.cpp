/*
 * Checks how event records become calls on the game analytics service: which currency names are
 * kept, how prices turn into cents, where long messages are cut and which records are refused.
 * Some tests call the provider's static helpers directly, others send a record and read the
 * recorded JSON lines. Tests about registered currencies build a service of their own to choose
 * the list, but it still writes into the fixture's call list.
 */
#include "services/analytics/GameAnalyticsProvider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "AnalyticsTestSupport.h"

namespace {

using services::GameAnalyticsProvider;

class GameAnalyticsProviderTest : public testsupport::AnalyticsHubFixture {};

}  // namespace

TEST_F(GameAnalyticsProviderTest, RegisteredCurrenciesWithoutALetterAreCleanedInPlaceWithAWarningEach) {
    platform::LocalGameAnalyticsService service(gameAnalyticsCalls, {"Gems", "gold_coins", "123", "4_2"});
    // The service lives on the stack, so the shared pointer gets a deleter that does nothing; the
    // default one would delete a local variable. The service is declared before the provider so
    // that it outlives it.
    GameAnalyticsProvider provider(settings, std::shared_ptr<platform::IGameAnalyticsService>(
                                                 &service, [](platform::IGameAnalyticsService*) {}));
    provider.Initialize();
    // "123" and "4_2" have no letter, so nothing remains of them. They become empty strings in
    // their old places instead of being removed, and the list keeps its four entries.
    EXPECT_EQ(service.ResourceCurrencies(), (std::vector<std::string>{"Gems", "gold_coins", "", ""}));
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, "generating a valid one"), 2u);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "'4_2'"));

    platform::LocalGameAnalyticsService clean(gameAnalyticsCalls, {"gems"});
    GameAnalyticsProvider untouched(settings, std::shared_ptr<platform::IGameAnalyticsService>(
                                                  &clean, [](platform::IGameAnalyticsService*) {}));
    // Both services share one call list, so the calls of the first are dropped before the second
    // is checked.
    gameAnalyticsCalls->lines.clear();
    untouched.Initialize();
    EXPECT_EQ(gameAnalyticsCalls->lines, std::vector<std::string>{R"({"call":"Initialize","resourceCurrencies":["gems"]})"})
        << "nothing to overwrite";
}

// The shipped settings register every resource of the shipped game data, and
// each of them, like the self-test's "characters_currency", is reported under
// the very name the registration keeps.
TEST_F(GameAnalyticsProviderTest, EveryShippedResourceIsReportedUnderTheNameItIsRegisteredWith) {
    // A file that cannot be opened makes parse throw, so a missing asset fails the test instead of
    // yielding an empty list.
    auto read = [](const std::string& path) {
        std::ifstream in(testsupport::ContentRoot() + "/" + path);
        return nlohmann::json::parse(in);
    };
    std::vector<std::string> registered = read("settings/GameAnalyticsSdkSettings.json")["resourceCurrencies"];
    registered.push_back("characters_currency");
    platform::LocalGameAnalyticsService service(gameAnalyticsCalls, registered);
    GameAnalyticsProvider provider(settings, std::shared_ptr<platform::IGameAnalyticsService>(
                                                 &service, [](platform::IGameAnalyticsService*) {}));
    provider.Initialize();
    const std::vector<std::string> kept = service.ResourceCurrencies();
    EXPECT_EQ(kept, registered) << "no shipped name needs cleaning";

    std::vector<std::string> ids = {"characters_currency"};
    const nlohmann::json gameData = read("gamedata/GameData.json");
    for (const auto& [id, record] : gameData["gameData"]["resources"].items()) ids.push_back(id);
    // At least two ids must have come from the game data besides the one added by hand; otherwise
    // the loop below would prove little.
    ASSERT_GE(ids.size(), 3u);
    for (const auto& id : ids) {
        EXPECT_NE(std::find(kept.begin(), kept.end(), id), kept.end()) << id << " is not registered";
        // Cleared in each round, so sent[0] belongs to the current id.
        gameAnalyticsCalls->lines.clear();
        kernel::ResourceEvent record(kernel::ResourceEvent::EType::Addition, "Shop", "pack", 5, id);
        ASSERT_TRUE(provider.SendEvent(&record));
        auto sent = Parsed(*gameAnalyticsCalls);
        ASSERT_EQ(sent.size(), 1u) << id;
        EXPECT_EQ(sent[0]["currency"].get<std::string>(), id);
    }
}

TEST_F(GameAnalyticsProviderTest, NamesAndIdsFollowTheirRules) {
    // One letter is enough to make an id valid, and a valid id reaches the service unchanged,
    // digits and underscores included, as with "BOLT_2". Without a letter, as in "_-_" or the
    // empty string, it is invalid and arrives empty.
    struct Case {
        const char* id;
        bool valid;
        const char* atTheService;
    } cases[] = {{"Gems", true, "Gems"},         {"characters_currency", true, "characters_currency"},
                 {"ancient_seeds", true, "ancient_seeds"}, {"BOLT_2", true, "BOLT_2"},
                 {"123", false, ""},             {"_-_", false, ""}, {"", false, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(GameAnalyticsProvider::IsValidResourceId(c.id), c.valid) << c.id;
        EXPECT_EQ(GameAnalyticsProvider::ServiceResourceId(c.id), c.atTheService) << c.id;
    }
    // The generator strips the underscore even from a valid name. ServiceResourceId must therefore
    // leave valid names alone, or a currency would be reported under a name other than its
    // registered one.
    EXPECT_EQ(GameAnalyticsProvider::GenerateValidResourceId("characters_currency"), "characterscurrency");
    // Each category is followed by ':' and the id comes last, so an empty id leaves "A:B:" with
    // its final colon. Without categories the id stands alone.
    EXPECT_EQ(GameAnalyticsProvider::GenerateDesignEventName(
                  kernel::DesignEvent("", std::nullopt, std::vector<std::string>{"A", "B"})),
              "A:B:");
    EXPECT_EQ(GameAnalyticsProvider::GenerateDesignEventName(kernel::DesignEvent("bare")), "bare");
    EXPECT_EQ(GameAnalyticsProvider::ToErrorSeverity(static_cast<kernel::ErrorEvent::ESeverity>(9)),
              platform::GameAnalyticsErrorSeverity::Error);
}

TEST_F(GameAnalyticsProviderTest, PricesBecomeWholeCentsRoundedToTheNearest) {
    // Rounding matters because 19.99f is stored slightly below 19.99: times 100 it is about
    // 1998.99998, which truncation would turn into 1998. A price that is infinite or whose cents
    // do not fit an int, such as 3e9f, gives no value; negative prices are converted like the
    // others.
    struct Case {
        float price;
        std::optional<int> cents;
    } cases[] = {{1.99f, 199}, {4.99f, 499}, {0.0f, 0}, {19.99f, 1999}, {0.01f, 1}, {-1.5f, -150},
                 {std::numeric_limits<float>::infinity(), std::nullopt}, {3e9f, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(GameAnalyticsProvider::ToCents(c.price), c.cents) << c.price;

    // NaN has no cents either, so the record is refused before any call reaches the service.
    kernel::BusinessEvent bad("IAP", "pack", std::numeric_limits<float>::quiet_NaN(), "", "USD", "SHOP", "", "");
    EXPECT_FALSE(gameAnalyticsProvider->SendEvent(&bad)) << "no price to report";
    EXPECT_TRUE(gameAnalyticsCalls->Named("NewBusinessEvent").empty());
}

TEST_F(GameAnalyticsProviderTest, LongErrorMessagesAreCutOnACopyAndTheSendersRecordKeepsItsText) {
    // These two lengths frame the limit: 8192 characters pass whole, while anything longer is cut
    // to 8191, one below the limit. The 9000 characters therefore arrive as 8191.
    kernel::ErrorEvent longOne("E", kernel::ErrorEvent::ESeverity::Error, std::string(9000, 'x'));
    kernel::ErrorEvent exact("E", kernel::ErrorEvent::ESeverity::Error, std::string(8192, 'y'));
    EXPECT_TRUE(gameAnalyticsProvider->SendEvent(&longOne));
    EXPECT_TRUE(gameAnalyticsProvider->SendEvent(&exact));
    auto sent = Parsed(*gameAnalyticsCalls);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["message"].get<std::string>(), std::string(8191, 'x'));
    EXPECT_EQ(sent[1]["message"].get<std::string>().size(), 8192u);
    EXPECT_EQ(longOne.Message.size(), 9000u);

    // Characters, not bytes: a message of two-byte characters is cut between characters.
    std::string accents;
    // 8200 two-byte characters are 16400 bytes. The result keeps 8191 characters, which is 16382
    // bytes; counting bytes instead would keep only about half as many and could split a
    // character.
    for (int i = 0; i < 8200; ++i) accents += "\xC3\xA9";
    EXPECT_EQ(GameAnalyticsProvider::ShortenedErrorMessage(accents).size(), 8191u * 2);
}

TEST_F(GameAnalyticsProviderTest, RecordsItDoesNotKnowAreAcceptedAndUndefinedOnesRefused) {
    kernel::CheckoutInitiatedEvent checkout("IAP", "pack", 1.0f, "USD");
    // True here does not mean that something was sent: the call list is still empty at the end of
    // the test.
    EXPECT_TRUE(gameAnalyticsProvider->SendEvent(&checkout));
    EXPECT_FALSE(gameAnalyticsProvider->SendEvent(nullptr));
    // A known kind of record with an operation outside the handled ones is refused, and the error
    // names the number so that the sender can be found.
    kernel::ResourceEvent odd(static_cast<kernel::ResourceEvent::EType>(7), "IAP", "pack", 1, "gems");
    EXPECT_FALSE(gameAnalyticsProvider->SendEvent(&odd));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "operation 7"));
    kernel::VideoAdEvent video(static_cast<kernel::VideoAdEvent::VIDEO_AD_EVENT_ACTION>(42));
    EXPECT_FALSE(gameAnalyticsProvider->SendEvent(&video));
    // Initialize is not called in this test, so the list can be required to be completely empty.
    EXPECT_TRUE(gameAnalyticsCalls->lines.empty());
}
