#pragma once
// Groups generic pooled controllers by a type name, so that one component
// shows models of several kinds:
//
//   {"type": "PooledByTypeController", "Pools": [{"Type": "LevelCellView", "Pool": "Cells/Levels"}]}
#include <string>
#include <vector>

#include "kernel/di/Lifecycle.h"
#include "platform/scene/Component.h"
#include "presentation/mvc/GenericPooledController.h"

namespace presentation {

struct PoolByTypeNode {
    std::string Type;
    platform::Ref<GenericPooledController> Pool;
    // Disposes the node's pool when it has one.
    void Dispose();
};

class PooledByTypeController : public platform::Component, public kernel::IInitializable, public kernel::IDisposable {
public:
    std::vector<PoolByTypeNode> Pools;

    void Deserialize(platform::SceneFields& fields) override;
    void Initialize() override;
    void Dispose() override;
    bool isInitialized() const { return _isInitialized; }

    // The pool of the first node of that type; none (with a warning) when no node has it.
    GenericPooledController* FindPool(const std::string& type);
    IUpdatableView<>* Show(const std::string& type, ModelPtr model);
    bool FreeView(const std::string& type, IUpdatableView<>* view);
    bool FreeView(const std::string& type, ModelPtr model);
    // Through the nodes' pools in order, until one frees it.
    bool FreeView(IUpdatableView<>* view);
    bool FreeView(ModelPtr model);
    void FreeAll();

private:
    bool _isInitialized = false;
};

}  // namespace presentation
