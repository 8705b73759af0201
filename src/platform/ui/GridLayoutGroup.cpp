/*
 * Rebuilds the grid from the child list on each pass and overwrites the anchors, pivot, size and
 * position of every cell, so values set on them elsewhere last only until the next layout.
 * Inactive children and those without a RectTransform take up no cell, and the others close the
 * gap.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"

namespace platform {

void GridLayoutGroup::Deserialize(SceneFields& fields) {
    cellSize = ui_fields::ReadVector2(fields, "cellSize", cellSize);
    spacing = ui_fields::ReadVector2(fields, "spacing", spacing);
    columns = fields.Int("columns", columns);
}

void GridLayoutGroup::LayoutNow() {
    std::vector<RectTransform*> cells;
    for (const auto& child : gameObject()->children())
        if (child->activeSelf())
            if (auto* rect = child->GetComponent<RectTransform>()) cells.push_back(rect);
    if (cells.empty()) return;
    // Keeps the divisions below valid when columns is zero or negative.
    const int perRow = std::max(1, columns);
    const int count = static_cast<int>(cells.size());
    // Rounds up: 7 cells at 4 per row give (7 + 3) / 4 = 2 rows.
    const int rows = (count + perRow - 1) / perRow;
    const float height = rows * cellSize.y + (rows - 1) * spacing.y;
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        // A last row that is not full is centred as well.
        const int inRow = std::min(perRow, count - row * perRow);
        const float width = inRow * cellSize.x + (inRow - 1) * spacing.x;
        const int column = i % perRow;
        RectTransform* rect = cells[static_cast<size_t>(i)];
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        rect->pivot = {0.5f, 0.5f};
        rect->sizeDelta = cellSize;
        // Measures cell centres from the parent's centre. Four cells 200 wide with spacing 24 span
        // 872, so the first column sits at -436 + 100 = -336.
        rect->anchoredPosition = {-width / 2 + cellSize.x / 2 + column * (cellSize.x + spacing.x),
                                  height / 2 - cellSize.y / 2 - row * (cellSize.y + spacing.y)};
    }
}

}  // namespace platform
