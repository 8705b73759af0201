/*
 * Follows notification generators through their life with the scheduler component: they register
 * when injected, are asked when notifications are collected, and drop out when unsubscribed or
 * destroyed. The fixture creates the scheduler in a test scene and binds it in a container, and
 * each scripted generator is a component on its own scene object. The scheduler must be bound
 * before the first generator is injected, because the injection is what connects the two.
 */
#include "kernel/notifications/LocalPushNotificationApi.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

using namespace kernel;

namespace {

// Gives what it is scripted to give.
class ScriptedGenerator : public LocalPushNotificationGenerator {
public:
    // Counts the call even when the script holds nothing, so a test can tell a generator that gave
    // no list from one that was never asked.
    Notifications GenerateNotifications() override {
        ++asked;
        return script;
    }
    Notifications script;
    int asked = 0;
};

// Only the tracking type varies; the tests use it to recognise an entry in the collected list.
PendingNotification Named(const std::string& tracking) {
    return PendingNotification("t", "s", "k", tracking, -1, platform::DateTime(2024, 1, 1, 12), false, "");
}

class LocalPushNotificationApiTest : public testsupport::EngineFixture {
protected:
    // The bound instance is the component in the scene, so the generators register with the same
    // object that api points to.
    LocalPushNotificationApiTest() {
        scene = engine.CreateScene("Test");
        api = scene->CreateRoot("Scheduler")->AddComponent<LocalPushNotificationApi>();
        container.Bind<LocalPushNotificationApi>().FromInstance(api);
    }
    // Adding the component is not enough: Inject is the step that registers it. The scene object's
    // name is the one that appears in the log lines.
    ScriptedGenerator* Generator(const std::string& name) {
        auto* g = scene->CreateRoot(name)->AddComponent<ScriptedGenerator>();
        container.Inject(*g);
        return g;
    }
    platform::Scene* scene;
    LocalPushNotificationApi* api;
    DiContainer container;
};

}  // namespace

TEST_F(LocalPushNotificationApiTest, GeneratorsRegisterWhenInjected) {
    auto* a = Generator("SilosGenerator");
    EXPECT_EQ(a->LocalPushSystem(), api);
    EXPECT_EQ(api->generators(), (std::vector<LocalPushNotificationGenerator*>{a}));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "#LocalPush# Registering notifications generator SilosGenerator"));
    api->UnsubscribeNotificationGenerator(a);
    EXPECT_TRUE(api->generators().empty());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "#LocalPush# Unregistering notifications generator SilosGenerator"));
}

TEST_F(LocalPushNotificationApiTest, AGeneratorWithoutAnArrayIsSkippedAndTheNextOnesAreStillAsked) {
    auto* a = Generator("A");
    auto* b = Generator("B");
    auto* c = Generator("C");
    // The second entry is empty and must be left out, so this generator contributes two of the
    // three collected notifications.
    a->script = std::vector<std::optional<PendingNotification>>{Named("SILOS"), std::nullopt, Named("FULL_CROPS")};
    // Here the whole list is absent, not just an entry. The collection has to go on to C, and the
    // order of registration is kept in the result.
    b->script = std::nullopt;
    c->script = std::vector<std::optional<PendingNotification>>{Named("LATE")};
    auto list = api->CollectGeneratedNotifications();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].trackingType, "SILOS");
    EXPECT_EQ(list[1].trackingType, "FULL_CROPS");
    EXPECT_EQ(list[2].trackingType, "LATE");
    EXPECT_EQ(b->asked, 1);
    EXPECT_EQ(c->asked, 1);
}

TEST_F(LocalPushNotificationApiTest, ADestroyedGeneratorIsNoLongerAsked) {
    auto* a = Generator("A");
    a->script = std::vector<std::optional<PendingNotification>>{Named("SILOS")};
    // Destroys the object at once, so a must not be used after this line. The scheduler has to
    // have forgotten it by the next collection.
    engine.DestroyImmediate(a->gameObject());
    EXPECT_TRUE(api->CollectGeneratedNotifications().empty());
    EXPECT_TRUE(api->generators().empty());
}
