/*
 * Each engine holds one ClaimedPools service with a handle per kind of pool. Awake claims the
 * handle of its kind if it is vacant, instance() reads it, and OnDestroy gives it up.
 */
#include "presentation/pools/SceneObjectPools.h"

#include "platform/core/Engine.h"

namespace quorvanta {

namespace {

// The pools an engine's scenes have claimed, as handles: a destroyed pool reads as absent.
struct ClaimedPools {
    platform::Ref<WorldObjectPool> world;
    platform::Ref<WidgetPool> widgets;
};

ClaimedPools* Claimed() {
    auto* engine = platform::Engine::TryCurrent();
    return engine ? &engine->Service<ClaimedPools>() : nullptr;
}

// A second pool of the same kind leaves the first claim standing; a slot whose pool was destroyed
// counts as vacant and can be claimed again.
template <typename Pool>
void Claim(platform::Ref<Pool> ClaimedPools::*slot, Pool* pool) {
    if (auto* claimed = Claimed(); claimed && !(claimed->*slot).Get()) claimed->*slot = pool;
}

template <typename Pool>
void Release(platform::Ref<Pool> ClaimedPools::*slot, Pool* pool) {
    // Only the holder may clear the slot, so destroying a duplicate does not take away the pool in
    // use.
    if (auto* claimed = Claimed(); claimed && (claimed->*slot).Get() == pool) (claimed->*slot).Reset();
}

}  // namespace

WorldObjectPool* WorldObjectPool::instance() {
    auto* claimed = Claimed();
    return claimed ? claimed->world.Get() : nullptr;
}

WidgetPool* WidgetPool::instance() {
    auto* claimed = Claimed();
    return claimed ? claimed->widgets.Get() : nullptr;
}

void WorldObjectPool::Awake() { Claim(&ClaimedPools::world, this); }
void WorldObjectPool::OnDestroy() { Release(&ClaimedPools::world, this); }
void WidgetPool::Awake() { Claim(&ClaimedPools::widgets, this); }
void WidgetPool::OnDestroy() { Release(&ClaimedPools::widgets, this); }

}  // namespace quorvanta
