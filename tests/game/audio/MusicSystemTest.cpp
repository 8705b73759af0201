/*
 * Drives the music system against a real AudioSystem loaded from a small scene written as JSON,
 * with a fake account and preferences kept in memory. The tests cover the player's switches, the
 * separate mute for transitions, the choice of songs and the names of the effects. Each category
 * has a single player, so a test triggers a sound, reads the clip from that player and frees it
 * for the next one. Random choices are scripted or seeded where a test depends on the draw.
 */
#include "game/audio/MusicSystem.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "GameFakes.h"
#include "TestSupport.h"
#include "kernel/KernelComponents.h"
#include "platform/core/RandomSource.h"
#include "presentation/PresentationComponents.h"

using namespace quorvanta;
using C = presentation::AudioSystem::ECategory;

namespace {

class MusicSystemTest : public testsupport::EngineFixture {
protected:
    // Component types are registered before the scene loads, because the scene text names
    // AudioSystem by its type. The music system comes last, as it needs the loaded component.
    MusicSystemTest() {
        kernel::RegisterKernelComponents(engine.registry());
        presentation::RegisterPresentationComponents(engine.registry());
        nlohmann::ordered_json fx = nlohmann::ordered_json::array();
        // Numbers the clips from 1, so "dig_" with 4 gives dig_1 to dig_4. The family sizes passed
        // below are the counts that the seeded test expects to hear.
        auto add = [&fx](const std::string& prefix, int count) {
            for (int i = 1; i <= count; ++i) fx.push_back({{"name", prefix + std::to_string(i)}, {"length", 0.1}});
        };
        add("dig_", 4);
        add("qev_dig_", 4);
        add("voice_character_", 9);
        add("box_", 4);
        add("money_", 3);
        add("ui_quak_", 4);
        add("ui_gold_quak_", 3);
        for (const char* name : {"ui_dig_fail", "ui_button_click", "ui_menu_open", "back_swoosh"})
            fx.push_back({{"name", name}, {"length", 0.1}});
        nlohmann::ordered_json songs = nlohmann::ordered_json::array();
        for (const char* name : {"mirel_song_1", "mirel_song_2", "mirel_song_3", "mirel_tuto", "mirel_main_theme"})
            songs.push_back({{"name", name}, {"length", 10}});
        // In nlohmann's brace syntax a list of pairs that each start with a string becomes an
        // object, and other lists become arrays. The extra brace layers therefore make arrays of
        // objects; dropping one changes the shape of the scene.
        nlohmann::ordered_json component = {
            {"type", "AudioSystem"},
            {"categoriesSetup",
             {{{"category", "Fx"}, {"maxSimultaneousSounds", 1}},
              {{"category", "Music"}, {"maxSimultaneousSounds", 1}},
              {{"category", "Ambient"}, {"maxSimultaneousSounds", 1}}}},
            {"audioLibrary",
             {{{"category", "Fx"}, {"clips", fx}},
              {{"category", "Music"}, {"clips", songs}},
              {{"category", "Ambient"}, {"clips", {{{"name", "ambient_factory"}, {"length", 30}}}}}}}};
        nlohmann::ordered_json scene = {{"objects", {{{"name", "Audio"}, {"components", {component}}}}}};
        engine.LoadSceneFromText("Game", scene.dump(), platform::LoadSceneMode::Single);
        audio = engine.Find("Audio")->GetComponent<presentation::AudioSystem>();
        musicSystem = std::make_unique<MusicSystem>(audio, account, preferences);
    }

    // The clip the category's one player plays, or "" when it is silent; the
    // player is then freed for the next sound.
    std::string Playing(C category, bool free = true) {
        // Taking the front player is enough only because maxSimultaneousSounds is 1 for each
        // category in the scene above.
        auto* player = audio->GetAudioPlayers(category)->front().Get();
        std::string name = player->isPlaying() && player->clip ? player->clip->name() : std::string();
        if (free) audio->Stop(category);
        return name;
    }
    // Read this before a Playing call that frees the player, so that the flag belongs to the sound
    // still running.
    bool Looping(C category) { return audio->GetAudioPlayers(category)->front()->loop; }

    // Not owned: the component belongs to the loaded scene.
    presentation::AudioSystem* audio = nullptr;
    std::shared_ptr<gametest::FakeAccount> account = std::make_shared<gametest::FakeAccount>();
    std::shared_ptr<platform::MemoryPreferenceStore> preferences = std::make_shared<platform::MemoryPreferenceStore>();
    // Declared after the account and preferences, so it is destroyed before them.
    std::unique_ptr<MusicSystem> musicSystem;
    MusicSystem& music() { return *musicSystem; }
};

}  // namespace

TEST_F(MusicSystemTest, SwitchesDefaultOnAndEnableSetsTheVolumesFromThem) {
    EXPECT_TRUE(music().isMusicEnabled());
    EXPECT_TRUE(music().isSfxEnabled());
    // Written straight to the store. Enable is the only music system call before the checks, so
    // the volumes show that it reads the flag back. The music flag governs the ambience as well,
    // while Fx keeps its own.
    preferences->SetBool("IsMusicEnabled", false);
    music().Enable();
    // The engine is stepped before volumes are read, so a change does not have to be immediate.
    Step(70);
    EXPECT_FLOAT_EQ(audio->GetVolume(C::Music), 0);
    EXPECT_FLOAT_EQ(audio->GetVolume(C::Ambient), 0);
    EXPECT_FLOAT_EQ(audio->GetVolume(C::Fx), 1);
    EXPECT_TRUE(music().IsMute(C::Music));
    EXPECT_FALSE(music().IsMute(C::Fx));
}

TEST_F(MusicSystemTest, MusicSwitchedOffStillChoosesSongsSilentlyAndOnRestoresBothVolumes) {
    music().Mute(C::Music);
    Step(70);
    // The fallback is the opposite of the expected value, so a flag that was never stored fails
    // the check. The read after Unmute falls back to false for the same reason.
    EXPECT_FALSE(preferences->GetBool("IsMusicEnabled", true));
    EXPECT_FLOAT_EQ(audio->GetVolume(C::Music), 0);
    EXPECT_FLOAT_EQ(audio->GetVolume(C::Ambient), 0);
    // Muting works on the volume and not on the choice of songs, so a song is already running when
    // the sound comes back.
    music().UpdateSystem(testsupport::kFrame);
    EXPECT_NE(Playing(C::Music, false), "") << "a song is chosen while muted";
    music().Unmute(C::Music);
    Step(70);
    EXPECT_TRUE(preferences->GetBool("IsMusicEnabled", false));
    EXPECT_FLOAT_EQ(audio->GetVolume(C::Music), 1);
    EXPECT_FLOAT_EQ(audio->GetVolume(C::Ambient), 1);
}

TEST_F(MusicSystemTest, EffectsSwitchStoresItsFlagAndSilencesOnlyFx) {
    music().Mute(C::Fx);
    Step(70);
    EXPECT_FALSE(preferences->GetBool("IsSfxEnabled", true));
    // Here the fallback equals the expected value: the music flag may be missing, but it must not
    // be stored as false.
    EXPECT_TRUE(preferences->GetBool("IsMusicEnabled", true));
    EXPECT_FLOAT_EQ(audio->GetVolume(C::Fx), 0);
    EXPECT_FLOAT_EQ(audio->GetVolume(C::Music), 1);
}

TEST_F(MusicSystemTest, ATransitionMuteLeavesThePlayersSwitchAsItWas) {
    // A transition mute that stored a flag of its own would raise this count; IsMute checks that
    // the player's switch itself still reads as on.
    const int writes = static_cast<int>(preferences->values().size());
    music().MuteForTransition(C::Music);
    Step(70);
    EXPECT_FLOAT_EQ(audio->GetVolume(C::Music), 0);
    EXPECT_FALSE(music().IsMute(C::Music));
    EXPECT_EQ(static_cast<int>(preferences->values().size()), writes) << "nothing stored";
    music().EndTransitionMute(C::Music);
    Step(70);
    EXPECT_FLOAT_EQ(audio->GetVolume(C::Music), 1);

    // A player who switched music off keeps silence after the transition.
    music().Mute(C::Music);
    // The two mutes are kept apart: ending the transition lifts only its own, and the player's
    // earlier mute still holds the volume at 0.
    music().MuteForTransition(C::Music);
    music().EndTransitionMute(C::Music);
    Step(70);
    EXPECT_FLOAT_EQ(audio->GetVolume(C::Music), 0);
    EXPECT_TRUE(music().IsMute(C::Music));
}

TEST_F(MusicSystemTest, RandomThemeMapsTheDrawToASongAndRestartsTheAmbience) {
    platform::ScriptedRandomSource random;
    platform::RandomSource::Scope use(random);
    // The draw counts from 0 and the clip names from 1, so a draw of 2 plays mirel_song_3.
    const std::map<int, std::string> songs{{0, "mirel_song_1"}, {1, "mirel_song_2"}, {2, "mirel_song_3"}};
    for (const auto& [draw, song] : songs) {
        // One queued value for each call, used up by that call's choice of song.
        random.QueueRange(draw);
        music().PlayRandomTheme(true);
        EXPECT_FALSE(Looping(C::Music));
        EXPECT_EQ(Playing(C::Music), song);
        EXPECT_TRUE(Looping(C::Ambient));
        // The ambience is left running, so the next pass starts it again while it is still
        // playing.
        EXPECT_EQ(Playing(C::Ambient, false), "ambient_factory");
    }
}

TEST_F(MusicSystemTest, SeededThemesKeepComingAndCoverEverySong) {
    // A fixed seed gives the same draws on each run, so the coverage check below cannot pass one
    // time and fail the next.
    platform::SeededRandomSource random(12);
    platform::RandomSource::Scope use(random);
    std::map<std::string, int> seen;
    for (int i = 0; i < 60; ++i) {
        music().UpdateSystem(testsupport::kFrame);
        // Reading the clip also stops it, which stands in for a song that ended; the next
        // UpdateSystem must then start another. A silent frame would be counted under the empty
        // name.
        ++seen[Playing(C::Music)];
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.count(""), 0u) << "a new song starts the frame after one ends";
}

TEST_F(MusicSystemTest, ARunningTutorialGetsTheTutorialThemeOnlyWhenAllowed) {
    account->tutorialRunning = true;
    music().UpdateSystem(testsupport::kFrame);
    EXPECT_EQ(Playing(C::Music), "mirel_tuto");
    EXPECT_EQ(Playing(C::Ambient), "") << "the tutorial theme leaves the ambience alone";
    music().UpdateSystem(testsupport::kFrame);
    EXPECT_EQ(Playing(C::Music), "mirel_tuto") << "picked again while the tutorial lasts";
    // False rules out the tutorial theme even though the tutorial is still running. The draw is
    // not scripted here, so the check only excludes that theme and names no song.
    music().PlayRandomTheme(false);
    EXPECT_NE(Playing(C::Music), "mirel_tuto");
    music().PlayMainTheme();
    // The main theme loops, unlike the songs picked by PlayRandomTheme.
    EXPECT_TRUE(Looping(C::Music));
    EXPECT_EQ(Playing(C::Music), "mirel_main_theme");
}

TEST_F(MusicSystemTest, ButtonAndInterfaceSoundsPickTheForcedNameOrTheDefault) {
    struct Case {
        bool back;
        std::string forced, expected;
    };
    // A forced name wins in both cases. Without one, an ordinary button falls back to
    // ui_button_click and a back button stays silent.
    for (const Case& c : std::vector<Case>{{false, "", "ui_button_click"},
                                           {false, "back_swoosh", "back_swoosh"},
                                           {true, "", ""},
                                           {true, "back_swoosh", "back_swoosh"}}) {
        music().PlayButtonClick(c.back, c.forced);
        EXPECT_EQ(Playing(C::Fx), c.expected) << c.back << " '" << c.forced << "'";
    }
    music().PlayUISound("ui_menu_open", "");
    EXPECT_EQ(Playing(C::Fx), "ui_menu_open");
    // The second argument is the forced name and replaces the default given first.
    music().PlayUISound("ui_menu_open", "back_swoosh");
    EXPECT_EQ(Playing(C::Fx), "back_swoosh");
    music().PlayUISound("", "");
    EXPECT_EQ(Playing(C::Fx), "");
    music().PlayCropFail();
    EXPECT_EQ(Playing(C::Fx), "ui_dig_fail");
}

TEST_F(MusicSystemTest, SeededFamiliesDrawEveryVariantAndQevDigsAreRare) {
    platform::SeededRandomSource random(2026);
    platform::RandomSource::Scope use(random);
    // Plays a sound the given number of times and counts the clip names heard. Playing frees the
    // one Fx player after each sound, and a call that makes no sound is counted under "".
    auto collect = [this](auto play, int times) {
        std::map<std::string, int> seen;
        for (int i = 0; i < times; ++i) {
            play();
            ++seen[Playing(C::Fx)];
        }
        return seen;
    };
    auto digs = collect([this] { music().PlayCropTap(); }, 400);
    int qevs = 0;
    for (int i = 1; i <= 4; ++i) {
        // Indexing the map adds a missing name with a count of 0, so a variant that was never
        // drawn fails here instead of throwing.
        EXPECT_GT(digs["dig_" + std::to_string(i)], 0);
        qevs += digs["qev_dig_" + std::to_string(i)];
    }
    EXPECT_GT(qevs, 0);
    // One in twenty of 400 taps is about 20, so the limit of 60 leaves wide room for chance.
    EXPECT_LT(qevs, 60) << "about one tap in twenty";
    // Drawn evenly, 200 plays give each of the nine voices about 22, so missing one is very
    // unlikely.
    EXPECT_EQ(collect([this] { music().PlayCharacterVoice(); }, 200).size(), 9u);
    EXPECT_EQ(collect([this] { music().PlayRobotBox(); }, 100).size(), 4u);
    EXPECT_EQ(collect([this] { music().PlayMoneyFall(); }, 100).size(), 3u);
    EXPECT_EQ(collect([this] { music().PlayDroneTap("BLACK"); }, 100).size(), 4u);
    auto gold = collect([this] { music().PlayDroneTap("GOLD"); }, 100);
    EXPECT_EQ(gold.size(), 3u);
    // The map is sorted, so a silent play would put "" first and fail this prefix check.
    EXPECT_EQ(gold.begin()->first.rfind("ui_gold_quak_", 0), 0u);
    // This kind has no sound: all five plays are counted as silent.
    EXPECT_EQ(collect([this] { music().PlayDroneTap("money"); }, 5), (std::map<std::string, int>{{"", 5}}));
}
