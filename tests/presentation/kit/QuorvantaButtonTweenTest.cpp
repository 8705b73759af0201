/*
 * Tests the pressed look of a button's frame: a tint, a slight shrink and the way back to rest.
 * The fixture binds a colour library with one entry and loads a button whose frame has a rest
 * colour of its own. Pointer events on the button drive the tween component, and the frame's
 * colour and scale show the result.
 */
#include "presentation/kit/QuorvantaButtonTween.h"

#include "PresentationTestSupport.h"

using namespace platform;

namespace {

class QuorvantaButtonTweenTest : public testsupport::PresentationFixture {
protected:
    void SetUp() override {
        auto library = std::make_shared<kernel::ColorLibrary>();
        // The alpha of 0.2 differs from the frame's 0.9 so that a mix-up would show: multiplied,
        // it would give 0.18 instead of the expected 0.9.
        library->colors.push_back({"buttonPressed", {0.5f, 0.5f, 0.5f, 0.2f}});
        container->BindInstance<kernel::IColorLibrary>(library);
        scene = Load(R"({"objects": [{"name": "Play", "components": [{"type": "Button"}, {"type": "BasicButton"},
              {"type": "QuorvantaButtonTween", "button": "Play", "frame": "Play/Frame"}],
            "children": [{"name": "Frame", "components": [{"type": "Image", "color": [0.8, 0.4, 1, 0.9]}]}]}]})");
        Step();
        button = scene->FindObject("Play")->GetComponent<presentation::BasicButton>();
        frame = scene->FindObject("Play/Frame")->GetComponent<Image>();
    }
    Scene* scene = nullptr;
    presentation::BasicButton* button = nullptr;
    Image* frame = nullptr;
    PointerEventData pointer;
};

// Compares channel by channel with a small tolerance, since the colours come out of float
// arithmetic.
void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4);
    EXPECT_NEAR(actual.g, expected.g, 1e-4);
    EXPECT_NEAR(actual.b, expected.b, 1e-4);
    EXPECT_NEAR(actual.a, expected.a, 1e-4);
}

}  // namespace

TEST_F(QuorvantaButtonTweenTest, PressedTintsAndShrinksTheFrameAndReleasedRestoresIt) {
    button->OnPointerDown(pointer);
    Step(7);
    ExpectColor(frame->color, {0.4f, 0.2f, 0.5f, 0.9f});  // "buttonPressed" times the rest colour, rest alpha
    EXPECT_NEAR(frame->gameObject()->transform.localScale.x, 0.9f, 1e-4);
    button->OnPointerUp(pointer);
    Step(7);
    ExpectColor(frame->color, {0.8f, 0.4f, 1, 0.9f});
    EXPECT_NEAR(frame->gameObject()->transform.localScale.y, 1, 1e-4);
}

TEST_F(QuorvantaButtonTweenTest, ANewRestColourRebuildsTheLookAndEnablingRestoresIt) {
    auto* tween = scene->FindObject("Play")->GetComponent<presentation::QuorvantaButtonTween>();
    // The pressed colour has to be worked out afresh from white: 1 times 0.5 gives 0.5 in each
    // colour channel, with the new alpha of 1.
    tween->SetOriginalColor({1, 1, 1, 1});
    button->OnPointerDown(pointer);
    Step(7);
    ExpectColor(frame->color, {0.5f, 0.5f, 0.5f, 1});
    // The object is switched off while still tinted and shrunk. No step follows, so enabling must
    // restore colour and scale at once and not by a tween.
    scene->FindObject("Play")->SetActive(false);
    scene->FindObject("Play")->SetActive(true);
    ExpectColor(frame->color, {1, 1, 1, 1});
    EXPECT_FLOAT_EQ(frame->gameObject()->transform.localScale.z, 1);
}
