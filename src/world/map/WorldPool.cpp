/*
 * Takes and returns pooled objects through the scene's current WorldObjectPool, which is looked up
 * on each call, so a missing pool is handled without a crash.
 */
#include "world/map/WorldPool.h"

#include "platform/core/Log.h"
#include "presentation/pools/SceneObjectPools.h"

namespace quorvanta::world {

platform::GameObject* TakeFromPool(const std::string& name) {
    WorldObjectPool* pool = WorldObjectPool::instance();
    if (!pool) {
        platform::Log::Error("#World# no world object pool for '" + name + "'");
        return nullptr;
    }
    platform::GameObject* copy = pool->getObject(name, true);
    if (!copy) platform::Log::Error("#World# the world object pool has no template '" + name + "'");
    return copy;
}

void ReturnToPool(platform::GameObject* copy) {
    if (copy && WorldObjectPool::instance()) WorldObjectPool::instance()->unloadObjectNow(copy, true);
}

platform::GameObject* PlaceUnder(const std::string& name, platform::GameObject& anchor) {
    platform::GameObject* copy = TakeFromPool(name);
    if (!copy) return nullptr;
    // The parent is set first: the local values that follow are measured from the anchor, and they
    // overwrite whatever placement the copy came with.
    copy->SetParent(&anchor);
    copy->transform.localScale = {1, 1, 1};
    copy->transform.localPosition = {};
    copy->transform.localEulerAngles = {};
    return copy;
}

}  // namespace quorvanta::world
