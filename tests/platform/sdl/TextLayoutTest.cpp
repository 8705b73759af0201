/*
 * Checks which baked font size is picked for a text, how the text is wrapped, aligned and shrunk
 * inside a rectangle, and which generated icon a name yields. The layout tests use an ImGui
 * context with a font atlas but open no window, because measuring needs only glyph data. Their
 * Layout helper joins the two halves: FontSet picks a font, and LayoutText turns text, box and
 * style into lines. The icon test needs no fixture, since it passes nothing but names.
 */
#include "platform/sdl/TextLayout.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <set>

#include "platform/sdl/FontSet.h"
#include "platform/sdl/GeneratedIcon.h"

using namespace platform;

namespace {

// DejaVu Sans in an atlas of its own (no window needed).
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come first, because GetIO works on the current context.
        context_ = ImGui::CreateContext();
        if (!fonts.Load(*ImGui::GetIO().Fonts)) GTEST_SKIP() << "DejaVu Sans (fonts-dejavu-core) is not installed";
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Asking for the texture makes ImGui build the atlas, and only then do the fonts have
        // glyph widths to measure. The pixels themselves are not used.
        ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
    }
    // GoogleTest runs this even when SetUp skipped, so the context is freed in that case too. The
    // atlas goes with it, and with the atlas the fonts that Pick returned.
    void TearDown() override { ImGui::DestroyContext(context_); }

    // The picked font can be larger than the style asks: a 20 text is measured with the 26 bake
    // and must still come out at 20.
    TextLayoutResult Layout(const std::string& text, TextBox box, TextStyle style) {
        return LayoutText(*fonts.Pick(style.size, false), text, box, style);
    }

    FontSet fonts;
    ImGuiContext* context_ = nullptr;
};

}  // namespace

TEST_F(TextLayoutTest, TheSmallestBakedSizeAtLeastAsLargeAsAskedIsPicked) {
    // 13 is the smallest baked size, so anything below it gets 13; 20 goes up to 26, and an exact
    // match such as 36 is used as it is.
    EXPECT_FLOAT_EQ(fonts.Pick(10, false)->FontSize, 13);
    EXPECT_FLOAT_EQ(fonts.Pick(20, false)->FontSize, 26);
    EXPECT_FLOAT_EQ(fonts.Pick(36, true)->FontSize, 36);
    // No baked size reaches 200, so the largest one, 72, stands in.
    EXPECT_FLOAT_EQ(fonts.Pick(200, false)->FontSize, 72);
    EXPECT_NE(fonts.Pick(20, true), fonts.Pick(20, false)) << "bold is a face of its own";
}

TEST_F(TextLayoutTest, ALongTextWrapsAtBlanksInsideItsRectangle) {
    const std::string text = "The game could not log you in. Check your connection and try again.";
    const TextBox box{100, 50, 300, 400};
    auto layout = Layout(text, box, {20, TextAnchor::UpperLeft, true, false});
    ASSERT_GE(layout.lines.size(), 3u);
    float y = box.y0;
    for (const auto& line : layout.lines) {
        // The half pixel allows for rounding when glyph widths are scaled and summed. The begin
        // and end of a line are offsets into the original text.
        EXPECT_LE(line.width, box.width() + 0.5f) << text.substr(line.begin, line.end - line.begin);
        EXPECT_FLOAT_EQ(line.x, box.x0);
        EXPECT_NEAR(line.y, y, 1);
        EXPECT_NE(text[line.begin], ' ') << "a line starts at a word";
        // Lines follow each other at the text size itself, with no extra spacing.
        y += 20;
    }
    // The last line must end with the sentence's full stop, so wrapping has dropped nothing from
    // the end.
    EXPECT_EQ(text.substr(layout.lines.back().begin, layout.lines.back().end - layout.lines.back().begin).back(), '.');
    auto single = Layout(text, box, {20, TextAnchor::UpperLeft, false, false});
    EXPECT_EQ(single.lines.size(), 1u) << "without wrap the text stays on one line";
    // A line feed breaks the line even with wrapping off.
    auto feeds = Layout("Line one\nLine two", box, {20, TextAnchor::UpperLeft, false, false});
    EXPECT_EQ(feeds.lines.size(), 2u);
}

TEST_F(TextLayoutTest, EachAlignmentPlacesTheTextOnItsSideOfTheRectangle) {
    const TextBox box{0, 0, 400, 200};
    struct Case {
        TextAnchor anchor;
        int column, row;  // 0 left/top, 1 centre, 2 right/bottom
    } cases[] = {{TextAnchor::UpperLeft, 0, 0},  {TextAnchor::UpperCenter, 1, 0}, {TextAnchor::UpperRight, 2, 0},
                 {TextAnchor::MiddleLeft, 0, 1}, {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
                 {TextAnchor::LowerLeft, 0, 2},  {TextAnchor::LowerCenter, 1, 2}, {TextAnchor::LowerRight, 2, 2}};
    for (const auto& c : cases) {
        auto layout = Layout("1,234,567", box, {30, c.anchor, true, false});
        ASSERT_EQ(layout.lines.size(), 1u);
        const TextBox b = layout.Bounds();
        // The text's width depends on the font, so the expected x values are worked out from the
        // measured width.
        const float expectX[] = {0, (400 - b.width()) / 2, 400 - b.width()};
        // One line of size 30 in a height of 200 starts at 0, at (200 - 30) / 2 = 85, or at 200 -
        // 30 = 170.
        const float expectY[] = {0, 85, 170};
        EXPECT_NEAR(b.x0, expectX[c.column], 1) << static_cast<int>(c.anchor);
        EXPECT_NEAR(b.y0, expectY[c.row], 1) << static_cast<int>(c.anchor);
    }
}

TEST_F(TextLayoutTest, BestFitShrinksATextThatDoesNotFitDownToHalfItsSize) {
    const TextBox box{0, 0, 120, 40};
    auto plain = Layout("123,456,789", box, {36, TextAnchor::MiddleCenter, false, false});
    // Proves that the text really overflows at 36, without which the shrinking below would show
    // nothing.
    EXPECT_GT(plain.lines[0].width, box.width()) << "too wide as asked";
    auto fitted = Layout("123,456,789", box, {36, TextAnchor::MiddleCenter, false, true});
    EXPECT_LT(fitted.size, 36);
    // Half of the 36 asked for is the lower limit.
    EXPECT_GE(fitted.size, 18);
    EXPECT_LE(fitted.lines[0].width, box.width() + 0.5f);
    auto fits = Layout("12", box, {36, TextAnchor::MiddleCenter, false, true});
    EXPECT_FLOAT_EQ(fits.size, 36) << "a text that fits keeps its size";
    auto hopeless = Layout("A very long sentence that cannot fit", {0, 0, 30, 10}, {20, TextAnchor::MiddleCenter, false, true});
    // The box is far too small even for size 10, so the text is left to overflow instead of
    // becoming unreadable.
    EXPECT_GE(hopeless.size, 10) << "never below half";
}

TEST(GeneratedIconTest, ANameAlwaysGivesTheSameIconAndNamesThatSayWhatTheyShowLookTheirPart) {
    // The same name is asked for twice, because an icon has to look the same wherever it appears.
    auto a = GeneratedIcon::For("icon_robot_2"), b = GeneratedIcon::For("icon_robot_2");
    EXPECT_EQ(a.shape, b.shape);
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(GeneratedIcon::For("icon_gems").shape, GeneratedIcon::Shape::Diamond);
    EXPECT_EQ(GeneratedIcon::For("icon_gold_mini").shape, GeneratedIcon::Shape::Circle);
    EXPECT_EQ(GeneratedIcon::For("icon_infinity_seeds").shape, GeneratedIcon::Shape::Leaf);
    EXPECT_EQ(GeneratedIcon::For("icon_check").shape, GeneratedIcon::Shape::Check) << "a tick, not a gem";
    // The medals screen's names: a medal of each tier's metal, grey while locked.
    const GeneratedIcon bronze = GeneratedIcon::For("MEDAL_HARVEST_1"), silver = GeneratedIcon::For("MEDAL_HARVEST_2"),
                        gold = GeneratedIcon::For("MEDAL_HARVEST_3"), locked = GeneratedIcon::For("icon_medal_locked");
    for (const auto& medal : {bronze, silver, gold, locked, GeneratedIcon::For("icon_medals")})
        EXPECT_EQ(medal.shape, GeneratedIcon::Shape::Medal);
    // Colours are compared by margins between channels, so a shade can be tuned without breaking
    // the test as long as the metal stays recognisable.
    EXPECT_GT(bronze.color.r, bronze.color.g + 0.2f) << "bronze: brown";
    EXPECT_GT(gold.color.g, bronze.color.g + 0.2f) << "gold: yellow";
    EXPECT_GT(gold.color.r, gold.color.b + 0.5f);
    EXPECT_NEAR(silver.color.r, silver.color.b, 0.1f) << "silver: a light grey";
    // Silver and locked are both greyish, so they have to differ or a locked medal would pass for
    // a silver one.
    EXPECT_NE(silver.color, locked.color);
    EXPECT_EQ(locked.color.r, locked.color.g) << "grey";
    EXPECT_EQ(GeneratedIcon::For("gradient_1").shape, GeneratedIcon::Shape::Fill) << "a background, not a shape";
    // A switch shows which way it is thrown.
    EXPECT_EQ(GeneratedIcon::For("icon_control_on").shape, GeneratedIcon::Shape::SwitchOn);
    EXPECT_EQ(GeneratedIcon::For("icon_control_off").shape, GeneratedIcon::Shape::SwitchOff);
    EXPECT_GT(GeneratedIcon::For("icon_control_on").color.g, GeneratedIcon::For("icon_control_off").color.g + 0.05f);
    // Other names spread over the shapes and hues.
    std::set<int> shapes;
    // Distinct red values stand in for distinct colours.
    std::set<float> reds;
    for (const char* name : {"icon_pot_1", "icon_pot_2", "icon_robot_1", "icon_transport_1", "icon_tank_full",
                             "icon_license_pro", "icon_mirellate", "tomato_evolution_1", "icon_add", "icon_license_basic"}) {
        auto icon = GeneratedIcon::For(name);
        shapes.insert(static_cast<int>(icon.shape));
        reds.insert(icon.color.r);
    }
    // Ten names go in. Asking for only four shapes and five reds leaves room for some names to
    // share a look.
    EXPECT_GE(shapes.size(), 4u);
    EXPECT_GE(reds.size(), 5u);
}
