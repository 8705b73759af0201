#pragma once
// The one component through which sounds and music play: a fixed set of
// audio players per sound category, made when it wakes, and a library of
// clips by name. A request finds the clip's category, then a free player of
// it; a high-priority request may take over a busy player chosen at random.
// Volumes are per category, set with a tween.
//
//   {"type": "AudioSystem",
//    "categoriesSetup": [{"category": "Fx", "maxSimultaneousSounds": 4}, {"category": "Music", "maxSimultaneousSounds": 1}],
//    "audioLibrary": [{"category": "Fx", "clips": ["tap_1", {"name": "coin", "length": 0.4}]}]}
//
// A clip is a built-in clip by name, or given in place with its length.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/core/EnumNames.h"
#include "platform/media/AudioSource.h"
#include "platform/scene/Component.h"

namespace presentation {

class AudioSystem : public platform::Component {
public:
    enum class ECategory { None = 0, Ui = 1, Gameplay = 2, Fx = 3, Music = 4, Ambient = 5 };
    enum class EPlayMode { OneShot = 0, Loop = 1 };
    enum class EPriority { High = 0, Low = 1 };

    struct CategorySetupNode {
        ECategory category = ECategory::None;
        int maxSimultaneousSounds = 0;
    };
    struct AudioLibraryNode {
        ECategory category = ECategory::None;
        std::vector<platform::Ref<platform::AudioClip>> clips;
    };

    std::vector<CategorySetupNode> categoriesSetup;
    std::vector<AudioLibraryNode> audioLibrary;

    void Deserialize(platform::SceneFields& fields) override;
    void Awake() override { Initialize(); }
    // Makes the players; once (a later call does nothing).
    void Initialize();

    bool Play(const std::string& soundName, ECategory category, float pitch, EPlayMode playmode, EPriority priority);
    bool Play(const std::string& soundName);
    bool Play(const std::string& soundName, float pitch);
    bool Play(const std::string& soundName, EPlayMode playMode);
    bool Play(const std::string& soundName, EPriority priority);
    bool Play(const std::string& soundName, float pitch, EPlayMode playMode, EPriority priority);

    // The category of the first library node holding the clip; None when none does.
    ECategory FindCategory(const std::string& soundName) const;
    // None (logged) when the library has no clip of that name.
    platform::AudioClip* FindClip(const std::string& soundName, ECategory category) const;

    bool Stop(const std::string& soundName);
    bool Stop(ECategory category);
    void StopAll();

    void SetVolume(ECategory category, float targetVolume, float tweenDuration);
    // Fx, Gameplay, Music and Ui; Ambient keeps its volume.
    void SetAllVolumes(float targetVolume, float tweenDuration);
    float GetVolume(ECategory category) const;
    // None (logged) for a category without players.
    const std::vector<platform::Ref<platform::AudioSource>>* GetAudioPlayers(ECategory category) const;

private:
    platform::AudioSource* FindAvailablePlayer(ECategory category, EPriority priority) const;

    std::map<std::string, platform::Ref<platform::AudioClip>> _clips;
    std::map<ECategory, std::vector<platform::Ref<platform::AudioSource>>> _audioPlayers;
    std::vector<std::unique_ptr<platform::AudioClip>> ownClips_;  // clips given in place
};

}  // namespace presentation

template <>
struct platform::EnumNames<presentation::AudioSystem::ECategory> {
    static constexpr std::array<std::string_view, 6> names{"None", "Ui", "Gameplay", "Fx", "Music", "Ambient"};
};

template <>
struct platform::EnumNames<presentation::AudioSystem::EPlayMode> {
    static constexpr std::array<std::string_view, 2> names{"OneShot", "Loop"};
};

template <>
struct platform::EnumNames<presentation::AudioSystem::EPriority> {
    static constexpr std::array<std::string_view, 2> names{"High", "Low"};
};
