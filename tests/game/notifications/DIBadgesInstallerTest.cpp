/*
 * Checks that the installer binds the badges and their dispatcher as single instances, using the
 * settings asset it is given and whatever games service the container has.
 */
#include "game/notifications/DIBadgesInstaller.h"

#include <gtest/gtest.h>

#include "GameFakes.h"
#include "TestSupport.h"
#include "game/notifications/BadgesDispatcher.h"

using namespace quorvanta;

namespace {

// Bases are built in order and before members, so the folder must be in a base listed ahead of
// EngineFixture, whose constructor needs its path.
struct ContentHolder {
    testsupport::TempContent content;
};

class DIBadgesInstallerTest : public ContentHolder, public testsupport::EngineFixture {
protected:
    DIBadgesInstallerTest() : EngineFixture(content.root()) {}
    kernel::DiContainer c;
    DIBadgesInstaller installer;
};

}  // namespace

TEST_F(DIBadgesInstallerTest, BindsTheBadgesAndTheirDispatcherOnceEachMadeWhenTheContainerStarts) {
    content.Write("settings/Ids.json", R"({"achievementIds": {"FARM_TIER_3": "CgkI0123456789AB"}})");
    auto service = std::make_shared<gametest::RecordingGamesService>();
    int made = 0;
    // Bound before the installer runs; the installer then uses this service instead of supplying
    // its own.
    c.Bind<platform::IGamesService>().FromMethod<platform::IGamesService>([&](kernel::DiContainer&) {
        ++made;
        return service;
    }).AsSingle();
    installer.settings = "Ids";
    installer.InstallBindings(c);
    c.Start();
    // Nothing has been resolved yet, so it was Start that made the dispatcher and, through it, the
    // service.
    EXPECT_EQ(made, 1) << "the dispatcher is made at once";
    auto badges = c.Resolve<IBadges>();
    EXPECT_EQ(badges, c.Resolve<IBadges>());
    EXPECT_EQ(badges->GetBadgeId("FARM_TIER_3"), "CgkI0123456789AB");
    auto dispatcher = c.Resolve<BadgesDispatcher>();
    EXPECT_EQ(dispatcher, c.Resolve<BadgesDispatcher>());
    dispatcher->UnlockAchievement("FARM_TIER_3");
    dispatcher->UnlockAchievement("FARM_TIER_4");  // no id: dropped
    EXPECT_EQ(service->unlocked, std::vector<std::string>{"CgkI0123456789AB"});
}

TEST_F(DIBadgesInstallerTest, WithoutAGamesServiceOrAnAssetNothingIsReported) {
    installer.settings = "Missing";
    installer.InstallBindings(c);
    c.Start();
    EXPECT_EQ(c.Resolve<IBadges>()->GetBadgeId("FARM_TIER_3"), "");
    // With no service bound, the installer still supplies one, which is never signed in, so the
    // dispatcher can be built.
    EXPECT_FALSE(c.Resolve<platform::IGamesService>()->IsAuthenticated());
}
