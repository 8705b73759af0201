/*
 * Loads one slider with a fill child and drives it through clamping, rounding, a silent write and
 * an empty range. Each step starts from the value and the wholeNumbers flag the step before left,
 * so the order matters.
 */
#include "platform/ui/Slider.h"

#include "UiFixture.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {
class SliderTest : public uitest::UiFixture {};
}  // namespace

TEST_F(SliderTest, ValueIsClampedRoundedAndReported) {
    Load(R"({"objects": [{"name": "Bar", "components": [
      {"type": "Slider", "maxValue": 86400, "value": 100000, "fillRect": "Bar/Fill"}],
      "children": [{"name": "Fill", "components": [{"type": "RectTransform"}]}]}]})");
    auto* slider = driver.Find("Bar")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(driver.SliderValue("Bar"), 86400);
    auto* fill = driver.Find("Bar/Fill")->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1.0f);

    std::vector<float> reported;
    slider->onValueChanged.AddListener([&](float v) { reported.push_back(v); });
    struct Case {
        float set;
        bool whole;
        float value;
    } cases[] = {{43200, false, 43200}, {43200, false, 43200}, {-5, false, 0}, {10.6f, true, 11}};
    // Four writes give three reports, because the second 43200 equals the current value. -5 clamps
    // to 0 and 10.6 rounds to 11.
    for (const auto& c : cases) {
        slider->wholeNumbers = c.whole;
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.value) << c.set;
    }
    EXPECT_EQ(reported, (std::vector<float>{43200, 0, 11})) << "an unchanged value is not reported";
    slider->SetValueWithoutNotify(21600);
    EXPECT_EQ(reported.size(), 3u);
    // 21600 / 86400 = 0.25, and the fill's right anchor follows even without a notification.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f);
    // An empty range leaves no span to divide by; the expected answer is 0.
    slider->SetRange(0, 0);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.0f);
}
