// The map camera's field of view by screen shape, and the transitions' zoom.
#include "world/camera/CameraScalerUtil.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/Screen.h"

namespace {

using quorvanta::CameraScalerUtil;

// Checks the field of view chosen from the screen's shape, and the timed narrowing and restoring
// of it. Each scaler is built on a new camera after the screen size is set, and refreshed by hand
// because no frame has run yet.
class CameraScalerUtilTest : public testsupport::EngineFixture {
protected:
    CameraScalerUtil* Make() {
        auto* scene = engine.CreateScene("Map");
        auto* o = scene->CreateRoot("MapCamera");
        camera = o->AddComponent<platform::Camera>();
        auto* scaler = o->AddComponent<CameraScalerUtil>();
        scaler->camera = camera;
        scaler->RefreshFieldOfView();
        return scaler;
    }
    platform::Camera* camera = nullptr;
};

TEST_F(CameraScalerUtilTest, VeryTallScreensGetTheWiderFieldOfView) {
    struct Case {
        float width, height, fieldOfView;
    };
    // Height over width is 2.22 for the first case and exactly 2 for the last, which still gets
    // 25.
    for (Case c : {Case{1080, 2400, 30.5f}, Case{1080, 1920, 25}, Case{1080, 2160, 25}}) {
        SCOPED_TRACE(c.height);
        platform::Screen::Current().SetSize(c.width, c.height);
        auto* scaler = Make();
        EXPECT_FLOAT_EQ(scaler->GetFieldOfView(), c.fieldOfView);
        EXPECT_FLOAT_EQ(camera->fieldOfView, c.fieldOfView);
    }
}

TEST_F(CameraScalerUtilTest, ZoomNarrowsOverTimeAndUnZoomRestores) {
    platform::Screen::Current().SetSize(1080, 1920);
    auto* scaler = Make();
    scaler->Zoom(3, 4.5f);
    // This is 2.25 of the 4.5 seconds, so the view is between 25 and 25 - 3 = 22.
    Step(135);
    EXPECT_GT(camera->fieldOfView, 22);
    EXPECT_LT(camera->fieldOfView, 25);
    Step(136);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 22);
    // A duration of 0 restores the angle within the call.
    scaler->UnZoom(0);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 25);
}

}  // namespace
