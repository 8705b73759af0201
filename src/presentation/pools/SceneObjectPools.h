#pragma once
// The two scene-wide named pools: WorldObjectPool for the 3D world and
// WidgetPool for the user interface. The first of each kind to wake becomes
// its engine's `instance()`, until it is destroyed; a new engine has none.
#include "presentation/pools/QuorvantaObjectPool.h"

namespace quorvanta {

class WorldObjectPool : public ObjectPool {
public:
    static WorldObjectPool* instance();
    void Awake() override;
    void OnDestroy() override;
};

class WidgetPool : public ObjectPool {
public:
    static WidgetPool* instance();
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace quorvanta
