// The map of the shipped scenes at work in the game: the world objects the
// map takes from its pool are copies injected from the game scene's
// container, so a tapped farm's belt carries products and sends off boxes.
#include <gtest/gtest.h>

#include "ShippedGame.h"
#include "kernel/di/InjectionSystem.h"
#include "world/map/BeltController.h"

namespace {

using apptest::GameStart;

class ShippedWorldTest : public apptest::ShippedGameTest {};

// The belt of farm 0 on the map.
quorvanta::BeltController* FirstBelt(GameStart& start) {
    quorvanta::SelectController* selectable = start.Belt();
    if (!selectable) return nullptr;
    for (platform::GameObject* o = selectable->gameObject(); o; o = o->parent())
        if (auto* belt = o->GetComponent<quorvanta::BeltController>()) return belt;
    return nullptr;
}

TEST_F(ShippedWorldTest, TheGameScenesContainerInjectsThePooledCopiesSoTappedBeltsCarryProductsAndBoxes) {
    GameStart start(server.baseUrl(), dataDir);
    ASSERT_TRUE(start.Start());
    ASSERT_TRUE(start.ReachGame()) << LogTail();
    EXPECT_EQ(kernel::InjectionSystem::Container().get(), &start.SceneContainer())
        << "the game scene's enter tasks make its container the current one";

    quorvanta::BeltController* belt = FirstBelt(start);
    ASSERT_NE(belt, nullptr) << "the map shows farm 0's belt";
    size_t mostProducts = 0, mostBoxes = 0;
    for (int second = 0; second < 20; ++second) {
        start.Play(1, 0.25);
        mostProducts = std::max(mostProducts, belt->products.size());
        mostBoxes = std::max(mostBoxes, belt->boxes.size());
    }
    EXPECT_GT(start.selectionTaps, 0);
    EXPECT_GT(mostProducts, 0u) << "the tapped belt carries products";
    EXPECT_GT(mostBoxes, 0u) << "and sends off boxes";
}

// The game scene has no prestige tutorial to wait for, so the map's portal glows.
TEST_F(ShippedWorldTest, ThePortalGlowsOnTheMap) {
    GameStart start(server.baseUrl(), dataDir);
    ASSERT_TRUE(start.Start());
    ASSERT_TRUE(start.ReachGame()) << LogTail();
    start.Step(0.5);
    platform::GameObject* portal = start.engine().Find("Map")->FindChild("Portal");
    ASSERT_NE(portal, nullptr);
    ASSERT_GE(portal->childCount(), 1u);
    EXPECT_EQ(portal->GetChild(0)->name(), "FX_IdlePortal");
    EXPECT_TRUE(portal->GetChild(0)->activeSelf());
}

}  // namespace
