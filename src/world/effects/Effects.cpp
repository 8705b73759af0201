/*
 * Both public calls hand a small action to one shared tree walk, which runs it on each particle
 * system it finds.
 */
#include "world/effects/Effects.h"

#include "platform/media/ParticleSystem.h"

namespace quorvanta {
namespace {

template <typename F>
void ForEachEffect(platform::GameObject* root, F&& f) {
    // A null root does nothing, so callers can pass an unset reference.
    if (!root) return;
    root->Walk([&](platform::GameObject& o) {
        for (auto* effect : o.GetComponents<platform::ParticleSystem>()) f(*effect);
    });
}

}  // namespace

void PlayEffects(platform::GameObject* root) {
    ForEachEffect(root, [](platform::ParticleSystem& e) { e.Play(); });
}

void StopEffects(platform::GameObject* root) {
    ForEachEffect(root, [](platform::ParticleSystem& e) { e.Stop(); });
}

}  // namespace quorvanta
