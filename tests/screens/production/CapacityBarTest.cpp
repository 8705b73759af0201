// The capacity bar's colour bands and fill, and the empty bar a zero capacity gives.
#include "screens/production/CapacityBar.h"

#include <cmath>
#include <limits>

#include "ScreensFixture.h"

namespace {

using namespace screenstest;

// Checks how a fill ratio becomes a slider value, a band and a colour. SetUp wires a slider and an
// image into the bar by hand and injects the object before Show, with the colour library already
// bound. The tests then feed ratios through SetValue and read the same slider and image back,
// while Fraction, which forms the ratio, is tested by itself.
class CapacityBarTest : public ScreensFixture {
protected:
    void SetUp() override {
        auto* object = engine.CreateScene("Bar")->CreateRoot("Bar");
        slider = object->CreateChild("Slider")->AddComponent<platform::Slider>();
        fill = object->CreateChild("Fill")->AddComponent<platform::Image>();
        bar = object->AddComponent<CapacityBar>();
        bar->progressBar = slider;
        bar->fillSprite = fill;
        container->BindInstance<kernel::IColorLibrary>(colors);
        container->InjectGameObject(*object);
        bar->Show();
    }
    platform::Color Color(const char* key) const { return colors->GetAssociatedColor(key); }
    CapacityBar* bar = nullptr;
    platform::Slider* slider = nullptr;
    platform::Image* fill = nullptr;
};

TEST_F(CapacityBarTest, TheFillTakesTheColourOfItsBand) {
    struct Case {
        float value;
        CapacityBar::eMode band;
        const char* color;
        float slider;
    } cases[] = {{0, CapacityBar::eMode::GREEN, "capacityBarGreen", 0},
                 {0.749f, CapacityBar::eMode::GREEN, "capacityBarGreen", 0.749f},
                 {0.75f, CapacityBar::eMode::YELLOW, "capacityBarYellow", 0.75f},
                 {0.899f, CapacityBar::eMode::YELLOW, "capacityBarYellow", 0.899f},
                 {0.9f, CapacityBar::eMode::RED, "capacityBarRed", 0.9f},
                 {1.7f, CapacityBar::eMode::RED, "capacityBarRed", 1}};
    // Each band includes its lower bound: 0.749 is still green, 0.75 already yellow, 0.9 red. An
    // overfull 1.7 stays red with the slider held at 1.
    for (const auto& c : cases) {
        bar->SetValue(c.value);
        EXPECT_EQ(bar->mode(), c.band) << c.value;
        EXPECT_EQ(fill->color, Color(c.color)) << c.value;
        EXPECT_FLOAT_EQ(slider->value(), c.slider) << c.value;
    }
    // The last case left the bar in the red band, and 0.95 is red too, so the white painted here
    // survives unless SetValue writes the colour again.
    fill->SetColor(platform::Color::White());
    bar->SetValue(0.95f);
    EXPECT_EQ(fill->color, platform::Color::White()) << "the colour is set only when the band changes";
    bar->Hide();
    EXPECT_FALSE(bar->gameObject()->activeSelf());
}

TEST_F(CapacityBarTest, AZeroCapacityOrANonsenseRatioShowsAnEmptyBarNeverNaN) {
    EXPECT_EQ(CapacityBar::Fraction(30, 60), 0.5f);
    EXPECT_EQ(CapacityBar::Fraction(30, 0), 0);
    EXPECT_EQ(CapacityBar::Fraction(0, 0), 0);
    EXPECT_EQ(CapacityBar::Fraction(30, -5), 0);
    EXPECT_EQ(CapacityBar::Fraction(std::numeric_limits<double>::infinity(), 10), 0);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        // A valid red value goes first, so that the zero and the green band afterwards can only
        // come from the bad value and not from the starting state.
        bar->SetValue(0.95f);
        bar->SetValue(bad);
        EXPECT_FALSE(std::isnan(slider->value()));
        EXPECT_EQ(slider->value(), 0);
        EXPECT_EQ(bar->mode(), CapacityBar::eMode::GREEN);
    }
}

}  // namespace
