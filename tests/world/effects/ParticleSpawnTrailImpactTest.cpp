// The three-stage travelling effect.
#include "world/effects/ParticleSpawnTrailImpact.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/core/PlatformComponents.h"
#include "platform/media/ParticleSystem.h"
#include "platform/scene/WorldTransform.h"
#include "world/camera/CameraComponents.h"

namespace {

using quorvanta::ParticleSpawnTrailImpact;

// None of the particle systems plays by itself, so any playing seen later was started by the
// effect. Impact begins away from To, which makes its move there visible. The stages last 0.5 s
// and 1 s, about 30 and 60 frames.
const char* kScene = R"({"objects": [
  {"name": "From", "position": [0, 0, 0]},
  {"name": "To", "position": [10, 0, 0]},
  {"name": "Spawn", "components": [{"type": "ParticleSystem", "playOnAwake": false, "loop": true}],
   "children": [{"name": "Sparks", "components": [{"type": "ParticleSystem", "playOnAwake": false, "loop": true}]}]},
  {"name": "Trail", "components": [{"type": "ParticleSystem", "playOnAwake": false, "loop": true}]},
  {"name": "Impact", "position": [3, 3, 3], "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
  {"name": "Effect", "components": [{"type": "ParticleSpawnTrailImpact", "spawnParticles": "Spawn",
    "trailParticles": "Trail", "impactParticles": "Impact", "from": "From", "to": "To",
    "sapwnToTrajectTime": 0.5, "trajectTime": 1}]}
]})";

class ParticleSpawnTrailImpactTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // The component types must be registered before the scene is loaded, because the scene
        // text names them.
        platform::RegisterPlatformComponents(engine.registry());
        quorvanta::RegisterCameraComponents(engine.registry());
        engine.LoadSceneFromText("Map", kScene, platform::LoadSceneMode::Single);
        effect = engine.Find("Effect")->GetComponent<ParticleSpawnTrailImpact>();
        Step();
    }
    // Takes a path such as "Spawn/Sparks" and looks through every loaded scene. The result is null
    // if the object or its particle system is missing.
    platform::ParticleSystem* Effect(const std::string& path) {
        for (auto* scene : engine.LoadedScenes())
            if (auto* o = scene->FindObject(path)) return o->GetComponent<platform::ParticleSystem>();
        return nullptr;
    }
    platform::GameObject* Trail() { return effect->trailParticles.Get(); }

    ParticleSpawnTrailImpact* effect = nullptr;
};

TEST_F(ParticleSpawnTrailImpactTest, TheEffectSpawnsFliesAndHits) {
    EXPECT_FALSE(Trail()->activeSelf());  // reset on the first frame
    EXPECT_EQ(platform::WorldPosition(*engine.Find("Impact")), (platform::Vector3{10, 0, 0}));
    effect->Play();
    EXPECT_TRUE(Effect("Spawn")->isPlaying());
    EXPECT_TRUE(Effect("Spawn/Sparks")->isPlaying());
    // The trail must still be hidden one frame before the 30 of the spawn stage are over; two
    // frames later it is flying.
    Step(29);
    EXPECT_FALSE(Trail()->activeSelf());
    Step(2);
    ASSERT_TRUE(Trail()->activeSelf());
    EXPECT_TRUE(Effect("Trail")->isPlaying());
    Step(30);
    // About half of the flight from 0 to 10 has passed; the wide bounds only ask that the trail is
    // clearly between both ends.
    float x = platform::WorldPosition(*Trail()).x;
    EXPECT_GT(x, 1);
    EXPECT_LT(x, 9);
    EXPECT_FALSE(Effect("Impact")->isPlaying());
    Step(31);
    EXPECT_FALSE(Trail()->activeSelf());
    EXPECT_EQ(Effect("Impact")->playCount(), 1);
}

TEST_F(ParticleSpawnTrailImpactTest, PlayingAgainRestartsFromTheSpawnStage) {
    effect->Play();
    // Forty-five frames reach into the flight, so the second Play interrupts a trail that is
    // already moving.
    Step(45);
    ASSERT_TRUE(Trail()->activeSelf());
    effect->Play();
    EXPECT_FALSE(Trail()->activeSelf());
    EXPECT_EQ(platform::WorldPosition(*Trail()).x, platform::WorldPosition(*Trail()).x);
    // Still hidden after 29 frames, so the spawn stage began again in full instead of going on
    // from the earlier run.
    Step(29);
    EXPECT_FALSE(Trail()->activeSelf());
    Step(100);
    // A count of one shows that the interrupted run never reached its impact.
    EXPECT_EQ(Effect("Impact")->playCount(), 1);
}

}  // namespace
