#pragma once
// A vertical recycling scroll list. A delegate tells how many cells there are,
// how tall each one is and makes the cell for a data index; only the cells in
// view exist. A cell that leaves the view goes back to the list, deactivated,
// and is handed out again for the next cell of the same identifier, so a long
// list costs the cells one screen holds.
//
// Positions: 0 is the top; the normalised position is 0 at the top and 1 at
// the bottom. Cells are laid out top-down in the content object (field
// "content", else a child "Content" made on waking), with padding at both ends
// and spacing between cells. Pointer hits are clipped to the list's rectangle;
// a drag over the list scrolls it.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class RectTransform;
class UiScrollList;

// Base of the cells of a scroll list.
class UiScrollCell : public Component {
public:
    std::string cellIdentifier;  // cells are reused by identifier (the template's object name when empty)
    int cellIndex = -1;
    int dataIndex = -1;
    bool active = false;

    void Deserialize(SceneFields& fields) override;
    // The list asks the cell to show its data again.
    virtual void RefreshCellView() {}
    // The list has taken the cell back (it is deactivated).
    virtual void OnRecycled() {}
};

class IScrollListDelegate {
public:
    virtual ~IScrollListDelegate() = default;
    virtual int GetNumberOfCells(UiScrollList& list) = 0;
    virtual float GetCellViewSize(UiScrollList& list, int dataIndex) = 0;
    // Usually list.GetCellView(template), then filled for the data index.
    virtual UiScrollCell* GetCellView(UiScrollList& list, int dataIndex, int cellIndex) = 0;
};

class UiScrollList : public Component, public IDragHandler {
public:
    float spacing = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
    Ref<RectTransform> content;
    // Raised when a cell comes into view (active) or leaves it.
    UiEvent<UiScrollCell*> cellViewVisibilityChanged;

    void Deserialize(SceneFields& fields) override;
    void Awake() override;
    // A pointer dragged over the list scrolls it with the pointer.
    void OnDrag(const PointerEventData& data) override;

    // A delegate that is a scene component is forgotten once it is destroyed.
    void SetDelegate(IScrollListDelegate* listDelegate);
    IScrollListDelegate* GetDelegate() const;

    // A cell of the template's identifier taken back earlier, or a new copy of
    // the template (which must come from a scene file), under the content.
    UiScrollCell* GetCellView(UiScrollCell* cellTemplate);

    // Asks the delegate again for every cell and shows the list at a normalised position.
    void ReloadData(float normalizedPosition = 0);
    void RefreshActiveCellViews();
    void ClearAll();

    int NumberOfCells() const { return static_cast<int>(sizes_.size()); }
    float ScrollPosition() const { return scrollPosition_; }
    void SetScrollPosition(float position);
    float NormalizedScrollPosition() const;
    void SetNormalizedScrollPosition(float position);
    // Scrolls so that the cell is at the top (as far as the list allows).
    void JumpToDataIndex(int dataIndex);
    // How far the list can scroll: content height minus view height, at least 0.
    float ScrollSize() const;
    float ViewportSize() const;
    float ContentSize() const { return contentSize_; }

    // The cells in view, by data index.
    std::vector<UiScrollCell*> VisibleCells() const;
    UiScrollCell* GetCellViewAtDataIndex(int dataIndex) const;
    // Cells taken back and waiting to be reused.
    size_t RecycledCount() const { return recycled_.size(); }

private:
    void RefreshVisibleCells();
    void Recycle(UiScrollCell* cell);
    void Place(UiScrollCell& cell, int dataIndex);
    void LayoutContent();

    IScrollListDelegate* delegate_ = nullptr;
    Ref<Object> delegateOwner_;
    bool delegateIsObject_ = false;
    std::vector<float> sizes_, offsets_;
    float contentSize_ = 0;
    float scrollPosition_ = 0;
    std::vector<Ref<UiScrollCell>> active_;  // by data index order
    std::vector<Ref<UiScrollCell>> recycled_;
};

}  // namespace platform
