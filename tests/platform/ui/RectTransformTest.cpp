/*
 * Places rectangles by anchors, offset, size and pivot, and checks where they land on a 1000 x
 * 2000 screen whose y points up. The fixture nests a child in a 400 x 600 panel, which covers x
 * 300 to 700 and y 700 to 1300, and most expected numbers follow from that. The other tests cover
 * corners, parent scale, conversion between screen and local points, and the screen's own size and
 * safe area.
 */
#include "platform/ui/RectTransform.h"

#include "UiFixture.h"

using namespace platform;

namespace {

class RectTransformTest : public uitest::UiFixture {
protected:
    // A 400 x 600 panel centred on the 1000 x 2000 screen, and a child in it.
    void SetUp() override {
        // The root gets no RectTransform and so stands for the whole screen, which centres the
        // panel at (500, 1000).
        auto* root = engine.CreateScene("UI")->CreateRoot("Canvas");
        panel = root->CreateChild("Panel")->AddComponent<RectTransform>();
        panel->sizeDelta = {400, 600};
        child = panel->gameObject()->CreateChild("Child")->AddComponent<RectTransform>();
    }
    RectTransform* panel = nullptr;
    RectTransform* child = nullptr;
};

}  // namespace

TEST_F(RectTransformTest, AnchorsSizeAndPivotPlaceTheRectInItsParent) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
        Rect screen;
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0.5f, 0.5f}, {450, 975, 100, 50}},
        {"moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {0.5f, 0.5f}, {460, 955, 100, 50}},
        {"stretched", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {300, 700, 400, 600}},
        {"stretched with margins", {0, 0}, {1, 1}, {0, 0}, {-20, -40}, {0.5f, 0.5f}, {310, 720, 380, 560}},
        {"top strip", {0, 1}, {1, 1}, {0, 0}, {0, 80}, {0.5f, 1}, {300, 1220, 400, 80}},
        {"lower-left pivot", {0, 0}, {0, 0}, {5, 5}, {30, 30}, {0, 0}, {305, 705, 30, 30}},
    };
    // sizeDelta is added to the span between the anchors. In "stretched with margins" that is 400
    // - 20 = 380 by 600 - 40 = 560, centred in the panel, so the lower left is (310, 720). "top
    // strip" hangs from the top edge by its pivot: 1300 - 80 = 1220.
    for (const auto& c : cases) {
        child->anchorMin = c.anchorMin;
        child->anchorMax = c.anchorMax;
        child->anchoredPosition = c.anchoredPosition;
        child->sizeDelta = c.sizeDelta;
        child->pivot = c.pivot;
        EXPECT_EQ(child->ScreenRect(), c.screen) << c.name;
    }
}

TEST_F(RectTransformTest, LocalCornersAreAroundThePivot) {
    child->sizeDelta = {100, 50};
    child->pivot = {0, 1};
    Vector2 local[4], world[4];
    // Corners run from the lower left through upper left and upper right to lower right. With the
    // pivot at the upper left, corner 1 is the local origin and the others extend right and down
    // from it.
    child->GetLocalCorners(local);
    EXPECT_EQ(local[0], (Vector2{0, -50}));
    EXPECT_EQ(local[2], (Vector2{100, 0}));
    EXPECT_EQ(local[3], (Vector2{100, -50}));  // the lower right: a fill's right edge
    child->GetWorldCorners(world);
    // Corner 1 is where the pivot is, at the panel's centre (500, 1000); the lower right is 100
    // right of it and 50 below.
    EXPECT_EQ(world[1], child->position());
    EXPECT_EQ(world[3], (Vector2{600, 950}));
}

TEST_F(RectTransformTest, ScaleAndPointConversionRoundTrip) {
    panel->gameObject()->transform.localScale = {2, 2, 1};
    child->sizeDelta = {100, 50};
    child->anchoredPosition = {10, 0};
    // The panel's scale doubles the child's offset as well as its size: 500 + 10 * 2 = 520, and
    // 100 x 50 becomes 200 x 100.
    EXPECT_EQ(child->position(), (Vector2{520, 1000}));
    EXPECT_EQ(child->ScreenRect(), (Rect{420, 950, 200, 100}));
    Vector2 local = child->ScreenToLocalPoint({540, 1010});
    // Local points are measured from the pivot in unscaled units: (540 - 520) / 2 = 10 and (1010 -
    // 1000) / 2 = 5.
    EXPECT_EQ(local, (Vector2{10, 5}));
    EXPECT_EQ(child->LocalToScreenPoint(local), (Vector2{540, 1010}));
    // The lower left corner itself counts as inside; one unit to the left doesn't.
    EXPECT_TRUE(child->ContainsScreenPoint({420, 950}));
    EXPECT_FALSE(child->ContainsScreenPoint({419, 950}));
}

TEST_F(RectTransformTest, SetPositionMovesThePivotToAScreenPoint) {
    panel->gameObject()->transform.localScale = {0.5f, 0.5f, 1};
    // The target is in screen units, so the panel's half scale must be undone when the anchored
    // position is worked out.
    child->SetPosition({100, 200});
    EXPECT_EQ(child->position(), (Vector2{100, 200}));
}

TEST_F(RectTransformTest, OffsetsKeepTheOtherCorner) {
    child->anchorMin = {0, 0};
    child->anchorMax = {1, 1};
    child->sizeDelta = {0, 0};
    // Each setter moves one corner and has to change both size and position to hold the other one
    // still. The two calls leave 400 - 10 - 30 = 360 by 600 - 20 - 40 = 540.
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    EXPECT_EQ(child->offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(child->offsetMax(), (Vector2{-30, -40}));
    EXPECT_EQ(child->ScreenRect(), (Rect{310, 720, 360, 540}));
}

TEST_F(RectTransformTest, ObjectsWithoutARectFillTheirParentAndRootsFillTheScreen) {
    auto* plain = child->gameObject()->CreateChild("Plain");
    child->sizeDelta = {100, 50};
    EXPECT_EQ(RectTransform::ScreenRectOf(*plain), child->ScreenRect());
    EXPECT_EQ(RectTransform::ScreenRectOf(*panel->gameObject()->parent()), (Rect{0, 0, 1000, 2000}));
    Screen::Current().SetSize(500, 800);
    // The rect follows the new screen size without a frame in between: 250 - 200 = 50 and 400 -
    // 300 = 100.
    EXPECT_EQ(panel->ScreenRect(), (Rect{50, 100, 400, 600}));
}

TEST_F(RectTransformTest, SafeAreaIsTheWholeScreenUntilSet) {
    auto& screen = Screen::Current();
    EXPECT_EQ(screen.safeArea(), (Rect{0, 0, 1000, 2000}));
    screen.SetSafeArea({0, 0, 1000, 1900});
    EXPECT_EQ(screen.safeArea(), (Rect{0, 0, 1000, 1900}));
    // A width of zero is refused.
    EXPECT_THROW(screen.SetSize(0, 100), std::invalid_argument);
}
