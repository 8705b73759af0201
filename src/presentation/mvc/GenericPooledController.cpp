/*
 * Shows models through copies taken from the object pool beside it, and returns those copies when
 * their view or model is freed. Show and FreeAll initialise on demand, while the other lookups
 * treat a pool not yet found as empty. The pool's element list is the only record of which copies
 * are in use.
 */
#include "presentation/mvc/GenericPooledController.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace presentation {

void GenericPooledController::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    Pool = gameObject()->GetComponent<Pools::ObjectPool>();
    if (Pool)
        Pool->Initialize();
    else
        platform::Log::Error("Pooled controller '" + name() + "' has no pool on its object");
}

IUpdatableView<>* GenericPooledController::Show(ModelPtr model) {
    Initialize();
    platform::GameObject* copy = Pool ? Pool->Provide() : nullptr;
    // A copy without a view component gives null, and the model is then not shown.
    auto* view = copy ? copy->GetComponent<IUpdatableView<>>() : nullptr;
    if (view) view->UpdateView(std::move(model));
    return view;
}

bool GenericPooledController::FreeView(IUpdatableView<>* view) {
    // Nothing to free counts as success, here and for a null model.
    if (!view) return true;
    view->Clean();
    return Pool && Pool->Free(view->SceneObject());
}

bool GenericPooledController::FreeView(ModelPtr model) {
    if (!model) return true;
    if (!Pool) return false;
    for (const auto& e : Pool->pooledElements) {
        auto* view = e.SceneObject ? e.SceneObject->GetComponent<IUpdatableView<>>() : nullptr;
        // Compares pointers, so a separate model with the same id does not match. The search stops
        // at the first view showing this object.
        if (view && view->BaseModel() == model) return FreeView(view);
    }
    return false;
}

std::vector<IUpdatableView<>*> GenericPooledController::UsedViews() {
    std::vector<IUpdatableView<>*> out;
    if (!Pool) return out;
    for (const auto& e : Pool->pooledElements)
        if (auto* o = e.SceneObject.Get(); o && e.IsUsed)
            if (auto* view = o->GetComponent<IUpdatableView<>>()) out.push_back(view);
    return out;
}

void GenericPooledController::FreeAll() {
    Initialize();
    // UsedViews returns its own list, so freeing does not disturb the loop, whatever it changes in
    // the pool's elements.
    for (auto* view : UsedViews()) FreeView(view);
}

platform::GameObject* GenericPooledController::Find(const std::function<bool(platform::GameObject&)>& criteria) {
    if (!Pool) return nullptr;
    for (const auto& e : Pool->pooledElements)
        if (auto* o = e.SceneObject.Get(); o && e.IsUsed && (!criteria || criteria(*o))) return o;
    return nullptr;
}

void GenericPooledController::Dispose() {
    if (Pool) Pool->Dispose();
    // Lets the next Show or FreeAll look up and initialise the pool again.
    _isInitialized = false;
}

}  // namespace presentation
