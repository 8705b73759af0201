/*
 * Watches an effect frame by frame and, once it has ended, reports that and hands the object back
 * to the pool the subclass names. The subclasses differ only in which shared pool they return.
 */
#include "presentation/pools/PooledParticle.h"

#include "platform/scene/SceneFields.h"
#include "presentation/pools/SceneObjectPools.h"

namespace quorvanta {

void PooledParticleBase::Deserialize(platform::SceneFields& fields) { fields.Ref("effect", effect); }

void PooledParticleBase::Update() {
    platform::ParticleSystem* fx = effect.Get();
    // A missing effect counts as finished, so the callback can receive null.
    if (fx && fx->IsAlive()) return;
    if (auto callback = std::move(_callback)) {
        // Cleared before the call, so a callback set from inside it is kept for the next finish.
        _callback = nullptr;
        callback(fx);
    }
    if (ObjectPool* pool = HomePool()) pool->unloadObject(gameObject(), true, 0);
}

void PooledParticleBase::SetParentTransform(platform::GameObject* parent) {
    if (!parent) return;
    auto* fx = effect.Get();
    platform::GameObject* object = fx ? fx->gameObject() : gameObject();
    object->SetParent(parent);
    object->transform.localPosition = {};
    object->transform.localScale = {1, 1, 1};
    object->transform.localEulerAngles = {};
}

ObjectPool* PooledParticle::HomePool() const { return WorldObjectPool::instance(); }

ObjectPool* UIPooledParticle::HomePool() const { return WidgetPool::instance(); }

void Particle::Deserialize(platform::SceneFields& fields) { fields.Ref("effect", effect); }

}  // namespace quorvanta
