/*
 * Draws inventories as grids of slots and lets the player drag items between them, inspect them or
 * remove them. InventoryMenu finds the player's inventories and gives one to each InventoryWidget,
 * whose RefreshSlots matches slot and item widgets to the model. An item widget follows the
 * pointer and, on release, asks the item system to move or remove the item; widgets change places
 * only after it agrees. A slot's itemWidget and that widget's slot refer to each other, and code
 * that moves widgets has to keep the two in step.
 */
#include "devtools/template/InventoryScreen.h"

#include "data/IGameDynamicModel.h"
#include "data/IWarehouse.h"
#include "devtools/SceneContainers.h"
#include "modules/inventories/Inventory.h"
#include "modules/items/Item.h"
#include "modules/items/ItemSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "server/protocol/ErrorCodes.h"

namespace devtools {

namespace {

// The project-wide container: the root above the scene's.
std::shared_ptr<modules::ItemSystem> ProjectItemSystem() {
    // Climbs the parent links until a container has none. The result is null without a scene
    // container or when the root cannot resolve the item system, so callers have to check it.
    auto scene = FindSceneContainer();
    if (!scene) return nullptr;
    kernel::DiContainer* top = scene.get();
    while (top->parent()) top = top->parent();
    return top->TryResolve<modules::ItemSystem>();
}

void SetLabel(const platform::Ref<platform::Label>& label, const std::string& text) {
    if (auto* l = label.Get()) l->text = text;
}

// Pointer 0 is the one pointer this screen reacts to; the drag and click handlers ignore the
// others too.
bool PrimaryPressedThisFrame() {
    for (const auto& s : platform::PointerInput::Current().frameSamples())
        if (s.pointerId == 0 && s.action == platform::PointerAction::Down) return true;
    return false;
}

// The search starts at the object itself and goes up through its parents, so an icon or label
// inside an item widget counts as well. Null gives false.
bool IsPartOfItemWidget(platform::GameObject* o) {
    for (; o; o = o->parent())
        if (o->GetComponent<InventoryItemWidget>()) return true;
    return false;
}

}  // namespace

// ---- ItemInfoWidget ---------------------------------------------------------

void ItemInfoWidget::Deserialize(platform::SceneFields& fields) {
    fields.Ref("nameLabel", nameLabel);
    fields.Ref("typeLabel", typeLabel);
    fields.Ref("categoriesLabel", categoriesLabel);
    fields.Ref("descriptionLabel", descriptionLabel);
}

void ItemInfoWidget::Enable() {
    gameObject()->SetActive(true);
    if (!item) return;
    SetLabel(nameLabel, item->Id());
    SetLabel(typeLabel, item->Type ? item->Type->ToString() : std::string());
    std::string categories;
    for (const auto* c : item->Categories) {
        // The separator goes in front of every category but the first, so A and B become "A, B"
        // and an item without categories gets an empty text.
        if (!categories.empty()) categories += ", ";
        categories += c->ToString();
    }
    SetLabel(categoriesLabel, categories);
    SetLabel(descriptionLabel, item->DescriptionKey());
}

void ItemInfoWidget::Disable() { gameObject()->SetActive(false); }

// A press anywhere closes the panel, including one on the panel itself.
void ItemInfoWidget::Update() {
    if (PrimaryPressedThisFrame()) Disable();
}

// ---- InventoryWidget --------------------------------------------------------

void InventoryWidget::Deserialize(platform::SceneFields& fields) {
    fields.Ref("draggingItemTransform", draggingItemTransform);
    fields.Ref("slotsContainer", slotsContainer);
    fields.Ref("slotTemplate", slotTemplate);
    fields.Ref("itemTemplate", itemTemplate);
    fields.Ref("itemInfoWidget", itemInfoWidget);
}

std::string InventoryWidget::InventoryId() const { return inventory ? inventory->Id() : std::string(); }

void InventoryWidget::Enable() {
    gameObject()->SetActive(true);
    // A null slotWidgets marks the first opening. Only then is the item system looked up and are
    // the slots already placed in the scene taken over; later openings go straight to the refresh.
    if (!slotWidgets) {
        itemSystem = ProjectItemSystem();
        slotWidgets = std::make_unique<std::vector<platform::Ref<InventorySlotWidget>>>();
        if (auto* container = slotsContainer.Get())
            for (size_t i = 0; i < container->childCount(); ++i)
                if (auto* slotWidget = container->GetChild(i)->GetComponent<InventorySlotWidget>()) {
                    // Slots are numbered by how many were found so far, not by child index: with a
                    // slot, a decoration and a slot as children, the slots become 0 and 1.
                    slotWidget->SetSlotData(this, static_cast<int>(slotWidgets->size()));
                    slotWidgets->emplace_back(slotWidget);
                }
    }
    // The info panel may still be open from an earlier visit, so each opening starts with it
    // hidden.
    if (auto* info = itemInfoWidget.Get()) info->Disable();
    RefreshSlots();
}

void InventoryWidget::Disable() { gameObject()->SetActive(false); }

// Brings the widgets in line with the inventory: first the number of slots, then the item in each.
// Without an inventory the size is 0 and all slots are removed. Before the first Enable there is
// no slot list and nothing happens.
void InventoryWidget::RefreshSlots() {
    if (!slotWidgets) return;
    auto& engine = platform::Engine::Current();
    const int size = inventory ? inventory->Size() : 0;
    // Slots destroyed elsewhere leave empty references. They are dropped before counting, since
    // the loops below use what Get returns without a check.
    std::erase_if(*slotWidgets, [](const platform::Ref<InventorySlotWidget>& s) { return !s; });
    // Surplus slots go from the end, so those that stay keep their positions: going from 12 to 10
    // removes 11, then 10.
    while (static_cast<int>(slotWidgets->size()) > size) {
        InventorySlotWidget* last = slotWidgets->back().Get();
        // The item widget is destroyed on its own because during a drag it hangs under the drag
        // layer and would not go with its slot.
        if (auto* held = last->itemWidget.Get()) engine.Destroy(held->gameObject());
        last->itemWidget = nullptr;
        last->Disable();
        engine.Destroy(last->gameObject());
        slotWidgets->pop_back();
    }
    // Each new slot takes the next free position, which is the current length of the list. Without
    // a template or a container the grid stays at the slots it has.
    while (static_cast<int>(slotWidgets->size()) < size && slotTemplate && slotsContainer) {
        auto* copy = engine.Instantiate(slotTemplate->gameObject(), slotsContainer.Get());
        copy->transform.localScale = {1, 1, 1};
        auto* slotWidget = copy->GetComponent<InventorySlotWidget>();
        slotWidget->SetSlotData(this, static_cast<int>(slotWidgets->size()));
        slotWidgets->emplace_back(slotWidget);
    }
    // An item widget already in a slot is reused for whatever item is there now; one is created
    // only for an item without a widget and destroyed only when the slot has become empty.
    for (int p = 0; p < static_cast<int>(slotWidgets->size()); ++p) {
        InventorySlotWidget* slotWidget = (*slotWidgets)[p].Get();
        InventoryItemWidget* widget = slotWidget->itemWidget.Get();
        auto item = inventory ? inventory->GetItemBySlotPosition(p) : nullptr;
        if (item) {
            if (!widget && itemTemplate) {
                auto* copy = engine.Instantiate(itemTemplate->gameObject(), slotWidget->gameObject());
                // The template may be switched off in the scene, so the copy is switched on
                // explicitly.
                copy->SetActive(true);
                widget = copy->GetComponent<InventoryItemWidget>();
            }
            if (widget) widget->SetItem(item);
        } else if (widget) {
            engine.Destroy(widget->gameObject());
            // Cleared so that the slot is handed null below and not the widget just destroyed.
            widget = nullptr;
        }
        // This also puts the widget back in the middle of its slot, so a refresh during a drag
        // pulls it out of the drag layer.
        slotWidget->SetItem(widget);
        slotWidget->Enable();
    }
}

// ---- InventorySlotWidget ----------------------------------------------------

void InventorySlotWidget::SetSlotData(InventoryWidget* grid, int position) {
    _inventoryWidget = grid;
    _slotId = position;
    // A widget already in the slot has to know the same grid, because it reaches the info panel
    // and the drag layer through it.
    if (auto* held = itemWidget.Get()) held->SetInventoryWidget(grid);
}

// Links slot and widget in both directions and moves the widget into place. Passing the grid on
// matters when the widget comes from another one. Null empties only this side; the former widget
// keeps its own slot reference.
void InventorySlotWidget::SetItem(InventoryItemWidget* widget) {
    itemWidget = widget;
    if (!widget) return;
    widget->SetInventoryWidget(_inventoryWidget.Get());
    widget->slot = this;
    widget->ResetPosition();
}

void InventorySlotWidget::SwapItems(InventorySlotWidget& other) {
    // Remembered first, because SetItem overwrites itemWidget. Either side may be null, which then
    // leaves the other slot empty.
    InventoryItemWidget* mine = itemWidget.Get();
    SetItem(other.itemWidget.Get());
    other.SetItem(mine);
}

// The inventory decides whether the item fits this position; a slot detached from its grid accepts
// nothing.
bool InventorySlotWidget::CanStoreItem(const modules::Item& item) const {
    auto* grid = _inventoryWidget.Get();
    return grid && grid->inventory && grid->inventory->IsValidSlot(_slotId, item);
}

void InventorySlotWidget::Enable() { gameObject()->SetActive(true); }

void InventorySlotWidget::Disable() {
    gameObject()->SetActive(false);
    // Runs while itemWidget is still set, so that the held widget loses its grid too. Position -1
    // marks a slot that belongs to no grid.
    SetSlotData(nullptr, -1);
    itemWidget = nullptr;
}

// ---- InventoryItemWidget ----------------------------------------------------

void InventoryItemWidget::Deserialize(platform::SceneFields& fields) {
    fields.Ref("icon", icon);
    fields.Ref("quantityLabel", quantityLabel);
}

void InventoryItemWidget::Awake() {
    _rectTransform = gameObject()->GetComponent<platform::RectTransform>();
    _canvasGroup = gameObject()->GetComponent<platform::CanvasGroup>();
}

// A widget that was switched off has neither item nor grid. RefreshSlots supplies both again when
// the grid is next enabled, while the slot reference is kept.
void InventoryItemWidget::OnDisable() {
    item = nullptr;
    _inventoryWidget = nullptr;
}

void InventoryItemWidget::SetItem(std::shared_ptr<modules::Item> shown) {
    item = std::move(shown);
    Refresh();
}

void InventoryItemWidget::Refresh() { SetLabel(quantityLabel, item ? std::to_string(item->Quantity()) : ""); }

void InventoryItemWidget::SetSlot(InventorySlotWidget* target) {
    slot = target;
    ResetPosition();
}

// Returns the widget to the slot it belongs to, which is also how a refused or missed drop is
// undone. The parent is changed first, since the zero position is meant relative to the slot.
// Without a slot the widget stays where it is.
void InventoryItemWidget::ResetPosition() {
    auto* s = slot.Get();
    if (!s) return;
    if (gameObject()->parent() != s->gameObject()) gameObject()->SetParent(s->gameObject());
    gameObject()->transform.localScale = {1, 1, 1};
    gameObject()->transform.localPosition = {0, 0, 0};
    if (auto* rect = _rectTransform.Get()) rect->anchoredPosition = {0, 0};
}

void InventoryItemWidget::Enable() { gameObject()->SetActive(true); }

void InventoryItemWidget::Disable() {
    item = nullptr;
    gameObject()->SetActive(false);
}

// Destroys only the widget's object; taking the item out of the inventory is the item system's
// part, done before this in RemoveItem.
void InventoryItemWidget::Free() { platform::Engine::Current().Destroy(gameObject()); }

void InventoryItemWidget::OnPointerClick(const platform::PointerEventData& data) {
    if (data.pointerId != 0) return;
    auto* grid = _inventoryWidget.Get();
    if (!grid || !grid->itemInfoWidget) return;
    grid->itemInfoWidget->SetItem(item);
    grid->itemInfoWidget->Enable();
}

void InventoryItemWidget::OnPointerDown(const platform::PointerEventData& data) {
    if (data.pointerId != 0) return;
    // Remembers where inside the widget the press landed, so that OnDrag can keep that point under
    // the pointer.
    if (auto* rect = _rectTransform.Get()) _pointerOffset = rect->ScreenToLocalPoint(data.position);
}

void InventoryItemWidget::OnDrag(const platform::PointerEventData& data) {
    if (data.pointerId != 0) return;
    auto* rect = _rectTransform.Get();
    auto* grid = _inventoryWidget.Get();
    if (!rect || !grid || !grid->draggingItemTransform) return;
    platform::GameObject* layer = grid->draggingItemTransform.Get();
    // The first drag event lifts the widget out of its slot into the drag layer; slot still names
    // the old place, so the way back is known.
    if (gameObject()->parent() != layer) gameObject()->SetParent(layer);
    // While dragged, the widget must not catch the raycast itself, or it would cover the slot
    // beneath the pointer.
    if (auto* group = _canvasGroup.Get()) group->blocksRaycasts = false;
    auto* layerRect = layer->GetComponent<platform::RectTransform>();
    if (!layerRect) return;
    platform::Vector2 local = layerRect->ScreenToLocalPoint(data.position);
    // With a press offset of (10, 5) and the pointer at (100, 60) in the layer, the widget goes to
    // (90, 55), converted back to screen coordinates.
    rect->SetPosition(layerRect->LocalToScreenPoint(local - _pointerOffset));
}

// Ends a drag in one of three ways: a move to a slot that accepts the item, a removal over the
// remove slot, or a return to the old slot.
void InventoryItemWidget::OnEndDrag(const platform::PointerEventData& data) {
    if (data.pointerId != 0) return;
    // A drop goes to the object under the pointer; item widgets resting in
    // their slots let it through to the slot.
    platform::GameObject* under = nullptr;
    for (auto* hit : platform::UiEventSystem::Current().RaycastAll(data.position)) {
        if (IsPartOfItemWidget(hit)) continue;
        under = hit;
        break;
    }
    // Switched back on whatever the outcome, as the widget could not be clicked or dragged again
    // otherwise.
    if (auto* group = _canvasGroup.Get()) group->blocksRaycasts = true;
    auto* target = under ? under->GetComponent<InventorySlotWidget>() : nullptr;
    if (target && item && target->CanStoreItem(*item)) {
        TrySwapItems(*target);
    } else if (under && under->GetComponent<RemoveItemSlotWidget>()) {
        RemoveItem();
    } else {
        ResetPosition();
    }
}

// Asks the item system first and moves widgets only on success, so the screen does not run ahead
// of the model. A drop on the widget's own slot, or on one showing the very same item object, just
// returns it.
void InventoryItemWidget::TrySwapItems(InventorySlotWidget& target) {
    auto* source = slot.Get();
    auto* held = target.itemWidget.Get();
    if (!source || &target == source || (held && held->item == item)) {
        ResetPosition();
        return;
    }
    auto* sourceGrid = source->inventoryWidget();
    auto* targetGrid = target.inventoryWidget();
    auto system = sourceGrid ? sourceGrid->itemSystem : nullptr;
    if (!system || !targetGrid) {
        ResetPosition();
        return;
    }
    // Each end is named by inventory id and slot position, so the same call serves a move within
    // one grid and a move between two.
    int code = system->MoveOrSwap(sourceGrid->InventoryId(), source->slotId(), targetGrid->InventoryId(),
                                  target.slotId());
    if (code != server::ErrorCodes::ItemsNone) {
        platform::Log::Error("errorCode: " + std::to_string(code));
        ResetPosition();
        return;
    }
    if (held) {
        source->SwapItems(target);
    } else {
        target.SetItem(this);
        // SetItem has already pointed this widget at the target; the old slot has to let go of it,
        // or two slots would claim the same widget.
        source->itemWidget = nullptr;
    }
}

// Removes the whole stack: a widget showing 5 asks for 5 to be removed.
void InventoryItemWidget::RemoveItem() {
    auto* source = slot.Get();
    auto* grid = source ? source->inventoryWidget() : nullptr;
    if (!source || !grid || !grid->itemSystem || !item) {
        ResetPosition();
        return;
    }
    // Only a removal the item system accepted takes the widget away.
    int code = grid->itemSystem->Remove(grid->InventoryId(), source->slotId(), item->Quantity());
    if (code != server::ErrorCodes::ItemsNone) {
        platform::Log::Error("errorCode: " + std::to_string(code));
        ResetPosition();
        return;
    }
    // The slot lets go of the widget before it is destroyed; the empty slot itself stays in the
    // grid.
    source->SetItem(nullptr);
    Free();
}

// ---- InventoryMenu ----------------------------------------------------------

void InventoryMenu::Deserialize(platform::SceneFields& fields) {
    BasicMenu::Deserialize(fields);
    fields.Ref("equipmentWidget", equipmentWidget);
    fields.Ref("inventoryWidget", inventoryWidget);
}

void InventoryMenu::Initialize() {
    // The lookups are repeated on later calls only while no container has been found. The grids
    // below are shown anew each time, which picks up the current inventories.
    if (!_container) {
        _container = FindSceneContainer(this);
        if (_container) {
            _inventoryWarehouse = _container->TryResolve<corebase::IWarehouse<corebase::Inventory>>();
            _gameDynamicModel = _container->TryResolve<corebase::IGameDynamicModel>("localplayer");
        }
    }
    Show(inventoryWidget.Get(), "PLAYERBASE");
    Show(equipmentWidget.Get(), "EQUIPMENT");
}

// Goes from template id to the player's record, and by the record's id to the inventory in the
// warehouse. If a step finds nothing, the grid opens without an inventory and so without slots.
void InventoryMenu::Show(InventoryWidget* grid, const std::string& templateId) {
    if (!grid) return;
    std::shared_ptr<modules::Inventory> inventory;
    if (_gameDynamicModel && _inventoryWarehouse)
        if (auto record = _gameDynamicModel->GetInventoryByTemplateId(templateId))
            inventory = modules::Inventory::Of(_inventoryWarehouse->Find(record->id));
    // Set before Enable, because the refresh in there reads the inventory to size the grid.
    grid->SetInventory(inventory);
    grid->Enable();
}

void InventoryMenu::OnDisable() {
    BasicMenu::OnDisable();
    // The grids are separate widgets, so they are closed explicitly along with the menu;
    // Initialize opens them again.
    if (auto* e = equipmentWidget.Get()) e->Disable();
    if (auto* i = inventoryWidget.Get()) i->Disable();
}

}  // namespace devtools
