/*
 * Steps a particle system through its life and checks that emitting and being alive end at
 * different times.
 */
#include "platform/media/ParticleSystem.h"

#include "TestSupport.h"

using namespace platform;

class ParticleSystemTest : public testsupport::EngineFixture {
protected:
    ParticleSystem* Make(bool loop) {
        GameObject* o = engine.CreateScene("Main")->CreateRoot("Fx");
        // The object is inactive while the fields are set, so activation already finds playOnAwake
        // false.
        o->SetActive(false);
        auto* fx = o->AddComponent<ParticleSystem>();
        fx->duration = 0.5f;
        fx->startLifetime = 0.25f;
        fx->loop = loop;
        fx->playOnAwake = false;
        o->SetActive(true);
        return fx;
    }
};

TEST_F(ParticleSystemTest, AliveWhileEmittingAndWhileItsLastParticlesLive) {
    ParticleSystem* fx = Make(false);
    EXPECT_FALSE(fx->IsAlive()) << "never played";
    fx->Play();
    // Emission lasts 0.5 s, 30 frames, so it is on at frame 29 and off at 31.
    Step(29);
    EXPECT_TRUE(fx->isPlaying());
    Step(2);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_TRUE(fx->IsAlive());
    // The last particles live 15 frames more, to about frame 45; this reaches 46.
    Step(15);
    EXPECT_FALSE(fx->IsAlive());
}

TEST_F(ParticleSystemTest, ALoopLivesUntilStoppedAndDeactivationClearsIt) {
    ParticleSystem* fx = Make(true);
    fx->Play();
    Step(300);
    EXPECT_TRUE(fx->IsAlive());
    fx->Stop();
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_TRUE(fx->IsAlive());
    Step(16);
    EXPECT_FALSE(fx->IsAlive());
    fx->Play();
    fx->gameObject()->SetActive(false);
    EXPECT_FALSE(fx->IsAlive());
}
