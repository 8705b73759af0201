/*
 * Keeps a list of scene objects made from one template, with a flag on each element telling
 * whether it is out. Initialize puts the listed objects away and tops the list up through Expand,
 * which builds a copy with the injected container and passes it to Register. Provide takes a free
 * element or falls back on Expand, and Free clears the flag and puts the object away again. Inject
 * has to come before Initialize, since the copies made there are given that container.
 */
#include "presentation/pools/ObjectPool.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"
#include "platform/scene/Templates.h"
#include "presentation/InjectedCopy.h"

namespace Pools {

void PoolElement::Dispose() {
    if (auto* o = SceneObject.Get()) platform::Engine::Current().Destroy(o);
    IsUsed = false;
}

void ObjectPool::Deserialize(platform::SceneFields& fields) {
    pooledPosition = fields.Vector3Field("pooledPosition", pooledPosition);
    initialElements = fields.Int("initialElements", initialElements);
    reparentOnFree = fields.Bool("reparentOnFree", reparentOnFree);
    fields.Object("pooledParent", [this](platform::GameObject* o) { pooledParent = o; });
    platform::Templates::Read(fields, "objectTemplate", [this](platform::GameObject* o) { objectTemplate = o; });
    fields.Objects("pooledElements", [this](std::vector<platform::GameObject*> objects) {
        for (auto* o : objects)
            if (o) pooledElements.push_back({o, false});
    });
}

void ObjectPool::Inject(kernel::DiContainer& container) { _container = &container; }

void ObjectPool::Park(platform::GameObject& object) {
    object.SetParent(pooledParent.Get());
    object.transform.localPosition = pooledPosition;
}

void ObjectPool::Initialize() {
    // A second run would mark copies that are out as free and pull them back under pooledParent,
    // so later calls stop here.
    if (_isInitialized) return;
    _isInitialized = true;
    for (auto& e : pooledElements) {
        e.IsUsed = false;
        if (auto* o = e.SceneObject.Get()) {
            o->SetActive(false);
            Park(*o);
        }
    }
    // With initialElements 5 and two listed objects, three copies are made; with seven listed, the
    // result is -2 and none are. Elements whose object is gone still count.
    int missing = initialElements - static_cast<int>(pooledElements.size());
    if (missing > 0) Expand(missing);
}

platform::GameObject* ObjectPool::Expand() {
    if (!objectTemplate) {
        platform::Log::Error("Pool '" + name() + "' has no object template to copy");
        return nullptr;
    }
    platform::GameObject* copy = presentation::InstantiateInjected(objectTemplate.Get(), pooledParent.Get(), _container);
    if (!copy) return nullptr;
    Register(copy);
    return copy;
}

void ObjectPool::Expand(int amount) {
    for (int i = 0; i < amount; ++i) Expand();
}

bool ObjectPool::Register(platform::GameObject* sceneObject) {
    if (!sceneObject) return false;
    Park(*sceneObject);
    sceneObject->SetActive(false);
    pooledElements.push_back({sceneObject, false});
    return true;
}

bool ObjectPool::Unregister(platform::GameObject* sceneObject) {
    for (auto it = pooledElements.begin(); it != pooledElements.end(); ++it) {
        if (sceneObject && it->SceneObject.Get() == sceneObject) {
            // Erasing invalidates the iterator, so the method returns without advancing it.
            pooledElements.erase(it);
            platform::Engine::Current().Destroy(sceneObject);
            return true;
        }
    }
    return false;
}

platform::GameObject* ObjectPool::Provide() {
    PoolElement* free = FindFree();
    platform::GameObject* object = free ? free->SceneObject.Get() : Expand();
    if (!object) return nullptr;
    // Looked up again by object because Expand leaves free null and its push_back may move the
    // elements.
    Find(object)->IsUsed = true;
    object->SetActive(true);
    return object;
}

bool ObjectPool::Free(platform::GameObject* sceneObject) {
    PoolElement* e = Find(sceneObject);
    if (!e) return false;
    e->IsUsed = false;
    // Without reparentOnFree the object keeps its current parent and position and is only
    // deactivated.
    if (reparentOnFree) Park(*sceneObject);
    sceneObject->SetActive(false);
    return true;
}

void ObjectPool::FreeAll() {
    // Freeing works from copied references, so a change to pooledElements meanwhile cannot break
    // the loop. A reference that has gone empty gives null, which Free refuses.
    std::vector<platform::Ref<platform::GameObject>> snapshot;
    for (const auto& e : pooledElements) snapshot.push_back(e.SceneObject);
    for (const auto& o : snapshot) Free(o.Get());
}

void ObjectPool::Dispose() {
    for (auto& e : pooledElements) e.Dispose();
    pooledElements.clear();
}

PoolElement* ObjectPool::Find(platform::GameObject* sceneObject) {
    if (!sceneObject) return nullptr;
    for (auto& e : pooledElements)
        if (e.SceneObject.Get() == sceneObject) return &e;
    return nullptr;
}

PoolElement* ObjectPool::FindFree() {
    for (auto& e : pooledElements)
        if (!e.IsUsed && e.SceneObject) return &e;  // a copy destroyed elsewhere is passed over
    return nullptr;
}

}  // namespace Pools
