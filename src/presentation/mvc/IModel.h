#pragma once
// The contracts of models (data records shown on screen), views (scene
// components that show one model each) and controllers (which hand out views
// for models and take them back). Models are shared objects; a view holds
// the model it shows, and "the same model" means the same object.
//
// IUpdatableView<> is the view of any model; IUpdatableView<T> the view of a T.
#include <memory>
#include <string>

namespace platform {
class GameObject;
}

namespace presentation {

class IModel {
public:
    virtual ~IModel() = default;
    virtual std::string Id() const = 0;
    virtual void SetId(std::string id) = 0;
};

using ModelPtr = std::shared_ptr<IModel>;

class IModelRelated {
public:
    virtual ~IModelRelated() = default;
    virtual ModelPtr BaseModel() const = 0;
    virtual void SetBaseModel(ModelPtr model) = 0;
};

class IObjectRelated {
public:
    virtual ~IObjectRelated() = default;
    virtual platform::GameObject* SceneObject() const = 0;
};

template <typename T = void>
class IUpdatableView {
public:
    virtual ~IUpdatableView() = default;
    virtual void UpdateView(std::shared_ptr<T> model) = 0;
    virtual void Clean() = 0;
};

template <>
class IUpdatableView<void> : public IObjectRelated, public IModelRelated {
public:
    virtual void UpdateView(ModelPtr model) = 0;
    virtual void Clean() = 0;
};

class IController {
public:
    virtual ~IController() = default;
    virtual IUpdatableView<>* Show(ModelPtr model) = 0;
    virtual bool FreeView(ModelPtr model) = 0;
    virtual bool FreeView(IUpdatableView<>* view) = 0;
};

}  // namespace presentation
