#include "presentation/pools/SceneObjectPools.h"

namespace quorvanta {

WorldObjectPool* WorldObjectPool::instance = nullptr;
WidgetPool* WidgetPool::instance = nullptr;

namespace {

template <typename Pool>
void Claim(Pool*& instance, Pool* pool) {
    if (!instance) instance = pool;
}

template <typename Pool>
void Release(Pool*& instance, Pool* pool) {
    if (instance == pool) instance = nullptr;
}

}  // namespace

void WorldObjectPool::Awake() { Claim(instance, this); }
void WorldObjectPool::OnDestroy() { Release(instance, this); }
void WidgetPool::Awake() { Claim(instance, this); }
void WidgetPool::OnDestroy() { Release(instance, this); }

}  // namespace quorvanta
