#pragma once
// A pooled controller of any views (IUpdatableView<>) and any models, drawing
// from the framework pool on its own object. Disposing it destroys every copy.
#include <functional>

#include "kernel/di/Lifecycle.h"
#include "platform/scene/Component.h"
#include "presentation/mvc/IModel.h"
#include "presentation/mvc/View.h"
#include "presentation/pools/ObjectPool.h"

namespace presentation {

class GenericPooledController : public platform::Component,
                                public IController,
                                public kernel::IInitializable,
                                public kernel::IDisposable {
public:
    platform::Ref<Pools::ObjectPool> Pool;

    IUpdatableView<>* Show(ModelPtr model) override;
    bool FreeView(ModelPtr model) override;
    bool FreeView(IUpdatableView<>* view) override;
    void Initialize() override;
    void Dispose() override;
    bool isInitialized() const { return _isInitialized; }

    void FreeAll();
    // The first used copy, not destroyed, that meets the criteria; null when none does.
    platform::GameObject* Find(const std::function<bool(platform::GameObject&)>& criteria);
    // The R of the first used copy that has one and whose model meets the criteria.
    template <typename T, typename R>
    R* Find(const std::function<bool(const std::shared_ptr<T>&)>& criteria) {
        for (auto* view : UsedViews())
            if (auto* r = dynamic_cast<R*>(view); r && (!criteria || criteria(r->Model))) return r;
        return nullptr;
    }

private:
    std::vector<IUpdatableView<>*> UsedViews();
    bool _isInitialized = false;
};

}  // namespace presentation
