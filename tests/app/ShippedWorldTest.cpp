// The map of the shipped scenes at work in the game: the world objects the
// map takes from its pool are copies injected from the game scene's
// container, so a tapped farm's belt carries products and sends off boxes;
// the transitions play the effects of the scenes' pools.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ShippedGame.h"
#include "kernel/di/InjectionSystem.h"
#include "presentation/audio/AudioSystem.h"
#include "presentation/pools/SceneObjectPools.h"
#include "world/map/BeltController.h"
#include "world/map/ProductionLine.h"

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

    // The pooled robots and trucks have the run's sounds: their animations'
    // key frames play the robots' box sounds ("box_1" ...) and the trucks'
    // departure through the start-up scene's audio system.
    auto vehicles = start.engine().FindObjectsOfType<quorvanta::VehicleController>();
    ASSERT_FALSE(vehicles.empty());
    for (auto* vehicle : vehicles) EXPECT_NE(vehicle->_musicSystem, nullptr) << vehicle->gameObject()->name();
    auto* audio = start.engine().Find("Audio")->GetComponent<presentation::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    auto playing = [audio](const std::string& prefix) {
        if (const auto* players = audio->GetAudioPlayers(presentation::AudioSystem::ECategory::Fx))
            for (const auto& player : *players)
                if (player && player->clip && player->isPlaying() && player->clip->name().rfind(prefix, 0) == 0)
                    return true;
        return false;
    };
    bool boxSound = false, truckSound = false;
    for (int frame = 0; frame < 60 * 60 && !(boxSound && truckSound); ++frame) {
        if (frame % 30 == 0) start.Tap();
        start.Step(apptest::kFrame);
        boxSound = boxSound || playing("box_");
        truckSound = truckSound || playing("truck_go");
    }
    EXPECT_TRUE(boxSound) << "a robot's box sound";
    EXPECT_TRUE(truckSound) << "a truck's departure";
}

// The map's portal stays dark until the prestige tutorial is done, and glows from then on.
TEST_F(ShippedWorldTest, ThePortalGlowsOnTheMapOnceThePrestigeTutorialIsDone) {
    {
        GameStart start(server.baseUrl(), dataDir);
        ASSERT_TRUE(start.Start());
        ASSERT_TRUE(start.ReachGame()) << LogTail();
        start.Step(0.5);
        platform::GameObject* portal = start.engine().Find("Map")->FindChild("Portal");
        ASSERT_NE(portal, nullptr);
        EXPECT_EQ(portal->childCount(), 0u) << "a new player's portal is dark";
        start.Controller()->model->SetTutorialProgress("tutorial_Prestige", 100000);
        ASSERT_TRUE(start.Quit());
    }
    GameStart start(server.baseUrl(), dataDir);
    ASSERT_TRUE(start.Start());
    ASSERT_TRUE(start.ReachGame()) << LogTail();
    start.Step(0.5);
    platform::GameObject* portal = start.engine().Find("Map")->FindChild("Portal");
    ASSERT_GE(portal->childCount(), 1u);
    EXPECT_EQ(portal->GetChild(0)->name(), "FX_IdlePortal");
    EXPECT_TRUE(portal->GetChild(0)->activeSelf());
}

// The copies a named pool holds of one template (0 when it knows no such template).
std::vector<platform::GameObject*> Copies(quorvanta::ObjectPool& pool, const std::string& name) {
    std::vector<platform::GameObject*> out;
    auto it = pool.objectNames.find(name);
    if (it != pool.objectNames.end())
        for (auto& copy : pool.objects[it->second]) out.push_back(copy.Get());
    return out;
}

// The game scene's widget pool is filled at its start with one copy of each
// UI effect of the prestige and ancient-seed sequences, and the map's world
// pool holds the evolution's: each sequence takes them from there and every
// effect goes back when it has ended, so no copy is made anew.
TEST_F(ShippedWorldTest, TheTransitionsPlayTheEffectsOfTheScenesPoolsAndGiveThemBack) {
    GameStart start(server.baseUrl(), dataDir);
    ASSERT_TRUE(start.Start());
    ASSERT_TRUE(start.ReachGame()) << LogTail();
    start.Step(0.5);
    quorvanta::ObjectPool* widgets = quorvanta::WidgetPool::instance();
    quorvanta::ObjectPool* world = quorvanta::WorldObjectPool::instance();
    ASSERT_NE(widgets, nullptr) << "the game scene has a widget pool";
    ASSERT_NE(world, nullptr);
    const std::vector<std::string> uiEffects = {"FX_Galaxy",      "FX_PortalPrestige", "FX_TransferPrestige",
                                                "FX_TotalInfinity", "FX_GoldenHole",   "FX_ArcaneSeed",
                                                "FX_ArcaneEnd"};
    for (const auto& name : uiEffects) EXPECT_EQ(Copies(*widgets, name).size(), 1u) << name;

    auto allFree = [&](quorvanta::ObjectPool& pool, const std::vector<std::string>& names) {
        for (const auto& name : names) {
            const auto copies = Copies(pool, name);
            if (copies.size() != 1) return testing::AssertionFailure() << name << " has " << copies.size() << " copies";
            if (pool.IsUsed(copies[0]) || copies[0]->activeSelf())
                return testing::AssertionFailure() << name << " was not given back";
        }
        return testing::AssertionSuccess();
    };
    struct Case {
        const char* what;
        std::function<void()> show;
        quorvanta::ObjectPool* pool;
        std::vector<std::string> effects;
        const char* firstEffect;
    };
    const std::vector<Case> cases = {
        {"prestige", [&] { start.Controller()->ShowPrestigeLoading(100, 10, false); }, widgets,
         {"FX_Galaxy", "FX_PortalPrestige", "FX_TransferPrestige", "FX_TotalInfinity"}, "FX_Galaxy"},
        {"ancient seeds", [&] { start.Controller()->ShowArcaneLoading(3, 1); }, widgets,
         {"FX_Galaxy", "FX_GoldenHole", "FX_ArcaneSeed", "FX_ArcaneEnd", "FX_TotalInfinity"}, "FX_Galaxy"},
        {"evolution", [&] { start.Controller()->ShowEvolutionLoading(*start.Farms().GetModel(0)); }, world,
         {"FX_ChargeEvolution", "FX_EvolutionFarmExplosion"}, "FX_ChargeEvolution"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.show();
        start.Step(0.75);
        const auto first = Copies(*c.pool, c.firstEffect);
        ASSERT_EQ(first.size(), 1u);
        EXPECT_TRUE(c.pool->IsUsed(first[0]) && first[0]->activeSelf()) << "the sequence plays the pool's copy";
        ASSERT_TRUE(start.StepUntil([&] { return start.Controller()->isEnabled; }, 30)) << "the sequence ends";
        start.Step(2);
        EXPECT_TRUE(allFree(*c.pool, c.effects));
    }
    EXPECT_EQ(log.Count(platform::LogLevel::Error, ""), 0u) << LogTail();
}

}  // namespace
