#pragma once
// The base of controllers that show models of type T through views of type R
// (a View<T>). Show provides a view and updates it with the model; a model
// that is not a T shows as none. The container that binds a controller runs
// its Initialize and Dispose.
#include <functional>
#include <memory>

#include "kernel/di/Lifecycle.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "presentation/mvc/IModel.h"
#include "presentation/mvc/View.h"

namespace presentation {

template <typename T, typename R>
class Controller : public platform::Component,
                   public kernel::IInitializable,
                   public kernel::IDisposable,
                   public IController {
public:
    using Criteria = std::function<bool(const std::shared_ptr<T>&)>;

    IUpdatableView<>* Show(ModelPtr model) override { return Show(std::dynamic_pointer_cast<T>(model)); }
    void Initialize() override {}
    void Dispose() override {}

    virtual R* Show(std::shared_ptr<T> model) {
        R* view = ProvideView();
        if (view) view->UpdateView(std::move(model));
        return view;
    }
    // Show, then the view under `parent` at local position zero, no rotation and scale one.
    R* Show(std::shared_ptr<T> model, platform::GameObject* parent) {
        R* view = Show(std::move(model));
        if (view && parent) {
            platform::GameObject* object = view->gameObject();
            object->SetParent(parent);
            object->transform.localPosition = {};
            object->transform.localEulerAngles = {};
            object->transform.localScale = {1, 1, 1};
        }
        return view;
    }

    virtual R* ProvideView() = 0;
    virtual R* Find(Criteria criteria) = 0;
    bool FreeView(IUpdatableView<>* view) override = 0;
    bool FreeView(ModelPtr model) override = 0;

    virtual void OnViewDestroyed(ViewBase& view) { UnregisterView(dynamic_cast<R*>(&view)); }
    // Adds this controller's OnViewDestroyed to the view's destroy notice.
    virtual void RegisterView(R* view) {
        if (view) view->DestroyNotice.Add(this, [this](ViewBase& v) { OnViewDestroyed(v); });
    }
    virtual void UnregisterView(R* view) {
        if (view) view->DestroyNotice.Remove(this);
    }
};

}  // namespace presentation
