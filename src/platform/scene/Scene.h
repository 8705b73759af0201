#pragma once
// A loaded scene: a name and its root objects. Scenes are data
// (content/scenes/<Name>.json) instantiated by the engine.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"

namespace platform {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();

    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<std::unique_ptr<GameObject>>& rootObjects() const { return roots_; }

    GameObject* AddRoot(std::unique_ptr<GameObject> object);
    GameObject* CreateRoot(std::string name);
    // "A/B/C" from a root; else the first object of that name anywhere in the scene.
    GameObject* FindObject(const std::string& pathOrName) const;

    template <typename F>
    void Walk(F&& f) {
        for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->Walk(f);
    }

private:
    friend class Engine;
    friend class GameObject;
    std::unique_ptr<GameObject> Detach(GameObject* root);

    std::string name_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace platform
