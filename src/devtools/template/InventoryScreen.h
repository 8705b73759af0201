#pragma once
// The template game's inventory screen: the player's base inventory
// ("PLAYERBASE") and equipment ("EQUIPMENT") as grids of slots holding item
// widgets. Dragging an item onto a slot that can take it moves or swaps it
// through the item system; dropping it on a removal area throws it away; a
// tap shows its details until the next press. A move, swap or removal is
// shown at once from the item system's answer; a refused one snaps the item
// back and logs "errorCode: <code>" as an error. Its scene calls
// InventoryMenu::Initialize.
#include <memory>
#include <string>
#include <vector>

#include "kernel/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/PointerEvents.h"
#include "presentation/BasicMenu.h"

namespace platform {
class CanvasGroup;
class GameObject;
class Image;
class Label;
class RectTransform;
}  // namespace platform
namespace corebase {
class Inventory;
class IGameDynamicModel;
template <typename T>
class IWarehouse;
}  // namespace corebase
namespace modules {
class Inventory;
class Item;
class ItemSystem;
}  // namespace modules

namespace devtools {

class InventoryItemWidget;
class InventorySlotWidget;

class ItemInfoWidget : public platform::Component {
public:
    platform::Ref<platform::Label> nameLabel, typeLabel, categoriesLabel, descriptionLabel;
    std::shared_ptr<modules::Item> item;

    void Deserialize(platform::SceneFields& fields) override;
    void Update() override;
    void SetItem(std::shared_ptr<modules::Item> shown) { item = std::move(shown); }
    void Enable();
    void Disable();
};

// A drop on an object carrying it removes the dragged item.
class RemoveItemSlotWidget : public platform::Component {};

class InventoryWidget : public platform::Component {
public:
    platform::Ref<platform::GameObject> draggingItemTransform, slotsContainer;
    platform::Ref<InventorySlotWidget> slotTemplate;
    platform::Ref<InventoryItemWidget> itemTemplate;
    platform::Ref<ItemInfoWidget> itemInfoWidget;

    // None until the first Enable.
    std::unique_ptr<std::vector<platform::Ref<InventorySlotWidget>>> slotWidgets;
    std::shared_ptr<modules::Inventory> inventory;
    std::shared_ptr<modules::ItemSystem> itemSystem;

    void Deserialize(platform::SceneFields& fields) override;
    void SetInventory(std::shared_ptr<modules::Inventory> shown) { inventory = std::move(shown); }
    void Enable();
    void Disable();
    void Refresh() { RefreshSlots(); }
    std::string InventoryId() const;

private:
    void RefreshSlots();
};

class InventorySlotWidget : public platform::Component {
public:
    platform::Ref<InventoryItemWidget> itemWidget;
    InventoryWidget* inventoryWidget() const { return _inventoryWidget.Get(); }
    int slotId() const { return _slotId; }

    void SetSlotData(InventoryWidget* grid, int position);
    void SetItem(InventoryItemWidget* widget);
    void SwapItems(InventorySlotWidget& other);
    bool CanStoreItem(const modules::Item& item) const;
    void Enable();
    void Disable();

private:
    platform::Ref<InventoryWidget> _inventoryWidget;
    int _slotId = -1;
};

class InventoryItemWidget : public platform::Component,
                            public platform::IPointerClickHandler,
                            public platform::IPointerDownHandler,
                            public platform::IDragHandler,
                            public platform::IEndDragHandler {
public:
    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Label> quantityLabel;
    std::shared_ptr<modules::Item> item;
    platform::Ref<InventorySlotWidget> slot;

    void Deserialize(platform::SceneFields& fields) override;
    void Awake() override;
    void OnDisable() override;

    void SetItem(std::shared_ptr<modules::Item> shown);
    void Refresh();
    void SetInventoryWidget(InventoryWidget* grid) { _inventoryWidget = grid; }
    InventoryWidget* inventoryWidget() const { return _inventoryWidget.Get(); }
    void SetSlot(InventorySlotWidget* target);
    void ResetPosition();
    void Enable();
    void Disable();
    void Free();

    // The drop on a slot that can store the item: a move or swap through the item system.
    void TrySwapItems(InventorySlotWidget& target);
    // The drop on a removal area: the item's whole quantity is removed through the item system.
    void RemoveItem();

    void OnPointerClick(const platform::PointerEventData& data) override;
    void OnPointerDown(const platform::PointerEventData& data) override;
    void OnDrag(const platform::PointerEventData& data) override;
    void OnEndDrag(const platform::PointerEventData& data) override;

private:
    platform::Ref<platform::RectTransform> _rectTransform;
    platform::Ref<platform::CanvasGroup> _canvasGroup;
    platform::Vector2 _pointerOffset;
    platform::Ref<InventoryWidget> _inventoryWidget;
};

class InventoryMenu : public presentation::BasicMenu {
public:
    platform::Ref<InventoryWidget> equipmentWidget, inventoryWidget;

    void Deserialize(platform::SceneFields& fields) override;
    void OnDisable() override;
    void Initialize();

private:
    void Show(InventoryWidget* grid, const std::string& templateId);
    std::shared_ptr<kernel::DiContainer> _container;
    std::shared_ptr<corebase::IWarehouse<corebase::Inventory>> _inventoryWarehouse;
    std::shared_ptr<corebase::IGameDynamicModel> _gameDynamicModel;
};

}  // namespace devtools
