#pragma once
// The game's sound layer over the audio system: music always playing (one of
// three songs at random, or the tutorial theme), the factory ambience looping
// under it, the effect sounds by name with their random variants, and the
// player's music and effects switches in the device preferences.
//
// The switches are the player's own: Mute and Unmute store them. A passing
// silence (a transition sequence) goes through MuteForTransition and
// EndTransitionMute, which change only the volume and leave the stored
// switch as the player set it.
#include <memory>
#include <string>
#include <string_view>

#include "game/IGameAccount.h"
#include "game/IGameWorld.h"
#include "platform/device/PreferenceStore.h"
#include "platform/scene/Object.h"
#include "presentation/audio/AudioSystem.h"
#include "presentation/kit/IButtonSoundPlayer.h"
#include "presentation/kit/IUISoundPlayer.h"

namespace quorvanta {

class MusicSystem : public IGameFrameSystem, public presentation::IButtonSoundPlayer, public presentation::IUISoundPlayer {
public:
    using ECategory = presentation::AudioSystem::ECategory;

    static constexpr std::string_view KEY_IS_MUSIC_ENABLED = "IsMusicEnabled";
    static constexpr std::string_view KEY_IS_SFX_ENABLED = "IsSfxEnabled";

    static constexpr std::string_view mainTheme = "mirel_main_theme";
    static constexpr std::string_view song1 = "mirel_song_1";
    static constexpr std::string_view song2 = "mirel_song_2";
    static constexpr std::string_view song3 = "mirel_song_3";
    static constexpr std::string_view tutorialTheme = "mirel_tuto";
    static constexpr std::string_view ambientFactory = "ambient_factory";

    static constexpr std::string_view openPopup = "ui_menu_open";
    static constexpr std::string_view closePopup = "ui_menu_close";
    static constexpr std::string_view click = "ui_button_click";
    static constexpr std::string_view resourceStart = "ui_win_resource";
    static constexpr std::string_view resourceFinish = "ui_count_resource";
    static constexpr std::string_view evolutionDiscover = "ui_evolution_discover";
    static constexpr std::string_view evolutionAnimation = "ui_evolution_animation";
    static constexpr std::string_view evolutionComplete = "ui_evolution_completed_jingle";
    static constexpr std::string_view prestigeAnim = "ui_prestige_animation";
    static constexpr std::string_view prestigeSum = "ui_prestige_sum";
    static constexpr std::string_view arcaneAnim = "ui_arcane_animation";
    static constexpr std::string_view blackDronePrize = "ui_coins_quak";
    static constexpr std::string_view booster_bolt2 = "booster_x2";
    static constexpr std::string_view booster_bolt4 = "booster_x4";
    static constexpr std::string_view booster_bolt50 = "booster_x50";
    static constexpr std::string_view booster_birds = "booster_birds";
    static constexpr std::string_view booster_ultra_qevs = "booster_qevs";
    static constexpr std::string_view booster_time_machine = "booster_time";
    static constexpr std::string_view truck_go = "truck_go";
    static constexpr std::string_view open_door = "open_door";
    static constexpr std::string_view tutorial_construction = "construction_factory";

    // Any of them may be absent: sounds then play nowhere, switches read true.
    MusicSystem(presentation::AudioSystem* audioSystem, std::shared_ptr<IGameAccount> account,
                std::shared_ptr<platform::IPreferenceStore> preferences);

    bool isMusicEnabled() const;
    void isMusicEnabled(bool enabled);
    bool isSfxEnabled() const;
    void isSfxEnabled(bool enabled);

    // Volumes follow the stored switches.
    void Enable() override;
    bool IsMute(ECategory category) const;
    // The player's switch: fades the category (Music takes Ambient along) and stores it.
    void Mute(ECategory category);
    void Unmute(ECategory category);
    // A passing silence: fades the category without storing anything.
    void MuteForTransition(ECategory category);
    // Back to the volume of the stored switch.
    void EndTransitionMute(ECategory category);

    // A new theme as soon as no music plays.
    void UpdateSystem(float deltaTime) override;
    void PlayRandomTheme(bool withTutorialTheme);
    void PlayMainTheme();
    void StopMusic();
    void PlayAmbient();
    void StopAmbient();

    void PlayButtonClick(bool isBackButton, const std::string& forcedName) override;
    void PlayUISound(const std::string& defaultName, const std::string& name) override;
    void PlayCropFail();
    void PlayCropTap();
    void PlayCharacterVoice();
    void PlayRobotBox();
    void PlayMoneyFall();
    // "BLACK" and "GOLD" drones have their sounds; any other type plays nothing.
    void PlayDroneTap(const std::string& droneType);

private:
    void SetSwitch(ECategory category, bool enabled, bool store);
    void Play(std::string_view name, ECategory category, presentation::AudioSystem::EPlayMode mode);
    void PlayEffect(const std::string& name);
    // prefix + a number drawn with equal chance from 1 to count.
    void PlayVariant(std::string_view prefix, int count);
    bool IsMusicPlaying() const;

    platform::Ref<presentation::AudioSystem> audio_;
    std::shared_ptr<IGameAccount> account_;
    std::shared_ptr<platform::IPreferenceStore> preferences_;
};

}  // namespace quorvanta
