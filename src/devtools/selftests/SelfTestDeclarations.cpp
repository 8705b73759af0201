#include "devtools/selftests/SelfTestDeclarations.h"

namespace devtools {

const std::vector<SelfTestDeclaration>& SelfTestDeclarations::All() {
    static const std::vector<SelfTestDeclaration> all = {
        {"TestWebEngine", "TestRegisterCall", 30},
        {"TestWebEngine", "TestUpdateNickCall", 30},
        {"TestWebEngine", "TestUpdateTokenCall", 30},
        {"TestWebEngine", "TestGeoIp", 30},
        {"TestWebEngine", "TestEchoCall", 30},
        {"TestWebEngine", "TestMaxTries", 30},
        {"TestWebEngine", "TestRegisterAndSubscribeResources", 30},
        {"TestWebEngine", "TestProgressCall", 30},
        {"TestWebEngine", "TestFillWarehouseCall", 30},
        {"TestWebEngine", "TestBuyResourceWithPremium", 30},
        {"TestWebEngine", "TestInAppCall", 30},
        {"TestWebEngine", "TestInGameCall", 30},
        {"TestWebEngine", "TestGameDataUpdateOnlyChanged", 30},
        {"TestWebEngine", "TestDeserializerJson", 30},
        {"TestWebEngine", "TestSpinCall", 30},
        {"TestWebEngine", "TestUpgradeItem", 30},
        {"TestWebEngine", "TestInventory", 30},
        {"TestWebEngine", "TestCallCreate", 30},
        {"TestJson", "TestSerializeJson", 2},
        {"TestJson", "TestDeserializeJson", 2},
        {"TestJson", "TestPopulateJson", 2},
        {"TestAnalyticsController", "TestGameAnalytics", 2},
        {"TestAnalyticsController", "TestAppsFlyer", 2},
        {"TestAnalyticsController", "TestGameAnalyticsResourceNames", std::nullopt},
        {"TestGameData", "TestGameData", std::nullopt},
        {"TestBuilding", "TestBuilding", 60},
        {"TestInBox", "TestInBox", 60},
        {"TestItem", "TestItem", 30},
        {"TestGacha", "TestGachaSpin", 2},
        {"TestSales", "TestPurchaseSale", 20},
        {"TestSales", "TestSequencePurchaseSale", 20},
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

const SelfTestDeclaration* SelfTestDeclarations::Find(const std::string& name) {
    for (const auto& d : All())
        if (d.name == name) return &d;
    return nullptr;
}

std::vector<SelfTestDeclaration> SelfTestDeclarations::Named(const std::string& name) {
    std::vector<SelfTestDeclaration> tests;
    for (const auto& d : All())
        if (d.scene == name) tests.push_back(d);
    if (tests.empty())
        if (const auto* test = Find(name)) tests.push_back(*test);
    return tests;
}

bool SelfTestDeclarations::AnyUsesServer(const std::vector<SelfTestDeclaration>& tests) {
    for (const auto& d : tests)
        if (d.usesServer) return true;
    return false;
}

}  // namespace devtools
