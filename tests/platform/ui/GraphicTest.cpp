/*
 * Loads labels and images from scene JSON and reads their fields back through the driver, then
 * checks how values out of range or badly written are handled.
 */
#include "platform/ui/Graphic.h"

#include "UiFixture.h"

using namespace platform;

namespace {
class GraphicTest : public uitest::UiFixture {};
}  // namespace

TEST_F(GraphicTest, SceneFieldsSetTextSpriteColourMaterialAndFill) {
    // Colours come in two forms, a hex string and an array of 0 to 1 parts with alpha. The hex one
    // has no alpha and reads as opaque; the fill of 1.5 is cut to 1.
    Load(R"({"objects": [{"name": "Canvas", "children": [
      {"name": "Title", "components": [{"type": "Label", "text": "x<size=60>2", "color": "#FF0000"}]},
      {"name": "Icon", "components": [{"type": "Image", "sprite": "icon_gem", "material": "UIGreyscale",
                                        "fillAmount": 1.5, "color": [0, 1, 0, 0.5], "raycastTarget": false}]}]}]})");
    EXPECT_EQ(driver.Text("Canvas/Title"), "x<size=60>2") << "rich-text tags stay in the text";
    EXPECT_EQ(driver.ColorOf("Title"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(driver.Sprite("Canvas/Icon"), "icon_gem");
    EXPECT_EQ(driver.Material("Canvas/Icon"), "UIGreyscale");
    EXPECT_FLOAT_EQ(driver.FillAmount("Canvas/Icon"), 1.0f);
    EXPECT_EQ(driver.ColorOf("Canvas/Icon"), (Color{0, 1, 0, 0.5f}));
    EXPECT_TRUE(driver.lastError().empty()) << driver.lastError();
    // Asking an image for its text gives an empty string and leaves the reason in lastError.
    EXPECT_EQ(driver.Text("Canvas/Icon"), "");
    EXPECT_EQ(driver.lastError(), "'Canvas/Icon' has no label");
}

TEST_F(GraphicTest, FillAmountIsClampedAndBadColoursAreLogged) {
    auto* image = engine.CreateScene("UI")->CreateRoot("Fill")->AddComponent<Image>();
    image->SetFillAmount(-0.5f);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.0f);
    image->SetFillAmount(0.25f);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
    Load(R"({"objects": [{"name": "Bad", "components": [{"type": "Image", "color": "red"}]}]})");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Colour field 'color' is not"));
    // The unreadable colour is logged and the image stays white.
    EXPECT_EQ(driver.ColorOf("Bad"), (Color{1, 1, 1, 1}));
}
