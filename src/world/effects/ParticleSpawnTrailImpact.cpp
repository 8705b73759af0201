/*
 * Runs the spawn, trail and impact effects as one timed coroutine. Play drops the old run, Reset
 * puts the objects back to their waiting state, and PlaySequence then steps through the stages.
 * The trail's flight is a tween tagged with this component, which is how Reset can find and kill
 * it. An unset object is skipped, but the waits around it still run.
 */
#include "world/effects/ParticleSpawnTrailImpact.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/math/VectorMath.h"
#include "platform/scene/SceneFields.h"
#include "platform/scene/WorldTransform.h"
#include "platform/tween/Tween.h"
#include "presentation/pools/PooledParticle.h"
#include "world/effects/Effects.h"

namespace quorvanta {
namespace {

void PlaceAt(platform::GameObject* object, const platform::GameObject* marker) {
    if (object && marker) platform::SetWorldPosition(*object, platform::WorldPosition(*marker));
}

}  // namespace

void ParticleSpawnTrailImpact::Deserialize(platform::SceneFields& fields) {
    auto object = [&fields](const char* key, platform::Ref<platform::GameObject>& into) {
        fields.Object(key, [&into](platform::GameObject* o) { into = o; });
    };
    object("spawnParticles", spawnParticles);
    object("trailParticles", trailParticles);
    object("impactParticles", impactParticles);
    object("from", from);
    object("to", to);
    sapwnToTrajectTime = fields.Float("sapwnToTrajectTime", sapwnToTrajectTime);
    trajectTime = fields.Float("trajectTime", trajectTime);
}

void ParticleSpawnTrailImpact::Awake() {
    // Pooled effects that belong to other scenes are left alone.
    for (auto* pooled : platform::Engine::Current().FindObjectsOfType<PooledParticle>())
        if (pooled->gameObject() && pooled->gameObject()->scene() == gameObject()->scene()) pooled->SetEnabled(false);
}

void ParticleSpawnTrailImpact::Play() {
    // The old coroutine has to go before the reset, or it could wake from a wait and show the
    // trail in the middle of the new run.
    StopAllRoutines();
    Reset();
    StartRoutine(PlaySequence());
}

void ParticleSpawnTrailImpact::Reset() {
    platform::Tweens::Kill(this);
    StopEffects(spawnParticles.Get());
    StopEffects(trailParticles.Get());
    StopEffects(impactParticles.Get());
    PlaceAt(spawnParticles.Get(), from.Get());
    if (trailParticles) trailParticles->SetActive(false);
    PlaceAt(impactParticles.Get(), to.Get());
}

platform::Routine ParticleSpawnTrailImpact::PlaySequence() {
    PlayEffects(spawnParticles.Get());
    co_await platform::WaitSeconds(sapwnToTrajectTime);

    if (platform::GameObject* trail = trailParticles.Get()) {
        trail->SetActive(true);
        PlayEffects(trail);
        PlaceAt(trail, from.Get());
        // Without a target the trail stays at its starting place for the whole flight time.
        if (to) {
            platform::Ref<platform::GameObject> trailRef = trail;
            platform::Vector3 end = platform::WorldPosition(*to);
            auto start = std::make_shared<platform::Vector3>();
            // The callbacks outlive this block, so they share the start point through a pointer.
            // From x = 0 to x = 10, t = 0.25 puts the trail at 2.5.
            platform::Tweens::Make(
                trajectTime, [trailRef, start] { *start = trailRef ? platform::WorldPosition(*trailRef) : *start; },
                [trailRef, start, end](float t) {
                    if (trailRef) platform::SetWorldPosition(*trailRef, platform::LerpUnclamped(*start, end, t));
                })
                .SetTarget(this);
        }
    }
    co_await platform::WaitSeconds(trajectTime);

    if (trailParticles) trailParticles->SetActive(false);
    PlayEffects(impactParticles.Get());
}

}  // namespace quorvanta
