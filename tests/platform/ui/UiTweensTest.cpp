/*
 * Runs the tween helpers on one object that carries all the components they can change. Every
 * tween starts in the same frame with its own length, and the tests step the clock to points where
 * some have ended and others have not. A second test checks that tweens end with their object.
 */
#include "platform/ui/UiTweens.h"

#include "UiFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

using namespace platform;

namespace {

class UiTweensTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        object = engine.CreateScene("UI")->CreateRoot("Canvas")->CreateChild("Widget");
        group = object->AddComponent<CanvasGroup>();
        image = object->AddComponent<Image>();
        rect = object->AddComponent<RectTransform>();
        slider = object->AddComponent<Slider>();
        // Widens the range so that the tween's target of 10 is not clamped.
        slider->maxValue = 10;
    }
    GameObject* object = nullptr;
    CanvasGroup* group = nullptr;
    Image* image = nullptr;
    RectTransform* rect = nullptr;
    Slider* slider = nullptr;
};

}  // namespace

TEST_F(UiTweensTest, EachTweenMovesItsValueToTheEnd) {
    group->alpha = 0;
    image->fillAmount = 0.2f;
    // Linear easing makes the value at half time predictable: 0.5.
    UiTweens::Fade(group, 1, 1).SetEase(Ease::Linear);
    UiTweens::FillAmount(image, 1, 0.2f);
    UiTweens::ColorTo(image, {1, 0, 0, 1}, 0.5f).SetEase(Ease::Linear);
    UiTweens::ScaleTo(object, {0.9f, 0.9f, 0.9f}, 0.1f);
    UiTweens::MoveTo(rect, {100, 200}, 1);
    UiTweens::SliderTo(slider, 10, 0.5f);
    // Thirty frames are 0.5 s. The fill, colour, scale and slider tweens are due by then, while
    // the fade and the move need another 0.5 s.
    Step(30);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(image->fillAmount, 1);
    EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(object->transform.localScale, (Vector3{0.9f, 0.9f, 0.9f}));
    EXPECT_FLOAT_EQ(slider->value(), 10);
    Step(30);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_NEAR(rect->position().x, 100, 1e-3);
    EXPECT_NEAR(rect->position().y, 200, 1e-3);
    UiTweens::AnchorPosTo(rect, {0, 0}, 0.1f);
    Step(6);
    EXPECT_EQ(rect->anchoredPosition, (Vector2{0, 0}));
}

TEST_F(UiTweensTest, DestroyingTheObjectEndsItsTweens) {
    Tween fade = UiTweens::Fade(group, 0, 1);
    Tween scale = UiTweens::ScaleTo(object, {2, 2, 2}, 1);
    Step(3);
    engine.Destroy(object);
    // Both tweens last 1 s and only six frames pass, so they cannot have ended by themselves.
    Step(3);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(scale.IsActive());
}
