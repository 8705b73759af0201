/*
 * Holds the table of self-tests, each with its scene and settings, and answers questions about it.
 * Find and Named select entries by name, while AnyUsesServer and WithoutStoreTestMode work on a
 * list the caller already has, such as the result of Named. The table is constant, and its order
 * carries through to the lists made from it.
 */
#include "devtools/selftests/SelfTestDeclarations.h"

namespace devtools {

const std::vector<SelfTestDeclaration>& SelfTestDeclarations::All() {
    // Built once, on the first call, and kept until the program ends. The values are positional:
    // an entry that sets the fifth must also write the fourth, as the "false, true" rows do.
    static const std::vector<SelfTestDeclaration> all = {
        {"TestWebEngine", "TestRegisterCall", 30},
        {"TestWebEngine", "TestUpdateNickCall", 30},
        {"TestWebEngine", "TestUpdateTokenCall", 30},
        {"TestWebEngine", "TestGeoIp", 30},
        {"TestWebEngine", "TestEchoCall", 30},
        {"TestWebEngine", "TestMaxTries", 30},
        {"TestWebEngine", "TestRegisterAndSubscribeResources", 30, false, true},
        {"TestWebEngine", "TestProgressCall", 30},
        {"TestWebEngine", "TestFillWarehouseCall", 30, false, true},
        {"TestWebEngine", "TestBuyResourceWithPremium", 30, false, true},
        {"TestWebEngine", "TestInAppCall", 30, false, true},
        {"TestWebEngine", "TestInGameCall", 30, false, true},
        {"TestWebEngine", "TestGameDataUpdateOnlyChanged", 30},
        {"TestWebEngine", "TestDeserializerJson", 30},
        {"TestWebEngine", "TestSpinCall", 30, false, true},
        {"TestWebEngine", "TestUpgradeItem", 30, false, true},
        {"TestWebEngine", "TestInventory", 30},
        {"TestWebEngine", "TestCallCreate", 30, false, true},
        {"TestJson", "TestSerializeJson", 2},
        {"TestJson", "TestDeserializeJson", 2},
        {"TestJson", "TestPopulateJson", 2},
        {"TestAnalyticsController", "TestGameAnalytics", 2},
        {"TestAnalyticsController", "TestAppsFlyer", 2},
        {"TestAnalyticsController", "TestGameAnalyticsResourceNames", std::nullopt},
        {"TestGameData", "TestGameData", std::nullopt},
        {"TestBuilding", "TestBuilding", 60, false, true},
        {"TestInBox", "TestInBox", 60},
        {"TestItem", "TestItem", 30, false, true},
        {"TestGacha", "TestGachaSpin", 2, false, true},
        {"TestSales", "TestPurchaseSale", 20, false, true},
        {"TestSales", "TestSequencePurchaseSale", 20, false, true},
        {"TestSeasons", "TestSeasonsLoad", std::nullopt},
        {"TestTasks", "TestTaskManager", 2},
        {"TestTasks", "TestTaskManagerCacheable", 2},
        {"TestExpirablePartialList", "TestExpirablePartialListAddition", std::nullopt},
        {"TestExpirablePartialList", "TestExpirablePartialListCreation", std::nullopt},
        {"TestExpirablePartialList", "TestExpirablePartialListRemoval", std::nullopt},
        {"TestExpirablePartialList", "TestExpirablePartialListExpiration", 10},
        {"TestStatistics", "TestBasicStatistic", std::nullopt},
        {"TestStatistics", "TestComplexStatistic", std::nullopt},
        {"TestStatistics", "TestNegativeStatistic", std::nullopt},
        {"TestQuests", "TestLoadQuests", std::nullopt},
        {"TestMessageBus", "MessageBusIntegrationTest", 30},
        {"TestBundles", "TestBundles", 30, true},
        {"TestBundles", "TestBundleProvider", 30},
    };
    return all;
}

// Matches the test name exactly and ignores the scene. The pointer leads into the static table, so
// it stays valid and must not be deleted; an unknown name gives null.
const SelfTestDeclaration* SelfTestDeclarations::Find(const std::string& name) {
    for (const auto& d : All())
        if (d.name == name) return &d;
    return nullptr;
}

// Takes a scene or a test name, and the scene wins. "TestBundles" is both, so it yields the two
// tests of that scene; "TestEchoCall" is no scene and yields that single test.
std::vector<SelfTestDeclaration> SelfTestDeclarations::Named(const std::string& name) {
    std::vector<SelfTestDeclaration> tests;
    for (const auto& d : All())
        if (d.scene == name) tests.push_back(d);
    // The test name is tried only when no scene matched; if that fails too, the list stays empty.
    if (tests.empty())
        if (const auto* test = Find(name)) tests.push_back(*test);
    return tests;
}

// An empty list gives false.
bool SelfTestDeclarations::AnyUsesServer(const std::vector<SelfTestDeclaration>& tests) {
    for (const auto& d : tests)
        if (d.usesServer) return true;
    return false;
}

// Splits the list in two, keeping the order. needingTestMode is appended to without being cleared,
// so earlier entries stay, and it must not be the same vector as tests, which is being iterated.
std::vector<SelfTestDeclaration> SelfTestDeclarations::WithoutStoreTestMode(
    const std::vector<SelfTestDeclaration>& tests, std::vector<SelfTestDeclaration>& needingTestMode) {
    std::vector<SelfTestDeclaration> kept;
    // The conditional yields a reference to one of the two vectors, so each test is added to
    // exactly one of them.
    for (const auto& d : tests) (d.needsStoreTestMode ? needingTestMode : kept).push_back(d);
    return kept;
}

}  // namespace devtools
