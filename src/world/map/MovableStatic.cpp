/*
 * Swaps an object's children for one frozen copy and back. MakeStatic records each child's active
 * flag in _cachedState before hiding it, and MakeMovable reads those flags after destroying the
 * copy, so the two work as a pair around State.
 */
#include "world/map/MovableStatic.h"

#include <vector>

#include "platform/core/Engine.h"

namespace quorvanta {

platform::GameObject* MovableStatic::FindStaticCopy() const {
    // Children already marked destroyed are passed over, so a dying copy is never reused.
    for (const auto& child : gameObject()->children())
        if (!child->isDestroyed() && child->name() == kStaticCopyName) return child.get();
    return nullptr;
}

void MovableStatic::MakeStatic() {
    platform::GameObject* existing = FindStaticCopy();
    if (State == EState::Static && existing) return;
    if (existing) {
        // A copy that is already there is adopted as it is, leaving _cachedState untouched.
        _staticCopy = existing;
    } else {
        // Collected before the copy is created, so the copy is not cloned into itself.
        std::vector<platform::GameObject*> children;
        for (const auto& child : gameObject()->children())
            if (!child->isDestroyed()) children.push_back(child.get());
        // Built under the object at no offset, so copies keep their children's world placement.
        platform::GameObject* copy = gameObject()->CreateChild(kStaticCopyName);
        _cachedState.clear();
        auto& engine = platform::Engine::Current();
        for (platform::GameObject* child : children) {
            if (platform::GameObject* frozen = engine.Instantiate(child, copy)) {
                frozen->SetName(child->name() + "[Static]");
                frozen->transform = child->transform;
                frozen->SetActive(child->activeSelf());
            }
            _cachedState[child->name()] = child->activeSelf();
            child->SetActive(false);
        }
        _staticCopy = copy;  // drawn as one batch: the platform draws it like any other object
    }
    State = EState::Static;
}

void MovableStatic::MakeMovable() {
    if (State != EState::Static) return;
    if (platform::GameObject* copy = _staticCopy.Get()) platform::Engine::Current().DestroyImmediate(copy);
    _staticCopy = nullptr;
    for (const auto& child : gameObject()->children()) {
        if (child->isDestroyed()) continue;
        // Children added while frozen have no entry and keep their current flag.
        if (auto it = _cachedState.find(child->name()); it != _cachedState.end()) child->SetActive(it->second);
    }
    State = EState::Movable;
}

}  // namespace quorvanta
