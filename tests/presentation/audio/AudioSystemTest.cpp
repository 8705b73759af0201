/*
 * Exercises an audio system that keeps a fixed set of players per category and looks clips up by
 * name. The fixture loads one scene with two Fx players, one each for Music and Ambient, and none
 * for Ui; the tests then play, stop and fade sounds and look at the players through their object
 * paths. Which player gets a sound depends on what the earlier calls in the same test left busy,
 * so the order of the calls matters. Time moves on only through Step, at sixty steps to the
 * second.
 */
#include "presentation/audio/AudioSystem.h"

#include "PresentationTestSupport.h"
#include "platform/core/RandomSource.h"

using namespace platform;
using presentation::AudioSystem;
using C = AudioSystem::ECategory;
using Mode = AudioSystem::EPlayMode;
using Priority = AudioSystem::EPriority;

namespace {

class AudioSystemTest : public testsupport::PresentationFixture {
protected:
    void SetUp() override {
        // The library below gives "theme" and "steam_pot" as bare names without a length, so this
        // list is written before the scene is loaded.
        content.Write("clips.json", R"({"clips": {"theme": 30, "steam_pot": 2}})");
        // "tap" stands under both Fx (0.5 s) and Music (9 s) on purpose: the lookup tests need a
        // duplicate whose two lengths tell which entry won.
        scene = Load(R"({"objects": [{"name": "Audio", "components": [{"type": "AudioSystem",
            "categoriesSetup": [{"category": "Fx", "maxSimultaneousSounds": 2}, {"category": "Music", "maxSimultaneousSounds": 1},
                                {"category": "Ambient", "maxSimultaneousSounds": 1}, {"category": "Ui", "maxSimultaneousSounds": 0}],
            "audioLibrary": [{"category": "Fx", "clips": [{"name": "tap", "length": 0.5}, "steam_pot"]},
                             {"category": "Music", "clips": ["theme", {"name": "tap", "length": 9}]},
                             {"category": "Ambient", "clips": [{"name": "factory", "length": 10}]}]}]}]})");
        audio = scene->FindObject("Audio")->GetComponent<AudioSystem>();
    }
    // Players are children named by category and number from zero, such as "Fx/Fx_1". The path
    // must exist, because the found object is used at once; after a player is destroyed its path
    // can no longer be asked for here.
    AudioSource* Player(const std::string& path) {
        return scene->FindObject("Audio/" + path)->GetComponent<AudioSource>();
    }
    Scene* scene = nullptr;
    AudioSystem* audio = nullptr;
};

}  // namespace

TEST_F(AudioSystemTest, PlayersAreMadePerCategoryWhenItWakes) {
    AudioSource* fx1 = Player("Fx/Fx_1");
    ASSERT_NE(fx1, nullptr);
    EXPECT_TRUE(fx1->bypassEffects);
    EXPECT_TRUE(fx1->bypassReverbZones);
    EXPECT_FALSE(fx1->playOnAwake);
    EXPECT_FALSE(fx1->loop);
    EXPECT_NE(scene->FindObject("Audio/Music/Music_0"), nullptr);
    EXPECT_EQ(audio->GetAudioPlayers(C::Fx)->size(), 2u);
    EXPECT_EQ(audio->FindCategory("tap"), C::Fx) << "the first node listing a clip gives its category";
    EXPECT_EQ(audio->FindCategory("theme"), C::Music);
    // Asking for Music still gives the Fx clip of 0.5 s and not the 9 s one, so the category
    // argument does not choose between clips of the same name.
    EXPECT_EQ(audio->FindClip("tap", C::Music)->length(), 0.5f) << "one clip per name, the first";

    // A second scene is loaded just to provoke the error; "audio" still points into the first one.
    Load(R"({"objects": [{"name": "Audio", "components": [{"type": "AudioSystem",
        "categoriesSetup": [{"category": "None", "maxSimultaneousSounds": 3}]}]}]})");
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Audio system does not support the 'None' category. It's used for error checking, don't "
                             "setup any sounds in that category"));
}

TEST_F(AudioSystemTest, AFreePlayerPlaysTheClipAndBecomesFreeWhenItEnds) {
    EXPECT_TRUE(audio->Play("tap", 2.0f));
    AudioSource* fx0 = Player("Fx/Fx_0");
    EXPECT_TRUE(fx0->isPlaying());
    EXPECT_EQ(fx0->clip->name(), "tap");
    EXPECT_FLOAT_EQ(fx0->pitch, 2);
    // Fx_0 is still busy with "tap", so the loop lands on Fx_1. That leaves Fx_0 as the one player
    // that can become free again.
    EXPECT_TRUE(audio->Play("steam_pot", Mode::Loop));
    EXPECT_TRUE(Player("Fx/Fx_1")->loop);
    // At pitch 2 the 0.5 s clip lasts 0.25 s, which is 15 steps; the sixteenth makes sure the end
    // has been passed.
    Step(16);
    EXPECT_FALSE(fx0->isPlaying()) << "0.5 s at pitch 2";
    EXPECT_TRUE(audio->Play("tap"));
    // The count of 2 shows that the same player was used again rather than a new one made, and the
    // loop flag must still be off for a one-shot sound.
    EXPECT_EQ(fx0->playCount(), 2);
    EXPECT_FALSE(fx0->loop);
}

TEST_F(AudioSystemTest, BusyPlayersAreTakenOnlyForHighPriorityAtRandom) {
    SeededRandomSource random(7);
    // The scope puts the seeded source in use for this test, so the system's choice of a victim
    // can be predicted.
    RandomSource::Scope useRandom(random);
    ASSERT_TRUE(audio->Play("steam_pot", Mode::Loop));
    ASSERT_TRUE(audio->Play("steam_pot", Mode::Loop));
    EXPECT_FALSE(audio->Play("tap", Priority::Low));
    SeededRandomSource expected(7);
    // Repeats the draw the system is expected to make: the same seed and a range of two players,
    // giving 0 or 1. The refused low-priority call must not use up a number, or the two sequences
    // could name different players. Changing the number or range of draws in the system means
    // changing this line too.
    int chosen = expected.Range(0, 2);
    EXPECT_TRUE(audio->Play("tap", Priority::High));
    AudioSource* taken = Player("Fx/Fx_" + std::to_string(chosen));
    EXPECT_EQ(taken->clip->name(), "tap");
    // The player taken over was looping, so its loop flag has to be cleared for the one-shot
    // "tap".
    EXPECT_FALSE(taken->loop);
    EXPECT_EQ(Player("Fx/Fx_" + std::to_string(1 - chosen))->clip->name(), "steam_pot");
}

TEST_F(AudioSystemTest, ADestroyedPlayerIsWarnedAboutWhenTheOthersAreBusy) {
    audio->Play("steam_pot", Mode::Loop);
    // Fx_0 is destroyed while its loop is running. The next sound must therefore step over the
    // dead entry and use Fx_1.
    engine.DestroyImmediate(scene->FindObject("Audio/Fx/Fx_0"));
    EXPECT_TRUE(audio->Play("steam_pot", Mode::Loop)) << "a living free player still plays";
    // Now Fx_0 is gone and Fx_1 is looping, so nothing is free. Even high priority gives false
    // here, and the warning is logged.
    EXPECT_FALSE(audio->Play("tap", Priority::High));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "An audio player from the audio system was destroyed. This may trigger during the game "
                             "exit, but check for errors if it happens somewhere else."));
}

TEST_F(AudioSystemTest, MissingSoundsAndCategories) {
    EXPECT_FALSE(audio->Play("nothing"));
    EXPECT_FALSE(audio->Play("nothing", 1.0f, Mode::Loop, Priority::High));
    // This check has to come before the calls that name a category, since those do write errors to
    // the same log.
    EXPECT_TRUE(log.Entries().empty()) << "the short forms stop quietly at the None category";
    EXPECT_FALSE(audio->Play("nothing", C::Fx, 1, Mode::OneShot, Priority::Low));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sound nothing was not found in category Fx. Check Audio System"));
    EXPECT_FALSE(Player("Fx/Fx_0")->clip) << "the player is left untouched";

    EXPECT_EQ(audio->GetAudioPlayers(C::Gameplay), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No audio players setup for audio category Gameplay. Check Audio System"));
    // The clip exists, but Gameplay was never set up, so a known name and high priority are not
    // enough to play it.
    EXPECT_FALSE(audio->Play("tap", C::Gameplay, 1, Mode::OneShot, Priority::High));
    EXPECT_FALSE(audio->Play("tap", C::Ui, 1, Mode::OneShot, Priority::High)) << "a category of no players";
    // With no player to read from, the volume is reported as 0 and not as the full volume of 1.
    EXPECT_FLOAT_EQ(audio->GetVolume(C::Ui), 0);
}

TEST_F(AudioSystemTest, StopByNameStopsTheFirstMatchingPlayer) {
    audio->Play("steam_pot", Mode::Loop);
    audio->Play("steam_pot", Mode::Loop);
    // Both players hold the same clip; one call stops Fx_0 and leaves Fx_1 running. The return
    // value tells whether something was stopped, which is why "theme", not yet playing, gives
    // false.
    EXPECT_TRUE(audio->Stop("steam_pot"));
    EXPECT_FALSE(Player("Fx/Fx_0")->isPlaying());
    EXPECT_TRUE(Player("Fx/Fx_1")->isPlaying());
    EXPECT_FALSE(audio->Stop("theme"));
    audio->Play("theme", Mode::Loop);
    audio->Play("factory", Mode::Loop);
    // Stopping by category still finds Fx_1 playing and returns true, while Gameplay, which has no
    // players, returns false.
    EXPECT_TRUE(audio->Stop(C::Fx));
    EXPECT_FALSE(Player("Fx/Fx_1")->isPlaying());
    EXPECT_FALSE(audio->Stop(C::Gameplay));
    audio->StopAll();
    EXPECT_FALSE(Player("Music/Music_0")->isPlaying());
    EXPECT_FALSE(Player("Ambient/Ambient_0")->isPlaying());
}

TEST_F(AudioSystemTest, VolumesTweenPerCategoryAndAllVolumesLeaveAmbient) {
    // The fade takes one second, or 60 steps. After 31 it must be strictly between the two ends,
    // and after 62 it must have arrived at 0.
    audio->SetVolume(C::Music, 0, 1);
    Step(31);
    float half = audio->GetVolume(C::Music);
    EXPECT_GT(half, 0);
    EXPECT_LT(half, 1);
    Step(31);
    EXPECT_FLOAT_EQ(audio->GetVolume(C::Music), 0);
    audio->SetAllVolumes(0.25f, 0.5f);
    // Half a second is 30 steps, so 40 leave the fade finished.
    Step(40);
    EXPECT_FLOAT_EQ(audio->GetVolume(C::Music), 0.25f);
    EXPECT_FLOAT_EQ(Player("Fx/Fx_1")->volume, 0.25f);
    // Ambient keeps its starting volume of 1, as the call for all volumes passes it by.
    EXPECT_FLOAT_EQ(audio->GetVolume(C::Ambient), 1);
    audio->Play("theme");
    EXPECT_FLOAT_EQ(Player("Music/Music_0")->volume, 0.25f) << "new sounds play at the category's volume";
}
