#include "devtools/selftests/SelfTestDeclarations.h"

namespace devtools {

const std::vector<SelfTestDeclaration>& SelfTestDeclarations::All() {
    static const std::vector<SelfTestDeclaration> all = {
        {"TestWebEngine", "TestDeserializerJson", 30},
        {"TestJson", "TestSerializeJson", 2},
        {"TestJson", "TestDeserializeJson", 2},
        {"TestJson", "TestPopulateJson", 2},
        {"TestAnalyticsController", "TestGameAnalytics", 2},
        {"TestAnalyticsController", "TestAppsFlyer", 2},
        {"TestGameData", "TestGameData", std::nullopt},
        {"TestTasks", "TestTaskManager", 2},
        {"TestTasks", "TestTaskManagerCacheable", 2},
        {"TestExpirablePartialList", "TestExpirablePartialListAddition", std::nullopt},
        {"TestExpirablePartialList", "TestExpirablePartialListCreation", std::nullopt},
        {"TestExpirablePartialList", "TestExpirablePartialListRemoval", std::nullopt},
        {"TestMessageBus", "MessageBusIntegrationTest", 30},
    };
    return all;
}

const SelfTestDeclaration* SelfTestDeclarations::Find(const std::string& name) {
    for (const auto& d : All())
        if (d.name == name) return &d;
    return nullptr;
}

}  // namespace devtools
