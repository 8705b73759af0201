#pragma once
// The framework's pool of copies of one template, configured in the scene:
// copies are made ahead (initialElements), parked inactive under
// pooledParent at pooledPosition, handed out with Provide and given back
// with Free. The pooled controllers and the sales menu use it; a container
// that binds it initialises it when the scene starts and disposes it at the end.
#include <vector>

#include "kernel/di/DiContainer.h"
#include "kernel/di/Lifecycle.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Pools {

struct PoolElement {
    platform::Ref<platform::GameObject> SceneObject;
    bool IsUsed = false;
    // Destroys the copy and clears IsUsed.
    void Dispose();
};

class ObjectPool : public platform::Component,
                   public kernel::IInjectable,
                   public kernel::IInitializable,
                   public kernel::IDisposable {
public:
    platform::Vector3 pooledPosition;
    int initialElements = 0;
    bool reparentOnFree = true;
    platform::Ref<platform::GameObject> pooledParent;
    platform::Ref<platform::GameObject> objectTemplate;
    // The scene may list objects of its own here, taken in by Initialize.
    std::vector<PoolElement> pooledElements;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;

    // Once: every element listed so far is parked free, then copies are made
    // until the pool holds initialElements.
    void Initialize() override;
    bool isInitialized() const { return _isInitialized; }

    // A new parked copy of the template, registered (null, logged, without a template).
    platform::GameObject* Expand();
    void Expand(int amount);
    bool Register(platform::GameObject* sceneObject);
    // Removes the object's element and destroys the object; false when not held.
    bool Unregister(platform::GameObject* sceneObject);

    // The first free copy in list order, else a new one; active and in use.
    platform::GameObject* Provide();
    // False when not held; otherwise free again, inactive (and parked when reparentOnFree).
    bool Free(platform::GameObject* sceneObject);
    void FreeAll();
    // Destroys every copy and empties the list.
    void Dispose() override;

    // Valid until the list changes; null when none.
    PoolElement* Find(platform::GameObject* sceneObject);
    PoolElement* FindFree();

private:
    void Park(platform::GameObject& object);

    kernel::DiContainer* _container = nullptr;  // the container that injected the pool
    bool _isInitialized = false;
};

}  // namespace Pools
