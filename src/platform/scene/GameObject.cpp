/*
 * Keeps the tree of objects and the lookups in it. Ownership moves as a unique_ptr between a
 * parent's children_ and a scene's roots_, and parent_ and scene_ are set with each move. Only a
 * root holds its scene; a descendant finds it by climbing. SetActive and SetParent end in
 * PropagateActive, which walks the subtree to bring routines and hooks in line.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/scene/Scene.h"

namespace platform {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children and components go with their object; no hooks run here (the
    // engine runs them when it destroys an object).
    children_.clear();
    // After the children, so components below this object are gone before its own.
    components_.clear();
}

// One inactive or destroyed ancestor is enough to make the whole branch inactive.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_ || o->destroyed_) return false;
    return true;
}

Scene* GameObject::scene() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

// Under an inactive parent only the flag changes: the object stays inactive in the hierarchy and
// its hooks stay quiet.
void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    PropagateActive();
}

void GameObject::PropagateActive() {
    auto* engine = Engine::TryCurrent();
    bool inHierarchy = activeInHierarchy();
    Walk([&](GameObject& o) {
        // Goes by index because a hook may attach a component, and the growing vector would
        // invalidate iterators.
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component* c = o.components_[i].get();
            // These routines are ended, not paused; activating the object again doesn't resume
            // them.
            if (!inHierarchy) c->StopAllRoutines();
            if (!c->awoken_ && inHierarchy && engine && !engine->building()) {
                // Set before the call, so a nested pass started from Awake doesn't call it again.
                c->awoken_ = true;
                c->Awake();
            }
            c->RefreshEnabledState();
        }
    });
}

// "A/B/C" looks for A here and passes "B/C" on to it. Among siblings of the same name the search
// goes on: if the first A has no B/C, the next A is tried.
GameObject* GameObject::FindChild(const std::string& path) const {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (const auto& c : children_) {
        if (c->destroyed_ || c->name_ != head) continue;
        if (slash == std::string::npos) return c.get();
        if (auto* found = c->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Only links the child in. It doesn't refresh active states, which SetParent does for itself.
GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
    child->parent_ = this;
    child->scene_ = nullptr;
    children_.push_back(std::move(child));
    return children_.back().get();
}

GameObject* GameObject::CreateChild(std::string name) { return AddChild(std::make_unique<GameObject>(std::move(name))); }

void GameObject::SetParent(GameObject* parent) {
    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
        // Holds the object while it is in neither list; erasing the entry without this move would
        // destroy it.
        self = std::move(*it);
        siblings.erase(it);
    } else if (scene_) {
        self = scene_->Detach(this);
    }
    // An object that neither a parent nor a scene owns can't be moved, and stays as it is.
    if (!self) return;
    if (parent) {
        parent->AddChild(std::move(self));
    } else {
        Scene* s = scene_ ? scene_ : nullptr;
        if (!s && Engine::TryCurrent()) s = Engine::Current().GetActiveScene();
        if (s) s->AddRoot(std::move(self));
    }
    PropagateActive();
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    // Set before the engine is told, so the component already has its object by then.
    component->owner_ = this;
    components_.push_back(std::move(component));
    Component* c = components_.back().get();
    if (auto* engine = Engine::TryCurrent()) engine->OnComponentAttached(c);
    return c;
}

Scene::~Scene() = default;

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> object) {
    object->parent_ = nullptr;
    object->scene_ = this;
    roots_.push_back(std::move(object));
    return roots_.back().get();
}

GameObject* Scene::CreateRoot(std::string name) { return AddRoot(std::make_unique<GameObject>(std::move(name))); }

// Hands ownership to the caller, who must store the result or the object is destroyed with it.
// Null when the object isn't a root of this scene.
std::unique_ptr<GameObject> Scene::Detach(GameObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == root; });
    if (it == roots_.end()) return nullptr;
    auto out = std::move(*it);
    roots_.erase(it);
    out->scene_ = nullptr;
    return out;
}

// Tries the text as a path from the roots first, then as a plain name anywhere in the scene. A
// root called "Shop" therefore wins over a deeper "Shop" in an earlier root.
GameObject* Scene::FindObject(const std::string& pathOrName) const {
    auto slash = pathOrName.find('/');
    std::string head = pathOrName.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->destroyed_ || r->name() != head) continue;
        if (slash == std::string::npos) return r.get();
        if (auto* found = r->FindChild(pathOrName.substr(slash + 1))) return found;
    }
    GameObject* found = nullptr;
    for (const auto& r : roots_) {
        r->Walk([&](GameObject& o) {
            // Walk can't be stopped halfway, so the test on found keeps the first match, parents
            // before children.
            if (!found && !o.isDestroyed() && o.name() == pathOrName) found = &o;
        });
        if (found) break;
    }
    return found;
}

}  // namespace platform
