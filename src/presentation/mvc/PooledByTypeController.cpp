/*
 * Routes calls to one of several pooled controllers, chosen by type name or, when no type is
 * given, by trying each in node order. Nodes are read from the scene data, and their pool links
 * are filled in by reference callbacks. Show initialises all the pools on first use, and Dispose
 * clears the flag so that a later Show does it again.
 */
#include "presentation/mvc/PooledByTypeController.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"

namespace presentation {

void PoolByTypeNode::Dispose() {
    if (auto* pool = Pool.Get()) pool->Dispose();
}

void PooledByTypeController::Deserialize(platform::SceneFields& fields) {
    const auto* nodes = fields.Raw("Pools");
    if (!nodes || !nodes->is_array()) return;
    // Sized once before any reference is requested. The callbacks below keep an index, not a
    // pointer to the element, and look the node up when they run.
    Pools.assign(nodes->size(), {});
    for (size_t i = 0; i < nodes->size(); ++i) {
        const auto& n = (*nodes)[i];
        // A malformed entry leaves an empty node in place, so the indexes still match the scene
        // data.
        if (!n.is_object()) continue;
        Pools[i].Type = n.value("Type", "");
        fields.Reference(n.value("Pool", ""), [this, i](platform::GameObject* o) {
            Pools[i].Pool = o ? o->GetComponent<GenericPooledController>() : nullptr;
        });
    }
}

void PooledByTypeController::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    for (auto& node : Pools)
        if (auto* pool = node.Pool.Get()) pool->Initialize();
}

void PooledByTypeController::Dispose() {
    for (auto& node : Pools) node.Dispose();
    _isInitialized = false;
}

GenericPooledController* PooledByTypeController::FindPool(const std::string& type) {
    // The first match decides: a node whose pool is not linked returns null without the warning,
    // and a later node of the same type is not reached.
    for (auto& node : Pools)
        if (node.Type == type) return node.Pool.Get();
    platform::Log::Warning("Controller " + name() + " does not support the type " + type);
    return nullptr;
}

IUpdatableView<>* PooledByTypeController::Show(const std::string& type, ModelPtr model) {
    Initialize();
    GenericPooledController* pool = FindPool(type);
    return pool ? pool->Show(std::move(model)) : nullptr;
}

bool PooledByTypeController::FreeView(const std::string& type, IUpdatableView<>* view) {
    // An unknown type logs FindPool's warning and returns false, even for a null view.
    GenericPooledController* pool = FindPool(type);
    return pool && pool->FreeView(view);
}

bool PooledByTypeController::FreeView(const std::string& type, ModelPtr model) {
    GenericPooledController* pool = FindPool(type);
    return pool && pool->FreeView(std::move(model));
}

bool PooledByTypeController::FreeView(IUpdatableView<>* view) {
    // For a null view the first linked pool reports success; with no linked pool the result is
    // false.
    for (auto& node : Pools)
        if (auto* pool = node.Pool.Get(); pool && pool->FreeView(view)) return true;
    return false;
}

bool PooledByTypeController::FreeView(ModelPtr model) {
    // The model is passed as a copy, not moved, because the next pool needs it when this one does
    // not hold it.
    for (auto& node : Pools)
        if (auto* pool = node.Pool.Get(); pool && pool->FreeView(model)) return true;
    return false;
}

void PooledByTypeController::FreeAll() {
    for (auto& node : Pools)
        if (auto* pool = node.Pool.Get()) pool->FreeAll();
}

}  // namespace presentation
