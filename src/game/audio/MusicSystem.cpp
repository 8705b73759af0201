/*
 * Plays music, ambient sound and effects by name through one audio system, and keeps the player's
 * music and effect switches in the preference store. Enable brings the volumes in line with the
 * stored switches. Later changes go through SetSwitch, which always sets the volume but stores the
 * choice only for Mute and Unmute. UpdateSystem starts a new theme whenever no music is playing,
 * so the one-shot songs follow each other. Without an audio system sounds are dropped, yet the
 * switches can still be stored.
 */
#include "game/audio/MusicSystem.h"

#include "platform/core/RandomSource.h"

namespace quorvanta {
namespace {

using presentation::AudioSystem;
constexpr float kFadeSeconds = 1;

}  // namespace

MusicSystem::MusicSystem(AudioSystem* audioSystem, std::shared_ptr<IGameAccount> account,
                         std::shared_ptr<platform::IPreferenceStore> preferences)
    : audio_(audioSystem), account_(std::move(account)), preferences_(std::move(preferences)) {}

bool MusicSystem::isMusicEnabled() const {
    // Music counts as on when there is no store or the key was never written; the effects switch
    // follows the same rule.
    return !preferences_ || preferences_->GetBool(KEY_IS_MUSIC_ENABLED, true);
}

void MusicSystem::isMusicEnabled(bool enabled) {
    if (preferences_) preferences_->SetBool(KEY_IS_MUSIC_ENABLED, enabled);
}

bool MusicSystem::isSfxEnabled() const { return !preferences_ || preferences_->GetBool(KEY_IS_SFX_ENABLED, true); }

void MusicSystem::isSfxEnabled(bool enabled) {
    if (preferences_) preferences_->SetBool(KEY_IS_SFX_ENABLED, enabled);
}

// Mute and Unmute also store, so this writes back the values it has just read, and a first run
// stores the default of on.
void MusicSystem::Enable() {
    isMusicEnabled() ? Unmute(ECategory::Music) : Mute(ECategory::Music);
    isSfxEnabled() ? Unmute(ECategory::Fx) : Mute(ECategory::Fx);
}

// Answers from the stored switch, not from the volume, so a transition mute does not show here.
bool MusicSystem::IsMute(ECategory category) const {
    return category == ECategory::Music ? !isMusicEnabled() : !isSfxEnabled();
}

void MusicSystem::Mute(ECategory category) { SetSwitch(category, false, true); }
void MusicSystem::Unmute(ECategory category) { SetSwitch(category, true, true); }
void MusicSystem::MuteForTransition(ECategory category) { SetSwitch(category, false, false); }
// Goes back to the stored choice instead of simply switching on: a player who had turned music off
// stays in silence after the transition.
void MusicSystem::EndTransitionMute(ECategory category) { SetSwitch(category, !IsMute(category), false); }

void MusicSystem::SetSwitch(ECategory category, bool enabled, bool store) {
    const float volume = enabled ? 1.0f : 0.0f;
    if (auto* audio = audio_.Get()) {
        audio->SetVolume(category, volume, kFadeSeconds);
        // Ambient sound has no switch of its own here and follows the music volume.
        if (category == ECategory::Music) audio->SetVolume(ECategory::Ambient, volume, kFadeSeconds);
    }
    if (!store) return;
    if (category == ECategory::Music)
        isMusicEnabled(enabled);
    else
        isSfxEnabled(enabled);
}

// Looks for at least one playing music player; no audio system, no player list and null entries
// all count as silence.
bool MusicSystem::IsMusicPlaying() const {
    const auto* audio = audio_.Get();
    const auto* players = audio ? audio->GetAudioPlayers(ECategory::Music) : nullptr;
    if (!players) return false;
    for (const auto& p : *players)
        if (p && p->isPlaying()) return true;
    return false;
}

void MusicSystem::UpdateSystem(float /*deltaTime*/) {
    if (audio_ && !IsMusicPlaying()) PlayRandomTheme(true);
}

void MusicSystem::PlayRandomTheme(bool withTutorialTheme) {
    if (withTutorialTheme && account_ && account_->IsTutorialRunning()) {
        // Returns before the ambient restart, so ambient sound is left as it is. The theme plays
        // once, and UpdateSystem asks for it again while the tutorial runs.
        Play(tutorialTheme, ECategory::Music, AudioSystem::EPlayMode::OneShot);
        return;
    }
    // The upper bound is excluded, so the draw is 0, 1 or 2: 0 gives song1, 1 gives song2 and 2
    // gives song3.
    const int draw = platform::RandomSource::Get().Range(0, 3);
    Play(draw == 1 ? song2 : draw == 2 ? song3 : song1, ECategory::Music, AudioSystem::EPlayMode::OneShot);
    // Ambient sound loops, so the running loop is stopped first; otherwise a second could play
    // over it.
    StopAmbient();
    PlayAmbient();
}

// Looped, so music keeps playing and UpdateSystem starts no random theme until this one is
// stopped.
void MusicSystem::PlayMainTheme() { Play(mainTheme, ECategory::Music, AudioSystem::EPlayMode::Loop); }

void MusicSystem::StopMusic() {
    if (auto* audio = audio_.Get()) audio->Stop(ECategory::Music);
}

void MusicSystem::PlayAmbient() { Play(ambientFactory, ECategory::Ambient, AudioSystem::EPlayMode::Loop); }

void MusicSystem::StopAmbient() {
    if (auto* audio = audio_.Get()) audio->Stop(ECategory::Ambient);
}

// A forced name wins even for a back button; a back button without one makes no sound.
void MusicSystem::PlayButtonClick(bool isBackButton, const std::string& forcedName) {
    if (!forcedName.empty())
        PlayEffect(forcedName);
    else if (!isBackButton)
        PlayEffect(std::string(click));
}

void MusicSystem::PlayUISound(const std::string& defaultName, const std::string& name) {
    PlayEffect(name.empty() ? defaultName : name);
}

void MusicSystem::PlayCropFail() { PlayEffect("ui_dig_fail"); }

void MusicSystem::PlayCropTap() {
    // One tap in twenty digs up a qev.
    const bool qev = platform::RandomSource::Get().Range(0, 100) < 5;
    PlayVariant(qev ? "qev_dig_" : "dig_", 4);
}

void MusicSystem::PlayCharacterVoice() { PlayVariant("voice_character_", 9); }
void MusicSystem::PlayRobotBox() { PlayVariant("box_", 4); }
void MusicSystem::PlayMoneyFall() { PlayVariant("money_", 3); }

// Types other than these two make no sound.
void MusicSystem::PlayDroneTap(const std::string& droneType) {
    if (droneType == "BLACK")
        PlayVariant("ui_quak_", 4);
    else if (droneType == "GOLD")
        PlayVariant("ui_gold_quak_", 3);
}

// Each sound of this class passes through here, so all of them play at low priority.
void MusicSystem::Play(std::string_view name, ECategory category, AudioSystem::EPlayMode mode) {
    if (auto* audio = audio_.Get()) audio->Play(std::string(name), category, 1, mode, AudioSystem::EPriority::Low);
}

void MusicSystem::PlayEffect(const std::string& name) {
    if (!name.empty()) Play(name, ECategory::Fx, AudioSystem::EPlayMode::OneShot);
}

// Files must be numbered from 1 without gaps. A count of 3 draws from Range(1, 4), which gives 1
// to 3, so "money_" becomes money_1, money_2 or money_3.
void MusicSystem::PlayVariant(std::string_view prefix, int count) {
    const int number = platform::RandomSource::Get().Range(1, count + 1);
    PlayEffect(std::string(prefix) + std::to_string(number));
}

}  // namespace quorvanta
