// Rays through screen points, screen points of world points, and the ground plane.
#include "platform/input/CameraRays.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/Screen.h"

namespace {

using platform::Vector3;

class CameraRaysTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        platform::Screen::Current().SetSize(1000, 500);
        auto* o = engine.CreateScene("Map")->CreateRoot("Camera");
        o->transform.localPosition = {0, 10, 0};
        o->transform.localEulerAngles = {90, 0, 0};  // straight down
        camera = o->AddComponent<platform::Camera>();
        camera->fieldOfView = 90;
    }
    platform::Camera* camera = nullptr;
};

TEST_F(CameraRaysTest, ARayThroughAScreenPointMeetsTheGroundWhereThatPointShowsIt) {
    platform::Plane ground;
    struct Case {
        platform::Vector2 screen;
        Vector3 onGround;
    };
    // Half the field of view is 45 degrees: the top edge sees 10 units ahead, the right edge 20 aside.
    for (Case c : {Case{{500, 250}, {0, 0, 0}}, Case{{500, 500}, {0, 0, 10}}, Case{{1000, 250}, {20, 0, 0}},
                   Case{{0, 0}, {-20, 0, -10}}}) {
        SCOPED_TRACE(c.screen.x);
        auto ray = platform::ScreenPointToRay(*camera, c.screen);
        auto distance = ground.Raycast(ray);
        ASSERT_TRUE(distance);
        Vector3 p = ray.GetPoint(*distance);
        EXPECT_NEAR(p.x, c.onGround.x, 1e-3);
        EXPECT_NEAR(p.z, c.onGround.z, 1e-3);
        Vector3 back = platform::WorldToScreenPoint(*camera, p);
        EXPECT_NEAR(back.x, c.screen.x, 1e-2);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2);
        EXPECT_NEAR(back.z, 10, 1e-3);
    }
    // Away from the plane: no hit.
    EXPECT_FALSE(ground.Raycast({{0, 10, 0}, {0, 1, 0}}));
    EXPECT_FALSE(ground.Raycast({{0, 10, 0}, {1, 0, 0}}));
}

}  // namespace
