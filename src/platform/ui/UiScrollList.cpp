/*
 * Turns a scroll position into the set of cells that must exist. ReloadData asks the delegate for
 * the count and sizes and builds the offset table; each later change of position moves the content
 * and calls RefreshVisibleCells, which recycles the cells out of view and asks the delegate for
 * the missing ones. The delegate normally answers through GetCellView, which takes from the
 * recycled cells before it copies the template. Sizes and offsets stay as they were until the next
 * ReloadData, so a change in the data needs one.
 */
#include "platform/ui/UiScrollList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

const std::string& IdentifierOf(const UiScrollCell& cell) {
    return cell.cellIdentifier.empty() ? cell.name() : cell.cellIdentifier;
}

// Stretches the rectangle over its parent's width and hangs it from the parent's top edge.
// Positive y is up: the content gets the scroll position as it is, while cells get their offsets
// negated.
void AnchorTop(RectTransform& rect, float top, float height) {
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {0, height};
    rect.anchoredPosition = {0, top};
}

}  // namespace

void UiScrollCell::Deserialize(SceneFields& fields) { cellIdentifier = fields.String("cellIdentifier", cellIdentifier); }

void UiScrollList::Deserialize(SceneFields& fields) {
    spacing = fields.Float("spacing", spacing);
    paddingTop = fields.Float("paddingTop", paddingTop);
    paddingBottom = fields.Float("paddingBottom", paddingBottom);
    fields.Ref("content", content);
}

void UiScrollList::Awake() {
    if (!gameObject()->GetComponent<RectMask>()) gameObject()->AddComponent<RectMask>();
    if (!content) {
        GameObject* child = gameObject()->FindChild("Content");
        if (!child) child = gameObject()->CreateChild("Content");
        content = child->GetComponent<RectTransform>();
        if (!content) content = child->AddComponent<RectTransform>();
    }
    LayoutContent();
}

void UiScrollList::SetDelegate(IScrollListDelegate* listDelegate) {
    delegate_ = listDelegate;
    auto* object = dynamic_cast<Object*>(listDelegate);
    // Tells a delegate that is no scene object, whose owner reference is empty from the start,
    // from one whose object has been destroyed. GetDelegate gives null only for the second; the
    // first must outlive its use here or be replaced.
    delegateIsObject_ = object != nullptr;
    delegateOwner_ = object;
}

IScrollListDelegate* UiScrollList::GetDelegate() const {
    if (delegateIsObject_ && !delegateOwner_) return nullptr;
    return delegate_;
}

UiScrollCell* UiScrollList::GetCellView(UiScrollCell* cellTemplate) {
    if (!cellTemplate) {
        Log::Error("Scroll list '" + name() + "' was asked for a cell without a template");
        return nullptr;
    }
    const std::string& id = IdentifierOf(*cellTemplate);
    // Recycled cells can be destroyed from outside, and the loop below dereferences each entry, so
    // the dead ones go first.
    std::erase_if(recycled_, [](const Ref<UiScrollCell>& c) { return !c; });
    for (auto it = recycled_.begin(); it != recycled_.end(); ++it) {
        if (IdentifierOf(**it) != id) continue;
        UiScrollCell* cell = it->Get();
        recycled_.erase(it);
        cell->gameObject()->SetActive(true);
        return cell;
    }
    GameObject* parent = content ? content->gameObject() : gameObject();
    GameObject* copy = Engine::Current().Instantiate(cellTemplate->gameObject(), parent);
    UiScrollCell* cell = copy ? copy->GetComponent<UiScrollCell>() : nullptr;
    if (!cell) return nullptr;
    // Gives the copy the identifier that it was asked for by, so that it is found again for this
    // template whatever name its own object has.
    if (cell->cellIdentifier.empty()) cell->cellIdentifier = id;
    copy->SetActive(true);
    return cell;
}

void UiScrollList::ReloadData(float normalizedPosition) {
    // The old cells carry indices into the old tables, so all of them go back before the tables
    // are rebuilt.
    ClearAll();
    sizes_.clear();
    offsets_.clear();
    IScrollListDelegate* d = GetDelegate();
    int count = d ? std::max(0, d->GetNumberOfCells(*this)) : 0;
    float at = paddingTop;
    for (int i = 0; i < count; ++i) {
        float size = std::max(0.0f, d->GetCellViewSize(*this, i));
        offsets_.push_back(at);
        sizes_.push_back(size);
        // Spacing goes between cells only, not after the last. With top padding 10, spacing 5,
        // sizes 100 and 50 and bottom padding 20, the offsets are 10 and 115 and the content is
        // 185 high.
        at += size + (i + 1 < count ? spacing : 0);
    }
    contentSize_ = at + paddingBottom;
    scrollPosition_ = std::clamp(normalizedPosition, 0.0f, 1.0f) * ScrollSize();
    LayoutContent();
    RefreshVisibleCells();
}

void UiScrollList::RefreshActiveCellViews() {
    for (auto* cell : VisibleCells()) cell->RefreshCellView();
}

void UiScrollList::ClearAll() {
    // Works on a copy with the member already emptied, because Recycle runs cell hooks and event
    // listeners that may call back into the list.
    auto cells = active_;
    active_.clear();
    for (auto& c : cells)
        if (auto* cell = c.Get()) Recycle(cell);
}

void UiScrollList::SetScrollPosition(float position) {
    scrollPosition_ = std::clamp(position, 0.0f, ScrollSize());
    LayoutContent();
    RefreshVisibleCells();
}

float UiScrollList::NormalizedScrollPosition() const {
    float size = ScrollSize();
    // Content that fits the view has nothing to scroll, and the division would be by zero.
    return size > 0 ? scrollPosition_ / size : 0;
}

void UiScrollList::SetNormalizedScrollPosition(float position) {
    SetScrollPosition(std::clamp(position, 0.0f, 1.0f) * ScrollSize());
}

void UiScrollList::JumpToDataIndex(int dataIndex) {
    if (dataIndex < 0 || dataIndex >= NumberOfCells()) return;
    // The position is clamped: an offset of 115 in a list that can scroll by 85 ends at 85, with
    // the cell below the top edge.
    SetScrollPosition(offsets_[dataIndex]);
}

void UiScrollList::OnDrag(const PointerEventData& data) {
    // The drag is measured on the screen and the position in list units: 30 up at a scale of 2
    // scrolls by 15. A list scaled to zero ignores the drag.
    const float scale = std::abs(RectTransform::FrameOf(*gameObject()).scale.y);
    if (scale > 0) SetScrollPosition(scrollPosition_ + data.delta.y / scale);
}

// In the list's own units (the cells' sizes), whatever the canvas's scale on the screen.
float UiScrollList::ViewportSize() const { return RectTransform::FrameOf(*gameObject()).local.height; }

float UiScrollList::ScrollSize() const { return std::max(0.0f, contentSize_ - ViewportSize()); }

std::vector<UiScrollCell*> UiScrollList::VisibleCells() const {
    std::vector<UiScrollCell*> out;
    for (const auto& c : active_)
        if (auto* cell = c.Get()) out.push_back(cell);
    // New cells are appended to active_, so scrolling back up can leave it as 3, 4, 2.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->dataIndex < b->dataIndex; });
    return out;
}

UiScrollCell* UiScrollList::GetCellViewAtDataIndex(int dataIndex) const {
    for (const auto& c : active_)
        if (auto* cell = c.Get(); cell && cell->dataIndex == dataIndex) return cell;
    return nullptr;
}

void UiScrollList::Recycle(UiScrollCell* cell) {
    // The flag is cleared before the event is raised, since listeners tell leaving from entering
    // by it. The data index is kept, so they can still see which cell has left.
    cell->active = false;
    cell->gameObject()->SetActive(false);
    recycled_.emplace_back(cell);
    cell->OnRecycled();
    cellViewVisibilityChanged.Invoke(cell);
}

// The index must lie within the tables, which are read unchecked.
void UiScrollList::Place(UiScrollCell& cell, int dataIndex) {
    RectTransform* rect = cell.gameObject()->GetComponent<RectTransform>();
    if (!rect) rect = cell.gameObject()->AddComponent<RectTransform>();
    AnchorTop(*rect, -offsets_[dataIndex], sizes_[dataIndex]);
}

void UiScrollList::LayoutContent() {
    if (auto* rect = content.Get()) AnchorTop(*rect, scrollPosition_, contentSize_);
}

void UiScrollList::RefreshVisibleCells() {
    float top = scrollPosition_, bottom = scrollPosition_ + ViewportSize();
    // Both comparisons are strict, so a cell that only touches an edge is out: at position 100, a
    // cell from 0 to 100 is recycled.
    auto inView = [&](int i) { return offsets_[i] < bottom && offsets_[i] + sizes_[i] > top; };
    // Cells leave before new ones are requested, so that the delegate can be given the ones just
    // freed instead of fresh copies.
    auto cells = active_;
    active_.clear();
    for (auto& c : cells) {
        UiScrollCell* cell = c.Get();
        if (!cell) continue;
        if (cell->dataIndex >= 0 && cell->dataIndex < NumberOfCells() && inView(cell->dataIndex))
            active_.push_back(c);
        else
            Recycle(cell);
    }
    IScrollListDelegate* d = GetDelegate();
    for (int i = 0; d && i < NumberOfCells(); ++i) {
        // Cells that stayed in view are not requested again and keep what they show.
        if (!inView(i) || GetCellViewAtDataIndex(i)) continue;
        UiScrollCell* cell = d->GetCellView(*this, i, i);
        if (!cell) {
            Log::Error("Scroll list '" + name() + "' got no cell for data index " + std::to_string(i));
            continue;
        }
        GameObject* parent = content ? content->gameObject() : gameObject();
        // The delegate may return a cell that was not made by GetCellView and sits under another
        // object.
        if (cell->gameObject()->parent() != parent) cell->gameObject()->SetParent(parent);
        cell->cellIndex = i;
        cell->dataIndex = i;
        // Indices, flag and position are set before the event, so listeners see a cell that is
        // ready.
        cell->active = true;
        Place(*cell, i);
        active_.emplace_back(cell);
        cellViewVisibilityChanged.Invoke(cell);
    }
}

}  // namespace platform
