/*
 * Checks a scroll list that creates cells only for the part in view and reuses those that leave
 * it. The list asks its delegate for the number of cells, their sizes and their views; the
 * delegate asks the list back for a cell made from a template, then fills it for the data index. A
 * global counter of constructed rows shows whether cells were reused or newly made. Most expected
 * numbers follow from the cell offsets 0, 80, 280, 480, 680, 880, 960, 1160, 1360 and 1560.
 */
#include "platform/ui/UiScrollList.h"

#include "UiFixture.h"
#include "platform/scene/SceneFields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {

// Counted in Row's constructor, so copies the list makes are included without its help. The two
// templates count as well.
int g_rowsMade = 0;

struct Row : UiScrollCell {
    Ref<Label> label;
    // These belong to the cell object and not to its data index, so they survive reuse and tell
    // how often the object was refreshed or given back.
    int refreshed = 0, recycled = 0;
    Row() { ++g_rowsMade; }
    void Deserialize(SceneFields& f) override {
        UiScrollCell::Deserialize(f);
        f.Ref("label", label);
    }
    void RefreshCellView() override { ++refreshed; }
    void OnRecycled() override { ++recycled; }
};

// Headers (80 high) before every fifth row, rows 200 high.
struct Rows : Component, IScrollListDelegate {
    Ref<Row> rowTemplate, headerTemplate;
    int count = 10;
    std::vector<int> clicked;
    void Deserialize(SceneFields& f) override {
        f.Ref("rowTemplate", rowTemplate);
        f.Ref("headerTemplate", headerTemplate);
    }
    // With ten cells, indices 0 and 5 are headers.
    bool IsHeader(int i) const { return i % 5 == 0; }
    int GetNumberOfCells(UiScrollList&) override { return count; }
    float GetCellViewSize(UiScrollList&, int i) override { return IsHeader(i) ? 80 : 200; }
    UiScrollCell* GetCellView(UiScrollList& list, int i, int) override {
        // The list may return a used cell here, so everything that depends on the index has to be
        // set again below.
        auto* row = static_cast<Row*>(list.GetCellView(IsHeader(i) ? headerTemplate.Get() : rowTemplate.Get()));
        // Passing on the null makes the list skip this cell; going on would dereference it.
        if (!row) return nullptr;
        // The name makes a path such as "Content/Cell 5" lead to whichever object currently shows
        // index 5.
        row->gameObject()->SetName("Cell " + std::to_string(i));
        row->label->SetText((IsHeader(i) ? "Tier " : "Row ") + std::to_string(i));
        // The header template has no button, so this is null for headers.
        if (auto* button = row->gameObject()->GetComponent<Button>()) {
            // A reused cell still carries the listener of its former row. Without this, one tap
            // would report both the old and the new index.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener(this, [this, i] { clicked.push_back(i); });
        }
        return row;
    }
};

// A 600 x 1000 list in the middle of the 1000 x 2000 screen.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "List", "components": [{"type": "RectTransform", "sizeDelta": [600, 1000]}, {"type": "UiScrollList"},
                                    {"type": "Rows", "rowTemplate": "Templates/Row", "headerTemplate": "Templates/Header"}]}]},
  {"name": "Templates", "children": [
    {"name": "Row", "active": false, "components": [
      {"type": "Row", "cellIdentifier": "ROW", "label": "Templates/Row/Label"}, {"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "Label", "components": [{"type": "Label", "raycastTarget": false}]}]},
    {"name": "Header", "active": false, "components": [{"type": "Row", "label": "Templates/Header/Label"}],
     "children": [{"name": "Label", "components": [{"type": "Label"}]}]}]}
]})";

class UiScrollListTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        // Reset before the load, because loading constructs the two templates that RowsMade
        // subtracts.
        g_rowsMade = 0;
        engine.registry().Register<Row>("Row");
        engine.registry().Register<Rows>("Rows");
        Load(kScene);
        list = driver.Find("Canvas/List")->GetComponent<UiScrollList>();
        rows = list->gameObject()->GetComponent<Rows>();
        list->SetDelegate(rows);
    }
    // Data indices in the order the list holds its cells, so a wrong order fails a comparison too.
    std::vector<int> Visible() const {
        std::vector<int> out;
        for (auto* c : list->VisibleCells()) out.push_back(c->dataIndex);
        return out;
    }
    int RowsMade() const { return g_rowsMade - 2; }  // less the two templates
    UiScrollList* list = nullptr;
    Rows* rows = nullptr;
};

}  // namespace

TEST_F(UiScrollListTest, OnlyCellsInViewExist) {
    // Heights: 80, 200 x 4, 80, 200 x 4 = 1760; the view is 1000 high.
    list->ReloadData(0);
    EXPECT_FLOAT_EQ(list->ContentSize(), 1760);
    EXPECT_FLOAT_EQ(list->ScrollSize(), 760);
    // Cell 6 starts at 960 and is partly in view; cell 7 starts at 1160, beyond 1000.
    EXPECT_EQ(Visible(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(RowsMade(), 7);
    EXPECT_EQ(driver.Text("Canvas/List/Content/Cell 5/Label"), "Tier 5");
    EXPECT_EQ(driver.Text("Canvas/List/Content/Cell 1/Label"), "Row 1");

    struct Case {
        float normalized;
        std::vector<int> visible;
    } cases[] = {
        {1, {4, 5, 6, 7, 8, 9}},        // rows 7 to 9 reuse rows 1 to 3
        {0.5f, {2, 3, 4, 5, 6, 7, 8}},  // one row more than before
        {0, {0, 1, 2, 3, 4, 5, 6}},     // the header taken back is reused
    };
    // The view covers 760..1760, then 380..1380, then 0..1000. The first load made 2 headers and 5
    // rows. The middle position needs 6 rows at once (2, 3, 4, 6, 7, 8), which makes the eighth
    // cell; the other positions manage with what exists.
    for (const auto& c : cases) {
        list->SetNormalizedScrollPosition(c.normalized);
        EXPECT_EQ(Visible(), c.visible) << c.normalized;
    }
    EXPECT_EQ(RowsMade(), 8) << "cells leaving the view are reused by identifier";
}

TEST_F(UiScrollListTest, ReloadKeepsTheNormalizedPositionAndReusesCells) {
    list->ReloadData(1);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 760);
    // At the end the list shows header 5 and five rows. The shorter list needs one header and two
    // rows, so the reload must make nothing new and has cells to spare.
    int made = RowsMade();
    rows->count = 3;
    list->ReloadData(1);
    EXPECT_FLOAT_EQ(list->ScrollSize(), 0) << "480 fits in the view";
    EXPECT_EQ(Visible(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(RowsMade(), made);
    EXPECT_GT(list->RecycledCount(), 0u);
    list->RefreshActiveCellViews();
    for (auto* c : list->VisibleCells()) EXPECT_EQ(static_cast<Row*>(c)->refreshed, 1);
    rows->count = 10;
    list->ReloadData(0);
    list->JumpToDataIndex(3);
    // Cell 3 starts at 80 + 200 + 200 = 480. Cell 9 starts at 1560, but the position stops at 1760
    // - 1000 = 760.
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 480);
    EXPECT_EQ(Visible().front(), 3);
    list->JumpToDataIndex(9);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 760) << "no further than the end";
}

TEST_F(UiScrollListTest, VisibleCellsAreTappableAndClippedToTheList) {
    list->ReloadData(0);
    EXPECT_TRUE(driver.Tap("Canvas/List/Content/Cell 2")) << driver.lastError();
    list->SetScrollPosition(100);
    // Cell 3 may be an object that was already used, so the recorded index also shows that its
    // listener was replaced.
    EXPECT_TRUE(driver.Tap("Canvas/List/Content/Cell 3")) << driver.lastError();
    EXPECT_EQ(rows->clicked, (std::vector<int>{2, 3}));
    // Cell 6 now reaches below the list's lower edge: its lower part is clipped.
    Rect cell = RectTransform::ScreenRectOf(*driver.Find("Canvas/List/Content/Cell 6"));
    Rect view = RectTransform::ScreenRectOf(*list->gameObject());
    EXPECT_LT(cell.y, view.y);
    // At scroll position 100, cell 6 covers 860..1060 of a view 1000 high, so 60 units hang below
    // the edge. The tap lands in the middle of that strip, within the cell's rectangle but outside
    // the list, and must not add a click.
    driver.TapAt({500, (cell.y + view.y) / 2});
    EXPECT_EQ(rows->clicked.size(), 2u);
}

TEST_F(UiScrollListTest, TellsWhenCellsComeAndGo) {
    std::vector<std::string> seen;
    list->cellViewVisibilityChanged.AddListener([&](UiScrollCell* c) {
        seen.push_back(std::to_string(c->dataIndex) + (c->active ? "+" : "-"));
    });
    rows->count = 2;
    list->ReloadData(0);
    list->ReloadData(0);
    // The second reload first gives back both cells and then brings them in again, so the removals
    // come before the new arrivals.
    EXPECT_EQ(seen, (std::vector<std::string>{"0+", "1+", "0-", "1-", "0+", "1+"}));
    // The single header object was given back once and then reused for index 0, which is why its
    // counter reads 1.
    EXPECT_EQ(static_cast<Row*>(list->GetCellViewAtDataIndex(0))->recycled, 1);
}

TEST_F(UiScrollListTest, AMissingTemplateIsLoggedAndItsCellSkipped) {
    rows->headerTemplate = nullptr;
    list->ReloadData(0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scroll list 'List' was asked for a cell without a template"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scroll list 'List' got no cell for data index 0"));
    // Both headers are missing, yet the rows after them are still built: one failed cell must not
    // end the loop.
    EXPECT_EQ(Visible(), (std::vector<int>{1, 2, 3, 4, 6}));
}

TEST_F(UiScrollListTest, ADestroyedDelegateLeavesTheListEmpty) {
    list->ReloadData(0);
    // The list must notice that its delegate is gone; rows must not be used after this.
    engine.DestroyComponent(rows);
    list->ReloadData(0);
    EXPECT_EQ(list->NumberOfCells(), 0);
    EXPECT_TRUE(list->VisibleCells().empty());
    EXPECT_EQ(list->GetDelegate(), nullptr);
}

TEST_F(UiScrollListTest, ADragFollowsThePointerAndTheViewIsMeasuredInTheListsOwnUnits) {
    list->ReloadData(0);
    EXPECT_FLOAT_EQ(list->ViewportSize(), 1000) << "the list's height, not its size on the screen";
    // From row 3 (offset 480) up to row 1 (offset 80): the content follows the pointer up by 400.
    ASSERT_TRUE(driver.Press("Canvas/List/Content/Cell 3"));
    driver.MoveTo("Canvas/List/Content/Cell 1");
    driver.Release("Canvas/List/Content/Cell 1");
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 400);
    EXPECT_TRUE(rows->clicked.empty()) << "a drag is no click";
}
