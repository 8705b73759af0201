#pragma once
// A controller whose views come from a framework pool (Pool, or the pool on
// its own object when none is set). It initialises itself, and the pool, on
// first use. Freeing a view cleans it and frees its object in the pool;
// FreeAll frees every copy without cleaning. Views are never destroyed by
// freeing; a registered view that is destroyed leaves the pool.
#include "platform/scene/SceneFields.h"
#include "presentation/mvc/Controller.h"
#include "presentation/pools/ObjectPool.h"

namespace presentation {

template <typename T, typename R>
class PooledController : public Controller<T, R> {
    using Base = Controller<T, R>;

public:
    using typename Base::Criteria;
    using Base::FreeView;
    using Base::Show;

    platform::Ref<Pools::ObjectPool> Pool;

    void Deserialize(platform::SceneFields& fields) override { fields.Ref("Pool", Pool); }

    void Initialize() override {
        if (_isInitialized) return;
        _isInitialized = true;
        if (!Pool) Pool = this->gameObject()->template GetComponent<Pools::ObjectPool>();
        if (Pool) Pool->Initialize();
    }
    bool isInitialized() const { return _isInitialized; }

    R* ProvideView() override {
        Initialize();
        platform::GameObject* copy = Pool ? Pool->Provide() : nullptr;
        return copy ? copy->GetComponent<R>() : nullptr;
    }
    bool FreeView(R* view) {
        if (!view) return true;
        view->Clean();
        return Pool && Pool->Free(view->gameObject());
    }
    bool FreeView(IUpdatableView<>* view) override { return FreeView(dynamic_cast<R*>(view)); }
    bool FreeView(std::shared_ptr<T> model) {
        if (!model) return true;
        if (!Pool) return false;
        for (const auto& e : Pool->pooledElements) {
            R* view = e.SceneObject ? e.SceneObject->GetComponent<R>() : nullptr;
            if (view && view->Model == model) return FreeView(view);
        }
        return false;
    }
    bool FreeView(ModelPtr model) override { return FreeView(std::dynamic_pointer_cast<T>(model)); }
    void FreeAll() {
        if (Pool) Pool->FreeAll();
    }
    R* Find(Criteria criteria) override {
        Initialize();
        if (!Pool) return nullptr;
        for (const auto& e : Pool->pooledElements) {
            R* view = e.IsUsed && e.SceneObject ? e.SceneObject->GetComponent<R>() : nullptr;
            if (view && (!criteria || criteria(view->Model))) return view;
        }
        return nullptr;
    }
    void OnViewDestroyed(ViewBase& view) override {
        Base::OnViewDestroyed(view);
        if (Pool) Pool->Unregister(view.gameObject());
    }
    void Dispose() override { _isInitialized = false; }

private:
    bool _isInitialized = false;
};

}  // namespace presentation
