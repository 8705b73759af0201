#pragma once
// Pooled effects that give themselves back when their particles end:
// PooledParticle to WorldObjectPool, UIPooledParticle to WidgetPool. Every
// frame while active, an effect that is no longer alive (finished, or never
// played) calls its finished callback once and returns its object to its
// pool, deactivated, at once. Particle only holds an effect.
#include <functional>

#include "platform/media/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace quorvanta {

class ObjectPool;

using ParticleFinished = std::function<void(platform::ParticleSystem*)>;

class PooledParticleBase : public platform::Component {
public:
    platform::Ref<platform::ParticleSystem> effect;

    void Deserialize(platform::SceneFields& fields) override;
    void Update() override;

    // Under `parent` at local position zero, scale one and no rotation.
    void SetParentTransform(platform::GameObject* parent);
    void SetCallback(ParticleFinished callback) { _callback = std::move(callback); }

protected:
    virtual ObjectPool* HomePool() const = 0;

private:
    ParticleFinished _callback;
};

class PooledParticle : public PooledParticleBase {
protected:
    ObjectPool* HomePool() const override;
};

class UIPooledParticle : public PooledParticleBase {
protected:
    ObjectPool* HomePool() const override;
};

class Particle : public platform::Component {
public:
    platform::Ref<platform::ParticleSystem> effect;
    void Deserialize(platform::SceneFields& fields) override;
};

}  // namespace quorvanta
