/*
 * Lays out children in a grid and checks the anchored position each one gets. Positions are
 * offsets from the grid's centre with y pointing up, so the first row has the highest y. The
 * fixture builds the grid, the tests add cells and then run the layout directly or through an
 * engine frame.
 */
#include "platform/ui/GridLayoutGroup.h"

#include "UiFixture.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {

class GridLayoutGroupTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        scene = engine.CreateScene("UI");
        MakeGrid();
    }
    // A new grid of 100 x 50 cells, 10 apart, three to a row.
    void MakeGrid() {
        // Each call builds a new root and grid in the same scene and points grid at it, so cells
        // of an earlier case don't count in the next.
        auto* root = scene->CreateRoot("Canvas");
        grid = root->CreateChild("Grid")->AddComponent<GridLayoutGroup>();
        grid->gameObject()->AddComponent<RectTransform>()->sizeDelta = {400, 300};
        grid->cellSize = {100, 50};
        grid->spacing = {10, 10};
        grid->columns = 3;
    }
    RectTransform* AddCell(const std::string& name) {
        return grid->gameObject()->CreateChild(name)->AddComponent<RectTransform>();
    }
    Scene* scene = nullptr;
    GridLayoutGroup* grid = nullptr;
};

}  // namespace

TEST_F(GridLayoutGroupTest, CellsGoRowByRowCentredAndAShortLastRowIsCentredToo) {
    struct Case {
        int count;
        std::vector<Vector2> positions;
    } cases[] = {
        {1, {{0, 0}}},
        {2, {{-55, 0}, {55, 0}}},
        {3, {{-110, 0}, {0, 0}, {110, 0}}},
        {4, {{-110, 30}, {0, 30}, {110, 30}, {0, -30}}},
        {5, {{-110, 30}, {0, 30}, {110, 30}, {-55, -30}, {55, -30}}},
    };
    // Cells lie 100 + 10 = 110 apart across and 50 + 10 = 60 down. With five, two rows sit at y =
    // 30 and -30, and the last row's two cells are centred at -55 and 55.
    for (const auto& c : cases) {
        MakeGrid();
        std::vector<RectTransform*> cells;
        for (int i = 0; i < c.count; ++i) cells.push_back(AddCell("Cell" + std::to_string(i)));
        grid->LayoutNow();
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(cells[i]->anchoredPosition, c.positions[i]) << c.count << " cells, cell " << i;
            EXPECT_EQ(cells[i]->sizeDelta, (Vector2{100, 50}));
            EXPECT_EQ(cells[i]->anchorMin, (Vector2{0.5f, 0.5f}));
        }
    }
}

TEST_F(GridLayoutGroupTest, InactiveChildrenKeepNoCellAndTheLayoutRunsAfterTheFrame) {
    RectTransform* first = AddCell("First");
    RectTransform* hidden = AddCell("Hidden");
    RectTransform* last = AddCell("Last");
    hidden->gameObject()->SetActive(false);
    hidden->anchoredPosition = {7, 7};
    // No LayoutNow here: the frame itself must run the layout. The two active cells share one row
    // as if Hidden weren't there.
    engine.Step(1.0f / 60);
    EXPECT_EQ(first->anchoredPosition, (Vector2{-55, 0}));
    EXPECT_EQ(last->anchoredPosition, (Vector2{55, 0}));
    EXPECT_EQ(hidden->anchoredPosition, (Vector2{7, 7})) << "left where it was";
    grid->columns = 0;  // read as one column
    // In a single column the two active cells stack 60 apart, at 30 and -30.
    grid->LayoutNow();
    EXPECT_EQ(first->anchoredPosition, (Vector2{0, 30}));
    EXPECT_EQ(last->anchoredPosition, (Vector2{0, -30}));
}
