/*
 * Models an effect's timing without simulating particles. Play marks the start, and EmissionEnd
 * derives when emission ceases. isPlaying tests against that end, while IsAlive adds startLifetime
 * so the last particles can finish.
 */
#include "platform/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/scene/SceneFields.h"

namespace platform {

void ParticleSystem::Deserialize(SceneFields& fields) {
    duration = fields.Float("duration", duration);
    startLifetime = fields.Float("startLifetime", startLifetime);
    loop = fields.Bool("loop", loop);
    playOnAwake = fields.Bool("playOnAwake", playOnAwake);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

// Unlike Stop, this ends the effect at once, with no time for remaining particles.
void ParticleSystem::OnDisable() { played_ = false; }

void ParticleSystem::Play() {
    played_ = true;
    stopped_ = false;
    startedAt_ = Engine::Current().time();
    ++playCount_;
}

void ParticleSystem::Stop() {
    if (!played_ || stopped_) return;
    // Stopping late must not extend the effect: started at 0 with duration 5, a Stop at 8 records
    // 5. This must precede setting stopped_, which makes EmissionEnd return stoppedAt_.
    stoppedAt_ = std::min(Engine::Current().time(), EmissionEnd());
    stopped_ = true;
}

double ParticleSystem::EmissionEnd() const {
    if (stopped_) return stoppedAt_;
    return loop ? std::numeric_limits<double>::infinity() : startedAt_ + duration;
}

bool ParticleSystem::isPlaying() const { return played_ && Engine::Current().time() < EmissionEnd(); }

float ParticleSystem::LifeFraction() const {
    if (!played_) return 0;
    const double age = Engine::Current().time() - startedAt_;
    if (loop && !stopped_) return duration > 0 ? static_cast<float>(std::fmod(age, duration) / duration) : 0;
    // The end is finite here, as running loops returned above. Duration 2 plus startLifetime 3
    // makes 5, so age 4 gives 0.8.
    const double life = EmissionEnd() - startedAt_ + startLifetime;
    return life > 0 ? static_cast<float>(std::clamp(age / life, 0.0, 1.0)) : 1;
}

bool ParticleSystem::IsAlive() const {
    return played_ && Engine::Current().time() < EmissionEnd() + startLifetime;
}

}  // namespace platform
