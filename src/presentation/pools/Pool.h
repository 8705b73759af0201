/*
 * Lends out copies of one template and takes them back, handling each through its T component
 * while parking and activation act on the scene object that carries it. Deserialize fills the
 * settings and the first elements, and Initialize settles which container to use before it makes
 * the copies still needed. Expand, Provide and Free then work on the one pooledElements list,
 * whose flags tell which copies are out. Pointers returned by Find and FindFree point into that
 * list, so they hold only until it changes.
 */
#pragma once
// The typed twin of Pools::ObjectPool: copies are known by their component
// T. It differs in that the container comes from `sceneContext` when one is
// set, Initialize parks the listed elements (without deactivating them) at
// every call, Free always deactivates and parks, and there is no dispose step.
//
// A concrete pool is registered per component type:
//   registry.Register<Pools::Pool<CoinView>>("CoinViewPool");
#include <vector>

#include "kernel/di/Context.h"
#include "kernel/di/DiContainer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/scene/Templates.h"
#include "presentation/InjectedCopy.h"

namespace Pools {

// T has to be a component: the pool finds it with GetComponent and reaches its scene object
// through gameObject().
template <typename T>
class Pool : public platform::Component, public kernel::IInjectable {
public:
    struct Element {
        platform::Ref<T> sceneObject;
        bool isUsed = false;
    };

    platform::Ref<kernel::SceneContext> sceneContext;
    platform::Vector3 pooledPosition;
    int initialElements = 0;
    platform::Ref<platform::GameObject> pooledParent;
    platform::Ref<T> objectTemplate;
    std::vector<Element> pooledElements;

    void Deserialize(platform::SceneFields& fields) override {
        fields.Ref("sceneContext", sceneContext);
        pooledPosition = fields.Vector3Field("pooledPosition", pooledPosition);
        initialElements = fields.Int("initialElements", initialElements);
        fields.Object("pooledParent", [this](platform::GameObject* o) { pooledParent = o; });
        platform::Templates::Read(fields, "objectTemplate",
                                  [this](platform::GameObject* o) { objectTemplate = o ? o->GetComponent<T>() : nullptr; });
        fields.Objects("pooledElements", [this](std::vector<platform::GameObject*> objects) {
            // An object without a T is left out, so the list can end up shorter than the one in
            // the scene.
            for (auto* o : objects)
                if (T* t = o ? o->GetComponent<T>() : nullptr) pooledElements.push_back({t, false});
        });
    }
    void Inject(kernel::DiContainer& container) override { container_ = &container; }

    void Initialize() {
        // The scene context's container replaces the injected one only when the context has one.
        // It is kept as a plain pointer, so it must outlive the pool's use of it.
        if (auto* context = sceneContext.Get(); context && context->container()) container_ = context->container().get();
        // The flags are cleared at each call, so call this before copies are handed out; otherwise
        // one in use counts as free again.
        for (auto& e : pooledElements) {
            e.isUsed = false;
            if (T* t = e.sceneObject.Get()) Park(*t->gameObject());
        }
        // With initialElements 4 and one listed element, three copies are made. Once those are
        // registered, a repeated call finds none missing and the pool does not grow.
        int missing = initialElements - static_cast<int>(pooledElements.size());
        if (missing > 0) Expand(missing);
    }

    T* Expand() {
        if (!objectTemplate) {
            platform::Log::Error("Pool '" + name() + "' has no object template to copy");
            return nullptr;
        }
        platform::GameObject* copy =
            presentation::InstantiateInjected(objectTemplate->gameObject(), pooledParent.Get(), container_);
        T* t = copy ? copy->GetComponent<T>() : nullptr;
        if (t) Register(t);
        return t;
    }
    void Expand(int amount) {
        for (int i = 0; i < amount; ++i) Expand();
    }
    bool Register(T* t) {
        if (!t) return false;
        Park(*t->gameObject());
        t->gameObject()->SetActive(false);
        pooledElements.push_back({t, false});
        return true;
    }
    bool Unregister(T* t) {
        for (auto it = pooledElements.begin(); it != pooledElements.end(); ++it) {
            // The null test is needed because an element whose component is gone also reads as
            // null and would otherwise match.
            if (t && it->sceneObject.Get() == t) {
                pooledElements.erase(it);
                platform::Engine::Current().Destroy(t->gameObject());
                return true;
            }
        }
        return false;
    }
    T* Provide() {
        Element* free = FindFree();
        T* t = free ? free->sceneObject.Get() : Expand();
        if (!t) return nullptr;
        // Expand may have reallocated the list, and free is null on that path, so the element is
        // found anew from the component.
        Find(t)->isUsed = true;
        t->gameObject()->SetActive(true);
        return t;
    }
    bool Free(T* t) {
        // A component the pool does not hold, or null, is refused before its object is touched.
        Element* e = Find(t);
        if (!e) return false;
        e->isUsed = false;
        t->gameObject()->SetActive(false);
        Park(*t->gameObject());
        return true;
    }
    void FreeAll() {
        // The references are copied first so that the loop does not depend on pooledElements
        // staying unchanged while Free runs.
        std::vector<platform::Ref<T>> snapshot;
        for (const auto& e : pooledElements) snapshot.push_back(e.sceneObject);
        for (const auto& t : snapshot) Free(t.Get());
    }
    Element* Find(T* t) {
        if (!t) return nullptr;
        for (auto& e : pooledElements)
            if (e.sceneObject.Get() == t) return &e;
        return nullptr;
    }
    Element* FindFree() {
        for (auto& e : pooledElements)
            if (!e.isUsed && e.sceneObject) return &e;
        return nullptr;
    }

private:
    void Park(platform::GameObject& object) {
        object.SetParent(pooledParent.Get());
        object.transform.localPosition = pooledPosition;
    }
    kernel::DiContainer* container_ = nullptr;
};

}  // namespace Pools
