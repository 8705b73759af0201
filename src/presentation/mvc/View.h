#pragma once
// A scene component that shows one model. UpdateView activates the view's
// object, keeps the model and draws it (Show); Clean forgets it. A view tells
// the controllers registered on its DestroyNotice when it is destroyed.
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "presentation/mvc/IModel.h"

namespace presentation {

class ViewBase;

// The destroy notice: handlers keyed by the component that added them, each
// called only while that component lives.
class ViewEvent {
public:
    using Handler = std::function<void(ViewBase&)>;
    void Add(platform::Component* owner, Handler handler);
    void Remove(const platform::Component* owner);
    void Raise(ViewBase& view);
    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        const platform::Component* key;
        platform::Ref<platform::Component> owner;
        Handler handler;
    };
    std::vector<Entry> entries_;
};

class ViewBase : public platform::Component, public IUpdatableView<> {
public:
    ViewEvent DestroyNotice;

    platform::GameObject* SceneObject() const override { return gameObject(); }
    void OnDestroy() override { DestroyNotice.Raise(*this); }
};

template <typename T>
class View : public ViewBase, public IUpdatableView<T> {
public:
    std::shared_ptr<T> Model;

    ModelPtr BaseModel() const override { return Model; }
    void SetBaseModel(ModelPtr model) override { Model = std::dynamic_pointer_cast<T>(model); }
    // A model that is not a T shows as none.
    void UpdateView(ModelPtr model) override { UpdateView(std::dynamic_pointer_cast<T>(model)); }
    void UpdateView(std::shared_ptr<T> model) override {
        gameObject()->SetActive(true);
        Model = std::move(model);
        Show(Model);
    }
    void Clean() override { Model = nullptr; }

protected:
    // Draws the model (none for a model of another type).
    virtual void Show(const std::shared_ptr<T>& model) = 0;
};

}  // namespace presentation
