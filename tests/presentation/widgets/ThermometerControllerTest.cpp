/*
 * Drives a thermometer through its fill, its colour and its visibility. The fill is the vertical
 * scale of the "Bar" child, the colour goes to a material shared by name, and visibility combines
 * the object's active state with a shown flag that the component keeps itself. The visibility test
 * moves the two apart on purpose.
 */
#include "presentation/widgets/ThermometerController.h"

#include "PresentationTestSupport.h"
#include "platform/graphics/Renderer.h"

using namespace platform;
using presentation::ThermometerController;

namespace {

class ThermometerControllerTest : public testsupport::PresentationFixture {
protected:
    void SetUp() override {
        scene = Load(R"({"objects": [
            {"name": "Thermometer", "active": false, "components": [{"type": "ThermometerController", "slider": "Thermometer/Bar",
               "sharedMaterial": "thermo"}], "children": [{"name": "Bar"}]},
            {"name": "Other", "components": [{"type": "Renderer", "material": "thermo"}]}]})");
        // The object is loaded inactive, so the component is reached through the scene by path.
        thermometer = scene->FindObject("Thermometer")->GetComponent<ThermometerController>();
    }
    Scene* scene = nullptr;
    ThermometerController* thermometer = nullptr;
};

}  // namespace

TEST_F(ThermometerControllerTest, TheFillIsClampedAndOnlyTheVerticalScaleChanges) {
    GameObject* bar = scene->FindObject("Thermometer/Bar");
    bar->transform.localScale = {2, 0.5f, 3};
    const std::pair<float, float> cases[] = {{1.5f, 1}, {-0.2f, 0}, {0.4f, 0.4f}};
    for (auto [in, out] : cases) {
        thermometer->SetFillAmount(in);
        EXPECT_FLOAT_EQ(bar->transform.localScale.y, out) << in;
    }
    EXPECT_FLOAT_EQ(bar->transform.localScale.x, 2);
    EXPECT_FLOAT_EQ(bar->transform.localScale.z, 3);
}

TEST_F(ThermometerControllerTest, TheSharedMaterialColoursEveryUser) {
    thermometer->SetColorMaterial({1, 0, 0, 1});
    // "Other" has no link to the thermometer except the material name "thermo", so a colour change
    // seen here went through the shared material.
    Material* shared = Materials::Current().Get(scene->FindObject("Other")->GetComponent<Renderer>()->material);
    EXPECT_EQ(shared->color, (Color{1, 0, 0, 1}));
}

TEST_F(ThermometerControllerTest, HideActsOnlyWhenShownAndForceHideAlways) {
    GameObject* object = thermometer->gameObject();
    // Activating the object from outside does not set the shown flag, so Hide still takes it for
    // hidden.
    object->SetActive(true);
    thermometer->Hide();
    EXPECT_TRUE(object->activeSelf()) << "never shown: Hide leaves it";
    thermometer->ForceHide();
    EXPECT_FALSE(object->activeSelf());
    thermometer->Show();
    EXPECT_TRUE(thermometer->isShown());
    EXPECT_TRUE(object->activeSelf());
    object->SetActive(false);
    thermometer->Show();
    EXPECT_FALSE(object->activeSelf()) << "already shown: Show does nothing";
    // The object is already inactive, so the flag is what this call has to reset.
    thermometer->Hide();
    EXPECT_FALSE(thermometer->isShown());
}
