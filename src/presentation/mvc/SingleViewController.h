#pragma once
// A controller that owns one view: made from ViewTemplate on first need (or
// the InitialView already in the scene), it shows every model. Freed, it is
// cleaned, detached, deactivated and parked at _pooledPosition, and stays
// the controller's view for the next Show.
//
// Scene fields: "ViewTemplate" (a template with an R, see Templates::Read),
// "ViewParent", "InitialView", "_pooledPosition" ([x, y, z]).
#include "kernel/di/DiContainer.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneFields.h"
#include "platform/scene/Templates.h"
#include "presentation/InjectedCopy.h"
#include "presentation/mvc/Controller.h"

namespace presentation {

template <typename T, typename R>
class SingleViewController : public Controller<T, R>, public kernel::IInjectable {
    using Base = Controller<T, R>;

public:
    using typename Base::Criteria;
    using Base::FreeView;
    using Base::Show;

    platform::Ref<R> ViewTemplate;
    platform::Ref<platform::GameObject> ViewParent;
    platform::Ref<R> InitialView;
    platform::Ref<R> View;
    platform::Vector3 _pooledPosition;

    void Deserialize(platform::SceneFields& fields) override {
        platform::Templates::Read(fields, "ViewTemplate",
                                  [this](platform::GameObject* o) { ViewTemplate = o ? o->GetComponent<R>() : nullptr; });
        fields.Object("ViewParent", [this](platform::GameObject* o) { ViewParent = o; });
        fields.Ref("InitialView", InitialView);
        _pooledPosition = fields.Vector3Field("_pooledPosition", _pooledPosition);
    }
    void Inject(kernel::DiContainer& container) override { _container = &container; }

    void Initialize() override {
        if (InitialView) View = InitialView;
    }
    R* ProvideView() override {
        if (!View && ViewTemplate) {
            platform::GameObject* copy =
                InstantiateInjected(ViewTemplate->gameObject(), ViewParent.Get(), _container);
            if (copy) {
                copy->transform.localPosition = _pooledPosition;
                copy->SetActive(true);
                View = copy->GetComponent<R>();
            }
        }
        return View.Get();
    }
    R* Show(std::shared_ptr<T> model) override {
        R* view = Base::Show(std::move(model));
        View = view;
        return view;
    }
    bool FreeView(IUpdatableView<>* view) override {
        if (!view) return true;
        view->Clean();
        if (platform::GameObject* object = view->SceneObject()) {
            object->SetParent(nullptr);
            object->SetActive(false);
            object->transform.localPosition = _pooledPosition;
        }
        return true;
    }
    bool FreeView(ModelPtr model) override {
        R* view = View.Get();
        if (view && model && view->Model && view->Model.get() == dynamic_cast<T*>(model.get())) return FreeView(view);
        return false;
    }
    bool FreeView() { return FreeView(static_cast<IUpdatableView<>*>(View.Get())); }
    R* Find(Criteria) override { return View.Get(); }
    void Dispose() override {
        if (R* view = View.Get()) platform::Engine::Current().Destroy(view->gameObject());
        View = nullptr;
    }

private:
    kernel::DiContainer* _container = nullptr;
};

}  // namespace presentation
