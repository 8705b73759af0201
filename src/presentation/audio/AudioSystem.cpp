/*
 * Plays named sounds through fixed pools of audio sources, one pool per category. Deserialize
 * reads the pool sizes and the clip library, then Initialize turns them into player objects and a
 * clip table. Play picks a player from the category's pool and gives it the clip; stopping and
 * volume changes act on the same pools. Until Initialize has run there are no players, so Play
 * returns false.
 */
#include "presentation/audio/AudioSystem.h"

#include <nlohmann/json.hpp>

#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/core/RandomSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/tween/Tween.h"

namespace presentation {

using ECategory = AudioSystem::ECategory;

namespace {

std::string CategoryName(ECategory c) { return std::string(platform::EnumName(c)); }

// Takes a category as a number or a name. Numbers 0 to 5 are cast directly; 9, an unknown name, a
// missing member or a fraction such as 2.5 gives None, which Initialize refuses to build players
// for.
ECategory ReadCategory(const nlohmann::ordered_json& node) {
    auto it = node.find("category");
    if (it == node.end()) return ECategory::None;
    if (it->is_number_integer()) {
        int v = it->get<int>();
        return v >= 0 && v <= 5 ? static_cast<ECategory>(v) : ECategory::None;
    }
    if (it->is_string()) return platform::EnumFromName<ECategory>(it->get<std::string>()).value_or(ECategory::None);
    return ECategory::None;
}

std::string NoPlayers(ECategory c) {
    return "No audio players setup for audio category " + CategoryName(c) + ". Check Audio System";
}

}  // namespace

// Rows that aren't objects are skipped, and a missing library leaves the categories already read
// in place. Must come before Initialize, which reads both lists.
void AudioSystem::Deserialize(platform::SceneFields& fields) {
    if (const auto* setup = fields.Raw("categoriesSetup"); setup && setup->is_array())
        for (const auto& n : *setup)
            if (n.is_object()) categoriesSetup.push_back({ReadCategory(n), n.value("maxSimultaneousSounds", 0)});
    const auto* library = fields.Raw("audioLibrary");
    if (!library || !library->is_array()) return;
    for (const auto& n : *library) {
        if (!n.is_object()) continue;
        AudioLibraryNode node{ReadCategory(n), {}};
        if (auto clips = n.find("clips"); clips != n.end() && clips->is_array()) {
            for (const auto& c : *clips) {
                platform::AudioClip* clip = nullptr;
                if (c.is_string()) {
                    // A plain string names a built-in clip. One that can't be found is logged and
                    // left out, and the rest of the row still loads.
                    clip = platform::Resources::Current().Load<platform::AudioClip>(c.get<std::string>());
                    if (!clip) platform::Log::Error("Audio clip '" + c.get<std::string>() + "' is not among the built-in clips");
                } else if (c.is_object() && c.contains("name")) {
                    // A clip described inline, with name and length, belongs to this component;
                    // the library only refers to it, so `ownClips_` has to keep it alive.
                    ownClips_.push_back(std::make_unique<platform::AudioClip>(c.value("name", ""), c.value("length", 0.0f)));
                    clip = ownClips_.back().get();
                }
                if (clip) node.clips.emplace_back(clip);
            }
        }
        audioLibrary.push_back(std::move(node));
    }
}

// Does nothing once a pool exists, so players are not created twice. Later changes to the setup
// lists therefore have no effect.
void AudioSystem::Initialize() {
    if (!_audioPlayers.empty()) return;  // set up already
    for (const auto& node : categoriesSetup) {
        if (node.category == ECategory::None) {
            platform::Log::Error(
                "Audio system does not support the 'None' category. It's used for error checking, don't setup any "
                "sounds in that category");
            continue;
        }
        std::string name = CategoryName(node.category);
        platform::GameObject* group = gameObject()->CreateChild(name);
        // The entry is made even for a size of 0, so such a category counts as set up: requests
        // find an empty pool and fail without the missing-players error.
        auto& players = _audioPlayers[node.category];
        for (int i = 0; i < node.maxSimultaneousSounds; ++i) {
            // A Music row of size 2 gives the children "Music_0" and "Music_1" under a "Music"
            // object. A second row for the same category adds its players to the same pool.
            platform::GameObject* child = group->CreateChild(name + "_" + std::to_string(i));
            auto* player = child->AddComponent<platform::AudioSource>();
            player->bypassEffects = true;
            player->bypassReverbZones = true;
            player->playOnAwake = false;
            player->loop = false;
            players.emplace_back(player);
        }
    }
    for (const auto& node : audioLibrary)
        for (const auto& clip : node.clips)
            if (clip) _clips.emplace(clip->name(), clip);
}

const std::vector<platform::Ref<platform::AudioSource>>* AudioSystem::GetAudioPlayers(ECategory category) const {
    auto it = _audioPlayers.find(category);
    if (it == _audioPlayers.end()) {
        platform::Log::Error(NoPlayers(category));
        return nullptr;
    }
    return &it->second;
}

// Returns the first idle player. With three players of which the second is idle, that one is taken
// at either priority. When all are busy, Low gets null and High takes over a random player,
// cutting off its sound.
platform::AudioSource* AudioSystem::FindAvailablePlayer(ECategory category, EPriority priority) const {
    const auto* players = GetAudioPlayers(category);
    if (!players) return nullptr;
    bool destroyedSeen = false;
    for (const auto& p : *players) {
        if (!p) {
            destroyedSeen = true;
            continue;
        }
        if (!p->isPlaying()) return p.Get();
    }
    // Reached only when no living player is idle. Giving up here, even for High, keeps the random
    // pick below from landing on a destroyed player.
    if (destroyedSeen) {
        platform::Log::Warning(
            "An audio player from the audio system was destroyed. This may trigger during the game exit, but check "
            "for errors if it happens somewhere else.");
        return nullptr;
    }
    if (priority != EPriority::High || players->empty()) return nullptr;
    auto pick = platform::RandomSource::Get().Range(0, static_cast<int32_t>(players->size()));
    return (*players)[static_cast<size_t>(pick)].Get();
}

// The category serves only the error message; the search itself goes by name.
platform::AudioClip* AudioSystem::FindClip(const std::string& soundName, ECategory category) const {
    auto it = _clips.find(soundName);
    if (it == _clips.end() || !it->second) {
        platform::Log::Error("Sound " + soundName + " was not found in category " + CategoryName(category) +
                             ". Check Audio System");
        return nullptr;
    }
    return it->second.Get();
}

// Both the player and the clip are settled before anything is changed, so a failed call leaves a
// busy player's sound running.
bool AudioSystem::Play(const std::string& soundName, ECategory category, float pitch, EPlayMode playmode,
                       EPriority priority) {
    platform::AudioSource* player = FindAvailablePlayer(category, priority);
    if (!player) return false;
    platform::AudioClip* clip = FindClip(soundName, category);
    if (!clip) return false;
    // Players are reused, so loop, clip and pitch are all set on each call; otherwise the previous
    // sound's values would carry over.
    player->loop = playmode == EPlayMode::Loop;
    player->clip = clip;
    player->pitch = pitch;
    player->Play();
    return true;
}

// Finds the category from the library first. An unknown name gives None and returns false without
// a log entry.
bool AudioSystem::Play(const std::string& soundName, float pitch, EPlayMode playMode, EPriority priority) {
    ECategory category = FindCategory(soundName);
    return category != ECategory::None && Play(soundName, category, pitch, playMode, priority);
}

bool AudioSystem::Play(const std::string& soundName) { return Play(soundName, 1.0f, EPlayMode::OneShot, EPriority::Low); }

bool AudioSystem::Play(const std::string& soundName, float pitch) {
    return Play(soundName, pitch, EPlayMode::OneShot, EPriority::Low);
}

bool AudioSystem::Play(const std::string& soundName, EPlayMode playMode) {
    return Play(soundName, 1.0f, playMode, EPriority::Low);
}

bool AudioSystem::Play(const std::string& soundName, EPriority priority) {
    return Play(soundName, 1.0f, EPlayMode::OneShot, priority);
}

// Walks the library in order, so the first row holding the name decides the category. The cost
// grows with the number of clips, unlike FindClip's table lookup.
ECategory AudioSystem::FindCategory(const std::string& soundName) const {
    for (const auto& node : audioLibrary)
        for (const auto& clip : node.clips)
            if (clip && clip->name() == soundName) return node.category;
    return ECategory::None;
}

// Stops at most one player, the first in the pool holding that clip; further copies of the sound
// keep playing. An unknown name leads to the None category, which has no pool, so an error is
// logged and the result is false.
bool AudioSystem::Stop(const std::string& soundName) {
    const auto* players = GetAudioPlayers(FindCategory(soundName));
    if (!players) return false;
    for (const auto& p : *players) {
        if (p && p->clip && p->clip->name() == soundName) {
            p->Stop();
            return true;
        }
    }
    return false;
}

// True means the category has a pool, not that something was playing.
bool AudioSystem::Stop(ECategory category) {
    const auto* players = GetAudioPlayers(category);
    if (!players) return false;
    for (const auto& p : *players)
        if (p) p->Stop();
    return true;
}

// Goes through the pools directly, so calling it before setup is harmless and logs nothing.
void AudioSystem::StopAll() {
    for (auto& [category, players] : _audioPlayers)
        for (const auto& p : players)
            if (p) p->Stop();
}

// The first player speaks for the whole pool, since SetVolume writes one value to all of them. A
// missing or empty pool, or a destroyed first player, reads as 0.
float AudioSystem::GetVolume(ECategory category) const {
    const auto* players = GetAudioPlayers(category);
    if (!players || players->empty() || !players->front()) return 0;
    return players->front()->volume;
}

void AudioSystem::SetVolume(ECategory category, float targetVolume, float tweenDuration) {
    platform::Tweens::Value(GetVolume(category), targetVolume, tweenDuration, [this, category](float v) {
        if (auto it = _audioPlayers.find(category); it != _audioPlayers.end())
            for (const auto& p : it->second)
                if (p) p->volume = v;
    }).SetTarget(this);
}

// Starts a separate tween per category, each from its own current volume, so categories at
// different levels reach the target together.
void AudioSystem::SetAllVolumes(float targetVolume, float tweenDuration) {
    for (ECategory c : {ECategory::Fx, ECategory::Gameplay, ECategory::Music, ECategory::Ui})
        SetVolume(c, targetVolume, tweenDuration);
}

}  // namespace presentation
