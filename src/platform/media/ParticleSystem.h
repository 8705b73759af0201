#pragma once
// A particle effect, as recorded state on the game clock: it emits for
// `duration` seconds (for ever when looping, until stopped) and its last
// particles live `startLifetime` seconds longer; it is alive until then.
// Deactivating its object clears it.
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace platform {

class ParticleSystem : public Component {
public:
    float duration = 1;
    float startLifetime = 1;
    bool loop = false;
    bool playOnAwake = true;
    Color startColor = Color::White();  // of the particles emitted from now on

    void Deserialize(SceneFields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    void Play();
    // Stops emitting; the particles already out live on.
    void Stop();
    bool isPlaying() const;  // emitting
    bool IsAlive() const;    // emitting, or particles still out
    // How far through its life the effect is, 0 to 1: its emission and its
    // last particles' lifetime, or one emission cycle when looping.
    float LifeFraction() const;
    int playCount() const { return playCount_; }

private:
    double EmissionEnd() const;
    bool played_ = false;
    bool stopped_ = false;
    double startedAt_ = 0, stoppedAt_ = 0;
    int playCount_ = 0;
};

}  // namespace platform
