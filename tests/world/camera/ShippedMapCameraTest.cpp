// The shipped map's camera under the mouse, headless: drags pan it from where
// it is and wheel notches zoom it about the centre, without a jump, and no run
// of drags or notches, however far or near the horizon, loses the farms.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformComponents.h"
#include "platform/graphics/Camera.h"
#include "platform/input/CameraRays.h"
#include "platform/math/VectorMath.h"
#include "platform/scene/WorldTransform.h"
#include "platform/ui/MouseInput.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/Screen.h"
#include "presentation/PresentationComponents.h"
#include "world/WorldComponents.h"
#include "world/camera/CameraComponents.h"
#include "world/camera/CameraMovementController.h"
#include "world/camera/CameraZoomController.h"

namespace {

using platform::Vector2;
using platform::Vector3;
using quorvanta::CameraMovementController;
using quorvanta::CameraZoomController;

struct ScreenSize {
    float width, height;
};
void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class MapCameraOnTheShippedMapTest : public ::testing::TestWithParam<ScreenSize> {
protected:
    void SetUp() override {
        platform::RegisterPlatformComponents(engine.registry());
        presentation::RegisterPresentationComponents(engine.registry());
        quorvanta::RegisterWorldComponents(engine.registry());
        quorvanta::RegisterCameraComponents(engine.registry());
        platform::Screen::Current().SetSize(GetParam().width, GetParam().height);
        ASSERT_NE(engine.LoadScene("Map", platform::LoadSceneMode::Single), nullptr);
        Step(1);
        camera = engine.Find("MapCamera");
        ASSERT_NE(camera, nullptr);
        movement = camera->GetComponent<CameraMovementController>();
        zoom = camera->GetComponent<CameraZoomController>();
        ASSERT_NE(movement, nullptr);
        ASSERT_NE(zoom, nullptr);
        for (const char* name : {"Farm0", "Farm1", "Farm2", "Farm3"}) farms.push_back(engine.Find(name));
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            mouse.Tick();
            engine.Step(testsupport::kFrame);
        }
    }
    // A drag of the left button in window pixels (y down), over `frames` frames, then a second to settle.
    void Drag(Vector2 from, Vector2 to, int frames = 20) {
        mouse.ButtonDown(from);
        Step(1);
        for (int f = 1; f <= frames; ++f) {
            const float t = static_cast<float>(f) / static_cast<float>(frames);
            mouse.Motion({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            Step(1);
        }
        mouse.ButtonUp(to);
        Step(60);
    }
    void Wheel(float notches) {
        mouse.Wheel({GetParam().width / 2, GetParam().height / 2}, notches);
        Step(30);
    }

    Vector3 Centre() const { return *movement->GroundPoint(movement->ScreenCentre()); }
    float DistanceToCentre() const { return platform::Distance(platform::WorldPosition(*camera), Centre()); }
    // A part of a farm (its crops, belt, buildings) shows inside the screen.
    bool AFarmInView() const {
        const auto* view = camera->GetComponent<platform::Camera>();
        auto shows = [&](const platform::GameObject& o) {
            const Vector3 p = platform::WorldToScreenPoint(*view, platform::WorldPosition(o));
            return p.z > 0 && p.x >= 0 && p.x <= GetParam().width && p.y >= 0 && p.y <= GetParam().height;
        };
        for (const platform::GameObject* farm : farms)
            for (size_t i = 0; i < farm->childCount(); ++i)
                if (shows(*farm->GetChild(i))) return true;
        return false;
    }

    platform::Engine engine{testsupport::ContentRoot()};
    platform::CapturingLogSink log;
    platform::MouseInput mouse{platform::PointerInput::Current(), platform::Screen::Current()};
    platform::GameObject* camera = nullptr;
    CameraMovementController* movement = nullptr;
    CameraZoomController* zoom = nullptr;
    std::vector<platform::GameObject*> farms;
};

TEST_P(MapCameraOnTheShippedMapTest, TheFirstDragAndNotchMoveTheViewFromWhereItIs) {
    const float w = GetParam().width, h = GetParam().height;
    const Vector3 start = Centre();
    const Vector3 farm0 = platform::WorldPosition(*farms[0]);
    EXPECT_LT(std::abs(start.x - farm0.x), 1.0f) << "the map opens on farm 0";
    EXPECT_LT(std::abs(start.z - farm0.z), 10.0f);

    Drag({w * 0.6f, h * 0.6f}, {w * 0.4f, h * 0.6f});  // the map to the left: the view goes right
    const Vector3 dragged = Centre();
    EXPECT_GT(dragged.x, start.x + 1) << "it panned";
    EXPECT_LT(dragged.x, start.x + 40) << "by about the drag, no jump";
    EXPECT_LT(std::abs(dragged.z - start.z), 0.5f) << "a sideways drag keeps the depth";

    const float distance = DistanceToCentre();
    Wheel(1);  // away from the player: closer
    EXPECT_LT(platform::Distance(Centre(), dragged), 0.5f) << "the zoom keeps the centre";
    EXPECT_NEAR(DistanceToCentre(), distance * (1 - 40.0f / 750), 0.3f) << "one notch, one small step";
    Wheel(-1);
    EXPECT_NEAR(DistanceToCentre(), distance, 0.3f);
    EXPECT_LT(platform::Distance(Centre(), dragged), 0.5f);
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "IteratePosition"), 0u) << "the camera was never stuck outside";
}

TEST_P(MapCameraOnTheShippedMapTest, NoRunOfDragsOrNotchesLosesTheFarms) {
    const float w = GetParam().width, h = GetParam().height;
    struct Gesture {
        Vector2 from, to;
        int times;
        float notches;  // turned once after the drags
    };
    const std::vector<Gesture> script = {
        {{w * 0.9f, h * 0.5f}, {w * 0.1f, h * 0.5f}, 12, 0},     // far right
        {{w * 0.1f, h * 0.5f}, {w * 0.9f, h * 0.5f}, 24, 0},     // far left
        {{w * 0.5f, h * 0.9f}, {w * 0.5f, h * 0.1f}, 12, -8},    // far up the map, zoomed out
        {{w * 0.5f, h * 0.05f}, {w * 0.5f, h * 0.95f}, 12, 0},   // from the horizon down
        {{w * 0.5f, h * 0.95f}, {w * 0.5f, h * 0.02f}, 12, 12},  // to the horizon, zoomed in
        {{w * 0.95f, h * 0.02f}, {w * 0.02f, h * 0.98f}, 8, -3}, // corner to corner
        {{w * 0.5f, h * 0.5f}, {w * 0.52f, h * 0.5f}, 3, 1},     // small nudges
    };
    for (size_t i = 0; i < script.size(); ++i) {
        const Gesture& g = script[i];
        for (int n = 0; n < g.times; ++n) {
            Drag(g.from, g.to, 4);
            ASSERT_TRUE(AFarmInView()) << "gesture " << i << ", drag " << n << ": the view is at " << Centre().x << ", "
                                       << Centre().z;
            // The scene's area: the centre between the outer farms, a little before and behind them.
            EXPECT_LE(std::abs(Centre().x), 62.01f) << "gesture " << i << ", drag " << n;
            EXPECT_GE(Centre().z, -8.01f) << "gesture " << i << ", drag " << n;
            EXPECT_LE(Centre().z, 10.01f) << "gesture " << i << ", drag " << n;
        }
        if (g.notches != 0) Wheel(g.notches);
        EXPECT_TRUE(AFarmInView()) << "gesture " << i << " after the wheel";
        EXPECT_GE(zoom->CurrentDistanceFactor, zoom->minimumDistanceFactor);
        EXPECT_LE(zoom->CurrentDistanceFactor, zoom->maximumDistanceFactor);
        EXPECT_GT(platform::WorldPosition(*camera).y, 1.0f) << "above the ground";
    }
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "IteratePosition"), 0u) << "the camera was never stuck outside";
}

// The window's default size and a tall phone-like one.
INSTANTIATE_TEST_SUITE_P(Screens, MapCameraOnTheShippedMapTest,
                         ::testing::Values(ScreenSize{1280, 1024}, ScreenSize{540, 960}));

}  // namespace
