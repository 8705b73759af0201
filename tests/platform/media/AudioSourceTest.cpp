/*
 * Plays a clip on an audio source in stepped frames and checks when it counts as playing, through
 * pitch, looping, stopping and switching its object off and on.
 */
#include "platform/media/AudioSource.h"

#include "TestSupport.h"

using namespace platform;

class AudioSourceTest : public testsupport::EngineFixture {};

TEST_F(AudioSourceTest, AOneShotPlaysForItsLengthOverThePitchAndALoopUntilStopped) {
    AudioClip clip("coin", 0.5f);
    GameObject* o = engine.CreateScene("Main")->CreateRoot("Speaker");
    auto* source = o->AddComponent<AudioSource>();
    source->playOnAwake = false;
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "no clip, nothing plays";
    source->clip = &clip;
    source->pitch = 2;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // 0.25 s is 15 frames at 60 a second: still playing after 14, over after 16.
    Step(14);
    EXPECT_TRUE(source->isPlaying());
    Step(2);
    EXPECT_FALSE(source->isPlaying()) << "0.5 s at pitch 2 lasts a quarter second";

    source->loop = true;
    source->Play();
    Step(120);
    EXPECT_TRUE(source->isPlaying());
    o->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    o->SetActive(true);
    EXPECT_FALSE(source->isPlaying()) << "deactivation stops it";
    source->playOnAwake = true;
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_TRUE(source->isPlaying()) << "play on wake starts it when its object comes back";
    source->Play();
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // The two plays with a clip, the start on reactivation and the last Play; the call without a
    // clip is not counted.
    EXPECT_EQ(source->playCount(), 4);
}
