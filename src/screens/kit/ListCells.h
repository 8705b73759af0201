#pragma once
// What the list cells of the event, challenge and medal screens share: a
// cell of one fixed identifier (whatever its scene says) that its list
// injects the first time it hands it out, and the list's side of that.
#include <string>

#include "kernel/di/DiContainer.h"
#include "kernel/di/IInjectable.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/ui/UiScrollList.h"

namespace quorvanta {

class InjectedCell : public platform::UiScrollCell, public kernel::IInjectable {
public:
    bool isInjected = false;

    void Deserialize(platform::SceneFields& fields) override {
        UiScrollCell::Deserialize(fields);
        cellIdentifier = identifier_;
    }

    void Inject(kernel::DiContainer& container) override {
        isInjected = true;
        InjectCell(container);
    }

protected:
    explicit InjectedCell(const char* identifier) : identifier_(identifier) {}
    // What the cell takes from the container when it is injected.
    virtual void InjectCell(kernel::DiContainer& container) = 0;

private:
    const char* identifier_;
};

// The list's cell of the template `prefab` for a data index, reused or new:
// injected by `container` on its first use, named "Cell <dataIndex>", its
// indexes set; null when the list hands out none.
template <class Cell>
Cell* TakeCell(platform::UiScrollList& list, Cell* prefab, int dataIndex, int cellIndex,
               kernel::DiContainer* container) {
    auto* cell = static_cast<Cell*>(list.GetCellView(prefab));
    if (!cell) return nullptr;
    if (!cell->isInjected && container) container->InjectGameObject(*cell->gameObject());
    cell->gameObject()->SetName("Cell " + std::to_string(dataIndex));
    cell->cellIndex = cellIndex;
    cell->dataIndex = dataIndex;
    return cell;
}

}  // namespace quorvanta
