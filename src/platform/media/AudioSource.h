#pragma once
// An audio player: the clip it holds, its pitch, volume and looping, and
// whether it plays. Headless it records its state on the game clock: a
// one-shot clip plays for its length divided by the pitch and then stops by
// itself; a looping clip plays until stopped. The window backend may make it heard.
#include "platform/assets/Asset.h"
#include "platform/scene/Component.h"

namespace platform {

class AudioSource : public Component {
public:
    Ref<AudioClip> clip;
    float pitch = 1;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = true;
    bool bypassEffects = false;
    bool bypassReverbZones = false;

    void Deserialize(SceneFields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    void Play();
    void Stop();
    bool isPlaying() const;
    // Times Play was called, for tests.
    int playCount() const { return playCount_; }

private:
    bool playing_ = false;
    double startedAt_ = 0;
    int playCount_ = 0;
};

}  // namespace platform
