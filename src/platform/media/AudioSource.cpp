/*
 * Records playback as a flag and a start time, with no work per frame. The flag can stay set after
 * a one-shot clip has run out, so isPlaying compares the clock with the clip's end.
 */
#include "platform/media/AudioSource.h"

#include <cmath>

#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneFields.h"

namespace platform {

void AudioSource::Deserialize(SceneFields& fields) {
    if (fields.Has("clip")) clip = Resources::Current().Load<AudioClip>(fields.String("clip"));
    pitch = fields.Float("pitch", pitch);
    volume = fields.Float("volume", volume);
    loop = fields.Bool("loop", loop);
    playOnAwake = fields.Bool("playOnAwake", playOnAwake);
    bypassEffects = fields.Bool("bypassEffects", bypassEffects);
    bypassReverbZones = fields.Bool("bypassReverbZones", bypassReverbZones);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

// Re-enabling resumes nothing; playback restarts from the beginning if playOnAwake is set.
void AudioSource::OnDisable() { playing_ = false; }

void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    startedAt_ = Engine::Current().time();
    ++playCount_;
}

void AudioSource::Stop() { playing_ = false; }

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip || !isActiveAndEnabled()) return false;
    // A pitch of 0 never reaches the end, and would divide by zero below.
    if (loop || pitch == 0) return true;
    // A length of 3 at pitch -1.5 plays for 2 seconds.
    double playsFor = clip->length() / std::fabs(pitch);
    return Engine::Current().time() < startedAt_ + playsFor;
}

}  // namespace platform
