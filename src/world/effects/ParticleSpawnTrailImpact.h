#pragma once
// An effect in three stages that travels from one object to another: the
// spawn effect plays at `from`, after sapwnToTrajectTime seconds the trail
// flies to `to` in trajectTime seconds, then the impact effect plays there.
#include "platform/core/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace quorvanta {

class ParticleSpawnTrailImpact : public platform::Component {
public:
    platform::Ref<platform::GameObject> spawnParticles, trailParticles, impactParticles;
    platform::Ref<platform::GameObject> from, to;
    float sapwnToTrajectTime = 0;
    float trajectTime = 0;

    void Deserialize(platform::SceneFields& fields) override;
    // Switches off the scene's pooled world effects.
    void Awake() override;
    void Start() override { Reset(); }

    // Restarts the sequence from the spawn stage.
    void Play();
    void Reset();

private:
    platform::Routine PlaySequence();
};

}  // namespace quorvanta
