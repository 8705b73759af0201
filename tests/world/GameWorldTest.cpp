/*
 * Runs the world over the map scene and follows its parts from game start to game end: building
 * the map, enabling and disabling selection, taking a reset farm's workers away, lending pooled
 * objects, and placing nothing when the scene has no map. Each test starts the game through the
 * harness's StartWorld, which wires the parts and enables the game.
 */
#include "world/GameWorld.h"

#include "WorldHarness.h"

using namespace worldtest;

namespace {

struct RecordingSelection : IMapSelection {
    std::vector<std::string> calls;
    void Enable() override { calls.push_back("Enable"); }
    void Disable() override { calls.push_back("Disable"); }
};

class GameWorldTest : public WorldHarness {};

TEST_F(GameWorldTest, TheGameStartBuildsTheMapAndItsEndForgetsTheMapController) {
    RecordingSelection selection;
    StartWorld({gametest::TestSaveFarm({0, 0})});
    // StartWorld passes no selection, so the parts are set again with the recording one while the
    // game is running.
    gameWorld.SetParts({&mapSystem, &characterSystem, &droneSystem, &selection});
    EXPECT_TRUE(game->hasMapController);
    EXPECT_EQ(mapSystem.mapController, gameWorld.mapController());
    EXPECT_EQ(Only(Slot(0).crops[1].cropTransform), "ob_cooking_tomato_1");
    EXPECT_FALSE(characterSystem.characters().empty());
    gameWorld.EnableSelection();

    // Fetched before Disable(), because Map() dereferences the controller pointer, which is null
    // afterwards.
    platform::ParticleSystem* fx = Map().targetCropFx.Get();
    ASSERT_NE(fx, nullptr);
    fx->Play();
    game->Disable();
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(gameWorld.mapController(), nullptr);
    EXPECT_EQ(mapSystem.mapController, nullptr);
    EXPECT_EQ(selection.calls, (std::vector<std::string>{"Enable", "Disable"}));
}

TEST_F(GameWorldTest, AFarmResetTakesItsWorkersOffTheMapAndThePoolLendsItsCopies) {
    StartWorld({gametest::TestSaveFarm({0, 0}), gametest::TestSaveFarm({0})});
    // Counted before the reset, so the later comparison shows that the other farm kept its
    // farmers.
    const size_t secondFarm = characterSystem.Workers(Farm(1)).farmers.size();
    farmSystem.ResetFarm(Farm(0));
    for (const auto& c : characterSystem.characters()) EXPECT_EQ(c->farmModel, &Farm(1));
    EXPECT_EQ(characterSystem.Workers(Farm(1)).farmers.size(), secondFarm);

    platform::GameObject* arrow = gameWorld.TakeFromPool("ob_flecha");
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->activeSelf());
    gameWorld.ReturnToPool(arrow);
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_EQ(gameWorld.TakeFromPool("no_such_template"), nullptr);
}

TEST_F(GameWorldTest, WithoutAMapSceneNothingIsPlaced) {
    engine.Destroy(mapScene->FindObject("Map"));
    Step();
    StartWorld({gametest::TestSaveFarm()});
    EXPECT_FALSE(game->hasMapController);
    EXPECT_TRUE(characterSystem.characters().empty());
}

}  // namespace
